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
        SCOPED_TRACE(name);
        const LayoutClass* entry = screens().findLayout(name);
        ASSERT_NE(entry, nullptr);
        BaseScene& scene = driver.newScene();
        for (int round = 0; round < test::kWarmUp; ++round) test::openAndClose(driver, scene, *entry);
        driver.step(2);
        const test::Held before = test::held();
        for (int round = test::kWarmUp; round < test::kRounds && !testing::Test::HasFatalFailure(); ++round)
            test::openAndClose(driver, scene, *entry);
        driver.step(2);
        EXPECT_EQ(test::held(), before);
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
    for (int warm = 0; warm < 3; ++warm) round();
    const test::Held before = test::held();
    for (int again = 0; again < 20 && !testing::Test::HasFatalFailure(); ++again) round();
    EXPECT_EQ(test::held(), before);
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace
