#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/activity/ActivityLayer.h"
#include "views/activity/ActivityRules.h"
#include "views/activity/FlashSaleLayer.h"
#include "views/activity/LoginPrizeLayer.h"
#include "views/common/RubyNode.h"
#include "views/components/SceneManager.h"

namespace {

class ActivityHallTest : public testing::Test {
protected:
    ActivityHallTest() { Player::sharedPlayer()->resetPlayer(); }
    ~ActivityHallTest() override {
        SceneManager::sharedSceneManager().setActivityId(0);
        Player::sharedPlayer()->resetPlayer();
    }

    /// Enters the hall, which asks for the list, and answers it with `running`.
    ActivityLayer& enter(std::vector<playerActivity> running, int preselected = 0) {
        hall = ActivityScene::create();
        engine::director().replaceScene(hall);
        // The scene left behind forgets what it was asked to open; this one reads it once the list is in.
        driver.step();
        SceneManager::sharedSceneManager().setActivityId(preselected);
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{410});
        driver.clearSent();
        SCmd410 list;
        list.playerActivityRow = std::move(running);
        engine::post(SCmd410::kNotification, list);
        driver.step(2);
        return *hall->layer();
    }
    ActivityTableViewDelegate* strip() const {
        return hall->layer()->table()->childByTag<ActivityTableViewDelegate>(ActivityLayer::kStripTag);
    }
    static std::string body411(uint16_t id) {
        CCmd411 request;
        request.activityId = id;
        return request.pack();
    }
    static void reply411(uint16_t id, std::vector<activityPrize> steps) {
        SCmd411 reply;
        reply.activityId = id;
        reply.activityPrizeRow = std::move(steps);
        engine::post(SCmd411::kNotification, reply);
    }
    /// The icon shown at `position` of the strip.
    ActivityTableViewCell* icon(int position) const {
        engine::TableViewCell* cell = strip()->getTableView()->cellAtIndex(position);
        return cell ? dynamic_cast<ActivityTableViewCell*>(cell->children().front().get()) : nullptr;
    }

    test::Driver driver;
    engine::Ref<ActivityScene> hall;
};

TEST_F(ActivityHallTest, TheStripShowsTheListBut111AndTheFirstActivityOpensAtOnce) {
    enter({{101, 2}, {111}, {102}, {109}});
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(strip()->getTableViewData(), (std::vector<uint32_t>{101, 102, 109}));
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(101));
    EXPECT_TRUE(driver.shows("登录有礼"));
    EXPECT_TRUE(driver.shows("聚宝基金"));
    EXPECT_FALSE(driver.shows("月卡"));
    // The count bubble of the first icon, none on the second.
    EXPECT_TRUE(driver.shows("2"));
    EXPECT_EQ(ActivityTableViewDelegate::mSelectedCellTag, 0u);
}

TEST_F(ActivityHallTest, AnAskedForActivityOpensAndOneTheStripLacksOpensTheFirstWithNothingHighlighted) {
    enter({{101}, {102}, {109}}, 109);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(109));
    EXPECT_EQ(ActivityTableViewDelegate::mSelectedCellTag, 2u);

    driver.clearSent();
    enter({{101}, {102}}, 105);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(101));
    ASSERT_NE(icon(0), nullptr);
    EXPECT_EQ(icon(0)->childByTag(ActivityTableViewCell::kSelectionTag)->color(), ActivityTableViewCell::kUnselected);
    // Leaving the hall forgets what was asked for.
    SceneManager::sharedSceneManager().setActivityId(105);
    engine::director().replaceScene(engine::make<BaseScene>());
    driver.step();
    EXPECT_EQ(SceneManager::sharedSceneManager().getActivityId(), 0);
}

TEST_F(ActivityHallTest, AnEmptyListShowsAnEmptyStripAndOpensNothing) {
    ActivityLayer& layer = enter({});
    ASSERT_NE(strip(), nullptr);
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_TRUE(layer.panelArea()->children().empty());
}

TEST_F(ActivityHallTest, ALoginPrizeAnswerBuildsItsPanelOnceAndOtherTypesAreLeftAlone) {
    ActivityLayer& layer = enter({{101}, {104}});
    reply411(101, {{1, 2}, {2, 1}});
    driver.step();
    engine::Node* panel = layer.panelArea()->childByTag(101);
    ASSERT_NE(dynamic_cast<LoginPrizeLayer*>(panel), nullptr);
    EXPECT_EQ(LoginPrizeLayer::activityId, 101u);
    EXPECT_TRUE(driver.shows("每日登录,天天领奖"));
    EXPECT_TRUE(driver.shows("第二天"));
    // Again for the same activity: the same panel stays.
    reply411(101, {{1, 2}, {2, 2}});
    driver.step();
    EXPECT_EQ(layer.panelArea()->childByTag(101), panel);
    // The first recharge answers with its steps too, but is not a login-prize activity.
    reply411(104, {{1, 1}});
    driver.step();
    EXPECT_EQ(layer.panelArea()->childByTag(101), panel);
    EXPECT_EQ(layer.panelArea()->children().size(), 1u);
}

