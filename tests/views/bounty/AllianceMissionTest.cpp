// The bounty missions as members meet them: the hall's publishing, the list with the player's own mission first,
// the detail by state, and the history.
#include <algorithm>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/driver/Driver.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "tests/views/equipment/Refusals.h"
#include "views/bounty/AllianceMissionLayer.h"
#include "views/bounty/BountyRules.h"
#include "views/common/DotNumSprite.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"

namespace {

// One shared player serves the whole process, so whatever a test writes here stays until
// resetPlayer() runs. The fixture resets it on both sides of a test for that reason.
Player& player() {
    return *Player::sharedPlayer();
}

// The fixture gives the player this id. A row that carries it as publisher is the player's own
// publication, and one that carries it as accepter is the mission the player has taken.
constexpr uint32_t kMe = 10001;

// configAmount() looks up an outer and then an inner key and gives the number found there. A
// missing key, a number written as a string, a plain number where an object is due, an array at
// the root and null all end in 0, so a caller needs no check of the configuration's shape first.
TEST(AllianceMissionRulesTest, ARowsConfigurationReadsAsAWholeNumberOrZero) {
    struct Case {
        const char* config;
        uint32_t expected;
        const char* complaint;
    };
    const Case cases[] = {
        {R"({"publisher_need": {"m": 5000}})", 5000, nullptr},
        {R"({"publisher_need": {"g": 20}})", 0, nullptr},
        {R"({"publisher_need": {"m": "5000"}})", 0, nullptr},
        {R"({"publisher_need": 5000})", 0, nullptr},
        {R"([{"publisher_need": {"m": 5000}}])", 0, nullptr},
        {"null", 0, nullptr},
        // Past what a number of the screen reads: one complaint, and the screen goes on with 0.
        {R"({"publisher_need": {"m": -5000}})", 0, "table base_mission mission_config: -5000 is no id or amount"},
        {R"({"publisher_need": {"m": 1e12}})", 0,
         "table base_mission mission_config: 1000000000000 is no id or amount"},
    };
    for (const Case& c : cases) {
        Json::Value config;
        // A literal that doesn't parse stops the test here; otherwise its 0 could pass for one
        // that configAmount() had worked out.
        ASSERT_TRUE(Json::Reader().parse(c.config, config)) << c.config;
        EXPECT_EQ(bounty::configAmount(config, "publisher_need", "m"), c.expected) << c.config;
        // Rows without a complaint don't assert silence; they check the returned value and nothing
        // more.
        if (c.complaint) {
            EXPECT_TRUE(test::complained(c.complaint)) << c.config;
        }
    }
}

// Each test starts from a reset player with a role, an alliance, silver and one counter record,
// but with no mission rows. The driver is a member, so it is already built when the constructor
// body loads the sprite sheet, and it is still alive when the destructor body resets the player.
class AllianceMissionTest : public testing::Test {
protected:
    AllianceMissionTest() {
        player().resetPlayer();
        // The base map loads the alliance's sheet before any building opens.
        engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/alliance.plist");
        player().getPlayerRole().playerId = kMe;
        player().getPlayerRole().roleName = "青云客";
        player().getPlayerRole().allianceId = 1;
        player().getPlayerResource().silver = 50000;
        // The second number is the publications used and the fourth the daily limit: 3 - 1 leaves
        // the 2 that the hall and its badge show. Tests that need another count replace this
        // record.
        player().getPlayerCdNumMap()[48] = {48, 1, 0, 3, 0};
    }
    // The enter arguments and the player are both process-wide, so a tab request or a mission left
    // behind would change how the next test's hall opens.
    ~AllianceMissionTest() override {
        EnterHelper::resetEnterArgsMap();
        player().resetPlayer();
    }

    // Hands the rows over as the server's list reply, so they take the notification path into the
    // model and any open screen, and then runs a frame. A row reads: id, publisher's id and name,
    // base mission id, state, time limit in seconds, accepter's id and name, progress entries.
    // Tests that write the player's map directly skip the notification.
    void missions(std::vector<playerMissionAlliance> rows) {
        SCmd660 list;
        list.playerMissionAllianceRow = std::move(rows);
        engine::post(SCmd660::kNotification, list);
        driver.step();
    }
    // Searches the direct children of the current scene, so a detail left in an earlier scene
    // isn't found. Null means that no detail is open.
    AllianceMissionTipLayer* tip() const {
        return dynamic_cast<AllianceMissionTipLayer*>(driver.scene().childByTag(bounty::kTipTag));
    }
    // A member that isn't found counts as not visible. An EXPECT_FALSE on this also passes with no
    // popup at all, so tests check tip() before they trust a hidden button.
    bool visible(std::string_view member) const {
        engine::Node* node = driver.findMember(member);
        return node && node->isVisible();
    }

    test::Driver driver;
};

// Follows one publication through its whole path: the hall opens, a kind is chosen, the price is
// confirmed in a box, request 661 goes out, and the success text is looked for after the reply.
TEST_F(AllianceMissionTest, PublishingAsksFirstAndSendsTheChosenKindsQuality) {
    BaseScene& scene = driver.newScene();
    AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{660}) << "an empty mission map is asked for";
    EXPECT_TRUE(driver.shows("50000"));
    EXPECT_TRUE(driver.shows("10000")) << "slot 1's price";
    EXPECT_TRUE(driver.shows("2")) << "publications left";
    // The hall opens on slot 1 with its price of 10000. Choosing this token changes the price to
    // 5000, and the same choice must reach the request below as quality 1.
    ASSERT_TRUE(driver.tap("扬善令"));
    EXPECT_TRUE(driver.shows("5000"));
    ASSERT_TRUE(driver.tap("发布"));
    driver.step();
    ASSERT_TRUE(driver.shows("发布这个悬赏任务要花费 5000 银两, 确定发布吗?"));  // the space at the line break stays
    // Drops the 660 sent on opening, so the lists compared below hold just what the confirmation
    // sends.
    driver.clearSent();
    std::vector<int> sentAsTheBoxCloses;
    // The callback copies the sent numbers at the moment the box is told to close. Were the
    // request sent after that, the copy would be empty while the final list still looked right.
    // The vector is declared before the observers, so it outlives the callback that refers to it.
    engine::Observers heard;
    heard.add(kRemoveMessageBox, [&] { sentAsTheBoxCloses = driver.sentNumbers(); });
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{661});
    EXPECT_EQ(sentAsTheBoxCloses, std::vector<int>{661}) << "the publication goes before the box is told to close";
    CCmd661 expected;
    expected.missionQuality = 1;
    // Comparing the packed bodies covers the whole request, not just the field set here.
    EXPECT_EQ(driver.sent().back().body, expected.pack());
    engine::post(SCmd661::kNotification, SCmd661{});
    driver.step();
    EXPECT_TRUE(driver.shows("悬赏任务发布成功!"));
}

// The reply notification alone must not count as success, because it is posted for a refused
// publication too.
TEST_F(AllianceMissionTest, ARefusedPublicationTellsNoSuccess) {
    BaseScene& scene = driver.newScene();
    AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("发布"));
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    // The refusal has to be in place before the reply is posted, since the hall decides about the
    // success text when it hears the reply.
    test::refuse(1);
    engine::post(SCmd661::kNotification, SCmd661{});
    driver.step();
    EXPECT_FALSE(driver.shows("悬赏任务发布成功!")) << "the server turned the publication down";
}

// The hall sends 660 on opening if the mission map is empty and relies on the held rows otherwise.
// With no rows the list tab shows a sentence in place of the list.
TEST_F(AllianceMissionTest, TheListIsAskedForOnlyWhenTheModelHasNoneAndAnEmptyListSaysSo) {
    struct Case {
        bool held;
        bool asked;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.held);
        // Both cases share one fixture, so the map and the sent requests are cleared by hand; a
        // row or a 660 from the first case would otherwise count in the second.
        player().getPlayerMissionAllianceMap().clear();
        if (c.held) player().getPlayerMissionAllianceMap()[3] = {3, 90011, "关云长", 9940, 1, 3600, 0, "", {}};
        driver.clearSent();
        BaseScene& scene = driver.newScene();
        AllianceMissionLayer::createSelf(&scene, true);
        driver.wait(0.3f);
        EXPECT_EQ(std::ranges::count(driver.sentNumbers(), 660), c.asked ? 1 : 0);
        ASSERT_TRUE(driver.tap("悬赏任务"));
        driver.step();
        EXPECT_EQ(driver.shows("  大侠，当前宗派暂无悬赏任务，快去通知宗派的成员来此发布吧！   "), !c.held);
        EXPECT_EQ(driver.shows("关云长"), c.held);
    }
}

