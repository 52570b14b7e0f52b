/*
 * Registers the alliance war screens under their names, and fills the shared stores with made-up
 * wars for their samples. A layout entry ties a screen class to its name, often with a sample
 * callback; an opener entry turns the general `OpenArgs` into the calls one screen needs. The
 * sample functions share the `AllianceWarData` and `Player` singletons, so `sampleWar`, which
 * resets the war data, has to run before gates, camps or ranking are added. Only then is the
 * screen told to read them, through its own init method or a reply handler.
 */
#include "views/alliancewar/AllianceWar.h"

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"
#include "views/alliancewar/AllianceWarCampsLayer.h"
#include "views/alliancewar/AllianceWarFightInfoLayer.h"
#include "views/alliancewar/AllianceWarHelperLayer.h"
#include "views/alliancewar/AllianceWarHoldLayer.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/alliancewar/AllianceWarMsgsTipLayer.h"
#include "views/alliancewar/AllianceWarScoreRankLayer.h"
#include "views/components/ScreenRegistry.h"

namespace alliancewar {

// Writes over the shared player's role: the player becomes 10001 in alliance 1, and the other
// sample functions count on both numbers. A negative `state` stops after the reset and so gives a
// player with no war; other values are stored as the battle's state, cut to 8 bits.
void sampleWar(int state, bool playerChallenged) {
    // The same picture sheet that the base map loads for itself; a sample can be shown without
    // that map.
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/alliance.plist");
    playerRole& role = Player::sharedPlayer()->getPlayerRole();
    role.playerId = 10001;
    role.roleName = "青云客";
    role.npcId = 1;
    role.allianceId = 1;
    const allianceInfoBattle own{1, "桃园结义", 3, 1, 12, 12000, 8};
    const allianceInfoBattle other{2, "卧龙岗", 2, 2, 18, 9000, 8};
    AllianceWarData& war = *AllianceWarData::getIntance();
    war.resetAllianceWarData();
    if (state < 0) return;
    // The two alliance ids swap together with the declarer and challenged records below. With
    // `playerChallenged` true the order is 1, 2 and the declarer is the player's own alliance;
    // with false it is 2, 1 and the other alliance declares. Changing one without the other would
    // leave ids and records in disagreement.
    allianceBattle battle{7,  playerChallenged ? 1u : 2u, playerChallenged ? 2u : 1u, static_cast<uint8_t>(state), 0,
                          300};
    battle.declarerInfo = playerChallenged ? own : other;
    battle.challengedInfo = playerChallenged ? other : own;
    war.setAllianceBattleRow({battle});
    // Own and other are set by the player's side, not by who declared, so these two do not depend
    // on `playerChallenged`.
    war.setAllianceInfoBattleSelf(own);
    war.setAllianceInfoBattleOther(other);
}

// Each list gives the durabilities of one side's gates, numbered from 11 in list order: {0, 72,
// 80} makes gate 11 with 0, gate 12 with 72 and gate 13 with 80. The lists may differ in length,
// and an empty one stores an empty map for that side.
void sampleGates(std::initializer_list<int> own, std::initializer_list<int> other) {
    AllianceWarData& war = *AllianceWarData::getIntance();
    // Alliance 1 is the player's own, as set in `sampleWar`. Copying an initializer_list does not
    // copy its numbers, which is fine here because they live until the caller's statement ends.
    for (const auto& [allianceId, durabilities] : {std::pair{1u, own}, std::pair{2u, other}}) {
        AllianceWarData::DoorMap doors;
        uint8_t doorId = 11;
        for (const int durability : durabilities) {
            // The key joins gate and alliance so that the two sides' gates never share one: gate
            // 11 of alliance 1 gets 1100001, of alliance 2 gets 1100002. The door id is widened
            // before the multiplication.
            doors[doorId] = {uint64_t{doorId} * 100000 + allianceId, allianceId, doorId,
                             static_cast<uint16_t>(durability)};
            ++doorId;
        }
        if (allianceId == 1) {
            war.setAllianceBattleDoorSelfMap(doors);
        } else {
            war.setAllianceBattleDoorOtherMap(doors);
        }
    }
}

// Puts five fighters into the member map and then, by id only, into the camps. The member map has
// to hold every id the camps name, so both are filled in the same step.
void sampleCamps() {
    AllianceWarData& war = *AllianceWarData::getIntance();
    const allianceBattleMember members[] = {
        {10001, "青云客", 32, 1, 1, 10, 0, 3, 0, 120}, {10002, "关云长", 35, 1, 1, 0, 1, 5, 0, 180},
        {10003, "张翼德", 30, 1, 2, 0, 0, 2, 0, 90},   {20001, "诸葛亮", 40, 2, 1, 0, 1, 4, 0, 150},
        {20002, "赵子龙", 38, 2, 2, 5, 0, 1, 0, 60},
    };
    for (const allianceBattleMember& member : members) {
        war.getAllianceBattleMemberMap()[member.playerId] = member;
        // The camp chooses the map and the alliance chooses the list inside it. Fighter 20001 of
        // alliance 2 stands in camp 1 and lands in the self map under "other"; fighter 10003 of
        // alliance 1 in camp 2 lands in the other map under "self".
        auto& camp =
            member.campId == 1 ? war.getAllianceBattleMemberCampSelfMap() : war.getAllianceBattleMemberCampOtherMap();
        camp[member.allianceId == 1 ? "self" : "other"].insert(member.playerId);
    }
    // Matches the entry of player 10001 above, who stands in camp 1.
    war.setCampId(1);
}

// Builds `rows` entries in falling order of score, from 500 down by 20, with the position counted
// from 1. Row 12 has 280 points. Up to 26 rows the score stays at 0 or above; beyond that the
// unsigned cast would wrap to a huge number.
void sampleRanking(int rows) {
    AllianceWarData::ScoreRow ranking;
    const char* names[] = {"诸葛亮", "青云客", "关云长", "赵子龙", "张翼德", "黄汉升"};
    for (int i = 0; i < rows; ++i) {
        // The second row is the player's own, with the id and the name that `sampleWar` gives the
        // role. A ranking of fewer than two rows therefore leaves the player out.
        const uint32_t playerId = i == 1 ? 10001u : 20000u + static_cast<uint32_t>(i);
        ranking.push_back({playerId, static_cast<uint16_t>(1 + i % 3), names[i % 6],
                           static_cast<uint32_t>(500 - 20 * i), static_cast<uint32_t>(i + 1), ""});
    }
    AllianceWarData::getIntance()->setAllianceScoreRankRow(ranking);
}

allianceBattleRecord sampleRecord() {
    allianceBattleRecord record{5, 12, 64, 0};
    record.recordContentRow = {{2, {"关云长", "赵子龙"}}, {2, {"诸葛亮", "青云客"}}};
    record.recordContentRow2 = {{1, {"桃园结义", "12", "18"}}};
    // A filled report id, so the list sample can clear it in one copy to get a record without a
    // report.
    record.fightReportId = "w1-5";
    return record;
}

}  // namespace alliancewar

