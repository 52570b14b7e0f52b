// The main road of play, as a player walks it: the newcomer's first mission and fight, the veteran's day of
// sweeps, daily missions, elite bosses and the arena, and the town shared with the others.
#include <string>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/requests/War.h"
#include "tests/journeys/Journey.h"
#include "views/arena/ArenaHistoryLayer.h"
#include "views/arena/ArenaLayer.h"
#include "views/arena/GuanZhiLayer.h"
#include "views/common/LevelUpEffectLayer.h"
#include "views/common/PrizeLayer.h"
#include "views/elite/DrawPrizeLayer.h"
#include "views/elite/EliteBossLayer.h"
#include "views/elite/EliteLayer.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightResult.h"
#include "views/fight/WildLayer.h"
#include "views/map/ChapterTableViewCell.h"
#include "views/map/FightBatNormalLayer.h"
#include "views/map/MapScene.h"
#include "views/map/MissionTraceLayer.h"
#include "views/map/MoveLayer.h"
#include "views/map/TiledLayer.h"
#include "views/menu/MenuNode.h"
#include "views/mission/MissionDayLayer.h"

namespace {

using test::Journey;

class MainRoad : public Journey {
protected:
    Player& player() const { return *Player::sharedPlayer(); }
    MissionTraceLayer* tracker() const { return find<MissionTraceLayer>(driver->scene()); }
    std::string shown() const {
        std::string all;
        for (const std::string& text : driver->texts()) all += text + " | ";
        return all;
    }

    /// The state of the main mission that the tracker follows.
    uint8_t mainState() const {
        const auto& missions = player().getPlayerMissionMap();
        const auto found = missions.find(player().getMissionMainPlayerMissionIdSelected());
        return found == missions.end() ? 0 : found->second.missionState;
    }

    /// The panel of what a prize brought covers the screen until a tap anywhere closes it.
    void closePrize() {
        auto* prize = find<dv::PrizeLayer>(driver->scene());
        if (!prize) return;
        driver->tapAt({engine::winSize().width / 2, engine::winSize().height / 2});
        ASSERT_TRUE(driver->waitFor([&] { return !find<dv::PrizeLayer>(driver->scene()); }, 2)) << shown();
    }

    /// Opens the tracker's panel with a tap on the collapsed tracker, unless it is open.
    void openTracker() {
        MissionTraceLayer* panel = tracker();
        ASSERT_NE(panel, nullptr);
        if (panel->panelOpen()) return;
        closePrize();
        ASSERT_TRUE(driver->tapMember("mMainMissionMenuItemImage"));
        ASSERT_TRUE(driver->waitFor([&] { return panel->panelOpen(); })) << shown();
        driver->wait(0.5f);  // the panel's show timeline
    }

    /// Taps the panel's talk button until the mission's last tap has sent `request`.
    void talkUntil(int request) {
        driver->clearSent();
        for (int page = 0; page < 10 && !driver->waitForRequest(request, 0.2f); ++page)
            ASSERT_TRUE(driver->tapMember("mMissionBtn")) << shown();
        ASSERT_TRUE(driver->waitForRequest(request, 0.1f)) << shown();
    }

    /// Taps through a story talk: each tap shows the next line at once, or ends the typing's wait.
    void readStory(std::string_view line) {
        ASSERT_TRUE(driver->waitFor([&] { return showsPart(line); })) << shown();
        for (int tap = 0; tap < 20 && find<WildLayer>(driver->scene()) && showsPart(line); ++tap) {
            driver->wait(1.5f);  // the line types itself out
            driver->tapAt({engine::winSize().width / 2, engine::winSize().height / 3});
            driver->step(2);
        }
    }

    /// Waits for the fight scene, watches the fight to its end and closes the panel that ends it: the win's with
    /// its button, the defeat's by its corner. Whether it was won.
    bool watchFight() {
        const std::optional<bool> won = watchFightToItsEnd();
        if (!won) return false;
        if (*won) return driver->tapMember("mCommitButton");
        if (auto* panel = find<FightFailedLayer>(driver->scene())) {
            const engine::Size size = panel->contentSize();
            driver->tapAt(panel->convertToWorldSpace({size.width * 0.9f, size.width * 0.05f}));
        }
        return false;
    }

    /// Home again after a screen of its own: the scene, with nothing pending.
    void backHome() {
        ASSERT_TRUE(driver->waitForScene(scene_id::kHome, 30)) << shown();
        ASSERT_TRUE(driver->waitFor([&] { return !driver->shows(test::kWaiting); }));
        driver->wait(1);
    }

