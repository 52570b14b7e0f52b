// The hold panel as leaders and members meet it: the state texts by side, the challenge from the candidate list,
// the answer that only the defender's leader gives, the hand-over to the war buildings and the camps, and the way out.
#include <gtest/gtest.h>

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/requests/War.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/alliancewar/AllianceWarHoldLayer.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/components/BaseScene.h"

namespace {

constexpr uint32_t kOwn = 1;
constexpr uint32_t kOther = 2;

// Sample details of one alliance. The id also fills a one-byte field, so ids here must stay below
// 256.
allianceInfoBattle side(uint32_t id, const char* name) {
    return {id, name, 2, static_cast<uint8_t>(id), 10, 5000, 8};
}

// Posts a battle list, empty for a negative state and otherwise with one battle. playerChallenged
// decides whether the player's alliance is the declarer or the defender; its name is 桃园结义 either
// way, and the other side is 卧龙岗. Tests read the panel right after this call, without a step.
void arrive(int state, bool playerChallenged, uint32_t protectLeft = 0, uint32_t startLeft = 0) {
    SCmd680 message;
    if (state >= 0) {
        allianceBattle battle{7,
                              playerChallenged ? kOwn : kOther,
                              playerChallenged ? kOther : kOwn,
                              static_cast<uint8_t>(state),
                              protectLeft,
                              startLeft};
        battle.declarerInfo = side(battle.allianceId, playerChallenged ? "桃园结义" : "卧龙岗");
        battle.challengedInfo = side(battle.allianceIdEnemy, playerChallenged ? "卧龙岗" : "桃园结义");
        message.allianceBattleRow.push_back(battle);
    }
    engine::post(SCmd680::kNotification, message);
}

// Fixture with the hold panel open, no battle yet and the player as leader (position 1; the tests
// use 4 for a plain member). Tests change the position and post battle lists to move the panel
// through its states.
class AllianceWarHoldLayerTest : public testing::Test {
protected:
    AllianceWarHoldLayerTest() {
        alliancewar::sampleWar(-1, true);
        Player::sharedPlayer()->setAlliancePositionId(1);
        for (const char* name : {"allianceWarCamps", "allianceWarBuildings"})
            standIns.emplace_back(name, [this, name](const OpenArgs& args) {
                opened.push_back({name, args.value});
                args.parent->addChild(engine::make<engine::Node>(), 0, static_cast<int>(args.id));
            });
        panel = AllianceWarHoldLayer::createSelf(&scene, true);
        driver.step();
    }
    ~AllianceWarHoldLayerTest() override { AllianceWarData::getIntance()->resetAllianceWarData(); }
    // False for a hidden member and for a missing one alike, so a false result does not prove that
    // the member exists.
    bool shown(const char* member) const {
        engine::Node* node = panel->boundMember(member);
        return node && node->isVisible();
    }
    // Each countdown is the label with tag 1 inside its node; an empty string means that there is
    // none.
    std::string countdown(const char* member) const {
        auto* label = panel->boundMember(member)->childByTag<engine::Label>(1);
        return label ? label->string() : std::string();
    }

    // The scene needs the driver, and the constructor body fills the containers' openers and the
    // panel, so this order has to stay.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    std::vector<test::ScopedOpener> standIns;
    std::vector<std::pair<std::string, int64_t>> opened;
    engine::Ref<AllianceWarHoldLayer> panel;
};

TEST_F(AllianceWarHoldLayerTest, EachStateHasItsTextForEachSideAndTheFightHandsOverToTheCamps) {
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{680, 690})) << "the battle list, and the members once";
    struct Case {
        int state;
        bool playerChallenged;
        const char* text;
    };
    // State 3 is kept out of the table because it removes the panel; it comes last, after the
    // check that no other state opened anything.
    const Case cases[] = {
        {-1, true, " "},         {0, true, " 等待对方响应中 "},  {0, false, " 等待宗主响应 "}, {1, true, " 约架成功 "},
        {2, true, " 对方怂了 "}, {2, false, " 大丈夫能屈能伸 "}, {4, false, " 已结束 "},
    };
    for (const Case& c : cases) {
        arrive(c.state, c.playerChallenged);
        EXPECT_EQ(panel->stateText(), c.text) << c.state;
    }
    EXPECT_TRUE(opened.empty());
    arrive(3, true);
    EXPECT_EQ(panel->stateText(), " 正在战斗中 ");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "allianceWarCamps");
    EXPECT_EQ(panel->parent(), nullptr) << "the camps panel takes its place";
}

