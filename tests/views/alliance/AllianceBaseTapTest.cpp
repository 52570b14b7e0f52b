// The alliance's base as a player taps it: every hall that shows where the map starts opens at a tap on its middle,
// on a small window and on a tall one, and the way home still leads home.
#include <cstdlib>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileMap.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/SceneManager.h"
#include "views/map/TiledLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

struct Window {
    int width;
    int height;
};

class AllianceBaseTapTest : public testing::TestWithParam<Window> {
protected:
    // The player is one object for the whole process, so it is emptied before the sample alliance
    // is filled in. The four screens named below are replaced by openers that just note their
    // name, which lets a tap be checked without building them.
    AllianceBaseTapTest() {
        player().resetPlayer();
        alliance::sampleAlliance();
        for (const char* name : {"allianceWar", "allianceShop", "allianceMission", "chat"})
            standIns.emplace_back(name, [this, name](const OpenArgs&) { opened.emplace_back(name); });
    }
    // Hand-over values and player data are global and would otherwise reach the next test.
    ~AllianceBaseTapTest() override {
        EnterHelper::resetEnterArgsMap();
        player().resetPlayer();
    }

    /// The middle of a map object, in the window, where the map stands now.
    static engine::Vec2 middleOf(const TiledLayer& map, const engine::MapObject& object) {
        // Half the width and height are added in map units, before the conversion, so the point
        // stays in the object's middle however the map is moved or scaled.
        return map.getTileMap()->convertToWorldSpace({object.x + object.width / 2, object.y + object.height / 2});
    }

    test::Driver driver{{.width = GetParam().width, .height = GetParam().height}};
    std::vector<test::ScopedOpener> standIns;
    std::vector<std::string> opened;
};

TEST_P(AllianceBaseTapTest, EveryHallInSightOpensAtATapOnItsMiddle) {
    engine::director().replaceScene(AllianceScene::create());
    driver.step(3);
    auto* scene = dynamic_cast<AllianceScene*>(&driver.scene());
    ASSERT_NE(scene, nullptr);
    AllianceTiledLayer& base = *scene->map();
    ASSERT_NE(base.tiledLayer(), nullptr);
    const engine::Size window = engine::winSize();
    int tapped = 0;
    bool missionHall = false;
    // Objects that are no buildings, and buildings whose middle lies outside the window, are
    // passed over, since a tap could not reach them there.
    for (const engine::MapObject& object : base.tiledLayer()->getTileMap()->objectGroup("Objects")->objects) {
        if (object.property("name") != "build") continue;
        const engine::Vec2 at = middleOf(*base.tiledLayer(), object);
        if (at.x < 0 || at.y < 0 || at.x > window.width || at.y > window.height) continue;
        const std::string id = object.property("id");
        SCOPED_TRACE("building " + id);
        const size_t children = base.children().size();
        const size_t screens = opened.size();
        driver.tapAt(at);
        driver.step(2);
        ASSERT_EQ(&driver.scene(), scene) << "the tap stays on the base";
        ASSERT_TRUE(base.children().size() > children || opened.size() > screens) << "the hall's screen opens";
        ++tapped;
        missionHall = missionHall || std::atoi(id.c_str()) == alliance::constant(alliance::kMissionHallKey);
        // Close what opened, so that the next tap reaches the map.
        if (base.children().size() > children) base.children().back()->removeFromParent();
        driver.step();
    }
    // Without this bound the test would pass with no building in sight, because the loop would
    // then check nothing.
    EXPECT_GE(tapped, 3) << "a few halls show where the map starts";
    EXPECT_TRUE(missionHall) << "the mission hall is among them";

    ASSERT_TRUE(driver.tap("回城"));
    EXPECT_TRUE(driver.waitFor([&] { return &driver.scene() != scene; }, 3)) << "the way home leads home";
}

INSTANTIATE_TEST_SUITE_P(Windows, AllianceBaseTapTest, testing::Values(Window{320, 480}, Window{720, 1600}),
                         [](const testing::TestParamInfo<Window>& info) {
                             // The parameter becomes part of the test's name, as in 320x480, so a
                             // failure names its window. An x joins the numbers because gtest
                             // allows just letters, digits and underscores here.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
