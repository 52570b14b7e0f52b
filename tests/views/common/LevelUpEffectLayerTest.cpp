/*
 * Drives the level-up layer through its life on the fixture's scene and checks what it shows. One
 * test sets the level by hand and follows the flight to its end place and the layer's removal; the
 * other lets the layer take the level from the shared player.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/nodes/Particles.h"
#include "tests/views/common/WidgetFixture.h"
#include "views/common/LevelUpEffectLayer.h"

namespace {

class LevelUpEffectLayerTest : public test::WidgetFixture {};

TEST_F(LevelUpEffectLayerTest, TheLevelFliesInAndTheLayerGoes) {
    auto layer = LevelUpEffectLayer::createSelf(nullptr, false);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->lacks().empty());
    layer->setLevel(12);
    EXPECT_EQ(layer->levelLabel()->string(), "12");
    scene->addChild(layer, LevelUpEffectLayer::kZOrder, LevelUpEffectLayer::kTag);
    // One frame past the flight time lets the move finish before the place is compared.
    run(LevelUpEffectLayer::kFlyTime + kFrame);
    const auto size = engine::winSize();
    EXPECT_FLOAT_EQ(layer->flyingNode()->position().x, 160);
    EXPECT_FLOAT_EQ(layer->flyingNode()->position().y, size.height / 5 * 4);
    // Together with the run above this makes kStay plus one frame, just past the layer's stay.
    run(LevelUpEffectLayer::kStay - LevelUpEffectLayer::kFlyTime);
    EXPECT_EQ(scene->childByTag(LevelUpEffectLayer::kTag), nullptr);
}

TEST_F(LevelUpEffectLayerTest, ShowsTheLastLevelUpUnderAHundredAndFiftyPetals) {
    Player& player = *Player::sharedPlayer();
    player.getPlayerUpgradeRoleLevel().roleLevel = 23;
    auto layer = LevelUpEffectLayer::createSelf(nullptr, false);
    // Clearing the record before the checks shows that the label took its 23 at creation, and
    // leaves the player clean even when an assertion ends the test.
    player.getPlayerUpgradeRoleLevel() = {};
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->levelLabel()->string(), "23") << "the shell opens it with nothing more to say";
    const engine::ParticleEmitter* petals = nullptr;
    for (const auto& child : layer->flyingNode()->children()) {
        if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(child.get())) petals = emitter;
    }
    ASSERT_NE(petals, nullptr);
    EXPECT_EQ(petals->preset(), engine::ParticleEmitter::Preset::Flower);
    EXPECT_EQ(petals->totalParticles(), 150u);
    EXPECT_EQ(petals->zOrder(), -1);
}

}  // namespace
