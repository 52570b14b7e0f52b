// The escort hall, its start dialog and guard list, the road and the rob confirmation, as a player meets them: what
// shows for the own caravan and for others', what each button sends, and the numbers of the escort.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Table.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Missions.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "tests/views/equipment/Refusals.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/escort/BiaoLayer.h"
#include "views/escort/BiaoWayLayer.h"
#include "views/escort/EscortRules.h"
#include "views/escort/ProtectLayer.h"

namespace {

// Caravans are keyed by their owner's id, and the one under the role's own playerId counts as the
// player's. The own id is the smaller, so it comes first in key order.
constexpr uint32_t kOwn = 10001;
constexpr uint32_t kRival = 90001;

Player& player() {
    return *Player::sharedPlayer();
}

// Arrival times are 32-bit seconds. Under the fixture's still clock, calls made at different
// moments of a test give the same value, so an offset such as now() + 300 stays exact.
uint32_t now() {
    return static_cast<uint32_t>(gameclock::wallSeconds());
}

// Visibility is not looked at: a hidden label still gives its text. "(none)" marks a null node or
// one that is no label, which keeps it apart from a label with empty text.
std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->string() : "(none)";
}

TEST(EscortRules, CountsProgressRobsAndColours) {
    EXPECT_EQ(escort::usesLeft(5, 2), 3);
    EXPECT_EQ(escort::usesLeft(5, 7), 0) << "a paid use past the limit leaves none, not a wrapped count";
    struct Case {
        int64_t duration, arrive, now;
        double percent;
    };
    // Progress is the time since the start over the duration. A run of 600 arriving at 1000
    // started at 400, so at 700 it is 300 / 600 = 50 %. It is held at 0 from below but not at 100
    // from above: 1300 gives 900 / 600 = 150 %.
    for (const Case& c : {Case{600, 1000, 700, 50}, Case{600, 1000, 1000, 100}, Case{600, 1000, 1300, 150},
                          Case{600, 1000, 100, 0} /* the clock lags behind the start */,
                          Case{0, 1000, 700, 100} /* a kind of no length has arrived */}) {
        EXPECT_DOUBLE_EQ(escort::progressPercent(c.duration, c.arrive, c.now), c.percent)
            << c.duration << " " << c.arrive << " " << c.now;
    }
    EXPECT_FLOAT_EQ(escort::roadX(100), 1280);
    EXPECT_FLOAT_EQ(escort::roadY(320, 0), 80);
    EXPECT_FLOAT_EQ(escort::roadY(320, 10), 192);
    // The height runs from 0.25 to 0.6 of the width, and r = 5 is halfway: 0.425 × 320 = 136.
    // Whole-number division would make 5 / 10 zero and give 80 again.
    EXPECT_FLOAT_EQ(escort::roadY(320, 5), 136) << "r/10 is read as a real number";
    EXPECT_EQ(escort::robbable(300, 1000, 600), 300u);
    // The amounts are the share asked for, what is carried and what is kept: 1000 − 600 leaves
    // 400, less than the 500 asked for. The results are unsigned, so the next case must be caught
    // before 500 − 600 is taken.
    EXPECT_EQ(escort::robbable(500, 1000, 600), 400u) << "never more than what is carried beyond the kept share";
    EXPECT_EQ(escort::robbable(500, 500, 600), 0u) << "what is kept beyond what is carried leaves nothing";
    // Index 1 lies past a list of one; a missing amount reads as zero, which is what lets a
    // caravan without amounts be shown.
    EXPECT_EQ(escort::amountAt({7}, 1), 0u);
    EXPECT_EQ(escort::gradeColour(0), (engine::Color{255, 255, 255, 255}));
    EXPECT_EQ(escort::gradeColour(3), (engine::Color{128, 0, 128, 255}));
    EXPECT_EQ(escort::gradeColour(4), (engine::Color{255, 127, 0, 255}));
    EXPECT_EQ(escort::gradeColour(9), (engine::Color{255, 255, 255, 255}));
}

