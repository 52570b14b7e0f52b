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
        const LayoutClass* entry = screens().findLayout(name);
        ASSERT_NE(entry, nullptr) << name;
        test::expectGivesBackAllItTook(driver, *entry);
    }
}

}  // namespace
