// The travel board and its popup, opened and closed many times, between throws and in the middle of one that waits
// at a border for its box, give back every node, observer, timer and touch handler they took.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Travel.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/youli/YouLiLayer.h"

namespace {

void throwAcrossABorder() {
    SCmd470 record;
    static_cast<playerYouli&>(record) = {.youliPositionId = 8, .youliCircleId = 1, .youliState = 4};
    engine::post(SCmd470::kNotification, record);
    SCmd471 die;
    die.code = 3;
    engine::post(SCmd471::kNotification, die);
}

TEST(YouliRounds, TheBoardAndItsPopupGiveBackAllTheyTookAfter200Rounds) {
    test::Driver driver;
    for (const char* name : {"YouLiLayer", "YouliMissionNode"}) {
        const LayoutClass* entry = screens().findLayout(name);
        ASSERT_NE(entry, nullptr) << name;
        test::expectGivesBackAllItTook(driver, *entry);
    }
}

TEST(YouliRounds, ABoardClosedWhileItsBoxWaitsLeavesNothingBehind) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    const auto round = [&] {
        Player::sharedPlayer()->getPlayerCdNumMap()[21] = {21, 1, 0, 10, 0};
        SCmd470 start;
        static_cast<playerYouli&>(start) = {.youliPositionId = 5, .youliCircleId = 1, .youliState = 4};
        engine::post(SCmd470::kNotification, start);
        engine::Ref<YouLiLayer> board = YouLiLayer::createSelf(&scene, true);
        ASSERT_NE(board, nullptr);
        driver.step();
        ASSERT_TRUE(driver.tap("掷骰"));
        throwAcrossABorder();
        driver.wait(3);
        ASSERT_TRUE(driver.shows("确定")) << "the box of the country left behind";
        board->removeFromParent();
        board = nullptr;
        driver.step(2);
        ASSERT_FALSE(driver.shows("确定")) << "the box went with the board";
    };
    const auto [before, after] = test::heldAround(driver, round, {.warmUp = 3, .total = 23});
    EXPECT_EQ(after, before);
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace
