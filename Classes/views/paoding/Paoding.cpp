/*
 * Registers the robbing feature: four layouts with sample data and two named openers, one for the
 * list of materials and one for the players to rob of a material. The material travels through the
 * static prop_id of the dialogs, so it has to be set before a dialog is created or filled.
 */
#include "views/paoding/Paoding.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Rob.h"
#include "views/components/ScreenRegistry.h"
#include "views/paoding/PlayerListLayer.h"
#include "views/paoding/RobMaterialLayer.h"
#include "views/paoding/RobMaterialListLayer.h"

namespace {

constexpr uint32_t kSampleMaterial = 3001;

/// A role of level 30 with robs left today and three players offered for the stone.
void sampleRobber() {
    // Sets the shared Player, and the static prop_id of both dialogs, so it must run before the
    // samples fill their layouts. The rates 25, 55 and 85 give three different words from
    // rateWord: low, normal and great.
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().playerId = 10001;
    player.getPlayerRole().roleLevel = 30;
    player.getPlayerResource().gold = 120;
    player.getPlayerAddition() = {.hp = 1900, .attack = 290, .defence = 130, .speed = 10};
    player.getPlayerCdNumMap()[paoding::kRobCounter] = {paoding::kRobCounter, 2, 0, 10, 0};
    player.setRobList({{90001, "赵云", 2, 28, 1180, 25, 0},
                       {90002, "貂蝉", 3, 31, 1420, 55, 1},
                       {90003, "吕布", 4, 35, 2100, 85, 0}});
    PlayerListLayer::prop_id = kSampleMaterial;
    RobMaterialLayer::prop_id = kSampleMaterial;
}

// Falls back to the running scene, which can itself be null, so callers check the result.
engine::Node* parentOf(const OpenArgs& args) {
    return args.parent ? args.parent : engine::director().runningScene();
}

}  // namespace

void registerPaoding(ScreenRegistry& registry) {
    registry.layout<RobMaterialListLayer>("RobMaterialListLayer",
                                          {.sample = [](RobMaterialListLayer&) { sampleRobber(); }});
    registry.layout<RobMaterialListCell>("RobMaterialListCell", {.sample = [](RobMaterialListCell& cell) {
                                             sampleRobber();
                                             cell.set(kSampleMaterial);
                                         }});
    registry.layout<PlayerListLayer>("PlayerListLayer", {.sample = [](PlayerListLayer& dialog) {
                                         sampleRobber();
                                         // Fills the rows straight from the sample rob list,
                                         // without waiting for a reply.
                                         dialog.initLayer();
                                     }});
    registry.layout<RobMaterialLayer>("RobMaterialLayer", {.sample = [](RobMaterialLayer& dialog) {
                                          sampleRobber();
                                          // onBack620 takes the offered players from a message, so
                                          // the sample wraps its rob list in one.
                                          SCmd620 offered;
                                          offered.playerRecommendRow = Player::sharedPlayer()->getRobList();
                                          dialog.onBack620(offered);
                                      }});
    registry.layout<RobMaterialCell>("RobMaterialCell", {.sample = [](RobMaterialCell& cell) {
                                         sampleRobber();
                                         // The second player of the sample rob list.
                                         cell.set(90002);
                                     }});
    // The materials to rob, on the given parent or the running scene.
    registry.opener("robMaterialList", [](const OpenArgs& args) {
        if (engine::Node* parent = parentOf(args)) RobMaterialListLayer::createSelf(parent, true, args.zOrder);
    });
    // The players to rob of the material `id`.
    registry.opener("robTargets", [](const OpenArgs& args) {
        engine::Node* parent = parentOf(args);
        if (!parent) return;
        // Must come before createSelf: the dialog reads prop_id in onEnter to ask for the players
        // who can be robbed of this material.
        PlayerListLayer::prop_id = static_cast<uint32_t>(args.id);
        PlayerListLayer::createSelf(parent, true);
    });
}
