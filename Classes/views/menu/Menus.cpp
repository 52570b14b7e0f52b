/*
 * Enters the home menus' screens in the registry, each under its layout's name and with a sample
 * that brings it into a presentable state. Most samples first fill the shared player, because the
 * screens read their content from there. The banner of a new function also gets an opener, which
 * builds it for the function id in the arguments.
 */
#include "views/menu/Menus.h"

#include <algorithm>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/CircleMenuNode.h"
#include "views/menu/MenuIconNode.h"
#include "views/menu/MenuNode.h"
#include "views/menu/NewFunctionNode.h"

namespace {

/// The activity whose running shows the fund and stone-to-gold icons on the ring.
constexpr uint16_t kFundActivity = 102;

/// A role some weeks in: most functions open, a few still locked, counters with uses left.
void fillPlayer() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 24;
    // By the rules of isLocked, 12, 65, 82, 83, 136 and 201 stay locked with this list, while 80
    // opens through 81, and 60 and 140 are available anyway.
    player.setPlayFuncRow({30, 31, 52, 71, 74, 81, 84, 91, 135, 139, 151, 172, 232, 240, 245});
    auto& counters = player.getPlayerCdNumMap();
    counters[21] = {.cdNumId = 21, .usedNum = 1, .maxNum = 3};
    counters[2] = {.cdNumId = 2, .usedNum = 1, .maxNum = 5};
    counters[29] = {.cdNumId = 29, .usedNum = 0, .maxNum = 3};
    // The first number must not be 0, or showOrNot would refuse the "onlineprize" icon that the
    // first sample shows.
    player.setOnlinePrize({1, 600, model::nowSeconds()});
    player.setDrinkAndEatTime(0);
    player.setDaZuoTime(1800);
    // The fund's activity runs, so the ring shows the fund and stone-to-gold, whatever other samples left.
    auto activities = player.getPlayerActivity();
    // The shared player outlives a sample, so the entry is added only if missing; otherwise each
    // further fill would append another.
    if (std::none_of(activities.begin(), activities.end(),
                     [](const playerActivity& activity) { return activity.activityId == kFundActivity; }))
        activities.push_back({kFundActivity, 0, 0, "", ""});
    player.setPlayerActivity(std::move(activities));
}

}  // namespace

void registerMenus(ScreenRegistry& registry) {
    registry.layout<MenuIconNode>("MenuIconNode", {.sample = [](MenuIconNode& icon) {
                                      fillPlayer();
                                      icon.initNode("onlineprize");
                                  }});
    registry.layout<CircleMenuNode>("CircleMenuNode", {.sample = [](CircleMenuNode& ring) {
                                        fillPlayer();
                                        ring.initNode();
                                    }});
    registry.layout<BubbleNode>("BubbleNode", {.sample = [](BubbleNode& bubble) {
                                    Player::sharedPlayer()->setPlayerGoalRow({{1, 1, 3, 2}, {2, 2, 5, 2}});
                                    bubble.setFunName("goal");
                                }});
    registry.layout<MenuNode>("MenuNode", {.sample = [](MenuNode& strip) {
                                  fillPlayer();
                                  strip.checkCdNum();
                                  strip.showOtherMenu();
                              }});
    // 240 is a ring function, so confirming this sample takes the ring's path, not the strip's.
    registry.layout<NewFunctionNode>("NewFunctionNode",
                                     {.sample = [](NewFunctionNode& banner) { banner.initNode(240); }});
    registry.opener("NewFunctionNode", [](const OpenArgs& args) {
        // Without a parent in the arguments the banner goes onto the running scene, whose size
        // createSelf then uses to centre it.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (auto banner = NewFunctionNode::createSelf(parent, true)) {
            banner->initNode(static_cast<uint16_t>(args.id));
        }
    });
}
