/*
 * Registers the tech layouts and the tech scene, giving each layout a sample that first puts
 * made-up progress into the shared player so that it has something to show.
 */
#include "views/tech/Tech.h"

#include "data/model/Player.h"
#include "engine/render/SpriteFrame.h"
#include "views/components/ScreenRegistry.h"
#include "views/tech/TechLayer.h"
#include "views/tech/TechPages.h"

namespace {

// Overwrites the shared Player's tech, stars and role level. It also loads the frame sheet, which
// in the game is done by TechScene::onEnter before any layer exists.
void sampleTech() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerTech() = {.techId = 9, .techLevel = 3};
    player.getPlayerResource().mapStar = 45;
    player.getPlayerRole().roleLevel = 15;
    engine::spriteFrameCache().addSpriteFramesWithFile(kTechFramesSheet);
}

}  // namespace

void registerTech(ScreenRegistry& registry) {
    registry.layout<TechLayer>("TechLayer", {.sample = [](TechLayer& layer) {
                                   sampleTech();
                                   layer.initTech(9);
                               }});
    registry.layout<TechTableViewCell>("TechTableViewCell", {.sample = [](TechTableViewCell& page) {
                                           sampleTech();
                                           page.initTech(8);
                                       }});
    registry.layout<PropertyNode>("PropertyNode", {.sample = [](PropertyNode& tip) {
                                      sampleTech();
                                      // Level 4 is the step after the sampled level 3 of tech 9.
                                      tip.initData(9, 4);
                                      tip.setPosition(250, 300);
                                  }});
    registry.scene(TechScene::kSceneId, [] { return engine::Ref<BaseScene>(TechScene::create()); });
}
