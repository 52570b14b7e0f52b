/*
 * Makes the prize screens known to the registry in two ways. Each layout is registered with a
 * sample function that puts invented data into the shared Player and then has the screen draw it.
 * The openers are what other screens call by name: they work on the running scene or a given
 * parent, and several of them close a popup that is already open instead of adding another.
 */
#include "views/prizes/Prizes.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "views/components/Navigation.h"
#include "views/components/ScreenRegistry.h"
#include "views/prizes/BufferNode.h"
#include "views/prizes/PrizeLayers.h"
#include "views/prizes/RoleInformationLayer.h"
#include "views/prizes/SevenDaysPrizeLayer.h"

namespace {

/// A popup that the ring keeps once on the running scene: a second tap closes the one that is open.
template <class T>
void toggleOnScene(int tag) {
    engine::Node* scene = engine::director().runningScene();
    if (!scene) return;
    // A popup that is still playing "in" keeps its tag until it is removed, so a tap during that
    // time plays the timeline again and doesn't open a second one.
    if (auto* open = scene->childByTag<T>(tag)) {
        open->run("in");
        return;
    }
    // Created without a parent; the lookup above relies on openOnce putting it on the scene under
    // this tag.
    openOnce<T>(*scene, tag, [] { return T::createSelf(nullptr, false); });
}

/// What a player in the middle of the game holds, for the pictures of the screens.
void sampleRole() {
    Player& player = *Player::sharedPlayer();
    playerRole& role = player.getPlayerRole();
    role.playerId = 9000;
    // Must not be 0: RoleInformationLayer::initLayer takes that as a role that has not arrived and
    // draws nothing.
    role.npcId = 2;
    role.roleName = "陆长风";
    role.roleLevel = 2;
    // Lies within the ranks 1 to 36 for which the role panel reads a title and a salary; outside
    // them it shows "-".
    role.honorId = 3;
    role.vipLevel = 1;
    role.countryId = 2;
    role.allianceId = 77;
    playerResource& resource = player.getPlayerResource();
    resource.gold = 1280;
    // Larger than 32 bits can hold, so the picture also covers the 64-bit silver text.
    resource.silver = 5'000'000'000ull;
    resource.exp = 260;
    resource.yueli = 3400;
    resource.prestige = 860;
    resource.allianceMoney = 1500;
    resource.energy = 96;
    resource.energyRecoverTime = model::nowSeconds();
    player.getPlayerAddition() = {1200, 160, 90, 30, 12, 8, 20, 10, 6, 4};
    player.getPlayerAlliance().allianceId = 77;
    player.getPlayerAlliance().allianceName = "青云盟";
    // The key has to equal the role's playerId. That is how the role panel recognises the player
    // as a known member and fills the alliance lines without sending a request.
    player.getAllianceMemberMap()[9000] = {.playerId = 9000, .roleName = "陆长风", .positionId = 2};
    player.getAlliancePositionId() = 2;
}

}  // namespace

