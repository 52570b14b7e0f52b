/*
 * Shows one opponent's entry and turns its two buttons into a challenge or an info card.
 * initWithArenaInfo keeps a copy of the record, and both handlers take the player id from that
 * copy, so it has to run before a button is pressed. A challenge goes straight to the fight screen
 * while the counter allows it; otherwise a message box carries the same player id onward.
 */
#include "views/arena/ArenaPlayerNode.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/arena/ArenaRules.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr float kTipWidth = 120;

}  // namespace

namespace arena {

void showPicture(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    // When the cache gives no texture, the sprite keeps the picture it had.
    if (engine::Texture* texture = engine::textureCache().addImage(file)) sprite->setTexture(texture);
}

}  // namespace arena

engine::Ref<ArenaPlayerNode> ArenaPlayerNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ArenaPlayerNode>("ArenaPlayerNode.ccbi", parent, add);
}

void ArenaPlayerNode::parts(LayoutParts& parts) {
    parts.member("mPlayerSprite", mPlayerSprite);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mRankLabelTTF", mRankLabelTTF);
    parts.member("mLevelLabelTTF", mLevelLabelTTF);
    parts.handler("fight", &ArenaPlayerNode::fight);
    parts.handler("more", &ArenaPlayerNode::more);
}

void ArenaPlayerNode::initWithArenaInfo(const playerArena& info) {
    mInfo = info;
    // The record holds no portrait of its own: the opponent's npcId leads to a table row, and that
    // row's gender value selects the picture.
    const uint8_t portrait = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(info.npcId).gender;
    arena::showPicture(mPlayerSprite, BaseDataUtils::getNpcWholeNameByGender(portrait));
    if (mNameLabelTTF) mNameLabelTTF->setString(info.roleName);
    if (mRankLabelTTF) mRankLabelTTF->setString(std::to_string(info.rank));
    if (mLevelLabelTTF) mLevelLabelTTF->setString(std::to_string(info.roleLevel));
}

void ArenaPlayerNode::fight(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // With a limit of 10 and 10 uses this is false and the box opens; with 9 uses, or no counter
    // yet, the fight screen opens at once.
    if (arena::mayChallenge(Player::sharedPlayer()->getPlayerCdNumMap())) {
        screens().open("fight", {.id = 0, .value = mInfo.playerId, .kind = kArenaFight, .parent = this});
        return;
    }
    // No challenge left: the box offers a paid one, which the box starts itself once confirmed.
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    auto box = MessageBoxLayer::createSelf(scene, true);
    if (!box) return;
    box->setTypeAndString(MessageBoxLayer::kTwoButtons, "");
    box->setCodeAndId(kArenaFightCode, mInfo.playerId);
    box->addBodyTip(_("arena_tip"), kTipWidth);
}

void ArenaPlayerNode::more(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    screens().open("playerRoleInfo", {.id = mInfo.playerId});
}
