#include "views/alliancewar/AllianceWar.h"

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/render/SpriteFrame.h"
#include "views/alliancewar/AllianceWarHelperLayer.h"
#include "views/alliancewar/AllianceWarHoldLayer.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/alliancewar/AllianceWarMsgsTipLayer.h"
#include "views/components/ScreenRegistry.h"

namespace alliancewar {

void sampleWar(int state, bool playerChallenged) {
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/alliance.plist");
    playerRole& role = Player::sharedPlayer()->getPlayerRole();
    role.playerId = 10001;
    role.roleName = "青云客";
    role.allianceId = 1;
    const allianceInfoBattle own{1, "桃园结义", 3, 1, 12, 12000, 8};
    const allianceInfoBattle other{2, "卧龙岗", 2, 2, 18, 9000, 8};
    AllianceWarData& war = *AllianceWarData::getIntance();
    war.resetAllianceWarData();
    if (state < 0) return;
    allianceBattle battle{7,  playerChallenged ? 1u : 2u, playerChallenged ? 2u : 1u, static_cast<uint8_t>(state), 0,
                          300};
    battle.declarerInfo = playerChallenged ? own : other;
    battle.challengedInfo = playerChallenged ? other : own;
    war.setAllianceBattleRow({battle});
    war.setAllianceInfoBattleSelf(own);
    war.setAllianceInfoBattleOther(other);
}

}  // namespace alliancewar

void registerAllianceWar(ScreenRegistry& registry) {
    registry.layout<AllianceWarLayer>("AllianceWarLayer",
                                      {.sample = [](AllianceWarLayer&) { alliancewar::sampleWar(3, true); }});
    registry.layout<AllianceWarMsgsTipLayer>(
        "AllianceWarMsgsTipLayer", {.sample = [](AllianceWarMsgsTipLayer&) { alliancewar::sampleWar(0, false); }});
    registry.layout<AllianceWarHoldLayer>("AllianceWarHoldLayer", {.sample = [](AllianceWarHoldLayer& panel) {
                                              alliancewar::sampleWar(0, false);
                                              panel.onBack680({});
                                          }});
    // The war screen's first panel, and the one it comes back to.
    registry.opener("allianceWarHold",
                    [](const OpenArgs& args) { AllianceWarHoldLayer::createSelf(args.parent, true); });
    registry.layout<AllianceWarHelperLayer>("AllianceWarHelperLayer");
    // The help pages, from the war buildings' panel.
    registry.opener("allianceWarHelp",
                    [](const OpenArgs& args) { AllianceWarHelperLayer::createSelf(args.parent, true); });
    // The war hall of the alliance base, over the map.
    registry.opener("allianceWar", [](const OpenArgs& args) { AllianceWarLayer::createSelf(args.parent, true); });
    // The war notice of the home screen, once its entry has finished.
    registry.opener("allianceWarNotice", [](const OpenArgs&) { AllianceWarMsgsTipLayer::test(); });
}
