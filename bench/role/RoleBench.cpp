// The role screen, the item detail and the four workshops: each built and shown within one frame; opening and
// closing a workshop again and again leaves nothing behind. The equipment pager is measured with the other long lists.
//
// ratio: the slowest of these screens built and shown against a frame = RoleScreens:slowest / RoleScreens:frame <= 1
// ratio: nodes left by 200 rounds of each workshop = WorkshopRounds:nodesLeft / WorkshopRounds:rounds <= 0
// ratio: observers left after them = WorkshopRounds:observersLeft / WorkshopRounds:rounds <= 0
// ratio: timers left after them = WorkshopRounds:timersLeft / WorkshopRounds:rounds <= 0
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "data/model/Player.h"
#include "data/tables/Database.h"
#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/Layout.h"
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
#include "views/equipment/EquipmentPager.h"
#include "views/equipment/Workshops.h"
#include "views/role/Role.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScreens[] = {"RoleLayer",       "ItemLayer",    "PlayerRoleInfoLayer", "RoleNewItemLayer",
                                    "StrengthenLayer", "EnchaseLayer", "UpgradeStarLayer",    "ComposeDiamondLayer"};
constexpr const char* kWorkshops[] = {"StrengthenLayer", "EnchaseLayer", "UpgradeStarLayer", "ComposeDiamondLayer"};
constexpr int kRounds = 200;

/// The game with no display at the smallest phone size, on the sample pack beside the program.
struct Stage {
    engine::Headless app;
    fs::path scratch = fs::temp_directory_path() / ("yav-role-bench-" + std::to_string(getpid()));
    ScreenRegistry features;
    engine::Ref<BaseScene> scene;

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
        for (const auto& sheet : fs::directory_iterator(pack / "resources-iphone"))
            if (sheet.path().extension() == ".plist")
                engine::spriteFrameCache().addSpriteFramesWithFile(sheet.path().filename().string());
        const std::string name = GameConfig::sharedGameConfig().getDbName();
        tables::installDatabase(pack / name, scratch / name);
        tables::SDb::configure(scratch / name, buildSettings().databaseKey);
        engine::director().setFrameInterval(GameApplication::kFrameInterval);
        engine::luaHost().runFile(GameApplication::kStartScript);
        registerRole(features);
        registerEquipment(features);
        registerFeatures(screens());
        scene = engine::make<BaseScene>();
        scene->init();
        engine::director().replaceScene(scene);
        app.step();
    }

    ~Stage() {
        engine::director().shutDown();
        app.step();
        tables::SDb::purge();
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    /// Seconds from building the class's layout to its first frame on stage with its sample data.
    double show(const LayoutClass& entry) {
        const auto start = std::chrono::steady_clock::now();
        engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
        if (!root) return 0;
        if (!dynamic_cast<engine::Layer*>(root.get()))
            root->setPosition(engine::winSize().width * 0.5, engine::winSize().height * 0.5);
        scene->addChild(root);
        if (entry.sample) entry.sample(*root);
        app.step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        root->removeFromParent();
        app.step();
        return took.count();
    }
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
