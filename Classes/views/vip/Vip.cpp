/*
 * Registers the VIP screen twice: as a layout with a sample state at level 2, and as the opener
 * that puts it on a parent.
 */
#include "views/vip/Vip.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "views/components/ScreenRegistry.h"
#include "views/vip/VipLayer.h"

void registerVip(ScreenRegistry& registry) {
    registry.layout<VipLayer>("VipLayer", {.sample = [](VipLayer& layer) {
                                  Player::sharedPlayer()->getPlayerResource().vipExp = 700;
                                  layer.initVipNode(2);
                                  layer.placeInWindow();
                              }});
    // The home screen opens it on its own layer.
    registry.opener("vip", [](const OpenArgs& args) {
        // The running scene stands in for a missing parent; without either, nothing opens.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) VipLayer::createSelf(parent, true);
    });
}
