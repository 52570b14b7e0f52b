/*
 * Plays the map screens through the test driver: the chapter map with its popups and panels, the
 * sweep dialog, the mission tracker, the town and the world map. A test prepares the shared
 * Player, opens a scene or panel, then feeds it taps and posted messages, and reads the result
 * from the nodes, the recorded requests and the list of fights asked for. The fight screen's
 * opener is replaced, so a fight ends as an entry in that list. The Player and a few static flags
 * live longer than one test, so state has to be set before a screen is built and put back where a
 * later test would notice it. Scene changes, walks and animations need frames to pass before their
 * result can be read.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/base/Shared.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/timeline/Timeline.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/requests/Activities.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Phones.h"
#include "tests/support/Support.h"
#include "tests/views/components/Catcher.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TransitionScene.h"
#include "views/map/ChapterTableViewCell.h"
#include "views/map/FightBatNormalLayer.h"
#include "views/map/MapInfoLayer.h"
#include "views/map/MapScene.h"
#include "views/map/MissionTraceLayer.h"
#include "views/map/MoveLayer.h"
#include "views/map/NewMapOpenLayer.h"
#include "views/map/TiledLayer.h"
#include "views/menu/MenuNode.h"

namespace {

/// The fights that the maps asked for, in order.
std::vector<OpenArgs>& fights() {
    // One list for the whole process, so the fixture's constructor empties it before each test.
    static std::vector<OpenArgs> asked;
    return asked;
}

/// The first child of `parent` that is a `T`, or null.
template <class T>
T* childOf(engine::Node& parent) {
    // Looks at direct children only, in the order the parent holds them. A subclass of T counts as
    // well.
    for (const auto& child : parent.children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    }
    return nullptr;
}

class MapScreensTest : public testing::Test {
protected:
    // The starting point shared by the tests: a level 5 player with map 1111 open and section 1110
    // won with two stars. Map 1111 gets no record here, so its section counts as open but not won.
    MapScreensTest() {
        standIns.emplace_back("fight", [](const OpenArgs& args) { fights().push_back(args); });
        fights().clear();
        player.getPlayerRole().npcId = 1;
        player.getPlayerRole().roleLevel = 5;
        player.setMapIdOpen(1111);
        // Works on a copy, so the change reaches the player only through the setter below.
        auto maps = player.getPlayerMapMap();
        maps[1110] = {.playerMapId = 11011, .mapId = 1110, .mapStar = 2};
        player.setPlayerMapMap(std::move(maps));
        // A raised flag makes the chapter map begin with the walk, and then there is no map layer
        // at first. Being static it would carry over from one test to the next, so it is lowered
        // on both sides of each.
        TiledLayer::needAppend = false;
    }
    ~MapScreensTest() override { TiledLayer::needAppend = false; }

    /// Runs `scene` as the game would, a frame later.
    template <class T>
    T& run(engine::Ref<T> scene) {
        // The director holds the scene from here on. The returned reference is good only until
        // another scene takes its place.
        engine::director().replaceScene(scene);
        driver.step();
        return *scene;
    }

    /// The chapter map of the first chapter, and its page.
    ChapterTableViewCell* firstPage() {
        // The map picks its opening page from this while it is being built, so it has to be set
        // first.
        player.setChapterIdSelected(1);
        MapScene& scene = run(MapScene::create());
        driver.step();
        auto* layer = scene.childByTag<MapLayer>(MapScene::kMapLayerTag);
        // The layer is missing while the walk is on, and the caller's assertion then reports a
        // null page.
        if (!layer) return nullptr;
        // Cells count from 0 while pages and chapters count from 1, so cell 0 is the page of the
        // first chapter.
        return dynamic_cast<ChapterTableViewCell*>(layer->chapters()->getTableView()->cellAtIndex(0));
    }

    /// The home screen's tracker of the player's one mission, its panel open, and nothing sent yet.
    engine::Ref<MissionTraceLayer> openTracker(const playerMission& only) {
        auto missions = player.getPlayerMissionMap();
        // Whatever missions the shared player still had are dropped, so the tracker has just this
        // one to show.
        missions.clear();
        missions[only.playerMissionId] = only;
        player.setPlayerMissionMap(missions);
        // Starts each tracker test from the same state. The missions message can raise the flag
        // again.
        player.setMissionAutoShow(false);
        auto tracker = MissionTraceLayer::createSelf(&driver.newScene(), true);
        // A tracker that could not be built goes back as null, for the caller to assert on.
        if (!tracker) return tracker;
        driver.step();
        tracker->changeMissionPanel(only.playerMissionId);
        // Gives the panel time to finish opening before a test taps it.
        driver.wait(0.3f);
        // Requests made while opening are forgotten, so sentNumbers() lists just what the test
        // itself causes.
        driver.clearSent();
        return tracker;
    }

    /// The sweep dialog of section 1110 on a new scene, with the purse as `adjust` leaves it.
    template <class Adjust>
    engine::Ref<FightBatNormalLayer> openSweep(Adjust adjust) {
        // The section and the purse are both in place before the dialog is built, since it works
        // out its proposal on opening.
        player.setSectionIdSelected(1110);
        auto purse = player.getPlayerResource();
        // The caller changes the copy in place, and the setter on the next line hands it to the
        // player.
        adjust(purse);
        player.setPlayerResource(purse);
        auto dialog = FightBatNormalLayer::createSelf(&driver.newScene(), true);
        driver.step(2);
        return dialog;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    test::Driver driver;
    /// Other features' screens, stood in for while the test runs.
    std::vector<test::ScopedOpener> standIns;
    Player& player = *Player::sharedPlayer();
};

TEST_F(MapScreensTest, TheChapterMapCarriesTheMenuStripAndCentresItsTable) {
    player.setChapterIdSelected(1);
    MapScene& scene = run(MapScene::create());
    auto* layer = scene.childByTag<MapLayer>(MapScene::kMapLayerTag);
    ASSERT_NE(layer, nullptr);
    // The member is bound by name in the layout. The cast fails if the layout put a plain node
    // there.
    auto* strip = dynamic_cast<MenuNode*>(layer->boundMember("mBottomMenu"));
    ASSERT_NE(strip, nullptr) << "the shared menu strip, not a bare node";
    ASSERT_NE(strip->otherMenu(), nullptr);
    EXPECT_NE(strip->otherMenu()->childByTag(71), nullptr) << "with its function buttons";
    EXPECT_NE(strip->mainMenu()->childByTag(140), nullptr);
    EXPECT_EQ(layer->chapters()->getTableView()->position(), (engine::Vec2{0.5, 0.5}));
}

TEST_F(MapScreensTest, APushedChapterMapGoesBackToTheSceneBelowAndATouchedPageNamesItsChapter) {
    BaseScene& below = driver.newScene();
    player.setChapterIdSelected(1);
    auto map = MapScene::create();
    // A map marked as pushed goes back by popping to the scene below. Without the mark, the way
    // back leads to the home scene, as the phone tests at the end show.
    map->setPushed(true);
    engine::director().pushScene(map);
    driver.step(2);
    auto* layer = map->childByTag<MapLayer>(MapScene::kMapLayerTag);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->childByTag(MapLayer::kBackgroundTag), layer->boundMember("mBgSprite"));
    EXPECT_EQ(layer->childByTag(MapLayer::kChaptersTag), layer->chapters());
    engine::TableView& table = *layer->chapters()->getTableView();
    engine::TableViewCell* page = table.cellAtIndex(0);
    ASSERT_NE(page, nullptr);
    // The cell is tagged with its index, 0, yet the touch further down must report chapter 1.
    EXPECT_EQ(page->tag(), 0);
    // Declared before the observers that write to it, so it outlives them.
    std::vector<int> clicked;
    engine::Observers heard;
    heard.add(ChapterTableViewDelegate::kClickChapter, [&](int chapter) { clicked.push_back(chapter); });
    layer->chapters()->tableCellTouched(table, *page);
    EXPECT_EQ(clicked, std::vector<int>{1});

    ASSERT_TRUE(driver.tap("返回"));
    driver.step();
    EXPECT_EQ(engine::director().runningScene(), &below);
    // One scene left on the stack means the map was popped, not covered by another scene.
    EXPECT_EQ(engine::director().sceneStack().size(), 1u);
}

TEST_F(MapScreensTest, TheLoadingSceneReadsTheMapTablesWholeBeforeTheChapterMap) {
    driver.newScene();
    // Checked beforehand, because tables already read whole would make the checks at the end prove
    // nothing.
    ASSERT_FALSE(tables::BaseMapItem::sharedBaseMapItem().loadedWhole());
    ASSERT_FALSE(tables::BaseNpc::sharedBaseNpc().loadedWhole());
    player.setChapterIdSelected(1);
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(MapScene::kSceneId, true));
    // Loading is spread over frames, so the chapter map is waited for rather than expected at
    // once.
    ASSERT_TRUE(driver.waitFor([] { return dynamic_cast<MapScene*>(engine::director().runningScene()) != nullptr; }));
    EXPECT_TRUE(tables::BaseMap::sharedBaseMap().loadedWhole());
    EXPECT_TRUE(tables::BaseMapItem::sharedBaseMapItem().loadedWhole());
    EXPECT_TRUE(tables::BaseNpc::sharedBaseNpc().loadedWhole());
}

TEST_F(MapScreensTest, TheWalkToAChapterEndsOnTheChapterMap) {
    TiledLayer::needAppend = true;
    player.setChapterIdSelected(1);
    // The figure starts from a place other than chapter 1, and the walk's end must set this to 1.
    player.setCurrentMapScene(0);
    MapScene& scene = run(MapScene::create());
    ASSERT_NE(scene.childByTag(MapScene::kWalkTag), nullptr);
    EXPECT_EQ(scene.childByTag(MapScene::kWalkTag)->zOrder(), MapScene::kWalkZ);
    // The walk and the map layer take turns: the layer is added only when the figure has arrived.
    EXPECT_EQ(scene.childByTag(MapScene::kMapLayerTag), nullptr);
    driver.step(60);  // the figure walks to the chapter's camp
    EXPECT_EQ(scene.childByTag(MapScene::kWalkTag), nullptr);
    EXPECT_NE(scene.childByTag(MapScene::kMapLayerTag), nullptr);
    EXPECT_EQ(player.getCurrentMapScene(), 1);
    EXPECT_TRUE(driver.shows("岭下小道"));
}

TEST_F(MapScreensTest, WithNoChapterChosenTheChapterMapShowsAtOnce) {
    // The flag asks for a walk, so it is the chapter alone that must keep the walk from starting.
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

TEST_F(MapScreensTest, AFirstVisitOpensOnTheChapterOfTheHighestOpenedMap) {
    // A marker rather than a chosen chapter. Building the map replaces it with the chapter of the
    // highest opened map, here 1111, which gives chapter 1.
    player.setChapterIdSelected(PlayerMapState::kFirstChapter);
    MapScene& scene = run(MapScene::create());
    auto* layer = scene.childByTag<MapLayer>(MapScene::kMapLayerTag);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(player.getChapterIdSelected(), 1);
    EXPECT_EQ(layer->chapters()->getTableViewData(), std::vector<uint16_t>{1});
    // The page index of the table counts from 1, unlike the index of its cells.
    EXPECT_EQ(layer->chapters()->getTableView()->getPageIndex(), 1);
    EXPECT_EQ(layer->chapters()->childByTag(ChapterTableViewDelegate::kBarTag), nullptr) << "one chapter, no dots";
}

TEST_F(MapScreensTest, TheChapterTableStartsOnTheSelectedChapterUnderItsDots) {
    struct Case {
        uint16_t selected;
        int page;
    };
    // Chapter 9 is not in the list, so the table falls back to its last page, 3.
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{9, 3}}) {
        player.setChapterIdSelected(c.selected);
        auto chapters = ChapterTableViewDelegate::create();
        // The data goes in before initTableView, which builds the pages and the dots from it.
        chapters->setTableViewData({1, 2, 3});
        chapters->initTableView();
        driver.newScene().addChild(chapters);
        driver.step();
        EXPECT_EQ(chapters->getTableView()->getPageIndex(), c.page) << c.selected;
        auto* bar = chapters->childByTag<TableViewBar>(ChapterTableViewDelegate::kBarTag);
        ASSERT_NE(bar, nullptr) << c.selected;
        EXPECT_EQ(bar->pageCount(), 3);
        EXPECT_EQ(bar->width(), 30);
        EXPECT_EQ(bar->zOrder(), ChapterTableViewDelegate::kBarZ);
        const engine::Size window = engine::winSize();
        // Half the window's width and 15 percent of its height, so the dots stay in proportion on
        // other window sizes.
        EXPECT_EQ(bar->position(), (engine::Vec2{window.width * 0.5f, window.height * 0.15f}));
        (void)test::complained("ui_scene/zhangjie");  // the sample pack draws only the first chapter
    }
}

TEST_F(MapScreensTest, TheChapterTableNamesTheChapterOfEachPageAndHidesTheGuideWhileTouched) {
    player.setChapterIdSelected(2);
    std::vector<int> clicked;
    engine::Observers heard;
    // Listening starts before the table enters the scene, because entering already reports the
    // selected chapter.
    heard.add(ChapterTableViewDelegate::kClickChapter, [&](int chapter) { clicked.push_back(chapter); });
    BaseScene& scene = driver.newScene();
    auto guide = engine::make<engine::Node>();
    // The table finds the guide by its tag, so a plain node is enough to stand for it.
    scene.addChild(guide, 1000, ChapterTableViewDelegate::kGuideTag);
    auto chapters = ChapterTableViewDelegate::create();
    chapters->setTableViewData({1, 2, 3});
    chapters->initTableView();
    scene.addChild(chapters);
    driver.step();
    EXPECT_EQ(clicked, std::vector<int>{2}) << "the selected chapter, on entering";

    const std::string name = ChapterTableViewDelegate::kTableName;
    clicked.clear();
    // With three pages the valid numbers run from 1 to 3. The values 0 and 4 lie just outside and
    // must report nothing.
    for (const int page : {0, 1, 3, 4}) engine::post(name, page);
    EXPECT_EQ(clicked, (std::vector<int>{1, 3})) << "only pages of the table";

    engine::post(name + kClickSuffix, 3);
    EXPECT_EQ(chapters->getTableView()->getPageIndex(), 3);
    // Page 3 lies two window widths in, and the content moves left to show it, hence the minus
    // sign.
    EXPECT_EQ(chapters->getTableView()->contentOffset().x, -2 * engine::winSize().width);

    engine::post(name + kTouchBeganSuffix);
    EXPECT_FALSE(guide->isVisible());
    // The value sent along is how long the snap takes. The guide may come back only after that
    // time, and here the table still stands on page 3.
    engine::post(name + kAdjustAnimDelaySuffix, 0.3f);
    driver.wait(0.5f);
    EXPECT_FALSE(guide->isVisible()) << "shown again only on the second page";
    // Moves without an animation, so the table is already on the second page when the next snap is
    // announced.
    chapters->getTableView()->moveToPage(2, engine::winSize(), 0);
    engine::post(name + kAdjustAnimDelaySuffix, 0.3f);
    driver.wait(0.1f);
    EXPECT_FALSE(guide->isVisible()) << "not before the snap is over";
    // Now 0.5 s after the notice, past its 0.3 s.
    driver.wait(0.4f);
    EXPECT_TRUE(guide->isVisible());
    // A second snap while the first is still due: the first still shows the guide when it is over.
    engine::post(name + kAdjustAnimDelaySuffix, 0.3f);
    // At 0.15 s a touch hides the guide and a second snap is announced, due at 0.65 s. By 0.35 s
    // the first one, due at 0.3 s, has shown the guide again, so neither the touch nor the later
    // snap cancels it.
    driver.wait(0.15f);
    engine::post(name + kTouchBeganSuffix);
    engine::post(name + kAdjustAnimDelaySuffix, 0.5f);
    driver.wait(0.2f);
    EXPECT_TRUE(guide->isVisible());
    engine::post(name + kTouchBeganSuffix);
    // That makes 0.75 s in all, past the 0.65 s at which the second snap ends.
    driver.wait(0.4f);
    EXPECT_TRUE(guide->isVisible()) << "and the second when its own is over";
    // What the table's notices call, by the names other lists call them by.
    chapters->hide();
    EXPECT_FALSE(guide->isVisible());
    // The guide comes back after the time given, which the wait below outlasts.
    chapters->show(0.2f);
    driver.wait(0.3f);
    EXPECT_TRUE(guide->isVisible());
    (void)test::complained("ui_scene/zhangjie");
}

TEST_F(MapScreensTest, ANeverWonSectionFightsAtOnceAndAWonOneOpensItsPopup) {
    ChapterTableViewCell* cell = firstPage();
    ASSERT_NE(cell, nullptr);
    // The second section is open but was never won; it is not even reachable, so its button is disabled.
    SectionNode* second = cell->section(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->won());
    EXPECT_FALSE(second->enterButton()->isEnabled());
    // The opened maps end with the second section, so the third is not drawn at all.
    EXPECT_FALSE(cell->section(3)->isVisible());

    SectionNode* first = cell->section(1);
    ASSERT_TRUE(first->won());
    // The point is in the button's own space, a little way in from its corner, and is turned into
    // a window position for the tap.
    driver.tapAt(first->enterButton()->convertToWorldSpace({30, 30}));
    driver.step();
    // The tap stores the section on the player, where the panels opened from it read it.
    EXPECT_EQ(player.getSectionIdSelected(), 1110);
    // Popups are tagged by section number above a base of their own, so each section's popup can
    // be found without a pointer to it.
    EXPECT_NE(cell->childByTag(ChapterTableViewCell::kPopupTagBase + 1), nullptr);
    EXPECT_TRUE(fights().empty());

    // Once the record says it was never won, a tap fights at once.
    first->showStars(0);
    driver.tapAt(first->enterButton()->convertToWorldSpace({30, 30}));
    driver.step();
    ASSERT_EQ(fights().size(), 1u);
    // Kind 1 is a fight on a map section; a fight against another player carries kind 6.
    EXPECT_EQ(fights()[0].kind, 1);
}

TEST_F(MapScreensTest, TheMissionsMessageGuidesAGuidedMissionAndTheMenuStripEndsTheGuide) {
    // The guided missions come from the game's configuration, so the test takes the first of them
    // instead of naming an id.
    const auto& guided = GameConfig::sharedGameConfig().getMissionGuilderRow();
    ASSERT_FALSE(guided.empty());
    auto tracker = openTracker({.playerMissionId = 501, .missionId = guided.front(), .missionState = 2});
    ASSERT_TRUE(tracker);
    tracker->changeMissionPanel(501);
    // The message that follows says nothing itself. The tracker takes the selected mission from
    // the player, so both ids have to be set before it is posted.
    player.setMissionMainPlayerMissionIdSelected(501);
    player.setMissionIdMainSelected(guided.front());
    // Lowered once more, so that finding it raised below is the message's doing.
    player.setMissionAutoShow(false);
    engine::TimelineManager* timelines = engine::timelinesOf(tracker.get());
    ASSERT_NE(timelines, nullptr);

    engine::post(SCmd200::kNotification, SCmd200{});
    EXPECT_TRUE(player.getMissionAutoShow());
    // Only the beginning of the timeline's name is compared, so any of the guiding timelines will
    // do.
    EXPECT_TRUE(timelines->running().starts_with("forceGuilder")) << timelines->running();
    // The notice that ends the guide. The timeline must drop back to its normal state within the
    // call, with no frame in between.
    engine::post("HIDE_OTHER_NODE", 1);
    EXPECT_EQ(timelines->running(), "normal");
}

TEST_F(MapScreensTest, TheSweepShowsARichPurseWholeAndSendsTheChosenTimes) {
    auto dialog = openSweep([](auto& purse) {
        purse.silver = 5'000'000'000ull;  // beyond 32 bits
        // Enough for the three sweeps chosen below.
        purse.energy = 4;
    });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(driver.shows("5000000000"));
    // No mission asks for more on this section, so a single sweep is proposed.
    EXPECT_EQ(dialog->times(), 1);
    // The dialog has to follow the stepper by itself, since times() is read from the dialog and
    // not from the control.
    dialog->stepper()->setValue(3, true);
    driver.step();
    EXPECT_EQ(dialog->times(), 3);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("开始扫荡"));
    // One request covers all three sweeps, not one request for each.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{371});
}

TEST_F(MapScreensTest, TheTrackerAcceptsOnceAndClosesWhenNothingIsLeftToDo) {
    auto tracker = openTracker({.playerMissionId = 501, .missionId = 1, .missionState = 1});
    ASSERT_TRUE(tracker);
    ASSERT_TRUE(tracker->panelOpen());
    // A copy taken while the mission is still untaken. It is changed and handed back further down.
    auto missions = player.getPlayerMissionMap();
    // Two pages of talk, then the last tap accepts; a quick second tap sends nothing more.
    for (int tap = 0; tap < 4; ++tap) tracker->onMission(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{201});

    // The mission is taken (a talk), its panel opens again: below level 20 there is no close button, and the last
    // tap, which has nothing to do, closes it.
    missions[501].missionState = 2;
    // The record changes before the reply is posted, so whatever the tracker reads while it
    // handles the reply already shows the mission as taken.
    player.setPlayerMissionMap(missions);
    SCmd201 reply;
    reply.playerMissionId = 501;
    reply.code = 7;
    engine::post(SCmd201::kNotification, reply);
    driver.step();
    // The reply may have opened the panel already, so the call is made only when it is still
    // closed.
    if (!tracker->panelOpen()) tracker->changeMissionPanel(501);
    driver.wait(0.3f);
    ASSERT_TRUE(tracker->panelOpen());
    // The fixture's player is level 5, and the panel may be closed by hand only from level 20 on.
    EXPECT_FALSE(tracker->boundMember("mMissionPanelCloseMenu")->isVisible());
    // Bounded at five taps, so a panel that refuses to close ends in a failed check instead of an
    // endless loop.
    for (int tap = 0; tap < 5 && tracker->panelOpen(); ++tap) tracker->onMission(nullptr);
    EXPECT_FALSE(tracker->panelOpen());
}

TEST_F(MapScreensTest, AnAcceptedOrDoneMissionIsSealedAndARefusalIsNot) {
    auto tracker = openTracker({.playerMissionId = 501, .missionId = 1, .missionState = 1});
    ASSERT_TRUE(tracker);
    // The count before any seal. Each round must come back to it, or the next one would start with
    // a child too many.
    const size_t bare = tracker->children().size();
    // Codes 2 and 5 put up the seal, and 7 is the refusal that does not.
    for (const int code : {2, 5, 7}) {
        SCmd201 reply;
        reply.playerMissionId = 501;
        reply.code = static_cast<int8_t>(code);
        engine::post(SCmd201::kNotification, reply);
        driver.step();
        ASSERT_EQ(tracker->children().size(), bare + (code == 7 ? 0 : 1)) << code;
        if (code == 7) continue;
        // The seal was added last, so it is the last child. The reference ends with the seal and
        // is not used after the longer wait below.
        const engine::Node& seal = *tracker->children().back();
        // In the middle across, at two thirds of the window's height.
        EXPECT_EQ(seal.position(), (engine::Vec2{engine::winSize().width * 0.5f, engine::winSize().height * 2 / 3}));
        driver.wait(0.3f);
        // The seal is animated in and must have settled at its plain size within 0.3 s.
        EXPECT_NEAR(seal.scaleX(), 1.0f, 0.01f) << code;
        // By 1.6 s in all the seal has removed itself.
        driver.wait(1.3f);
        EXPECT_EQ(tracker->children().size(), bare) << "the seal goes by itself";
    }
}

TEST_F(MapScreensTest, AHandInLeftUnansweredLetsThePlayerGoAndTryAgain) {
    // State 3 is a mission ready to be handed in, so the last tap sends the hand-in rather than an
    // acceptance.
    auto tracker = openTracker({.playerMissionId = 502, .missionId = 2, .missionState = 3});
    ASSERT_TRUE(tracker);
    ASSERT_TRUE(tracker->panelOpen());
    ASSERT_FALSE(tracker->boundMember("mMissionPanelCloseMenu")->isVisible());  // below level 20
    // One page of talk, then the hand-in, whose reply the server refuses or the connection loses.
    tracker->onMission(nullptr);
    tracker->onMission(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{202});
    // No answer has come yet, and until then the panel stays open and locked.
    ASSERT_TRUE(tracker->panelOpen());
    // Outlasts the lock. Below level 20 there is no close button, so without this way out a lost
    // reply would hold the player in the panel.
    driver.wait(3.2f);
    EXPECT_FALSE(tracker->panelOpen());
    EXPECT_FALSE(tracker->sending());

    // An answer that comes after all leaves the panel closed; the tracker opens it again and the hand-in is sent
    // again.
    SCmd202 late;
    late.playerMissionId = 502;
    late.code = 1;
    engine::post(SCmd202::kNotification, late);
    driver.step();
    EXPECT_FALSE(tracker->panelOpen());
    // Opens the panel the way the player would, through the tracker's own button, and not by the
    // fixture's shortcut.
    tracker->onMainMissionMenu(nullptr);
    driver.wait(0.3f);
    ASSERT_TRUE(tracker->panelOpen());
    // Forgets the first hand-in, so the single 202 below is the repeated one and shows that the
    // lock is really gone.
    driver.clearSent();
    tracker->onMission(nullptr);
    tracker->onMission(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{202});

    // Answered in time, the reply closes the panel and the lock lets go without touching it again.
    engine::post(SCmd202::kNotification, late);
    driver.step();
    EXPECT_FALSE(tracker->panelOpen());
    // Waits past the moment at which the lock of the second hand-in would have run out. It must
    // not open the closed panel again.
    driver.wait(3.2f);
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
    // A copy of the position, since the figure is about to move.
    const engine::Vec2 from = map.getPlayer()->position();
    // Opening the town may send requests of its own, and they would spoil the count below.
    driver.clearSent();
    // A tap a little way down the street: the figure walks there and reports once.
    driver.tapAt(map.getTileMap()->convertToWorldSpace(from + engine::Vec2(0, -60)));
    driver.step(30);
    // The tap lies 60 points down, and 10 points of slack are left because the figure need not
    // stop exactly there.
    EXPECT_LT(map.getPlayer()->position().y, from.y - 50);
    // The stop is reported once for the whole walk, not once for each step of it.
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
    // Finds the camp by its id, 60. The key it is stored under is a different number and serves as
    // the tag of its node on the tile map.
    const auto camp = std::ranges::find_if(map.objects(), [](const auto& entry) { return entry.second.id == 60; });
    // Checked before use, because the iterator is dereferenced on the next line.
    ASSERT_NE(camp, map.objects().end());
    engine::Node* node = map.getTileMap()->childByTag(static_cast<int>(camp->first));
    ASSERT_NE(node, nullptr);
    // Aims 20 points above the node's position, so the tap lands on the picture and not at its
    // foot.
    driver.tapAt(map.getTileMap()->convertToWorldSpace(node->position() + engine::Vec2(0, 20)));
    // Enough frames for the figure to walk all the way, as the event comes on arrival and not on
    // the tap.
    driver.step(80);
    EXPECT_EQ(reached, std::vector<uint32_t>{60});
    // The raised flag is what makes the chapter map start with the walk.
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
    // Places are sent as tile coordinates, so the player's own position is converted first and the
    // other player is put two tiles to the side.
    const engine::Vec2 own = map.tileCoordForPosition(map.getPlayer()->position());
    player.getOnlinePlayerMap()[7001] = {.playerId = 7001,
                                         .roleName = "貂蝉",
                                         .mapId = 1,
                                         .x = static_cast<uint16_t>(own.x + 2),
                                         .y = static_cast<uint16_t>(own.y),
                                         .npcId = 3,
                                         .roleLevel = 31};
    // The message is empty: the figures are made from the player's map of others, so the entry
    // above has to be there before it is posted.
    engine::post(SCmd994::kNotification, SCmd994{});
    driver.step();
    // The player's own figure is not counted among these.
    ASSERT_EQ(map.figures().size(), 1u);
    EXPECT_TRUE(driver.shows("貂蝉 Lv31"));
    // Belongs to the map and is gone once the player has left, so it must not be used after the
    // last part of the test.
    engine::Sprite& other = *map.figures().at(7001);
    // Taps are tested against a box derived from the drawn one, so its middle is a sure hit.
    const engine::Rect box = walk::tapBox(other.boundingBox());
    const engine::Vec2 middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};

    // Hidden by the settings, the figure takes no tap: the tap walks there instead.
    engine::post(mapevent::kShowOtherPlayer, false);
    driver.tapAt(map.getTileMap()->convertToWorldSpace(middle));
    driver.step();
    // The same point is tapped again once the figures are shown, so the setting is the one
    // difference between the two taps.
    EXPECT_FALSE(map.bubble()->isVisible());

    engine::post(mapevent::kShowOtherPlayer, true);
    driver.tapAt(map.getTileMap()->convertToWorldSpace(middle));
    driver.step();
    EXPECT_TRUE(map.bubble()->isVisible());
    // Over the tapped box, at six tenths of the figure's height.
    EXPECT_FLOAT_EQ(map.bubble()->position().y, other.position().y + 0.6f * other.boundingBox().size.height);
    // The bubble has to hold the player's id, as its buttons act on that later.
    EXPECT_EQ(map.bubble()->playerId(), 7001u);
    EXPECT_EQ(map.bubble()->playerName(), "貂蝉");

    // The player leaves: the figure goes with it.
    player.getOnlinePlayerMap().erase(7001);
    // Here too the entry is erased first. The message only tells the map to compare its figures
    // with the players that are left.
    engine::post(SCmd995::kNotification, SCmd995{});
    driver.step();
    EXPECT_TRUE(map.figures().empty());
}

}  // namespace

namespace {

TEST_F(MapScreensTest, APageFollowsItsStarsAndASecondTapClosesThePopup) {
    ChapterTableViewCell* cell = firstPage();
    ASSERT_NE(cell, nullptr);
    SectionNode& first = *cell->section(1);
    const auto stars = [&first] {
        int shown = 0;
        // The three stars have consecutive tags, so the visible ones can be counted in a loop.
        for (int tag = SectionNode::kFirstStarTag; tag < SectionNode::kFirstStarTag + 3; ++tag)
            shown += first.childByTag(tag)->isVisible() ? 1 : 0;
        return shown;
    };
    ASSERT_EQ(stars(), 2);
    // Two records at once (a whole list) change no stars; one record of this chapter does, three at most.
    SCmd190 list;
    // The first record would raise section 1110 to three stars if the page took it, so staying at
    // two shows that the list as a whole was passed over.
    list.playerMapRow = {{.mapId = 1110, .mapStar = 3}, {.mapId = 1111, .mapStar = 1}};
    engine::post(SCmd190::kNotification, list);
    EXPECT_EQ(stars(), 2);
    SCmd190 one;
    // Nine stars in the record still light three, as a section has no more to show.
    one.playerMapRow = {{.mapId = 1110, .mapStar = 9}};
    engine::post(SCmd190::kNotification, one);
    EXPECT_EQ(stars(), 3);

    const int popupTag = ChapterTableViewCell::kPopupTagBase + 1;
    driver.tapAt(first.enterButton()->convertToWorldSpace({30, 30}));
    // Lets the popup finish opening, so that the second tap meets a settled page.
    driver.wait(0.5f);
    ASSERT_NE(cell->childByTag(popupTag), nullptr);
    driver.tapAt(first.enterButton()->convertToWorldSpace({30, 30}));
    driver.wait(0.5f);
    EXPECT_EQ(cell->childByTag(popupTag), nullptr) << "the second tap on the same section closes its popup";
    EXPECT_TRUE(fights().empty());
}

TEST_F(MapScreensTest, TheCurrentMissionSectionWearsTheMarkerAndTheOthersTheirFrames) {
    struct Case {
        const char* what;
        // Goes into MapScene::GetByPlay: the map was opened in search of a prop, and the marker's
        // words change with it.
        bool byPlay;
        uint8_t stars;
        const char* label;
        // Whether the section's own frame is drawn.
        bool frame;
    };
    const Case cases[] = {
        {"the current mission's section", false, 2, "当前任务关卡", true},
        {"the map that drops a missing prop", true, 2, "道具掉落地图", true},
        {"a current section won with no star", false, 0, "当前任务关卡", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the star count in a copy of the records and hands the copy back.
        auto maps = player.getPlayerMapMap();
        maps[1110].mapStar = c.stars;
        player.setPlayerMapMap(std::move(maps));
        player.setMissionIdMapIdSelected(1110);
        // Static, so it is set in every round. The last case leaves it lowered.
        MapScene::GetByPlay = c.byPlay;
        // Builds a new scene each round, because the page reads the player's state while it is
        // being filled. The settings above have to come first.
        ChapterTableViewCell* cell = firstPage();
        ASSERT_NE(cell, nullptr);
        SectionNode& first = *cell->section(1);
        TipsNode& marker = *cell->marker();
        EXPECT_TRUE(marker.isVisible());
        EXPECT_EQ(marker.getGuilderLabelTTF()->string(), c.label);
        EXPECT_EQ(marker.position(), first.position()) << "the marker stands at the section's own place";
        // The first section lies in the window's left half, so the bubble leans right.
        EXPECT_EQ(marker.anchor(), (engine::Vec2{0.1, 0}));
        // The section of the current mission gets the smaller head background, and the plain
        // section at the end of the test the usual one.
        EXPECT_EQ(first.childByTag<engine::Sprite>(SectionNode::kHeadBackgroundTag)->spriteFrame(),
                  engine::spriteFrameCache().findSpriteFrame("bg/head_s_bg.png"));
        // Two stars show the frame and no star hides it, but the second holds only for the section
        // that wears the marker.
        EXPECT_EQ(first.childByTag(SectionNode::kFirstFrameTag)->isVisible(), c.frame);
    }

    // Any other won section shows its frame, even with no star.
    player.setMissionIdMapIdSelected(0);
    // The record still has no star from the last case, so the missing mission is the one thing
    // that has changed.
    ChapterTableViewCell* cell = firstPage();
    ASSERT_NE(cell, nullptr);
    SectionNode& first = *cell->section(1);
    EXPECT_FALSE(cell->marker()->isVisible());
    EXPECT_TRUE(first.childByTag(SectionNode::kFirstFrameTag)->isVisible());
    EXPECT_EQ(first.childByTag<engine::Sprite>(SectionNode::kHeadBackgroundTag)->spriteFrame(),
              engine::spriteFrameCache().findSpriteFrame("bg/head_bg.png"));
}

TEST_F(MapScreensTest, ASectionShowsTheIconOfItsLastDropOrNoneWithoutDrops) {
    struct Case {
        const char* info;
        bool shown;
        const char* icon;  ///< of the first slot, when shown
    };
    const Case cases[] = {
        {R"({"e": 40})", false, nullptr},
        {R"({"p": null})", false, nullptr},
        {R"({"p": {}})", true, nullptr},
        {R"({"p": {"3001": 1, "1300": 2}})", true, "prop/icon/3001.png"},
    };
    // A p that is absent or null hides the whole drop row, while an empty object shows the row
    // with no icon in it. With 1300 and 3001 the icon is that of 3001, the last in key order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // Rewrites the row in the tables the driver uses. The purge below has to follow the edit
        // and come before the page is built, or the page would show the old row.
        driver.editTables(std::string("UPDATE base_map SET json13 = '") + c.info + "' WHERE map_id = 1110");
        engine::purgeShared<tables::BaseMap>();  // read the row afresh
        ChapterTableViewCell* cell = firstPage();
        ASSERT_NE(cell, nullptr);
        engine::Node& drops = *cell->section(1)->propNode();
        EXPECT_EQ(drops.isVisible(), c.shown);
        // Two props still fill just the first slot.
        for (int slot = 2; slot <= SectionNode::kDropSlots; ++slot) EXPECT_FALSE(drops.childByTag(slot)->isVisible());
        engine::Node& slot = *drops.childByTag(1);
        EXPECT_EQ(slot.isVisible(), c.icon != nullptr);
        if (c.icon) {
            const std::string& path = slot.childByTag<engine::Sprite>(1)->texture()->path();
            // Only the end of the path is compared, so the folder the pack was loaded from does
            // not matter.
            EXPECT_TRUE(path.ends_with(c.icon)) << path;
        }
    }
}

TEST_F(MapScreensTest, APopupMovesTheMarkerForTheGuidedFightOrAMissionOnItsSection) {
    // processParam names the section the fights have to take place on. The two lists differ in
    // nothing else.
    const std::vector<missionProcess> onFirst = {{.processId = 1002, .processParam = 1110, .processNumNeed = 3}};
    const std::vector<missionProcess> elsewhere = {{.processId = 1002, .processParam = 1111, .processNumNeed = 3}};
    struct Case {
        const char* what;
        uint32_t mainMission;
        playerMissionDay daily;
        uint8_t allianceState;  ///< of an alliance mission on the first section, 0 for none
        bool shown;
        const char* openLabel;  ///< null: left as it was
        engine::Vec2 opened;    ///< from the section
        // Also measured from the section, not from where the marker stood while the popup was
        // open.
        engine::Vec2 closed;
    };
    const Case cases[] = {
        {"the guided first fight", 1020, {}, 0, true, nullptr, {30, 30}, {-30, -30}},
        {"a daily mission fought here",
         0,
         {.missionId = 7, .missionState = 2, .missionProcessRow = onFirst},
         0,
         true,
         "推荐使用",
         {30, -30},
         {-30, 30}},
        {"an alliance mission fought here", 0, {}, 2, true, "推荐使用", {30, -30}, {-30, 30}},
        {"a daily mission not yet accepted",
         0,
         {.missionId = 7, .missionState = 1, .missionProcessRow = onFirst},
         0,
         false,
         nullptr,
         {},
         {}},
        {"an alliance mission not yet accepted", 0, {}, 1, false, nullptr, {}, {}},
        {"a daily mission fought elsewhere",
         0,
         {.missionId = 7, .missionState = 2, .missionProcessRow = elsewhere},
         0,
         false,
         nullptr,
         {},
         {}},
    };
    // Taken missions on this section and the guided fight show the marker. A mission in state 1,
    // or one fought on 1111, leaves it hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.setMissionIdMainSelected(c.mainMission);
        // Set in every round, so that a case without a daily mission clears the one before it.
        player.setPlayerCurMissionDay(c.daily);
        std::map<uint32_t, playerMissionAlliance> alliance;
        if (c.allianceState != 0) {
            alliance[40] = {.playerMissionAllianceId = 40, .missionState = c.allianceState};
            alliance[40].missionProcessRow = onFirst;
        }
        player.setPlayerMissionAllianceMap(alliance);
        // The map alone is not enough: the current alliance mission is the one this id names, and
        // 0 means none.
        player.setMissionAllianceId(c.allianceState != 0 ? 40 : 0);
        ChapterTableViewCell* cell = firstPage();
        ASSERT_NE(cell, nullptr);
        SectionNode& first = *cell->section(1);
        TipsNode& marker = *cell->marker();
        // A copy of the section's place, from which the expected marker places are counted.
        const engine::Vec2 at = first.position();
        driver.tapAt(first.enterButton()->convertToWorldSpace({30, 30}));
        driver.wait(0.5f);
        ASSERT_NE(cell->childByTag(ChapterTableViewCell::kPopupTagBase + 1), nullptr);
        EXPECT_EQ(marker.isVisible(), c.shown);
        if (c.openLabel) {
            EXPECT_EQ(marker.getGuilderLabelTTF()->string(), c.openLabel);
        }
        if (c.shown) {
            EXPECT_EQ(marker.position(), at + c.opened);
        }
        driver.tapAt(first.enterButton()->convertToWorldSpace({30, 30}));
        driver.wait(0.5f);
        EXPECT_EQ(cell->childByTag(ChapterTableViewCell::kPopupTagBase + 1), nullptr);
        EXPECT_EQ(marker.isVisible(), c.shown);
        // Closing restores the usual words even where the popup had changed them.
        EXPECT_EQ(marker.getGuilderLabelTTF()->string(), "当前任务关卡");
        // For the guided fight the marker goes from 30 right and 30 up to 30 left and 30 down of
        // the section. The open offset is not carried over.
        EXPECT_EQ(marker.position(), c.shown ? at + c.closed : at) << "a hidden marker still goes to the popup";
    }
}

TEST_F(MapScreensTest, ThePopupSweepsOnlyAWonSectionOnceTheSweepIsOpen) {
    ChapterTableViewCell* cell = firstPage();
    ASSERT_NE(cell, nullptr);
    SectionNode& first = *cell->section(1);
    driver.tapAt(first.enterButton()->convertToWorldSpace({30, 30}));
    // The popup has to settle before its buttons are looked at or tapped.
    driver.wait(0.5f);
    auto* popup = cell->childByTag<SectionItemNode>(ChapterTableViewCell::kPopupTagBase + 1);
    ASSERT_NE(popup, nullptr);
    engine::Node& sweep = *popup->sweepButton();
    EXPECT_FALSE(sweep.isVisible()) << "the sweep is not open yet";
    // A report with stars shows the sweep only once the function is open.
    SCmd500 report;
    // The three reports take the conditions apart: stars without the function, the function
    // without stars, and then both together. Only the last may show the button.
    report.mapStar = 2;
    engine::post(SCmd500::kNotification, report);
    EXPECT_FALSE(sweep.isVisible());
    // The row lists the functions the player has opened, and the sweep is the one entry in it.
    player.setPlayFuncRow({SectionItemNode::kSweepFunc});
    report.mapStar = 0;
    engine::post(SCmd500::kNotification, report);
    EXPECT_FALSE(sweep.isVisible()) << "a lost fight wins no sweep";
    report.mapStar = 1;
    engine::post(SCmd500::kNotification, report);
    EXPECT_TRUE(sweep.isVisible());

    // The details carry the sweep over; the marker goes.
    cell->marker()->setVisible(true);
    ASSERT_TRUE(driver.tap("详情"));
    driver.wait(0.5f);
    // Searched among the direct children of the scene, because the panel must hang there and not
    // inside the popup.
    auto* panel = childOf<MapInfoLayer>(driver.scene());
    ASSERT_NE(panel, nullptr) << "the panel opens on the running scene";
    EXPECT_TRUE(panel->boundMember("mBatButton")->isVisible());
    EXPECT_FALSE(cell->marker()->isVisible());
    // Takes the panel away first, so the sweep dialog opens with nothing left over it.
    panel->onPanelClose(nullptr);
    driver.step();

    // The sweep dialog opens over the chapter table.
    popup->bat(nullptr);
    auto* layer = driver.scene().childByTag<MapLayer>(MapScene::kMapLayerTag);
    ASSERT_NE(layer, nullptr);
    // The dialog is a child of the chapter table itself, not of the layer or the scene.
    EXPECT_NE(childOf<FightBatNormalLayer>(*layer->chapters()), nullptr);
}

TEST_F(MapScreensTest, TheSectionPanelGivesItsButtonsBackAtTenAndNamesNoSection) {
    player.setSectionIdSelected(1110);
    player.setMissionIdMainSelected(1020);
    BaseScene& scene = driver.newScene();
    auto panel = MapInfoLayer::createSelf(&scene, true);
    ASSERT_TRUE(panel);
    // Asks for both buttons. Without the sweep, the fight button would stand alone.
    panel->setShowBat(true);
    driver.wait(0.5f);
    EXPECT_FALSE(driver.shows("岭下小道")) << "the panel tells the section's story, not its name";
    // The guided first fight points at the fight button.
    EXPECT_NE(childOf<TipsNode>(*panel->container()), nullptr);

    const std::vector<std::string> controls = {"mBatButton", "mFightButton", "mMissionPanelCloseMenu"};
    // While the panel is open its controls take touches at the panel's own priority.
    for (const std::string& name : controls)
        EXPECT_EQ(dynamic_cast<engine::TouchNode*>(panel->boundMember(name))->touchPriority(),
                  MapInfoLayer::kTouchPriority)
            << name;
    ASSERT_TRUE(driver.tap("扫荡"));
    driver.step();
    // Off the scene, but the reference held here keeps the panel and its bound members alive, so
    // their priorities can still be read below.
    EXPECT_EQ(panel->parent(), nullptr);
    for (const std::string& name : controls)
        EXPECT_EQ(dynamic_cast<engine::TouchNode*>(panel->boundMember(name))->touchPriority(), 10) << name;
}

TEST_F(MapScreensTest, TheSectionPanelListsItsMonstersAndDropsAndHoldsEveryTouch) {
    player.setSectionIdSelected(1110);
    BaseScene& scene = driver.newScene();
    // Counts the touches that reach it. It is added before the panel, so it stands below it like
    // the map would.
    auto below = engine::make<test::Catcher>();
    scene.addChild(below);
    auto panel = MapInfoLayer::createSelf(&scene, true);
    ASSERT_TRUE(panel);
    panel->setShowBat(false);
    driver.wait(0.5f);
    engine::Node& box = *panel->container();
    // Monsters stand at positions 1, 2 and 5; one drop fills the first slot.
    for (const int position : {1, 2, 5})
        EXPECT_TRUE(box.childByTag(MapInfoLayer::kMonsterTagBase + position)->isVisible());
    for (const int position : {3, 4, 6})
        EXPECT_FALSE(box.childByTag(MapInfoLayer::kMonsterTagBase + position)->isVisible());
    // The drop slots have tags 1 to 3 in the same container as the monsters, which is why the
    // monsters' tags start from a base of their own.
    EXPECT_TRUE(box.childByTag(1)->isVisible());
    EXPECT_FALSE(box.childByTag(2)->isVisible());
    EXPECT_FALSE(box.childByTag(3)->isVisible());
    // No sweep: the fight button stands alone in the middle.
    engine::Node* fight = panel->boundMember("mFightButton");
    EXPECT_FALSE(panel->boundMember("mBatButton")->isVisible());
    // Measured in the parent's own space, where the middle is half of the parent's width.
    EXPECT_FLOAT_EQ(fight->position().x, fight->parent()->contentSize().width / 2);

    driver.tapAt({10, 10});
    // The tap hit no button, yet the panel must still keep it from what lies below.
    EXPECT_EQ(below->caught, 0) << "the map under the panel takes no touch";
    ASSERT_TRUE(driver.tap("挑战"));
    // The fight is asked for at the tap itself. The panel's removal is checked one frame later.
    ASSERT_EQ(fights().size(), 1u);
    EXPECT_EQ(fights()[0].kind, 1);
    driver.step();
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(MapScreensTest, ANewChapterShowsTheLinesItHasAndHidesTheRest) {
    BaseScene& scene = driver.newScene();
    auto popup = NewMapOpenLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    // The popup is built without content, and this call fills the lines from the chapter's data.
    popup->initData(1);  // the first chapter has three lines, each a heading and its text
    driver.step();
    EXPECT_TRUE(driver.shows("剿灭山贼, 还一方太平"));
    // There are four line nodes, tagged 1 to 4. With three lines of data the fourth is hidden
    // rather than left blank.
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(popup->childByTag(line)->isVisible(), line <= 3) << line;
    // Within a line, tag 1 is the heading and tag 2 the text.
    engine::Node* level = popup->childByTag(2);
    EXPECT_EQ(level->childByTag<engine::Label>(1)->string(), "推荐等级");
    EXPECT_EQ(level->childByTag<engine::Label>(2)->string(), "1") << "a number shows as its digits alone";

    // Its buttons rest at priority 1 once it has gone.
    auto* close = dynamic_cast<engine::Menu*>(popup->boundMember("mCloseMenu"));
    auto* share = dynamic_cast<engine::ControlButton*>(popup->boundMember("mShareBtn"));
    // Both are looked up while the popup is open, and the reference to the popup keeps them alive
    // after it has closed.
    ASSERT_TRUE(close && share);
    EXPECT_EQ(close->touchPriority(), NewMapOpenLayer::kTouchPriority);
    ASSERT_TRUE(driver.tap("出征"));
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(close->touchPriority(), 1);
    EXPECT_EQ(share->touchPriority(), 1);
}

TEST_F(MapScreensTest, FightingAPlayerFarAboveAsksFirst) {
    BaseScene& scene = driver.newScene();
    scene.setSceneID(10);
    auto bubble = NpcTipsNode::createSelf(&scene, true);
    ASSERT_TRUE(bubble);
    driver.step();
    // The group tagged 1 holds the buttons for another player, and 4 in it is the fight.
    engine::Node* fightButton = bubble->childByTag(1)->childByTag(4);
    ASSERT_NE(fightButton, nullptr);
    struct Case {
        uint16_t level;
        bool asks;
    };
    // Own level 5: four above fights at once, five above asks (tip 64).
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        // Emptied in every round, so the size below speaks for this level alone.
        fights().clear();
        player.getOnlinePlayerMap()[7002] = {.playerId = 7002, .roleName = "吕布", .roleLevel = c.level};
        // Comes after the online record is in place, as the bubble takes the other player's name
        // from there.
        bubble->initData(1, 7002, "");
        bubble->doBtn(fightButton);
        driver.step();
        EXPECT_EQ(driver.shows("对方等级比你高出许多,确定要挑战吗?"), c.asks) << c.level;
        // Nothing may have been asked for while the question is still open.
        EXPECT_EQ(fights().size(), c.asks ? 0u : 1u) << c.level;
        if (c.asks) {
            // The fight held back by the question starts on the confirmation.
            ASSERT_TRUE(driver.tap("确定"));
            driver.step();
            ASSERT_EQ(fights().size(), 1u);
        }
        // The value carries the other player's id, and kind 6 marks a fight against a player.
        EXPECT_EQ(fights().back().value, 7002);
        EXPECT_EQ(fights().back().kind, 6);
    }
    // The shared player outlives the test, so the invented neighbour is taken out again.
    player.getOnlinePlayerMap().erase(7002);
}

TEST_F(MapScreensTest, TheBubbleBefriendsAndTalksByTheStoredNameAndKeepsClosedMissionsHidden) {
    BaseScene& scene = driver.newScene();
    auto bubble = NpcTipsNode::createSelf(&scene, true);
    ASSERT_TRUE(bubble);
    driver.step();
    player.getOnlinePlayerMap()[7004] = {.playerId = 7004, .roleName = "关羽", .roleLevel = 5};
    // The name passed in differs from the stored one, so the request below shows which of the two
    // the bubble uses.
    bubble->initData(1, 7004, "not used");
    player.getOnlinePlayerMap().erase(7004);  // gone from the map: the bubble keeps what it stored

    driver.clearSent();
    bubble->doBtn(bubble->childByTag(1)->childByTag(2));
    CCmd521 asked;
    asked.roleName = "关羽";
    // The request goes by name and carries no id, so the wrong name would reach the wrong player.
    EXPECT_TRUE(driver.sentLast(asked));
    // The reply holds no name. The text that follows has to take it from the bubble.
    engine::post(SCmd521::kNotification, SCmd521{});
    driver.step(30);
    EXPECT_TRUE(driver.shows("已向 关羽 发出好友申请,静候回音"));

    std::vector<playerRoleName> chats;
    // Declared ahead of the observers that write to it, like the list above, so that it outlives
    // them.
    int missionDays = 0;
    engine::Observers observers;
    observers.add("CHAT_WITH_PLAYERRID", [&](const playerRoleName& who) { chats.push_back(who); });
    observers.add("MENU_ID_MISSION_DAY", [&] { ++missionDays; });
    bubble->doBtn(bubble->childByTag(1)->childByTag(3));
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].playerId, 7004u);
    EXPECT_EQ(chats[0].roleName, "关羽");

    // The daily missions closed: the intro hides their button each time it plays.
    player.setPlayFuncRow({});
    // The mission buttons sit in the group tagged 2, apart from those for other players.
    engine::Node* daily = bubble->childByTag(2)->childByTag(172);
    // Played twice, because the animation works on the button each time and hiding it once would
    // not last.
    for (int shown = 0; shown < 2; ++shown) {
        bubble->run("intro");
        driver.wait(0.3f);
        EXPECT_FALSE(daily->isVisible()) << shown;
    }
    // doBtn acts on the button it is handed, visible or not, so the notice still goes out.
    bubble->doBtn(daily);
    EXPECT_EQ(missionDays, 1);
}

TEST_F(MapScreensTest, AFightFromTheBubbleClosesOnlyTheBoxThatAskedForIt) {
    BaseScene& scene = driver.newScene();
    scene.setSceneID(10);
    auto bubble = NpcTipsNode::createSelf(&scene, true);
    ASSERT_TRUE(bubble);
    driver.step();
    engine::Node* fightButton = bubble->childByTag(1)->childByTag(4);
    ASSERT_NE(fightButton, nullptr);
    // Own level 5: at once against level 9, after tip 64 against level 10.
    for (const uint16_t level : {9, 10}) {
        // A box that has nothing to do with the fight, open at the same moment. Closing whatever
        // box is found would take this one away.
        auto other = MessageBoxLayer::createSelf(&scene, true);
        ASSERT_TRUE(other);
        other->initWithTipId(23);
        driver.step();
        // Cleared for each level, so one entry means one fight in this round.
        fights().clear();
        player.getOnlinePlayerMap()[7003] = {.playerId = 7003, .roleName = "张飞", .roleLevel = level};
        bubble->initData(1, 7003, "");
        bubble->doBtn(fightButton);
        driver.step();
        // Level 10 is five above the player's 5 and brings up the question. Level 9 is four above
        // and goes straight to the fight.
        if (level == 10) {
            ASSERT_TRUE(driver.tap("确定"));
        }
        // Leaves time for any box to finish closing, so a wrong one would be gone by now.
        driver.step(30);
        EXPECT_EQ(fights().size(), 1u) << level;
        EXPECT_EQ(other->parent(), &scene) << level;
        // Removed by hand, so the next round starts with just its own box.
        other->removeFromParent();
    }
    player.getOnlinePlayerMap().erase(7003);
}

TEST_F(MapScreensTest, EachFaceOfTheSweepTakesItsButtonsWhateverOrderItsTurnsComeIn) {
    auto dialog = openSweep([](auto& purse) { purse.energy = 10; });
    ASSERT_TRUE(dialog);
    // Turns the dialog to its result with the server's answer, or back to the plan with the button
    // on the result. The assertion inside leaves only this lambda, so the test goes on after a
    // failed tap.
    const auto turnTo = [&](bool result) {
        if (result)
            engine::post(SCmd600::kNotification, SCmd600{});
        else
            ASSERT_TRUE(driver.tap("继续扫荡"));
    };
    // The answer, the turn back, and a second answer that comes while the turn back runs.
    turnTo(true);
    // Long enough for a turn to run to its end.
    driver.step(40);
    turnTo(false);
    // Only a few frames, so the next answer arrives in the middle of the turn back.
    driver.step(4);
    turnTo(true);
    driver.step(40);
    // The later turn wins: the result is up, and its button has to work although the earlier turn
    // was cut short.
    EXPECT_TRUE(driver.shows("继续扫荡"));
    ASSERT_TRUE(driver.tap("继续扫荡"));
    driver.step(40);
    EXPECT_FALSE(driver.shows("继续扫荡"));
    EXPECT_TRUE(driver.shows("开始扫荡"));
    // Taps the plan's own button, to show that this face takes touches again as well.
    ASSERT_TRUE(driver.tap("关闭"));
    driver.step(10);
    EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(MapScreensTest, TheSweepsHiddenFaceRestsBehindTheDialogAndBothMenusRestAtZeroAfter) {
    auto dialog = openSweep([](auto& purse) { purse.energy = 10; });
    ASSERT_TRUE(dialog);
    auto* plan = dynamic_cast<engine::Menu*>(dialog->boundMember("mMenu1"));
    auto* result = dynamic_cast<engine::Menu*>(dialog->boundMember("mMenu2"));
    ASSERT_TRUE(plan && result);
    // Reads both values afresh at each call, the plan's menu first and the result's second.
    const auto priorities = [&] { return std::pair{plan->touchPriority(), result->touchPriority()}; };
    // Both menus start level, ahead of the dialog's own -128.
    EXPECT_EQ(priorities(), std::pair(-192, -192));
    engine::post(SCmd600::kNotification, SCmd600{});
    // The switch happens as the answer is handled, with no frame in between. The hidden plan drops
    // to 0, behind the dialog, so it cannot take taps meant for the result.
    EXPECT_EQ(priorities(), std::pair(0, -128)) << "the prizes shown";
    driver.step(40);
    ASSERT_TRUE(driver.tap("继续扫荡"));
    // The priorities must have changed over by 0.2 s, although the turn is given 40 frames to
    // finish.
    driver.wait(0.2f);
    EXPECT_EQ(priorities(), std::pair(-128, 0)) << "the plan shown again";
    driver.step(40);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("开始扫荡"));
    // Menu and dialog share -128 here, so the tap reaches the button only if a tie goes to the
    // menu.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{371}) << "at the dialog's own priority, the menu still goes first";
    dialog->removeFromParent();
    // Both menus are still alive through the dialog reference and must have given up their
    // priorities.
    EXPECT_EQ(priorities(), std::pair(0, 0));
}

TEST_F(MapScreensTest, TheSweepTakesADailyMissionToItsEnd) {
    playerMissionDay daily{
        .playerMissionDayId = 1, .missionId = 7, .missionState = 2, .missionProcessRow = {{1, 2, 1110, 5}}};
    player.setPlayerCurMissionDay(daily);
    // Ten is more than the mission needs, so the proposal is limited by the mission and not by the
    // energy.
    auto dialog = openSweep([](auto& purse) { purse.energy = 10; });
    ASSERT_TRUE(dialog);
    // Three to go: three sweeps are proposed, and the line shows where they bring the mission.
    EXPECT_EQ(dialog->times(), 3);
    // The line counts the chosen sweeps in: 2 done and 3 chosen make 5.
    EXPECT_EQ(dialog->missionLine()->string(), "日常任务:(5/5)");
    dialog->stepper()->setValue(1, true);
    driver.step();
    // With one sweep chosen it is 2 + 1 = 3.
    EXPECT_EQ(dialog->missionLine()->string(), "日常任务:(3/5)");

    // A daily list whose current mission has no condition leaves the line as it is.
    SCmd590 list;
    // Mission 8 comes without a condition row, so there is no entry to read a count from.
    list.playerMissionDayRow = {{.playerMissionDayId = 2, .missionId = 8, .missionState = 2}};
    engine::post(SCmd590::kNotification, list);
    EXPECT_EQ(dialog->missionLine()->string(), "日常任务:(3/5)");
    // Put back to an empty mission, since the player is shared with the tests that follow.
    player.setPlayerCurMissionDay({});
}

TEST_F(MapScreensTest, BothMissionsOnTheSectionProposeInTurnAndTheAllianceOneHasTheLine) {
    // The daily mission has 2 of 5 done; the alliance mission, looked at after it, has its own count.
    player.setPlayerCurMissionDay(
        {.playerMissionDayId = 1, .missionId = 7, .missionState = 2, .missionProcessRow = {{1, 2, 1110, 5}}});
    struct Case {
        uint16_t allianceDone, allianceNeed;
        int times;
        std::string line;
    };
    // In the first case the alliance mission has 3 - 1 = 2 to go, which replaces the daily
    // proposal of 3, and the line shows 1 + 2 = 3. In the second nothing is left of it, so the
    // daily proposal of 3 stands while the line still speaks of the alliance mission.
    for (const Case& c : {Case{1, 3, 2, "联盟任务:(3/3)"}, Case{4, 4, 3, "(联盟任务已完成)"}}) {
        player.setPlayerMissionAllianceMap({{9,
                                             {.playerMissionAllianceId = 9,
                                              .missionState = 2,
                                              .missionProcessRow = {{1, c.allianceDone, 1110, c.allianceNeed}}}}});
        // The dialog finds the mission by this id in the map set just above, so both have to agree
        // on 9.
        player.setMissionAllianceId(9);
        auto dialog = openSweep([](auto& purse) { purse.energy = 10; });
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->times(), c.times) << c.line;
        EXPECT_EQ(dialog->missionLine()->string(), c.line);
        // Each round opens its own dialog on a new scene, so the old one is taken down first.
        dialog->removeFromParent();
    }
    player.setMissionAllianceId(0);
    player.setPlayerMissionAllianceMap({});
    player.setPlayerCurMissionDay({});
}

TEST_F(MapScreensTest, WithoutEnergyTheSweepCannotStart) {
    // No mission may add a proposal of its own here.
    player.setPlayerCurMissionDay({});
    auto dialog = openSweep([](auto& purse) {
        purse.energy = 0;
        purse.energyRecoverTime = std::numeric_limits<uint32_t>::max();  // none recovered yet
    });
    ASSERT_TRUE(dialog);
    // Zero energy brings the proposal down to 0, below the usual single sweep.
    EXPECT_EQ(dialog->times(), 0);
    // The start button is tag 1 in the plan's menu. It stays in place and is merely disabled.
    auto* start = dynamic_cast<engine::Menu*>(dialog->boundMember("mMenu1"))->childByTag<engine::MenuItem>(1);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
}

TEST_F(MapScreensTest, AFunctionOnTheTownOpensUnlessTheFunctionTableKeepsItLocked) {
    BaseScene& scene = driver.newScene();
    auto town = MoveLayer::createSelf(&scene, true);
    ASSERT_TRUE(town);
    driver.step();
    std::vector<std::string> heard;
    engine::Observers observers;
    // The name is captured by value, because the loop variable changes before any notice arrives.
    for (const char* name : {"RECHARGE", "MENU_ID_SETTING"})
        observers.add(name, [&heard, name] { heard.emplace_back(name); });
    // Nothing is opened yet, so an entry of the function table has to stay shut.
    player.setPlayFuncRow({});
    // The recharge (241) is no row of the function table; the settings (135) are, and wait until opened.
    for (const uint32_t function : {241u, 135u})
        engine::post(mapevent::kNpcEventWithId, mapNpcInfo{.type = mapNpcInfo::kMenu, .id = function});
    EXPECT_EQ(heard, std::vector<std::string>{"RECHARGE"});
    // Opening 135 lets the very same event through, and the notice is added after the first one.
    player.setPlayFuncRow({135});
    engine::post(mapevent::kNpcEventWithId, mapNpcInfo{.type = mapNpcInfo::kMenu, .id = 135});
    EXPECT_EQ(heard, (std::vector<std::string>{"RECHARGE", "MENU_ID_SETTING"}));
    EXPECT_TRUE(TiledLayer::needAppend);
}

TEST_F(MapScreensTest, ReachingAChapterBlockOnTheWorldMapOpensThatChapter) {
    BaseScene& scene = driver.newScene();
    auto world = WorldLayer::createSelf(&scene, true);
    ASSERT_TRUE(world);
    driver.step();
    // Raised on purpose, so that the block's handler can be seen to lower it.
    TiledLayer::needAppend = true;
    mapNpcInfo townsman{.type = mapNpcInfo::kNpc, .id = 1, .enabled = true};
    engine::post(mapevent::kNpcEventWithId, townsman);
    EXPECT_TRUE(TiledLayer::needAppend) << "only a chapter block opens the chapter map";
    // The townsman's event must not start a change of scene either.
    EXPECT_EQ(engine::director().runningScene(), &scene);
    // Only the type differs from the townsman: the id is 1 in both, and for a block it is the
    // number of the chapter.
    mapNpcInfo block{.type = mapNpcInfo::kBlockMap, .id = 1, .enabled = true};
    engine::post(mapevent::kNpcEventWithId, block);
    driver.step();
    EXPECT_FALSE(TiledLayer::needAppend) << "straight to the chapter map, with no walk first";
    EXPECT_EQ(player.getChapterIdSelected(), 1);
    // The loading scene, or already the chapter map it led to.
    engine::Node* running = engine::director().runningScene();
    // Either scene is right, depending on how far the loading got within one frame.
    if (auto* loading = dynamic_cast<TransitionScene*>(running)) {
        EXPECT_EQ(loading->getTargetSceneId(), MapScene::kSceneId);
    } else {
        auto* chapterMap = dynamic_cast<MapScene*>(running);
        ASSERT_NE(chapterMap, nullptr);
        // With the flag lowered, the chapter map must not begin with the walk.
        EXPECT_EQ(chapterMap->childByTag(MapScene::kWalkTag), nullptr);
    }
}

/// The chapter map at the phone sizes the game must fit, the menu strip's function panel left open.
class ChapterMapOnPhones : public testing::TestWithParam<test::Phone> {
protected:
    // The driver member has already opened the window at the phone's size when this body runs. It
    // then prepares the same won section as the other fixture.
    ChapterMapOnPhones() {
        player.getPlayerRole().npcId = 1;
        player.setMapIdOpen(1111);
        auto maps = player.getPlayerMapMap();
        maps[1110] = {.playerMapId = 11011, .mapId = 1110, .mapStar = 2};
        player.setPlayerMapMap(std::move(maps));
        player.setChapterIdSelected(1);
        TiledLayer::needAppend = false;
        // The strip reads this setting when it is built, so it has to be written before the scene
        // is created.
        engine::settings().setBool(MenuNode::kShowMenuKey, true);
    }
    // The setting and the player both outlive the test, so they are put back here for whatever
    // runs next.
    ~ChapterMapOnPhones() override {
        engine::settings().remove(MenuNode::kShowMenuKey);
        player.resetPlayer();
    }

    // The first of the pair is the width and the second the height.
    test::Driver driver{{.width = GetParam().first, .height = GetParam().second}};
    Player& player = *Player::sharedPlayer();
};

TEST_P(ChapterMapOnPhones, EverySectionAndTheWayBackTakeTheirTapsBesideTheOpenPanel) {
    auto scene = MapScene::create();
    engine::director().replaceScene(scene);
    driver.step(2);
    driver.wait(0.2f);  // the strip has put its panel open
    auto* layer = scene->childByTag<MapLayer>(MapScene::kMapLayerTag);
    ASSERT_NE(layer, nullptr);
    auto* strip = dynamic_cast<MenuNode*>(layer->boundMember("mBottomMenu"));
    ASSERT_TRUE(strip && strip->otherMenu());
    // The panel is scaled while it opens, so full scale proves that its box below is the final
    // one.
    ASSERT_FLOAT_EQ(strip->otherMenu()->scaleX(), 1) << "the panel is open";
    // Taken in window coordinates, the same space the sections' boxes are compared in.
    const engine::Rect panel = strip->otherMenu()->worldBox();
    auto* page = dynamic_cast<ChapterTableViewCell*>(layer->chapters()->getTableView()->cellAtIndex(0));
    ASSERT_NE(page, nullptr);

    // A page of twelve won sections: each tap at a button's middle opens that section's popup.
    for (int tag = 1; tag <= ChapterTableViewCell::kSections; ++tag) page->showSection(*page->section(tag), 1110);
    for (int tag = 1; tag <= ChapterTableViewCell::kSections; ++tag) {
        SectionNode& section = *page->section(tag);
        // Checked apart from the tap, so a failure tells a covered section from one that merely
        // took no touch.
        EXPECT_FALSE(section.worldBox().intersects(panel)) << "section " << tag << " under the panel";
        driver.tapAt(section.enterButton()->worldBox().center());
        driver.step();
        const int popup = ChapterTableViewCell::kPopupTagBase + tag;
        EXPECT_NE(page->childByTag(popup), nullptr) << "section " << tag << " took no tap";
        // Removed before the next round, as an open popup could cover the sections beside it.
        page->removeChildByTag(popup);
    }
    ASSERT_TRUE(driver.tap("返回"));
    // This map was not pushed, so its way back runs the home scene, which may take up to 5 s to
    // appear.
    EXPECT_TRUE(driver.waitForScene(scene_id::kHome, 5)) << "the way back took no tap";
}

// Runs the whole check once for each of the phone sizes, and phoneName gives each run a readable
// name.
INSTANTIATE_TEST_SUITE_P(Phones, ChapterMapOnPhones, test::threePhones(), test::phoneName);

}  // namespace
