#include "views/home/MainScene.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/settings/Settings.h"
#include "net/ClientSocket.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "net/protocol/requests/War.h"
#include "platform/MyUserManager.h"
#include "services/animation/AnimationManager.h"
#include "views/common/AnnouncementLayer.h"
#include "views/common/LevelUpEffectLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/home/MainLayer.h"

namespace {

constexpr uint16_t kTownMap = 1;
constexpr char kMissionAnimations[] = "mission";

}  // namespace

MainScene::MainScene() {
    setSceneID(kSceneId);
}

engine::Ref<MainScene> MainScene::create() {
    return createScene<MainScene>(kSceneId);
}

void MainScene::initMain() {
    engine::post(net::kRemoveLoading);
    if (mMainLayer) return;
    mMainLayer = MainLayer::createSelf(this, true);
}

void MainScene::onEnter() {
    BaseScene::onEnter();
    stage().observe("-190", [this] { initMain(); });
    stage().observe(&MainScene::onBack230, this);
    stage().observe("createGuide", [] {});
    // The loading overlay covers the scene until its layer is built.
    engine::post(net::kAddLoading);
    AnimationManager::sharedAnimationManager().loadAnimations(kMissionAnimations);
    stage().onLeave([this] {
        AnimationManager::sharedAnimationManager().unloadAnimations(kMissionAnimations);
        removeChildByTag(LevelUpEffectLayer::kTag);
    });
}

void MainScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    initMain();
    Player& player = *Player::sharedPlayer();
    if (!alertedAnnouncement) CCmd230{}.execute();
    if (player.getPlayerMsgMap().empty()) CCmd610{}.execute();
    screens().open("allianceWarNotice");
    uploadRoleFacts();
    if (player.getOnlinePlayerMap().empty()) {
        // One frame later, so that the map's own requests go first.
        timers().once("send992", 0, [] {
            CCmd992 request;
            request.mapId = kTownMap;
            request.execute();
        });
    }
}

void MainScene::uploadRoleFacts() {
    auto& settings = engine::settings();
    if (!settings.getBool("needuploaduserinfo", true)) return;
    settings.setBool("needuploaduserinfo", false);
    const playerRole& role = Player::sharedPlayer()->getPlayerRole();
    const std::string serverId = std::to_string(settings.getInt("lastServerId"));
    MyUserManager::getInstance()->uploadUserInfo({
        {"server_id", serverId},
        {"role", role.roleName},
        {"grade", std::to_string(role.roleLevel)},
        {"serverId", serverId},
        {"serverName", settings.getString("theServerName")},
        {"roleName", role.roleName},
        {"roleId", std::to_string(role.playerId)},
        {"roleLevel", std::to_string(role.roleLevel)},
    });
}

void MainScene::onBack230(const SCmd230&) {
    alertedAnnouncement = true;
    if (!Player::sharedPlayer()->getAnnouncementRow().empty()) AnnouncementLayer::createSelf(this, true);
}
