/*
 * Places the scene's tutorial tip from the guide rows in the game's configuration, and leaves it
 * as it is when the scene, mission or row does not fit.
 */
#include "views/work/WorkGuide.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "services/config/GameConfig.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"
#include "views/work/WorkLayer.h"

namespace work {

void placeGuide(const char* step) {
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    auto* guide = scene ? dynamic_cast<GuilderNode*>(scene->getGuilderNode()) : nullptr;
    if (!guide || Player::sharedPlayer()->getMissionIdMainSelected() != WorkLayer::kGuideMission) return;
    const Json::Value& rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
    // Checked level by level, since JsonCpp allows a lookup by name only on an object or null.
    const Json::Value tip = rows.isObject() && rows["33"].isObject() ? rows["33"][step] : Json::Value();
    TipsNode* tips = guide->getMTipsNode();
    if (!tip.isObject() || !tips) return;
    const engine::Size window = engine::winSize();
    // The row holds shares of the window: x 0.5 in a window 640 wide gives 320.
    tips->setPosition(tip["x"].asFloat() * window.width, tip["y"].asFloat() * window.height);
    if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(tip["content"].asString());
}

}  // namespace work
