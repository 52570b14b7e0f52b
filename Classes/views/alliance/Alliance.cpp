/*
 * Enters the alliance screens in the registry by name, together with the alliance scene and an
 * opener for the join-or-found popup. Most layouts come with a sample, which writes made-up data
 * into the shared Player and, where the screen needs it, calls the screen to show it. The samples
 * share that one Player and restore nothing, so what one leaves behind is still there for the
 * next.
 */
#include "views/alliance/Alliance.h"

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "views/alliance/AllianceBuilderTopNode.h"
#include "views/alliance/AllianceCentreLayer.h"
#include "views/alliance/AllianceCryOutLayer.h"
#include "views/alliance/AllianceEatBuilderLayer.h"
#include "views/alliance/AllianceInfoLayer.h"
#include "views/alliance/AllianceLayer.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/alliance/AllianceScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

namespace alliance {

// Makes the player the leader of alliance 1. The ids have to agree with each other: 10001 stands
// in the role, in the alliance record and in the member map, and 90011 is both a member and the
// holder of the party.
void sampleAlliance() {
    // The base map loads the sheet before any building opens.
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/alliance.plist");
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.playerId = 10001;
    role.roleName = "青云客";
    role.roleLevel = 30;
    role.vipLevel = 2;
    role.allianceId = 1;
    player.getPlayerResource().allianceMoney = 500;
    player.getPlayerResource().gold = 8888;
    player.getPlayerResource().silver = 1000000;
    player.getPlayerResource().energy = 120;
    // The values are matched to the fields by position, here and in the lists below, so a change
    // in the order of the struct's fields has to be followed here.
    player.setPlayerAlliance({1, "桃园结义", 10001, "青云客", 3, 1, 4, "同生共死,患难与共。", 1, 0});
    // Taken at the time of the call, like the time in the party record below, so the sample does
    // not age between runs.
    player.setAllianceReceivedTime(model::nowSeconds());
    player.setAlliancePositionId(kLeader);
    player.setAllianceMoney(12000);
    auto& members = player.getAllianceMemberMap();
    // Cleared first, so that members from earlier data do not stay beside these four.
    members.clear();
    // The key repeats the id in the record's first field; the two must stay equal.
    members[10001] = {10001, "青云客", 30, 1, 0, kLeader, 5200, 0, 300};
    members[90011] = {90011, "关云长", 28, 2, 0, kDeputy, 4100, 600, 120};
    members[90012] = {90012, "张翼德", 27, 3, 0, kGuardian, 3900, 7200, 0};
    members[90013] = {90013, "简宪和", 18, 4, 0, kMember, 800, 90000, 20};
    // The first value of each entry is the building id. The stepper popup's sample asks for 11, so
    // that entry has to remain.
    player.setAllianceBuilding({{11, 1, 5, 2, 300}, {12, 1, 6, 1, 0}, {13, 1, 7, 3, 1200}});
    player.setPlayerAlliancePartyInfo({1, 2, 90011, "关云长", 1800, model::nowSeconds(), 0});
    // Replaces this one counter and leaves the others in the map alone. The key is repeated inside
    // the record.
    player.getPlayerCdNumMap()[kSloganCounter] = {kSloganCounter, 1, 0, 3, 0};
}

}  // namespace alliance

namespace {

/// Three recommended alliances, one of them applied to. The list popup reads them when it enters the stage, so
/// the cell's sample leaves the same three for the popup of the next phone size.
void sampleRecommended() {
    Player& player = *Player::sharedPlayer();
    player.setAllianceRecommend({{2, "卧龙岗", "孔明", 2, 18, 35, 33},
                                 {3, "铜雀台", "孟德", 3, 30, 40, 41},
                                 {4, "江东", "仲谋", 4, 12, 30, 25}});
    // The 3 is the id of the second alliance above, which gives the list one entry that is applied
    // to and two that are not.
    player.setAllianceApplied({3});
}

}  // namespace

