// The role screen, the item detail and the four workshops: each built and shown within one frame; opening and
// closing a workshop again and again leaves nothing behind. The equipment pager is measured with the other long lists.
//
// ratio: the slowest of these screens built and shown against a frame = RoleScreens:slowest / RoleScreens:frame <= 1
// ratio: nodes left by 200 rounds of each workshop = WorkshopRounds:nodesLeft / WorkshopRounds:rounds <= 0
// ratio: observers left after them = WorkshopRounds:observersLeft / WorkshopRounds:rounds <= 0
// ratio: timers left after them = WorkshopRounds:timersLeft / WorkshopRounds:rounds <= 0
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/screens/Stage.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/equipment/Workshops.h"
#include "views/role/Role.h"

namespace {

constexpr const char* kScreens[] = {"RoleLayer",       "ItemLayer",    "PlayerRoleInfoLayer", "RoleNewItemLayer",
                                    "StrengthenLayer", "EnchaseLayer", "UpgradeStarLayer",    "ComposeDiamondLayer"};
constexpr const char* kWorkshops[] = {"StrengthenLayer", "EnchaseLayer", "UpgradeStarLayer", "ComposeDiamondLayer"};
constexpr int kRounds = 200;

/// The screens' stage, with the role's and the equipment's classes in a registry of their own, and one scene running.
struct Stage : bench::Stage {
    ScreenRegistry features;
    engine::Ref<BaseScene> scene;

    Stage() {
        registerRole(features);
        registerEquipment(features);
        scene = runScene();
    }

    double show(const LayoutClass& entry) { return bench::Stage::show(*scene, entry); }
};

void RoleScreens(benchmark::State& state) {
    Stage stage;
    for (const char* name : kScreens) stage.show(*stage.features.findLayout(name));
    double slowest = 0;
    std::string slowestName;
    for (auto _ : state) {
        for (const char* name : kScreens) {
            const double took = stage.show(*stage.features.findLayout(name));
            if (took > slowest) slowest = took, slowestName = name;
        }
    }
    state.counters["slowest"] = slowest;
    state.counters["frame"] = engine::director().frameInterval();
    std::fprintf(stderr, "slowest screen: %s, %.4f s\n", slowestName.c_str(), slowest);
}
BENCHMARK(RoleScreens)->Iterations(5)->Unit(benchmark::kMillisecond);

/// 200 rounds of opening and closing each workshop: the nodes, observers and timers are as many after as before.
void WorkshopRounds(benchmark::State& state) {
    Stage stage;
    for (const char* name : kWorkshops) stage.show(*stage.features.findLayout(name));
    const size_t nodes = engine::Node::total();
    const size_t observers = engine::Observers::total();
    const size_t timers = engine::Timers::total();
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round)
            for (const char* name : kWorkshops) stage.show(*stage.features.findLayout(name));
    }
    stage.app.step();
    state.counters["rounds"] = kRounds;
    state.counters["nodesLeft"] = static_cast<double>(engine::Node::total()) - static_cast<double>(nodes);
    state.counters["observersLeft"] = static_cast<double>(engine::Observers::total()) - static_cast<double>(observers);
    state.counters["timersLeft"] = static_cast<double>(engine::Timers::total()) - static_cast<double>(timers);
    if (engine::Node::total() != nodes || engine::Observers::total() != observers || engine::Timers::total() != timers)
        state.SkipWithError("a workshop left something behind");
}
BENCHMARK(WorkshopRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
