// The fight reports: the records of a camp with their events, the replay and the text report of a round, read once
// from the server and again from the model, and the way back from the text report to the list.
#include <gtest/gtest.h>

#include "data/model/AllianceWarData.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/requests/War.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/alliancewar/AllianceWarFightInfoLayer.h"
#include "views/components/BaseScene.h"

namespace {

// Fixture that puts the panel on a scene over a sampled war. Server messages are posted by hand
// through the arrive helpers, and tests read the result from the panel's bound members or from the
// driver.
class AllianceWarFightInfoTest : public testing::Test {
protected:
    AllianceWarFightInfoTest() {
        alliancewar::sampleWar(3, true);
        // Camp 2 is deliberately not the 1 that a test passes to initData, so the request shows
        // which of the two the panel uses.
        AllianceWarData::getIntance()->setCampId(2);
        // The record details are static and outlive a test. One left behind would answer the first
        // text report from the model, and the expected request 711 would not be sent.
        AllianceWarData::recordDetails().clear();
        // Takes the place of the real replay opener and keeps the text it is given, so a test can
        // check which report was asked for without opening it.
        standIns.emplace_back("fightReport", [this](const OpenArgs& args) { replayed.push_back(args.text); });
        panel = AllianceWarFightInfoLayer::createSelf(&scene, true);
        driver.step();
    }
    ~AllianceWarFightInfoTest() override {
        AllianceWarData::getIntance()->resetAllianceWarData();
        AllianceWarData::recordDetails().clear();
    }
    // Delivers two records that differ in two things: the second has id 6 and no fight report id.
    // The step afterwards lets the panel build its rows before a test looks for them.
    void arriveRecords() {
        SCmd710 records;
        records.allianceBattleRecordRow = {alliancewar::sampleRecord(), alliancewar::sampleRecord()};
        records.allianceBattleRecordRow[1].allianceBattleRecordId = 6;
        records.allianceBattleRecordRow[1].fightReportId.clear();
        engine::post(SCmd710::kNotification, records);
        driver.step();
    }
    // Collects the record rows in the order a player sees them, wherever they sit below the panel.
    // The pointers are not owning, so they hold only while the panel keeps those rows.
    std::vector<AllianceWarFightInfoNode*> rows() const {
        std::vector<AllianceWarFightInfoNode*> found;
        // A std::function, because the walk calls itself by name for the children.
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (auto* row = dynamic_cast<AllianceWarFightInfoNode*>(&node)) found.push_back(row);
            for (const auto& child : node.children()) walk(*child);
        };
        walk(*panel);
        // The y axis points up, so sorting by the negated y puts the highest row first. After
        // arriveRecords, index 0 is the record without a fight and index 1 the fought one.
        std::ranges::sort(found, {}, [](AllianceWarFightInfoNode* row) { return -row->worldBox().origin.y; });
        return found;
    }
    // Posts the detail of one record as message 711. The message derives from the detail, so
    // assigning through the base reference fills just that part. There is no step here; callers
    // make their own before reading the layout.
    static void arriveDetail(allianceBattleRecordDetail detail) {
        SCmd711 message;
        static_cast<allianceBattleRecordDetail&>(message) = std::move(detail);
        engine::post(SCmd711::kNotification, message);
    }
    bool showsList() const { return panel->boundMember("mListNode")->isVisible(); }
    // A member that is missing or is no label gives an empty string, so a wrong name fails as a
    // text mismatch and not as a crash.
    static std::string text(AllianceWarFightInfoNode& row, const char* member) {
        auto* label = dynamic_cast<engine::Label*>(row.boundMember(member));
        return label ? label->string() : std::string();
    }

    // The order of these members matters: the scene is made by the driver, and all of them exist
    // before the constructor body makes the panel. On the way out the panel's reference goes first
    // and the driver last.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    std::vector<test::ScopedOpener> standIns;
    std::vector<std::string> replayed;
    engine::Ref<AllianceWarFightInfoLayer> panel;
};

