/*
 * Brings a workshop scene on stage: it prepares first, then either adds its panel at once or
 * requests the props and lets their arrival add it.
 */
#include "views/equipment/WorkshopScene.h"

#include "data/model/Player.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"

namespace workshop {

void WorkshopScene::onEnter() {
    BaseScene::onEnter();
    prepare();
    showOrAsk();
}

void WorkshopScene::prepare() {
    AnimationManager::sharedAnimationManager().loadAnimations("frame");
    // Registered before showOrAsk sends the request, so the reply finds its observer. Later
    // notifications are harmless to a PanelScene, whose addLayer keeps the existing panel.
    stage().observe(SCmd260::kNotification, [this] { addLayer(); });
    stage().onLeave([] { AnimationManager::sharedAnimationManager().unloadAnimations("frame"); });
}

void WorkshopScene::showOrAsk() {
    if (!Player::sharedPlayer()->getPlayerPropMap().empty()) {
        addLayer();
    } else {
        CCmd260{}.execute();
    }
}

}  // namespace workshop
