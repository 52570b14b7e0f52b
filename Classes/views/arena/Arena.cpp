/*
 * Makes the arena known to the screen registry: its layouts by name, its scene under three ids and
 * the official-rank popup as an opener. Most layouts come with a sample, a function that fills
 * them with invented data so that they can be shown without a server. The samples share one
 * invented player, whose id, name and rank agree between the role, the ladder and the fights.
 * Where a screen reads the shared Player, its sample writes that first and only then lets the
 * screen show itself.
 */
#include "views/arena/Arena.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Missions.h"
#include "views/arena/ArenaHistoryLayer.h"
#include "views/arena/ArenaLayer.h"
#include "views/arena/ArenaPlayerNode.h"
#include "views/arena/ArenaRankListLayer.h"
#include "views/arena/ArenaRules.h"
#include "views/arena/GuanZhiLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

/// The scene ids that open the arena; each builds scene 90.
constexpr int kArenaScenes[] = {ArenaScene::kSceneId, 91, 92};

// Used by the role, the ladder and the history alike, because the arena finds the player's own
// ladder entry by comparing ids.
constexpr uint32_t kSamplePlayer = 10001;

/// A player some days into the game, at rank 12 of the ladder, with prestige enough for the next official rank.
void sampleRole() {
    // Writes into the shared Player, since the screens read it from there and take no role as an
    // argument. Whatever it held in these fields is replaced.
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.playerId = kSamplePlayer;
    role.roleName = "青云客";
    role.roleLevel = 10;
    role.vipLevel = 2;
    role.honorId = 1;
    player.getPlayerResource().prestige = 900;
    // The entry carries its own key as its first field, so both must name the same counter.
    player.getPlayerCdNumMap()[arena::kChallengeCounter] = {arena::kChallengeCounter, 4, 0, 10, 0};
    // An arena reward left in the list would make ArenaLayer show that the prize is ready instead
    // of the countdown.
    player.setPlayerReward({});
}

// The last entry is the sample player's own, so ArenaLayer takes 12 as the rank while it fills the
// places.
std::vector<playerArena> sampleLadder() {
    return {{9, 90001, "赵云", 28, 2, 0},
            {10, 90002, "貂蝉", 31, 3, 0},
            {11, 90003, "吕布", 35, 4, 0},
            {12, kSamplePlayer, "青云客", 10, 1, 0}};
}

// The player stands first in A1 and A2 and second in A3, which covers both sides of a fight. A1
// shows the won picture and A3 the lost one.
std::vector<arenaRecord> sampleHistory() {
    return {{"A1", kSamplePlayer, 1, "青云客", 90003, 4, "吕布", 1, 1},
            {"A2", kSamplePlayer, 1, "青云客", 90002, 3, "貂蝉", 0, 1},
            {"A3", 90001, 2, "赵云", kSamplePlayer, 1, "青云客", 0, 2}};
}

std::vector<playerRankArena> sampleRanking() {
    return {{1, "霸王", 58, 98000, "洛阳"},  {2, "醉清风", 55, 91200, "长安"}, {3, "柳如烟", 52, 86050, "金陵"},
            {4, "铁木", 50, 80110, "洛阳"},  {5, "秦风", 49, 77300, "成都"},   {6, "赵云", 48, 76020, "长安"},
            {7, "貂蝉", 47, 73900, "洛阳"},  {8, "吕布", 46, 71000, "成都"},   {9, "孙尚香", 45, 70100, "金陵"},
            {10, "周郎", 44, 68800, "长安"}, {11, "马超", 43, 66500, "成都"},  {12, "青云客", 10, 45000, "金陵"}};
}

}  // namespace

void registerArena(ScreenRegistry& registry) {
    registry.layout<ArenaLayer>("ArenaLayer", {.sample = [](ArenaLayer& layer) {
                                    // The role has to be set before the ladder is posted: the
                                    // layer looks for the player's id among the entries, and
                                    // without a match it would show no rank. The ladder and the
                                    // countdown go out as the notifications that the layer
                                    // observes, so they take the same path as real replies.
                                    sampleRole();
                                    layer.showPlayer();
                                    SCmd270 ladder;
                                    ladder.playerArenaRow = sampleLadder();
                                    engine::post(SCmd270::kNotification, ladder);
                                    SCmd281 countdown;
                                    countdown.prizeRestTime = 3725;
                                    engine::post(SCmd281::kNotification, countdown);
                                }});
    registry.layout<ArenaPlayerNode>(
        "ArenaPlayerNode", {.sample = [](ArenaPlayerNode& node) { node.initWithArenaInfo(sampleLadder()[2]); }});
    registry.layout<ArenaHistoryLayer>("ArenaHistoryLayer",
                                       {.sample = [](ArenaHistoryLayer& layer) { layer.initData(sampleHistory()); }});
    registry.layout<ArenaHistoryNode>("ArenaHistoryNode",
                                      {.sample = [](ArenaHistoryNode& node) { node.initData(sampleHistory()[0]); }});
    registry.layout<ArenaRankListLayer>("ArenaRankListLayer", {.sample = [](ArenaRankListLayer& layer) {
                                            if (layer.list()) layer.list()->initTableViewData(sampleRanking());
                                        }});
    registry.layout<ArenaRankNode>(
        "ArenaRankNode", {.sample = [](ArenaRankNode& node) { node.fillData(2, "醉清风", 55, 91200, "长安"); }});
    registry.layout<GuanZhiLayer>("GuanZhiLayer", {.sample = [](GuanZhiLayer& layer) {
                                      sampleRole();
                                      layer.refresh();
                                  }});
    registry.layout<GuanZhiUpNode>("GuanZhiUpNode", {.sample = [](GuanZhiUpNode& node) {
                                       sampleRole();
                                       node.initData();
                                   }});
    registry.layout<GuanZhiNode>("GuanZhiNode");
    // The id asked for is not passed on, so the scene can't tell which of the three opened it.
    for (const int sceneId : kArenaScenes)
        registry.scene(sceneId, [] { return engine::Ref<BaseScene>(ArenaScene::create()); });
    // The official-rank popup, from the home screen's notice and the role's information.
    registry.opener("guanZhi", [](const OpenArgs& args) {
        // A caller that names no parent gets the popup over the running scene; with no scene
        // running, nothing opens.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) GuanZhiLayer::createSelf(parent, true);
    });
}
