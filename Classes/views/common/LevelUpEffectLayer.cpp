/*
 * Shows the reached level and removes itself when its time is up. Loading binds the two layout
 * parts, then onLayoutLoaded fills in the level and hangs the petals on the node; movement and
 * lifetime start only in onEnterFinished.
 */
#include "views/common/LevelUpEffectLayer.h"

#include <fmt/format.h>

#include "data/model/Player.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Particles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

engine::Ref<LevelUpEffectLayer> LevelUpEffectLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<LevelUpEffectLayer>("LevelUpEffectLayer.ccbi", parent, add);
}

void LevelUpEffectLayer::parts(LayoutParts& parts) {
    parts.member("mNode", mNode);
    parts.member("mLabelTTF", mLabelTTF);
}

void LevelUpEffectLayer::onLayoutLoaded() {
    setLevel(Player::sharedPlayer()->getPlayerUpgradeRoleLevel().roleLevel);
    if (!mNode) return;
    auto petals = engine::make<engine::ParticleEmitter>(engine::ParticleEmitter::Preset::Flower);
    petals->setTotalParticles(kPetals);
    petals->setTexture(engine::textureCache().addImage("particle/stars.png"));
    petals->setPosition(0, 0);
    // Order -1 draws the petals behind the node's other children.
    mNode->addChild(petals, -1);
}

void LevelUpEffectLayer::setLevel(int level) {
    if (mLabelTTF) mLabelTTF->setString(fmt::format("{}", level));
}

void LevelUpEffectLayer::onEnterFinished() {
    Screen::onEnterFinished();
    const auto size = engine::winSize();
    if (mNode) {
        // On a window 1000 high the path runs through (0, 1000) to (160, 800).
        mNode->runAction(engine::splineTo(kFlyTime, {{0, size.height}, {160, size.height / 5 * 4}}, 0));
    }
    // The stay counts from the same moment as the flight, so the level rests for 2 of the 2.5
    // seconds.
    runAction(engine::sequence({engine::delay(kStay), engine::removeSelf()}));
}
