#include "views/entry/LoginScene.h"

#include "views/components/SceneManager.h"
#include "views/entry/LoginLayer.h"

engine::Ref<LoginScene> LoginScene::create() {
    auto scene = engine::make<LoginScene>();
    scene->setSceneID(scene_id::kLogin);
    scene->init();
    LoginLayer::createSelf(scene, true);
    return scene;
}
