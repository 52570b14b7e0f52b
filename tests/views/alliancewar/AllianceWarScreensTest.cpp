// The war screen and the war notice as a member meets them: the refresh after each change of the battle list, the
// war cleared, the ranking over the panels, and the notice shown once per battle and state with its texts.
#include <gtest/gtest.h>

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/AllianceWar.h"
#include "services/text/Format.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Scene.h"
#include "views/alliance/AllianceScene.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/alliancewar/AllianceWarHoldLayer.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/alliancewar/AllianceWarMsgsTipLayer.h"
#include "views/alliancewar/AllianceWarScoreRankLayer.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/ScreenRegistry.h"

namespace {

// The battle list, the gates and the member rows below have to agree on these two ids, which tell
// the player's side from the other.
constexpr uint32_t kOwnAlliance = 1;
constexpr uint32_t kOtherAlliance = 2;

// Builds one battle whose ids and info blocks follow the same flag. battle(8, 0, false) has
// declarer 2 and challenged 1, with <卧龙岗> as the declarer's info; true swaps both. The angle
// brackets make that name differ from its escaped form, on which the notice texts are checked.
allianceBattle battle(uint32_t id, uint8_t state, bool playerChallenged) {
    allianceBattle row{id, playerChallenged ? kOwnAlliance : kOtherAlliance,
                       playerChallenged ? kOtherAlliance : kOwnAlliance, state};
    allianceInfoBattle own{kOwnAlliance, "桃园结义", 3, 1, 12};
    allianceInfoBattle other{kOtherAlliance, "<卧龙岗>", 2, 2, 18};
    row.declarerInfo = playerChallenged ? own : other;
    row.challengedInfo = playerChallenged ? other : own;
    return row;
}

using test::findIn;

// Posts the list under the notification a server message uses, so the data model and open screens
// react as in play. An empty list is a war that has been cleared.
void arrive(std::vector<allianceBattle> wars) {
    SCmd680 message;
    message.allianceBattleRow = std::move(wars);
    engine::post(SCmd680::kNotification, message);
}

// The last figure of the two rows decides the text of an ended war: 0 and 0 lead to one tip, 30
// and 40 to three joined ones.
void arriveDoors(uint16_t own, uint16_t other) {
    SCmd700 doors;
    doors.allianceBattleDoorRow = {{1, kOwnAlliance, 11, own}, {2, kOtherAlliance, 11, other}};
    engine::post(SCmd700::kNotification, doors);
}

// The camp travels in the member row of player 10001, so a value set here takes effect on the
// requests of the next battle list.
void setCamp(uint8_t camp) {
    SCmd690 members;
    members.allianceBattleMemberRow = {{10001, "青云客", 30, kOwnAlliance, camp}};
    engine::post(SCmd690::kNotification, members);
}

class AllianceWarScreensTest : public testing::Test {
protected:
    AllianceWarScreensTest() {
        // The record of shown notices is static and would carry over from an earlier test in the
        // same process, silencing a notice for the same battle and state.
        AllianceWarMsgsTipLayer::shown().clear();
        alliancewar::sampleWar(-1, true);
        standIns.emplace_back("allianceWarHold", [this](const OpenArgs& args) {
            ++holdPanels;
            auto panel = engine::make<engine::Node>();
            args.parent->addChild(panel, 0, static_cast<int>(args.id));
        });
        standIns.emplace_back("allianceWarScoreRank", [](const OpenArgs& args) {
            args.parent->addChild(engine::make<engine::Node>(), 0, static_cast<int>(args.id));
        });
    }
    ~AllianceWarScreensTest() override {
        AllianceWarData::getIntance()->resetAllianceWarData();
        // The argument that the notice's button leaves for the base map would otherwise still be
        // waiting in a later test.
        EnterHelper::resetEnterArgsMap();
    }
    // Looks on the driver's current scene, so it gives null when no notice is up and also once a
    // scene change has left the notice behind.
    AllianceWarMsgsTipLayer* notice() const {
        return driver.scene().childByTag<AllianceWarMsgsTipLayer>(AllianceWarMsgsTipLayer::kTag);
    }
    // Takes the notice off without pressing its buttons and does nothing when none is up. The
    // record of shown battles stays as it is, so the same battle and state remain silent.
    void closeNotice() {
        if (AllianceWarMsgsTipLayer* shown = notice()) shown->removeFromParent();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    std::vector<test::ScopedOpener> standIns;
    int holdPanels = 0;
};

TEST_F(AllianceWarScreensTest, TheNoticeShowsOncePerBattleAndStateAndOnlyWhereAPlayerMustHearIt) {
    struct Case {
        uint32_t battleId;
        uint8_t state;
        bool playerChallenged;
        bool shows;
    };
    // The cases build on each other through the shown record, so their order counts. Battle 8 in
    // state 0 shows once and is silent the second time; in state 3 it is a new pair and shows
    // again; battle 9 shows in state 3 although battle 8 already did.
    const Case cases[] = {
        {7, 0, true, false},                        // our own challenge: nothing to announce
        {8, 0, false, true},                        // challenged: the leader must answer
        {8, 0, false, false},                       // the same battle and state again
        {8, 1, false, false},                       // accepted and refused show nothing
        {8, 2, false, false}, {8, 3, false, true},  // the fight starts
        {8, 3, false, false}, {8, 4, false, true},  // the result
        {9, 3, true, true},                         // another battle
    };
    for (const Case& c : cases) {
        // A notice left over from the case before would pass for a new one.
        closeNotice();
        arrive({battle(c.battleId, c.state, c.playerChallenged)});
        AllianceWarMsgsTipLayer::test();
        driver.step();
        EXPECT_EQ(notice() != nullptr, c.shows) << "battle " << c.battleId << " state " << int{c.state};
    }
}

TEST_F(AllianceWarScreensTest, TheChallengeNoticeNamesTheOtherAllianceEscapedAndGotoOpensTheWarHall) {
    arrive({battle(8, 0, false)});
    AllianceWarMsgsTipLayer::test();
    driver.step();
    ASSERT_NE(notice(), nullptr);
    // The notice text takes the name escaped, or its brackets could be read as markup, while the
    // name label takes it raw; hence two different expectations for one name.
    EXPECT_EQ(notice()->text(),
              tables::BaseTip::sharedBaseTip().buildBaseTipById(84, escapeMarkup("<卧龙岗>")).tipText);
    EXPECT_TRUE(driver.shows("<卧龙岗>")) << "the name label shows the name as it is";
    // Scene 202 is registered as a bare scene, so the switch brings no base map that could act on
    // the argument checked below. The last line of the test registers the real alliance scene
    // again.
    screens().scene(202, [] {
        auto base = engine::make<BaseScene>();
        base->init();
        base->setSceneID(202);
        return base;
    });
    // Keeps the old scene alive over the switch, so its children can still be looked up after the
    // tap.
    const engine::Ref<engine::Node> home(&scene);
    ASSERT_TRUE(driver.tap("前往"));
    EXPECT_NE(home->childByTag(AllianceWarMsgsTipLayer::kTag), nullptr) << "the notice goes with the scene it is on";
    ASSERT_TRUE(driver.waitForScene(202));
    EXPECT_EQ(EnterHelper::getArgForNodeName("AllianceTiledLayer"), 2) << "for the base map to open the war hall";
    screens().scene(202, [] { return engine::Ref<BaseScene>(AllianceScene::create()); });
}

TEST_F(AllianceWarScreensTest, AnEndedWarNoticeTellsHowTheGatesStoodAndASecondAnswerReplacesTheText) {
    const auto tip = [](uint32_t id) { return tables::BaseTip::sharedBaseTip().getBaseTipById(id).tipText; };
    const auto named = [](uint32_t id) {
        return tables::BaseTip::sharedBaseTip().buildBaseTipById(id, escapeMarkup("<卧龙岗>")).tipText;
    };
    arrive({battle(8, 4, true)});
    AllianceWarMsgsTipLayer::test();
    driver.step(2);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{700}) << "an ended war asks for the gates";
    arriveDoors(0, 0);
    EXPECT_EQ(notice()->text(), tip(89));
    // With 30 against 40 the text joins tips 87 and 88, both with the escaped name, and the plain
    // tip 86. The notice already on screen takes this second answer.
    arriveDoors(30, 40);
    EXPECT_EQ(notice()->text(), named(87) + named(88) + tip(86));
    EXPECT_EQ(notice()->boundMember("mContextNode")->children().size(), 1u) << "the texts do not pile up";
}

TEST_F(AllianceWarScreensTest, EachBattleListAsksForGatesRecordsOfTheOwnCampAndMembersInThatOrder) {
    auto war = AllianceWarLayer::createSelf(&scene, true);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(holdPanels, 1) << "every war starts on the hold panel";
    struct Case {
        uint8_t camp;
        std::vector<int> sent;
    };
    // Only camps 1 and 2 add 710, and it goes between the gates (700) and the members (690).
    const Case cases[] = {{0, {700, 690}}, {1, {700, 710, 690}}, {2, {700, 710, 690}}, {3, {700, 690}}};
    for (const Case& c : cases) {
        // The camp has to be known before the second list decides about 710, so a first list and
        // the member row come ahead of it. Clearing in between leaves just the second list's
        // requests to compare. That list is the same as the first: a refresh does not depend on a
        // change.
        arrive({battle(7, 1, true)});
        setCamp(c.camp);
        driver.clearSent();
        arrive({battle(7, 1, true)});
        // Time for the whole row of requests to go out, not just the first.
        driver.wait(0.2f);
        EXPECT_EQ(driver.sentNumbers(), c.sent) << "camp " << int{c.camp};
    }
}

TEST_F(AllianceWarScreensTest, AClearedWarLeavesOnlyAFreshHoldPanelWhoseCloseLeavesTheWar) {
    standIns.clear();  // the real panels: the fight hands the hold panel over to the camps
    auto war = AllianceWarLayer::createSelf(&scene, true);
    arrive({battle(7, 3, true)});
    driver.step(2);
    ASSERT_NE(war->childByTag(1002), nullptr) << "the camps are open while the war is fought";
    arrive({});  // the model announces the clearing one drain later
    driver.step(2);
    ASSERT_EQ(war->children().size(), 1u) << "the background and both menus go with the camps";
    EXPECT_NE(dynamic_cast<AllianceWarHoldLayer*>(war->childByTag(AllianceWarLayer::kHoldTag)), nullptr);
    EXPECT_FALSE(driver.shows("返回"));
    EXPECT_FALSE(driver.shows("积分榜"));
    ASSERT_TRUE(driver.tapMember("mCloseButton"));
    EXPECT_EQ(war->parent(), nullptr) << "the hold panel's close is the way back";
}

TEST_F(AllianceWarScreensTest, MenusAndNoticeButtonsHoldTheirPrioritiesOnTheStageAndEndAtZero) {
    auto war = AllianceWarLayer::createSelf(&scene, true);
    // No call of AllianceWarMsgsTipLayer::test() is needed here: with the war screen up, the
    // arriving list brings the notice by itself.
    arrive({battle(8, 3, false)});
    driver.step();
    ASSERT_NE(notice(), nullptr);
    // Held in a Ref, because the priorities are read again after both screens have been removed.
    // The cast to BoundMembers goes sideways, from the node to the interface that finds members by
    // name.
    const auto touchNode = [](engine::Node* screen, const char* member) {
        return engine::Ref<engine::TouchNode>(
            dynamic_cast<engine::TouchNode*>(dynamic_cast<BoundMembers*>(screen)->boundMember(member)));
    };
    struct Case {
        engine::Ref<engine::TouchNode> node;
        int onStage;
    };
    const Case cases[] = {{touchNode(war.get(), "mBackMenu"), -245},
                          {touchNode(war.get(), "mMenu"), -345},
                          {touchNode(notice(), "mCancelButton"), -3000},
                          {touchNode(notice(), "mGotoButton"), -3000}};
    for (const Case& c : cases) EXPECT_EQ(c.node->touchPriority(), c.onStage);
    closeNotice();
    war->removeFromParent();
    for (const Case& c : cases) EXPECT_EQ(c.node->touchPriority(), 0);
}

TEST_F(AllianceWarScreensTest, TheRankingHidesTheOpenPanelsAndGivesBackOnlyThose) {
    standIns.pop_back();  // the real ranking
    auto war = AllianceWarLayer::createSelf(&scene, true);
    engine::Node* hold = war->childByTag(AllianceWarLayer::kHoldTag);
    // A second open panel under tag 1003, which shows that hiding and giving back reach more than
    // the hold panel.
    auto hidden = engine::make<engine::Node>();
    war->addChild(hidden, 0, 1003);
    hidden->setVisible(true);
    ASSERT_TRUE(driver.tap("积分榜"));
    EXPECT_FALSE(hold->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    const auto ranking = std::ranges::find_if(
        war->children(), [](const auto& child) { return dynamic_cast<AllianceWarScoreRankLayer*>(child.get()); });
    ASSERT_NE(ranking, war->children().end());
    EXPECT_EQ((*ranking)->tag(), engine::Node::kNoTag) << "the ranking goes on the war screen without a tag";
    // The event alone gives the panels back, within the post and without a step; the ranking
    // itself is not closed here.
    engine::post("SCORE_RANK_BACK");
    EXPECT_TRUE(hold->isVisible());
    EXPECT_TRUE(hidden->isVisible());
}

}  // namespace
