// What a frame of the travel board costs while its panels slide, against the same quads handed straight to SDL, and
// how long the board and its popup take to be built and shown.
//
// ratio: a board frame in mid-slide against its quads straight to SDL = BoardSlideFrame / BoardRawQuads <= 1.2
// ratio: the slower of the board and its popup built and shown against a frame = BoardShow:slowest / BoardShow:frame <=
// 1
#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "bench/RawQuads.h"
#include "data/model/Player.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaHost.h"
#include "engine/view/App.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/youli/YouLiLayer.h"

namespace {

const bool kOffscreen = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;

/// The board of a player free to throw, headless at the smallest phone size.
struct Board {
    engine::Headless app;
    engine::Ref<BaseScene> scene = engine::make<BaseScene>();
    engine::Ref<YouLiLayer> board;

    Board() {
        bench::usePack("yav-youli-bench");
        engine::director().setFrameInterval(GameApplication::kFrameInterval);
        engine::luaHost().runFile(GameApplication::kStartScript);
        if (!screens().findLayout("YouLiLayer")) registerFeatures(screens());
        scene->init();
        engine::director().replaceScene(scene);
        app.step();
        const LayoutClass* entry = screens().findLayout("YouLiLayer");
        board = YouLiLayer::createSelf(scene.get(), true);
        if (entry && entry->sample && board) entry->sample(*board);
        app.step();
    }
    ~Board() { engine::director().shutDown(); }

    /// The help panel slides in and out again, with the track and the spinner, for as long as the frames run.
    void keepSliding(int frame) {
        if (frame % 12 != 0) return;
        if (frame / 12 % 2 == 0) {
            board->help(nullptr);
        } else {
            board->helpback(nullptr);
        }
    }
};

void BoardSlideFrame(benchmark::State& state) {
    Board board;
    engine::Renderer& renderer = board.app.view().renderer();
    int frame = 0;
    for (auto _ : state) {
        board.keepSliding(frame++);
        bench::engineFrame(renderer);
    }
    state.counters["calls"] = renderer.drawCalls();
}
BENCHMARK(BoardSlideFrame)->Unit(benchmark::kMicrosecond);

void BoardRawQuads(benchmark::State& state) {
    Board board;
    board.keepSliding(0);
    engine::director().step(0.25f);  // half way across
    bench::RawQuads quads(*board.scene, board.app.view().renderer());
    for (auto _ : state) quads.frame();
    state.counters["calls"] = static_cast<double>(quads.calls());
}
BENCHMARK(BoardRawQuads)->Unit(benchmark::kMicrosecond);

void BoardShow(benchmark::State& state) {
    Board board;
    double slowest = 0;
    for (auto _ : state) {
        for (const char* name : {"YouLiLayer", "YouliMissionNode"}) {
            const LayoutClass* entry = screens().findLayout(name);
            if (!entry) continue;
            const auto start = std::chrono::steady_clock::now();
            engine::Ref<engine::Node> root = engine::layouts().build(entry->file);
            if (!root) continue;
            board.scene->addChild(root);
            if (entry->sample) entry->sample(*root);
            board.app.step();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            root->removeFromParent();
            board.app.step();
        }
    }
    state.counters["slowest"] = slowest;
    state.counters["frame"] = engine::director().frameInterval();
}
BENCHMARK(BoardShow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
