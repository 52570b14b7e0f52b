// What a frame of the escort road costs with fifty caravans on their way, against the same quads handed straight to
// SDL, and how long each escort screen takes to be built and shown.
//
// ratio: a road frame with fifty caravans against its quads straight to SDL = RoadFrame / RoadRawQuads <= 1.2
// ratio: the slowest escort screen built and shown against a frame = EscortShow:slowest / EscortShow:frame <= 1
// ratio: the slowest first opening of an escort screen against a frame = EscortShow:coldest / EscortShow:frame <= 1
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "bench/Interleaved.h"
#include "bench/RawQuads.h"
#include "data/model/Player.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaHost.h"
#include "engine/view/App.h"
#include "services/core/Clock.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/escort/BiaoWayLayer.h"

namespace {

const bool kOffscreen = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;
/// Screens are timed by the processor time of the whole program, so the frames are drawn on its own thread.
const bench::DrawingOnOneThread kDrawing;

/// The road of a player whose caravan is under way among forty-nine others, headless at the smallest phone size.
struct Road {
    engine::Headless app{[] {
        engine::AppOptions options = engine::Headless::headlessOptions();
        // Each frame is finished within the step that draws it, so that its cost falls in the screen it shows.
        options.finishEachFrame = true;
        return options;
    }()};
    engine::Ref<BaseScene> scene = engine::make<BaseScene>();
    engine::Ref<BiaoWayLayer> road;

    Road() {
        bench::usePack("yav-escort-bench");
        GameApplication::openTextFaces();  // as the game does at launch
        engine::director().setFrameInterval(GameApplication::kFrameInterval);
        engine::luaHost().runFile(GameApplication::kStartScript);
        if (!screens().findLayout("BiaoLayer")) registerFeatures(screens());
        scene->init();
        engine::director().replaceScene(scene);
        app.step();
        Player& player = *Player::sharedPlayer();
        player.getPlayerRole().playerId = 10001;
        player.getPlayerRole().roleLevel = 30;
        const auto now = static_cast<uint32_t>(gameclock::wallSeconds());
        auto& queue = player.getPlayerBiaoQueueMap();
        for (uint32_t i = 0; i < 50; ++i) {
            const uint32_t owner = i == 0 ? 10001 : 90001 + i;
            const auto kind = static_cast<uint8_t>(1 + i % 5);
            queue[owner] = {.playerId = owner,
                            .rank = i + 1,
                            .roleName = "镖师" + std::to_string(i),
                            .roleLevel = static_cast<uint16_t>(20 + i % 15),
                            .biaoId = kind,
                            .arriveTime = now + 12 * (i + 1),
                            .resourceNums = {3000, 400},
                            .showFlag = 1};
        }
        road = BiaoWayLayer::createSelf(scene.get(), true);
        app.step();
    }
    ~Road() { engine::director().shutDown(); }
};

void RoadFrame(benchmark::State& state) {
    Road road;
    engine::Renderer& renderer = road.app.view().renderer();
    for (auto _ : state) bench::engineFrame(renderer);
    state.counters["calls"] = renderer.drawCalls();
}
BENCHMARK(RoadFrame)->Unit(benchmark::kMicrosecond);

void RoadRawQuads(benchmark::State& state) {
    Road road;
    bench::RawQuads quads(*road.scene, road.app.view().renderer());
    for (auto _ : state) quads.frame();
    state.counters["calls"] = static_cast<double>(quads.calls());
}
BENCHMARK(RoadRawQuads)->Unit(benchmark::kMicrosecond);

/// Each escort screen opened for the first time in the round of the first iteration, and again in the others, timed
/// by the program's processor time from building its layout to its first frame.
void EscortShow(benchmark::State& state) {
    Road road;
    double slowest = 0, coldest = 0;
    std::string slowestName, coldestName;
    bool first = true;
    for (auto _ : state) {
        for (const char* name : {"BiaoLayer", "YaBiaoLayer", "BiaoWayLayer", "JieBiaoLayer", "ProtectLayer",
                                 "PaoshangLayer", "GuessRubyLayer"}) {
            const LayoutClass* entry = screens().findLayout(name);
            if (!entry) continue;
            const double start = bench::cpuSeconds();
            engine::Ref<engine::Node> root = engine::layouts().build(entry->file);
            if (!root) continue;
            road.scene->addChild(root);
            if (entry->sample) entry->sample(*root);
            road.app.step();
            const double took = bench::cpuSeconds() - start;
            double& most = first ? coldest : slowest;
            if (took > most) most = took, (first ? coldestName : slowestName) = name;
            root->removeFromParent();
            road.app.step();
        }
        first = false;
    }
    state.counters["slowest"] = slowest;
    state.counters["coldest"] = coldest;
    state.counters["frame"] = engine::director().frameInterval();
    std::fprintf(stderr, "coldest screen: %s, %.4f s; slowest screen: %s, %.4f s\n", coldestName.c_str(), coldest,
                 slowestName.c_str(), slowest);
}
BENCHMARK(EscortShow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
