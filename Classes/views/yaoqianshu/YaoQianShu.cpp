/*
 * Registers the money tree's layout and its scene with the screen registry. The layout's sample
 * writes a level, a purse and a shake counter into the shared player, and calls showOffer last
 * because the labels read those values when it runs.
 */
#include "views/yaoqianshu/YaoQianShu.h"

#include "data/model/Player.h"
#include "views/components/ScreenRegistry.h"
#include "views/yaoqianshu/YaoQianShuLayer.h"

void registerYaoQianShu(ScreenRegistry& registry) {
    registry.layout<YaoQianShuLayer>(
        "YaoQianShuLayer", {.sample = [](YaoQianShuLayer& tree) {
            Player& player = *Player::sharedPlayer();
            player.getPlayerRole().roleLevel = 30;
            player.getPlayerResource().gold = 8888;
            player.getPlayerResource().silver = 1'250'000;
            player.getPlayerCdNumMap()[yaoqianshu::kShakeCounter] = {yaoqianshu::kShakeCounter, 3, 0, 10, 0};
            tree.showOffer();
        }});
    registry.scene(YaoQianShuLayerScene::kSceneId,
                   [] { return engine::Ref<BaseScene>(YaoQianShuLayerScene::create()); });
}
