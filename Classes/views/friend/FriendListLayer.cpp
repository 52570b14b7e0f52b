/*
 * Shows the friends and the enemies as two tables under one root, of which one is visible at a
 * time. The rows come from the Player's lists; entering the screen requests a list that is still
 * empty, and the notification for it rebuilds that table. Changing tabs sends nothing: it swaps
 * visibility, then brings the tips and tab pictures into line with the table now shown.
 */
#include "views/friend/FriendListLayer.h"

#include "data/model/Player.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "views/friend/Friends.h"

namespace {

constexpr char kTabPicture[] = "tab/normal.png";
constexpr char kChosenTabPicture[] = "tab/selected.png";
constexpr engine::Color kTabText{0x5a, 0x2a, 0x1a};
constexpr engine::Color kChosenTabText{0xf6, 0xe3, 0xb0};

}  // namespace

engine::Ref<FriendListLayer> FriendListLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FriendListLayer>("FriendListLayer.ccbi", parent, add, kZOrder);
}

void FriendListLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mListRootNode", mListRootNode);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mTip", mTip);
    parts.member("mETip", mETip);
    parts.member("mChangeName1LabelTTF", mChangeName1LabelTTF);
    parts.member("mChangeName2LabelTTF", mChangeName2LabelTTF);
    parts.handler("changeType", &FriendListLayer::changeType);
    parts.handler("add", &FriendListLayer::add);
    parts.handler("close", &FriendListLayer::close);
}

// Both tables are made here and kept for the layer's life, with the friends in front. The enemies
// must be hidden before showTabs(), which colours the tabs by the list on show.
void FriendListLayer::onLayoutLoaded() {
    mFriends = engine::make<FriendTableViewDelegate>();
    mFriends->initTableView();
    mEnemies = engine::make<EnemyTableViewDelegate>();
    mEnemies->initTableView();
    if (mListRootNode) {
        mListRootNode->addChild(mFriends);
        mListRootNode->addChild(mEnemies);
    }
    mEnemies->setVisible(false);
    if (mETip) mETip->setVisible(false);
    if (mTip) mTip->setVisible(Player::sharedPlayer()->getPlayerFriendList().empty());
    showTabs();
}

void FriendListLayer::onEnter() {
    stage().modal(
        kTouchPriority,
        {mMenu.get(), mFriends ? mFriends->getTableView() : nullptr, mEnemies ? mEnemies->getTableView() : nullptr},
        friends::kRestingPriority);
    // The model has stored the lists when these arrive; a local deletion posts them with nothing.
    stage().observe(SCmd520::kNotification, [this] { refresh(mFriends); });
    stage().observe(SCmd524::kNotification, [this] { refresh(mEnemies); });
}

// Runs after onEnter() has set the observers, so an answer finds them waiting. A list that really
// has no entries is requested again on every entry.
void FriendListLayer::onEnterFinished() {
    Player& player = *Player::sharedPlayer();
    if (player.getPlayerFriendList().empty()) CCmd520{}.execute();
    if (player.getPlayerEnemyList().empty()) CCmd524{}.execute();
}

// Serves both tables, including the hidden one. The delegate takes over the new rows before the
// table reloads, or it would draw the old ones; the tips follow even when there is no table to
// refresh.
void FriendListLayer::refresh(FriendTableViewDelegate* list) {
    if (list && list->getTableView()) {
        list->initTableViewData();
        list->getTableView()->reloadData();
    }
    showTips();
}

// At most one tip is visible: the one of the list on show, and only while that list is empty.
void FriendListLayer::showTips() {
    Player& player = *Player::sharedPlayer();
    const bool enemies = showsEnemies();
    if (mTip) mTip->setVisible(!enemies && player.getPlayerFriendList().empty());
    if (mETip) mETip->setVisible(enemies && player.getPlayerEnemyList().empty());
}

// Visibility has to change before showTips() and showTabs(), because both ask which list is on
// show. A sender with any other tag changes nothing beyond the click sound.
void FriendListLayer::changeType(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (!sender || !mFriends || !mEnemies) return;
    if (sender->tag() == kEnemiesTag) {
        mEnemies->setVisible(true);
        mFriends->setVisible(false);
        if (mNameLabelTTF) mNameLabelTTF->setString(_("enemy"));
    } else if (sender->tag() == kFriendsTag) {
        mFriends->setVisible(true);
        mEnemies->setVisible(false);
        if (mNameLabelTTF) mNameLabelTTF->setString(_("friend"));
    } else {
        return;
    }
    showTips();
    showTabs();
}

void FriendListLayer::showTabs() {
    const bool enemies = showsEnemies();
    for (const int tag : {kFriendsTag, kEnemiesTag}) {
        // True when the tab and the list on show agree: with the enemies shown, the friends' tab
        // gives false == true and stays plain, while the enemies' tab gives true == true.
        const bool chosen = (tag == kEnemiesTag) == enemies;
        if (auto* tab = mMenu ? mMenu->childByTag<engine::MenuItemImage>(tag) : nullptr)
            tab->setNormalSpriteFrame(chosen ? kChosenTabPicture : kTabPicture);
        if (engine::Label* text = tag == kFriendsTag ? mChangeName1LabelTTF.get() : mChangeName2LabelTTF.get())
            text->setColor(chosen ? kChosenTabText : kTabText);
    }
}

void FriendListLayer::add(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
}

void FriendListLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Kept last, because the removal may release the layer.
    removeFromParent();
}
