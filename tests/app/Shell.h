// A headless game with the sample pack's layouts, and scenes that stand for the features' own.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaHost.h"
#include "engine/view/App.h"
#include "net/ThreadManager.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

namespace shell {

/// A scene that reports `id`, as a feature's scene reports its own.
class FakeScene : public BaseScene {
public:
    explicit FakeScene(int id) { setSceneID(id); }
};

class Shell : public testing::Test {
protected:
    void SetUp() override {
        screens().clear();
        // The stored settings are the test's own: tests run side by side, and one's switches are no other's.
        engine::fileUtils().setWritablePath((test::scratchDir() / "writable").string() + "/");
        engine::fileUtils().setResourceRoot(test::packDir().string());
        // The sample pack has no music yet: the tracks are silence of our own.
        for (const char* track : {"happybg1", "war1"})
            test::writeFile(std::string("music/backgroud/") + track + ".wav", test::silentWav());
        for (const char* effect : {"click", "palace_up"})
            test::writeFile(std::string("music/effect/") + effect + ".mp3", test::silentWav());
        engine::fileUtils().setSearchPaths({"resources-iphone", "ccbi", test::scratchDir().string()});
        AudioManager& audio = AudioManager::sharedAudioManager();
        audio.setBgAudio("music/backgroud/happybg1.wav");
        audio.setFightAudio("music/backgroud/war1.wav");
        AnimationManager::sharedAnimationManager().setRowSource(
            [](const std::string&) { return std::vector<AnimationRow>{}; });
        ThreadManager::sharedThreadManager().setDataGroupLoader([](const std::string&) {});  // no static data here
        engine::luaHost().runString(
            "fallbacks = {} function menuEvent(id) fallbacks[#fallbacks + 1] = id return 0 end "
            "function menuCount() return #fallbacks end function lastMenu() return fallbacks[#fallbacks] end",
            "menus");
        observers.add(SceneManager::kRunSceneByScript, [this](int value) { byScript.push_back(value); });
    }

    /// Registers a scene for each id, reporting that id.
    void scenes(std::initializer_list<int> ids) {
        for (int id : ids) screens().scene(id, [id] { return engine::Ref<BaseScene>(engine::make<FakeScene>(id)); });
    }

    /// The scene ids of the director's stack, from the bottom.
    static std::vector<int> stack() {
        std::vector<int> ids;
        for (const auto& scene : engine::director().sceneStack()) {
            const auto* base = dynamic_cast<const BaseScene*>(scene.get());
            ids.push_back(base ? base->getSceneID() : BaseScene::kNoSceneId);
        }
        return ids;
    }

    static int runningId() {
        const auto* base = dynamic_cast<const BaseScene*>(engine::director().runningScene());
        return base ? base->getSceneID() : BaseScene::kNoSceneId;
    }

    /// The values that the script's `menuEvent` was called with.
    static int scriptCalls() { return static_cast<int>(engine::luaHost().callNumber("menuCount").value_or(-1)); }
    static int lastScriptCall() { return static_cast<int>(engine::luaHost().callNumber("lastMenu").value_or(-1)); }

    engine::Headless app;
    SceneManager& manager = SceneManager::sharedSceneManager();
    engine::Observers observers;
    std::vector<int> byScript;
};

}  // namespace shell
