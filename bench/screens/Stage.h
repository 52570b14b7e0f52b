// The game with no display, on the sample pack beside the program, for the benchmarks of screens.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "bench/Interleaved.h"
#include "data/tables/Database.h"
#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/Layout.h"
#include "engine/lists/ScrollView.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Timers.h"
#include "engine/script/LuaHost.h"
#include "engine/view/App.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace bench {

namespace fs = std::filesystem;

/// The game with no display at the smallest phone size, on the sample pack beside the program, as at start-up.
struct Stage {
    engine::Headless app;
    fs::path scratch = fs::temp_directory_path() / ("yav-screens-bench-" + std::to_string(getpid()));

    Stage()
        : app([] {
              engine::AppOptions options = engine::Headless::headlessOptions();
              options.width = 320;
              options.height = 480;
              options.designSize = {320, 480};
              // A software renderer keeps frames waiting and draws many at once when its queue fills, which would put
              // the cost of a batch's frames in whichever batch that fell in.
              options.finishEachFrame = true;
              return options;
          }()) {
        GameApplication::openTextFaces();  // as the game does at launch
        const fs::path pack = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
        engine::fileUtils().setResourceRoot(pack.string());
        engine::fileUtils().setSearchPaths({"resources-iphone"});
        engine::fileUtils().setWritablePath((scratch / "writable").string() + "/");
        for (const auto& sheet : fs::directory_iterator(pack / "resources-iphone")) {
            if (sheet.path().extension() == ".plist") {
                engine::spriteFrameCache().addSpriteFramesWithFile(sheet.path().filename().string());
            }
        }
        const std::string name = GameConfig::sharedGameConfig().getDbName();
        tables::installDatabase(pack / name, scratch / name);
        tables::SDb::configure(scratch / name, buildSettings().databaseKey);
        // Opened and read now, as the game does before its login shows: configuring closes the connection, whose key
        // would otherwise be derived again in whichever screen reads the first table.
        tables::SDb::sharedDbHandle().execAndGet("SELECT count(*) FROM sqlite_master");
        // The frame that the game asks for at launch, which a screen must be built within.
        engine::director().setFrameInterval(GameApplication::kFrameInterval);
        engine::luaHost().runFile(GameApplication::kStartScript);
        registerFeatures(screens());
    }

