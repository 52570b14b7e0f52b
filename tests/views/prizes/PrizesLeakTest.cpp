/*
 * Opens and closes each prize screen repeatedly and checks that the engine ends up holding no more
 * than before. The shared player is filled first so that the screens have data to draw, then a
 * table of named openers is handed to the common round runner.
 */
#include <functional>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/prizes/BufferNode.h"
#include "views/prizes/PrizeLayers.h"
#include "views/prizes/RoleInformationLayer.h"
#include "views/prizes/SevenDaysPrizeLayer.h"

namespace {

/// Opening and closing each screen many times leaves no node, observer, timer or touch handler behind.
TEST(PrizesLeakTest, EachScreenGivesBackAllItTookWhenItCloses) {
    gameclock::setClockSource(std::make_shared<ManualClock>());
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole() = {.playerId = 9000, .npcId = 1, .roleName = "沈清远", .roleLevel = 1};
    player.getPlayerBuffMap()[1] = {1, 1, "", 600};
    player.getPlayerReward() = {{31, 1}};
    // With no seconds to wait, the online prize can be claimed from the start.
    player.getOnlinePrize() = {1, 0, model::nowSeconds()};
    driver.step();

    // The openers capture the local scene by reference, so they may only run while this test body
    // is active. Each returns an owning reference to the new node.
    const std::pair<const char*, std::function<engine::Ref<engine::Node>()>> screensToOpen[] = {
        {"buffs", [&] { return BufferNode::createSelf(&scene, true); }},
        {"offline", [&] { return OfflinePrizeLayer::createSelf(&scene, true); }},
        {"online", [&] { return OnlinePrizeLayer::createSelf(&scene, true); }},
        {"practice",
         [&] {
             auto practice = PracticeLayer::createSelf(&scene, true);
             // Creating this popup does not fill it; initLayer does, just as initData does for the
             // seven days below. Without these calls the rounds would miss what filling takes.
             practice->initLayer();
             return practice;
         }},
        {"role", [&] { return RoleInformationLayer::createSelf(&scene, true); }},
        {"seven days",
         [&] {
             auto seven = SevenDaysPrizeLayer::createSelf(&scene, true);
             seven->initData(1);
             return seven;
         }},
    };
    // With no warm-up rounds, what the very first opening takes counts as well.
    test::expectEachGivesBackAllItTook(driver, screensToOpen, {.warmUp = 0, .total = 20});
}

}  // namespace