    /// Whether `node` and everything above it show at full size.
    /// Opens the strip's panel of functions and taps the function `menuId` on it.
    void openFunction(int menuId) {
        closePrize();
        openFromStrip(menuId);
    }
};

TEST_F(MainRoad, ANewRoleTakesTheFirstMissionsWinsItsFirstSectionLevelsUpAndHandsTheMissionIn) {
    play("newbie1");
    createRole("newbie1", "关平");

    // The guide opens the first mission at once: the village elder's talk, done once accepted.
    MissionTraceLayer* panel = tracker();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return panel->panelOpen(); })) << shown();
    EXPECT_TRUE(driver->shows("周老丈")) << shown();
    EXPECT_FALSE(driver->findMember("mMissionPanelCloseMenu")->isVisible()) << "a newcomer goes through with it";
    driver->wait(0.5f);
    talkUntil(201);
    ASSERT_TRUE(driver->waitFor([&] { return mainState() == 3 && !panel->panelOpen(); })) << shown();

    // The town: a tap down the street walks the figure there, and the stop is told to the server.
    auto* town = find<MoveLayer>(driver->scene());
    ASSERT_NE(town, nullptr);
    TiledLayer& map = *town->tiledLayer();
    ASSERT_NE(map.getPlayer(), nullptr);
    const engine::Vec2 from = map.getPlayer()->position();
    driver->clearSent();
    driver->tapAt(map.getTileMap()->convertToWorldSpace(from + engine::Vec2(-60, -30)));
    ASSERT_TRUE(driver->waitForRequest(996)) << shown();
    EXPECT_LT(map.getPlayer()->position().x, from.x - 40);

    // Back to the tracker, which hands the talk in.
    EXPECT_TRUE(driver->shows("点我查看任务")) << shown();
    EXPECT_TRUE(driver->shows("初到桃溪村")) << shown();
    openTracker();
    talkUntil(202);

    // The second mission sends the newcomer to the first section of the chapter map.
    ASSERT_TRUE(driver->waitForText("岭下除害")) << shown();
    driver->wait(1);
    openTracker();
    talkUntil(201);
    ASSERT_TRUE(driver->waitFor([&] { return mainState() == 2; })) << shown();
    driver->wait(1);
    EXPECT_TRUE(driver->shows("点我查看任务")) << shown();
    ASSERT_TRUE(driver->tapMember("mMainMissionMenuItemImage")) << shown();
    ASSERT_TRUE(driver->waitForScene(scene_id::kMap)) << shown();
    ASSERT_TRUE(driver->waitForText("当前任务关卡")) << shown();
    auto* cell = find<ChapterTableViewCell>(driver->scene());
    ASSERT_NE(cell, nullptr);
    SectionNode* first = cell->section(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMapId(), 1110);
    EXPECT_FALSE(first->won());
    const int levelBefore = player().getPlayerRole().roleLevel;
    driver->clearSent();
    tapNode(*first->enterButton());
    ASSERT_TRUE(driver->waitForRequest(500)) << shown();

    // The story before the fight, then the fight, the win and the story after it.
    ASSERT_TRUE(driver->waitForScene(scene_id::kFight, 30)) << shown();
    readStory("此路是我开");
    readStory("关平在此");
    ASSERT_NE(waitForNode<FightLayer>(), nullptr);
    ASSERT_NE(waitForNode<FightSucceedLayer>(300), nullptr) << shown();
    // The fight's experience made the second level: its seal flies in over the win.
    EXPECT_NE(waitForNode<LevelUpEffectLayer>(1), nullptr) << shown();
    const fightReportInfo& report = player().getFightReportInfo();
    EXPECT_EQ(report.winnerGroup, 1);
    const int stars = report.mapStar;
    EXPECT_GT(stars, 0);
    driver->wait(1);
    ASSERT_TRUE(driver->tapMember("mCommitButton"));
    // The fight's experience was the second level's: its seal flies in over the talk.
    EXPECT_NE(waitForNode<LevelUpEffectLayer>(5), nullptr) << shown();
    readStory("好汉饶命");
    readStory("迟早会去黑风寨");

    // The first clear's prize: its stars and its prop.
    FightResultLayer* prize = waitForNode<FightResultLayer>();
    ASSERT_NE(prize, nullptr) << shown();
    EXPECT_TRUE(showsPart("包子")) << shown();
    EXPECT_GT(player().getPlayerRole().roleLevel, levelBefore);
    driver->wait(1);
    tapNode(*prize);

    // Home again, where the mission is handed in.
    ASSERT_TRUE(driver->waitForScene(scene_id::kHome, 30)) << shown();
    ASSERT_TRUE(driver->waitFor([&] { return mainState() == 3; })) << shown();
    driver->wait(1);
    openTracker();
    talkUntil(202);
    ASSERT_TRUE(driver->waitForText("夜探黑风寨")) << shown();
    server.inspect([&](devserver::World& world) {
        const devserver::Role& role = *world.byName("newbie1")->role;
        const auto won = std::ranges::find(role.maps.playerMapRow, uint16_t{1110}, &playerMap::mapId);
        ASSERT_NE(won, role.maps.playerMapRow.end());
        EXPECT_EQ(won->mapStar, stars);
        EXPECT_GE(role.role.roleLevel, 2);
    });
}

}  // namespace

namespace {

TEST_F(MainRoad, AnotherPlayerIsSeenComingWalkingAndLeavingInTheTown) {
    play("veteran1");
    enterGame("veteran1");
    auto* town = find<MoveLayer>(driver->scene());
    ASSERT_NE(town, nullptr);
    TiledLayer& map = *town->tiledLayer();

    test::RawClient peer(server);
    peer.logIn("veteran2");
    CCmd992 enter;
    enter.mapId = 1;
    peer.request(enter);
    ASSERT_TRUE(heard<SCmd992>(peer));
    const uint32_t other = playerIdOf("veteran2");
    ASSERT_TRUE(driver->waitFor([&] { return map.figures().contains(other); })) << shown();
    EXPECT_TRUE(driver->shows("老将2 Lv30")) << shown();

    // Its steps: the figure walks to the tile it reported and stays there while the others come and go.
    const engine::Vec2 target = map.realPosition({14, 12});
    CCmd996 step;
    step.x = 14;
    step.y = 12;
    step.dir = 1;
    peer.request(step);
    ASSERT_TRUE(heard<SCmd996>(peer));
    const engine::Sprite& figure = *map.figures().at(other);
    ASSERT_TRUE(driver->waitFor([&] { return (figure.position() - target).length() < 1; })) << figure.position().x;
    // The own figure walks up and down the street; the made-up players step with it, and one of them goes away
    // and comes back, which sets the others' figures again from what is known of them.
    bool resynced = false;
    engine::Observers observers;
    observers.add("-994", [&resynced](const engine::Payload&) { resynced = true; });
    for (int walk = 0; walk < 10 && !resynced; ++walk) {
        const engine::Vec2 own = map.getPlayer()->position();
        driver->clearSent();
        driver->tapAt(map.getTileMap()->convertToWorldSpace(own + engine::Vec2(walk % 2 == 0 ? -48 : 48, 0)));
        ASSERT_TRUE(driver->waitForRequest(996)) << shown();
        driver->wait(0.2f);
    }
    ASSERT_TRUE(resynced);
    driver->wait(0.5f);
    EXPECT_LT((figure.position() - target).length(), 1) << "where it walked to, not where it came in";

    // It goes to another map: gone from this one.
    enter.mapId = 2;
    peer.request(enter);
    ASSERT_TRUE(heard<SCmd992>(peer));
    ASSERT_TRUE(driver->waitFor([&] { return !map.figures().contains(other); })) << shown();
    EXPECT_FALSE(driver->shows("老将2 Lv30"));
}

}  // namespace

namespace {

TEST_F(MainRoad, TheVeteranSweepsClaimsADailyMissionBeatsEliteBossesDrawsACardWinsInTheArenaReplaysItAndIsPromoted) {
    play("veteran1");
    enterGame("veteran1");

    // The chapter map from the strip: the won first section is swept five times.
    ASSERT_TRUE(driver->tapMember("mMapMenuItem"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kMap)) << shown();
    auto* cell = waitForNode<ChapterTableViewCell>();
    ASSERT_NE(cell, nullptr);
    driver->wait(1);
    tapNode(*cell->section(1)->enterButton());
    ASSERT_TRUE(driver->waitForText("扫荡")) << shown();
    ASSERT_TRUE(driver->tap("扫荡"));
    auto* sweep = waitForNode<FightBatNormalLayer>();
    ASSERT_NE(sweep, nullptr) << shown();
    driver->wait(0.5f);
    sweep->stepper()->setValue(5, true);
    ASSERT_TRUE(driver->tap("开始扫荡"));
    ASSERT_TRUE(driver->waitForMessage(-371)) << shown();
    ASSERT_TRUE(driver->waitForText("扫荡所得")) << shown();
    driver->wait(1.5f);
    ASSERT_TRUE(driver->tap("关闭"));
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("返回")) << shown();
    backHome();