    ~Stage() {
        engine::director().shutDown();
        app.step();
        tables::SDb::purge();
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    /// A new scene of the game, running, with a frame behind it.
    engine::Ref<BaseScene> runScene() {
        auto scene = engine::make<BaseScene>();
        scene->init();
        engine::director().replaceScene(scene);
        app.step();
        return scene;
    }

    /// Seconds of processor time from building the class's layout to its first frame on stage with its sample data:
    /// the time that other programs hold the processor does not count.
    double show(engine::Node& scene, const LayoutClass& entry) {
        const double start = cpuSeconds();
        engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
        if (!root) return 0;
        if (!dynamic_cast<engine::Layer*>(root.get())) {
            root->setPosition(engine::winSize().width * 0.5, engine::winSize().height * 0.5);
        }
        scene.addChild(root);
        if (entry.sample) entry.sample(*root);
        app.step();
        const double took = cpuSeconds() - start;
        root->removeFromParent();
        app.step();
        return took;
    }

    /// Moves `list` one step on its way up and down over `travel` points from where it rests, 20 a frame, as a finger
    /// drags it, past its end where it is shorter than that; then runs the frame: the unit of work of a scrolling
    /// list. Lists compared scroll over the same travel.
    struct UpAndDown {
        engine::ScrollView& list;
        float travel = 400;
        engine::Vec2 start = list.contentOffset();
        /// Whichever way the list can go from where it rests: down the rows of one that rests on its first.
        float way = list.clamped(start + engine::Vec2(0, 1)).y > start.y ? 1.f : -1.f;
        int frame = 0;

        void next(engine::Headless& app) {
            const int steps = std::max(1, static_cast<int>(travel / 20));
            const int step = frame++ % (2 * steps);
            const float along = static_cast<float>(step < steps ? step : 2 * steps - step) * 20.f;
            list.setContentOffset(start + engine::Vec2(0, way * along), true);
            app.step();
        }
    };

    /// The points that `list` scrolls from one end to the other.
    static float travelOf(const engine::ScrollView& list) {
        return list.maxContainerOffset().y - list.minContainerOffset().y;
    }

    /// A list opened on stage: the screen that closes it, and the list that scrolls.
    struct OpenList {
        engine::Ref<engine::Node> screen;
        engine::ScrollView* list = nullptr;
    };

    /// Scrolls a list of each of `rows` rows in turns, all over the same travel, one frame a unit: each one's seconds
    /// a frame in the counter "rows<N>". The travel is the shortest list's, within 100 and 400 points, so that the
    /// rows of each move on every frame, and a list too short to scroll is dragged past its end as a finger would.
    /// `open` puts the rows in place and opens the list, past any opening of its screen.
    void compareScrolling(benchmark::State& state, const std::vector<int>& rows,
                          const std::function<OpenList(int rows)>& open) {
        float travel = 400;
        for (const int count : rows) {
            const OpenList opened = open(count);
            if (!opened.list) return state.SkipWithError("the list did not open");
            travel = std::min(travel, travelOf(*opened.list));
            opened.screen->removeFromParent();
            app.step();
        }
        travel = std::max(travel, 100.f);
        OpenList shown;
        std::optional<UpAndDown> scroller;
        std::vector<Side> sides;
        for (const int count : rows) {
            sides.push_back({.name = "rows" + std::to_string(count),
                             .enter =
                                 [&, count] {
                                     shown = open(count);
                                     scroller.emplace(UpAndDown{.list = *shown.list, .travel = travel});
                                 },
                             .act = [&] { scroller->next(app); },
                             .leave =
                                 [&] {
                                     scroller.reset();
                                     shown.screen->removeFromParent();
                                     shown = {};
                                     app.step();
                                 }});
        }
        interleave(state, sides, {.rounds = 30, .batch = 20});
        state.counters["travel"] = travel;
    }

    /// Opens and closes each of `entries` `rounds` times over, after a first opening that loads what they share: the
    /// slowest against the frame, and the nodes, observers and timers left behind, in the state's counters.
    void openAndClose(benchmark::State& state, engine::Node& scene, const std::vector<const LayoutClass*>& entries,
                      int rounds, std::string_view what) {
        for (const LayoutClass* entry : entries) show(scene, *entry);
        const size_t nodes = engine::Node::total();
        const size_t observers = engine::Observers::total();
        const size_t timers = engine::Timers::total();
        double slowest = 0;
        std::string slowestName;
        for (auto _ : state) {
            for (int round = 0; round < rounds; ++round) {
                for (const LayoutClass* entry : entries) {
                    const double took = show(scene, *entry);
                    if (took > slowest) slowest = took, slowestName = entry->name;
                }
            }
        }
        app.step();
        const auto left = [](size_t now, size_t before) { return static_cast<double>(now - std::min(now, before)); };
        state.counters["screens"] = static_cast<double>(entries.size());
        state.counters["slowest"] = slowest;
        state.counters["frame"] = engine::director().frameInterval();
        state.counters["rounds"] = rounds;
        state.counters["nodesLeft"] = left(engine::Node::total(), nodes);
        state.counters["observersLeft"] = left(engine::Observers::total(), observers);
        state.counters["timersLeft"] = left(engine::Timers::total(), timers);
        std::fprintf(stderr, "slowest %.*s screen: %s, %.4f s\n", static_cast<int>(what.size()), what.data(),
                     slowestName.c_str(), slowest);
    }
};

}  // namespace bench
