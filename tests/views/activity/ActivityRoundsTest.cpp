// Every screen of the activity hall, opened and closed many times with its sample data, gives back every node,
// observer, timer and touch handler it took.
#include <gtest/gtest.h>

#include "tests/support/Rounds.h"
#include "views/activity/Activity.h"
#include "views/components/BaseScene.h"

namespace {

TEST(ActivityRounds, EachPanelGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry registry;
    registerActivity(registry);
    ASSERT_FALSE(registry.layoutClasses().empty());
    for (const auto& entry : registry.layoutClasses()) test::expectGivesBackAllItTook(driver, entry);
}

}  // namespace
