/*
 * Builds the login scene with its layer already inside and posts kLoginSceneShown after the base
 * class has finished the entry.
 */
#include "views/entry/LoginScene.h"

#include "engine/base/Notifications.h"
#include "views/components/SceneManager.h"
#include "views/entry/LoginLayer.h"

engine::Ref<LoginScene> LoginScene::create() {
    auto scene = createScene<LoginScene>(scene_id::kLogin);
    LoginLayer::createSelf(scene, true);
    return scene;
}

void LoginScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    engine::post(kLoginSceneShown);
}
