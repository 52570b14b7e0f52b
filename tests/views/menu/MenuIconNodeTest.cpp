/*
 * Checks a single menu icon that takes on a different function with each key passed to
 * `initNode()`: its countdown, its normal or lit look, its bubble, and what a tap posts or opens.
 * Time is under the tests' control through a manual clock, which is moved together with the
 * frames. Most tests set player or team-war data, give the icon a key, let time pass or post a
 * server answer, and then read the labels. Player and team-war data are shared, so the fixture
 * resets them before and after each test.
 */
#include <memory>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/TeamWar.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/MenuIconNode.h"

namespace {

class MenuIconTest : public testing::Test {
protected:
    MenuIconTest() {
        gameclock::setClockSource(clock);
        player.resetPlayer();
        TeamWarData::getIntance()->resetTeamWarData();
        icon = MenuIconNode::createSelf(&scene, true);
        driver.step();
    }
    ~MenuIconTest() override {
        player.resetPlayer();
        TeamWarData::getIntance()->resetTeamWarData();
        // Detaches the manual clock, so that code running after this test does not read it.
        gameclock::setClockSource(nullptr);
    }

    /// Both the device's clock and the frames move on.
    void pass(float seconds) {
        // The clock jumps first, so every tick during the wait already reads the final time.
        clock->advance(seconds);
        driver.wait(seconds);
    }
    // Drops fractions of a second, as the time stamps in the player's data are whole seconds.
    uint32_t now() const { return static_cast<uint32_t>(clock->wallSeconds()); }
    std::string countdown() const { return icon->getCdLabelTTF()->string(); }
    // Label and background must both be visible; one without the other counts as not shown.
    bool countdownShown() const { return icon->getCdLabelTTF()->isVisible() && icon->getCdBgSprite()->isVisible(); }
    // `start` and `end` are seconds from now: (2, 10) begins in two seconds and ends in ten. An
    // `end` of zero stands for a battle without an end time.
    void teamBattle(uint32_t start, uint32_t end) { TeamWarData::getIntance()->setTeamBattle({1, start, end, now()}); }
    // Counts over the whole test, so later checks expect a running total rather than the requests
    // since the last check.
    int sent720() const {
        int count = 0;
        for (int number : driver.sentNumbers()) count += number == 720;
        return count;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    engine::Ref<MenuIconNode> icon;
};

TEST_F(MenuIconTest, TheOnlinePrizeCountsDownToFetchAndAPassedWaitFetchesAtOnce) {
    // The second value is the wait in seconds and the third the moment it began, so this prize is
    // ready three seconds from now.
    player.setOnlinePrize({1, 3, now()});
    icon->initNode("onlineprize");
    EXPECT_EQ(countdown(), "00:00:03");
    EXPECT_EQ(icon->look(), "normal");
    pass(1);
    EXPECT_EQ(countdown(), "00:00:02");
    pass(1);
    EXPECT_EQ(countdown(), "00:00:01") << "the last label before fetching shows one second";
    pass(1);
    EXPECT_EQ(countdown(), "领取");
    EXPECT_EQ(icon->look(), "hight");

    // A wait of 60 seconds that began 61 seconds ago is one second overdue, so the icon must offer
    // the prize without waiting for a tick.
    player.setOnlinePrize({2, 60, now() - 61});
    icon->initNode("onlineprize");
    EXPECT_EQ(countdown(), "领取");
    pass(2);
    EXPECT_EQ(countdown(), "领取") << "no tick runs";
}

TEST_F(MenuIconTest, AMealOfNoTimeLeftIsReadyWithoutATick) {
    player.setDrinkAndEatTime(0);
    icon->initNode("paoding");
    EXPECT_EQ(countdown(), "满汉全席");
    EXPECT_EQ(icon->look(), "hight");
    player.setDrinkAndEatTime(2);
    // Setting up the same key again has to replace the ready text with a fresh countdown.
    icon->initNode("paoding");
    EXPECT_EQ(countdown(), "00:00:02");
    pass(2);
    EXPECT_EQ(countdown(), "满汉全席");
}

TEST_F(MenuIconTest, TheWidestWaitsCountDownWhole) {
    // The longest online wait, the longest meal and the longest daily-mission cooldown the server can send.
    player.setOnlinePrize({1, UINT32_MAX, now()});
    icon->initNode("onlineprize");
    EXPECT_EQ(countdown(), "1193046:28:15");
    pass(1);
    EXPECT_EQ(countdown(), "1193046:28:14");

    player.setDrinkAndEatTime(UINT32_MAX);
    icon->initNode("paoding");
    EXPECT_EQ(countdown(), "1193046:28:15");
    pass(1);
    EXPECT_EQ(countdown(), "1193046:28:14");

    // All three uses are spent here and a cooldown is running, so the icon shows the wait. The
    // bubble test at the end covers uses left without a cooldown.
    player.getPlayerCdNumMap()[29] = {.cdNumId = 29, .usedNum = 3, .maxNum = 3};
    player.setMissiionDayTimeRest({UINT32_MAX, now()});
    icon->initNode("missionday");
    EXPECT_TRUE(countdownShown());
    EXPECT_EQ(countdown(), "1193046:28:15");
    EXPECT_EQ(icon->look(), "normal");
}

TEST_F(MenuIconTest, ASlotGivenAnotherKeyStopsTheOldCountdown) {
    player.setOnlinePrize({1, 600, now()});
    icon->initNode("onlineprize");
    player.setPlayFuncRow({240});
    player.setDaZuoTime(30);
    icon->initNode("dazuo");
    EXPECT_EQ(countdown(), "00:00:30");
    // The practice time stands still between refreshes. Had the old countdown gone on, it would
    // have written about 00:09:57 by now, 600 less 3 seconds.
    pass(3);
    EXPECT_EQ(countdown(), "00:00:30") << "the online prize no longer writes over the practice";
    EXPECT_EQ(icon->key(), "dazuo");
}

TEST_F(MenuIconTest, TheTeamWarCountsToItsStartAndLightsUpThere) {
    teamBattle(2, 10);
    icon->initNode("teamwar");
    driver.step();
    EXPECT_EQ(icon->look(), "normal");
    EXPECT_TRUE(countdownShown());
    EXPECT_EQ(countdown(), "00:00:02");
    // Three seconds carry the clock past the start at two, but not to the end at ten.
    pass(3);
    EXPECT_EQ(icon->look(), "hight") << "the battle has started";
    EXPECT_FALSE(countdownShown());
    // Set up before the start, the icon stays lit through the battle and does not watch for its end.
    pass(10);
    EXPECT_EQ(icon->look(), "hight");
    // Thirteen seconds have gone by and the battle ended at ten, yet no request for the next one
    // was sent.
    EXPECT_EQ(sent720(), 0);
}

TEST_F(MenuIconTest, AnIconSetUpOnceTheBattleBeganAsksForTheNextAtItsEnd) {
    int updates = 0;
    // Declared after `updates`, so the observer is gone before the counter it writes to.
    engine::Observers observers;
    observers.add(playerevent::kUpdateNotifyMsg, [&updates] { ++updates; });
    teamBattle(0, 3);
    // The battle has been running for a second when the icon is set up, which makes it watch for
    // the end instead of the start.
    pass(1);
    icon->initNode("teamwar");
    EXPECT_EQ(icon->look(), "hight");
    EXPECT_FALSE(countdownShown());
    pass(1);
    EXPECT_EQ(sent720(), 0);
    // This brings the time to four seconds, past the end at three: one request goes out, one
    // update is posted and the icon goes dark.
    pass(2);
    EXPECT_EQ(sent720(), 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(icon->look(), "normal");
    pass(3);
    EXPECT_EQ(sent720(), 1) << "the end tick stopped";
    // Each set-up for a battle that is over asks again, a battle the server gave no end to as well.
    icon->initNode("teamwar");
    driver.step();
    EXPECT_EQ(sent720(), 2);
    teamBattle(0, 0);
    pass(1);
    icon->initNode("teamwar");
    driver.step();
    EXPECT_EQ(sent720(), 3);
    // One update for each of the three requests.
    EXPECT_EQ(updates, 3);
}

TEST_F(MenuIconTest, RefreshesFollowTheIconsOwnVisibilityNotItsRings) {
    // The ring may be hidden while its icons stay set: they must be current when it shows again.
    player.setPlayFuncRow({240});
    player.getPlayerCdNumMap()[29] = {.cdNumId = 29, .usedNum = 0, .maxNum = 3};
    for (const bool ringHidden : {true, false}) {
        auto ring = engine::make<engine::Node>();
        scene.addChild(ring);
        engine::Ref<MenuIconNode> practice = MenuIconNode::createSelf(ring, true);
        engine::Ref<MenuIconNode> missions = MenuIconNode::createSelf(ring, true);
        driver.step();
        player.setDaZuoTime(30);
        practice->initNode("dazuo");
        // Empties the missions left by the previous round; with none in the map and all three uses
        // left, the bubble starts at 3.
        player.setPlayerMissionDayMap({});
        missions->initNode("missionday");
        ASSERT_EQ(missions->getBubbleNum()->string(), "3");
        if (ringHidden) {
            // Hiding the parent leaves the icons' own visible flags set, and those flags decide
            // whether they refresh. In the other round the icons themselves are hidden and keep
            // their old texts.
            ring->setVisible(false);
        } else {
            practice->setVisible(false);
            missions->setVisible(false);
        }
        player.setDaZuoTime(40);
        engine::post(playerevent::kRefreshDaZuo);
        // With these two missions in the map, a refreshed bubble shows 2 instead of 3.
        player.getPlayerMissionDayMap()[1] = {.playerMissionDayId = 1, .missionState = 1};
        player.getPlayerMissionDayMap()[2] = {.playerMissionDayId = 2, .missionState = 2};
        engine::post(SCmd593::kNotification);
        EXPECT_EQ(practice->getCdLabelTTF()->string(), ringHidden ? "00:00:40" : "00:00:30") << ringHidden;
        EXPECT_EQ(missions->getBubbleNum()->string(), ringHidden ? "2" : "3") << ringHidden;
        ring->removeFromParent();
    }
}

TEST_F(MenuIconTest, OnlyAnIconSetUpForTheDailyMissionsForgetsTheChosenMapOnTheirAnswer) {
    // The keys the icon is given in turn, and whether the answer then forgets the chosen map.
    const std::pair<std::vector<const char*>, bool> cases[] = {
        {{"store"}, false},
        {{"missionday"}, true},
        {{"missionday", "store"}, true},
    };
    for (const auto& [keys, forgets] : cases) {
        // Created off the stage, so the keys are given before the icon enters the scene. The last
        // case shows that changing to another key does not stop it listening to the missions'
        // answer.
        engine::Ref<MenuIconNode> shown = MenuIconNode::createSelf(nullptr, false);
        for (const char* key : keys) shown->initNode(key);
        // The fixture's own icon leaves the scene, so that only `shown` can react to the answer.
        icon->removeFromParent();
        scene.addChild(shown);
        driver.step();
        player.setMissionIdMapIdSelected(7);
        engine::post(SCmd593::kNotification);
        EXPECT_EQ(player.getMissionIdMapIdSelected(), forgets ? 0 : 7) << keys.back() << keys.size();
        shown->removeFromParent();
    }
    // Off the stage and back, an icon hears them again only once set up for them anew.
    engine::Ref<MenuIconNode> shown = MenuIconNode::createSelf(&scene, true);
    driver.step();
    shown->initNode("missionday");
    // Leaving the stage ends the listening, and entering again does not renew it, so the chosen
    // map stays at 7.
    shown->removeFromParent();
    scene.addChild(shown);
    driver.step();
    player.setMissionIdMapIdSelected(7);
    engine::post(SCmd593::kNotification);
    EXPECT_EQ(player.getMissionIdMapIdSelected(), 7);
}

TEST_F(MenuIconTest, TapsPostWhatTheRingAndHomeOpen) {
    const std::pair<const char*, const char*> taps[] = {
        {"onlineprize", "ONLINEPRIZE"},      {"country", "COUNTRY"},
        {"offlineprize", "OFFLINEPRIZE"},    {"dazuo", "DAZUO"},
        {"assistant", "ASSISTANT"},          {"teamwar", "TEAM_WAR_CHOOSE_LAYER"},
        {"dayavmishi", "SHOWSHAREBYCHANNEL"}};
    for (const auto& [key, notification] : taps) {
        int heard = 0;
        // Made anew in each round, so that a count covers only the notification of the current
        // key.
        engine::Observers observers;
        observers.add(notification, [&heard] { ++heard; });
        icon->initNode(key);
        // This one handler serves taps for every key, whatever its name suggests; the key from the
        // last `initNode()` decides what is posted.
        icon->onOnlinePrizeMenu(nullptr);
        EXPECT_EQ(heard, 1) << key;
    }
    int channel = 0;
    engine::Observers observers;
    // The share notification also carries a channel number, which the loop above does not look at.
    observers.add("SHOWSHAREBYCHANNEL", [&channel](int posted) { channel = posted; });
    icon->initNode("dayavmishi");
    icon->onOnlinePrizeMenu(nullptr);
    EXPECT_EQ(channel, 2);
}

TEST_F(MenuIconTest, TheActivityIconsOpenTheHallOnTheirActivity) {
    // Bare scenes stand in for home and the hall, so switching between them builds none of their
    // real content.
    for (const int id : {scene_id::kHome, scene_id::kActivity}) {
        screens().scene(id, [id] {
            auto made = engine::make<BaseScene>();
            made->init();
            made->setSceneID(id);
            return made;
        });
    }
    SceneManager& manager = SceneManager::sharedSceneManager();
    // The hall's own icon opens it on whatever was asked for last.
    for (const auto& [key, activity] : {std::pair{"fund", 102}, {"stonetogold", 106}, {"activity", 55}}) {
        // The previous round ended in the hall, so each round goes home first and puts a new icon
        // on the scene now running.
        ASSERT_TRUE(manager.runScene(scene_id::kHome, false));
        driver.step();
        engine::Ref<MenuIconNode> shown = MenuIconNode::createSelf(engine::director().runningScene(), true);
        driver.step();
        // Asking for 55 beforehand tells the cases apart: "fund" and "stonetogold" overwrite it
        // with 102 and 106, while "activity" leaves it alone.
        manager.setActivityId(55);
        shown->initNode(key);
        shown->onOnlinePrizeMenu(nullptr);
        EXPECT_EQ(manager.getActivityId(), activity) << key;
        // The activity is set as soon as the icon is tapped, but the scene change is waited for.
        EXPECT_TRUE(driver.waitForScene(scene_id::kActivity)) << key;
    }
}

TEST_F(MenuIconTest, BubblesCountWhatWaits) {
    // The second value of each entry is what the bubble adds up: 2 and 3 make 5.
    player.setPlayerActivity({{101, 2, 0, "", ""}, {102, 3, 0, "", ""}});
    icon->initNode("activity");
    EXPECT_TRUE(icon->getBubble()->isVisible());
    EXPECT_EQ(icon->getBubbleNum()->string(), "5");
    // The same icon is used again, so the bubble from the previous key has to be hidden.
    icon->initNode("store");
    EXPECT_FALSE(icon->getBubble()->isVisible());
    // Daily missions: with uses left and no cooldown, three fresh ones wait.
    player.getPlayerCdNumMap()[29] = {.cdNumId = 29, .usedNum = 0, .maxNum = 3};
    icon->initNode("missionday");
    EXPECT_EQ(icon->getBubbleNum()->string(), "3");
    EXPECT_FALSE(countdownShown());
}

}  // namespace
