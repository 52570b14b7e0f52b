/*
 * Fills the shared Player with sample escort data and registers the escort's layouts and its scene
 * with the ScreenRegistry. Each layout comes with a sample callback that first writes the model
 * through sampleRoad() or sampleGuards() and then calls the screen's own entry point, so the
 * screen has data to show. Because all samples write to the one shared Player, the maps they fill
 * are cleared first and repeated samples end in the same state. The caravans' arrival times hang
 * on the clock at the moment of the sample.
 */
#include "views/escort/Escort.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "services/core/Clock.h"
#include "views/components/ScreenRegistry.h"
#include "views/escort/BiaoLayer.h"
#include "views/escort/BiaoWayLayer.h"
#include "views/escort/ProtectLayer.h"

namespace {

// This id goes into both the player's role and one entry of the queue, which is what ties that
// caravan to the player. The two must stay equal.
constexpr uint32_t kOwnId = 10001;

/// A level-30 player with two escorts and a rob left today, a caravan of his own halfway, and three rivals on the
/// road, one of them guarded.
void sampleRoad() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().playerId = kOwnId;
    player.getPlayerRole().roleLevel = 30;
    player.getPlayerRole().roleName = "云中客";
    player.getPlayerResource().gold = 1200;
    player.getPlayerResource().silver = 86000;
    player.getPlayerResource().yueli = 3400;
    // Key 2 is the escort counter and key 3 the rob counter of EscortRules.h. With 3 of 5 escorts
    // used, 2 are left; with 4 of 5 robs used, 1 is left.
    player.getPlayerCdNumMap()[2] = {2, 3, 0, 5, 0};
    player.getPlayerCdNumMap()[3] = {3, 4, 0, 5, 0};
    // Read once, so that all four arrivals below are measured from the same moment: 300, 600, 1500
    // and 2400 seconds ahead.
    const auto now = static_cast<uint32_t>(gameclock::wallSeconds());
    auto& queue = player.getPlayerBiaoQueueMap();
    // Entries left by an earlier sample or by real play would otherwise stand on the road beside
    // these four.
    queue.clear();
    queue[kOwnId] = {.playerId = kOwnId,
                     .rank = 12,
                     .roleName = "云中客",
                     .roleLevel = 30,
                     .power = 5600,
                     .biaoId = 2,
                     .arriveTime = now + 600,
                     .resourceNums = {5200, 900},
                     .showFlag = 1,
                     .encourage = 4,
                     .basicPrizes = {4000, 700}};
    // The one entry with guard fields filled in. The rob sample opens on this caravan, and its
    // guard is also the first offer in sampleGuards().
    queue[90001] = {.playerId = 90001,
                    .rank = 3,
                    .roleName = "白马银枪",
                    .roleLevel = 32,
                    .power = 7200,
                    .biaoId = 4,
                    .arriveTime = now + 300,
                    .resourceNums = {9800, 1600},
                    .showFlag = 1,
                    .guardPlayerId = 90004,
                    .guardRank = 1,
                    .guardRoleName = "关山月",
                    .guardRoleLevel = 35,
                    .encourage = 10,
                    .basicPrizes = {7000, 1200}};
    queue[90002] = {.playerId = 90002,
                    .rank = 40,
                    .roleName = "江南烟雨",
                    .roleLevel = 28,
                    .power = 4100,
                    .biaoId = 1,
                    .arriveTime = now + 1500,
                    .resourceNums = {3100, 500},
                    .showFlag = 1,
                    .basicPrizes = {2600, 400}};
    queue[90003] = {.playerId = 90003,
                    .rank = 22,
                    .roleName = "铁衣寒",
                    .roleLevel = 31,
                    .power = 5100,
                    .biaoId = 3,
                    .arriveTime = now + 2400,
                    .resourceNums = {7600, 1300},
                    .showFlag = 1,
                    .basicPrizes = {5400, 900}};
}

void sampleGuards() {
    auto& offers = Player::sharedPlayer()->getInviteGuardMap();
    // The guard list shows one row per entry of this map, so leftovers would appear as extra rows.
    offers.clear();
    // Keys 1, 5 and 9 have gaps on purpose of the data: a row's index in the list is not its key.
    // Row 1, for example, is the offer with key 5.
    offers[1] = {1, 90004, "关山月", 2, 18, 50, 20};
    offers[5] = {5, 90005, "明月照", 0, 9, 30, 12};
    offers[9] = {9, 90006, "少年游", 3, 0, 10, 0};
}

}  // namespace

// The sample lambdas run only when a sample is asked for; registering alone leaves the Player as
// it is.
void registerEscort(ScreenRegistry& registry) {
    registry.layout<BiaoLayer>("BiaoLayer", {.sample = [](BiaoLayer& hall) {
                                   sampleRoad();
                                   hall.initLayer();
                               }});
    registry.layout<YaBiaoLayer>("YaBiaoLayer", {.sample = [](YaBiaoLayer& dialog) {
                                     sampleRoad();
                                     // The handler takes the pressed button as its sender, so the
                                     // sample hands it one of the dialog's own kind buttons
                                     // instead of a touch.
                                     dialog.onChooseMenu(dialog.kindButton(1));
                                 }});
    registry.layout<BiaoWayLayer>("BiaoWayLayer", {.sample = [](BiaoWayLayer& road) {
                                      sampleRoad();
                                      road.reData();
                                  }});
    registry.layout<BiaoCell>("BiaoCell", {.sample = [](BiaoCell& cell) {
                                  sampleRoad();
                                  // at() has no fallback for an absent key, so sampleRoad() must
                                  // have put 90002 in the queue before this line.
                                  cell.show(Player::sharedPlayer()->getPlayerBiaoQueueMap().at(90002));
                              }});
    registry.layout<JieBiaoLayer>("JieBiaoLayer", {.sample = [](JieBiaoLayer& rob) {
                                      sampleRoad();
                                      rob.initLayer(90001);
                                  }});
    registry.layout<ProtectLayer>("ProtectLayer", {.sample = [](ProtectLayer& list) {
                                      sampleGuards();
                                      // showOffers() builds its rows from the model's offers,
                                      // hence sampleGuards() first.
                                      list.showOffers();
                                  }});
    registry.layout<ProtectCell>("ProtectCell", {.sample = [](ProtectCell& cell) {
                                     sampleGuards();
                                     cell.show(Player::sharedPlayer()->getInviteGuardMap().at(1));
                                 }});
    // The lambda builds a new scene for each call and hands it over as a counted reference to the
    // base type.
    registry.scene(BiaoScene::kSceneId, [] { return engine::Ref<BaseScene>(BiaoScene::create()); });
}
