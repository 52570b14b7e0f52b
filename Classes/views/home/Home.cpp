#include "views/home/Home.h"

#include "data/model/Player.h"
#include "views/components/ScreenRegistry.h"
#include "views/home/MainLayer.h"
#include "views/home/MainScene.h"
#include "views/map/MissionTraceLayer.h"
#include "views/menu/MenuNode.h"

namespace {

constexpr uint32_t kSampleMission = 501;

/// A role a few days into the game: a purse, energy half spent, its functions and day's counters, the main mission
/// under way, the online prize counting down, mails waiting, notices and the world chat going. Everything the home
/// screen and the nodes on it read is set here, whichever screens were shown before it.
void fillSample(MainLayer& layer) {
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.roleName = "青云客";
    role.roleLevel = 8;
    role.vipLevel = 3;
    role.npcId = 2;
    role.allianceId = 0;
    auto& resource = player.getPlayerResource();
    resource.gold = 1288;
    resource.silver = 356420;
    resource.exp = 3900;
    resource.energy = 60;
    resource.energyRecoverTime = model::nowSeconds();
    player.setPlayFuncRow({30, 31, 52, 91, 172});
    auto& counters = player.getPlayerCdNumMap();
    counters[21] = {.cdNumId = 21, .usedNum = 1, .maxNum = 3};
    counters[2] = {.cdNumId = 2, .usedNum = 1, .maxNum = 5};
    counters[29] = {.cdNumId = 29, .usedNum = 0, .maxNum = 3};
    player.setOnlinePrize({1, 600, model::nowSeconds()});
    player.setPlayerActivity({});  // none running: the ring keeps to the role's own functions
    player.setPlayerMissionMap(
        {{kSampleMission, {.playerMissionId = kSampleMission, .missionId = 2, .missionState = 1}}});
    player.getPlayerMsgMap()[1] = playerMsg{.playerMsgId = 1, .msgType = 2};
    player.getPlayerMsgMap()[2] = playerMsg{.playerMsgId = 2, .msgType = 9};
    player.getPlayerWorldChatMessageQue().clear();
    player.getPlayerWorldChatMessageQue().push_front(
        {.channelName = "世界", .roleName = "醉清风", .msg = "今晚一起打城门吗？", .playerId = 7, .channel = 1});
    player.setNewMessageCount(3);
    // The same sample fills each phone size in turn: it sets, never adds to, what an earlier round left.
    player.removePlayerNotifyMessage(1);
    player.removePlayerNotifyMessage(3);
    player.addPlayerNotifyMessage({.noticeType = 1, .id = 1});
    player.addPlayerNotifyMessage({.noticeType = 1, .id = 2});
    player.addPlayerNotifyMessage({.noticeType = 3, .id = 7});
    player.addPlayerNotifyMessage({.noticeType = 20, .id = 20});
    layer.resourceRefresh();
    layer.energyChanged();
    layer.checkMsg();
    layer.chatMessage(1);
    layer.initCircleMenu();
    if (auto* strip = dynamic_cast<MenuNode*>(layer.boundMember("mBottomMenu"))) strip->checkCdNum();
    if (auto* tracker = dynamic_cast<MissionTraceLayer*>(layer.boundMember("mMissionTraceLayer")))
        tracker->initMissionData();
}

}  // namespace

void registerHome(ScreenRegistry& registry) {
    registry.layout<MainLayer>("MainLayer", {.sample = fillSample});
    registry.scene(MainScene::kSceneId, [] { return engine::Ref<BaseScene>(MainScene::create()); });
}
