// How long the screens of the entry, the home screen and messaging take to build: each, with what a player meets in
// it, must be on stage within one frame, or opening it drops frames.
//
// ratio: the coldest first opening of every screen against a frame = EveryScreen:coldest / EveryScreen:frame <= 1
// ratio: the slowest later opening of every screen against a frame = EveryScreen:slowest / EveryScreen:frame <= 1
// ratio: the slowest of these screens built and shown against a frame = Screens:slowest / Screens:frame <= 1
// ratio: the coldest first opening of the entry, home and messaging screens = Screens:coldest / Screens:frame <= 1
// ratio: the slowest skill, recharge or VIP screen = CharacterScreens:slowest / CharacterScreens:frame <= 1
// ratio: the first opening of a skill, recharge or VIP screen = CharacterScreens:coldest / CharacterScreens:frame <= 1
// ratio: the slowest alliance screen against a frame = AllianceScreens:slowest / AllianceScreens:frame <= 1
// ratio: the coldest first opening of the alliance screens = AllianceScreens:coldest / AllianceScreens:frame <= 1
// ratio: the slowest screen of the activity hall against a frame = ActivityScreens:slowest / ActivityScreens:frame <= 1
// ratio: the coldest first opening in the activity hall = ActivityScreens:coldest / ActivityScreens:frame <= 1
// ratio: the kitchen built and shown against a frame = KitchenScreens:slowest / KitchenScreens:frame <= 1
// ratio: the coldest first opening of the kitchen's screens = KitchenScreens:coldest / KitchenScreens:frame <= 1
// ratio: the slowest tech screen against a frame = TechScreens:slowest / TechScreens:frame <= 1
// ratio: the coldest first opening of the tech screens = TechScreens:coldest / TechScreens:frame <= 1
// ratio: the slowest screen of the work hall against a frame = WorkScreens:slowest / WorkScreens:frame <= 1
// ratio: the coldest first opening of the work hall's screens = WorkScreens:coldest / WorkScreens:frame <= 1
// ratio: the slowest country screen against a frame = CountryScreens:slowest / CountryScreens:frame <= 1
// ratio: the coldest first opening of the country screens = CountryScreens:coldest / CountryScreens:frame <= 1
// ratio: the country scene and its pages against a frame = CountrySceneShown:slowest / CountrySceneShown:frame <= 1
// ratio: the country scene and pages opened first = CountrySceneShown:coldest / CountrySceneShown:frame <= 1
// ratio: the slowest team-war or alliance-shop screen = TeamWarScreens:slowest / TeamWarScreens:frame <= 1
// ratio: the coldest team-war or alliance-shop screen opened first = TeamWarScreens:coldest / TeamWarScreens:frame <= 1
// ratio: the slowest alliance-war or bounty screen = WarScreens:slowest / WarScreens:frame <= 1
// ratio: the coldest first opening of the alliance-war and bounty screens = WarScreens:coldest / WarScreens:frame <= 1
#include <algorithm>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameApplication.h"
#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "services/animation/AnimationManager.h"
#include "tests/support/FirstFeatures.h"
#include "views/activity/Activity.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/bounty/AllianceMissionLayer.h"
#include "views/components/BaseScene.h"
#include "views/country/Country.h"
#include "views/country/CountryDonateRankLayer.h"
#include "views/country/CountryScene.h"
#include "views/kitchen/Kitchen.h"
#include "views/propselect/PropSelect.h"
#include "views/recharge/Recharge.h"
#include "views/skill/Skill.h"
#include "views/teamwar/TeamWar.h"
#include "views/tech/Tech.h"
#include "views/vip/Vip.h"
#include "views/work/Work.h"

