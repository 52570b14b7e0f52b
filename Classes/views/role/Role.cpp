#include "views/role/Role.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "views/components/ScreenRegistry.h"
#include "views/equipment/ItemLayer.h"
#include "views/role/RoleLayer.h"

namespace {

constexpr uint32_t kSamplePlayer = 10001;

uint64_t composed(uint64_t base) {
    return std::stoull(std::to_string(base) + std::to_string(kSamplePlayer));
}

/// A player some days in: a sword with two gems set and a third hole punched, a robe and shoes, two skills in use,
/// two fighting beauties and the tech open.
void samplePlayer() {
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.playerId = kSamplePlayer;
    role.roleName = "青云客";
    role.roleLevel = 30;
    role.npcId = 1;
    player.getPlayerAddition() = {5200, 640, 410, 120, 50, 40, 60, 30, 20, 10};
    player.getOldPlayerAddition() = player.getPlayerAddition();
    auto& items = player.getPlayerItemMap();
    items.clear();
    playerItem sword{};
    sword.playerItemId = static_cast<uint32_t>(composed(101));
    sword.itemId = 101;
    sword.attack = 70;
    sword.crit = 12;
    sword.hit = 8;
    sword.unhit = 5;
    sword.strengthenLevel = 3;
    sword.starLevel = 2;
    sword.diamondIds = {2001, 0, 0, 0, 0, 0};
    sword.boreTypes = {1, 2, 0, 0, 0, 0};
    items[sword.playerItemId] = sword;
    playerItem robe{};
    robe.playerItemId = static_cast<uint32_t>(composed(102));
    robe.itemId = 102;
    robe.hp = 50;
    robe.defence = 10;
    robe.strengthenLevel = 10;
    items[robe.playerItemId] = robe;
    playerItem shoes{};
    shoes.playerItemId = static_cast<uint32_t>(composed(103));
    shoes.itemId = 103;
    shoes.speed = 8;
    items[shoes.playerItemId] = shoes;
    player.setEquipmentSelected(sword.playerItemId);
    player.getPlayerSkillMap() = {{composed(11), {composed(11), 11, 5}}, {composed(12), {composed(12), 12, 3}}};
    player.getPlayerSkillUse() = {{1, composed(11)}};
    player.getPlayerBeautyMap() = {{composed(11), {composed(11), 1, 11, 300, 2, 0}},
                                   {composed(12), {composed(12), 1, 12, 100, 0, 0}}};
    player.getPlayerBeautyFight() = {composed(11), composed(12)};
    player.getPlayerTech() = {.techId = 2, .techLevel = 3};
    player.getPlayFuncRow() = {1, 2, 3, 12, 81, 82, 83, 84, 136};
    player.setPlayerNewItem({});
}

}  // namespace

void registerRole(ScreenRegistry& registry) {
    registry.layout<RoleLayer>("RoleLayer", {.sample = [](RoleLayer& layer) {
                                   samplePlayer();
                                   layer.initLayer();
                               }});
    registry.layout<ItemCell>("ItemCell", {.sample = [](ItemCell& cell) {
                                  samplePlayer();
                                  cell.initData(static_cast<uint32_t>(composed(101)), 1, 101);
                              }});
    registry.layout<ItemLayer>("ItemLayer", {.sample = [](ItemLayer& layer) {
                                   samplePlayer();
                                   layer.build();
                               }});
    registry.scene(RoleScene::kSceneId, [] { return engine::Ref<BaseScene>(RoleScene::create()); });
    registry.scene(ItemScene::kSceneId, [] { return engine::Ref<BaseScene>(ItemScene::create()); });
    // The item detail over the running scene, for the selected equipment.
    registry.opener("itemDetail", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) ItemLayer::createSelf(parent, true);
    });
}