// The first badge shows the limit minus the used count: 3 - 1 = 2 is shown, while 3 - 3 = 0 hides
// it, and so does a missing record. The second badge doesn't depend on that counter and stays at 1
// in all three cases.
TEST_F(AllianceMissionTest, TheTabBadgesCountPublicationsLeftAndMissionsOpenToThePlayer) {
    struct Case {
        int used;  ///< -1: no counter record
        bool publishShown;
    };
    for (const Case c : {Case{1, true}, Case{3, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.used);
        player().getPlayerCdNumMap().clear();
        // The -1 marker must not reach the cast, as it would turn into 65535 used publications;
        // the map is left empty instead.
        if (c.used >= 0) player().getPlayerCdNumMap()[48] = {48, static_cast<uint16_t>(c.used), 0, 3, 0};
        player().getPlayerMissionAllianceMap().clear();
        // Of these three rows just number 3 counts for the badge: 4 is already taken (state 2) and
        // 7 was published by the player.
        player().getPlayerMissionAllianceMap()[3] = {3, 90011, "关云长", 9940, 1, 3600, 0, "", {}};
        player().getPlayerMissionAllianceMap()[4] = {4, 90012, "张翼德", 9940, 2, 3600, 90013, "", {}};
        player().getPlayerMissionAllianceMap()[7] = {7, kMe, "青云客", 9950, 1, 3600, 0, "", {}};
        BaseScene& scene = driver.newScene();
        auto hall = AllianceMissionLayer::createSelf(&scene, true);
        driver.wait(0.3f);
        engine::Node* tabs = hall->boundMember("mMenu");
        ASSERT_NE(tabs, nullptr);
        // The tabs are looked up by tag and must exist before their children are read in the next
        // lines, where each badge hangs under its tab with tag 10.
        ASSERT_TRUE(tabs->childByTag(1) && tabs->childByTag(2));
        auto* publishBadge = dynamic_cast<DotNumSprite*>(tabs->childByTag(1)->childByTag(10));
        auto* missionsBadge = dynamic_cast<DotNumSprite*>(tabs->childByTag(2)->childByTag(10));
        ASSERT_TRUE(publishBadge && missionsBadge);
        EXPECT_EQ(publishBadge->isVisible(), c.publishShown);
        // The number is compared only while the badge shows; what a hidden badge holds is left
        // open.
        if (c.publishShown) {
            EXPECT_EQ(publishBadge->num(), 2);
        }
        EXPECT_TRUE(missionsBadge->isVisible());
        EXPECT_EQ(missionsBadge->num(), 1) << "published, open, and not the player's own";
    }
}

// Running out doesn't block the button, it changes the question in the box. With 3 of 3 used the
// hall shows 0, and without a counter record it shows -1; both lead to the same question.
TEST_F(AllianceMissionTest, NoPublicationsLeftStillAsksWithItsOwnTip) {
    for (const int used : {3, -1}) {
        player().getPlayerCdNumMap().clear();
        if (used >= 0) player().getPlayerCdNumMap()[48] = {48, static_cast<uint16_t>(used), 0, 3, 0};
        BaseScene& scene = driver.newScene();
        AllianceMissionLayer::createSelf(&scene, true);
        driver.wait(0.3f);
        EXPECT_TRUE(driver.shows(used < 0 ? "-1" : "0")) << "the raw count shows";
        ASSERT_TRUE(driver.tap("发布"));
        driver.step();
        EXPECT_TRUE(driver.shows("今日的发布次数已经用完了, 仍要发布吗?"));
    }
}

// Covers the order of the list, the count of open missions, and the detail that opens by itself
// when the list tab is first shown with a mission the player has taken.
TEST_F(AllianceMissionTest, OwnAcceptedMissionComesFirstAndOpensItsDetailOnce) {
    player().setMissionAllianceId(5);
    // The time left runs from this moment: with the row's limit of 600 seconds the mission is
    // still running. A start too far back would keep the detail from staying open.
    player().setMyMissionAllianceGotTime(model::nowSeconds());
    missions({{3, 90011, "关云长", 9940, 1, 3600, 0, "", {{1001, 0, 1110, 1}}},
              {5, 90012, "张翼德", 9950, 2, 600, kMe, "青云客", {{0, 0, 0, 2}}},
              {7, kMe, "青云客", 9950, 1, 3600, 0, "", {{0, 0, 0, 1}}},
              {8, 90012, "张翼德", 9940, 2, 600, 90013, "简宪和", {{1001, 0, 1110, 1}}}});
    // Set once more after the list has gone through the model, so the checks below rest on id 5
    // whatever the handling of the list left there.
    player().setMissionAllianceId(5);
    // Mission 5 moves to the front as the player's own, and the others follow as 3, 7, 8. Of the
    // four, one is open to the player: 5 and 8 are taken, and 7 is the player's own publication.
    EXPECT_EQ(bounty::listedMissions(5, kMe), (std::vector<uint32_t>{5, 3, 7, 8}));
    EXPECT_EQ(bounty::openMissions(kMe), 1);
    BaseScene& scene = driver.newScene();
    auto hall = AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("悬赏任务"));
    driver.step();
    ASSERT_NE(tip(), nullptr) << "the own mission's detail opens with the list";
    EXPECT_EQ(tip()->missionId(), 5u);
    EXPECT_TRUE(visible("mQianWangMenuItem"));
    EXPECT_TRUE(visible("mCancelMenuItem"));
    EXPECT_FALSE(visible("mGetMissionMenuItem"));
    // The second number of the progress entry is what is done and the fourth what is needed, so
    // {0, 0, 0, 2} reads (0/2), and the refresh with {0, 1, 0, 2} reads (1/2).
    EXPECT_TRUE(driver.shows("(0/2)"));
    EXPECT_TRUE(driver.shows("在竞技场中取胜2次。"));
    // A refresh of the list opens no second detail.
    missions({{5, 90012, "张翼德", 9950, 2, 600, kMe, "青云客", {{0, 1, 0, 2}}}});
    int details = 0;
    // Counts the children by tag because tip() returns a single node and couldn't reveal a second
    // popup. Each comparison adds 0 or 1.
    for (const auto& child : driver.scene().children()) details += child->tag() == bounty::kTipTag;
    EXPECT_EQ(details, 1);
    EXPECT_TRUE(driver.shows("(1/2)")) << "the description and progress are replaced, not piled up";
    // shows() would be content with two copies of the sentence, so the texts are counted to catch
    // a description added on top of the old one.
    const auto texts = driver.texts();
    EXPECT_EQ(std::ranges::count(texts, std::string("在竞技场中取胜2次。")), 1);
}

