/*
 * Builds a scene that holds the weapon step directly, without a name form beneath it.
 */
#include "views/entry/CreateRoleScene.h"

#include "views/components/SceneManager.h"
#include "views/entry/SelectArmsLayer.h"

engine::Ref<CreateRoleScene> CreateRoleScene::create() {
    auto scene = createScene<CreateRoleScene>(scene_id::kCreateRole);
    SelectArmsLayer::createSelf(scene, true);
    return scene;
}
