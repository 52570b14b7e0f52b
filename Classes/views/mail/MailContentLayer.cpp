/*
 * Shows one prize mail on one of two panels: the plain one, or the attachment one when the mail
 * carries rewards. The panels come from the layout, so a mail can be filled in only after the
 * screen has loaded. Filling keeps a copy of the mail, and the confirm button later reads that
 * copy together with the panel's visibility to decide whether to ask the server for the
 * attachment.
 */
#include "views/mail/MailContentLayer.h"

#include "net/protocol/Registry.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "views/common/Rewards.h"
#include "views/common/RichLabel.h"
#include "views/common/RubyNode.h"

namespace {

constexpr float kBodyWidth = 250;
constexpr float kBodySize = 10;
constexpr float kBodyLineHeight = 14;
constexpr engine::Vec2 kBodyOffset{8, -8};

}  // namespace

engine::Ref<MailContentLayer> MailContentLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MailContentLayer>("MailContentLayer.ccbi", parent, add);
}

void MailContentLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mNode", mNode);
    parts.handler("onConfirmBtn", &MailContentLayer::onConfirmBtn);
    parts.handler("onCloseMenu", &MailContentLayer::onCloseMenu);
}

void MailContentLayer::onEnter() {
    stage().modal(kTouchPriority, {});
    if (mMenu) {
        const int before = mMenu->touchPriority();
        mMenu->setTouchPriority(kMenuPriority);
        // The menu is held weakly because it may be gone by the time the screen leaves; if it
        // still lives, it gets back the priority it had before.
        stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu.get()), before] {
            if (menu) menu->setTouchPriority(before);
        });
    }
}

void MailContentLayer::initWithPlayerMsg(const playerMsg& mail) {
    mMailId = mail.playerMsgId;
    mMail = mail;
    // Text that is not a JSON object counts as no attachment.
    const Rewards rewards = readRewards(mail.msgAttach, kSlots);
    engine::Node* plain = panel(kPlainPanel);
    engine::Node* attached = panel(kAttachmentPanel);
    if (plain) plain->setVisible(!rewards.any);
    if (attached) attached->setVisible(rewards.any);
    engine::Node* shown = rewards.any ? attached : plain;
    // Clearing both panels lets a second mail, even one of the other sort, be shown without
    // leaving the first body behind.
    for (engine::Node* each : {plain, attached})
        if (each) each->removeChildByTag(kBodyTag);
    if (shown) {
        auto body = RichLabel::createWithSize(kBodyWidth, kBodySize, engine::kWhite, kBodyLineHeight);
        body->appendChildWithHtmls(mail.msgContent);
        if (engine::Node* mark = shown->childByTag(kBodyMark)) body->setPosition(mark->position() + kBodyOffset);
        shown->addChild(body, 0, kBodyTag);
    }
    if (!attached) return;
    for (int index = 0; index < kSlots; ++index) {
        // Slots are tagged 2 to 5 and their taken markers 6 to 9: index 1 gives slot 3 and marker
        // 7. Rewards past the fourth are not shown.
        const int tag = kFirstSlot + index;
        auto* slot = attached->childByTag<RubyNode>(tag);
        engine::Node* taken = attached->childByTag(tag + kTakenMarkOffset);
        if (index < static_cast<int>(rewards.entries.size())) {
            if (slot) showReward(*slot, rewards.entries[index]);
            if (taken) taken->setVisible(mail.attachTaken != 0);
            continue;
        }
        // An empty slot shows only its frame.
        if (slot) {
            if (engine::Node* name = slot->getRubyNameLabelTTF()) name->setVisible(false);
            if (engine::Node* count = slot->getRubyNumLabelTTF()) count->setVisible(false);
        }
        if (taken) taken->setVisible(false);
    }
}

void MailContentLayer::onConfirmBtn(engine::Node*) {
    engine::Node* attached = panel(kAttachmentPanel);
    // Only an attachment that is on show and not yet taken is asked for. The screen then closes
    // without waiting for the answer.
    if (attached && attached->isVisible() && mMail.attachTaken == 0) {
        CCmd614 request;
        request.playerMsgId = mMailId;
        request.execute();
    }
    removeFromParent();
}

void MailContentLayer::onCloseMenu(engine::Node*) {
    removeFromParent();
}