// World y grows upwards, so the smaller y is the lower row. Code that places or scrolls to a row
// has to reckon with row 0 at the bottom.
TEST_F(AllianceMissionTest, TheListRunsUpFromItsFirstRowAsTheEnginesListsDo) {
    player().setMissionAllianceId(5);
    player().setMyMissionAllianceGotTime(model::nowSeconds());
    missions({{3, 90011, "关云长", 9940, 1, 3600, 0, "", {{1001, 0, 1110, 1}}},
              {5, 90012, "张翼德", 9950, 2, 600, kMe, "青云客", {{0, 0, 0, 2}}}});
    BaseScene& scene = driver.newScene();
    AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("悬赏任务"));
    driver.step();
    ASSERT_NE(tip(), nullptr);
    // The detail opened together with the list. It is taken away first so that the names searched
    // for next aren't found in the popup.
    tip()->removeFromParent();
    driver.step();
    // Rows are found by their publisher's name: mission 5 is the one the player has taken, but 张翼德
    // published it.
    engine::Node* own = driver.findText("张翼德");
    engine::Node* other = driver.findText("关云长");
    ASSERT_TRUE(own && other);
    EXPECT_LT(own->convertToWorldSpace({0, 0}).y, other->convertToWorldSpace({0, 0}).y)
        << "row 0, the player's own mission, is the lowest row";
}

// The argument is a one-time request to open the mission list. The value 2 is consumed, so a later
// hall opens normally; the value 1 opens no list and stays stored as it was.
TEST_F(AllianceMissionTest, TheHandOverOpensTheListAsTheHallEntersAndOnlyTwoIsErased) {
    for (const int value : {2, 1}) {
        SCOPED_TRACE(value);
        EnterHelper::setArgForNodeName(bounty::kHallArg, value);
        BaseScene& scene = driver.newScene();
        AllianceMissionLayer::createSelf(&scene, true);
        driver.step();
        engine::Node* content = driver.findMember("mContextNode");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->childByTag(AllianceMissionLayer::kMissionsTab) != nullptr, value == 2)
            << "on entering, before the opening animation has ended";
        // A name without a stored value reads as kNoValue, which is how the erased argument shows.
        EXPECT_EQ(EnterHelper::getArgForNodeName(bounty::kHallArg), value == 2 ? EnterHelper::kNoValue : value);
    }
}

