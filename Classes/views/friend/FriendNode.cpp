/*
 * Fills one row of the friends panel from the model and passes its two buttons on to the shared
 * steps in `friends`. Both public fill methods end in `fill`, which remembers the id and the kind
 * before anything else, since `chat` and `del` look the player up again by these when tapped. The
 * record itself is not kept, so a row holds no pointer into the model's maps.
 */
#include "views/friend/FriendNode.h"

#include "data/model/Player.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/TimeUtils.h"
#include "views/friend/Friends.h"

namespace {

constexpr engine::Color kOnline{0, 255, 0};
constexpr engine::Color kOffline{166, 166, 166};

}  // namespace

engine::Ref<FriendNode> FriendNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FriendNode>("FriendNode.ccbi", parent, add);
}

void FriendNode::parts(LayoutParts& parts) {
    parts.member("mIconSprite", mIconSprite);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mBanghuiLabelTTF", mBanghuiLabelTTF);
    parts.member("mMemberLevel", mMemberLevel);
    parts.member("mMemberTime", mMemberTime);
    parts.member("mMenu", mMenu);
    parts.handler("chat", &FriendNode::chat);
    parts.handler("del", &FriendNode::del);
}

void FriendNode::onEnter() {
    friends::holdMenuPriority(stage(), mMenu);
}

void FriendNode::initFriendData(uint32_t playerId) {
    fill(playerId, false);
}

void FriendNode::initEnemyData(uint32_t playerId) {
    fill(playerId, true);
}

void FriendNode::fill(uint32_t playerId, bool enemy) {
    mPlayerId = playerId;
    mEnemy = enemy;
    const playerFriend* record =
        friends::showRow(*this, playerId, enemy, {mIconSprite.get(), mNameLabelTTF.get(), mBanghuiLabelTTF.get()});
    // `showRow` has already hidden the row when the player is gone, so its old texts need no
    // clearing.
    if (!record) return;
    if (mMemberLevel && mNameLabelTTF) {
        // Measured after `showRow` has set the name, so the width is this player's: a name at x 60
        // that is 48 wide puts the level at x 108.
        mMemberLevel->setPosition(mNameLabelTTF->position().x + mNameLabelTTF->contentSize().width,
                                  mMemberLevel->position().y);
        mMemberLevel->setString(formatText(_("(Lv.%d)"), int{record->roleLevel}));
    }
    // Being online is decided by the online map alone; the record's offline seconds count just for
    // players not in it.
    const bool online = Player::sharedPlayer()->getOnlinePlayerMap().contains(playerId);
    if (mMemberTime) {
        mMemberTime->setString(online ? "当前在线" : TimeUtils::getTimeOfOffline(record->offlineSeconds));
        mMemberTime->setColor(online ? kOnline : kOffline);
    }
    if (mMenu) {
        // Set both ways, because a reused row may have shown a player in the other state before.
        if (engine::Node* chatItem = mMenu->childByTag(kChatItemTag)) chatItem->setVisible(online);
        // Nothing here shows the button again, which suffices as long as a row is filled with one
        // kind, as each table does.
        if (engine::Node* deleteItem = mMenu->childByTag(kDeleteItemTag); deleteItem && enemy)
            deleteItem->setVisible(false);
    }
}

void FriendNode::chat(engine::Node*) {
    // An enemy row's partner is found among the enemies.
    friends::chatFrom(mPlayerId, mEnemy);
}

void FriendNode::del(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    friends::askToRemove(mPlayerId, mEnemy);
}
