#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/Town.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/ChapterTableViewCell.h"
#include "views/map/FightBatNormalLayer.h"
#include "views/map/MapScene.h"
#include "views/map/MissionTraceLayer.h"
#include "views/map/MoveLayer.h"
#include "views/map/TiledLayer.h"

namespace {

/// The fights that the maps asked for, in order.
std::vector<OpenArgs>& fights() {
    static std::vector<OpenArgs> asked;
    return asked;
}

class MapScreensTest : public testing::Test {
protected:
    MapScreensTest() {
        standIns.emplace_back("fight", [](const OpenArgs& args) { fights().push_back(args); });
        fights().clear();
        player.getPlayerRole().npcId = 1;
        player.getPlayerRole().roleLevel = 5;
        player.setMapIdOpen(1102);
        auto maps = player.getPlayerMapMap();
        maps[1101] = {.playerMapId = 11011, .mapId = 1101, .mapStar = 2};
        player.setPlayerMapMap(std::move(maps));
        TiledLayer::needAppend = false;
    }
    ~MapScreensTest() override { TiledLayer::needAppend = false; }

    /// Runs `scene` as the game would, a frame later.
    template <class T>
    T& run(engine::Ref<T> scene) {
        engine::director().replaceScene(scene);
        driver.step();
        return *scene;
    }

    test::Driver driver;
    /// Other features' screens, stood in for while the test runs.
    std::vector<test::ScopedOpener> standIns;
    Player& player = *Player::sharedPlayer();
};

TEST_F(MapScreensTest, TheWalkToAChapterEndsOnTheChapterMap) {
    TiledLayer::needAppend = true;
    player.setChapterIdSelected(1);
    player.setCurrentMapScene(0);
    MapScene& scene = run(MapScene::create());
    ASSERT_NE(scene.childByTag(MapScene::kWalkTag), nullptr);
    EXPECT_EQ(scene.childByTag(MapScene::kMapLayerTag), nullptr);
    driver.step(60);  // the figure walks to the chapter's camp
    EXPECT_EQ(scene.childByTag(MapScene::kWalkTag), nullptr);
    EXPECT_NE(scene.childByTag(MapScene::kMapLayerTag), nullptr);
    EXPECT_EQ(player.getCurrentMapScene(), 1);
    EXPECT_TRUE(driver.shows("岭下小道"));
}

TEST_F(MapScreensTest, WithNoChapterChosenTheChapterMapShowsAtOnce) {
    TiledLayer::needAppend = true;
    // No chapter: nowhere to walk to. A chapter that is no block on the map: nothing to walk to either.
    for (const uint16_t chapter : {uint16_t{0}, uint16_t{77}}) {
        player.setChapterIdSelected(chapter);
        player.setCurrentMapScene(1);
        MapScene& scene = run(MapScene::create());
        EXPECT_EQ(scene.childByTag(MapScene::kWalkTag), nullptr) << chapter;
        EXPECT_NE(scene.childByTag(MapScene::kMapLayerTag), nullptr) << chapter;
    }
}

TEST_F(MapScreensTest, ANeverWonSectionFightsAtOnceAndAWonOneOpensItsPopup) {
    player.setChapterIdSelected(1);
    MapScene& scene = run(MapScene::create());
    driver.step();
    auto* layer = scene.childByTag<MapLayer>(MapScene::kMapLayerTag);
    ASSERT_NE(layer, nullptr);
    auto* cell = dynamic_cast<ChapterTableViewCell*>(layer->chapters()->getTableView()->cellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    // The second section is open but was never won; it is not even reachable, so its button is disabled.
    SectionNode* second = cell->section(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->won());
    EXPECT_FALSE(second->enterButton()->isEnabled());
    EXPECT_FALSE(cell->section(3)->isVisible());

    SectionNode* first = cell->section(1);
    ASSERT_TRUE(first->won());
    driver.tapAt(first->enterButton()->convertToWorldSpace({30, 30}));
    driver.step();
    EXPECT_EQ(player.getSectionIdSelected(), 1101);
    EXPECT_NE(cell->childByTag(ChapterTableViewCell::kPopupTagBase + 1), nullptr);
    EXPECT_TRUE(fights().empty());

    // Once the record says it was never won, a tap fights at once.
    first->showStars(0);
    driver.tapAt(first->enterButton()->convertToWorldSpace({30, 30}));
    driver.step();
    ASSERT_EQ(fights().size(), 1u);
    EXPECT_EQ(fights()[0].kind, 1);
}

TEST_F(MapScreensTest, TheSweepShowsARichPurseWholeAndSendsTheChosenTimes) {
    player.setSectionIdSelected(1101);
    auto purse = player.getPlayerResource();
    purse.silver = 5'000'000'000ull;  // beyond 32 bits
    purse.energy = 4;
    player.setPlayerResource(purse);
    BaseScene& scene = driver.newScene();
    auto dialog = FightBatNormalLayer::createSelf(&scene, true);
    ASSERT_TRUE(dialog);
    driver.step(2);
    EXPECT_TRUE(driver.shows("5000000000"));
    EXPECT_EQ(dialog->times(), 1);
    dialog->stepper()->setValue(3, true);
    driver.step();
    EXPECT_EQ(dialog->times(), 3);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("开始扫荡"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{371});
}

TEST_F(MapScreensTest, TheTrackerAcceptsOnceAndClosesWhenNothingIsLeftToDo) {
    auto missions = player.getPlayerMissionMap();
    missions.clear();
    missions[501] = {.playerMissionId = 501, .missionId = 1, .missionState = 1};
    player.setPlayerMissionMap(missions);
    player.setMissionAutoShow(false);
    BaseScene& scene = driver.newScene();
    auto tracker = MissionTraceLayer::createSelf(&scene, true);
    ASSERT_TRUE(tracker);
    driver.step();
    tracker->changeMissionPanel(501);
    driver.wait(0.3f);
    ASSERT_TRUE(tracker->panelOpen());
    driver.clearSent();
    // Two pages of talk, then the last tap accepts; a quick second tap sends nothing more.
    for (int tap = 0; tap < 4; ++tap) tracker->onMission(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{201});

    // The mission is taken (a talk), its panel opens again: below level 20 there is no close button, and the last
    // tap, which has nothing to do, closes it.
    missions[501].missionState = 2;
    player.setPlayerMissionMap(missions);
    SCmd201 reply;
    reply.playerMissionId = 501;
    reply.code = 7;
    engine::post(SCmd201::kNotification, reply);
    driver.step();
    if (!tracker->panelOpen()) tracker->changeMissionPanel(501);
    driver.wait(0.3f);
    ASSERT_TRUE(tracker->panelOpen());
    EXPECT_FALSE(tracker->boundMember("mMissionPanelCloseMenu")->isVisible());
    for (int tap = 0; tap < 5 && tracker->panelOpen(); ++tap) tracker->onMission(nullptr);
    EXPECT_FALSE(tracker->panelOpen());
}

TEST_F(MapScreensTest, TheTownFigureReportsItsStopOnce) {
    BaseScene& scene = driver.newScene();
    auto town = MoveLayer::createSelf(&scene, true);
    ASSERT_TRUE(town);
    driver.step();
    TiledLayer& map = *town->tiledLayer();
    ASSERT_NE(map.getPlayer(), nullptr);
    // A body that a tap can find: the other players are tapped by theirs.
    EXPECT_GT(map.getPlayer()->contentSize().height, 0);
    const engine::Vec2 from = map.getPlayer()->position();
    driver.clearSent();
    // A tap a little way down the street: the figure walks there and reports once.
    driver.tapAt(map.getTileMap()->convertToWorldSpace(from + engine::Vec2(0, -60)));
    driver.step(30);
    EXPECT_LT(map.getPlayer()->position().y, from.y - 50);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{996});
    // A tap on the figure's own feet walks nowhere and reports nothing.
    driver.clearSent();
    driver.tapAt(map.getTileMap()->convertToWorldSpace(map.getPlayer()->position()));
    driver.step(10);
    EXPECT_TRUE(driver.sentNumbers().empty());
}

}  // namespace