// The callbacks capture nothing and work on their arguments and the shared stores, so they may run
// at any time after registration and in any order.
void registerAllianceWar(ScreenRegistry& registry) {
    registry.layout<AllianceWarLayer>("AllianceWarLayer", {.sample = [](AllianceWarLayer& layer) {
                                          alliancewar::sampleWar(3, true);
                                          // The hold panel came with the screen, before the war was known: again.
                                          if (engine::Node* hold = layer.childByTag(AllianceWarLayer::kHoldTag))
                                              hold->removeFromParent();
                                          // The name is looked up when the sample runs, so its
                                          // opener can be registered further down.
                                          screens().open("allianceWarHold",
                                                         {.id = AllianceWarLayer::kHoldTag, .parent = &layer});
                                      }});
    // Here the other alliance is the declarer, so the notice is seen from the side that was
    // challenged.
    registry.layout<AllianceWarMsgsTipLayer>(
        "AllianceWarMsgsTipLayer", {.sample = [](AllianceWarMsgsTipLayer&) { alliancewar::sampleWar(0, false); }});
    registry.layout<AllianceWarHoldLayer>("AllianceWarHoldLayer", {.sample = [](AllianceWarHoldLayer& panel) {
                                              alliancewar::sampleWar(0, true);
                                              // An empty 680 message takes the place of a server
                                              // reply, making the panel read the war just stored.
                                              panel.onBack680({});
                                          }});
    // The war screen's first panel, and the one it comes back to.
    registry.opener("allianceWarHold",
                    [](const OpenArgs& args) { AllianceWarHoldLayer::createSelf(args.parent, true); });
    registry.layout<AllianceWarHelperLayer>("AllianceWarHelperLayer");
    registry.layout<AllianceWarBuilderInfoNode>("AllianceWarBuilderInfoNode",
                                                {.sample = [](AllianceWarBuilderInfoNode& node) {
                                                    alliancewar::sampleWar(3, true);
                                                    // A gate of the player's side, made by hand with the
                                                    // key that `sampleGates` would build: 11 * 100000 +
                                                    // 1.
                                                    node.initData({1100001, 1, 11, 64});
                                                }});
    registry.layout<AllianceWarDoorInfoNode>("AllianceWarDoorInfoNode", {.sample = [](AllianceWarDoorInfoNode& popup) {
                                                 alliancewar::sampleWar(3, true);
                                                 popup.initData({1200001, 1, 12, 60});
                                             }});
    registry.layout<AllianceWarBuilderInfoLayer>("AllianceWarBuilderInfoLayer",
                                                 {.sample = [](AllianceWarBuilderInfoLayer& panel) {
                                                     alliancewar::sampleWar(3, true);
                                                     // Own gate 11 is at 0, so the panel has a fallen
                                                     // gate to show beside two standing ones.
                                                     alliancewar::sampleGates({0, 72, 80}, {120, 100, 80});
                                                     panel.war(true);
                                                     panel.initData(1);
                                                 }});
    // The war buildings, from the hold panel and the camps: in war mode (value 1) while the fight is on.
    registry.opener("allianceWarBuildings", [](const OpenArgs& args) {
        // Creation can fail, and the two calls after it need a real panel. The mode is set before
        // `initData`, in the same order as in the sample above.
        auto panel = AllianceWarBuilderInfoLayer::createSelf(args.parent, true);
        if (!panel) return;
        panel->war(args.value == 1);
        // Only kind 2 selects the second side; any other kind, an unset one included, falls back
        // to 1.
        panel->initData(args.kind == 2 ? 2 : 1);
    });
    registry.layout<AllianceWarCampNode>("AllianceWarCampNode", {.sample = [](AllianceWarCampNode& card) {
                                             alliancewar::sampleWar(3, true);
                                             alliancewar::sampleGates({0, 72, 80}, {120, 100, 80});
                                             alliancewar::sampleCamps();
                                             // Called last, after war, gates and camps are in the
                                             // store for the card to read.
                                             card.initSelfCamp();
                                         }});
    registry.layout<AllianceWarCampsLayer>("AllianceWarCampsLayer", {.sample = [](AllianceWarCampsLayer& panel) {
                                               alliancewar::sampleWar(3, true);
                                               alliancewar::sampleGates({0, 72, 80}, {120, 100, 80});
                                               alliancewar::sampleCamps();
                                               // As with the hold panel, an empty reply, here 690,
                                               // makes the panel take up the stored camps.
                                               panel.onBack690({});
                                           }});
    registry.layout<AllianceWarInfoLayer>(
        "AllianceWarInfoLayer", {.sample = [](AllianceWarInfoLayer& panel) {
            alliancewar::sampleWar(3, true);
            alliancewar::sampleGates({0, 72, 80}, {120, 100, 80});
            alliancewar::sampleCamps();
            // Three a side at the gate fought over.
            AllianceWarData& war = *AllianceWarData::getIntance();
            // Camp 2 already holds 10003 and 20002 from `sampleCamps`, so two more for each
            // alliance make three. All four have camp 2, which is why they go straight into the
            // other map without the choice made there.
            for (const allianceBattleMember& member :
                 {allianceBattleMember{10004, "黄汉升", 33, 1, 2, 0, 1, 3, 0, 110},
                  allianceBattleMember{10005, "马孟起", 31, 1, 2, 0, 0, 1, 0, 40},
                  allianceBattleMember{20003, "姜伯约", 36, 2, 2, 0, 1, 2, 0, 80},
                  allianceBattleMember{20004, "魏文长", 34, 2, 2, 0, 0, 0, 0, 20}}) {
                war.getAllianceBattleMemberMap()[member.playerId] = member;
                war.getAllianceBattleMemberCampOtherMap()[member.allianceId == 1 ? "self" : "other"].insert(
                    member.playerId);
            }
            // Joins camp 2 only after the extra fighters are stored, so that they are there when
            // the panel reads the camp.
            panel.joinCampWithId(2);
        }});
    // The camps, from the hold panel while the war is fought and after it has ended, and from the gate fight.
    registry.opener("allianceWarCamps",
                    [](const OpenArgs& args) { AllianceWarCampsLayer::createSelf(args.parent, true); });
    // The gate fight of camp 1 (own gates) or 2 (the other side's), from a gate under attack.
    registry.opener("allianceWarGateFight", [](const OpenArgs& args) {
        // A value other than 2 means camp 1, so the panel is never asked for a camp outside these
        // two.
        if (auto panel = AllianceWarInfoLayer::createSelf(args.parent, true))
            panel->joinCampWithId(args.value == 2 ? 2 : 1);
    });
    registry.layout<AllianceWarScoreRankNode>("AllianceWarScoreRankNode", {.sample = [](AllianceWarScoreRankNode& row) {
                                                  alliancewar::sampleWar(3, true);
                                                  row.initData({10001, 1, "青云客", 320, 2, ""});
                                              }});
    registry.layout<AllianceWarScoreRankLayer>("AllianceWarScoreRankLayer",
                                               {.sample = [](AllianceWarScoreRankLayer& popup) {
                                                   alliancewar::sampleWar(3, true);
                                                   // Twelve rows run through the six names twice; the
                                                   // player's own row is the second.
                                                   alliancewar::sampleRanking(12);
                                                   // The list can be null, and it has to be refreshed
                                                   // because the ranking was stored after the popup was
                                                   // made.
                                                   if (popup.list()) popup.list()->onRefreshScore();
                                               }});
    // The score ranking over the war screen.
    registry.opener("allianceWarScoreRank",
                    [](const OpenArgs& args) { AllianceWarScoreRankLayer::createSelf(args.parent, true); });
    registry.layout<AllianceWarFightInfoNode>("AllianceWarFightInfoNode", {.sample = [](AllianceWarFightInfoNode& row) {
                                                  alliancewar::sampleWar(3, true);
                                                  row.initData(alliancewar::sampleRecord(), 0);
                                              }});
    registry.layout<AllianceWarFightInfoLayer>("AllianceWarFightInfoLayer", {.sample = [](AllianceWarFightInfoLayer&) {
                                                   alliancewar::sampleWar(3, true);
                                                   SCmd710 records;
                                                   records.allianceBattleRecordRow = {alliancewar::sampleRecord(),
                                                                                      alliancewar::sampleRecord(),
                                                                                      alliancewar::sampleRecord()};
                                                   // The middle record loses its report id, so the list
                                                   // shows a row without a report between two that have
                                                   // one. This has to happen before the post below.
                                                   records.allianceBattleRecordRow[1].fightReportId.clear();
                                                   // The records reach the panel through the
                                                   // notification and not by a direct call, so the
                                                   // sample takes the path of a 710 message.
                                                   engine::post(SCmd710::kNotification, records);
                                               }});
    // The fight reports of a camp, from the war buildings and the gate fight (which name the camp in view) and from
    // a camp card after the war (kind 1), which asks for the records itself.
    registry.opener("allianceWarFightInfo", [](const OpenArgs& args) {
        // Made without being added, so that a null parent can be turned away before `addChild`.
        // `initData` then runs on a panel that already has its parent.
        auto panel = AllianceWarFightInfoLayer::createSelf(args.parent, false);
        if (!panel || !args.parent) return;
        args.parent->addChild(panel);
        if (args.kind != 1) panel->initData(args.value == 2 ? 2 : 1);
    });
    // The help pages, from the war buildings' panel.
    registry.opener("allianceWarHelp",
                    [](const OpenArgs& args) { AllianceWarHelperLayer::createSelf(args.parent, true); });
    // The war hall of the alliance base, over the map.
    registry.opener("allianceWar", [](const OpenArgs& args) { AllianceWarLayer::createSelf(args.parent, true); });
    // The war notice of the home screen, once its entry has finished.
    registry.opener("allianceWarNotice", [](const OpenArgs&) { AllianceWarMsgsTipLayer::test(); });
}
