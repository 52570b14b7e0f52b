#include <gtest/gtest.h>

#include "data/model/TeamWarData.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/teamwar/TeamWar.h"

namespace {

// 200 rounds of opening and closing each team-war and shop screen, with its sample, leave nothing behind.
TEST(TeamWarScreensRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry features;
    registerTeamWar(features);
    ASSERT_EQ(features.layoutClasses().size(), 12u);
    for (const auto& entry : features.layoutClasses()) {
        SCOPED_TRACE(entry.name);
        BaseScene& scene = driver.newScene();
        for (int round = 0; round < test::kWarmUp && !testing::Test::HasFatalFailure(); ++round)
            test::openAndClose(driver, scene, entry);
        driver.step(2);
        const test::Held before = test::held();
        for (int round = test::kWarmUp; round < test::kRounds && !testing::Test::HasFatalFailure(); ++round)
            test::openAndClose(driver, scene, entry);
        driver.step(2);
        EXPECT_EQ(test::held(), before);
    }
    TeamWarData::getIntance()->resetTeamWarData();
}

}  // namespace
