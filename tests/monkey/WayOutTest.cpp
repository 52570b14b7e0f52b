// The random play's way out of the boxes a player meets with the question that leaves the game over them: it closes
// the question, never confirming it, and then takes the one way on that each box offers. A screen whose only way
// home is a picture with its word drawn in is left by that picture.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/monkey/WayOut.h"
#include "tests/support/Support.h"
#include "views/beauty/WorkScene.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/fight/FightResult.h"
#include "views/role/RoleNewItemLayer.h"

namespace {

using test::monkey::middleOf;
using test::monkey::wayOut;

class WayOut : public testing::Test {
protected:
    /// The question that Back brings, over what shows.
    void askToLeave(engine::Node& over) {
        auto question = MessageBoxLayer::createSelf(74);
        ASSERT_NE(question, nullptr);
        over.addChild(question, MessageBoxLayer::kZOrder);
        driver.wait(0.5f);
        ASSERT_TRUE(driver.shows(test::monkey::kLeaveQuestion));
    }

    /// Taps what the way out finds, round after round, until `gone` holds; false when the rounds run out first.
    bool leadsOut(const std::function<bool()>& gone) {
        for (int round = 0; round < 6; ++round) {
            if (gone()) return true;
            engine::Node* out = wayOut(driver, round);
            if (!out) return false;
            driver.tapAt(middleOf(*out));
            driver.wait(0.5f);
            EXPECT_FALSE(engine::director().hasEnded()) << "the game ended";
        }
        return gone();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_F(WayOut, TheNewEquipmentsBoxLeadsOnToTheRoleScreen) {
    auto box = RoleNewItemLayer::createSelf(&scene, true);
    ASSERT_NE(box, nullptr);
    askToLeave(scene);
    const engine::Weak<RoleNewItemLayer> held(box.get());
    box = nullptr;
    EXPECT_TRUE(leadsOut([&] { return !held || !held->parent(); })) << "its one button is \"装备\"";
    EXPECT_FALSE(driver.shows(test::monkey::kLeaveQuestion));
    (void)test::takeComplaints();  // the role screen, over no player of a server
}

TEST_F(WayOut, ALostFightLeavesByItsCorner) {
    // The fight's scene over the one it began on, which it leaves for.
    auto fight = engine::make<BaseScene>();
    fight->init();
    engine::director().pushScene(fight);
    driver.step();
    ASSERT_NE(FightFailedLayer::createSelf(fight.get(), true), nullptr);
    askToLeave(*fight);
    EXPECT_TRUE(leadsOut([&] { return engine::director().runningScene() == &scene; }))
        << "\"点此离开 ›\" says where to tap";
}

TEST_F(WayOut, TheBeautyHubLeadsHomeByItsTabBarFromEveryTab) {
    // Back only asks to leave the game here: the bar's "返回", drawn in its picture, is the way home, over the work
    // hall's screen-wide menu too.
    Player::sharedPlayer()->getPlayFuncRow() = {31};  // the work hall's function
    for (const int tab : {WorkScene::kDanceTab, WorkScene::kRescueTab, WorkScene::kWorkTab}) {
        engine::Ref<WorkScene> hub = WorkScene::create();
        ASSERT_NE(hub, nullptr);
        engine::director().replaceScene(hub);
        driver.wait(0.5f);
        hub->select(tab);
        ASSERT_TRUE(hub->childByTag(WorkScene::kWorkTab)->isVisible() == (tab == WorkScene::kWorkTab));
        // The bar's "返回" is the hub's one way out: the scene on the way home follows it.
        EXPECT_TRUE(leadsOut([&] { return engine::director().runningScene() != hub.get(); })) << "tab " << tab;
    }
    Player::sharedPlayer()->resetPlayer();
    (void)test::takeComplaints();  // the way home, over no server
}

}  // namespace
