/*
 * Builds the home layer once, on "-190" or when the entry finishes, whichever comes first.
 * Entering registers the observers and raises the loading overlay; building takes it down, and
 * only then is the announcement requested, whose reply may open a layer over the home one.
 */
#include "views/home/MainScene.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/ClientSocket.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "views/common/LevelUpEffectLayer.h"
#include "views/common/announcement/AnnouncementLayer.h"
#include "views/home/MainLayer.h"

namespace {

constexpr char kMissionAnimations[] = "mission";

}  // namespace

MainScene::MainScene() {
    setSceneID(kSceneId);
}

engine::Ref<MainScene> MainScene::create() {
    return createScene<MainScene>(kSceneId);
}

// The overlay's removal is posted ahead of the guard, so a repeated call still clears it without
// building a second layer.
void MainScene::initMain() {
    engine::post(net::kRemoveLoading);
    if (mMainLayer) return;
    mMainLayer = MainLayer::createSelf(this, true);
}

void MainScene::onEnter() {
    BaseScene::onEnter();
    stage().observe("-190", [this] { initMain(); });
    stage().observe(&MainScene::onBack230, this);
    stage().observe("createGuide", [this] { createGuide(); });
    createGuide();
    // The loading overlay covers the scene until its layer is built.
    engine::post(net::kAddLoading);
    AnimationManager::sharedAnimationManager().loadAnimations(kMissionAnimations);
    // Pairs the animation load above with its unload, and drops any level-up effect still attached
    // to the scene.
    stage().onLeave([this] {
        AnimationManager::sharedAnimationManager().unloadAnimations(kMissionAnimations);
        removeChildByTag(LevelUpEffectLayer::kTag);
    });
}

void MainScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    // The layer, built here or already on "-190", has finished its own entry (and sent its requests) by now.
    initMain();
    if (!alertedAnnouncement) CCmd230{}.execute();
}

void MainScene::onBack230(const SCmd230&) {
    // Raised before the row is checked, so an empty announcement also counts as answered and stops
    // further requests.
    alertedAnnouncement = true;
    if (!Player::sharedPlayer()->getAnnouncementRow().empty()) AnnouncementLayer::createSelf(this, true);
}
