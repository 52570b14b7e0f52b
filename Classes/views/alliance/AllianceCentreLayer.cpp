/*
 * Runs the centre's screen: it sets the strip to its alliance mode, fills the member table and
 * invites players through a dialog built into the screen. The list and the name field are made in
 * onTimelines and found again by tag. Opening the dialog silences the table, and closing it or
 * leaving the stage gives the table its touches back, so coverTable and uncoverTable must stay
 * paired. A confirmed name goes out as request 581.
 */
#include "views/alliance/AllianceCentreLayer.h"

#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Timers.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/alliance/AllianceRules.h"

namespace {

constexpr engine::Scale9Sprite::Insets kNameInsets{8, 8, 8, 8};
constexpr int kPanelZ = 20;
constexpr int kLeftPriority = 10;
constexpr const char* kCoverTimer = "cover";

}  // namespace

engine::Ref<AllianceCentreLayer> AllianceCentreLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceCentreLayer>("AllianceCentreLayer.ccbi", parent, add);
}

void AllianceCentreLayer::parts(LayoutParts& parts) {
    parts.member("mTopNode", mTopNode);
    parts.member("mAddMemberButton", mAddMemberButton);
    parts.member("mAddMemberLayer", mAddMemberLayer);
    parts.member("mAddMemberMenu", mAddMemberMenu);
    parts.member("mMenu", mMenu);
    parts.member("mInputNode", mInputNode);
    parts.member("mTableView", mTableView);
    parts.handler("onAddMemberCancelMenu", &AllianceCentreLayer::onAddMemberCancelMenu);
    parts.handler("onAddMemberConfirmMenu", &AllianceCentreLayer::onAddMemberConfirmMenu);
    parts.handler("onReturnMenu", &AllianceCentreLayer::onReturnMenu);
    parts.handler("addMember", &AllianceCentreLayer::addMember);
}

// The field sits two levels down, in the child tagged 1 of the dialog's layer. It is null until
// onTimelines has made it, and when the layout lacks that child.
engine::EditBox* AllianceCentreLayer::nameBox() const {
    engine::Node* holder = mAddMemberLayer ? mAddMemberLayer->childByTag(1) : nullptr;
    return holder ? holder->childByTag<engine::EditBox>(kNameTag) : nullptr;
}

AllianceMemberTableViewDelegate* AllianceCentreLayer::list() const {
    return mTableView ? mTableView->childByTag<AllianceMemberTableViewDelegate>(kListTag) : nullptr;
}

void AllianceCentreLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mTopNode) mTopNode->initAllianceCentreData();
    if (mTableView) {
        if (auto table = AllianceMemberTableViewDelegate::create()) mTableView->addChild(table, 0, kListTag);
    }
    // The sheet is loaded before the field's background sprite is made, so that its frames are
    // there to be looked up.
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/createrole.plist");
    if (engine::Node* holder = mAddMemberLayer ? mAddMemberLayer->childByTag(1) : nullptr) {
        auto box = engine::EditBox::create({100, 25}, engine::Scale9Sprite::create("createrole/name.png", kNameInsets));
        box->setReturnKey(engine::ReturnKey::Go);
        box->setMaxLength(kNameLength);
        box->setPlaceholder(" 请输入昵称 ");
        box->setFont("Helvetica", 10);
        // mInputNode only lends its position; the field becomes a child of the holder, where
        // nameBox looks for it.
        if (mInputNode) box->setPosition(mInputNode->position());
        holder->addChild(box, 0, kNameTag);
    }
    if (mAddMemberLayer) {
        mAddMemberLayer->setZOrder(kPanelZ);
        mAddMemberLayer->setVisible(false);
    }
}

void AllianceCentreLayer::onEnter() {
    Screen::onEnter();
    // The event opens the same dialog as the handler does; addMember makes no use of its sender.
    stage().observe(alliance::kAddMemberEvent, [this] { addMember(nullptr); });
    stage().onLeave([this] { uncoverTable(); });
    // Off the stage the buttons and the field are left at a low priority.
    stage().modal(kTouchPriority, {mMenu, mAddMemberButton, mAddMemberMenu, nameBox()}, kLeftPriority);
    // Leaving the stage uncovered the table, so a dialog still open on return has to cover it
    // again.
    if (mAddMemberLayer && mAddMemberLayer->isVisible()) coverTable();
    // Inviting is a right of its own, as in the member list.
    if (mAddMemberButton) mAddMemberButton->setEnabled(alliance::ownGrant(alliance::kGrantInvite));
}

void AllianceCentreLayer::addMember(engine::Node*) {
    if (!mAddMemberLayer) return;
    mAddMemberLayer->setVisible(true);
    coverTable();
}

void AllianceCentreLayer::coverTable() {
    // The member table beneath, its list and its rows' buttons, hears touches before the dialog: while the dialog
    // is up it hears none, rows that a late reply builds included.
    const auto cover = [this] {
        if (mTableView) mCoveredTable.cover(*mTableView, kTouchPriority);
    };
    cover();
    timers().everyFrame(kCoverTimer, [cover](float) { cover(); });
}

void AllianceCentreLayer::uncoverTable() {
    // The timer stops first, or its next frame would silence the table again.
    timers().stop(kCoverTimer);
    mCoveredTable.uncover();
}

void AllianceCentreLayer::closeDialog() {
    if (mAddMemberLayer) mAddMemberLayer->setVisible(false);
    uncoverTable();
}

void AllianceCentreLayer::onAddMemberCancelMenu(engine::Node*) {
    closeDialog();
}

void AllianceCentreLayer::onAddMemberConfirmMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::EditBox* box = nameBox();
    // An empty name sends nothing and leaves the dialog open.
    if (!box || box->text().empty()) return;
    // Closing only hides the dialog, so the field still holds the name for the request and is
    // emptied last, ready for the next invitation.
    closeDialog();
    CCmd581 request;
    request.roleName = box->text();
    request.execute();
    box->setText("");
}

void AllianceCentreLayer::onReturnMenu(engine::Node*) {
    removeFromParent();
}
