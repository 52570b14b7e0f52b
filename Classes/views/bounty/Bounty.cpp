// The bounty missions' screens, their samples and the mission hall's opener.
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "views/bounty/AllianceMissionLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

/// An alliance with two published missions, one of them the player's own accepted one.
void sampleMissions(bool accepted) {
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/alliance.plist");
    Player& p = *Player::sharedPlayer();
    p.getPlayerRole().playerId = 10001;
    p.getPlayerRole().roleName = "青云客";
    p.getPlayerRole().allianceId = 1;
    p.getPlayerResource().silver = 1000000;
    p.getPlayerResource().allianceMoney = 500;
    // Entry 48 of this map is filled so that the hall's sample has a count to read.
    p.getPlayerCdNumMap()[48] = {48, 1, 0, 3, 0};
    auto& missions = p.getPlayerMissionAllianceMap();
    missions.clear();
    // Mission 1 has state 1, no accepter and another player as publisher, so openMissions(10001)
    // counts it. Its 9940 is the first id that isPunishing accepts, which brings the punishing
    // picture into the sample.
    missions[1] = {1, 90011, "关云长", 9940, 1, 3600, 0, "", {{1001, 0, 1110, 1}}};
    // When accepted, this mission is in state 2 and held by 10001, so listedMissions(2, 10001)
    // gives 2, 1. When not, it stays open with accepter 0, and listedMissions(0, 10001) gives 1,
    // 2.
    missions[2] = {2,
                   90012,
                   "张翼德",
                   9950,
                   accepted ? uint8_t{2} : uint8_t{1},
                   3000,
                   accepted ? 10001u : 0u,
                   accepted ? "青云客" : "",
                   {{0, 0, 0, 1}}};
    // Must agree with the accepter above: listedMissions leaves out of its loop what the player
    // accepted and adds it through this id alone, so with 0 here an accepted mission 2 would drop
    // off the list.
    p.setMissionAllianceId(accepted ? 2 : 0);
    // Arrival is set to now, so secondsLeft starts from the whole 3000 of mission 2.
    p.setMyMissionAllianceGotTime(accepted ? model::nowSeconds() : 0);
}

}  // namespace

// Each sample overwrites the shared Player, missions included, before its screen is filled from
// it.
void registerBounty(ScreenRegistry& registry) {
    registry.layout<AllianceMissionLayer>("AllianceMissionLayer", {.sample = [](AllianceMissionLayer& hall) {
                                              sampleMissions(false);
                                              // The hall read the model as it came on stage: again, filled.
                                              hall.initNum();
                                              hall.checkCount();
                                              hall.onFreshResouce();
                                          }});
    registry.layout<AllianceMissionNode>("AllianceMissionNode", {.sample = [](AllianceMissionNode& row) {
                                             sampleMissions(false);
                                             row.initData(1);
                                         }});
    registry.layout<AllianceMissionTipLayer>("AllianceMissionTipLayer", {.sample = [](AllianceMissionTipLayer& tip) {
                                                 sampleMissions(true);
                                                 tip.initData(2);
                                             }});
    // The mission hall of the alliance base.
    registry.opener("allianceMission", [](const OpenArgs& args) {
        // A caller without a parent gets the running scene; with neither, nothing opens.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) AllianceMissionLayer::createSelf(parent, true);
    });
}
