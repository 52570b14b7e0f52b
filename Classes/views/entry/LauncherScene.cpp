/*
 * Hands the common sheets to the thread manager for loading and adds the launcher layer once the
 * loaded notice arrives.
 */
#include "views/entry/LauncherScene.h"

#include "net/ThreadManager.h"
#include "services/animation/AnimationManager.h"
#include "views/components/SceneManager.h"
#include "views/entry/LauncherLayer.h"

std::map<std::string, std::string> LauncherScene::commonSheets() {
    return {{"btn", "plist"}, {"bg", "plist"},      {"bg9", "plist"},
            {"ico", "plist"}, {"tipview", "plist"}, {"notify", "plist"}};
}

engine::Ref<LauncherScene> LauncherScene::create() {
    auto scene = createScene<LauncherScene>(scene_id::kLauncher);
    AnimationManager::sharedAnimationManager().loadAnimations("clickpoint");
    return scene;
}

void LauncherScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    // Observed before the loading starts, so that the notice cannot come before its listener.
    stage().observe(kLocalResourceLoaded, [this] { resourceLoaded(); });
    ThreadManager& threads = ThreadManager::sharedThreadManager();
    threads.setPreloadList(commonSheets());
    threads.loadingThreadStart();
}

void LauncherScene::resourceLoaded() {
    // A repeated notice finds the layer by its tag and adds no second one.
    if (childByTag(LauncherLayer::kTag)) return;
    LauncherLayer::createSelf(this, true);
}
