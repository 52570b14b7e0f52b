#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/DotNumSprite.h"
#include "views/common/GraySprite.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"
#include "views/components/TransitionScene.h"
#include "views/menu/MenuNode.h"

namespace {

class MenuStrip : public testing::Test {
protected:
    MenuStrip() {
        player.resetPlayer();
        observers.add("HIDE_OTHER_NODE", [this](int up) { panel.push_back(up); });
        observers.add("MenuNodeShowOver", [this](engine::Vec2 place) { landings.push_back(place); });
    }
    ~MenuStrip() override { player.resetPlayer(); }

    MenuNode& enter(bool leftOpen) {
        engine::settings().setBool(MenuNode::kShowMenuKey, leftOpen);
        strip = MenuNode::createSelf(&scene, true);
        driver.step(3);
        return *strip;
    }
    engine::MenuItemSprite* button(int tag) const {
        return strip->otherMenu()->childByTag<engine::MenuItemSprite>(tag);
    }
    engine::Vec2 middleOf(engine::Node* node) const {
        return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    }
    int veils() const {
        int count = 0;
        for (const auto& child : driver.scene().children())
            count += dynamic_cast<GuilderLayer*>(child.get()) != nullptr;
        return count;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    engine::Ref<MenuNode> strip;
    engine::Observers observers;
    std::vector<int> panel;
    std::vector<engine::Vec2> landings;
};

TEST_F(MenuStrip, ALockedFunctionIsGreyAndInertUntilItsUnlockSpotlightsIt) {
    player.setPlayFuncRow({30});
    enter(true);
    EXPECT_TRUE(button(30)->isEnabled());
    EXPECT_TRUE(button(71)->isEnabled()) << "the role is always there";
    engine::MenuItemSprite* beauty = button(74);
    ASSERT_TRUE(beauty);
    EXPECT_FALSE(beauty->isEnabled());
    ASSERT_TRUE(dynamic_cast<GraySprite*>(beauty->disabledImage()));
    EXPECT_EQ(beauty->disabledImage()->children().size(), 2u) << "its frame and its lock";

    panel.clear();
    driver.tapAt(middleOf(beauty));
    driver.step();
    EXPECT_TRUE(panel.empty()) << "a locked button does not even close the panel";

    engine::post("FINISHMENUNODE", 74);
    EXPECT_TRUE(beauty->isEnabled());
    EXPECT_TRUE(beauty->isVisible());
    EXPECT_EQ(veils(), 1);
    // The strengthening functions light up their shared button.
    engine::post("FINISHMENUNODE", 82);
    EXPECT_TRUE(button(80)->isEnabled());
}

TEST_F(MenuStrip, TheToggleOpensAndClosesThePanelAndTheTotalShowsOnlyWhenClosed) {
    player.setPlayFuncRow({52});
    player.getPlayerCdNumMap()[2] = {.cdNumId = 2, .usedNum = 1, .maxNum = 5};
    enter(false);
    EXPECT_EQ(panel, std::vector<int>{0});
    EXPECT_EQ(strip->otherMenu()->scaleX(), 0.0f);
    ASSERT_TRUE(button(52)->childByTag<DotNumSprite>(MenuNode::kBadgeTag));
    EXPECT_EQ(button(52)->childByTag<DotNumSprite>(MenuNode::kBadgeTag)->num(), 4);
    EXPECT_EQ(strip->totalBadge()->num(), 4);

    strip->more(nullptr);
    EXPECT_EQ(panel.back(), 1);
    EXPECT_FALSE(strip->totalBadge()->isVisible());
    driver.wait(0.5f);
    EXPECT_EQ(strip->otherMenu()->scaleX(), 1.0f);
    EXPECT_EQ(landings.size(), 1u) << "the marker goes out when the panel is open";
    EXPECT_TRUE(engine::settings().getBool(MenuNode::kShowMenuKey, false));
    EXPECT_FALSE(strip->totalBadge()->isVisible());

    strip->more(nullptr);
    EXPECT_EQ(panel.back(), 0);
    driver.wait(0.5f);
    EXPECT_EQ(strip->otherMenu()->scaleX(), 0.0f);
    EXPECT_TRUE(strip->totalBadge()->isVisible());
    EXPECT_FALSE(engine::settings().getBool(MenuNode::kShowMenuKey, true));
}

TEST_F(MenuStrip, TheAllianceButtonWithoutAnAllianceLeavesThePanelOpen) {
    player.setPlayFuncRow({201, 31});
    enter(true);
    panel.clear();
    strip->doMenu(button(201));
    EXPECT_TRUE(panel.empty());
    player.getPlayerRole().allianceId = 7;
    strip->doMenu(button(201));
    EXPECT_EQ(panel, std::vector<int>{0});
}

TEST_F(MenuStrip, TheWorkButtonFollowsTheGuideToItsThirdTab) {
    player.setPlayFuncRow({31});
    player.setFuncId(33);
    enter(true);
    strip->doMenu(button(31));
    driver.step();
    auto* loading = dynamic_cast<TransitionScene*>(engine::director().runningScene());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->getTargetSceneId(), 33);
}

TEST_F(MenuStrip, ANewFunctionWithoutAButtonStillOpensThePanelAndLands) {
    enter(false);
    strip->initMenu(9999);  // no such button: nothing to mark
    engine::post("newFunctionOver", 4);
    driver.wait(0.5f);
    ASSERT_EQ(landings.size(), 1u);
    const engine::Vec2 toggle = middleOf(strip->mainMenu()->childByTag(MenuNode::kToggleTag));
    EXPECT_NEAR(landings[0].x, toggle.x, 1);
    EXPECT_NEAR(landings[0].y, toggle.y, 1);

    engine::post("newFunctionOver", 74);
    driver.wait(0.5f);
    ASSERT_EQ(landings.size(), 2u);
    const engine::Vec2 beauty = strip->otherMenu()->convertToWorldSpace(button(74)->position());
    EXPECT_NEAR(landings[1].x, beauty.x, 1);
    EXPECT_NEAR(landings[1].y, beauty.y, 1);
}

}  // namespace
