// Any bytes, as the layout of a screen that an update brought, are built by the game's own reader with every class
// of the game known: a layout that builds binds its members and handlers, is put on stage, is filled as a player
// would meet it and plays its opening; one that cannot build, or lacks a part its class needs, is a complaint naming
// a layout file (this one, or one it includes) and no screen. The file may include and import the sample pack's
// layouts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <pugixml.hpp>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/Layout.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/script/LuaHost.h"
#include "engine/view/App.h"
#include "services/animation/AnimationManager.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "tests/fuzz/Content.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace fs = std::filesystem;

namespace {

/// The frames of the opening timelines: 0.4 s.
constexpr int kOpeningFrames = 24;

/// Stays loaded, so that its memory is not taken for a leak when the window closes.
void keepGlDriverLoaded() {
    for (const char* name : {"libEGL_mesa.so.0", "libGLX_mesa.so.0"}) dlopen(name, RTLD_LAZY | RTLD_NODELETE);
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/", "/usr/lib/dri/"}) {
        if (dlopen((std::string(folder) + "swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE)) break;
    }
}

/// The game over the sample pack, as the screens' tests set it up: sheets, tables, formulas and configuration.
engine::Headless& game() {
    static engine::Headless* app = [] {
        keepGlDriverLoaded();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        engine::AppOptions options = engine::Headless::headlessOptions();
        options.width = 320;
        options.height = 480;
        options.designSize = {320, 480};
        auto* made = new engine::Headless(options);
        const fs::path pack = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
        engine::fileUtils().setResourceRoot(pack.string());
        engine::fileUtils().setSearchPaths({"resources-iphone"});
        engine::fileUtils().setWritablePath((fuzz::scratch() / "writable").string() + "/");
        for (const auto& sheet : fs::directory_iterator(pack / "resources-iphone")) {
            if (sheet.path().extension() == ".plist") {
                engine::spriteFrameCache().addSpriteFramesWithFile(sheet.path().filename().string());
            }
        }
        const std::string name = GameConfig::sharedGameConfig().getDbName();
        if (!tables::installDatabase(pack / name, fuzz::scratch() / name)) __builtin_trap();
        tables::SDb::configure(fuzz::scratch() / name, buildSettings().databaseKey);
        AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
        if (!engine::luaHost().runFile(GameApplication::kStartScript)) __builtin_trap();
        GameApplication::wireStaticRows();
        GameConfig::sharedGameConfig().load();
        registerFeatures(screens());
        return made;
    }();
    return *app;
}

/// The class that the layout's root names, for its sample.
std::string rootClass(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return {};
    for (const auto& element : document.document_element().children()) {
        const std::string_view kind = element.name();
        if (element.type() == pugi::node_element && kind != "import" && kind != "style" && kind != "timeline") {
            return element.name();
        }
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Complaints complaints;
    engine::Headless& app = game();
    complaints.take();
    const std::string file = fuzz::writeInput("layouts/Fuzzed.ccbi", data, size).string();
    engine::layouts().forgetFiles();

    auto scene = engine::make<BaseScene>();
    scene->init();
    engine::director().replaceScene(scene);
    app.step();
    if (engine::Ref<engine::Node> root = engine::layouts().build(file)) {
        if (!dynamic_cast<engine::Layer*>(root.get())) {
            root->setPosition(engine::winSize().width * 0.5, engine::winSize().height * 0.5);
        }
        scene->addChild(root);
        app.step();
        const LayoutClass* entry = screens().findLayout(rootClass(data, size));
        if (entry && entry->sample) entry->sample(*root);
        app.step(kOpeningFrames);
        root->removeFromParent();
    } else {
        complaints.expectNaming(".ccbi");  // this file, or one that it includes or imports
    }
    complaints.take();
    return 0;
}
