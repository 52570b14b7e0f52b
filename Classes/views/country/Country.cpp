#include "views/country/Country.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Role.h"
#include "views/components/ScreenRegistry.h"
#include "views/country/AssistantLayer.h"
#include "views/country/CountryBuildLayer.h"
#include "views/country/CountryDonateRankLayer.h"
#include "views/country/CountryScene.h"
#include "views/country/CountrySelectLayer.h"
#include "views/country/GoalLayer.h"

namespace {

/// A role of Zhao some days in, with country money to give and the buildings of every country known.
void sampleRole() {
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.playerId = 10001;
    role.roleName = "青云客";
    role.roleLevel = 30;
    role.countryId = 2;
    player.getPlayerResource().countryMoney = 1200;
    player.getPlayerResource().countryMoneyDonate = 3400;
    auto& buildings = player.getCountryBuildInfoMap();
    for (const uint8_t id : {2, 3, 4, 5, 6, 7})
        buildings[id] = {id, static_cast<uint8_t>(id % 4 + 1), static_cast<uint32_t>(150 * id)};
    player.getCountryBuildInfo() = buildings[2];
    player.getPlayerRankDonateRow() = {{1, "醉清风", 40, 9800}, {2, "柳如烟", 36, 7600}, {3, "青云客", 30, 3400},
                                       {4, "秦风", 33, 2100},   {5, "赵云", 28, 1500},   {6, "苏小蛮", 26, 1200},
                                       {7, "沈清远", 31, 980},  {8, "花想容", 25, 760},  {9, "林婉儿", 24, 500},
                                       {10, "周公瑾", 27, 320}};
    player.getPlayerRankDonateMap().clear();
    for (const auto& row : player.getPlayerRankDonateRow()) player.getPlayerRankDonateMap()[row.rank] = row;
}

/// Goal 1 reached with its prize waiting, goal 2 under way, the rest not begun.
void sampleGoals() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 30;
    player.getPlayerGoalRow() = {{1000110001, 1, 12, 2}, {1000210001, 2, 0, 1}};
}

/// The day half done: escorts in progress, the arena's prize waiting, the alliance's donations claimable.
void sampleCounters() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 30;
    // Travel, the elite, the escort, the arena, the beauties, the daily missions and the alliance are open; the
    // day's counts stand part used, one prize waits and one activity is done.
    player.getPlayFuncRow() = {30, 31, 52, 61, 91, 172, 201};
    auto& counters = player.getPlayerCdNumMap();
    counters[21] = {21, 4, 0, 10, 0};
    counters[23] = {23, 1, 0, 5, 0};
    counters[2] = {2, 2, 0, 5, 0};
    counters[3] = {3, 0, 0, 5, 0};
    counters[7] = {7, 10, 0, 10, 0};
    counters[24] = {24, 5, 0, 5, 1};
    counters[26] = {26, 3, 0, 5, 0};
    counters[29] = {29, 10, 0, 10, 1};
    counters[25] = {25, 1, 0, 3, 0};
}

}  // namespace

void registerCountry(ScreenRegistry& registry) {
    registry.layout<CountryMenuLayer>("CountryMenuLayer");
    registry.layout<CountryKingLayer>("CountryKingLayer");
    registry.layout<CountrySelectLayer>("CountrySelectLayer");
    registry.layout<CountryBuildLayer>("CountryBuildLayer", {.sample = [](CountryBuildLayer& page) {
                                           sampleRole();
                                           page.onBack120({});
                                           page.onBack381({});
                                       }});
    registry.layout<CountryBuildOtherLayer>("CountryBuildOtherLayer", {.sample = [](CountryBuildOtherLayer& page) {
                                                sampleRole();
                                                page.initData(5);
                                            }});
    registry.layout<CountryDonateRankLayer>("CountryDonateRankLayer", {.sample = [](CountryDonateRankLayer& popup) {
                                                sampleRole();
                                                if (popup.list()) popup.list()->onBack381({});
                                            }});
    registry.layout<GoalWinLayer>("GoalWinLayer", {.sample = [](GoalWinLayer& panel) {
                                      sampleGoals();
                                      panel.fillData(Player::sharedPlayer()->getPlayerGoalRow()[0]);
                                  }});
    registry.layout<GoalLayer>("GoalLayer", {.sample = [](GoalLayer& popup) {
                                   sampleGoals();
                                   popup.fillData(2);
                               }});
    registry.layout<GoalNode>("GoalNode", {.sample = [](GoalNode& page) {
                                  sampleGoals();
                                  page.onBack400({});
                              }});
    registry.layout<AssistantLayer>("AssistantLayer", {.sample = [](AssistantLayer&) {
                                        sampleCounters();
                                        engine::post(assistant::kClickTop, 1);
                                    }});
    registry.layout<AssistantCell>("AssistantCell", {.sample = [](AssistantCell& cell) {
                                       sampleCounters();
                                       cell.set(25);
                                   }});
    registry.scene(country::kSceneId, [] { return engine::Ref<BaseScene>(CountryScene::create()); });
    // A role without a country chooses one: from the home screen's ring.
    registry.opener("countrySelect", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) CountrySelectLayer::createSelf(parent, true);
    });
    // The daily assistant: from the home screen (once, by its tag) and from a lost fight. One at a time: the lost
    // fight's menu sees touches before the popup, and its button would stack copies that one tap acts on together.
    registry.opener("assistant", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (!parent || (args.id != 0 && parent->childByTag(static_cast<int>(args.id)))) return;
        for (const auto& child : parent->children())
            if (dynamic_cast<AssistantLayer*>(child.get())) return;
        if (auto popup = AssistantLayer::createSelf(parent, true)) {
            if (args.id != 0) popup->setTag(static_cast<int>(args.id));
        }
    });
    // The current goal's popup: from the home screen's ring, on the goal it names.
    registry.opener("goal", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (!parent) return;
        if (auto popup = GoalLayer::createSelf(parent, true)) popup->fillData(static_cast<uint32_t>(args.id));
    });
}
