// The war help panel: one page a tab, the chosen tab disabled, and the way out.
#include <vector>

#include <gtest/gtest.h>

#include "engine/controls/Button.h"
#include "tests/driver/Driver.h"
#include "views/alliancewar/AllianceWarHelperLayer.h"
#include "views/components/BaseScene.h"

namespace {

TEST(AllianceWarHelperLayerTest, ItsButtonsTakeTheirPriorityFromTheLayoutOnAndKeepIt) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    // Built without being added to the scene, so the first check sees the priorities as the layout
    // alone leaves them.
    auto panel = AllianceWarHelperLayer::createSelf(&scene, false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tag(), 1004) << "tagged whether added or not";
    // Reads the close button and then the tabs with tags 0 to 4, six values in all, which is why
    // the expected vector has six entries. The cast is to a reference, so a close button of
    // another type throws at once.
    const auto priorities = [&] {
        std::vector<int> seen{
            dynamic_cast<engine::ControlButton&>(*panel->boundMember("mCloseButton")).touchPriority()};
        for (int tag = 0; tag <= 4; ++tag)
            seen.push_back(panel->boundMember("mNode")->childByTag<engine::ControlButton>(tag)->touchPriority());
        return seen;
    };
    const std::vector<int> held(6, AllianceWarHelperLayer::kButtonPriority);
    EXPECT_EQ(priorities(), held) << "before the panel is shown";
    scene.addChild(panel);
    driver.step();
    panel->removeFromParent();
    driver.step();
    EXPECT_EQ(priorities(), held) << "after it has gone";
}

TEST(AllianceWarHelperLayerTest, EachTabShowsItsOwnPageAndTheFourthHidesThemAll) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    auto panel = AllianceWarHelperLayer::createSelf(&scene, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tag(), 1004);
    driver.wait(0.3f);
    engine::Node& pages = *panel->boundMember("mNode");
    // Packs the panel into seven characters: tabs 1 to 4 as e for enabled or - for disabled, then
    // pages 11 to 13 as v for visible or a dot for hidden. The opening state "-eeev.." means that
    // tab 1 is chosen and page 11 shows.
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
    // The cases run in order, each from the state the last one left. The fourth tab hides the
    // pages and stays enabled itself, giving "eeee...", and the last case shows that the first
    // page comes back from there.
    for (const Case c :
         {Case{"战斗", "e-ee.v."}, Case{"奖励", "ee-e..v"}, Case{"其他", "eeee..."}, Case{"约战", "-eeev.."}}) {
        ASSERT_TRUE(driver.tap(c.tab)) << c.tab;
        EXPECT_EQ(state(), c.seen) << c.tab;
    }
    ASSERT_TRUE(driver.tap("返回"));
    EXPECT_EQ(panel->parent(), nullptr);
}

}  // namespace
