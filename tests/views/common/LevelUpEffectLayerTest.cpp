#include <gtest/gtest.h>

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
    run(LevelUpEffectLayer::kFlyTime + kFrame);
    const auto size = engine::winSize();
    EXPECT_FLOAT_EQ(layer->flyingNode()->position().x, 160);
    EXPECT_FLOAT_EQ(layer->flyingNode()->position().y, size.height / 5 * 4);
    run(LevelUpEffectLayer::kStay - LevelUpEffectLayer::kFlyTime);
    EXPECT_EQ(scene->childByTag(LevelUpEffectLayer::kTag), nullptr);
}

}  // namespace