namespace {

TEST_F(MapScreensTest, ReachingTheCampOpensTheChapterMapByTheWorldMap) {
    BaseScene& scene = driver.newScene();
    auto town = MoveLayer::createSelf(&scene, true);
    driver.step();
    TiledLayer& map = *town->tiledLayer();
    std::vector<uint32_t> reached;
    engine::Observers observers;
    observers.add(mapevent::kNpcEventWithId, [&](const mapNpcInfo& info) { reached.push_back(info.id); });
    const auto camp = std::ranges::find_if(map.objects(), [](const auto& entry) { return entry.second.id == 60; });
    ASSERT_NE(camp, map.objects().end());
    engine::Node* node = map.getTileMap()->childByTag(static_cast<int>(camp->first));
    ASSERT_NE(node, nullptr);
    driver.tapAt(map.getTileMap()->convertToWorldSpace(node->position() + engine::Vec2(0, 20)));
    driver.step(80);
    EXPECT_EQ(reached, std::vector<uint32_t>{60});
    EXPECT_TRUE(TiledLayer::needAppend);
}

}  // namespace

namespace {

TEST_F(MapScreensTest, AnotherPlayerOnTheTownIsShownNamedAndTappedOnlyWhileShown) {
    BaseScene& scene = driver.newScene();
    scene.setSceneID(10);
    auto town = MoveLayer::createSelf(&scene, true);
    driver.step();
    TiledLayer& map = *town->tiledLayer();
    const engine::Vec2 own = map.tileCoordForPosition(map.getPlayer()->position());
    player.getOnlinePlayerMap()[7001] = {.playerId = 7001,
                                         .roleName = "貂蝉",
                                         .mapId = 1,
                                         .x = static_cast<uint16_t>(own.x + 2),
                                         .y = static_cast<uint16_t>(own.y),
                                         .npcId = 3,
                                         .roleLevel = 31};
    engine::post(SCmd994::kNotification, SCmd994{});
    driver.step();
    ASSERT_EQ(map.figures().size(), 1u);
    EXPECT_TRUE(driver.shows("貂蝉 Lv31"));
    engine::Sprite& other = *map.figures().at(7001);
    const engine::Rect box = walk::tapBox(other.boundingBox());
    const engine::Vec2 middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};

    // Hidden by the settings, the figure takes no tap: the tap walks there instead.
    engine::post(mapevent::kShowOtherPlayer, false);
    driver.tapAt(map.getTileMap()->convertToWorldSpace(middle));
    driver.step();
    EXPECT_FALSE(map.bubble()->isVisible());

    engine::post(mapevent::kShowOtherPlayer, true);
    driver.tapAt(map.getTileMap()->convertToWorldSpace(middle));
    driver.step();
    EXPECT_TRUE(map.bubble()->isVisible());
    EXPECT_EQ(map.bubble()->playerId(), 7001u);
    EXPECT_EQ(map.bubble()->playerName(), "貂蝉");

    // The player leaves: the figure goes with it.
    player.getOnlinePlayerMap().erase(7001);
    engine::post(SCmd995::kNotification, SCmd995{});
    driver.step();
    EXPECT_TRUE(map.figures().empty());
}

}  // namespace
