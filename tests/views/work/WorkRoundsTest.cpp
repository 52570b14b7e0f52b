// Every screen of the work hall, opened and closed many times with its sample data, gives back every node,
// observer, timer and touch handler it took.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/work/Work.h"

namespace {

TEST(WorkRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry registry;
    registerWork(registry);
    ASSERT_FALSE(registry.layoutClasses().empty());
    for (const auto& entry : registry.layoutClasses()) test::expectGivesBackAllItTook(driver, entry);
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace
