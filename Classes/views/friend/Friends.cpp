#include "views/friend/Friends.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Notifications.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Screen.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/Tips.h"
#include "views/components/TouchPriority.h"
#include "views/friend/EnemyNode.h"
#include "views/friend/FriendListLayer.h"
#include "views/friend/FriendNode.h"

namespace friends {

void removeEntry(uint32_t playerId, bool enemy) {
    CCmd523 request;
    request.playerId = playerId;
    request.execute();
    Player& player = *Player::sharedPlayer();
    if (enemy) {
        auto enemies = player.getPlayerEnemyList();
        enemies.erase(playerId);
        player.setPlayerEnemyList(std::move(enemies));
        engine::post(SCmd524::kNotification);
    } else {
        auto friendsMap = player.getPlayerFriendList();
        friendsMap.erase(playerId);
        player.setPlayerFriendList(std::move(friendsMap));
        engine::post(SCmd520::kNotification);
    }
}

void chatWith(uint32_t playerId, const std::string& roleName) {
    screens().open("chat", {.id = playerId, .value = kChatPrivate, .text = roleName});
}

std::string portraitOf(uint16_t npcId) {
    return BaseDataUtils::getNpcIconByGender(tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId).gender);
}

/// The record a row shows, from the map of its own kind.
const playerFriend* record(uint32_t playerId, bool enemy) {
    Player& player = *Player::sharedPlayer();
    const auto& records = enemy ? player.getPlayerEnemyList() : player.getPlayerFriendList();
    const auto found = records.find(playerId);
    return found == records.end() ? nullptr : &found->second;
}

/// Asks before deleting. The box holds only the id and the kind, not the row: a reply that redraws the list while
/// the box is open must not leave it pointing at a row that is gone. It lives as long as the running scene.
void askToRemove(uint32_t playerId, bool enemy) {
    const playerFriend* entry = record(playerId, enemy);
    engine::Node* scene = engine::director().runningScene();
    if (!entry || !scene) return;
    auto box = confirm(*scene, Tip::kDeleteFriend, {entry->roleName, int{entry->roleLevel}}, nullptr);
    // Confirming deletes and lets the panel redraw first, then closes the box, with no click of its own.
    if (engine::MenuItem* item = box ? box->getConfirmMenuItem() : nullptr) {
        item->setHandler([playerId, enemy](engine::Node* sender) {
            removeEntry(playerId, enemy);
            engine::post(kRemoveMessageBox, MessageBoxItem{sender});
        });
    }
}

void chatFrom(uint32_t playerId, bool enemy) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (const playerFriend* entry = record(playerId, enemy)) chatWith(playerId, entry->roleName);
}

void showPortrait(engine::Sprite* sprite, uint16_t npcId) {
    if (!sprite) return;
    if (engine::Texture* texture = engine::textureCache().addImage(portraitOf(npcId))) sprite->setTexture(texture);
}

const playerFriend* showRow(engine::Node& row, uint32_t playerId, bool enemy, const RowLabels& labels) {
    const playerFriend* entry = record(playerId, enemy);
    row.setVisible(entry != nullptr);
    if (!entry) return nullptr;
    if (labels.alliance) labels.alliance->setString(entry->allianceName);
    showPortrait(labels.portrait, entry->npcId);
    if (labels.name) labels.name->setString(entry->roleName);
    return entry;
}

void holdMenuPriority(StageScope& stage, engine::Menu* menu) {
    holdPriority(stage, menu, kRowMenuPriority, kRestingPriority);
}

}  // namespace friends

namespace {
/// Where the panel's rows begin, from the window's left.
constexpr float kSampleRowX = 28;
}  // namespace

void registerFriends(ScreenRegistry& registry) {
    registry.layout<FriendListLayer>(
        "FriendListLayer", {.sample = [](FriendListLayer& panel) {
            Player& player = *Player::sharedPlayer();
            // The whole list, whatever other samples left in it: a page and a half.
            const playerFriend sample[] = {
                {9201, "柳如烟", 32, 2, "青云盟", 0},   {9202, "铁木", 28, 1, "", 7200},
                {9203, "秦风", 41, 1, "赤焰军", 90000}, {9204, "赵云", 28, 1, "桃园结义", 0},
                {9205, "貂蝉", 30, 2, "", 3600},        {9206, "苏小蛮", 25, 2, "青云盟", 172800},
                {9207, "沈清远", 36, 1, "赤焰军", 0},
            };
            PlayerSocialState::FriendMap friendsMap;
            for (const playerFriend& entry : sample) friendsMap[entry.playerId] = entry;
            player.setPlayerFriendList(std::move(friendsMap));
            player.getOnlinePlayerMap()[9201] = {.playerId = 9201, .roleName = "柳如烟"};
            panel.friendList()->initTableViewData();
            panel.friendList()->getTableView()->reloadData();
            engine::post(SCmd520::kNotification);
        }});
    // A row as the panel shows it: a friend who is online, and an enemy who went offline two hours ago.
    registry.layout<FriendNode>("FriendNode", {.sample = [](FriendNode& row) {
                                    Player& player = *Player::sharedPlayer();
                                    player.getPlayerFriendList()[9211] = {9211, "柳如烟", 32, 2, "青云盟", 0};
                                    player.getOnlinePlayerMap()[9211] = {.playerId = 9211, .roleName = "柳如烟"};
                                    row.setPosition(kSampleRowX, engine::winSize().height / 2);
                                    row.initFriendData(9211);
                                }});
    registry.layout<EnemyNode>("EnemyNode", {.sample = [](EnemyNode& row) {
                                   Player& player = *Player::sharedPlayer();
                                   player.getPlayerEnemyList()[9212] = {9212, "黑风寨主", 45, 1, "赤焰军", 7200};
                                   row.setPosition(kSampleRowX, engine::winSize().height / 2);
                                   row.initData(9212);
                               }});
    registry.opener("friends", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        FriendListLayer::createSelf(parent, true);
    });
}
