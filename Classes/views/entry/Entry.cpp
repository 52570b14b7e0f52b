#include "views/entry/Entry.h"

#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/LauncherLayer.h"
#include "views/entry/LauncherScene.h"

void registerEntry(ScreenRegistry& registry) {
    registry.layout<LauncherLayer>("LauncherLayer", {.sample = [](LauncherLayer& layer) { layer.onProgress(42); }});
    registry.scene(scene_id::kLauncher, [] { return LauncherScene::create(); });
}