// In the samples the model is filled first and the screen's own drawing method called after it,
// because those methods read the model at the moment they run.
void registerPrizes(ScreenRegistry& registry) {
    registry.layout<BufferNode>("BufferNode", {.sample = [](BufferNode& panel) {
                                    Player& player = *Player::sharedPlayer();
                                    const uint32_t now = model::nowSeconds();
                                    // The three buffs cover the three forms of the display: 3661
                                    // seconds read 01:01:01, 90061 seconds add a whole day, and 60
                                    // seconds that arrived 120 seconds ago have run out.
                                    player.getPlayerBuffMap()[1] = {1, 1, "", 3661};
                                    player.getPlayerBuffMap()[2] = {2, 2, "", 90061};
                                    player.getPlayerBuffMap()[3] = {3, 3, "", 60};
                                    player.getPlayerBuffTimeMap()[1] = now;
                                    player.getPlayerBuffTimeMap()[2] = now;
                                    player.getPlayerBuffTimeMap()[3] = now - 120;
                                    panel.refresh();
                                    panel.setPositionX(8);  // as on the home screen, along the left edge
                                    panel.run("show");
                                }});
    registry.layout<OfflinePrizeLayer>(
        "OfflinePrizeLayer", {.sample = [](OfflinePrizeLayer& popup) {
            // Four rewards for three places: the first three are shown and the fourth waits.
            Player::sharedPlayer()->getPlayerReward() = {{31, 1}, {32, 2}, {33, 3}, {34, 4}};
            popup.initPrize();
        }});
    registry.layout<OnlinePrizeLayer>("OnlinePrizeLayer", {.sample = [](OnlinePrizeLayer& popup) {
                                          sampleRole();
                                          // Prize 2 with 0 seconds required, counted from now, is
                                          // claimable at once. sampleRole comes first because the
                                          // amounts of "m" and "y" depend on the role level.
                                          Player::sharedPlayer()->getOnlinePrize() = {2, 0, model::nowSeconds()};
                                          popup.initLayer();
                                      }});
    registry.layout<PracticeLayer>("PracticeLayer", {.sample = [](PracticeLayer& popup) {
                                       sampleRole();
                                       popup.setExpp(450);
                                       // 5400 seconds read 01:30:00; together with the 23400 left
                                       // they make the 28800 of the practice cap.
                                       popup.setExpTime(5400);
                                       popup.setExpTimeRest(23400);
                                       popup.initLayer();
                                   }});
    registry.layout<RoleInformationLayer>("RoleInformationLayer", {.sample = [](RoleInformationLayer& panel) {
                                              sampleRole();
                                              panel.initLayer();
                                          }});
    registry.layout<SevenDaysPrizeLayer>("SevenDaysPrizeLayer", {.sample = [](SevenDaysPrizeLayer& popup) {
                                             // Three days claimed and the fourth claimable, which
                                             // is the case where sevenDayToShow gives 4, the day
                                             // passed to initData.
                                             Player::sharedPlayer()->getSevenPrize() = {{1, 2}, {2, 2}, {3, 2}, {4, 1}};
                                             popup.initData(4);
                                         }});

    // Home's role button: opens the panel, or closes the one that is open.
    registry.opener("roleInformation", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (!parent) return;
        // An id of 0 stands for the panel's usual tag. The same tag serves the search and the
        // opening, so a caller with its own id has to pass it again to close the panel.
        const int tag = args.id != 0 ? static_cast<int>(args.id) : RoleInformationLayer::kTag;
        // Searched without a type, so any node holding the tag counts as open. One that isn't a
        // role panel has no closing timeline to rely on and is removed directly.
        if (engine::Node* open = parent->childByTag(tag)) {
            // The open panel closes as its own close button closes it: it shrinks away, then goes.
            if (auto* panel = dynamic_cast<RoleInformationLayer*>(open)) {
                panel->onCloseMenu(nullptr);
            } else {
                open->removeFromParent();
            }
            return;
        }
        openOnce<RoleInformationLayer>(
            *parent, tag, [] { return RoleInformationLayer::createSelf(nullptr, false); }, args.zOrder);
    });
    registry.opener("offlinePrize", [](const OpenArgs&) { toggleOnScene<OfflinePrizeLayer>(OfflinePrizeLayer::kTag); });
    registry.opener("onlinePrize", [](const OpenArgs&) { toggleOnScene<OnlinePrizeLayer>(OnlinePrizeLayer::kTag); });
    // The ring's practice answer: id the experience, value the seconds practised, kind the seconds left.
    registry.opener("practice", [](const OpenArgs& args) {
        engine::Node* scene = engine::director().runningScene();
        if (!scene) return;
        // Added to the scene straight away, with its figures still 0; they appear once initLayer
        // has run.
        auto popup = PracticeLayer::createSelf(scene, true);
        if (!popup) return;
        popup->setExpp(static_cast<uint32_t>(args.id));
        popup->setExpTime(static_cast<uint32_t>(args.value));
        popup->setExpTimeRest(static_cast<uint32_t>(args.kind));
        // Comes after the three setters, since it prints their values and starts the count from
        // them.
        popup->initLayer();
    });
    registry.opener("sevenDays", [](const OpenArgs&) { SevenDaysPrizeLayer::test(true); });
}