// The row's publisher id equals the player's, so the tap ends in a message. No taken mission is
// set here, so no detail can open by itself and blur the check on tip().
TEST_F(AllianceMissionTest, TappingOwnPublishedMissionShowsTipInsteadOfDetail) {
    missions({{7, kMe, "青云客", 9950, 1, 3600, 0, "", {{0, 0, 0, 1}}}});
    BaseScene& scene = driver.newScene();
    AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("悬赏任务"));
    driver.step();
    ASSERT_TRUE(driver.tap("青云客"));
    driver.step();
    EXPECT_EQ(tip(), nullptr);
    EXPECT_TRUE(driver.shows("这是你自己发布的任务, 请等待其他成员来接取。"));
}

// Whether a detail stays depends on state, accepter and time. A mission taken just now has its 600
// seconds left; one taken 700 seconds ago is at 600 - 700 = -100 and doesn't stay, even when
// finished (state 3). A mission taken by another member doesn't stay either.
TEST_F(AllianceMissionTest, DetailByState) {
    struct Case {
        uint8_t state;
        uint32_t accepter;
        uint32_t gotTime;  ///< 0: the player has no own mission
        bool stays;
        bool accept, go, prize;
    };
    // Read once for the whole table. The margins of 600 and -100 seconds are wide enough that the
    // time the loop itself takes can't tip a case over.
    const uint32_t now = model::nowSeconds();
    for (const Case& c :
         {Case{1, 0, 0, true, true, false, false}, Case{2, kMe, now, true, false, true, false},
          Case{2, kMe, now - 700, false, false, false, false}, Case{2, 90013, 0, false, false, false, false},
          Case{3, kMe, now, true, false, false, true}, Case{3, kMe, now - 700, false, false, false, false}}) {
        // The state is widened to int because a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "state " << int{c.state} << " got " << c.gotTime);
        player().getPlayerMissionAllianceMap().clear();
        player().getPlayerMissionAllianceMap()[9] = {
            9, 90011, "关云长", 9940, c.state, 600, c.accepter, "", {{1001, 0, 1110, 3}}};
        player().setMyMissionAllianceGotTime(c.gotTime);
        // A new scene for each case keeps a popup of the case before from being found by tip().
        driver.newScene();
        AllianceMissionTipLayer::openFor(9);
        driver.wait(0.3f);
        // The check comes after 0.3 seconds, so it doesn't tell a detail that never opened from
        // one that closed itself by then.
        ASSERT_EQ(tip() != nullptr, c.stays);
        if (!c.stays) continue;
        EXPECT_EQ(visible("mGetMissionMenuItem"), c.accept);
        EXPECT_EQ(visible("mQianWangMenuItem"), c.go);
        EXPECT_EQ(visible("mGetPrizeMenuItem"), c.prize);
        // Only the finished mission of this table has no close button; its way out is taking the
        // prize, which closes the detail.
        EXPECT_EQ(visible("mCloseMenuItem"), c.state != 3);
        EXPECT_TRUE(driver.shows("前往岭下小道, 击败3名山贼头目。"));
        if (c.state == 1) {
            // One hour is not the 600 seconds the mission itself carries. Those 600 serve for the
            // time left once the mission is taken.
            EXPECT_TRUE(driver.shows("01:00:00")) << "the time limit of the row";
        }
    }
}

// The states 1 to 3 each have a button of their own. The values tried here lie just outside that
// range, 0 and 4, and at the end of what a uint8_t holds, 255.
TEST_F(AllianceMissionTest, AMissionOfAStateWithNoButtonsStillClosesOverTheHall) {
    BaseScene& scene = driver.newScene();
    AllianceMissionLayer::createSelf(&scene, true);
    for (const uint8_t state : {uint8_t{0}, uint8_t{4}, uint8_t{255}}) {
        SCOPED_TRACE(testing::Message() << "state " << int{state});
        missions({{9, 90011, "关云长", 9940, state, 600, 0, "", {{1001, 0, 1110, 3}}}});
        AllianceMissionTipLayer::openFor(9);
        driver.wait(0.3f);
        ASSERT_NE(tip(), nullptr);
        EXPECT_FALSE(visible("mGetMissionMenuItem") || visible("mQianWangMenuItem") || visible("mGetPrizeMenuItem"));
        ASSERT_TRUE(visible("mCloseMenuItem")) << "the popup takes every touch: its close is the one way out";
        driver.tapMember("mCloseMenuItem");
        driver.step();
        EXPECT_EQ(tip(), nullptr);
    }
}

