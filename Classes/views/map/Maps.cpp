/*
 * Tells the screen registry how to build the map's layouts and scenes, and offers two openers by
 * name for callers that should not depend on these classes. Most layouts come with a sample that
 * fills the screen with presentable data. Several samples write that data into the shared Player,
 * so it stays there after the sample has run, and they do so before asking the screen to read it.
 * The lambdas capture nothing and look up Player and the running scene when called, so they can
 * run long after registration.
 */
#include "views/map/Maps.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/ChapterTableViewCell.h"
#include "views/map/FightBatNormalLayer.h"
#include "views/map/MapInfoLayer.h"
#include "views/map/MapScene.h"
#include "views/map/MissionTraceLayer.h"
#include "views/map/MoveLayer.h"
#include "views/map/NewMapOpenLayer.h"
#include "views/map/NpcTipsNode.h"

namespace {

/// A player who has won the first section with two stars and stands before the second, for the samples.
/// The section that the veteran has won last.
constexpr uint16_t kSampleSection = 1110;

// Sets map 1111 as opened and section 1110 as selected and won with two stars. The record map is
// copied, changed and stored back, so the records of other sections survive while that of 1110 is
// replaced.
void veteranMaps() {
    Player& player = *Player::sharedPlayer();
    player.setMapIdOpen(1111);
    player.setSectionIdSelected(kSampleSection);
    auto maps = player.getPlayerMapMap();
    maps[kSampleSection] = {.playerMapId = 11011, .mapId = kSampleSection, .mapStar = 2};
    player.setPlayerMapMap(std::move(maps));
}

}  // namespace

void registerMaps(ScreenRegistry& registry) {
    registry.layout<MoveLayer>("MoveLayer");
    registry.layout<WorldLayer>("WorldLayer");
    registry.layout<NpcTipsNode>("NpcTipsNode", {.sample = [](NpcTipsNode& bubble) {
                                     bubble.setPosition(engine::winSize().width / 2, engine::winSize().height / 2);
                                     bubble.run("1");
                                 }});
    registry.layout<NewMapOpenLayer>("NewMapOpenLayer", {.sample = [](NewMapOpenLayer& popup) { popup.initData(1); }});
    registry.layout<MapLayer>("MapLayer", {.sample = [](MapLayer& layer) {
                                  veteranMaps();
                                  // The layer built its chapter table before this sample changed
                                  // Player. The first call reads the opened chapters again and the
                                  // second rebuilds the table from them, so the order matters.
                                  layer.chapters()->initTableViewData();
                                  layer.chapters()->initTableView();
                              }});
    // The first chapter's page, its won section marked as the current mission's.
    registry.layout<ChapterTableViewCell>("ChapterTableViewCell", {.sample = [](ChapterTableViewCell& cell) {
                                              veteranMaps();
                                              // Both changes to Player come before initData, so
                                              // that the page is filled from the finished state.
                                              Player::sharedPlayer()->setMissionIdMapIdSelected(kSampleSection);
                                              cell.setPosition(0, 0);
                                              cell.initData(1, 1);
                                          }});
    // A section won with two stars, as its chapter page shows it.
    registry.layout<SectionNode>("SectionNode", {.sample = [](SectionNode& button) {
                                     veteranMaps();
                                     // This page is loaded without a parent and serves only to
                                     // dress the button that was passed in; it is released when
                                     // the sample ends. If it cannot be loaded, the button stays
                                     // as the layout made it.
                                     if (auto page = ChapterTableViewCell::createSelf(nullptr, false))
                                         page->showSection(button, kSampleSection);
                                 }});
    registry.layout<SectionItemNode>("SectionItemNode", {.sample = [](SectionItemNode& popup) {
                                         popup.setPosition(engine::winSize().width / 2, engine::winSize().height / 2);
                                         popup.run("show");
                                     }});
    registry.layout<MapInfoLayer>("MapInfoLayer", {.sample = [](MapInfoLayer& panel) {
                                      veteranMaps();
                                      // With true the buttons keep their places in the layout; the
                                      // call can still add the tip when the guided mission is
                                      // selected.
                                      panel.setShowBat(true);
                                  }});
    registry.layout<FightBatNormalLayer>("FightBatNormalLayer");
    // The experience line of a sweep that brings a level.
    registry.layout<FightBatPrizeNode>("FightBatPrizeNode", {.sample = [](FightBatPrizeNode& line) {
                                           // Shows 260 held and 100 gained, with the level mark
                                           // on. The letter "e" is also the key under which
                                           // perSweep reads experience.
                                           line.initData(260, 100, BaseDataUtils::getIconNameByLetter("e"), true);
                                       }});
    registry.layout<MissionTraceLayer>("MissionTraceLayer", {.sample = [](MissionTraceLayer& tracker) {
                                           Player& player = *Player::sharedPlayer();
                                           auto missions = player.getPlayerMissionMap();
                                           // The map key and playerMissionId are both 501, the id
                                           // by which the panel is switched below. The mission has
                                           // to be stored before initMissionData, and the tracker
                                           // filled before it is asked to change to that mission.
                                           missions[501] = {.playerMissionId = 501, .missionId = 2, .missionState = 1};
                                           player.setPlayerMissionMap(std::move(missions));
                                           tracker.initMissionData();
                                           tracker.changeMissionPanel(501);
                                           tracker.onNextStep();
                                       }});
    // The three ids share one creator, so they lead to the same kind of scene; what differs
    // between visits comes from Player and from GetByPlay.
    for (const int sceneId : {60, 61, 64}) registry.scene(sceneId, [] { return MapScene::create(); });
    registry.scene(WorldMapScene::kSceneId, [] { return WorldMapScene::create(); });
    registry.opener("newMapOpen", [](const OpenArgs& args) {
        // A caller without a parent gets the popup on the running scene; if there is none either,
        // the request is dropped.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (!parent) return;
        if (auto popup = NewMapOpenLayer::createSelf(parent, true)) popup->initData(static_cast<uint16_t>(args.id));
    });
    // The chapter map on the chapter (id) and section (value) that drop a prop the player lacks.
    registry.opener("mapByPlay", [](const OpenArgs& args) {
        Player& player = *Player::sharedPlayer();
        // Chapter, section and flag are set before the push because the scene reads the chapter
        // while it is being built. Both ids are cut to 16 bits, so they must fit that range. Since
        // the map is pushed rather than run, its return button can lead back to the screen that
        // asked for the prop.
        player.setChapterIdSelected(static_cast<uint16_t>(args.id));
        player.setMissionIdMapIdSelected(static_cast<uint16_t>(args.value));
        MapScene::GetByPlay = true;
        SceneManager::sharedSceneManager().pushScene(scene_id::kMap, true);
    });
}
