// Every screen of the activity hall, opened and closed many times with its sample data, gives back every node,
// observer, timer and touch handler it took.
#include <gtest/gtest.h>

#include "tests/support/Rounds.h"
#include "views/activity/Activity.h"
#include "views/components/BaseScene.h"

namespace {

using test::kRounds;
using test::kWarmUp;

TEST(ActivityRounds, EachPanelGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry registry;
    registerActivity(registry);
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
}

}  // namespace
