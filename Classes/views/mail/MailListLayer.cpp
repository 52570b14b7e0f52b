/*
 * Lists the player's mails in a scrolling table, where touching a row asks the server for the mail
 * and a row's button asks to delete it. The layer creates the list, the list keeps only mail ids,
 * and a row looks its mail up in the player model whenever it is filled. Server replies and a
 * refresh event bring the ids up to date: a deletion is first taken out of the model, then the ids
 * are read again, then the table is rebuilt.
 */
#include "views/mail/MailListLayer.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/Registry.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/text/Format.h"
#include "views/common/PropNode.h"
#include "views/common/RichLabel.h"
#include "views/common/TopDownTable.h"
#include "views/home/MainLayer.h"
#include "views/mail/MailRules.h"

namespace {

constexpr float kRowTextWidth = 150;
constexpr float kRowTextSize = 10;
constexpr float kRowLineHeight = 14;
constexpr int kRowLines = 2;
constexpr int kScaledTags[] = {100, 101};

// The pointer leads into the model's map, which forgetMails replaces, so use it at once and do not
// keep it.
const playerMsg* mailOf(uint32_t mailId) {
    const auto& mails = Player::sharedPlayer()->getPlayerMsgMap();
    const auto found = mails.find(mailId);
    return found == mails.end() ? nullptr : &found->second;
}

/// Erases the ids from a copy of the model's mails and stores the copy back.
void forgetMails(const std::vector<uint32_t>& ids) {
    Player& player = *Player::sharedPlayer();
    auto mails = player.getPlayerMsgMap();
    // Erasing an id that is already gone does nothing, so the list and the layer can both act on
    // the same reply.
    for (uint32_t id : ids) mails.erase(id);
    player.setPlayerMsgMap(std::move(mails));
}

}  // namespace

// ---- a row ----

engine::Ref<MailListCell> MailListCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MailListCell>("MailListCell.ccbi", parent, add);
}

void MailListCell::parts(LayoutParts& parts) {
    parts.member("mBtn", mBtn);
    parts.member("mReadIcon", mReadIcon);
    parts.member("mIconSprite", mIconSprite);
    parts.member("mMailDetail", mMailDetail);
    parts.member("mMailTitle", mMailTitle);
    parts.handler("onBtn", &MailListCell::onBtn);
}

void MailListCell::onEnter() {
    if (mBtn) mBtn->setTouchPriority(kButtonPriority);
}

void MailListCell::set(uint32_t mailId) {
    mMailId = mailId;
    // A mail that the model no longer holds shows an empty row until the list is built again.
    static const playerMsg kNone{};
    const playerMsg* found = mailOf(mailId);
    const playerMsg& mail = found ? *found : kNone;

    // The body is laid out again only when its text changed since the row last showed it.
    std::string text = mail::rowText(mail.msgContent);
    // A new row has an empty mBodyText, which equals the text of an empty mail; the check for the
    // child still gets such a row its first body.
    if (text != mBodyText || !childByTag(kBodyTag)) {
        removeChildByTag(kBodyTag);
        auto body = RichLabel::createWithSize(kRowTextWidth, kRowTextSize, engine::kWhite, kRowLineHeight);
        body->setLineLimit(kRowLines);
        body->appendChild(text);
        if (mMailDetail) body->setPosition(mMailDetail->position());
        addChild(body, 0, kBodyTag);
        mBodyText = std::move(text);
    }

    const bool read = mail.readFlag != 0;
    if (mReadIcon) mReadIcon->setVisible(!read);
    if (mBtn) {
        // Only a read mail can be deleted from its row: the button takes over when the unread mark
        // goes.
        mBtn->setVisible(read);
        mBtn->setTouchPriority(kButtonPriority);
    }
    if (mMailTitle) mMailTitle->setString(mail.msgTitle);
    if (mIconSprite) props::showPicture(mIconSprite, formatText("ui_scene/mail/%d.png", mail::iconOf(mail.msgType)));
    for (int tag : kScaledTags)
        if (engine::Node* child = childByTag(tag)) fixContentScale(*child, 1.0f);
}

void MailListCell::onBtn(engine::Node*) {
    // A press that was really a drag is dropped, so scrolling the list from a button deletes
    // nothing.
    if (!dv::isTapNotDrag(MailListDelegate::kRowSize.width)) return;
    CCmd613 request;
    request.playerMsgId = formatText("%d", mMailId);
    request.execute();
    AudioManager::sharedAudioManager().buttonEffect();
}

// ---- the list ----

engine::Ref<MailListDelegate> MailListDelegate::create() {
    auto list = engine::make<MailListDelegate>();
    // The constructor has already read the ids, which the table needs for its page and row counts.
    list->initTableView();
    return list;
}

MailListDelegate::MailListDelegate() {
    initTableViewData();
}

void MailListDelegate::initTableViewData() {
    mIds = mail::listOrder(Player::sharedPlayer()->getPlayerMsgMap());
}

void MailListDelegate::initTableView() {
    if (mTable) removeChild(mTable);
    mTable = TableViewExt::create(this, kViewSize);
    addTopDownTable(*this, *mTable, this);
    mTable->setTableViewName(kTableName);
    // The page count is 16 bits wide, so it is capped instead of wrapping: 65536 mails would
    // otherwise give 0 pages.
    mTable->setPageNum(static_cast<uint16_t>(std::min<size_t>(mIds.size(), UINT16_MAX)));
    mTable->setTouchPriority(kTouchPriority);
}

void MailListDelegate::refreshList() {
    initTableViewData();
    if (!mTable) return initTableView();
    // The same table refilled keeps where it was scrolled to, and its rows keep the bodies they laid out.
    mTable->setPageNum(static_cast<uint16_t>(std::min<size_t>(mIds.size(), UINT16_MAX)));
    mTable->reloadData();
}

void MailListDelegate::onEnter() {
    stage().observe(&MailListDelegate::onBack610, this);
    stage().observe(kRefreshMailList, [this] { refreshList(); });
    stage().observe(&MailListDelegate::onBack613, this);
    stage().observe(kTableName, &MailListDelegate::onPageIndexChanged, this);
}

// The reply is not read: its arrival alone makes the list fill again from the model.
void MailListDelegate::onBack610(const SCmd610*) {
    refreshList();
}

void MailListDelegate::onBack613(const SCmd613* reply) {
    // The model must lose the mails before the ids are read again, or the deleted ones would come
    // back as rows. A null reply removes nothing but still rebuilds the table.
    if (reply) forgetMails(reply->playerMsgIdRow);
    initTableViewData();
    initTableView();
    engine::post(playerevent::kUpdateNotifyMsg);
    // The list sits in the holder of the mail list layer.
    engine::Node* holder = parent();
    if (auto* layer = holder ? dynamic_cast<MailListLayer*>(holder->parent()) : nullptr; layer && layer->getTip())
        layer->getTip()->setVisible(mIds.empty());
}

void MailListDelegate::onPageIndexChanged(int page) {
    // Pages count from 1 and ids from 0: page 3 posts mIds[2], while page 0 or one past the last
    // posts nothing.
    if (page < 1 || page > static_cast<int>(mIds.size())) return;
    engine::post(kClickChapterEvent, mIds[page - 1]);
}

engine::Ref<engine::TableViewCell> MailListDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // A reused cell keeps its row, and with it the body already laid out; only a cell without a
    // row gets a new one.
    auto* row = cell->children().empty() ? nullptr : dynamic_cast<MailListCell*>(cell->children().front().get());
    if (!row) {
        cell->removeAllChildren();
        // The cell holds the row once it is added, which the bare pointer relies on after the
        // returned reference is gone.
        row = MailListCell::createSelf(cell, true).get();
    }
    if (row && index >= 0 && index < static_cast<int>(mIds.size())) row->set(mIds[index]);
    return cell;
}

void MailListDelegate::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    const int index = cell.index();
    if (index < 0 || index >= static_cast<int>(mIds.size())) return;
    AudioManager::sharedAudioManager().buttonEffect();
    engine::post(kTouchFriendCell, index);
    CCmd611 request;
    request.playerMsgId = mIds[index];
    request.execute();
    MainLayer::mIsReadMail = true;
}

// ---- the layer ----

engine::Ref<MailListLayer> MailListLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MailListLayer>("MailListLayer.ccbi", parent, add);
}

void MailListLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mNode", mNode);
    parts.member("mTableBg", mTableBg);
    parts.member("mTip", mTip);
    parts.handler("onCloseMenu", &MailListLayer::onCloseMenu);
}

// Null when the layout has no holder or the list has not been added yet.
MailListDelegate* MailListLayer::list() const {
    return mNode ? mNode->childByTag<MailListDelegate>(kListTag) : nullptr;
}

void MailListLayer::onEnter() {
    // The layer forgets deleted mails itself too, with or without its list.
    stage().observe(SCmd613::kNotification, [](const SCmd613* reply) {
        if (!reply) return;
        forgetMails(reply->playerMsgIdRow);
        engine::post(playerevent::kUpdateNotifyMsg);
    });
    stage().modal(kTouchPriority, {});
    if (mMenu) {
        // The old priority comes back when the layer leaves, unless the menu is already gone.
        const int before = mMenu->touchPriority();
        mMenu->setTouchPriority(kMenuPriority);
        stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu.get()), before] {
            if (menu) menu->setTouchPriority(before);
        });
    }
    // Entering the stage again finds the list by its tag and keeps it instead of adding a second
    // one.
    if (mNode && !mNode->childByTag(kListTag)) {
        auto delegate = MailListDelegate::create();
        if (mTableBg) delegate->setPosition(mTableBg->position());
        mNode->addChild(delegate, 0, kListTag);
        if (mTip) mTip->setVisible(delegate->getTableViewData().empty());
    }
}

void MailListLayer::onCloseMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}
