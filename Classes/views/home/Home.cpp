#include "views/home/Home.h"

#include "data/model/Player.h"
#include "views/components/ScreenRegistry.h"
#include "views/home/MainLayer.h"
#include "views/home/MainScene.h"

namespace {

/// A role a few days into the game: a purse, mails waiting, notices and the world chat going.
void fillSample(MainLayer& layer) {
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.roleName = "青云客";
    role.roleLevel = 8;
    role.vipLevel = 3;
    role.npcId = 2;
    auto& resource = player.getPlayerResource();
    resource.gold = 1288;
    resource.silver = 356420;
    resource.exp = 3900;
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
}

}  // namespace

void registerHome(ScreenRegistry& registry) {
    registry.layout<MainLayer>("MainLayer", {.sample = fillSample});
    registry.scene(MainScene::kSceneId, [] { return engine::Ref<BaseScene>(MainScene::create()); });
}
