// How long the screens of the entry, the home screen and messaging take to build: each, with what a player meets in
// it, must be on stage within one frame, or opening it drops frames.
//
// ratio: the slowest of these screens built and shown against a frame = Screens:slowest / Screens:frame <= 1
// ratio: the slowest skill, recharge or VIP screen = CharacterScreens:slowest / CharacterScreens:frame <= 1
// ratio: the slowest alliance screen against a frame = AllianceScreens:slowest / AllianceScreens:frame <= 1
// ratio: the member list of 200 scrolling against one of 10 = AllianceMembers200 / AllianceMembers10 <= 1.2
// ratio: the slowest screen of the activity hall against a frame = ActivityScreens:slowest / ActivityScreens:frame <= 1
// ratio: the kitchen built and shown against a frame = KitchenScreens:slowest / KitchenScreens:frame <= 1
// ratio: the slowest tech screen against a frame = TechScreens:slowest / TechScreens:frame <= 1
// ratio: the slowest screen of the work hall against a frame = WorkScreens:slowest / WorkScreens:frame <= 1
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/support/FirstFeatures.h"
#include "views/activity/Activity.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/components/BaseScene.h"
#include "views/kitchen/Kitchen.h"
#include "views/propselect/PropSelect.h"
#include "views/recharge/Recharge.h"
#include "views/skill/Skill.h"
#include "views/tech/Tech.h"
#include "views/vip/Vip.h"
#include "views/work/Work.h"

namespace {

using bench::Stage;

/// Builds and shows each of the features' screens, and tells the slowest against a frame.
void measure(benchmark::State& state, const ScreenRegistry& features) {
    Stage stage;
    auto scene = engine::make<BaseScene>();
    scene->init();
    engine::director().replaceScene(scene);
    stage.app.step();

    // The first opening of each loads its pictures and texts, which later openings share.
    double coldest = 0;
    for (const auto& entry : features.layoutClasses()) coldest = std::max(coldest, stage.show(*scene, entry));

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
    std::fprintf(stderr, "slowest screen: %s, %.4f s\n", slowestName.c_str(), slowest);
}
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

/// A frame of the member list of `members` rows while it scrolls up and down over the same 400 points.
void memberList(benchmark::State& state, uint32_t members) {
    Stage stage;
    auto scene = engine::make<BaseScene>();
    scene->init();
    engine::director().replaceScene(scene);
    stage.app.step();
    alliance::sampleAlliance();
    auto& map = Player::sharedPlayer()->getAllianceMemberMap();
    map.clear();
    for (uint32_t n = 0; n < members; ++n) {
        map[90000 + n] = {90000 + n, "成员" + std::to_string(n),      20,     static_cast<uint16_t>(1 + n % 3),
                          0,         static_cast<uint8_t>(2 + n % 3), n * 10, 600,
                          n};
    }
    auto list = AllianceMemberList::createSelf(scene.get(), true);
    stage.app.step();
    TableViewExt* table = list->list()->getTableView();
    const engine::Vec2 start = table->contentOffset();
    table->setContentOffset(start + engine::Vec2(0, 200));
    const float way = table->contentOffset().y == start.y ? -1.f : 1.f;
    int frame = 0;
    for (auto _ : state) {
        const int step = frame++ % 40;
        const float along = static_cast<float>(step < 20 ? step : 40 - step) * 20.f;
        table->setContentOffset(start + engine::Vec2(0, way * along));
        stage.app.step();
    }
}
void AllianceMembers200(benchmark::State& state) {
    memberList(state, 200);
}
void AllianceMembers10(benchmark::State& state) {
    memberList(state, 10);
}
BENCHMARK(AllianceMembers200)->Unit(benchmark::kMicrosecond);
BENCHMARK(AllianceMembers10)->Unit(benchmark::kMicrosecond);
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

}  // namespace