// Seeds the player, the clock and the caravans that the hall, its dialogs and the road read. A
// test puts its rows in first, then opens a layer with hall() or its own call, and changes rows
// later to play the part of a server push. Notifications named after a command number make the
// open layers redraw.
class EscortTest : public testing::Test {
protected:
    // Progress and countdowns read the wall clock: a still one keeps a second's turn from moving what they show.
    EscortTest() {
        gameclock::setClockSource(std::make_shared<ManualClock>(1'798'509'600, 8 * 3600));
        player().resetPlayer();
        player().getPlayerRole().playerId = kOwn;
        player().getPlayerRole().roleLevel = 30;
        player().getPlayerResource().gold = 500;
        player().getPlayerResource().silver = 9000000000ULL;
        // The second number is the uses made and the fourth the limit: 7 of 5 here, which must
        // show 0, and 1 of 5 in the next row, which shows 4.
        player().getPlayerCdNumMap()[2] = {2, 7, 0, 5, 0};
        player().getPlayerCdNumMap()[3] = {3, 1, 0, 5, 0};
    }
    // The player and the clock source are shared by the whole process; a still clock left behind
    // would hold the time for whatever test runs next.
    ~EscortTest() override {
        player().resetPlayer();
        gameclock::setClockSource(nullptr);
    }

    // Adds or overwrites the owner's row and returns a reference into the map, so a test can
    // change the caravan while a layer is open. The reference ends when the map is cleared. Fields
    // not named below, the guard's among them, go back to their defaults, so a caravan starts
    // unguarded.
    static playerBiaoQueue& caravan(uint32_t owner, uint8_t kind, uint32_t arrive, uint8_t shown = 1) {
        playerBiaoQueue& entry = player().getPlayerBiaoQueueMap()[owner];
        entry = {.playerId = owner,
                 .rank = 7,
                 .roleName = owner == kOwn ? "我" : "白马银枪",
                 .roleLevel = 32,
                 .power = 6400,
                 .biaoId = kind,
                 .arriveTime = arrive,
                 .resourceNums = {5000, 800},
                 .showFlag = shown,
                 .encourage = 3,
                 .basicPrizes = {4000, 600}};
        return entry;
    }
    // Has to run before member() and startDialog(), which both go through mHall.
    BiaoLayer& hall() {
        mHall = BiaoLayer::createSelf(&scene, true);
        driver.step();
        return *mHall;
    }
    engine::Node* member(std::string_view name) const { return mHall->boundMember(name); }
    // Goes through the hall's start button, so it needs a hall without an own caravan. The steps
    // after the tap give the dialog time to open. The check is an EXPECT because a fatal ASSERT
    // returns no value and cannot be used in a function that returns a reference.
    YaBiaoLayer& startDialog() {
        EXPECT_TRUE(driver.tap("押镖"));
        driver.step(15);
        auto* dialog = dynamic_cast<YaBiaoLayer*>(mHall->childByTag(YaBiaoLayer::kTag));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<BiaoLayer> mHall;
};

TEST_F(EscortTest, EnteringTheHallAsksForTheRoadOnlyWhileTheQueueIsEmpty) {
    // The whole scene is entered here because the request comes with it. The layer alone sends
    // nothing: the guard test opens hall() on an empty queue and then finds 336 as its one
    // message.
    auto empty = BiaoScene::create();
    engine::director().replaceScene(empty);
    driver.step(2);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{330});
    caravan(kRival, 1, now() + 100);
    driver.clearSent();
    auto full = BiaoScene::create();
    engine::director().replaceScene(full);
    driver.step(2);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});
}

TEST_F(EscortTest, WithoutAnOwnCaravanTheStartButtonShowsAndTheCountersNeverGoBelowZero) {
    caravan(kRival, 1, now() + 100);
    hall();
    EXPECT_TRUE(member("mDoYabiaoBtn")->isVisible());
    EXPECT_FALSE(member("mBiaoIsOnLayer")->isVisible());
    EXPECT_EQ(text(member("mYunBiaoNumLabelTTF")), "0") << "seven used of five";
    EXPECT_EQ(text(member("mJieBiaoNumLabelTTF")), "4");
    // Nine billion does not fit in 32 bits, so a narrowed amount would show as another number.
    EXPECT_EQ(text(member("mPlayerSilverLabelTTF")), "9000000000");
}

TEST_F(EscortTest, AnArrivedCaravanShowsZerosAndAFullBarMadeOnce) {
    // An arrival 30 seconds in the past makes the remaining time negative; the countdown must stop
    // at zero.
    caravan(kOwn, 2, now() - 30);
    BiaoLayer& layer = hall();
    EXPECT_FALSE(member("mDoYabiaoBtn")->isVisible());
    EXPECT_TRUE(member("mBiaoIsOnLayer")->isVisible());
    EXPECT_EQ(text(member("mTimeLabelTTF")), "00 : 00 : 00");
    EXPECT_EQ(text(member("mBonusValueLabelTTF")), "+3%");
    ASSERT_NE(layer.bar(), nullptr);
    // Progress is not capped at 100 for a late caravan, so the bar is checked with a lower bound.
    EXPECT_GE(layer.bar()->percentage(), 100);
    engine::post("-330", SCmd330{});
    layer.initLayer();
    EXPECT_EQ(member("mBar")->children().size(), 1u) << "every redraw reuses the one bar";
}

TEST_F(EscortTest, EncouragingAtTheCapShowsTheToastAndSendsNothing) {
    playerBiaoQueue& own = caravan(kOwn, 2, now() + 300);
    own.encourage = 10;
    BiaoLayer& layer = hall();
    // The same call serves both kinds of caravan: with the own id it opens the own panel, with
    // another's the rob confirmation.
    layer.jieBiao(kOwn);
    driver.step(15);
    ASSERT_TRUE(driver.tap("鼓舞"));
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});
    EXPECT_TRUE(driver.shows("鼓舞已达上限"));
    // No redraw follows this change, so the next tap passes just because the handler reads the
    // caravan's row at the time of the tap.
    own.encourage = 9;
    driver.step(200);
    ASSERT_TRUE(driver.tap("鼓舞"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{332});
}

TEST_F(EscortTest, TheOwnPanelShowsTheNetSilverRedWhenTheDepositIsMore) {
    playerBiaoQueue& own = caravan(kOwn, 5, now() + 300);
    own.resourceNums = {100, 40};
    BiaoLayer& layer = hall();
    layer.jieBiao(kOwn);
    // The label is fetched once and read again after later refills, so refilling the panel must
    // keep the same node. The net amount is signed: 100 − 750 = −650.
    auto* silver = layer.myselfPanel()->childByTag<engine::Label>(BiaoLayer::kPanelSilver);
    // The deposit of kind 5 at level 30: 30 % of 2500.
    EXPECT_EQ(silver->string(), "-650");
    EXPECT_EQ(silver->color(), (engine::Color{255, 0, 0, 255}));
    EXPECT_EQ(text(layer.myselfPanel()->childByTag(BiaoLayer::kPanelName)), "鎏金镖车");
    // With no amounts the silver reads as 0, and 0 − 750 is left.
    own.resourceNums = {};
    layer.initMyselfBiaoLayer(kOwn);
    EXPECT_EQ(silver->string(), "-750") << "a caravan that tells no amounts carries none";
    layer.initMyselfBiaoLayer(4242);  // no such caravan: the panel stays as it was
    EXPECT_EQ(silver->string(), "-750");
}

TEST_F(EscortTest, FinishingAtOnceAsksInTheEscortBoxAndItsConfirmSends333) {
    caravan(kOwn, 2, now() + 300);
    hall().jieBiao(kOwn);
    driver.step(15);
    ASSERT_TRUE(driver.tap("立即完成"));
    driver.step(15);
    EXPECT_TRUE(driver.shows("花费元宝让镖车立即到达,是否继续?"));
    // Tapping the finish button just opens the question; the request goes out with this
    // confirmation.
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{333});
}

TEST_F(EscortTest, ARefusedEncouragementOrFinishCelebratesNothingYetTheHallRedraws) {
    constexpr char kEncouraged[] = "鼓舞成功,镖车收益提升";
    constexpr char kArrived[] = "镖车已到达,镖银与阅历已入账";
    playerBiaoQueue& own = caravan(kOwn, 2, now() + 300);
    hall().jieBiao(kOwn);
    driver.step(15);
    ASSERT_TRUE(driver.tap("鼓舞"));
    // The refusal must be in place before the answer is posted, since the notification itself is
    // the same for a success.
    test::refuse(1);
    // The row changes as a server push would change it, so the redraw has a new value to show and
    // +4% cannot be left over from before.
    own.encourage = 4;
    engine::post("-332", SCmd332{});
    EXPECT_FALSE(driver.shows(kEncouraged));
    EXPECT_EQ(text(member("mBonusValueLabelTTF")), "+4%") << "the bonus is redrawn all the same";
    // Nothing takes the refusal back in between: it covers one answer, and the next one counts as
    // a success.
    ASSERT_TRUE(driver.tap("鼓舞"));
    engine::post("-332", SCmd332{});
    EXPECT_TRUE(driver.shows(kEncouraged)) << "an encouragement taken";
    driver.step(200);

    ASSERT_TRUE(driver.tap("立即完成"));
    driver.step(15);
    ASSERT_TRUE(driver.tap("确定"));
    test::refuse(1);
    engine::post("-333", SCmd333{});
    EXPECT_FALSE(driver.shows(kArrived));
    // A refused finish leaves the row in the map, so the hall still shows the caravan on its way.
    EXPECT_TRUE(member("mBiaoIsOnLayer")->isVisible());
    driver.step(15);
    ASSERT_TRUE(driver.tap("立即完成"));
    driver.step(15);
    ASSERT_TRUE(driver.tap("确定"));
    // An empty queue is how the hall learns that the caravan has arrived and been settled. It also
    // ends the reference own, which must not be used from here on.
    player().getPlayerBiaoQueueMap().clear();
    engine::post("-333", SCmd333{});
    EXPECT_TRUE(driver.shows(kArrived));
    EXPECT_TRUE(member("mDoYabiaoBtn")->isVisible());
}

TEST_F(EscortTest, AKindTheTableLacksIsToldOnceAndReadsAsAnEmptyKind) {
    std::vector<std::string> reported;
    tables::setMissingRowHandler([&](const std::string& title, const std::string&) { reported.push_back(title); });
    // The handler is set before the hall opens, so the one report expected further down covers the
    // hall, the own panel and the dialog together.
    caravan(kOwn, 9, now() + 300);
    BiaoLayer& layer = hall();
    layer.jieBiao(kOwn);
    EXPECT_EQ(text(layer.myselfPanel()->childByTag(BiaoLayer::kPanelName)), "") << "the panel still opens";
    // A kind without a row has no deposit, so the full 5000 is shown as net.
    EXPECT_EQ(text(layer.myselfPanel()->childByTag(BiaoLayer::kPanelSilver)), "5000");
    // The start button shows again once no own caravan is left, and startDialog() needs that
    // button.
    player().getPlayerBiaoQueueMap().clear();
    layer.initLayer();
    YaBiaoLayer& dialog = startDialog();
    // Makes sure that kind 1's figures are on show first; the zeros checked later then prove that
    // the labels were rewritten.
    ASSERT_EQ(text(dialog.boundMember("mEarnCoinLabelTTF")), "2500");
    engine::Node* button = dialog.kindButton(5);
    // onChooseMenu takes the kind from the sender's tag, so a button given another tag chooses a
    // kind that no real button offers.
    button->setTag(9);
    dialog.onChooseMenu(button);
    tables::setMissingRowHandler(nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{"base config"}) << "the missing kind, once";
    EXPECT_EQ(dialog.chosenKind(), 9);
    EXPECT_EQ(text(dialog.boundMember("mCurrentBiaoLabelTTF")), "") << "not the kind chosen before";
    EXPECT_EQ(text(dialog.boundMember("mEarnCoinLabelTTF")), "0");
    EXPECT_EQ(text(dialog.boundMember("mCoinNeedLabelTTF")), "0");
    EXPECT_TRUE(test::complained("yabiao/9.png")) << "the road's marker has no picture of the kind either";
}

