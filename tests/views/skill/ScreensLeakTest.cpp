/*
 * Opens and closes six screens many times over and has a shared helper check that nothing piles
 * up. The player's role and skills are set before the first opening, so the screens find the same
 * data in all rounds. A table pairs a name with a function that builds one screen, and the helper
 * calls those functions.
 */
#include <functional>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Items.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/propselect/PropSelect.h"
#include "views/recharge/FirstRecharge.h"
#include "views/recharge/RechargeLayer.h"
#include "views/skill/SkillLayer.h"
#include "views/skill/SkillRules.h"
#include "views/vip/VipLayer.h"

namespace {

/// 200 rounds of opening and closing each screen leave no node, observer, timer or touch handler behind.
TEST(SkillRechargeVipLeakTest, EachScreenGivesBackAllItTookWhenItCloses) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole() = {.playerId = 10001, .npcId = 1, .roleName = "沈清远", .roleLevel = 8};
    SCmd130 skills;
    skills.playerSkillRow = {{skill::composedId(11, 10001), 11, 5}, {skill::composedId(12, 10001), 12, 3}};
    engine::post(SCmd130::kNotification, skills);
    driver.step();

    // The lambdas capture the scene by reference, so the table must not outlive it. One of the 201
    // openings is warm-up, which leaves the 200 counted rounds.
    const std::pair<const char*, std::function<engine::Ref<engine::Node>()>> screensToOpen[] = {
        {"skill", [&] { return SkillLayer::createSelf(&scene, true); }},
        {"recharge", [&] { return RechargeLayer::createSelf(&scene, true); }},
        {"first recharge", [&] { return RechargeFirstPrize::createSelf(&scene, true); }},
        {"confirmation", [&] { return MakeSureFirstRechargeLayer::createSelf(&scene, true); }},
        {"vip",
         [&] {
             auto vip = VipLayer::createSelf(&scene, true);
             vip->initVipNode(2);
             return vip;
         }},
        {"prop chooser",
         [&] {
             // The chooser, like the VIP layer, gets its content after creation, so the lambda
             // fills it before handing it over.
             auto chooser = PropSelectNode::createSelf(&scene, true);
             chooser->initData(1);
             return chooser;
         }},
    };
    // The first opening loads what stays for the game: sheets, animations, the layout's parsed form.
    test::expectEachGivesBackAllItTook(driver, screensToOpen, {.warmUp = 1, .total = 201});
}

}  // namespace