TEST_F(AllianceWarFightInfoTest, TheRecordsOfTheOwnCampShowTheirEventsAndOnlyAFoughtRoundCanBeReplayed) {
    panel->initData(1);
    CCmd710 asked;
    asked.campId = 2;
    // Exactly one message also means that building the panel sent nothing by itself. The check
    // must be fatal, since the next line reads the last message.
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent().back().body, asked.pack()) << "the player's own camp, whatever is viewed";
    arriveRecords();
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    for (const char* text : {"[第1回合]", "[第2回合]", "64/100"}) EXPECT_TRUE(driver.shows(text)) << text;
    EXPECT_EQ(text(*shown[0], "mRoundLabelTTF"), "[第2回合]") << "the latest round on top";
    EXPECT_EQ(text(*shown[1], "mRoundLabelTTF"), "[第1回合]");
    EXPECT_TRUE(shown[1]->boundMember("mReportButton")->isVisible());
    EXPECT_FALSE(shown[0]->boundMember("mReportButton")->isVisible()) << "no fight to replay";
    EXPECT_FALSE(shown[0]->boundMember("mWordReportButton")->isVisible());
    shown[1]->report(nullptr);
    EXPECT_EQ(replayed, std::vector<std::string>{"w1-5"});
}

TEST_F(AllianceWarFightInfoTest, NamesInTheEventsShowAsWrittenAndChangeNoColour) {
    SCmd710 records;
    records.allianceBattleRecordRow = {alliancewar::sampleRecord()};
    // The first name carries colour markup of the kind that rich text would read as a tag.
    records.allianceBattleRecordRow[0].recordContentRow = {{2, {"<font color=\"red\">赵云</font>", "诸葛亮"}}};
    engine::post(SCmd710::kNotification, records);
    driver.step();
    std::string shown;
    // An event is drawn as several labels, so the pieces are joined before the search; a name may
    // be split from the text around it. The expected name has full-width brackets, which no longer
    // read as markup.
    for (const std::string& piece : driver.texts()) shown += piece;
    EXPECT_NE(shown.find("＜font color=\"red\"＞赵云＜/font＞"), std::string::npos)
        << "the name as the player wrote it: " << shown;
    EXPECT_FALSE(driver.shows("赵云")) << "no piece of its own, in a colour of its own";
}