TEST_F(ActivityHallTest, TappingAnIconAsksForItsPanelAgainAndASecondListDoesNotRebuildTheStrip) {
    enter({{101}, {102}});
    ActivityTableViewDelegate* first = strip();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("聚宝基金"));
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(102));
    EXPECT_EQ(ActivityTableViewDelegate::mSelectedCellTag, 1u);
    EXPECT_EQ(icon(1)->childByTag(ActivityTableViewCell::kSelectionTag)->color(), ActivityTableViewCell::kSelected);

    SCmd410 again;
    again.playerActivityRow = {{101}, {102}, {106}};
    engine::post(SCmd410::kNotification, again);
    driver.step(2);
    EXPECT_EQ(strip(), first);
    EXPECT_EQ(strip()->getTableViewData().size(), 2u);
    // A claim's answer brings the new list in.
    engine::post("-418", SCmd418{});
    driver.step();
    EXPECT_EQ(strip()->getTableViewData().size(), 3u);
}

class LoginPanelTest : public ActivityHallTest {
protected:
    ActivityLoginCell* row(uint32_t step) {
        ActivityLoginCell* found = nullptr;
        test::forEachShown(driver.scene(), [&](engine::Node& node) {
            if (auto* cell = dynamic_cast<ActivityLoginCell*>(&node); cell && cell->stepId() == step) found = cell;
        });
        return found;
    }
    static engine::ControlButton* button(ActivityLoginCell& cell) {
        return dynamic_cast<engine::ControlButton*>(cell.boundMember("mBtn"));
    }
    static engine::Node* claimedMark(ActivityLoginCell& cell) {
        return cell.childByTag(ActivityLoginCell::kPrizeGroupTag)->childByTag(ActivityLoginCell::kClaimedTag);
    }
};

TEST_F(LoginPanelTest, EachStepShowsItsPrizesAndWhetherItIsClaimedClaimableOrLocked) {
    enter({{101, 1, 2 * 86400 + 3 * 3600 + 4 * 60 + 30}});
    reply411(101, {{1, 2}, {2, 1}});
    driver.step(2);
    // The header: the texts and what is left of the activity.
    EXPECT_TRUE(driver.shows("连续登录七天,每天都可领取一份奖励。"));
    EXPECT_TRUE(driver.shows("2天3小时4分"));

    ActivityLoginCell* claimed = row(1);
    ActivityLoginCell* claimable = row(2);
    ActivityLoginCell* locked = row(3);
    ASSERT_TRUE(claimed && claimable && locked);
    EXPECT_FALSE(button(*claimed)->isVisible());
    EXPECT_TRUE(claimedMark(*claimed)->isVisible());
    EXPECT_TRUE(button(*claimable)->isVisible());
    EXPECT_TRUE(button(*claimable)->isEnabled());
    EXPECT_FALSE(claimedMark(*claimable)->isVisible());
    EXPECT_TRUE(button(*locked)->isVisible());
    EXPECT_FALSE(button(*locked)->isEnabled());

    // Day 2: silver and two buns; its third slot is hidden.
    engine::Node* slots = claimable->childByTag(ActivityLoginCell::kPrizeGroupTag);
    EXPECT_TRUE(slots->childByTag(1)->isVisible());
    EXPECT_TRUE(slots->childByTag(2)->isVisible());
    EXPECT_FALSE(slots->childByTag(3)->isVisible());
    EXPECT_EQ(slots->childByTag<RubyNode>(1)->getRubyNumLabelTTF()->string(), "8000");
    EXPECT_EQ(slots->childByTag<RubyNode>(2)->getRubyNumLabelTTF()->string(), "2");

    driver.clearSent();
    ASSERT_TRUE(driver.tap("领取"));
    CCmd418 expected;
    expected.activityId = 101;
    expected.id = 2;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());

    // The server's new steps reach every row on "-418".
    Player::sharedPlayer()->setLoginPrize({{1, 2}, {2, 2}});
    engine::post("-418", SCmd418{});
    driver.step();
    EXPECT_FALSE(button(*claimable)->isVisible());
    EXPECT_TRUE(claimedMark(*claimable)->isVisible());
}

}  // namespace

namespace {

class FlashSaleTest : public ActivityHallTest {
protected:
    ActivityLayer& openSale(std::vector<activityExchange> made) {
        ActivityLayer& layer = enter({{105, 0, 3600}});
        SCmd412 reply;
        reply.activityId = 105;
        reply.activityExchangeRow = std::move(made);
        engine::post(SCmd412::kNotification, reply);
        driver.step(2);
        return layer;
    }
    FlashSaleCell* row(uint32_t id) {
        FlashSaleCell* found = nullptr;
        test::forEachShown(driver.scene(), [&](engine::Node& node) {
            if (auto* cell = dynamic_cast<FlashSaleCell*>(&node); cell && cell->exchangeId() == id) found = cell;
        });
        return found;
    }
    static engine::Node* member(FlashSaleCell& cell, const char* name) { return cell.boundMember(name); }
};

TEST_F(FlashSaleTest, RowsShowTheirLimitsSoldOutAndWhetherThePlayerHasWhatTheyTake) {
    Player::sharedPlayer()->getPlayerResource().silver = 4999;
    Player::sharedPlayer()->getPlayerResource().gold = 30;
    ActivityLayer& layer = openSale({{1, 2}, {3, 3}});
    EXPECT_NE(dynamic_cast<FlashSaleLayer*>(layer.panelArea()->childByTag(105)), nullptr);
    EXPECT_EQ(FlashSaleLayer::ActivityId, 105u);
    EXPECT_TRUE(driver.shows("限时抢购,先到先得"));
    EXPECT_TRUE(driver.shows("0天1小时0分"));

    FlashSaleCell* silver = row(1);
    FlashSaleCell* unlimited = row(2);
    FlashSaleCell* soldOut = row(3);
    ASSERT_TRUE(silver && unlimited && soldOut);
    // 5000 silver asked of 4999: shown, not usable; made twice of five.
    EXPECT_TRUE(driver.shows("(2/5)"));
    auto* button = dynamic_cast<engine::MenuItem*>(member(*silver, "mBtn"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(silver->childByTag(FlashSaleCell::kSoldOutTag)->isVisible());
    // One prop asked: the sign after the first slot is the arrow, the third slot and its sign are hidden.
    EXPECT_FALSE(member(*unlimited, "mOver")->isVisible());
    EXPECT_FALSE(unlimited->childByTag(6)->isVisible());
    EXPECT_FALSE(unlimited->childByTag(FlashSaleCell::kFirstSignTag)->isVisible());
    EXPECT_FALSE(member(*unlimited, "mBtn")->isVisible() &&
                 dynamic_cast<engine::MenuItem*>(member(*unlimited, "mBtn"))->isEnabled())
        << "no buns held";
    // Three of three made.
    EXPECT_TRUE(driver.shows("(3/3)"));
    EXPECT_FALSE(member(*soldOut, "mBtn")->isVisible());
    EXPECT_TRUE(soldOut->childByTag(FlashSaleCell::kSoldOutTag)->isVisible());
    // Two needs and one gift fill all three slots.
    EXPECT_TRUE(soldOut->childByTag(6)->isVisible());

    // Enough silver, and the answer refills the rows.
    Player::sharedPlayer()->getPlayerResource().silver = 5000;
    engine::post("-420", SCmd420{});
    driver.step();
    EXPECT_TRUE(button->isEnabled());
    driver.clearSent();
    driver.tapAt(button->convertToWorldSpace({button->contentSize().width / 2, button->contentSize().height / 2}));
    CCmd420 expected;
    expected.activityId = 105;
    expected.id = 1;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
}

TEST_F(FlashSaleTest, TheMaterialTestComparesTheKnownLettersAndTheProps) {
    playerResource resource;
    resource.silver = 4;
    const auto none = [](uint32_t) { return 0u; };
    Json::Value need;
    need["m"] = 5;
    EXPECT_FALSE(activity::materialIsEnough(need, resource, none));
    resource.silver = 5'000'000'000ull;  // past 32 bits
    EXPECT_TRUE(activity::materialIsEnough(need, resource, none));
    Json::Value other;
    other["v"] = 100;
    EXPECT_TRUE(activity::materialIsEnough(other, resource, none));
    Json::Value props;
    props["p"]["1300"] = 2;
    EXPECT_FALSE(activity::materialIsEnough(props, resource, [](uint32_t id) { return id == 1300 ? 1u : 0u; }));
    EXPECT_TRUE(activity::materialIsEnough(props, resource, [](uint32_t id) { return id == 1300 ? 2u : 0u; }));
}

}  // namespace
