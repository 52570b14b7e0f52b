// Every screen of the entry, the home screen and messaging, opened and closed many times with its sample data, gives
// back every node, observer, timer and touch handler it took.
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "tests/support/FirstFeatures.h"
#include "tests/support/Rounds.h"
#include "views/alliance/Alliance.h"
#include "views/components/BaseScene.h"

namespace {

using test::held;
using test::Held;
using test::openAndClose;

/// The first openings load what later ones share and fill what is bounded (the chat buffer keeps its last fifty
/// lines); from then on every round must give back all it took.
constexpr int kWarmUp = 20;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kRounds = 40;  // the sanitizers' frames are slow; a leak of each round still shows
#else
constexpr int kRounds = 200;
#endif

TEST(FirstScreensRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    const ScreenRegistry features = test::firstFeatures();
    ASSERT_FALSE(features.layoutClasses().empty());
    for (const auto& entry : features.layoutClasses()) {
        SCOPED_TRACE(entry.name);
        BaseScene& scene = driver.newScene();
        for (int round = 0; round < kWarmUp && !testing::Test::HasFatalFailure(); ++round) {
            openAndClose(driver, scene, entry);
        }
        driver.step(2);
        const Held before = held();
        for (int round = kWarmUp; round < kRounds && !testing::Test::HasFatalFailure(); ++round) {
            openAndClose(driver, scene, entry);
        }
        driver.step(2);
        EXPECT_EQ(held(), before);
    }
}

}  // namespace

namespace {

// ---- alliance ----
TEST(AllianceScreensRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry features;
    registerAlliance(features);
    for (const auto& entry : features.layoutClasses()) {
        SCOPED_TRACE(entry.name);
        BaseScene& scene = driver.newScene();
        for (int round = 0; round < kWarmUp && !testing::Test::HasFatalFailure(); ++round)
            openAndClose(driver, scene, entry);
        driver.step(2);
        const Held before = held();
        for (int round = kWarmUp; round < kRounds && !testing::Test::HasFatalFailure(); ++round)
            openAndClose(driver, scene, entry);
        driver.step(2);
        EXPECT_EQ(held(), before);
    }
}
// ---- end alliance ----

}  // namespace
