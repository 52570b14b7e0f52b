/*
 * Shows one enemy row for a player id and passes taps on its chat and delete buttons, with that
 * id, to the helpers shared by the friend views.
 */
#include "views/friend/EnemyNode.h"

#include "services/audio/AudioManager.h"
#include "views/friend/Friends.h"

engine::Ref<EnemyNode> EnemyNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<EnemyNode>("EnemyNode.ccbi", parent, add);
}

void EnemyNode::parts(LayoutParts& parts) {
    parts.member("mIconSprite", mIconSprite);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mBanghuiLabelTTF", mBanghuiLabelTTF);
    parts.member("mMenu", mMenu);
    parts.handler("chat", &EnemyNode::chat);
    parts.handler("del", &EnemyNode::del);
}

void EnemyNode::onEnter() {
    friends::holdMenuPriority(stage(), mMenu);
}

// Has to run before the buttons are of use: chat() and del() act on the id stored here, which is 0
// until then.
void EnemyNode::initData(uint32_t playerId) {
    mPlayerId = playerId;
    friends::showRow(*this, playerId, true, {mIconSprite.get(), mNameLabelTTF.get(), mBanghuiLabelTTF.get()});
}

void EnemyNode::chat(engine::Node*) {
    friends::chatFrom(mPlayerId, true);
}

void EnemyNode::del(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    friends::askToRemove(mPlayerId, true);
}
