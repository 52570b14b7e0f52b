/*
 * Opens and closes the war panels over and over and checks that nothing they took is left behind.
 * The model is first filled with a sample war, gates, camps and ranking, so the panels open with
 * data to show. Each entry in the table is a name and a function that opens a panel and returns a
 * reference to it, and a shared helper runs the rounds. The model and the clock are global, so
 * both are put back at the end.
 */
#include <functional>

#include <gtest/gtest.h>

#include "data/model/AllianceWarData.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"
#include "views/alliancewar/AllianceWarCampsLayer.h"
#include "views/alliancewar/AllianceWarFightInfoLayer.h"
#include "views/alliancewar/AllianceWarScoreRankLayer.h"
#include "views/components/BaseScene.h"

namespace {

/// Opening and closing each war panel many times leaves no node, observer, timer or touch handler behind.
TEST(AllianceWarLeakTest, EachPanelGivesBackAllItTookWhenItCloses) {
    // Set before the driver exists, so that no part of the test starts on another clock.
    gameclock::setClockSource(std::make_shared<ManualClock>());
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    alliancewar::sampleWar(1, true);
    alliancewar::sampleGates({0, 72, 80}, {120, 100, 80});
    alliancewar::sampleCamps();
    alliancewar::sampleRanking(12);
    driver.step();

    // Some entries do more than open the panel: they start a countdown, load data or join a camp,
    // so that what those steps take is also covered. The functions capture the scene by reference
    // and must not outlive this test.
    const std::pair<const char*, std::function<engine::Ref<engine::Node>()>> panels[] = {
        {"buildings",
         [&] {
             auto panel = AllianceWarBuilderInfoLayer::createSelf(&scene, true);
             panel->war(false);  // the start countdown runs every frame
             panel->initData(1);
             return panel;
         }},
        {"gate popup",
         [&] {
             auto popup = AllianceWarDoorInfoNode::createSelf(&scene, true);
             popup->initData({1200001, 1, 12, 60});
             return popup;
         }},
        {"camps", [&] { return AllianceWarCampsLayer::createSelf(&scene, true); }},
        {"gate fight",
         [&] {
             auto fight = AllianceWarInfoLayer::createSelf(&scene, true);
             fight->joinCampWithId(1);
             return fight;
         }},
        {"reports", [&] { return AllianceWarFightInfoLayer::createSelf(&scene, true); }},
        {"ranking", [&] { return AllianceWarScoreRankLayer::createSelf(&scene, true); }},
    };
    // No round is set aside as warm-up, so whatever a panel keeps from its very first opening
    // counts as well.
    test::expectEachGivesBackAllItTook(driver, panels, {.warmUp = 0, .total = 200});
    AllianceWarData::getIntance()->resetAllianceWarData();
    AllianceWarData::getIntance()->resetAllianceWarScoreData();
    // Takes the manual clock out again; it would otherwise stay in place for later tests in the
    // same process.
    gameclock::setClockSource(nullptr);
}

}  // namespace
