/*
 * Registers the team war and alliance shop screens, each with sample data to show it filled, and
 * two openers that start them by name. Most samples first call sampleWar, which sets up the player
 * and posts a battle, dungeons, teams, an own team and members as if they were server messages,
 * and then have the screen refresh from that shared state. The openers use live data and need a
 * parent node.
 */
#include "views/teamwar/TeamWar.h"

#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "views/components/ScreenRegistry.h"
#include "views/teamwar/AllianceShopLayer.h"
#include "views/teamwar/TeamWarChooseLayer.h"
#include "views/teamwar/TeamWarLayer.h"
#include "views/teamwar/TeamWarRules.h"
#include "views/teamwar/TeamWarShopLayer.h"
#include "views/teamwar/TeamWarTeamDetailLayer.h"
#include "views/teamwar/TeamWarTeamsInfoLayer.h"

namespace {

// These two ids tie the sample together: the role, the team's leader and the first member share
// the player id, and the dungeon, team and member rows share the team id.
constexpr uint32_t kSamplePlayer = 10001;
constexpr uint32_t kSampleTeam = 7001;

/// A veteran in the evening battle: the first dungeon done, the second open, the third not yet; leader of a team of
/// three in the second with one seat free, and scores to spend in both shops.
void sampleWar() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().playerId = kSamplePlayer;
    player.getPlayerRole().roleName = "青云客";
    auto& props = player.getPlayerPropMap();
    for (const auto& [prop, count] :
         {std::pair<uint16_t, uint32_t>{teamwar::kTeamShopScoreProp, 120}, {teamwar::kAllianceShopScoreProp, 45}}) {
        // The same key is used for the map entry and for the record's first field, so the two must
        // not be built separately.
        const uint64_t key = player.appendFuckIdBeforePlayerId(prop);
        props[key] = {key, prop, count};
    }
    TeamWarData& war = *TeamWarData::getIntance();
    // Every sample that needs the war calls this function again, so the reset has to come before
    // the posts; after them it would act on the data just sent.
    war.resetTeamWarData();
    // A startTimeRest of 0 marks the battle as running: TeamWarChooseLayer::onBack720 returns
    // early on any other value. Battle 2 then lights the second label and button.
    SCmd720 battle{.teamBattleId = 2, .startTimeRest = 0, .endTimeRest = 5400};
    engine::post(SCmd720::kNotification, battle);
    SCmd725 dungeons;
    // Dungeon 5 is the one that carries the sample team, which is why the samples below open their
    // screens with 5.
    dungeons.teamFubenRow = {{4, 3, 0}, {5, 4, kSampleTeam}, {6, 0, 0}};
    engine::post(SCmd725::kNotification, dungeons);
    SCmd733 teams;
    teams.teamInfoRecommendRow = {{7002, "", 90001, "赵云", 18250, 0, 5, 4},
                                  {7003, "", 90002, "貂蝉", 15600, 0, 5, 2},
                                  {kSampleTeam, "", kSamplePlayer, "青云客", 9800, 0, 5, 3}};
    teams.replaceFlag = 1;
    engine::post(SCmd733::kNotification, teams);
    SCmd730 own;
    // The own team is taken from the last row above, so the sample team must stay last in that
    // list.
    own.teamInfoRow = {teams.teamInfoRecommendRow.back()};
    engine::post(SCmd730::kNotification, own);
    SCmd740 members;
    members.teamMemberRow = {{kSamplePlayer, "青云客", 32, 0, 4200, kSampleTeam, 0},
                             {90003, "吕布", 35, 0, 3100, kSampleTeam, 0},
                             {90004, "柳如烟", 28, 0, 2500, kSampleTeam, 0}};
    members.replaceFlag = 1;
    engine::post(SCmd740::kNotification, members);
}

// The running scene stands in when no parent is given. The result can still be null, so each
// opener tests it before creating a screen.
engine::Node* parentOf(const OpenArgs& args) {
    return args.parent ? args.parent : engine::director().runningScene();
}

}  // namespace

void registerTeamWar(ScreenRegistry& registry) {
    registry.layout<TeamWarChooseLayer>("TeamWarChooseLayer", {.sample = [](TeamWarChooseLayer& layer) {
                                            sampleWar();
                                            // onBack720 reads the stored battle and not its
                                            // argument, so an empty message is enough once
                                            // sampleWar has run.
                                            layer.onBack720({});
                                        }});
    registry.layout<TeamWarLayer>("TeamWarLayer", {.sample = [](TeamWarLayer& layer) {
                                      sampleWar();
                                      // The layer may have built its list before the sample data
                                      // was posted, so the list is reloaded, provided that both
                                      // levels of it exist.
                                      if (layer.list() && layer.list()->list()) layer.list()->list()->reload();
                                  }});
    // The layout file is named here because its spelling differs from the name the screen is
    // registered under.
    registry.layout<TeamWarMonsterInfoNode>(
        "TeamWarMonsterInfoNode", {.file = "TeamWarMosterInfoNode.ccbi", .sample = [](TeamWarMonsterInfoNode& node) {
                                       sampleWar();
                                       node.initData(5);
                                   }});
    registry.layout<TeamWarTeamsInfoLayer>("TeamWarTeamsInfoLayer", {.sample = [](TeamWarTeamsInfoLayer& layer) {
                                               sampleWar();
                                               // The dungeon is set first and the teams are posted
                                               // once more afterwards, so that the message arrives
                                               // when the layer already knows which dungeon it
                                               // shows. The rows are copied into a message of their
                                               // own before posting.
                                               layer.initData(5);
                                               SCmd733 teams;
                                               teams.teamInfoRecommendRow = TeamWarData::getIntance()->getTeamInfoRow();
                                               teams.replaceFlag = 1;
                                               engine::post(SCmd733::kNotification, teams);
                                           }});
    registry.layout<TeamWarTeamInfoNode>("TeamWarTeamInfoNode", {.sample = [](TeamWarTeamInfoNode& node) {
                                             sampleWar();
                                             // front() needs at least one row, so sampleWar has to
                                             // fill the teams first.
                                             node.initData(TeamWarData::getIntance()->getTeamInfoRow().front());
                                         }});
    registry.layout<TeamWarTeamDetailLayer>("TeamWarTeamDetailLayer", {.sample = [](TeamWarTeamDetailLayer& layer) {
                                                sampleWar();
                                                layer.initData(5);
                                            }});
    registry.layout<TeamWarTeamerInfoNode>("TeamWarTeamerInfoNode", {.sample = [](TeamWarTeamerInfoNode& node) {
                                               sampleWar();
                                               // The first member row is the sample player, the
                                               // leader of the team; as with the teams, the list
                                               // must be filled before front() is read.
                                               node.initData(TeamWarData::getIntance()->getTeamMemberRow().front());
                                           }});
    registry.layout<TeamWarShopLayer>("TeamWarShopLayer", {.sample = [](TeamWarShopLayer& layer) {
                                          sampleWar();
                                          layer.onBack260({});
                                      }});
    registry.layout<TeamWarShopGoodsNode>("TeamWarShopGoodsNode",
                                          {.sample = [](TeamWarShopGoodsNode& node) { node.initData(2); }});
    registry.layout<AllianceShopLayer>("AllianceShopLayer", {.sample = [](AllianceShopLayer& layer) {
                                           sampleWar();
                                           // The message is empty because onBack260 looks up the
                                           // held count itself, here the 45 given to the player
                                           // above.
                                           layer.onBack260({});
                                       }});
    registry.layout<AllianceShopGoodsCell>("AllianceShopGoodsCell", {.sample = [](AllianceShopGoodsCell& page) {
                                               // Six ids fill all six nodes of a page, so none is
                                               // hidden.
                                               page.initData({1, 2, 3, 4, 5, 6});
                                           }});
    // A single good is drawn from the shop table alone, so this sample needs no war data.
    registry.layout<AllianceShopGoodsNode>("AllianceShopGoodsNode",
                                           {.sample = [](AllianceShopGoodsNode& node) { node.initData(4); }});
    // This goes through test(), which resets the war data before the screen is created; the
    // alliance shop below opens without touching that data.
    registry.opener("teamWarChoose", [](const OpenArgs& args) {
        if (engine::Node* parent = parentOf(args)) TeamWarChooseLayer::test(parent);
    });
    registry.opener("allianceShop", [](const OpenArgs& args) {
        if (engine::Node* parent = parentOf(args)) AllianceShopLayer::createSelf(parent, true);
    });
}
