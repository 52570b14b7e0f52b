// What the shared widgets' tests stand on: the built sample pack and a running scene, stepped by hand.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "tests/support/Support.h"
#include "views/common/SharedWidgets.h"
#include "views/components/ScreenRegistry.h"

namespace test {

class WidgetFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    WidgetFixture() {
        engine::fileUtils().setResourceRoot(packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        const auto writable = scratchDir() / "widgets-writable";
        std::filesystem::create_directories(writable);
        engine::fileUtils().setWritablePath(writable.string() + "/");
        // Every test starts with fresh shared objects and scratch folder, so each installs the sample tables anew.
        const auto installed = scratchDir() / GameConfig::sharedGameConfig().getDbName();
        tables::installDatabase(packDir() / GameConfig::sharedGameConfig().getDbName(), installed);
        tables::SDb::configure(installed, buildSettings().databaseKey);
        screens().clear();
        registerSharedWidgets(screens());
        scene = engine::make<engine::Scene>();
        engine::director().replaceScene(scene);
        engine::director().step(kFrame);
    }
    ~WidgetFixture() override {
        engine::director().shutDown();
        screens().clear();
    }

    /// Runs the game for `seconds`, a frame at a time.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine::director().step(kFrame);
    }
    void tap(engine::Vec2 world) {
        engine::touchDispatcher().began(1, world);
        engine::touchDispatcher().ended(1, world);
    }

    engine::Ref<engine::Scene> scene;
};

}  // namespace test