TEST_F(AllianceWarHoldLayerTest, OnlyTheDefendersLeaderMayAnswerAndTheConfirmSendsTheAnswer) {
    arrive(0, false);
    Player::sharedPlayer()->setAlliancePositionId(4);
    ASSERT_TRUE(driver.tap("约战"));
    driver.wait(0.3f);
    EXPECT_FALSE(shown("mAcceptMenu"));
    EXPECT_TRUE(shown("mWaitResultNode")) << "a member waits for the leader";
    Player::sharedPlayer()->setAlliancePositionId(1);
    // The position is changed in the model only, so the tab is tapped again to make the panel
    // choose its parts anew.
    ASSERT_TRUE(driver.tap("约战"));
    driver.wait(0.3f);
    EXPECT_TRUE(shown("mAcceptMenu"));
    ASSERT_TRUE(driver.tap("拒绝"));
    driver.step();
    // Cleared after the refusal is tapped but before it is confirmed, so the message found at the
    // end must come from the confirm.
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    CCmd685 refuse;
    refuse.allianceBattleState = 2;
    EXPECT_TRUE(driver.sentLast(refuse));
}

TEST_F(AllianceWarHoldLayerTest, TheAnswerPartsShowByStateSideAndPositionAndARepliedAnswerShowsItsOwn) {
    struct Case {
        int state;
        uint32_t declarer;
        uint32_t defender;
        uint8_t position;
        const char* only;  // the one of the answer's parts that shows, or none
    };
    // State 0 depends on who looks: the defender's leader gets the buttons, a member and the
    // challenger wait, and an alliance on neither side (1 against 2 and 3) sees nothing. States 1
    // and 2 show their result whatever the position, and the remaining rows show no part.
    const Case cases[] = {
        {0, kOther, kOwn, 1, "mAcceptMenu"},
        {0, kOther, kOwn, 4, "mWaitResultNode"},
        {0, kOwn, kOther, 1, "mWaitResultNode"},
        {0, kOther, 3, 1, nullptr},
        {1, kOwn, kOther, 1, "mAcceptResultNode"},
        {2, kOther, kOwn, 4, "mAcceptNoWarNode"},
        {3, kOwn, kOther, 1, nullptr},
        {4, kOther, kOwn, 1, nullptr},
        {-1, kOwn, kOther, 1, nullptr},
    };
    const char* parts[] = {"mAcceptMenu", "mWaitResultNode", "mAcceptResultNode", "mAcceptNoWarNode"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.declarer << "/" << c.defender << " " << +c.position);
        Player::sharedPlayer()->setAlliancePositionId(c.position);
        SCmd680 message;
        if (c.state >= 0)
            message.allianceBattleRow.push_back({7, c.declarer, c.defender, static_cast<uint8_t>(c.state)});
        // Written straight to the model instead of posted, so that controlAcceptShow alone decides
        // what shows. A posted state 3 would hand over to the camps and take the panel away in
        // mid-table.
        AllianceWarData::getIntance()->setAllianceBattleRow(message.allianceBattleRow);
        panel->controlAcceptShow(nullptr);
        // With no expected part the comparison stops at the null pointer before a string is made
        // from it, and all four parts must be hidden.
        for (const char* part : parts) EXPECT_EQ(shown(part), c.only && std::string(c.only) == part) << part;
    }
    arrive(0, true);
    engine::post(SCmd684::kNotification, SCmd684{});
    EXPECT_TRUE(shown("mWaitResultNode")) << "the challenge sent";
    EXPECT_FALSE(shown("mAcceptMenu") || shown("mAcceptResultNode") || shown("mAcceptNoWarNode"));
    // No new battle list arrives in between, so the model still holds state 0; the reply alone
    // switches the parts.
    engine::post(SCmd685::kNotification, SCmd685{});
    EXPECT_TRUE(shown("mAcceptResultNode")) << "the answer taken";
    EXPECT_FALSE(shown("mAcceptMenu"));
}

