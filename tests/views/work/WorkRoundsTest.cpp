// Every screen of the work hall, opened and closed many times with its sample data, gives back every node,
// observer, timer and touch handler it took.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/work/Work.h"

namespace {

using test::kRounds;
using test::kWarmUp;

TEST(WorkRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry registry;
    registerWork(registry);
    ASSERT_FALSE(registry.layoutClasses().empty());
    for (const auto& entry : registry.layoutClasses()) {
        SCOPED_TRACE(entry.name);
        BaseScene& scene = driver.newScene();
        for (int round = 0; round < kWarmUp && !testing::Test::HasFatalFailure(); ++round)
            test::openAndClose(driver, scene, entry);
        driver.step(2);
        const test::Held before = test::held();
        for (int round = kWarmUp; round < kRounds && !testing::Test::HasFatalFailure(); ++round)
            test::openAndClose(driver, scene, entry);
        driver.step(2);
        EXPECT_EQ(test::held(), before);
    }
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace
