// The work hall: its efficiency and slots, the work it shows and counts down, the start panel, and the hall as the
// hub's third tab.
#include <memory>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Work.h"
#include "net/protocol/requests/Activities.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/beauty/BeautyRules.h"
#include "views/beauty/WorkScene.h"
#include "views/common/GuilderNode.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/work/WorkLayer.h"
#include "views/work/WorkPropLayer.h"
#include "views/work/WorkRules.h"

namespace {

// Both ids become the trailing digits of the beauty keys, so their values decide the slot order:
// beauty 3 of kSelf is 320516 and sorts before beauty 14 of kRival, 1490001.
constexpr uint32_t kSelf = 20516;
constexpr uint32_t kRival = 90001;
constexpr uint8_t kCandid = 3;
constexpr double kNow = 1'700'000'000;

// The key is the beauty's decimal digits followed by the owner's, so 14 and 90001 give 1490001.
// The holder is no part of it: a beauty keeps her key when she changes hands.
uint64_t idOf(uint8_t beautyId, uint32_t owner) {
    return beauty::composeId(beautyId, owner);
}

// The owner decides whether a beauty is the player's own, the holder whether she is in the hall.
// Tests vary just these two; the other fields stay fixed.
playerBeautyRelation relation(uint8_t beautyId, uint32_t owner, uint32_t holder) {
    return {idOf(beautyId, owner), beautyId, owner, owner == kSelf ? "青云客" : "赵云", holder, "", 30, 0, 30, 0};
}

// Keyed as the player's own map is, so iteration runs by numeric key and not in the order of the
// list. A second relation with the same key would replace the first.
work::RelationMap relations(std::initializer_list<playerBeautyRelation> list) {
    work::RelationMap map;
    for (const playerBeautyRelation& each : list) map[each.playerBeautyId] = each;
    return map;
}

TEST(WorkRulesTest, TheEfficiencyAddsTheBeautiesAndTheTakenPositionsWithoutWrapping) {
    // Beauty 99 is missing from the table: her row reads as the blank one, of id 0 and no efficiency.
    const auto rowOf = [](uint8_t beautyId) {
        // Apart from 99, a beauty's efficiency equals her id, so a wrong sum shows which one was
        // missed or counted twice.
        return beautyId == 99 ? work::BeautyWork{0, 0} : work::BeautyWork{beautyId, int{beautyId}};
    };
    struct Case {
        const char* what;
        work::RelationMap held;
        int base;
        int perPosition;
        int expected;
    };
    // The sum is the base, plus the efficiency of the beauties kSelf holds, plus perPosition for
    // each position taken. The last case has 200 + 2 * 50 = 300 before the beauties: kept in one
    // byte, that would wrap to 44.
    const Case cases[] = {
        {"none", {}, 100, 20, 100},
        {"a rival's beauty: her efficiency and a position", relations({relation(14, kRival, kSelf)}), 100, 20, 134},
        {"the own candid beauty at home takes a position", relations({relation(kCandid, kSelf, kSelf)}), 100, 20, 123},
        {"another own beauty at home adds without a position", relations({relation(12, kSelf, kSelf)}), 100, 20, 112},
        {"an own beauty another holds adds nothing", relations({relation(12, kSelf, kRival)}), 100, 20, 100},
        {"a rival's beauty the table lacks still takes a position", relations({relation(99, kRival, kSelf)}), 100, 20,
         120},
        {"300 of base and positions stays 300", relations({relation(14, kRival, kSelf), relation(15, kRival, kSelf)}),
         200, 50, 14 + 15 + 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(work::efficiency(c.held, kSelf, kCandid, rowOf, c.base, c.perPosition), c.expected) << c.what;
    // Here the candid id itself is 99, but the row returned has id 0. The two ids differ, so no
    // position is added and the base of 100 stands alone.
    EXPECT_EQ(work::efficiency(relations({relation(99, kSelf, kSelf)}), kSelf, 99, rowOf, 100, 20), 100)
        << "the candid beauty is told by her static row, and a missing row is no candid beauty";
}

TEST(WorkRulesTest, TheSlotsOpenByLevelAndTakeTheHeldBeautiesInKeyOrderAsFarAsTheyGo) {
    // Five beauties are held but four slots exist. Beauty 12 is the player's own and not the
    // candid one, so she takes no slot, although her key 1220516 would sort between 320516 and
    // 1490001.
    const auto held = relations({relation(14, kRival, kSelf), relation(kCandid, kSelf, kSelf),
                                 relation(12, kSelf, kSelf), relation(15, 7, kSelf), relation(11, 8, kSelf)});
    // Two free slots come first, then one for each level in the list. At level 40 the slot of
    // level 30 is open and that of level 50 is locked, which makes four cards.
    const std::vector<work::SlotCard> cards = work::slotCards(2, {30, 50}, 40, held, kSelf, kCandid);
    ASSERT_EQ(cards.size(), 4u);
    // Keys: 157, 118, 1490001, 320516 as numbers: 118 < 157 < 320516 < 1490001.
    EXPECT_EQ(cards[0].beauty->playerBeautyId, idOf(11, 8));
    EXPECT_EQ(cards[1].beauty->playerBeautyId, idOf(15, 7));
    EXPECT_EQ(cards[2].beauty->playerBeautyId, idOf(kCandid, kSelf));
    EXPECT_TRUE(cards[2].candid);
    EXPECT_EQ(cards[3].beauty->playerBeautyId, idOf(14, kRival)) << "the locked slot too: the server filled it";

    // With nothing held and no free slot, what remains is the two level slots, so the states can
    // be read without a beauty in the way.
    const std::vector<work::SlotCard> empty = work::slotCards(-1, {30, 50}, 40, {}, kSelf, kCandid);
    ASSERT_EQ(empty.size(), 2u) << "a negative free count opens none";
    EXPECT_EQ(empty[0].state, work::SlotState::Open);
    EXPECT_EQ(empty[1].state, work::SlotState::Locked);
    EXPECT_EQ(empty[1].openLevel, 50);
}

TEST(WorkRulesTest, TheLowestWorkIsShownAndItsTimeLeftCountsFromItsArrival) {
    EXPECT_FALSE(work::shownWork({}));
    // Work 3 is listed first on purpose: the map sorts by id, so work 2 comes out in front
    // whatever the order of arrival.
    const std::map<uint32_t, playerWork> works = {{3, {3, 1, 100, 0, 1000}}, {2, {2, 1, 50, 0, 1000}}};
    EXPECT_EQ(work::shownWork(works)->workId, 2);
    // Time left is arrival plus duration minus now: 1000 + 50 - 1010 = 40. At 1060 the same sum in
    // unsigned 32 bits would give 4294967286 seconds instead of -10.
    EXPECT_EQ(work::secondsLeft(works.at(2), 1010), 40);
    EXPECT_EQ(work::secondsLeft(works.at(2), 1050), 0);
    EXPECT_EQ(work::secondsLeft(works.at(2), 1060), -10) << "signed: a late look is overdue, not years away";
}

// Opens the real hall over the shared player and a clock the test moves by hand. Tests fill the
// player's maps first, open the hall, then post replies or advance the clock and step a frame.
class WorkHallTest : public testing::Test {
protected:
    // The player is a shared singleton, so it is cleared before use as well as after. Level 40
    // lies between the two slot levels, 30 and 50, which leaves the third slot open and the fourth
    // locked.
    WorkHallTest() {
        gameclock::setClockSource(clock);
        player().resetPlayer();
        player().getPlayerRole().playerId = kSelf;
        player().getPlayerRole().roleLevel = 40;
        standIns = test::recordOpenings({"beautyCatch", "fight", "playerRoleInfo"}, opened);
    }
    // The clock source is global and must be put back here, or the next test would run on this
    // fixture's clock.
    ~WorkHallTest() override {
        player().resetPlayer();
        gameclock::setClockSource(nullptr);
    }
    static Player& player() { return *Player::sharedPlayer(); }
    static void hold(const playerBeautyRelation& each) {
        player().getPlayerBeautyRelationMap()[each.playerBeautyId] = each;
    }
    // Stamps the arrival with the manual clock's present time, so a hall opened at once has the
    // whole duration left.
    void working(uint16_t workId, uint32_t seconds) const {
        player().getPlayerWorkInfo()[workId] = {workId, 1, seconds, 0, static_cast<uint32_t>(clock->wallSeconds())};
    }
    // Gives "(none)" when the member is not a label, so a wrong binding fails as a readable text
    // mismatch and not as a crash.
    template <class T>
    static std::string text(T& screen, std::string_view member) {
        auto* label = dynamic_cast<engine::Label*>(screen.boundMember(member));
        return label ? label->string() : "(none)";
    }
    // Unlike text(), this dereferences the member directly, so the name must be bound in the
    // layout.
    static bool shown(WorkLayer& hall, std::string_view member) { return hall.boundMember(member)->isVisible(); }
    // The frame after creation is needed for a running work: the countdown writes its first time
    // on a frame, not while the hall is built.
    engine::Ref<WorkLayer> openHall() {
        engine::Ref<WorkLayer> hall = WorkLayer::createSelf(&driver.newScene(), true);
        driver.step();
        return hall;
    }
    /// Confirms the open box after checking its text.
    void confirmBox(std::string_view text) {
        // Finds boxes placed on the scene, so it suits the start panel but not the cancel box,
        // which is a child of the hall. A failed ASSERT leaves this helper only; the calling test
        // goes on.
        auto* box = test::onScene<MessageBoxLayer>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), text);
        driver.wait(0.3f);
        ASSERT_TRUE(driver.tap("确定"));
    }

    // Declared before the driver and so destroyed after it. The test keeps its own pointer to move
    // the time while the hall reads it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kNow);
    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    std::vector<test::Opened> opened;
};

TEST_F(WorkHallTest, TheSlotsShowTheHeldBeautiesTheCandidMarkAndTheLockOfTheFourth) {
    hold(relation(14, kRival, kSelf));
    hold(relation(kCandid, kSelf, kSelf));
    hold(relation(12, kSelf, kRival));
    engine::Ref<WorkLayer> hall = openHall();
    // 100 + 18 (her) + 30 (the candid beauty) + 2 positions of 20.
    EXPECT_EQ(hall->efficiency(), 188);
    EXPECT_EQ(text(*hall, "mXiaolvLabelTTF"), "188%");

    // Slots are counted from 1. The candid beauty comes first because 320516 is below 1490001,
    // although she was added second.
    WorkPlayerBeatyInfoNode* candid = hall->slot(1);
    ASSERT_EQ(candid->state(), WorkPlayerBeatyInfoNode::kOccupied);
    EXPECT_TRUE(driver.shows("小西施")) << "the candid beauty by her own name";
    // This inner child is the candid mark: visible on her card, hidden on the rival's beauty in
    // the next slot.
    EXPECT_TRUE(candid->boundMember("mOwenNode")->childByTag(1)->childByTag(0)->isVisible());
    EXPECT_EQ(hall->slot(2)->relation().playerBeautyId, idOf(14, kRival));
    EXPECT_FALSE(hall->slot(2)->boundMember("mOwenNode")->childByTag(1)->childByTag(0)->isVisible());
    EXPECT_TRUE(driver.shows("赵云"));
    EXPECT_TRUE(driver.shows("(18+20)%"));
    EXPECT_EQ(hall->slot(3)->state(), WorkPlayerBeatyInfoNode::kOpen) << "level 40 opens the third";
    EXPECT_EQ(hall->slot(4)->state(), WorkPlayerBeatyInfoNode::kLocked);
    EXPECT_TRUE(driver.shows("50级开启"));
    for (int tag : {1, 2, 3})
        EXPECT_FALSE(hall->slot(tag)->boundMember("mLevelNode")->isVisible()) << "no lock over slot " << tag;

    // The level is written once; a release frees her slot and the beauties move up.
    player().getPlayerBeautyRelationMap().erase(idOf(14, kRival));
    // The message carries nothing; the hall reads the player's map again. The relation must
    // therefore be erased before the post. What remains is 100 + 30 + 20 = 150.
    engine::post(SCmd517::kNotification, SCmd517{});
    EXPECT_EQ(hall->slot(2)->state(), WorkPlayerBeatyInfoNode::kOpen);
    EXPECT_EQ(hall->efficiency(), 150);
    EXPECT_TRUE(driver.shows("50级开启"));

    // Only an open slot opens the catch dialog.
    hall->slot(1)->select(nullptr);
    hall->slot(4)->select(nullptr);
    EXPECT_TRUE(opened.empty());
    // Slot 2 was occupied until the release above, so this also shows that the state is judged at
    // the time of the tap.
    hall->slot(2)->select(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "beautyCatch");
}

TEST_F(WorkHallTest, MoreHeldBeautiesThanSlotsShowWhatFits) {
    // Owners 90002 to 90007 give six different keys for the same beauty, in rising order, so the
    // first four fill the slots.
    for (uint32_t owner = 1; owner <= 6; ++owner) hold(relation(14, kRival + owner, kSelf));
    engine::Ref<WorkLayer> hall = openHall();
    for (int tag = 1; tag <= 4; ++tag) EXPECT_EQ(hall->slot(tag)->state(), WorkPlayerBeatyInfoNode::kOccupied);
    // The fourth slot is locked before she fills it: its level is written all the same.
    auto* level = hall->slot(4)
                      ->childByTag(WorkPlayerBeatyInfoNode::kLevelTag)
                      ->childByTag<engine::Label>(WorkPlayerBeatyInfoNode::kLevelLabelTag);
    EXPECT_EQ(level->string(), "50级开启");
    EXPECT_EQ(hall->efficiency(), 100 + 6 * (18 + 20)) << "every held beauty counts, shown or not";

    // A slot that the layout has no card for is left out, and the others are still written.
    hall->boundMember("mCatchBeatyNode")->removeChildByTag(4);
    player().getPlayerBeautyRelationMap().erase(idOf(14, kRival + 1));
    // The refill walks the slots by tag and has to skip the missing card 4. With owner 90002
    // erased, the beauty of 90003 moves up to slot 1.
    engine::post(SCmd510::kNotification, SCmd510{});
    EXPECT_EQ(hall->slot(4), nullptr);
    EXPECT_EQ(hall->slot(1)->relation().playerBeautyId, idOf(14, kRival + 2));
}

TEST_F(WorkHallTest, ARunningWorkCountsDownToCollectingAndTheRepliesTakeTheHallBackToStart) {
    // 3700 seconds read as 01:01:40. Work 3 has just 10 seconds, so a hall that picked the
    // shortest work would show 00:00:10.
    working(2, 3700);
    working(3, 10);
    engine::Ref<WorkLayer> hall = openHall();
    EXPECT_EQ(text(*hall, "mStateLabelTTF"), "01:01:40") << "the lowest work id";
    EXPECT_TRUE(shown(*hall, "mCancelMenuItem"));
    EXPECT_FALSE(shown(*hall, "mCreateMenuItem"));
    EXPECT_FALSE(shown(*hall, "mGetMenuItem"));
    EXPECT_TRUE(shown(*hall, "mTipLabelTTF"));

    // Moving the clock alone changes no label; the step after it runs the frame in which the hall
    // reads the time again.
    clock->advance(3699);
    driver.step();
    EXPECT_EQ(text(*hall, "mStateLabelTTF"), "00:00:01");
    clock->advance(1);
    driver.step();
    EXPECT_EQ(text(*hall, "mStateLabelTTF"), "劳作完成, 点击领取") << "exactly 0 is done";
    EXPECT_TRUE(shown(*hall, "mGetMenuItem"));
    EXPECT_FALSE(shown(*hall, "mCancelMenuItem"));
    EXPECT_FALSE(shown(*hall, "mTipLabelTTF"));
    ASSERT_NE(hall->childByTag(WorkLayer::kGuideTag), nullptr);
    EXPECT_TRUE(driver.shows("点击领取"));
    // The countdown stops itself at 0, so the collect text is not overwritten by negative times on
    // later frames.
    EXPECT_FALSE(hall->timers().isRunning("workUpdate"));

    driver.clearSent();
    ASSERT_TRUE(driver.tap("领取"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{492});
    // Works 2 and 3 were not taken out of the player's map by this test, so it is the reply that
    // brings the start button back.
    engine::post(SCmd492::kNotification, SCmd492{});
    EXPECT_EQ(hall->childByTag(WorkLayer::kGuideTag), nullptr);
    EXPECT_TRUE(shown(*hall, "mCreateMenuItem"));
    EXPECT_FALSE(shown(*hall, "mGetMenuItem"));
    EXPECT_EQ(text(*hall, "mStateLabelTTF"), "点击开始劳作");

    // A list without works leaves it there; one with a work starts the countdown again, from its arrival.
    engine::post(SCmd490::kNotification, SCmd490{});
    EXPECT_TRUE(shown(*hall, "mCreateMenuItem"));
    SCmd490 list;
    // The row's arrival is 0. Counted from there the work would be long overdue; 00:01:00 on the
    // next frame shows that the hall counts from when the list came in.
    list.playerWorkRow = {{1, 1, 60, 0, 0}};
    engine::post(SCmd490::kNotification, list);
    EXPECT_EQ(text(*hall, "mStateLabelTTF"), "劳作中, 可点击取消") << "the countdown starts at the next frame";
    driver.step();
    EXPECT_EQ(text(*hall, "mStateLabelTTF"), "00:01:00");
    EXPECT_TRUE(hall->timers().isRunning("workUpdate"));
}

TEST_F(WorkHallTest, CancellingAsksFirstAndTheReplyEndsTheCountdown) {
    working(1, 600);
    engine::Ref<WorkLayer> hall = openHall();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("取消劳作"));
    EXPECT_TRUE(driver.sentNumbers().empty());
    // The box is the hall's own, under the hub's tab bar, not the scene's.
    EXPECT_EQ(test::onScene<MessageBoxLayer>(), nullptr);
    // Searches the hall's direct children, since the scene-wide lookup just above finds no box.
    MessageBoxLayer* box = nullptr;
    for (const auto& child : hall->children())
        if (auto* found = dynamic_cast<MessageBoxLayer*>(child.get())) box = found;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "确定要取消这次劳作吗? 已用的时间不会返还。");
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{493});
    // The box is looked for one frame after the confirm, and the reply is posted only then, so its
    // removal does not depend on the server's answer.
    driver.step();
    for (const auto& child : hall->children()) EXPECT_EQ(dynamic_cast<MessageBoxLayer*>(child.get()), nullptr);
    // Sending 493 is only the request. The timer and the buttons are checked after the reply,
    // which is what returns the hall to its start state.
    engine::post(SCmd493::kNotification, SCmd493{});
    EXPECT_FALSE(hall->timers().isRunning("workUpdate"));
    EXPECT_TRUE(shown(*hall, "mCreateMenuItem"));
    EXPECT_FALSE(shown(*hall, "mCancelMenuItem"));

    // The rules open on their button and close on theirs.
    ASSERT_TRUE(driver.tap("规则"));
    EXPECT_TRUE(shown(*hall, "mHelpNode"));
    ASSERT_TRUE(driver.tap("知道了"));
    EXPECT_FALSE(shown(*hall, "mHelpNode"));
}

TEST_F(WorkHallTest, TheStartPanelListsTheWorksAtTheHallsEfficiencyAndStartsTheConfirmedOne) {
    hold(relation(14, kRival, kSelf));
    hold(relation(15, kRival + 1, kSelf));
    engine::Ref<WorkLayer> hall = openHall();
    // The last 40 is two positions of 20, one for each rival's beauty. The panel must work with
    // this total of 178, as its durations depend on it.
    ASSERT_EQ(hall->efficiency(), 100 + 18 + 20 + 40);
    ASSERT_TRUE(driver.tap("开始劳作"));
    driver.wait(0.3f);
    WorkPropLayer* panel = nullptr;
    for (const auto& child : hall->children())
        if (auto* found = dynamic_cast<WorkPropLayer*>(child.get())) panel = found;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->efficiency(), 178);
    // 3600 seconds at 178%: 2022 seconds; 7200: 4044; 14400: 8089.
    for (const char* duration : {"33分42秒", " 1小时 7分24秒", " 2小时14分49秒"})
        EXPECT_TRUE(driver.shows(duration)) << duration;
    EXPECT_TRUE(driver.shows("美人们调配香料, 缝成一只香囊。"));

    driver.clearSent();
    ASSERT_TRUE(driver.tap("开始劳作")) << "the text shows under the panel";
    EXPECT_TRUE(driver.sentNumbers().empty()) << "the panel takes every touch";
    // Calls the row's handler directly. Sounds are cleared after it, so the one click counted
    // below belongs to the confirm button.
    panel->row(2)->show(nullptr);
    driver.clearSounds();
    confirmBox("派美人们去制香, 需要 1小时 7分24秒, 确定吗?");
    EXPECT_EQ(driver.sounds(), std::vector<std::string>{"music/effect/click.mp3"}) << "one click for the confirm";
    CCmd491 start;
    start.workId = 2;
    start.propNum = 1;
    // Asserted before the body is read: if confirmBox gave up early, nothing was sent and index 0
    // would not exist.
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, start.pack());
    driver.step();
    for (const auto& child : hall->children()) EXPECT_EQ(dynamic_cast<WorkPropLayer*>(child.get()), nullptr);
}

TEST_F(WorkHallTest, AStartPanelWithMoreWorksThanRowsFillsTheRowsItHas) {
    // Made without a hall, straight on a scene. The rows are filled in tag order, and a work
    // beyond the third finds no row and is dropped.
    engine::Ref<WorkPropLayer> panel = WorkPropLayer::createSelf(&driver.newScene(), true);
    driver.step();
    for (int tag = 1; tag <= 3; ++tag) EXPECT_EQ(panel->row(tag)->workId(), tag);
    EXPECT_EQ(panel->row(4), nullptr);
    // The reference held here keeps the panel alive after it leaves its parent, so its parent can
    // still be asked for.
    panel->close(nullptr);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(WorkHallTest, TheHubsThirdTabIsTheWorkHall) {
    standIns.clear();
    player().getPlayFuncRow() = {31};
    // The wanted tab has to be set before create(), because the hub has already selected it when
    // create() returns.
    EnterHelper::setArgForNodeName(WorkScene::kTabName, WorkScene::kWorkTab);
    engine::Ref<WorkScene> hub = WorkScene::create();
    EXPECT_EQ(hub->selectedTab(), WorkScene::kWorkTab);
    // Tab layers hang on the hub under their tab number as tag; the cast proves that this one is
    // the hall itself.
    auto* tab = dynamic_cast<WorkLayer*>(hub->childByTag(WorkScene::kWorkTab));
    ASSERT_NE(tab, nullptr) << "the hall is the scene's own tab layer";
    EXPECT_TRUE(tab->isVisible());
    EXPECT_EQ(tab->parent(), hub.get());
}

}  // namespace
