// The war help panel: one page a tab, the chosen tab disabled, and the way out.
#include <gtest/gtest.h>

#include "engine/controls/Button.h"
#include "tests/driver/Driver.h"
#include "views/alliancewar/AllianceWarHelperLayer.h"
#include "views/components/BaseScene.h"

namespace {

TEST(AllianceWarHelperLayerTest, EachTabShowsItsOwnPageAndTheFourthHidesThemAll) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    auto panel = AllianceWarHelperLayer::createSelf(&scene, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tag(), 1004);
    driver.wait(0.3f);
    engine::Node& pages = *panel->boundMember("mNode");
    const auto state = [&] {
        std::string seen;
        for (int tag = 1; tag <= 4; ++tag)
            seen += pages.childByTag<engine::ControlButton>(tag)->isEnabled() ? 'e' : '-';
        for (int page = 11; page <= 13; ++page) seen += pages.childByTag(page)->isVisible() ? 'v' : '.';
        return seen;
    };
    EXPECT_EQ(state(), "-eeev..");
    struct Case {
        const char* tab;
        const char* seen;
    };
    for (const Case c :
         {Case{"战斗", "e-ee.v."}, Case{"奖励", "ee-e..v"}, Case{"其他", "eeee..."}, Case{"约战", "-eeev.."}}) {
        ASSERT_TRUE(driver.tap(c.tab)) << c.tab;
        EXPECT_EQ(state(), c.seen) << c.tab;
    }
    ASSERT_TRUE(driver.tap("返回"));
    EXPECT_EQ(panel->parent(), nullptr);
}

}  // namespace
