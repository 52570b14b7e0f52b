// How long the screens of the entry, the home screen and messaging take to build: each, with what a player meets in
// it, must be on stage within one frame, or opening it drops frames.
//
// ratio: the slowest of these screens built and shown against a frame = Screens:slowest / Screens:frame <= 1
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/screens/Stage.h"
#include "engine/scene/Director.h"
#include "tests/support/FirstFeatures.h"
#include "views/components/BaseScene.h"

namespace {

using bench::Stage;

void Screens(benchmark::State& state) {
    Stage stage;
    const ScreenRegistry features = test::firstFeatures();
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
BENCHMARK(Screens)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