void registerAlliance(ScreenRegistry& registry) {
    using alliance::sampleAlliance;
    // The samples with a call on the screen put the data in first, so whatever the screen reads
    // from the Player during that call is already there.
    registry.layout<AllianceBuilderTopNode>("AllianceBuilderTopNode", {.sample = [](AllianceBuilderTopNode& header) {
                                                sampleAlliance();
                                                header.initData(uint16_t{5});
                                            }});
    registry.layout<ControlStepperLayer>("ControlStepperLayer", {.sample = [](ControlStepperLayer& popup) {
                                             sampleAlliance();
                                             // One of the three building ids that sampleAlliance
                                             // sets up.
                                             popup.setBuildId(11);
                                         }});
    registry.layout<AllianceTiledLayer>("AllianceTiledLayer", {.sample = [](AllianceTiledLayer& map) {
                                            sampleAlliance();
                                            map.initAllianceInfo();
                                        }});
    // Registered without a sample, so no player data is prepared for it.
    registry.layout<AllianceLayer>("AllianceLayer");
    registry.layout<AllianceApplyLayer>("AllianceApplyLayer", {.sample = [](AllianceApplyLayer& layer) {
                                            // This sample and the next one fill only the
                                            // recommendations and applications. The player's own
                                            // alliance stays as it was before.
                                            sampleRecommended();
                                            layer.showList();
                                        }});
    registry.layout<AllianceApplyCell>("AllianceApplyCell", {.sample = [](AllianceApplyCell& cell) {
                                           sampleRecommended();
                                           cell.set(0);
                                       }});
    registry.layout<AllianceInfoLayer>("AllianceInfoLayer", {.sample = [](AllianceInfoLayer& layer) {
                                           sampleAlliance();
                                           layer.initAllianceInfo();
                                       }});
    // The sample leaves the screen itself untouched and only supplies data; the eat-builder and
    // cry-out layers below do the same.
    registry.layout<AllianceCentreLayer>("AllianceCentreLayer",
                                         {.sample = [](AllianceCentreLayer&) { sampleAlliance(); }});
    registry.layout<AllianceMemberList>("AllianceMemberList", {.sample = [](AllianceMemberList& list) {
                                            sampleAlliance();
                                            // As when the member list arrives after the popup opened.
                                            if (auto* table = list.list()) table->onRefreshMemberList();
                                        }});
    registry.layout<AllianceMemberListCell>("AllianceMemberListCell", {.sample = [](AllianceMemberListCell& cell) {
                                                sampleAlliance();
                                                // The id of the deputy in the sample members, so the
                                                // cell shows someone other than the player.
                                                cell.set(90011);
                                            }});
    registry.layout<AllianceEatBuilderLayer>("AllianceEatBuilderLayer",
                                             {.sample = [](AllianceEatBuilderLayer&) { sampleAlliance(); }});
    registry.layout<AllianceCryOutLayer>("AllianceCryOutLayer",
                                         {.sample = [](AllianceCryOutLayer&) { sampleAlliance(); }});
    // The return type is spelled out because the registry's callback deals in the base scene, not
    // in AllianceScene.
    registry.scene(scene_id::kAlliance, [] { return engine::Ref<BaseScene>(AllianceScene::create()); });
    // The join-or-found popup of a player without an alliance, from the home screen, which keeps it under its tag.
    registry.opener("alliance", [](const OpenArgs& args) {
        // A caller that names no parent gets the popup on the running scene.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        // Does nothing without a parent, or when the parent already holds a child under the
        // popup's tag, so repeated calls do not stack popups.
        if (!parent || parent->childByTag(AllianceLayer::kHomeTag)) return;
        // Created unattached, because the opener adds it itself with the caller's z-order and with
        // the tag that the check above looks for. A null result adds nothing.
        if (auto popup = AllianceLayer::createSelf(parent, false))
            parent->addChild(popup, args.zOrder, AllianceLayer::kHomeTag);
    });
}