    // The daily missions from the ring: the one done is claimed.
    tapRingIcon("missionday");
    auto* daily = waitForNode<MissionDayLayer>();
    ASSERT_NE(daily, nullptr) << shown();
    ASSERT_TRUE(driver->waitForText("领奖")) << shown();
    const uint64_t yueli = player().getPlayerResource().yueli;
    // The mission to claim shows its claim at once.
    driver->clearSent();
    ASSERT_TRUE(driver->tap("领奖"));
    ASSERT_EQ(driver->sentNumbers(), std::vector<int>{593});
    ASSERT_TRUE(driver->waitForMessage(-593)) << shown();
    EXPECT_GT(player().getPlayerResource().yueli, yueli);
    closePrize();
    ASSERT_TRUE(driver->tapMember("mMenuItemImageClose"));
    ASSERT_TRUE(driver->waitFor([&] { return !find<MissionDayLayer>(driver->scene()); })) << shown();

    // The elite maps: the map under way has two bosses left; the last one beaten lays out its cards.
    openFunction(65);
    ASSERT_TRUE(driver->waitForScene(scene_id::kElite)) << shown();
    ASSERT_TRUE(driver->waitForText("青石古道")) << shown();
    driver->wait(1);
    ASSERT_TRUE(driver->tap("青石古道"));
    for (int boss = 2; boss <= 3; ++boss) {
        ASSERT_NE(waitForNode<EliteBossLayer>(), nullptr) << shown();
        ASSERT_TRUE(driver->waitForText("挑战")) << shown();
        driver->wait(0.6f);
        ASSERT_TRUE(driver->tap("挑战"));
        ASSERT_TRUE(watchFight()) << "boss " << boss;
        ASSERT_TRUE(driver->waitForScene(scene_id::kElite)) << shown();
        driver->wait(1);
    }
    auto* cards = waitForNode<DrawPrizeLayer>();
    ASSERT_NE(cards, nullptr) << shown();
    ASSERT_TRUE(driver->waitForText("开始翻牌")) << shown();
    ASSERT_TRUE(driver->tap("开始翻牌"));
    driver->wait(3);
    driver->clearSent();
    tapNode(*cards->childByTag(2));
    ASSERT_TRUE(driver->waitForMessage(-482)) << shown();
    driver->wait(1.5f);
    ASSERT_TRUE(driver->tap("领取离开")) << shown();
    ASSERT_TRUE(driver->waitForMessage(-483)) << shown();
    driver->wait(1);
    for (int back = 0; back < 3 && !driver->waitForScene(scene_id::kHome, 2); ++back) driver->tap("返回");
    backHome();

    // The arena: a challenge won, its report watched again from the history, and the promotion its prestige
    // allowed.
    openFunction(91);
    ASSERT_TRUE(driver->waitForScene(scene_id::kArena)) << shown();
    ASSERT_TRUE(driver->waitForMessage(-270)) << shown();
    driver->wait(1);
    const uint32_t prestige = player().getPlayerResource().prestige;
    ASSERT_TRUE(driver->tap("挑战")) << shown();
    ASSERT_TRUE(watchFight());
    ASSERT_TRUE(driver->waitForScene(scene_id::kArena)) << shown();
    ASSERT_TRUE(driver->waitFor([&] { return player().getPlayerResource().prestige > prestige; })) << shown();
    driver->wait(1);
    ASSERT_TRUE(driver->tap("战报")) << shown();
    ASSERT_TRUE(driver->waitForText("回放")) << shown();
    driver->clearSent();
    ASSERT_TRUE(driver->tap("回放"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kFight, 30)) << shown();
    ASSERT_NE(waitForNode<FightLayer>(), nullptr);
    // A replay ends with no panel and goes back where it was asked for.
    ASSERT_TRUE(driver->waitForScene(scene_id::kArena, 300)) << shown();
    EXPECT_FALSE(find<FightSucceedLayer>(driver->scene()));
    const uint8_t honor = player().getPlayerRole().honorId;
    driver->wait(1);
    // The history is closed by the cross at its corner.
    if (auto* history = find<ArenaHistoryLayer>(driver->scene())) {
        engine::Node* menu = history->boundMember("mMenu");
        ASSERT_TRUE(menu && !menu->children().empty());
        tapNode(*menu->children().front());
        driver->wait(0.5f);
    }
    ASSERT_TRUE(driver->tap("晋升")) << shown();
    ASSERT_TRUE(driver->waitForText("官职晋升")) << shown();
    driver->wait(0.5f);
    auto* rank = find<GuanZhiLayer>(driver->scene());
    ASSERT_NE(rank, nullptr);
    ASSERT_NE(rank->promoteButton(), nullptr);
    ASSERT_TRUE(rank->promoteButton()->isEnabled());
    tapNode(*rank->promoteButton());
    ASSERT_TRUE(driver->waitForMessage(-111)) << shown();
    EXPECT_EQ(player().getPlayerRole().honorId, honor + 1);
}

}  // namespace
