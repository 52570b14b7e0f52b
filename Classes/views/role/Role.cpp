/*
 * Registers the role feature's layouts, scenes and named openers with the screen registry. The
 * layout samples write a fixed player into the shared Player model and then call the screen's own
 * fill method, so their order matters: the fill reads what was just written. Openers that show a
 * popup take the parent from their arguments, fall back to the running scene and do nothing when
 * there is neither. Screens ask for these popups by name, as ItemCell does with "itemDetail", so a
 * renamed opener must be renamed at its callers too.
 */
#include "views/role/Role.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Role.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/equipment/ItemLayer.h"
#include "views/role/PlayerRoleInfoLayer.h"
#include "views/role/RoleLayer.h"
#include "views/role/RoleNewItemLayer.h"

namespace {

constexpr uint32_t kSamplePlayer = 10001;

// Joins the decimal digits of the base and the player id: 101 and 10001 give 10110001. Item ids
// are cast to uint32_t by the callers, which holds for a base up to 42949; skill and beauty ids
// stay 64 bits wide.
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
    // The shared player outlives one sample, so items left from an earlier one would show up in
    // the slots.
    items.clear();
    playerItem sword{};
    // The id serves both as the map key and as the item's own field, and the two must agree:
    // fillSlots hands the key to the cell, which looks the item up by it.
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
    // A tap on an ItemCell makes the same selection before it opens the item detail; the detail's
    // sample has no tap and needs it made here.
    player.setEquipmentSelected(sword.playerItemId);
    player.getPlayerSkillMap() = {{composed(11), {composed(11), 11, 5}}, {composed(12), {composed(12), 12, 3}}};
    // Position 1 takes the skill by its composed id, 1110001, which must be a key of the skill map
    // above or RoleLayer passes over it.
    player.getPlayerSkillUse() = {{1, composed(11)}};
    player.getPlayerBeautyMap() = {{composed(11), {composed(11), 1, 11, 300, 2, 0}},
                                   {composed(12), {composed(12), 1, 12, 100, 0, 0}}};
    player.getPlayerBeautyFight() = {composed(11), composed(12)};
    player.getPlayerTech() = {.techId = 2, .techLevel = 3};
    player.getPlayFuncRow() = {1, 2, 3, 12, 81, 82, 83, 84, 136};
    // With no new items, RoleLayer::initLayer shows the real totals at once and runs no flight.
    player.setPlayerNewItem({});
}

/// A rival of the arena as reply 114 describes him: in an alliance, with a beauty, two skills and a tech.
SCmd114 sampleDetail() {
    SCmd114 detail;
    detail.playerId = 90003;
    detail.playerDetailRole = {90003, 2, "吕布", 1, 3, 1, 7, 2, 3, 35, 0};
    detail.playerDetailAddition = {7000, 875, 525, 140, 70, 70, 105, 35, 35, 35};
    detail.playerDetailAlliance = {"虎牢关", 2};
    detail.playerDetailSkill = {11, 2};
    detail.playerDetailBeauty = {12, 1};
    detail.playerDetailTech = {2, 2};
    detail.playerDynamicRow = {{101, {"韩信"}, 3600}, {103, {"秦素衣"}, 2 * 86400}};
    detail.arenaRankId = 11;
    return detail;
}

void openPlayerCard(const OpenArgs& args) {
    engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
    if (!parent) return;
    if (auto card = PlayerRoleInfoLayer::createSelf(parent, true))
        card->initWithPlayerId(static_cast<uint32_t>(args.id));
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
    registry.layout<PlayerRoleInfoLayer>("PlayerRoleInfoLayer", {.sample = [](PlayerRoleInfoLayer& card) {
                                             samplePlayer();
                                             const SCmd114 detail = sampleDetail();
                                             // The id is set first and the reply is then posted
                                             // locally with the same id, 90003, so the card fills
                                             // through its usual reply path without waiting for a
                                             // server.
                                             card.initWithPlayerId(detail.playerId);
                                             engine::post(SCmd114::kNotification, detail);
                                         }});
    registry.layout<RoleNewItemLayer>(
        "RoleNewItemLayer", {.sample = [](RoleNewItemLayer& popup) {
            samplePlayer();
            // Set after samplePlayer, which empties this list; the other way round the popup would
            // find nothing new.
            Player::sharedPlayer()->setPlayerNewItem(
                {static_cast<uint32_t>(composed(101)), static_cast<uint32_t>(composed(102))});
            popup.initData();
        }});
    registry.layout<SkillBoxLayer>("SkillBoxLayer");
    registry.scene(RoleScene::kSceneId, [] { return engine::Ref<BaseScene>(RoleScene::create()); });
    registry.scene(ItemScene::kSceneId, [] { return engine::Ref<BaseScene>(ItemScene::create()); });
    // The item detail over the running scene, for the selected equipment.
    registry.opener("itemDetail", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) ItemLayer::createSelf(parent, true);
    });
    // Another player's card, by his player id: from the arena's opponents and the town map's players.
    registry.opener("playerRoleInfo", openPlayerCard);
    // The role screen pushed over the running one, opening on its fighting beauties as soon as it is shown.
    registry.opener("roleBeauties", [](const OpenArgs&) {
        // Raised before the push, because RoleLayer reads it once its entry has finished and
        // lowers it on leaving.
        RoleLayer::ShouldOut = true;
        SceneManager::sharedSceneManager().pushScene(RoleScene::kSceneId, true);
    });
    // The new equipment, which the home screen shows as it arrives.
    registry.opener("roleNewItem", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) RoleNewItemLayer::createSelf(parent, true);
    });
}