namespace {

using bench::Stage;

/// Screens are timed by the processor time of the whole program, so the frames are drawn on its own thread.
const bench::DrawingOnOneThread kDrawing;

/// Builds and shows each of the features' screens, and tells the slowest against a frame.
void measure(benchmark::State& state, const ScreenRegistry& features) {
    Stage stage;
    auto scene = engine::make<BaseScene>();
    scene->init();
    engine::director().replaceScene(scene);
    stage.app.step();

    // The first opening of each loads its pictures and texts, which later openings share.
    double coldest = 0;
    std::string coldestName;
    for (const auto& entry : features.layoutClasses()) {
        const double took = stage.show(*scene, entry);
        if (took > coldest) coldest = took, coldestName = entry.name;
    }

    double slowest = 0;
    std::string slowestName;
    for (auto _ : state) {
        for (const auto& entry : features.layoutClasses()) {
            const double took = stage.show(*scene, entry);
            if (took > slowest) slowest = took, slowestName = entry.name;
        }
    }
    state.counters["slowest"] = slowest;
    state.counters["coldest"] = coldest;
    state.counters["frame"] = engine::director().frameInterval();
    state.counters["screens"] = static_cast<double>(features.layoutClasses().size());
    std::fprintf(stderr, "coldest screen: %s, %.4f s; slowest screen: %s, %.4f s\n", coldestName.c_str(), coldest,
                 slowestName.c_str(), slowest);
}
/// Every registered screen opened for the first time, with its pictures, texts and layout read then, and once again.
void EveryScreen(benchmark::State& state) {
    measure(state, screens());
}
BENCHMARK(EveryScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

void Screens(benchmark::State& state) {
    measure(state, test::firstFeatures());
}
BENCHMARK(Screens)->Iterations(5)->Unit(benchmark::kMillisecond);

void CharacterScreens(benchmark::State& state) {
    ScreenRegistry features;
    for (auto* registerFeature : {registerSkill, registerRecharge, registerVip, registerPropSelect})
        registerFeature(features);
    measure(state, features);
}
BENCHMARK(CharacterScreens)->Iterations(5)->Unit(benchmark::kMillisecond);
// ---- alliance ----
void AllianceScreens(benchmark::State& state) {
    ScreenRegistry features;
    registerAlliance(features);
    measure(state, features);
}
BENCHMARK(AllianceScreens)->Iterations(5)->Unit(benchmark::kMillisecond);

// ---- end alliance ----

// ---- activity ----
/// The hall with every activity in its strip, and each of its panels.
void ActivityScreens(benchmark::State& state) {
    ScreenRegistry features;
    registerActivity(features);
    measure(state, features);
}
BENCHMARK(ActivityScreens)->Iterations(5)->Unit(benchmark::kMillisecond);
// ---- end activity ----

// ---- kitchen ----
void KitchenScreens(benchmark::State& state) {
    ScreenRegistry features;
    registerKitchen(features);
    measure(state, features);
}
BENCHMARK(KitchenScreens)->Iterations(5)->Unit(benchmark::kMillisecond);
// ---- end kitchen ----

// ---- tech ----
void TechScreens(benchmark::State& state) {
    ScreenRegistry features;
    registerTech(features);
    measure(state, features);
}
BENCHMARK(TechScreens)->Iterations(5)->Unit(benchmark::kMillisecond);
// ---- end tech ----
// ---- work ----
/// The work hall, its start panel and rows, its slot card, the release, protection and own-beauty panels and the
/// catch choice.
void WorkScreens(benchmark::State& state) {
    ScreenRegistry features;
    registerWork(features);
    measure(state, features);
}
BENCHMARK(WorkScreens)->Iterations(5)->Unit(benchmark::kMillisecond);
// ---- end work ----
// ---- country ----
/// A role of a country whose buildings are known, as the scene meets it after the country's reply.
void countryRole() {
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerRole().playerId = 10001;
    player.getPlayerRole().roleName = "青云客";
    player.getPlayerRole().roleLevel = 30;
    player.getPlayerRole().countryId = 2;
    player.getPlayerResource().countryMoney = 1200;
    auto& buildings = player.getCountryBuildInfoMap();
    for (const uint8_t id : {2, 3, 4, 5, 6, 7}) buildings[id] = {id, 3, static_cast<uint32_t>(150 * id)};
    player.getCountryBuildInfo() = buildings[2];
}

/// The country's pages, popups and cells with their samples.
void CountryScreens(benchmark::State& state) {
    // The menu bar's highlight plays an animation of the table, reachable as at start-up.
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
    countryRole();  // the building pages meet a role of a country before their samples fill them
    ScreenRegistry features;
    registerCountry(features);
    measure(state, features);
}
BENCHMARK(CountryScreens)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The country scene entered on its buildings page, and each other page the first time it is chosen: the slowest of
/// them from building to its first frame.
void CountrySceneShown(benchmark::State& state) {
    Stage stage;
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
    countryRole();
    const auto timed = [&stage](auto&& show) {
        const double start = bench::cpuSeconds();
        show();
        stage.app.step();
        return bench::cpuSeconds() - start;
    };
    const auto round = [&](double& slowest) {
        engine::Ref<CountryScene> scene;
        slowest = std::max(slowest, timed([&] {
                               scene = CountryScene::create();
                               engine::director().replaceScene(scene);
                           }));
        for (const int page : {country::kAssistantPage, country::kGoalPage, country::kKingPage})
            slowest = std::max(slowest, timed([&] { scene->setCurLayer(page); }));
        stage.runScene();
    };
    double coldest = 0;
    round(coldest);
    double slowest = 0;
    for (auto _ : state) round(slowest);
    state.counters["slowest"] = slowest;
    state.counters["coldest"] = coldest;
    state.counters["frame"] = engine::director().frameInterval();
}
BENCHMARK(CountrySceneShown)->Iterations(5)->Unit(benchmark::kMillisecond);

// ---- end country ----

/// The team war's entry, dungeons, teams, own team and shop, and the alliance shop, with their samples.
void TeamWarScreens(benchmark::State& state) {
    ScreenRegistry features;
    registerTeamWar(features);
    measure(state, features);
}
BENCHMARK(TeamWarScreens)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The alliance war's screen, panels and popups, and the bounty hall and its detail, with their samples.
void WarScreens(benchmark::State& state) {
    ScreenRegistry features;
    registerAllianceWar(features);
    registerBounty(features);
    measure(state, features);
}
BENCHMARK(WarScreens)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
