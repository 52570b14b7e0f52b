// The arrows beside the store's and the rob list's tabs: an arrow's click, and the click of the tab it steps to, as a
// tap on that tab would sound.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "views/common/AssistantTopCell.h"
#include "views/components/BaseScene.h"
#include "views/paoding/RobMaterialListLayer.h"
#include "views/store/StoreLayer.h"

namespace {

constexpr char kClick[] = "music/effect/click.mp3";

struct ArrowPress {
    const char* what;
    bool rob;         // the rob list, else the store
    int rightsFirst;  // presses of the right arrow before the one heard
    bool right;
    int clicks;
    int tab;  // the tab chosen after it
};

void PrintTo(const ArrowPress& arrow, std::ostream* out) {
    *out << arrow.what;
}

class TabArrowsTest : public testing::TestWithParam<ArrowPress> {
protected:
    TabArrowsTest() {
        Player::sharedPlayer()->resetPlayer();
        Player::sharedPlayer()->getPlayerRole().roleLevel = 30;
    }
    ~TabArrowsTest() override { Player::sharedPlayer()->resetPlayer(); }

    /// Taps an arrow where a finger would, beside the strip at the top of the screen.
    void press(bool right) {
        const engine::Size window = engine::winSize();
        driver.tapAt({right ? window.width - 10 : 10, window.height - 30});
        driver.step();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_P(TabArrowsTest, StepsWithTheArrowsClickAndTheTabsOwn) {
    const ArrowPress& arrow = GetParam();
    engine::Ref<engine::Node> screen;
    TabStripLayer* tabs = nullptr;
    if (arrow.rob) {
        auto list = RobMaterialListLayer::createSelf(&scene, true);
        driver.step();
        tabs = list->tabs();
        screen = list;
    } else {
        auto store = StoreLayer::createSelf(&scene, true);
        driver.step();
        tabs = store->tabs();
        screen = store;
    }
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->getTableViewData().size(), 3u);
    for (int i = 0; i < arrow.rightsFirst; ++i) press(true);
    driver.clearSounds();
    press(arrow.right);
    EXPECT_EQ(driver.sounds(), std::vector<std::string>(static_cast<size_t>(arrow.clicks), kClick));
    EXPECT_EQ(tabs->getCurrentIdx(), arrow.tab);
}

INSTANTIATE_TEST_SUITE_P(Presses, TabArrowsTest,
                         testing::Values(ArrowPress{"StoreRight", false, 0, true, 2, 1},
                                         ArrowPress{"StoreLeft", false, 2, false, 2, 1},
                                         ArrowPress{"StoreLeftOnTheFirst", false, 0, false, 1, 0},
                                         ArrowPress{"StoreRightOnTheLast", false, 2, true, 1, 2},
                                         ArrowPress{"RobRight", true, 0, true, 2, 1},
                                         ArrowPress{"RobLeftOnTheFirst", true, 0, false, 1, 0},
                                         ArrowPress{"RobRightOnTheLast", true, 2, true, 1, 2}),
                         [](const testing::TestParamInfo<ArrowPress>& info) { return std::string(info.param.what); });

}  // namespace