// A mission without progress entries makes the detail send 666. The answer here brings nothing,
// and the list then delivers the same row, still without progress. Asking again on each such
// update would repeat the request as long as the server has nothing to give.
TEST_F(AllianceMissionTest, MissionWithoutProgressIsAskedForOnce) {
    player().getPlayerMissionAllianceMap()[9] = {9, 90011, "关云长", 9940, 1, 600, 0, "", {}};
    driver.newScene();
    AllianceMissionTipLayer::openFor(9);
    driver.wait(0.3f);
    engine::post(SCmd666::kNotification, SCmd666{});
    driver.step();
    missions({{9, 90011, "关云长", 9940, 1, 600, 0, "", {}}});
    // Counts over all requests since the test began, so a second 666 sent at any of the steps
    // above would show.
    int asked = 0;
    for (int n : driver.sentNumbers()) asked += n == 666;
    EXPECT_EQ(asked, 1);
}

// Giving up takes two taps, one on the button and one in the box, before 664 goes out. The got
// time is set to now because an expired mission would not keep its detail open.
TEST_F(AllianceMissionTest, GivingUpAsksAndClosesOnTheReply) {
    player().getPlayerMissionAllianceMap()[9] = {9, 90011, "关云长", 9940, 2, 600, kMe, "", {{1001, 0, 1110, 1}}};
    player().setMyMissionAllianceGotTime(model::nowSeconds());
    driver.newScene();
    AllianceMissionTipLayer::openFor(9);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("放弃任务"));
    driver.step();
    ASSERT_TRUE(driver.shows("确定要放弃这个悬赏任务吗?"));
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{664});
    engine::post(SCmd664::kNotification, SCmd664{});
    driver.step();
    EXPECT_EQ(tip(), nullptr);
}

// Names come from players and are put into a text that understands mark-up. Their angle brackets
// are replaced by full-width ones, so <b> is shown as ＜b＞ and has no effect.
TEST_F(AllianceMissionTest, HistoryEscapesNamesAndStaysOnItsTab) {
    BaseScene& scene = driver.newScene();
    AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("任务记录"));
    driver.step();
    SCmd667 history;
    // A notice is a template number with its arguments: template 201 puts the first argument
    // before the sentence about a published mission.
    history.noticeTplRow = {{201, {"<b>青</b>"}, ""}};
    engine::post(SCmd667::kNotification, history);
    driver.step();
    EXPECT_TRUE(driver.shows("＜b＞青＜/b＞ 发布了一个悬赏任务。"))
        << "a name is shown as written, not read as mark-up";
    ASSERT_TRUE(driver.tap("发布任务"));
    driver.step();
    // A name that the first reply didn't contain, so finding it could only mean that this late
    // reply was drawn.
    history.noticeTplRow = {{201, {"张翼德"}, ""}};
    engine::post(SCmd667::kNotification, history);
    driver.step();
    EXPECT_FALSE(driver.shows("张翼德")) << "a late reply does not land on another tab";
}

// The two tabs treat a repeated tap differently: the mission list keeps its node, while the
// history sends 667 again and rebuilds its view when the reply arrives.
TEST_F(AllianceMissionTest, TheListStaysAsItIsAndEveryHistoryTapAsksAgainWithTheFirstNoticeOnTop) {
    missions({{3, 90011, "关云长", 9940, 1, 3600, 0, "", {}}});
    BaseScene& scene = driver.newScene();
    auto hall = AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    engine::Node* content = hall->boundMember("mContextNode");
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(driver.tap("悬赏任务"));
    driver.step();
    // The reference keeps the first list alive. Without it the list could be freed and a new one
    // built at the same address, and the pointer comparison below would prove nothing.
    const engine::Ref<engine::Node> list(content->childByTag(2));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(driver.tap("悬赏任务"));
    driver.step();
    EXPECT_EQ(content->childByTag(2), list.get()) << "a second tap keeps the list shown";

    driver.clearSent();
    SCmd667 history;
    history.noticeTplRow = {{201, {"关云长"}, ""}, {201, {"张翼德"}, ""}};
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(driver.tap("任务记录"));
        driver.step();
        // The mission list leaves the content node as soon as the history is tapped, before any
        // reply has come.
        EXPECT_EQ(content->childByTag(2), nullptr);
        engine::post(SCmd667::kNotification, history);
        driver.step();
    }
    EXPECT_EQ(std::ranges::count(driver.sentNumbers(), 667), 2);
    EXPECT_EQ(content->children().size(), 1u) << "the second reply rebuilds the one view";
    engine::Node* first = driver.findText("关云长 发布了一个悬赏任务。");
    engine::Node* second = driver.findText("张翼德 发布了一个悬赏任务。");
    ASSERT_TRUE(first && second);
    // The history runs down from its first entry, the opposite of the mission list, whose row 0 is
    // the lowest.
    EXPECT_GT(first->convertToWorldSpace({0, 0}).y, second->convertToWorldSpace({0, 0}).y)
        << "the first notice is at the top";
}