TEST_F(AllianceWarHoldLayerTest, TheCountdownsRunFromTheLastBattleListAndStopAtZero) {
    // Time passes before the list arrives, so counting from the wrong moment would show: from the
    // panel's opening, 90 - 70 would leave 20 seconds and not 60.
    driver.wait(40);
    arrive(1, true, 90, 3700);
    driver.wait(30);
    EXPECT_EQ(countdown("mAcceptNoWarNode"), "00:01:00") << "counted from the list's arrival, not the panel's opening";
    EXPECT_EQ(countdown("mAcceptResultNode"), "01:01:10");
    // One second more than the shorter countdown has left: it must stop at zero and not go below.
    // The longer one goes from 3670 to 3609 seconds, which is 01:00:09.
    driver.wait(61);
    EXPECT_EQ(countdown("mAcceptNoWarNode"), "00:00:00");
    EXPECT_EQ(countdown("mAcceptResultNode"), "01:00:09");
}

TEST_F(AllianceWarHoldLayerTest, TheFiguresFollowTheGatesAndTheScoreAndAnEndedWarRefillsThemForTheChallenger) {
    AllianceWarData& war = *AllianceWarData::getIntance();
    // Reads the three labels in a fixed order: the other side's gates, the own gates, the score.
    const auto figures = [this] {
        std::vector<std::string> shown;
        for (const char* member : {"mOtherBreakLabelTTF", "mOurBreakLabelTTF", "mMySocerLabelTTF"})
            shown.push_back(dynamic_cast<engine::Label*>(panel->boundMember(member))->string());
        return shown;
    };
    // Replaces the whole member map with one player holding this score. The panel is not told, so
    // its label changes only when a message handler runs.
    const auto score = [&war](uint32_t value) {
        AllianceWarData::MemberMap members;
        members[10001] = {.playerId = 10001, .score = value};
        war.setAllianceBattleMemberMap(members);
    };
    alliancewar::sampleGates({40, 100}, {0, 30});
    score(12);
    const std::string other = std::to_string(war.otherDoorBreakValue()), own = std::to_string(war.selfDoorBreakValue());
    // Values of zero would look the same as labels that were never filled, so the sample gates
    // must give something else.
    ASSERT_NE(other, "0");
    ASSERT_NE(own, "0");
    const std::vector<std::string> none{"0", "0", "0"};
    arrive(4, false);
    EXPECT_EQ(figures(), none) << "the defender's panel waits for the gates";
    arrive(4, true);
    EXPECT_EQ(figures(), (std::vector<std::string>{other, own, "12"}));
    alliancewar::sampleGates({100, 100}, {100, 100});
    const std::string otherNow = std::to_string(war.otherDoorBreakValue()),
                      ownNow = std::to_string(war.selfDoorBreakValue());
    // The gates in the model must really have moved, or the next check could not tell a kept value
    // from a refreshed one.
    ASSERT_NE(otherNow, other);
    score(25);
    // Both handlers get an empty message, so the figures they show come from the model. The first
    // refreshes the score alone, the second the gates.
    panel->onBack690({});
    EXPECT_EQ(figures(), (std::vector<std::string>{other, own, "25"})) << "the members change the score alone";
    panel->onBack700({});
    EXPECT_EQ(figures(), (std::vector<std::string>{otherNow, ownNow, "25"}));
}

TEST_F(AllianceWarHoldLayerTest, WhenItLeavesEveryControlItHeldRestsAtZero) {
    arrive(0, false);
    std::vector<engine::TouchNode*> held;
    for (const char* member : {"mEnterButton", "mChangeButton", "mIntoButton", "mAcceptMenu"})
        held.push_back(dynamic_cast<engine::TouchNode*>(panel->boundMember(member)));
    for (int slot = 1; slot <= AllianceWarHoldLayer::kSlots; ++slot)
        held.push_back(panel->boundMember("mChooseNode")
                           ->childByTag(slot)
                           ->childByTag<engine::TouchNode>(AllianceWarHoldLayer::kChallengeButtonTag));
    // The priorities are checked before the panel leaves, so the zeros afterwards are known to be
    // a change. The fixture's reference keeps the controls alive for that second look.
    for (engine::TouchNode* node : held) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->touchPriority(), AllianceWarHoldLayer::kTouchPriority);
    }
    panel->removeFromParent();
    for (engine::TouchNode* node : held) EXPECT_EQ(node->touchPriority(), 0);
}

TEST_F(AllianceWarHoldLayerTest, TheCandidatesFillTheirSlotsWithTheEnemyMarkedAndAChallengeNamesTheChosen) {
    arrive(-1, true);
    // Alliance 4 is named as an enemy before it arrives as a candidate, so its mark has to be set
    // while the slots are filled. Candidates take the slots in order: 3 in the first, 4 in the
    // second.
    SCmd682 enemies;
    enemies.allianceIdEnemyRow = {4};
    engine::post(SCmd682::kNotification, enemies);
    SCmd681 candidates;
    candidates.allianceInfoBattleRow = {side(3, "铜雀台"), side(4, "江东")};
    engine::post(SCmd681::kNotification, candidates);
    driver.wait(0.2f);
    engine::Node* choose = panel->boundMember("mChooseNode");
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(choose->childByTag(1)->isVisible());
    EXPECT_TRUE(choose->childByTag(2)->isVisible());
    EXPECT_FALSE(choose->childByTag(3)->isVisible()) << "no candidate for the third slot";
    EXPECT_FALSE(choose->childByTag(1)->childByTag(0)->isVisible());
    EXPECT_TRUE(choose->childByTag(2)->childByTag(0)->isVisible()) << "the enemy is marked";
    EXPECT_TRUE(driver.shows("江东"));
    // The handler gets the button inside the second slot as its sender, and the challenge must
    // name that slot's alliance, 4. It is sent only after the confirm.
    panel->holdwar(choose->childByTag(2)->childByTag(6));
    driver.step();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    CCmd684 challenge;
    challenge.allianceId = 4;
    EXPECT_TRUE(driver.sentLast(challenge));
    driver.clearSent();
    arrive(4, true);
    panel->holdwar(choose->childByTag(1)->childByTag(6));
    driver.step();
    EXPECT_FALSE(driver.tap("确定")) << "no challenge once the war has ended";
}

TEST_F(AllianceWarHoldLayerTest, EnterOpensTheBuildingsInWarOrPeaceAndTheCampsOnceEnded) {
    struct Case {
        int state;
        const char* opens;
        int64_t warMode;
    };
    for (const Case c : {Case{0, "allianceWarBuildings", 0}, Case{4, "allianceWarCamps", 0}}) {
        opened.clear();
        panel = AllianceWarHoldLayer::createSelf(&scene, true);
        arrive(c.state, true);
        panel->enter(nullptr);
        ASSERT_EQ(opened.size(), 1u) << c.state;
        EXPECT_EQ(opened[0].first, c.opens);
        EXPECT_EQ(opened[0].second, c.warMode);
        EXPECT_EQ(panel->parent(), nullptr);
        for (int tag : {1001, 1002})
            if (engine::Node* left = scene.childByTag(tag)) left->removeFromParent();
    }
}

TEST_F(AllianceWarHoldLayerTest, APanelBuiltOverAKnownWarWaitsForItsBattleListBeforeShowingIt) {
    // The model knows the battle before the panel is built, so the panel could show it at once;
    // the test holds that it does not.
    alliancewar::sampleWar(0, true);
    auto fresh = AllianceWarHoldLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_EQ(fresh->stateText(), " ") << "nothing of the war until the panel's own battle list arrives";
    engine::Node* defender = fresh->boundMember("mAcceptNode")->childByTag(2);
    EXPECT_FALSE(driver.shows("卧龙岗"));
    arrive(0, true);
    EXPECT_EQ(fresh->stateText(), " 等待对方响应中 ");
    EXPECT_EQ(defender->childByTag<engine::Label>(2)->string(), "卧龙岗");
}

TEST_F(AllianceWarHoldLayerTest, ItsCloseButtonLeavesTheWarInEveryState) {
    // The war screen brings a hold panel of its own, so the fixture's one is taken away first and
    // cannot catch the tap.
    panel->removeFromParent();
    // State 3 is left out because the panel then gives way to the camps and has no close button to
    // tap.
    for (const int state : {-1, 0, 1, 2, 4}) {
        SCOPED_TRACE(state);
        auto screen = AllianceWarLayer::createSelf(&scene, true);
        driver.step();
        auto* hold = screen->childByTag<AllianceWarHoldLayer>(AllianceWarHoldLayer::kTag);
        ASSERT_NE(hold, nullptr);
        arrive(state, false);
        driver.wait(0.3f);
        engine::Node* close = hold->boundMember("mCloseButton");
        ASSERT_TRUE(close && close->isVisible());
        const engine::Rect box = close->boundingBox();
        // Taps the middle of the button on the screen and does not call its handler, so the touch
        // takes the real way through the panels. The box is in the parent's coordinates, hence the
        // parent does the conversion.
        driver.tapAt(
            close->parent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width / 2, box.size.height / 2)));
        driver.step();
        EXPECT_EQ(screen->parent(), nullptr) << "a tap, through the panel's swallowing touch, closes the war screen";
    }
}

}  // namespace
