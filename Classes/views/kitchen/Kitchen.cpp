/*
 * Registers the kitchen's layout with a filled sample, its scene, and the opener that brings other
 * screens to one page. The opener passes the page through SceneManager, and the layer picks it up
 * when it enters.
 */
#include "views/kitchen/Kitchen.h"

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/kitchen/PaodingLayer.h"

void registerKitchen(ScreenRegistry& registry) {
    registry.layout<PaodingLayer>("PaodingLayer", {.sample = [](PaodingLayer& kitchen) {
                                      Player& player = *Player::sharedPlayer();
                                      player.getPlayerResource().gold = 1888;
                                      player.getPlayerResource().energy = 60;
                                      player.getPlayerResource().energyRecoverTime = model::nowSeconds();
                                      // Set before initLayer, which draws the clock from it: 5025
                                      // seconds show as 01 : 23 : 45.
                                      kitchen.setTimeLeft(5025);
                                      kitchen.setId(1);
                                      kitchen.initLayer();
                                  }});
    registry.scene(PaodingScene::kSceneId, [] { return engine::Ref<BaseScene>(PaodingScene::create()); });
    // A page of the kitchen (`id`: 2 the dishes, 3 the massage), by the menu that runs its scene (`value`).
    registry.opener("paoding", [](const OpenArgs& args) {
        SceneManager& scenes = SceneManager::sharedSceneManager();
        // The page must be stored before the scene runs, as PaodingLayer::onEnter reads it;
        // without a `value` the kitchen's own scene runs.
        scenes.setPaodingId(static_cast<int>(args.id));
        scenes.runMenu(static_cast<int>(args.value ? args.value : PaodingScene::kSceneId));
    });
}
