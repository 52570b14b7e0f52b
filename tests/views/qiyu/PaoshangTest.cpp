// The trade run: both panels on one scene, each with its menu strip, the ruby panel asking for the rubies once it
// has come in, and its buttons that do nothing yet.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/qiyu/PaoshangLayer.h"

namespace {

TEST(PaoshangTest, BothTradeScenesStackTheTwoPanelsAndTheRubyPanelAsksForItsRubies) {
    test::Driver driver;
    Player::sharedPlayer()->resetPlayer();
    Player::sharedPlayer()->getPlayerRole().roleName = "云中客";
    Player::sharedPlayer()->getPlayerResource().gold = 321;
    for (int id : {50, 51}) {
        driver.clearSent();
        engine::Ref<BaseScene> scene = screens().makeScene(id);
        ASSERT_TRUE(dynamic_cast<PaoshangScene*>(scene.get())) << id;
        EXPECT_EQ(scene->getSceneID(), BaseScene::kNoSceneId) << "the trade run names no scene of its own";
        engine::director().replaceScene(scene);
        driver.step(3);
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{290}) << id;
        const auto& children = scene->children();
        ASSERT_GE(children.size(), 2u);
        EXPECT_TRUE(driver.shows("云中客"));
        EXPECT_TRUE(driver.shows("321"));
    }
    driver.clearSent();
    for (const char* button : {"宝石袋", "出售", "全部出售"}) ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace
