/*
 * Puts the travel board, its event popup and scene 30 into the screen registry. Both layouts carry
 * a sample that fills them with made-up data: sampleTravel writes the role and the throw counter
 * into the shared player and posts a travel answer, then the sample drives the screen through its
 * public methods.
 */
#include "views/youli/Youli.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Node.h"
#include "views/components/ScreenRegistry.h"
#include "views/youli/YouLiLayer.h"
#include "views/youli/YouliMissionNode.h"
#include "views/youli/YouliRules.h"

namespace {

/// A player on the second stop of the first country with seven throws left today: free to throw, or with the stop's
/// fight waiting.
playerYouli sampleTravel(uint8_t state) {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 12;
    player.getPlayerRole().npcId = 1;
    // Three uses against a limit of ten, which throwsLeft turns into 10 - 3 = 7.
    player.getPlayerCdNumMap()[youli::kThrowCounter] = {youli::kThrowCounter, 3, 0, 10, 0};
    SCmd470 travel;
    // Assigning through the base reference fills just the record part of the message.
    static_cast<playerYouli&>(travel) = {.youliPositionId = 2, .youliCircleId = 1, .mapId = 1110, .youliState = state};
    engine::post(SCmd470::kNotification, travel);
    return travel;
}

}  // namespace

void registerYouli(ScreenRegistry& registry) {
    registry.layout<YouLiLayer>("YouLiLayer", {.sample = [](YouLiLayer& layer) {
                                    sampleTravel(4);
                                    layer.initYouliInfo();
                                    layer.check();
                                    // The board as it stands once its cells have popped in.
                                    for (int position = 1; position <= youli::kCells; ++position) {
                                        if (engine::Node* cell = layer.cell(position)) {
                                            // Stopped before the scale is set, since a pop-in
                                            // still running would go on changing it.
                                            cell->stopAllActions();
                                            cell->setScale(1);
                                        }
                                    }
                                }});
    registry.layout<YouliMissionNode>("YouliMissionNode", {.sample = [](YouliMissionNode& node) {
                                          // State 1 is not the finished state 3, so the go and
                                          // cancel buttons show.
                                          node.checkEvent(sampleTravel(1));
                                          node.setVisible(true);
                                      }});
    registry.scene(YouLiScene::kSceneId, [] { return engine::Ref<BaseScene>(YouLiScene::create()); });
}
