// The escort's screens and the trade run's panels, opened and closed many times with their samples, give back every
// node, observer, timer and touch handler they took.
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace {

TEST(EscortRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    for (const char* name : {"BiaoLayer", "YaBiaoLayer", "BiaoWayLayer", "BiaoCell", "JieBiaoLayer", "ProtectLayer",
                             "ProtectCell", "PaoshangLayer", "GuessRubyLayer"}) {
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

}  // namespace
