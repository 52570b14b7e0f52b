// Every screen of the entry, the home screen and messaging, opened and closed many times with its sample data, gives
// back every node, observer, timer and touch handler it took.
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "tests/support/FirstFeatures.h"
#include "tests/support/Rounds.h"
#include "views/alliance/Alliance.h"
#include "views/components/BaseScene.h"

namespace {

TEST(FirstScreensRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    const ScreenRegistry features = test::firstFeatures();
    ASSERT_FALSE(features.layoutClasses().empty());
    for (const auto& entry : features.layoutClasses()) test::expectGivesBackAllItTook(driver, entry);
}

}  // namespace

namespace {

// ---- alliance ----
TEST(AllianceScreensRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry features;
    registerAlliance(features);
    for (const auto& entry : features.layoutClasses()) test::expectGivesBackAllItTook(driver, entry);
}
// ---- end alliance ----

}  // namespace
