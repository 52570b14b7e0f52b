/*
 * Plays whole fights through the real scenes, from the request sent to the server to the panel
 * that ends them. A test either opens a fight screen and answers it with a made-up reply, or puts
 * a report into the player and pushes the fight scene directly; then it lets frames run, taps
 * buttons and looks at the scene stack, the panels and the counted notifications. The shared
 * player, the director and the report cache connect the parts, so the report has to be in place
 * before a scene is built. The last tests cover the story around a campaign fight, leaks over many
 * fights and the team line-up.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Activities.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TransitionScene.h"
#include "views/country/AssistantLayer.h"
#include "views/country/GoalLayer.h"
#include "views/fight/FightHelperNode.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightNode.h"
#include "views/fight/FightResult.h"
#include "views/fight/FighterBody.h"
#include "views/fight/Samples.h"
#include "views/fight/WildLayer.h"

namespace {

// Given both to the shared player and to the sample reports, so that the player's own fighters in
// a report belong to the one who is playing.
constexpr uint32_t kPlayer = 9000;

// Neither 77 nor 78 is in the sample reports. The attacker keeps 10 health, so as a round's last
// step it would win if it stood on a side.
fightStepInfo step77() {
    fightStepInfo step;
    step.attackerId = 77;
    step.targetId = 78;
    step.targetHpChange = -5;
    step.targetHp = 10;
    step.attackerHp = 10;
    return step;
}

class FightTest : public testing::Test {
protected:
    // Section 1110 with mission 2 has a story, which the campaign tests rely on; tests that want
    // none change the mission.
    FightTest() {
        Player& p = *Player::sharedPlayer();
        p.getPlayerRole().playerId = kPlayer;
        p.getPlayerRole().npcId = 1;
        p.getPlayerRole().roleName = "沈清远";
        p.setSectionIdSelected(1110);
        p.setMissionIdMainSelected(2);
        // With this off, confirming a win goes back to the screen the fight began on; the test
        // about going home turns it on.
        p.setMissionAutoShow(false);
        observers.add(fight::kStartRound, [this] { ++starts; });
        observers.add(fight::kNextFight, [this] { ++steps; });
    }

    /// The reply 500: the model takes it first, then the screens hear it.
    void reply(const fightReportInfo& report) {
        // Fills just the report part of the message and then posts it like an arriving reply, so
        // that whoever waits for one reacts as in a real fight.
        SCmd500 message;
        static_cast<fightReportInfo&>(message) = report;
        engine::post(SCmd500::kNotification, message);
    }

    /// The fight scene of `type` over the base scene, playing the player's current report.
    FightScene& fightScene(uint32_t type) {
        // Pushed first, then given two frames to enter and start. The director's stack keeps the
        // scene alive, so the returned reference holds until the scene is popped.
        auto fightScene = FightScene::create(type);
        engine::director().pushScene(fightScene);
        driver.step(2);
        return *fightScene;
    }
    // Looked up anew at each call, because every fight scene has its own playback; it is null when
    // the running scene has none.
    FightPlayback* playback() const {
        auto* running = engine::director().runningScene();
        return running ? running->childByTag<FightPlayback>(fight::kPlaybackTag) : nullptr;
    }
    /// A won fight of the sample report with no first-clear prize, skipped to its panel.
    void skipToTheWin() {
        fightReportInfo won = fight::samples::campaign(kPlayer);
        // Without this prize, confirming the win leaves the fight at once; with it, a prize panel
        // would come in between.
        won.passBlockPrize = {};
        fight::samples::use(won);
        fightScene(2);
        playback()->back(nullptr);
        driver.step(2);
    }
    // Counts all children with the panel's tag, where a lookup by tag would stop at the first and
    // hide a second panel.
    int panels() const {
        int count = 0;
        for (const auto& child : engine::director().runningScene()->children())
            count += child->tag() == fight::kResultTag;
        return count;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    // Declared after the driver, so the fixture stops listening before the driver is taken down.
    engine::Observers observers;
    int starts = 0;
    int steps = 0;
};

TEST_F(FightTest, ANewFightAsksForItsMapTargetAndTypeOnce) {
    struct Case {
        uint32_t type;
        uint32_t map, target;
        uint32_t sentMap, sentTarget;
        uint8_t sentType;
    };
    // Type 1 ignores the map and target it is given and takes them from the player's selection.
    // Types 10 and 9999 are also sent as 1, but keep their own map and target.
    const Case cases[] = {
        {1, 1101, 3005, 1110, 1002, 1},  // the selected section and its first monster
        {2, 0, 77, 0, 77, 2},
        {10, 5, 6, 5, 6, 1},
        {9999, 4001, 1004, 4001, 1004, 1},
    };
    for (const Case& c : cases) {
        // Forgets what the case before sent, so that the count of one below means this case alone.
        driver.clearSent();
        screens().open("fight", {.id = c.map, .value = c.target, .kind = c.type, .parent = &scene});
        driver.step();
        CCmd500 expected;
        expected.mapId = c.sentMap;
        expected.targetId = c.sentTarget;
        expected.type = c.sentType;
        ASSERT_EQ(driver.sent().size(), 1u) << c.type;
        EXPECT_EQ(driver.sent()[0].body, expected.pack()) << c.type;
    }
    // A section without monsters keeps the target the caller gave.
    Player::sharedPlayer()->setSectionIdSelected(1999);
    auto empty = FightHelperNode::create(1101, 3005, 1);
    // The section still replaces the map, 1999 for 1101; the target alone falls back to the
    // caller's 3005.
    EXPECT_EQ(empty->mapId(), 1999u);
    EXPECT_EQ(empty->targetId(), 3005u);
}

TEST_F(FightTest, FightsSentAsSectionFightsKeepTheirOwnTypeInTheirScene) {
    for (uint32_t type : {fight::type::kTravel, fight::type::kEliteBoss}) {
        screens().open("fight", {.id = 4001, .value = 1004, .kind = type, .parent = &scene});
        driver.step();
        reply(fight::samples::campaign(kPlayer));
        // The reply first brings up a loading scene, so the fight scene is given up to 120 frames
        // to take its place.
        for (int frame = 0; frame < 120 && !dynamic_cast<FightScene*>(engine::director().runningScene()); ++frame)
            driver.step();
        auto* fight = dynamic_cast<FightScene*>(engine::director().runningScene());
        ASSERT_NE(fight, nullptr) << type;
        EXPECT_EQ(fight->fightType(), type);
        // The scene carries the caller's type as its tag, not the 1 that went over the wire.
        EXPECT_EQ(fight->tag(), static_cast<int>(type));
        EXPECT_EQ(fight->getSceneID(), scene_id::kFight);
        engine::director().popScene();
        driver.step(2);
    }
}

TEST_F(FightTest, OnlyTheLatestWaitingRequestStartsAFight) {
    // Both requests are still waiting when the single reply arrives. If the first were not
    // dropped, the reply would start two fights.
    screens().open("fight", {.id = 0, .value = 77, .kind = 2, .parent = &scene});
    screens().open("fight", {.id = 0, .value = 78, .kind = 2, .parent = &scene});
    driver.step();
    reply(fight::samples::campaign(kPlayer));
    driver.step();
    const auto& stack = engine::director().sceneStack();
    ASSERT_EQ(stack.size(), 2u) << "one loading scene, not two";
    EXPECT_NE(dynamic_cast<TransitionScene*>(stack.back().get()), nullptr);
    EXPECT_EQ(stack.back()->tag(), 2);
}

TEST_F(FightTest, AnErrorCancelsTheRequestSilently) {
    screens().open("fight", {.id = 0, .value = 77, .kind = 2, .parent = &scene});
    driver.step();
    // The error has to end the waiting request: the reply that follows finds nobody to take it,
    // and the base scene stays alone on the stack.
    engine::post(SCmd1::kNotification, SCmd1{});
    driver.step();
    reply(fight::samples::campaign(kPlayer));
    driver.step();
    EXPECT_EQ(engine::director().sceneStack().size(), 1u);
}

TEST_F(FightTest, AReportWatchedOnceIsWatchedAgainWithoutAsking) {
    // The first viewing asks the server and keeps the reply under its id; the second has to find
    // it there.
    fightReportInfo report = fight::samples::campaign(kPlayer);
    report.fightReportId = "r-cache-1";
    screens().open("fightReport", {.text = "r-cache-1", .parent = &scene});
    driver.step();
    CCmd501 ask;
    ask.fightReportId = "r-cache-1";
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, ask.pack());
    reply(report);
    driver.step();
    EXPECT_TRUE(FightHelperNode::reportCache().contains("r-cache-1"));
    engine::director().popScene();
    driver.step();

    // Another fight in between, then the same report: no request, and its own fighters.
    fightReportInfo other = fight::samples::team(kPlayer);
    other.fightReportId = "";
    fight::samples::use(other);
    driver.clearSent();
    // Opened as an ordinary fight with kind 0 and the report's id as text, and still answered from
    // the cache.
    screens().open("fight", {.kind = 0, .text = "r-cache-1", .parent = &scene});
    driver.step();
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_EQ(Player::sharedPlayer()->getFightReportInfo().fightReportId, "r-cache-1");
    EXPECT_EQ(Player::sharedPlayer()->getFighterMap().at(4).npcId, 1001);
    EXPECT_EQ(engine::director().sceneStack().size(), 2u);
}

TEST_F(FightTest, AReportWithoutAnIdIsPlayedButNotKept) {
    fightReportInfo report = fight::samples::campaign(kPlayer);
    report.fightReportId = "";
    // The cache belongs to the class and outlives a single test, so its size is compared with what
    // it was before and not with zero.
    const size_t before = FightHelperNode::reportCache().size();
    screens().open("fight", {.id = 0, .value = 77, .kind = 2, .parent = &scene});
    driver.step();
    reply(report);
    driver.step();
    EXPECT_EQ(FightHelperNode::reportCache().size(), before);
    EXPECT_EQ(engine::director().sceneStack().size(), 2u);
}

TEST_F(FightTest, AFightPlaysToOneResultPanel) {
    fight::samples::use(fight::samples::campaign(kPlayer));
    fightScene(2);
    ASSERT_NE(playback(), nullptr);
    // Far longer than the sample needs, so that a step or a panel too many would have time to show
    // up.
    driver.wait(40);
    EXPECT_EQ(steps, 10) << "every step of both rounds, once";
    EXPECT_EQ(panels(), 1);
    EXPECT_NE(engine::director().runningScene()->childByTag<FightSucceedLayer>(fight::kResultTag), nullptr);
    EXPECT_EQ(Player::sharedPlayer()->getFightStepState(), fight::step::kStarted);
}

TEST_F(FightTest, TheSpriteFigurePlaybackPlaysTheSameReportWithItsOwnStrike) {
    struct Case {
        bool sprites;
        float strike;  // how far the left hero steps forward to strike
    };
    // Each kind of figure has its own step forward, 135 or 160 points, while the number of steps
    // and panels must be the same for both.
    for (const Case c : {Case{false, 135}, Case{true, 160}}) {
        fight::samples::use(fight::samples::campaign(kPlayer));
        auto fightScene = FightScene::create(2);
        if (c.sprites) {
            // The playbacks are exchanged before the scene is pushed, so the ordinary one does not
            // get to run. The new one takes over its tag, by which playback() finds it.
            fightScene->removeChildByTag(fight::kPlaybackTag);
            JustFightLayer::createSelf(fightScene, true)->setTag(fight::kPlaybackTag);
        }
        engine::director().pushScene(fightScene);
        // Reset before the first frames, which may already begin the fight.
        steps = 0;
        driver.step(2);
        ASSERT_NE(playback(), nullptr);
        FightSide* left = playback()->side(1);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(dynamic_cast<JustFightSprite*>(left) != nullptr, c.sprites);
        EXPECT_EQ(dynamic_cast<JustFightSprite*>(playback()->side(2)) != nullptr, c.sprites);
        engine::Node* hero = left->figureNode();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(dynamic_cast<JustSprite*>(hero) != nullptr, c.sprites);
        const float home = hero->position().x;
        float farthest = home;
        // At most 2400 frames, and no further than the first panel. The place is read in each
        // frame because the hero walks back after striking, so looking at the end would show him
        // at home.
        for (int frame = 0; frame < 40 * 60 && panels() == 0; ++frame) {
            driver.step();
            farthest = std::max(farthest, hero->position().x);
        }
        EXPECT_FLOAT_EQ(farthest - home, c.strike) << c.sprites;
        // Five more seconds for a late second panel or a step that should not come.
        driver.wait(5);
        EXPECT_EQ(steps, 10) << c.sprites;
        EXPECT_EQ(panels(), 1) << c.sprites;
        engine::director().popScene();
        driver.step(2);
    }
}

TEST_F(FightTest, EmptyAndBrokenReportsStillEnd) {
    struct Case {
        const char* what;
        fightReportInfo report;
    };
    fightReportInfo empty;
    // A report with a winner but no rounds has to go straight to its panel.
    empty.winnerGroup = 2;
    fightReportInfo broken = fight::samples::campaign(kPlayer);
    broken.fightInfoRow[0].fightStepInfoRow[0].attackerId = 99;  // a fighter the report lacks
    broken.fightInfoRow[0].fightStepInfoRow[3].skillId = 999;    // a skill the table lacks
    broken.fighterRow[0].hpMax = 0;                              // a hero without a maximum
    // Four more beauties beside the hero: the fifth has no portrait, and she heals, strikes and pulses.
    for (uint32_t id = 61; id <= 64; ++id)
        broken.fighterRow.push_back({kPlayer, static_cast<uint16_t>(id % 2 == 0 ? 11 : 12), "", 1, 1, 2, id, 1});
    // A reference into the second round's steps. It is used up before another round is inserted
    // further down, because that insertion moves the rounds and would leave it dangling.
    auto& second = broken.fightInfoRow[1].fightStepInfoRow;
    fightStepInfo heal = second[1];
    heal.attackerId = 64;
    heal.targetId = 1;
    heal.skillId = 21;
    // A positive change aimed at the hero of her own side makes this step a heal and not a blow.
    heal.targetHpChange = 40;
    fightStepInfo strike = second[1];
    strike.attackerId = 64;
    fightStepInfo pulse = second[1];
    pulse.attackerId = 64;
    pulse.skillId = 0;
    // The three steps were copied out beforehand, so shifting the list to make room for them does
    // not change them.
    second.insert(second.begin() + 2, {heal, strike, pulse});
    // A round between fighters that the report doesn't list.
    broken.fightInfoRow.insert(broken.fightInfoRow.begin() + 1, fightInfo{77, 0, 78, 0, {step77()}});
    fightReportInfo noSteps = fight::samples::campaign(kPlayer);
    noSteps.fightInfoRow.back().fightStepInfoRow.clear();
    // A defeat marked 0 whose first round ends with a blow between fighters the report lacks: the round goes to the
    // losing side, and the second round plays on from its intro.
    fightReportInfo lost = fight::samples::campaign(kPlayer);
    lost.winnerGroup = 0;
    // The added blow is now the last of the first round, and its attacker is on no side. The
    // report's winner decides, and 0 counts as side 2.
    lost.fightInfoRow[0].fightStepInfoRow.push_back(step77());
    const Case cases[] = {{"no rounds", empty},
                          {"unknown parts and a fifth beauty", broken},
                          {"no steps", noSteps},
                          {"a round won by no side of a defeat marked 0", lost}};
    for (const Case& c : cases) {
        fight::samples::use(c.report);
        // The list of resources is built from the same report, so unknown fighters and skills must
        // not stop it either.
        PreloadList preload;
        FightHelperNode::getFightLoadRes(preload);
        EXPECT_EQ(preload.at("ui_scene/fight"), "plist") << c.what;
        fightScene(2);
        driver.wait(60);
        EXPECT_EQ(panels(), 1) << c.what;
        engine::director().popScene();
        driver.step(2);
    }
    // The missing skill is told as every missing row is, and its strike still waits for the banner.
    EXPECT_TRUE(test::complained("skill_id: 999"));
    EXPECT_TRUE(test::complained("skillname/0.png"));
}

TEST_F(FightTest, SkippingShowsOneResultAndAReplayPlaysOnce) {
    fightReportInfo arena = fight::samples::campaign(kPlayer);
    arena.passBlockPrize = {};
    fight::samples::use(arena);
    fightScene(2);
    driver.wait(3);
    // Skips in the middle of the fight; the long wait after it would bring out a second panel if
    // the stopped playback still reached its end.
    playback()->back(nullptr);
    driver.wait(40);
    EXPECT_EQ(panels(), 1);
    const int before = steps;
    auto* panel = engine::director().runningScene()->childByTag<FightSucceedLayer>(fight::kResultTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(steps, before) << "nothing plays on below the panel";
    ASSERT_TRUE(driver.tap("重播")) << "the panel's own buttons hear their taps";
    driver.wait(40);
    // Counted from before the replay, so the steps played ahead of the skip do not matter: a full
    // replay of the two rounds is 10.
    EXPECT_EQ(steps - before, 10);
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(driver.sent().empty()) << "a replay asks for nothing";
    ASSERT_TRUE(driver.tap("确定"));
    driver.step(2);
    EXPECT_EQ(engine::director().runningScene(), &scene) << "back where the fight began";
}

TEST_F(FightTest, AReplayStartedAtAnyMomentOfASkipPlaysOneChain) {
    struct Case {
        const char* what;
        fightReportInfo report;
        uint32_t type;
        int steps;
    };
    // Stripped of its prize like the other skipped fights, so that the win panel is the one that
    // ends it.
    fightReportInfo campaign = fight::samples::campaign(kPlayer);
    campaign.passBlockPrize = {};
    const Case cases[] = {{"one against one", campaign, 2, 10},
                          {"a team fight", fight::samples::team(kPlayer), fight::type::kTeamWar, 4}};
    // Skipped during the line-ups, an intro, a skill's banner, a beauty's cut-in and a blow in flight.
    for (const Case& c : cases) {
        for (float at : {0.5f, 1.5f, 2.2f, 3.1f, 4.4f, 6.3f}) {
            fight::samples::use(c.report);
            fightScene(c.type);
            driver.wait(at);
            playback()->back(nullptr);
            // One frame for the panel to appear, then the replay is tapped at once, while things
            // the skip interrupted may still be about to fire.
            driver.step();
            const int before = steps;
            ASSERT_TRUE(driver.tap("重播")) << c.what << " at " << at;
            driver.wait(60);
            // Anything left over from the first run that still moved the fight on would add its
            // steps here, giving more than 10 or 4.
            EXPECT_EQ(steps - before, c.steps) << c.what << " skipped at " << at;
            EXPECT_EQ(panels(), 1) << c.what << " skipped at " << at;
            engine::director().popScene();
            driver.step(2);
        }
    }
}

TEST_F(FightTest, ATeamFightShowsTheLineUpsBeforeEachRound) {
    fight::samples::use(fight::samples::team(kPlayer));
    fightScene(fight::type::kTeamWar);
    FightPlayback* layer = playback();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->teamInfoLayer(), nullptr);
    EXPECT_EQ(layer->teamInfoLayer()->parent(), layer->memberLayer());
    EXPECT_TRUE(layer->memberLayer()->isVisible()) << "the line-ups come first";
    EXPECT_FALSE(layer->childByTag(31)->isVisible()) << "team fights have no strips";
    // Fighter 1 leads the player's line-up in the sample, so it is the one announced before the
    // first round.
    EXPECT_EQ(layer->teamInfoLayer()->side(true)->next(), 1u);
    EXPECT_TRUE(driver.shows("我方"));
    driver.wait(2.5f);
    EXPECT_FALSE(layer->memberLayer()->isVisible());
    driver.wait(60);
    EXPECT_EQ(panels(), 1);
    // Four steps are the whole team report, all rounds together.
    EXPECT_EQ(steps, 4);
}

TEST_F(FightTest, AWinPanelLeavesOnceWhicheverOfItsWaysOutComesFirst) {
    skipToTheWin();
    const size_t depth = engine::director().sceneStack().size();
    const int startsBefore = starts;
    // An owning reference: the first way out removes the fight and its panel, and the calls after
    // it still need the object.
    const engine::Ref<FightSucceedLayer> panel(
        engine::director().runningScene()->childByTag<FightSucceedLayer>(fight::kResultTag));
    ASSERT_NE(panel, nullptr);
    // All three ways out are called in the same frame, as quick taps could do. The first one
    // leaves; the others must neither pop another scene nor start the fight again.
    panel->commit(nullptr);
    panel->onTouchEnded({});
    panel->replay(nullptr);
    driver.step(2);
    EXPECT_EQ(engine::director().sceneStack().size(), depth - 1) << "the fight is left once";
    EXPECT_EQ(engine::director().runningScene(), &scene);
    EXPECT_EQ(starts, startsBefore) << "no replay after the panel has gone";
}

TEST_F(FightTest, AWinsReplayNamesThePanelWhileItStillStands) {
    skipToTheWin();
    const engine::Ref<FightSucceedLayer> panel(
        engine::director().runningScene()->childByTag<FightSucceedLayer>(fight::kResultTag));
    ASSERT_NE(panel, nullptr);
    engine::Observers heard;
    engine::Node* named = nullptr;
    bool standing = false;
    heard.add(fight::kStartRound, [&](const engine::Payload& payload) {
        if (auto* node = payload.get<engine::Node*>()) named = *node;
        // Recorded inside the handler, because the panel is taken away right after the
        // notification and would be gone by the time replay() returns.
        standing = panel->parent() != nullptr;
    });
    // No frame runs between this call and the checks, so the notification and the removal both
    // have to happen within it.
    panel->replay(nullptr);
    EXPECT_EQ(named, panel.get());
    EXPECT_TRUE(standing);
    EXPECT_EQ(panel->parent(), nullptr) << "then it goes";
}

TEST_F(FightTest, AWinGivesItsHalfOfTheLevelUpThenLetsTheHandShakeRest) {
    std::vector<int> posted;
    observers.add(playerevent::kLevelUp, [&posted](int value) { posted.push_back(value); });
    skipToTheWin();
    // Comparing the whole list checks the order as well: the 1 first, then the idle value, and
    // nothing after it.
    EXPECT_EQ(posted, (std::vector<int>{1, playerevent::kLevelUpIdle}));
}

TEST_F(FightTest, GoingHomeAfterAWinLeavesNothingBelowHome) {
    // Registers how the home scene is made, with a plain base scene in its place, so that leaving
    // the fight has a home to go to.
    screens().scene(scene_id::kHome, [] {
        auto home = engine::make<BaseScene>();
        home->init();
        home->setSceneID(scene_id::kHome);
        return home;
    });
    // This switch sends the confirmation of a win home instead of back to the screen below.
    Player::sharedPlayer()->setMissionAutoShow(true);
    skipToTheWin();
    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(1);
    const auto& stack = engine::director().sceneStack();
    ASSERT_EQ(stack.size(), 1u) << "the screen the fight began on is gone too";
    EXPECT_EQ(dynamic_cast<BaseScene*>(stack.back().get())->getSceneID(), scene_id::kHome);
}

TEST_F(FightTest, ADefeatOffersTheRoadsThatAreOpenAndItsCornerLeaves) {
    fightReportInfo lost = fight::samples::campaign(kPlayer);
    lost.winnerGroup = 2;
    fight::samples::use(lost);
    fightScene(2);
    playback()->back(nullptr);
    driver.step(2);
    auto* panel = engine::director().runningScene()->childByTag<FightFailedLayer>(fight::kResultTag);
    ASSERT_NE(panel, nullptr);
    auto* menu = dynamic_cast<engine::Menu*>(driver.findMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    // The buttons are found by their tags. On a new player they exist but are disabled, which is
    // different from being left out.
    for (int road : {81, 82, 136}) {
        auto* item = menu->childByTag<engine::MenuItemImage>(road);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << road << " is closed to a new player";
        // Its caption lies under the grey icon that stands for the function, not across it.
        for (const auto& child : item->children()) {
            if (auto* caption = dynamic_cast<engine::Label*>(child.get())) {
                // The caption's box is measured from the item's own lower edge, so a top at 0 or
                // less lies entirely below the icon.
                EXPECT_LE(caption->boundingBox().origin.y + caption->boundingBox().size.height, 0) << road;
            }
        }
    }
    // Its menu sees touches before the assistant it opens: tapped again, it opens no second one.
    const auto assistants = [] {
        int count = 0;
        for (const auto& child : engine::director().runningScene()->children())
            count += dynamic_cast<AssistantLayer*>(child.get()) != nullptr;
        return count;
    };
    const auto closeAssistant = [&] {
        for (const auto& child : engine::director().runningScene()->children())
            if (auto* assistant = dynamic_cast<AssistantLayer*>(child.get())) {
                // The loop ends right after closing, since closing may change the list of children
                // it is walking through.
                assistant->close(nullptr);
                break;
            }
        driver.step();
    };
    // Called twice without a frame in between, which is how two quick taps arrive: the second must
    // notice the assistant that is already open.
    panel->tostrong(nullptr);
    panel->tostrong(nullptr);
    driver.step();
    EXPECT_EQ(assistants(), 1);
    {
        const auto& drawn = engine::director().runningScene()->children();
        // Gives a node's place among the scene's children. They are drawn in this order, so a
        // higher place lies on top.
        const auto at = [&](auto&& is) { return std::find_if(drawn.begin(), drawn.end(), is) - drawn.begin(); };
        EXPECT_GT(at([](const auto& c) { return dynamic_cast<AssistantLayer*>(c.get()) != nullptr; }),
                  at([panel](const auto& c) { return c.get() == panel; }))
            << "the assistant is drawn over the defeat";
    }
    closeAssistant();
    EXPECT_EQ(assistants(), 0);
    panel->tostrong(nullptr);
    driver.step();
    EXPECT_EQ(assistants(), 1) << "closed, it opens again";
    closeAssistant();
    ASSERT_TRUE(driver.tap("重播"));
    driver.wait(40);
    EXPECT_EQ(panels(), 1);
    const engine::Size window = engine::winSize();
    // Set beforehand so that a way out which clears the flag would be noticed. The scene manager
    // is shared, so the flag is put back at the end.
    SceneManager::sharedSceneManager().setPushed(true);
    driver.tapAt({window.width - 10, 10});
    driver.step(2);
    EXPECT_EQ(engine::director().runningScene(), &scene);
    EXPECT_TRUE(SceneManager::sharedSceneManager().getPushed()) << "the corner only pops the fight";
    SceneManager::sharedSceneManager().setPushed(false);
}

TEST_F(FightTest, TheGroundTheStripsAndTheRoundBoxFollowTheReport) {
    // The ground by the scene's fight type: watched and arena fights on 4, team wars on 1, the rest on the
    // selected section's own picture (11 for section 1110).
    for (auto [type, picture] : {std::pair{0u, 4}, {2u, 4}, {9u, 1}, {7u, 11}, {9999u, 11}}) {
        fight::samples::use(fight::samples::campaign(kPlayer));
        fightScene(type);
        ASSERT_NE(playback(), nullptr);
        bool found = false;
        // The folder is part of the text that is compared: the bare name 1.jpg would also match
        // the end of 11.jpg.
        const std::string want = "scene/" + std::to_string(picture) + ".jpg";
        for (const auto& child : playback()->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && sprite->texture() && sprite->texture()->path().ends_with(want)) found = true;
        }
        EXPECT_TRUE(found) << type;
        engine::director().popScene();
        driver.step(2);
    }

    // One hero on the left against two on the right: only the right strip shows; the round box counts the rounds,
    // and the right's first fighter is marked beaten when the second round begins.
    fight::samples::use(fight::samples::campaign(kPlayer));
    fightScene(2);
    FightPlayback* layer = playback();
    ASSERT_NE(layer, nullptr);
    // The round box carries tag 998 and its number 999; 31 and 32 are the strips of the left and
    // the right side.
    engine::Node* box = layer->childByTag(998);
    ASSERT_NE(box, nullptr);
    auto* number = box->childByTag<engine::Label>(999);
    ASSERT_NE(number, nullptr);
    EXPECT_FALSE(layer->childByTag(31)->isVisible());
    EXPECT_TRUE(layer->childByTag(32)->isVisible());
    EXPECT_EQ(number->string(), "1");
    auto* first = layer->childByTag(32)->childByTag<engine::Sprite>(1);
    ASSERT_NE(first, nullptr);
    // Kept just for comparison: when the portrait changes, this texture may already be gone, so it
    // is not to be read through.
    const engine::Texture* before = first->texture();
    // Stops on the frame in which the second round begins, with 2400 frames as the limit, so the
    // strip is seen at the change and not after the fight.
    for (int frame = 0; frame < 40 * 60 && layer->playback()->roundsBegun() < 2; ++frame) driver.step();
    ASSERT_EQ(layer->playback()->roundsBegun(), 2u);
    EXPECT_EQ(number->string(), "2");
    ASSERT_NE(first->texture(), nullptr);
    EXPECT_NE(first->texture(), before);
    // The picture may come from its own file or from a frame of a packed sheet, depending on what
    // is loaded, and both are accepted.
    EXPECT_TRUE(first->texture()->path().ends_with("fight/guai1.png") ||
                first->spriteFrame() == engine::spriteFrameCache().findSpriteFrame("fight/guai1.png"));
}

TEST_F(FightTest, AWatchedReportLeavesWithoutAPanel) {
    fight::samples::use(fight::samples::campaign(kPlayer));
    fightScene(fight::type::kReplay);
    // Nobody taps anything: a replay has to leave the scene by itself when it ends, and the base
    // scene runs again.
    driver.wait(40);
    EXPECT_EQ(engine::director().runningScene(), &scene);
}

TEST_F(FightTest, ACampaignFightTellsItsStoryBeforeAndAfter) {
    fight::samples::use(fight::samples::campaign(kPlayer));
    FightScene& fight = fightScene(fight::type::kCampaign);
    ASSERT_NE(fight.childByTag<WildLayer>(fight::kStoryTag), nullptr);
    driver.wait(1);
    EXPECT_EQ(starts, 0) << "the fight waits for the talk";
    EXPECT_TRUE(driver.shows("青石岭下,山风猎猎,几个山贼正拦住一队客商。"));
    driver.tapAt({160, 240});  // the narration goes on at a tap
    // The lines are typed out bit by bit, so each one needs this time before its full text can be
    // found on the screen.
    driver.wait(3);
    EXPECT_TRUE(driver.shows("　　此路是我开,此树是我栽!要想从此过,留下买路财!"));
    driver.tapAt({160, 240});
    driver.wait(3);
    EXPECT_TRUE(driver.shows("　　沈清远在此,尔等休得猖狂!")) << "the player's name in the line";
    EXPECT_TRUE(driver.shows("跳过 »"));
    // The third line is the last before the fight, so this tap closes the talk and the playback
    // starts.
    driver.tapAt({160, 240});
    driver.step(2);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(driver.shows("跳过 »")) << "nothing of the talk lies over the fight";
    driver.wait(40);
    // Confirming the win does not leave here: the second part of the story comes first, and the
    // prize panel after its last line.
    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(3);
    EXPECT_EQ(panels(), 0) << "the story after the fight comes before the prize";
    EXPECT_TRUE(driver.shows("　　好汉饶命!小的再也不敢了……"));
    EXPECT_TRUE(driver.shows("跳过 »"));
    // Two taps for the two lines of the closing talk, with time for the typing after each.
    for (int line = 0; line < 2; ++line) {
        driver.tapAt({160, 240});
        driver.wait(3);
    }
    EXPECT_NE(engine::director().runningScene()->childByTag<FightResultLayer>(fight::kResultTag), nullptr);
    EXPECT_EQ(panels(), 1);
}

TEST_F(FightTest, TheTalkStartsAsTheFightSceneComesInAndTheHandWaitsForTheNextLine) {
    fight::samples::use(fight::samples::campaign(kPlayer));
    auto fight = FightScene::create(fight::type::kCampaign);
    engine::director().pushScene(fight);
    // A single frame, because the first line has to be there as soon as the scene is; a longer
    // wait would hide a late start.
    driver.step();
    auto* story = fight->childByTag<WildLayer>(fight::kStoryTag);
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->boundMember("mTalkLayer")->isVisible()) << "the first line shows with the scene";
    engine::Node* right = story->boundMember("mRightTouchHandSprite");
    engine::Node* left = story->boundMember("mLeftTouchHandSprite");
    EXPECT_TRUE(right->isVisible()) << "the narration's hand";
    // The tap starts a line of the other side. While it is being typed the old hand stays, and the
    // hands change places when the line is complete.
    driver.tapAt({160, 240});
    driver.step();
    ASSERT_TRUE(story->typing());
    EXPECT_TRUE(right->isVisible()) << "typing leaves the hand where it was";
    EXPECT_FALSE(left->isVisible());
    driver.wait(3);
    EXPECT_FALSE(story->typing());
    EXPECT_TRUE(left->isVisible()) << "the other side spoke";
    EXPECT_FALSE(right->isVisible());
}

TEST_F(FightTest, ASectionWithoutAStoryForTheMissionFightsAtOnce) {
    // No main mission at all, and a mission that tells nothing on this section.
    for (uint32_t mission : {0u, 99u}) {
        Player::sharedPlayer()->setMissionIdMainSelected(mission);
        fight::samples::use(fight::samples::campaign(kPlayer));
        // Both missions run in the same test, so the starts of the first must not count for the
        // second.
        starts = 0;
        FightScene& fight = fightScene(fight::type::kCampaign);
        driver.step(3);
        EXPECT_EQ(starts, 1) << mission;
        EXPECT_EQ(fight.childByTag(fight::kStoryTag), nullptr) << mission;
        driver.wait(40);
        ASSERT_TRUE(driver.tap("确定")) << mission;
        driver.step(2);
        // With no story to tell after the fight, the confirmation brings up the prize directly,
        // and one more tap leaves.
        EXPECT_NE(fight.childByTag<FightResultLayer>(fight::kResultTag), nullptr) << mission;
        driver.tapAt({160, 240});
        driver.step(2);
        EXPECT_EQ(engine::director().runningScene(), &scene) << mission;
    }
}

TEST_F(FightTest, TheSkipCornerEndsTheTalkOnce) {
    fight::samples::use(fight::samples::campaign(kPlayer));
    FightScene& fight = fightScene(fight::type::kCampaign);
    driver.wait(1);
    // This tap and the next bring up the third line, which is the last one, so that the corner tap
    // hits the end of the talk.
    driver.tapAt({160, 240});
    driver.wait(3);
    driver.tapAt({160, 240});
    driver.wait(3);
    // The last line ends the talk at this tap, and the corner ends it again: the fight starts once.
    driver.tapAt({20, engine::winSize().height - 20});
    driver.step(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(fight.childByTag(fight::kStoryTag), nullptr);
    driver.wait(40);
    ASSERT_TRUE(driver.tap("确定"));
    driver.step(2);
    EXPECT_NE(engine::director().runningScene()->childByTag<FightResultLayer>(fight::kResultTag), nullptr)
        << "without its story, the prize follows the win";
}

TEST_F(FightTest, AHundredFightsLeaveNoMoreNodesAndTexturesThanOne) {
    size_t nodes = 0, textures = 0;
    fightReportInfo arena = fight::samples::campaign(kPlayer);
    arena.passBlockPrize = {};
    for (int round = 0; round < 100; ++round) {
        fight::samples::use(arena);
        // A weak handle does not keep the scene alive, so it turns null once the last owner has
        // let go. A cycle of references anywhere in the fight would keep it set.
        engine::Weak<FightScene> held(&fightScene(2));
        // Skipped at four seconds, so each fight is cut off with its actions still running and
        // those have to be released too.
        driver.wait(4);
        playback()->back(nullptr);
        driver.step(2);
        ASSERT_TRUE(driver.tap("确定"));
        driver.step(3);
        ASSERT_EQ(held.get(), nullptr) << "the fight is gone with its scene";
        // Measured after the first fight and not before it, because what that fight loads into the
        // caches may stay for the later ones.
        if (round == 0) {
            nodes = engine::Node::total();
            textures = engine::textureCache().count();
        }
    }
    // Fewer is fine; what must not happen is growth from fight to fight.
    EXPECT_LE(engine::Node::total(), nodes);
    EXPECT_LE(engine::textureCache().count(), textures);
}

TEST_F(FightTest, TheLineUpGreysWhoFoughtAndMarksWhoIsNextInEveryRowItShows) {
    // Twenty-five members on the player's side, three of whom fought; one enemy.
    fightReportInfo report;
    report.fightType = fight::type::kTeamWar;
    for (uint32_t id = 1; id <= 25; ++id)
        report.fighterRow.push_back({id == 1 ? kPlayer : 500 + id, 1, "将" + std::to_string(id), 20, 1, 1, id, 100});
    report.fighterRow.push_back({800, 1, "敌", 20, 2, 1, 100, 100});
    // Three rounds against enemy 100, fought by 3, 2 and 1 in this order, so the line-up differs
    // from the order of the ids.
    report.fightInfoRow = {{3, 0, 100, 0, {}}, {2, 0, 100, 0, {}}, {1, 0, 100, 0, {}}};
    fight::samples::use(report);
    auto overlay = JustFightTeamInfoLayer::createSelf(&scene, true);
    ASSERT_NE(overlay, nullptr);
    JustFightTeamTableViewDelegate* side = overlay->side(true);
    ASSERT_NE(side, nullptr);
    // Line-up: 3, 2, 1, then 4 to 25; the list holds it reversed.
    ASSERT_EQ(side->ids().size(), 25u);
    EXPECT_EQ(side->ids().back(), 3u);
    EXPECT_EQ(side->ids().front(), 25u);
    // The first two arguments name the pair that has just fought, the last two the pair that comes
    // next. No fighter has the id 255, so before this round nobody is marked as having just
    // fought.
    overlay->change(255, 255, 1, 100);
    driver.wait(0.6f);
    constexpr engine::Color kGreyed{166, 166, 166}, kWhite{255, 255, 255}, kOwn{0, 255, 0};
    const auto check = [&](const char* when) {
        int seen = 0;
        for (int row = 0; row < 25; ++row) {
            engine::TableViewCell* cell = side->list()->cellAtIndex(row);
            // The list has cells just for the rows near the visible part; the others are skipped,
            // and the count at the end makes sure that something was checked.
            if (!cell) continue;
            ++seen;
            const uint32_t id = side->ids()[static_cast<size_t>(row)];
            // Fighters 3 and 2 stand ahead of fighter 1 in the line-up. Fighter 1 is next but has
            // not fought yet, so its row stays white.
            const bool fought = id == 3 || id == 2;
            auto* level = cell->childByTag<engine::Label>(JustFightTeamTableViewDelegate::kLevelTag);
            auto* name = cell->childByTag<engine::Label>(JustFightTeamTableViewDelegate::kNameTag);
            ASSERT_NE(level, nullptr);
            ASSERT_NE(name, nullptr);
            EXPECT_NE(dynamic_cast<JustFightTeamTableViewCell*>(cell), nullptr);
            const engine::Color want = fought ? kGreyed : kWhite;
            EXPECT_EQ(level->color(), want) << when << " fighter " << id;
            // The player's own name stays green.
            EXPECT_EQ(name->color(), (id == 1 ? kOwn : want)) << when << " fighter " << id;
            EXPECT_EQ(cell->childByTag(JustFightTeamTableViewDelegate::kMarkerTag)->isVisible(), id == 1)
                << when << " fighter " << id;
            // Names start 15 points after the width of the widest level text, so they stand in one
            // column whatever the level shown.
            EXPECT_FLOAT_EQ(name->position().x,
                            engine::Label::create("Lv.100", "Helvetica", 10)->contentSize().width + 15);
        }
        EXPECT_GT(seen, 0) << when;
    };
    check("first shown");
    auto* list = side->list();
    // Jumps to the other end of the list, where rows get new or reused cells; their colours and
    // marker must be right there too.
    list->setContentOffset(list->contentOffset() == list->minContainerOffset() ? list->maxContainerOffset()
                                                                               : list->minContainerOffset());
    driver.step(2);
    check("scrolled");
    // The next round: the one who fought shows the marker a moment longer, the next one gets it after that moment.
    const auto cellOf = [&](uint32_t id) {
        const auto& ids = side->ids();
        return list->cellAtIndex(static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin()));
    };
    // In the reversed list fighter 1 is at row 22 and fighter 4 at row 21, both near the same end.
    // If either has no cell, the list jumps to its other end.
    if (!cellOf(1) || !cellOf(4)) {
        list->setContentOffset(list->contentOffset() == list->minContainerOffset() ? list->maxContainerOffset()
                                                                                   : list->minContainerOffset());
        driver.step(2);
    }
    ASSERT_TRUE(cellOf(1) && cellOf(4));
    const auto marker = [&](uint32_t id) {
        return cellOf(id)->childByTag(JustFightTeamTableViewDelegate::kMarkerTag)->isVisible();
    };
    overlay->change(1, 100, 4, 100);
    // After 0.25 seconds the marker is still on fighter 1; by 0.65 seconds in all it has to have
    // moved to fighter 4.
    driver.wait(0.25f);
    EXPECT_TRUE(marker(1));
    EXPECT_FALSE(marker(4));
    driver.wait(0.4f);
    EXPECT_FALSE(marker(1));
    EXPECT_TRUE(marker(4));
}

}  // namespace