// Each control is held by reference, so its priority can still be read after its screen is gone.
// The resting values differ from control to control: the menus go to 10, slot 2 and the list to 1,
// and slot 1 keeps its -201.
TEST_F(AllianceMissionTest, TheHallAndTheDetailLeaveTheirControlsAtTheirRestingPriorities) {
    struct Case {
        const char* node;
        engine::Ref<engine::TouchNode> touch;
        int entered;
        int left;
    };
    missions({{9, 90011, "关云长", 9940, 1, 600, 0, "", {{1001, 0, 1110, 3}}}});
    BaseScene& scene = driver.newScene();
    auto hall = AllianceMissionLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("悬赏任务"));
    driver.step();
    // The slots are children of mPublishNode tagged by slot number, and the control that takes the
    // touch sits under tag 0 of its slot.
    auto control = [&](int slot) {
        return engine::Ref<engine::TouchNode>(
            driver.findMember("mPublishNode")->childByTag(slot)->childByTag<engine::TouchNode>(0));
    };
    engine::Ref<engine::TouchNode> table;
    // The list has no member name to search for, so it is picked by type among the children of the
    // list view.
    for (const auto& child : driver.findMember("mContextNode")->childByTag(2)->children()) {
        if (auto* list = dynamic_cast<CallbackList*>(child.get())) table = list;
    }
    ASSERT_NE(table, nullptr);
    // Filled while the hall is still open, because these lookups go through the live scene. For
    // the tab menu the way leads from the label to its item and from there to the menu.
    const Case hallCases[] = {
        {"mMenu", dynamic_cast<engine::TouchNode*>(driver.findText("悬赏任务")->parent()->parent()), -200, 10},
        {"mPublishMenu", dynamic_cast<engine::TouchNode*>(driver.findMember("mPublishMenu")), -200, 10},
        {"slot 1", control(1), -201, -201},
        {"slot 2", control(2), -201, 1},
        {"the list", table, -201, 1},
    };
    for (const Case& c : hallCases) {
        ASSERT_NE(c.touch, nullptr) << c.node;
        EXPECT_EQ(c.touch->touchPriority(), c.entered) << c.node;
    }
    // No frame runs between the removal and the checks: the priorities must be back as part of the
    // removal itself.
    hall->removeFromParent();
    for (const Case& c : hallCases) EXPECT_EQ(c.touch->touchPriority(), c.left) << c.node;

    AllianceMissionTipLayer::openFor(9);
    driver.wait(0.3f);
    ASSERT_NE(tip(), nullptr);
    // Taken before the close button is tapped, since the member can't be looked up once the popup
    // is gone.
    engine::Ref<engine::TouchNode> menu =
        dynamic_cast<engine::TouchNode*>(driver.findMember("mCloseMenuItem")->parent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), -310);
    driver.tapMember("mCloseMenuItem");
    driver.step();
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(menu->touchPriority(), 10);
}

