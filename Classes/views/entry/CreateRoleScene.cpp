#include "views/entry/CreateRoleScene.h"

#include "views/components/SceneManager.h"
#include "views/entry/SelectArmsLayer.h"

engine::Ref<CreateRoleScene> CreateRoleScene::create() {
    auto scene = engine::make<CreateRoleScene>();
    scene->setSceneID(scene_id::kCreateRole);
    scene->init();
    SelectArmsLayer::createSelf(scene, true);
    return scene;
}
