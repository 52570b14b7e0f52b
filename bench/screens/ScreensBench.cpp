// How long the screens of the entry, the home screen and messaging take to build: each, with what a player meets in
// it, must be on stage within one frame, or opening it drops frames.
//
// ratio: the slowest of these screens built and shown against a frame = Screens:slowest / Screens:frame <= 1
// ratio: the slowest alliance screen against a frame = AllianceScreens:slowest / AllianceScreens:frame <= 1
// ratio: the member list of 200 scrolling against one of 10 = AllianceMembers200 / AllianceMembers10 <= 1.2
// ratio: the slowest screen of the activity hall against a frame = ActivityScreens:slowest / ActivityScreens:frame <= 1
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "data/model/Player.h"
#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/Layout.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/script/LuaHost.h"
#include "engine/view/App.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "tests/support/FirstFeatures.h"
#include "views/activity/Activity.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/components/BaseScene.h"

namespace fs = std::filesystem;

namespace {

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
              return options;
          }()) {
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

    /// Seconds from building the class's layout to its first frame on stage with its sample data.
    double show(engine::Node& scene, const LayoutClass& entry) {
        const auto start = std::chrono::steady_clock::now();
        engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
        if (!root) return 0;
        if (!dynamic_cast<engine::Layer*>(root.get())) {
            root->setPosition(engine::winSize().width * 0.5, engine::winSize().height * 0.5);
        }
        scene.addChild(root);
        if (entry.sample) entry.sample(*root);
        app.step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        root->removeFromParent();
        app.step();
        return took.count();
    }
};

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

}  // namespace
