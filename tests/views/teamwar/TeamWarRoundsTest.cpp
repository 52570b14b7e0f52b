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
    for (const auto& entry : features.layoutClasses()) test::expectGivesBackAllItTook(driver, entry);
    TeamWarData::getIntance()->resetTeamWarData();
}

}  // namespace
