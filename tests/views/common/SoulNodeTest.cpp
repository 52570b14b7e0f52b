#include <gtest/gtest.h>

#include "tests/views/common/WidgetFixture.h"
#include "views/common/SoulNode.h"

namespace {

TEST(WeaponInfoTest, LevelsTextsAndOverlays) {
    EXPECT_EQ(weapons::infoText("青锋剑", 1, 0), "青锋剑");
    EXPECT_EQ(weapons::infoText("青锋剑", 1, 4), "青锋剑  Lv. 4");
    EXPECT_EQ(weapons::infoText("青锋剑", 12, 3), "青锋剑  Lv. 15");
    EXPECT_EQ(weapons::flashOverlay(12), 12);
    EXPECT_EQ(weapons::flashOverlay(25), 20);
}

class SoulNodeTest : public test::WidgetFixture {};

TEST_F(SoulNodeTest, TheOrbFollowsItsLevelAndKeepsToItsTable) {
    auto orb = SoulNode::createSelf(scene, true);
    ASSERT_NE(orb, nullptr);
    EXPECT_TRUE(orb->lacks().empty());
    const engine::Color white{255, 255, 255, 255}, green{0, 255, 0, 255}, orange{255, 127, 0, 255},
        gold{255, 215, 0, 255};
    const std::pair<int, engine::Color> cases[] = {{0, white}, {4, white}, {5, green}, {34, orange},
                                                   {49, gold}, {50, gold}, {255, gold}};
    for (const auto& [level, colour] : cases) {
        orb->setLevel(static_cast<uint8_t>(level));
        EXPECT_EQ(orb->getSoulSprite()->color(), colour) << "level " << level;
    }
    orb->run("run");
    run(1);

    auto card = NpcNode::createSelf(scene, true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->lacks().empty());
}

}  // namespace
