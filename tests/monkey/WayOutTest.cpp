// The random play's way out of the boxes a player meets with the question that leaves the game over them: it closes
// the question, never confirming it, and then takes the one way on that each box offers; and the scenes whose own
// button is their only way home.
#include <functional>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/monkey/WayOut.h"
#include "tests/support/Support.h"
#include "views/alliance/AllianceScene.h"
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

TEST_F(WayOut, ScenesWhereBackOnlyAsksToLeaveAreLeftByTheirOwnWayHome) {
    // Back only asks to leave the game in these: the beauty hub's "返回", drawn in its picture, over every tab (over
    // the work hall's screen-wide menu too), and the alliance base's "回城".
    Player::sharedPlayer()->getPlayFuncRow() = {31};  // the work hall's function
    const auto hubOn = [](int tab) {
        return [tab]() -> engine::Ref<BaseScene> {
            engine::Ref<WorkScene> hub = WorkScene::create();
            if (hub) hub->select(tab);
            return hub;
        };
    };
    const std::pair<const char*, std::function<engine::Ref<BaseScene>()>> scenes[] = {
        {"the hub's dance hall", hubOn(WorkScene::kDanceTab)},
        {"the hub's rescue tab", hubOn(WorkScene::kRescueTab)},
        {"the hub's work hall", hubOn(WorkScene::kWorkTab)},
        {"the alliance base", [] { return engine::Ref<BaseScene>(AllianceScene::create()); }},
    };
    for (const auto& [what, make] : scenes) {
        engine::Ref<BaseScene> shown = make();
        ASSERT_NE(shown, nullptr) << what;
        engine::director().replaceScene(shown);
        driver.wait(1);
        // The scene on the way home follows the tap.
        EXPECT_TRUE(leadsOut([&] { return engine::director().runningScene() != shown.get(); })) << what;
    }
    Player::sharedPlayer()->resetPlayer();
    (void)test::takeComplaints();  // the way home, over no server
}

}  // namespace