// The picture follows the kind of mission: isPunishing() holds for 9940 and not for 9950. The
// time's colour and caption follow the state: green for an open mission, red for the remaining
// time of a taken one, and green with an empty caption for a finished one.
TEST_F(AllianceMissionTest, TheDetailShowsItsKindPrizeAndTimeByStateAndItsButtonsSendOrGoSilently) {
    struct Case {
        uint32_t missionId;
        uint8_t state;
        const char* icon;
        engine::Color timeColour;
        const char* timeType;
        const char* button;
    };
    const engine::Color green{0, 255, 0, 255};
    const engine::Color red{255, 0, 0, 255};
    const Case cases[] = {
        {9940, 1, "alliance/mission/shangshanicon.png", green, "任务时限:", "接受任务"},
        {9950, 2, "alliance/mission/faeicon.png", red, "剩余时间:", "前往"},
        {9940, 2, "alliance/mission/shangshanicon.png", red, "剩余时间:", "前往"},
        {9940, 3, "alliance/mission/shangshanicon.png", green, "", "领取奖励"},
    };
    // Keeps the taken and finished cases within their 600 seconds; otherwise their details would
    // not stay open.
    player().setMyMissionAllianceGotTime(model::nowSeconds());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.missionId << " in state " << int{c.state});
        player().getPlayerMissionAllianceMap().clear();
        player().getPlayerMissionAllianceMap()[9] = {9,   90011, "关云长", c.missionId,         c.state,
                                                     600, kMe,   "",       {{1001, 0, 1110, 3}}};
        // Both selections start at 0, so the 0 expected in the arena case means that its button
        // selected nothing, and no value of another case can stand in for it.
        player().setChapterIdSelected(0);
        player().setMissionIdMapIdSelected(0);
        driver.newScene();
        AllianceMissionTipLayer::openFor(9);
        driver.wait(0.3f);
        ASSERT_NE(tip(), nullptr);
        EXPECT_TRUE(test::showsPicture(driver.findMember("mMissonIconSprite"), c.icon));
        auto* time = dynamic_cast<engine::Label*>(driver.findMember("mRestTimeLabelTTF"));
        EXPECT_EQ(time->color(), c.timeColour);
        EXPECT_EQ(dynamic_cast<engine::Label*>(driver.findMember("mTimeTypeLabelTTF"))->string(), c.timeType);
        // The prize in the row's key order: "e" before "m".
        engine::Node* prize = driver.findMember("mMissionNode");
        EXPECT_TRUE(test::showsPicture(prize->childByTag(10), "icon/exp_icon.png"));
        // Each prize uses a block of ten tags: 10 is the first picture, 11 its amount, and 20 the
        // picture of the second prize.
        EXPECT_EQ(prize->childByTag<engine::Label>(11)->string(), c.missionId == 9940 ? "200" : "100");
        EXPECT_TRUE(test::showsPicture(prize->childByTag(20), "icon/silver_icon.png"));

        // Cleared after the detail has opened, so that the requests and sounds checked below
        // belong to the button alone.
        driver.clearSent();
        driver.clearSounds();
        ASSERT_TRUE(driver.tap(c.button));
        driver.wait(1.0f);
        EXPECT_TRUE(driver.sounds().empty());
        if (c.state == 2) {
            // The arena's count needs no map; another mission goes to its map's chapter.
            const bool arena = c.missionId == 9950;
            EXPECT_EQ(SceneManager::sharedSceneManager().topScene(), arena ? 90 : 60);
            // 1110 is the third number of the mission's progress entry; going there selects that
            // map and its chapter 1 before the scene changes.
            EXPECT_EQ(player().getMissionIdMapIdSelected(), arena ? 0 : 1110);
            EXPECT_EQ(player().getChapterIdSelected(), arena ? 0 : 1);
            continue;
        }
        const bool accepting = c.state == 1;
        // Accepting sends 662 and leaves the detail open. Taking the prize sends 663 and closes
        // the detail without waiting for an answer.
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{accepting ? 662 : 663});
        EXPECT_EQ(tip() != nullptr, accepting) << "accepting waits for the reply; the prize closes the detail";
    }
}

// Checks the pure rules without a scene or player. The punishing kind covers the ids 9940 to 9943,
// and its neighbours 9939 and 9944 are tried to pin both ends.
TEST(BountyRules, PictureKindAndTimeLeft) {
    for (const auto& [id, punishing] : std::vector<std::pair<uint32_t, bool>>{
             {9939, false}, {9940, true}, {9943, true}, {9944, false}, {0, false}, {9950, false}})
        EXPECT_EQ(bounty::isPunishing(id), punishing) << id;
    // The time left is start plus limit minus now: 1000 + 600 - 1100 = 500. With a start of 0 it
    // is 600 - 100000 = -99400, so a player without a mission needs no case of his own.
    EXPECT_DOUBLE_EQ(bounty::secondsLeft(600, 1000, 1100), 500);
    EXPECT_LT(bounty::secondsLeft(600, 0, 100000), 0) << "no own mission: the time is out";
    EXPECT_EQ(bounty::taskText(3, "x%d", "", 1, ""), "");
}

}  // namespace