TEST_F(EscortTest, TheDialogShowsWhatAKindBringsAndStartsWithNoGuard) {
    hall();
    YaBiaoLayer& dialog = startDialog();
    EXPECT_EQ(dialog.chosenKind(), 1);
    EXPECT_FALSE(dialog.boundMember("mBiaoTip")->isVisible());
    // Kind 1 at level 30: 100 % of 2500 silver and of 400 yueli, a deposit of 10 %.
    EXPECT_EQ(text(dialog.boundMember("mEarnCoinLabelTTF")), "2500");
    EXPECT_EQ(text(dialog.boundMember("mCoinNeedLabelTTF")), "250");
    // The net is the earnings less the deposit: 2500 − 250.
    EXPECT_EQ(text(dialog.boundMember("mJingCoinLabelTTF")), "2250");
    EXPECT_EQ(text(dialog.boundMember("mJingPrestigeLabelTTF")), "400");
    for (int kind = 1; kind <= 5; ++kind) {
        dialog.onChooseMenu(dialog.kindButton(kind));
        EXPECT_EQ(dialog.boundMember("mBiaoTip")->isVisible(), kind == 3 || kind == 4) << kind;
        EXPECT_EQ(dialog.childByTag(YaBiaoLayer::kSelectionTag)->position(), dialog.kindButton(kind)->position());
    }
    // The loop ends on kind 5, so kind 3 is chosen again for the colour and the message. Its blue
    // differs from the purple of gradeColour(3): a kind's number is not its grade.
    dialog.onChooseMenu(dialog.kindButton(3));
    EXPECT_EQ(dynamic_cast<engine::Label*>(dialog.boundMember("mCurrentBiaoLabelTTF"))->color(),
              (engine::Color{0, 0, 255, 255}));
    driver.clearSent();
    ASSERT_TRUE(driver.tap("开始押镖"));
    // The guard is left at its default and the packed bytes are compared whole, so a guard sent by
    // mistake would fail the test too.
    CCmd331 expected;
    expected.biaoId = 3;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
}

TEST_F(EscortTest, AChosenGuardIsTheOfferAtItsRowAndASecondListIsNeverStacked) {
    // The keys are chosen so that orders differ: by number 111, 200, 1021; as inserted 200, 1021,
    // 111; as text 1021, 111, 200. Row 1 is offer 200 in the first alone.
    auto& offers = player().getInviteGuardMap();
    offers[200] = {200, 90003, "少年游", 1, 0, 10, 0};
    offers[1021] = {1021, 90002, "明月照", 2, 3, 30, 5};
    offers[111] = {111, 90001, "关山月", 4, 18, 50, 20};
    hall();
    YaBiaoLayer& dialog = startDialog();
    ASSERT_TRUE(driver.tap("邀请护卫"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{336});
    engine::post("-336", SCmd336{});
    driver.step();
    engine::post("-336", SCmd336{});
    driver.step();
    int lists = 0;
    // The comparison counts as 0 or 1, so the sum is the number of guard lists among the dialog's
    // children.
    for (const auto& child : dialog.children()) lists += child->tag() == YaBiaoLayer::kGuardListTag;
    EXPECT_EQ(lists, 1);
    engine::post("INVITEOVER", int64_t{1});  // keys in order: 111, 200, 1021
    driver.step();
    EXPECT_EQ(dialog.chosenGuard(), 90003u);
    EXPECT_EQ(text(dialog.boundMember("mProtecterName")), "少年游");
    // The rate is the offer's fifth number over its seventh, written out as text, so a total of 0
    // needs no division.
    EXPECT_EQ(text(dialog.boundMember("mRateLabelTTF")), "0/0");
    EXPECT_FALSE(dialog.boundMember("mChooseLayer")->isVisible());
    EXPECT_TRUE(dialog.boundMember("mProtecterLayer")->isVisible());
    EXPECT_EQ(dialog.childByTag(YaBiaoLayer::kGuardListTag), nullptr);
    // Rows count from 0, so with three offers row 3 is the first one past the end.
    engine::post("INVITEOVER", int64_t{3});  // past the offers: nothing changes
    EXPECT_EQ(dialog.chosenGuard(), 90003u);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("开始押镖"));
    CCmd331 expected;
    expected.biaoId = 1;
    // The request names the guard by player id, not by the offer's key 200.
    expected.playerIdGuard = 90003;
    EXPECT_EQ(driver.sent().at(0).body, expected.pack());
}

TEST_F(EscortTest, TheGuardListShowsItsRowsInKeyOrderOrTheNoteWhenThereAreNone) {
    auto empty = ProtectLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(empty->childByTag(ProtectLayer::kEmptyTag)->isVisible());
    EXPECT_EQ(empty->list()->getTableView()->numberOfCellsInTableView(*empty->list()->getTableView()), 0);
    // Taken off the scene so that the text searches and the tap below meet the second list alone.
    empty->removeFromParent();
    auto& offers = player().getInviteGuardMap();
    // The fourth number is the protections left, 3 here and 0 in the next row. This guard's total
    // is 0, and the list then shows words in place of the rate that the dialog writes as 0/0.
    offers[9] = {9, 90003, "少年游", 3, 0, 10, 0};
    offers[1] = {1, 90001, "关山月", 0, 18, 50, 20};
    auto list = ProtectLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_FALSE(list->childByTag(ProtectLayer::kEmptyTag)->isVisible());
    EXPECT_EQ(list->list()->getTableViewData(), (std::vector<uint32_t>{1, 9}));
    EXPECT_TRUE(driver.shows("从未护镖"));
    EXPECT_TRUE(driver.shows("18/20"));
    auto* first = dynamic_cast<ProtectCell*>(driver.findText("关山月")->parent());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->inviteButton()->isVisible()) << "no protections left: no invite";
    auto* second = dynamic_cast<ProtectCell*>(driver.findText("少年游")->parent());
    EXPECT_TRUE(second->inviteButton()->isVisible());
    EXPECT_EQ(second->inviteButton()->touchPriority(), ProtectCell::kInvitePriority);
    // Starts at −1 because 0 is a valid row and would look like an invitation of the first guard.
    int64_t invited = -1;
    engine::Observers observers;
    observers.add("INVITEOVER", [&invited](int64_t row) { invited = row; });
    ASSERT_TRUE(driver.tap("邀请"));
    // One invite button is visible, the second row's. What it posts is the row 1, not the offer's
    // key 9.
    EXPECT_EQ(invited, 1);
}