TEST_F(AllianceWarFightInfoTest, TheTextReportIsAskedForOnceThenReadFromTheModelAndCloseGoesBackToTheList) {
    arriveRecords();
    // The lower row is the one with a fight. The same row is used again further down, so it has to
    // survive the switch to the text report and back.
    AllianceWarFightInfoNode& row = *rows()[1];
    driver.clearSent();
    row.textreport(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{711});
    // Two duels were fought, so the members' summary is titled as round 3, one past the last duel.
    arriveDetail({{{10001, "青云客", 2}, {20001, "诸葛亮", 0}}, {{10001, 20001, 1}, {20001, 10001, 0}}, 150, 5});
    driver.step();
    EXPECT_FALSE(showsList());
    EXPECT_TRUE(panel->boundMember("mTextReportNode")->isVisible());
    for (const char* text : {"[战果]", "[第3回合]", "[第1回合]", "vs", "(胜)"}) EXPECT_TRUE(driver.shows(text)) << text;

    ASSERT_TRUE(driver.tap("返回"));
    EXPECT_TRUE(showsList()) << "back to the records";
    EXPECT_NE(panel->parent(), nullptr);
    driver.clearSent();
    row.textreport(nullptr);
    driver.step();
    EXPECT_TRUE(driver.sentNumbers().empty()) << "read again from the model";
    EXPECT_FALSE(showsList());
    // The first tap leaves the text report for the list; the second, now on the list, closes the
    // panel.
    ASSERT_TRUE(driver.tap("返回"));
    ASSERT_TRUE(driver.tap("返回"));
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(AllianceWarFightInfoTest, EachDuelMarksItsWinnerBesideTheNameAndGreysTheLoserRoundsCountingDownTheReport) {
    arriveRecords();
    // The first duel is won by its first fighter (1), the second lost by its first fighter (0), so
    // the same player wins both, once from each side.
    arriveDetail({{{10001, "青云客", 2}, {20001, "诸葛亮", 0}}, {{10001, 20001, 1}, {20001, 10001, 0}}, 150, 5});
    driver.step();
    auto* report = panel->boundMember("mTextReportNode")
                       ->childByTag<AllianceWarTextReportTableViewDelegate>(AllianceWarFightInfoLayer::kTextReportTag);
    ASSERT_NE(report, nullptr);
    const float w = report->contentSize().width;
    // Finds a label by text and height together, because both names and the win mark occur in each
    // duel. Only direct children of the content are searched, and null means that no label stands
    // at that height.
    const auto at = [&](const std::string& text, float y) -> engine::Label* {
        for (const auto& child : report->content()->children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get());
                label && label->string() == text && label->position().y == y)
                return label;
        return nullptr;
    };
    constexpr engine::Color kGrey{166, 166, 166, 255}, kWhite{255, 255, 255, 255};
    // One member line at 90, the members' round at 110, then the duels from 150, the last duel lowest.
    ASSERT_NE(at("[第3回合]", 110), nullptr);
    // What one duel should look like: the height of its names, the names from left to right, the
    // side that won and the round title 20 above them.
    struct Duel {
        float y;
        const char* first;
        const char* second;
        bool firstWon;
        const char* round;
    };
    for (const Duel d :
         {Duel{150, "诸葛亮", "青云客", false, "[第2回合]"}, Duel{190, "青云客", "诸葛亮", true, "[第1回合]"}}) {
        SCOPED_TRACE(d.y);
        engine::Label* first = at(d.first, d.y);
        engine::Label* second = at(d.second, d.y);
        engine::Label* win = at("(胜)", d.y);
        ASSERT_TRUE(first && second && win && at("vs", d.y) && at(d.round, d.y + 20));
        EXPECT_FLOAT_EQ(first->position().x, w * 0.15f);
        EXPECT_FLOAT_EQ(second->position().x, w * 0.85f);
        EXPECT_EQ((d.firstWon ? second : first)->color(), kGrey);
        EXPECT_EQ((d.firstWon ? first : second)->color(), kWhite);
        // The mark touches the inner end of the winner's name: the right end of a name on the
        // left, the left end of a name on the right. Its anchor is 0 or 1 accordingly, so it grows
        // away from the name.
        const float edge = d.firstWon ? first->position().x + first->contentSize().width
                                      : second->position().x - second->contentSize().width;
        EXPECT_FLOAT_EQ(win->position().x, edge);
        EXPECT_FLOAT_EQ(win->anchor().x, d.firstWon ? 0 : 1);
    }
    // The duels start at 150 and take 40 each: 150 + 2 * 40 = 230.
    EXPECT_FLOAT_EQ(report->content()->contentSize().height, 230);
}

TEST_F(AllianceWarFightInfoTest, MembersWithoutKillsAddNoLinesAndGatesAllDownShowTheirOwnResult) {
    arriveRecords();
    // Nobody has a kill, and 0 stands where the other reports have 150, which brings up the result
    // for fallen gates.
    arriveDetail({{{10001, "青云客", 0}, {20001, "诸葛亮", 0}}, {{10001, 20001, 0}}, 0, 5});
    driver.step();
    EXPECT_TRUE(driver.shows("城门已被尽数攻破"));
    // With one duel the members' round would be number 2, so this title must be missing along with
    // the member lines.
    EXPECT_FALSE(driver.shows("[第2回合]")) << "no title for the members' round";
    EXPECT_TRUE(driver.shows("[第1回合]"));
    auto* report = panel->boundMember("mTextReportNode")
                       ->childByTag<AllianceWarTextReportTableViewDelegate>(AllianceWarFightInfoLayer::kTextReportTag);
    ASSERT_NE(report, nullptr);
    // The duels start at 90 + 20 = 110 and the single duel adds 40. With a member line and its
    // title they started at 150.
    EXPECT_FLOAT_EQ(report->content()->contentSize().height, 90 + 20 + 40) << "the duels start 20 higher";
}

TEST_F(AllianceWarFightInfoTest, TheMenuTakesThePanelsPriorityOnTheStageAndZeroAfterIt) {
    auto* menu = dynamic_cast<engine::Menu*>(panel->boundMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), AllianceWarFightInfoLayer::kTouchPriority);
    // The fixture's reference keeps the panel and its menu alive after the removal, so the menu
    // can still be read.
    panel->removeFromParent();
    EXPECT_EQ(menu->touchPriority(), 0);
}

}  // namespace
