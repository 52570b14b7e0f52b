/*
 * Runs the real home scene and checks that the menu strip, the ring and the foot change together,
 * and that a new function becomes usable only after its banner is confirmed. The fixture prepares
 * the player and the saved strip state before the scene is created, and nodes are then looked up
 * by member name through the driver.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/timeline/Timeline.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/GuilderNode.h"
#include "views/components/ScreenRegistry.h"
#include "views/home/MainLayer.h"
#include "views/home/MainScene.h"
#include "views/menu/CircleMenuNode.h"
#include "views/menu/MenuNode.h"
#include "views/menu/NewFunctionNode.h"

namespace {

class HomeMenus : public testing::Test {
protected:
    HomeMenus() {
        player.resetPlayer();
        MainScene::alertedAnnouncement = true;
        auto& role = player.getPlayerRole();
        role.playerId = 5;
        role.roleLevel = 20;
        role.npcId = 1;
        player.getPlayerMsgMap()[1] = playerMsg{.playerMsgId = 1, .msgType = 2, .readFlag = 1};
        // The strip's open state lives in the settings rather than in the player, so it is set
        // here to start every test with the strip closed.
        engine::settings().setBool(MenuNode::kShowMenuKey, false);
    }
    ~HomeMenus() override { player.resetPlayer(); }

    MainLayer& enterHome() {
        scene = MainScene::create();
        engine::director().replaceScene(scene);
        driver.step(3);
        return *scene->mainLayer();
    }
    // Gives null when no such member is found or when it has another type, so callers assert the
    // result before using it.
    template <class T>
    T* member(std::string_view name) const {
        return dynamic_cast<T*>(driver.findMember(name));
    }

    test::Driver driver;
    Player& player = *Player::sharedPlayer();
    engine::Ref<MainScene> scene;
};

TEST_F(HomeMenus, OpeningTheStripFoldsTheRingAndShrinksTheFoot) {
    enterHome();
    auto* strip = member<MenuNode>("mBottomMenu");
    auto* ring = member<CircleMenuNode>("mCircleMenuNode");
    ASSERT_TRUE(strip);
    ASSERT_TRUE(ring);
    EXPECT_EQ(engine::timelinesOf(ring)->running(), "tipstate");
    ASSERT_TRUE(driver.tapMember("mOtherMenuItem"));
    // One frame is enough: the foot's scale must already be exactly 0.6 here, and back at 1.0 one
    // frame after the second tap.
    driver.step();
    EXPECT_EQ(engine::timelinesOf(ring)->running(), "prizestate");
    EXPECT_FLOAT_EQ(driver.findMember("mBottomNode")->scaleX(), 0.6f);
    driver.wait(0.5f);
    ASSERT_TRUE(driver.tapMember("mOtherMenuItem"));
    driver.step();
    EXPECT_EQ(engine::timelinesOf(ring)->running(), "tipstate");
    EXPECT_FLOAT_EQ(driver.findMember("mBottomNode")->scaleX(), 1.0f);
}

TEST_F(HomeMenus, ANewFunctionIsAnnouncedConfirmedFlownAndSpotlit) {
    enterHome();
    auto* strip = member<MenuNode>("mBottomMenu");
    ASSERT_TRUE(strip);
    // The number 74 serves both as the tag of the strip's item and as the function's id in the
    // player's row and the banner.
    auto* beauty = strip->otherMenu()->childByTag<engine::MenuItemSprite>(74);
    ASSERT_TRUE(beauty);
    EXPECT_FALSE(beauty->isEnabled());

    // Owning the function does not enable its item by itself; the item stays disabled until the
    // banner has been confirmed and has flown.
    player.setPlayFuncRow({74});
    ASSERT_TRUE(screens().open("NewFunctionNode", {.id = 74}));
    driver.step();
    EXPECT_TRUE(driver.shows("开启新功能"));
    EXPECT_TRUE(driver.shows("    结识美人,助你征战"));
    driver.wait(2);
    EXPECT_FALSE(beauty->isEnabled()) << "nothing happens before the player confirms";
    ASSERT_TRUE(driver.tapMember("mOtherMenuItem"));
    driver.wait(2);
    EXPECT_TRUE(driver.shows("开启新功能")) << "the player opening the strip sends off no banner";
    EXPECT_FALSE(beauty->isEnabled());

    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(3);
    EXPECT_FALSE(driver.shows("开启新功能"));
    EXPECT_TRUE(beauty->isEnabled());
    EXPECT_TRUE(beauty->isVisible());
    bool veiled = false;
    // Only direct children of the scene are searched, so the layer has to be added to the scene
    // itself.
    for (const auto& child : driver.scene().children()) veiled |= dynamic_cast<GuilderLayer*>(child.get()) != nullptr;
    EXPECT_TRUE(veiled);
}

}  // namespace