TEST_F(EscortTest, TheGuardListIsAPagedBandAboveTheDialogAndARebuiltOneStaysThere) {
    auto& offers = player().getInviteGuardMap();
    offers[9] = {9, 90003, "少年游", 3, 0, 10, 0};
    offers[1] = {1, 90001, "关山月", 1, 18, 50, 20};
    auto list = ProtectLayer::createSelf(&scene, true);
    driver.step();
    const engine::Size window = engine::winSize();
    EXPECT_EQ(list->childByTag<engine::Menu>(ProtectLayer::kMenuTag)->touchPriority(), -129);
    // The first pass checks the table as opened, the second the one rebuilt after a third offer
    // came in. The answer posted at the end of the second pass is not checked.
    for (const int offered : {2, 3}) {
        // Fetched anew on each pass, since a pointer from the pass before need not be the table on
        // show after a rebuild.
        CallbackList* table = list->list()->getTableView();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->viewSize(), (engine::Size{window.width, window.height * 0.25f}));
        EXPECT_EQ(table->worldBox().origin, (engine::Vec2{0, window.height / 3}));
        EXPECT_EQ(table->direction(), engine::ScrollView::Direction::Vertical);
        EXPECT_EQ(table->fillOrder(), engine::TableView::FillOrder::TopDown);
        EXPECT_EQ(table->tableCellSizeForIndex(*table, 0), (engine::Size{320, 30}));
        EXPECT_EQ(table->getTableViewName(), "CCTABLEVIEWEXT_BIAO_EVENT");
        EXPECT_EQ(table->getPageNum(), offered);
        EXPECT_TRUE(table->getUnscheduleAllSelectorsFlag());
        // Checked on each pass: a rebuilt table has to be given its touch priority again, or it
        // would no longer match the menu's.
        EXPECT_EQ(table->touchPriority(), -129) << offered;
        // On the second pass this overwrites the same key, so the number of offers stays at three.
        offers[5] = {5, 90002, "明月照", 2, 3, 30, 5};
        engine::post("-336", SCmd336{});
        driver.step();
    }
}

TEST_F(EscortTest, ALaterAnswerWithOffersTakesTheNoteAwayFromTheOpenList) {
    hall();
    YaBiaoLayer& dialog = startDialog();
    ASSERT_TRUE(driver.tap("邀请护卫"));
    // The first answer comes with no offers and opens the list with its note; the next one must
    // fill that same list, which the pointer comparison below confirms.
    engine::post("-336", SCmd336{});
    driver.step();
    auto* list = dynamic_cast<ProtectLayer*>(dialog.childByTag(YaBiaoLayer::kGuardListTag));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->childByTag(ProtectLayer::kEmptyTag)->isVisible());
    player().getInviteGuardMap()[4] = {4, 90001, "关山月", 2, 18, 50, 20};
    engine::post("-336", SCmd336{});
    driver.step();
    EXPECT_EQ(dialog.childByTag(YaBiaoLayer::kGuardListTag), list);
    EXPECT_FALSE(list->childByTag(ProtectLayer::kEmptyTag)->isVisible()) << "the note says nobody can be asked";
    EXPECT_TRUE(driver.shows("关山月"));
}

// Adds the road layer to the escort fixture. road() must run before owners(), which reads the
// markers through mRoad.
class EscortRoadTest : public EscortTest {
protected:
    BiaoWayLayer& road() {
        mRoad = BiaoWayLayer::createSelf(&scene, true);
        driver.step();
        return *mRoad;
    }
    std::vector<int64_t> owners() const {
        std::vector<int64_t> ids;
        // Each marker carries its caravan's owner id as its user value; the ids come back in the
        // order of the child nodes.
        for (const auto& cell : mRoad->markers()->children()) ids.push_back(cell->userValue());
        return ids;
    }
    engine::Ref<BiaoWayLayer> mRoad;
};

TEST_F(EscortRoadTest, MarkersAreTheOwnCaravanAndTheShownOnesPlacedByTheirProgress) {
    // The show flag is 0 here and on 90002, yet this caravan gets a marker and that one does not:
    // the own caravan is shown whatever its flag says.
    caravan(kOwn, 1, now() + 300, 0);
    caravan(kRival, 2, now() - 5);
    caravan(90002, 3, now() + 60, 0);
    BiaoWayLayer& layer = road();
    ASSERT_NE(layer.markers(), nullptr);
    EXPECT_EQ(owners(), (std::vector<int64_t>{kOwn, kRival}));
    const auto& cells = layer.markers()->children();
    // 300 of 600 seconds are left, so progress is 50 % and the marker stands at half of 1280.
    EXPECT_FLOAT_EQ(cells[0]->position().x, 640) << "half of kind 1's ten minutes";
    EXPECT_GT(cells[1]->position().x, 1280) << "an arrived caravan stands past the road's end";
    for (const auto& cell : cells) {
        // The exact height is not known to the test, so it checks the band that roadY spans from r
        // = 0 to r = 10, with a little slack for rounding at the top.
        EXPECT_GE(cell->position().y, engine::winSize().width * 0.25f);
        EXPECT_LE(cell->position().y, engine::winSize().width * 0.6f + 0.01f);
    }
    EXPECT_TRUE(driver.shows("Lv 32"));
    player().getPlayerBiaoQueueMap().clear();
    // A redraw has to drop the old markers as well as add new ones; with the queue empty, none may
    // stay.
    engine::post("-330", SCmd330{});
    EXPECT_TRUE(layer.markers()->children().empty());
}

TEST_F(EscortRoadTest, ARobConfirmationShowsTheGuardAndUsesHisLevel) {
    playerBiaoQueue& guarded = caravan(kRival, 4, now() + 600);
    guarded.guardPlayerId = 90004;
    guarded.guardRank = 2;
    guarded.guardRoleName = "关山月";
    guarded.guardRoleLevel = 42;  // 12 above: the rob row of 30 %
    // This caravan has no guard, so the owner's own name and level take the guard's place in the
    // confirmation and decide the share.
    playerBiaoQueue& open = caravan(90002, 4, now() + 600);
    open.roleLevel = 27;  // 3 below: 15 %
    auto hallLayer = BiaoLayer::createSelf(&scene, true);
    driver.step();
    hallLayer->jieBiao(kRival);
    driver.step(15);
    // The confirmation is reached from its button, which sits two levels below the layer.
    auto* rob = dynamic_cast<JieBiaoLayer*>(driver.findMember("mConfirmBtn")->parent()->parent());
    ASSERT_NE(rob, nullptr);
    EXPECT_EQ(rob->target(), kRival);
    EXPECT_EQ(text(rob->boundMember("mProtecterName")), "关山月");
    EXPECT_EQ(text(rob->boundMember("mProtecterLevel")), "(Lv 42)");
    EXPECT_EQ(text(rob->boundMember("mRank")), "2");
    EXPECT_EQ(text(rob->boundMember("mEncourage")), "+3%");
    EXPECT_EQ(text(rob->boundMember("mBiaoName")), "紫檀镖车");
    // 30 % of 5000 is 1500, but 50 % of the 4000 basic silver stays: 3000 may go.
    EXPECT_EQ(text(rob->boundMember("mEarnMoney")), "1500");
    // 30 % of 800 is 240, under the limit of 800 less half of the basic 600, which is 500.
    EXPECT_EQ(text(rob->boundMember("mEarnPrestige")), "240");
    // Refills the open confirmation for another caravan, so the guard, the amounts and the target
    // must all be replaced.
    rob->initLayer(90002);
    EXPECT_EQ(text(rob->boundMember("mProtecterName")), "白马银枪");
    EXPECT_EQ(text(rob->boundMember("mProtecterLevel")), "(Lv 27)");
    // Three levels below the player gives 15 % of 5000, again under the 3000 that may go.
    EXPECT_EQ(text(rob->boundMember("mEarnMoney")), "750");
    driver.clearSent();
    ASSERT_TRUE(driver.tap("劫镖"));
    driver.step(3);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{500});
    CCmd500 robFight;
    robFight.targetId = 90002;
    robFight.type = JieBiaoLayer::kRobFight;
    EXPECT_TRUE(driver.sentLast(robFight)) << "a rob fight of no map against the caravan last shown";
    EXPECT_EQ(driver.findMember("mConfirmBtn"), nullptr) << "the confirmation goes once the fight is asked for";
}

}  // namespace
