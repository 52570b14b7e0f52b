/*
 * Drives the activity hall and its panels by posting server replies as notifications, stepping
 * frames, then reading the node tree, the Player model and the requests the driver recorded. A
 * typical test enters the hall with a list of activities, answers the request for one of them and
 * examines the panel that results. The fixtures for single panels derive from a common base, whose
 * enter() has to run before a panel's reply is posted, because the hall turns that reply into a
 * panel. Much of the state sits in singletons and statics, so the base fixture resets the player
 * and the clock around a test.
 */
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/activity/ActivityBaguaLayer.h"
#include "views/activity/ActivityCanbaiLayer.h"
#include "views/activity/ActivityLayer.h"
#include "views/activity/ActivityMutiplePrizeLayer.h"
#include "views/activity/ActivityRules.h"
#include "views/activity/FlashSaleLayer.h"
#include "views/activity/FundLayer.h"
#include "views/activity/LoginPrizeLayer.h"
#include "views/activity/StoneToGold.h"
#include "views/common/NumberCounter.h"
#include "views/common/RubyNode.h"
#include "views/components/SceneManager.h"
#include "views/menu/MenuNode.h"

namespace {

// Base of the panel fixtures below. It owns the driver and the hall's scene, and clears the global
// state that the hall reads: the player, the asked-for activity and the clock source. A derived
// fixture's constructor runs after this one, so what it puts into the player survives the reset.
class ActivityHallTest : public testing::Test {
protected:
    // The countdowns read the wall clock: a still one keeps a second's turn from changing what they show.
    ActivityHallTest() {
        // The source is replaced before a scene exists, so the countdowns built later start from
        // this fixed moment, with an offset of eight hours given in seconds.
        gameclock::setClockSource(std::make_shared<ManualClock>(1'798'509'600, 8 * 3600));
        Player::sharedPlayer()->resetPlayer();
    }
    // Runs while the scene and the driver still exist, since members are destroyed after this
    // body. It undoes what would outlive the fixture: the preselected activity, the player's data
    // and the manual clock.
    ~ActivityHallTest() override {
        SceneManager::sharedSceneManager().setActivityId(0);
        Player::sharedPlayer()->resetPlayer();
        gameclock::setClockSource(nullptr);
    }

    /// Enters the hall, which asks for the list, and answers it with `running`.
    ActivityLayer& enter(std::vector<playerActivity> running, int preselected = 0) {
        // A second call replaces the earlier hall, and `hall` then refers to the new one. Pointers
        // to panels or strips taken from the earlier hall must not be used after that.
        hall = ActivityScene::create();
        engine::director().replaceScene(hall);
        // The scene left behind forgets what it was asked to open; this one reads it once the list is in.
        driver.step();
        // Set after the step and before the list is posted. Earlier, the leaving scene would reset
        // it to 0; later, the hall would already have picked what to open.
        SceneManager::sharedSceneManager().setActivityId(preselected);
        // The comparison covers everything sent since the last clearSent(), so a test that enters
        // twice has to clear what the first visit sent after its list. Clearing on the next line
        // leaves the tests with just the requests that the list itself provokes.
        EXPECT_EQ(driver.sentNumbers(), std::vector<int>{410});
        driver.clearSent();
        SCmd410 list;
        list.playerActivityRow = std::move(running);
        // The reply is posted straight under its notification name, with no server behind it. The
        // two frames after it let the hall build the strip and its icons before a test looks at
        // them.
        engine::post(SCmd410::kNotification, list);
        driver.step(2);
        return *hall->layer();
    }
    // Looks the strip up anew on each call, so that comparing two results tells whether the hall
    // rebuilt it.
    ActivityTableViewDelegate* strip() const {
        return hall->layer()->table()->childByTag<ActivityTableViewDelegate>(ActivityLayer::kStripTag);
    }
    // Packs the request that the hall should send for an activity, so that tests compare whole
    // bodies instead of single fields.
    static std::string body411(uint16_t id) {
        CCmd411 request;
        request.activityId = id;
        return request.pack();
    }
    // Answers for an activity with its steps, as pairs of step id and state. In the login panel's
    // tests state 2 is claimed and 1 is claimable, and a step left out is locked.
    static void reply411(uint16_t id, std::vector<activityPrize> steps) {
        SCmd411 reply;
        reply.activityId = id;
        reply.activityPrizeRow = std::move(steps);
        engine::post(SCmd411::kNotification, reply);
    }
    /// The icon shown at `position` of the strip.
    ActivityTableViewCell* icon(int position) const {
        // The strip's cell is a wrapper whose first child is the icon itself. Null comes back when
        // the table has no cell at that position, so callers assert on it before reading the icon.
        engine::TableViewCell* cell = strip()->getTableView()->cellAtIndex(position);
        return cell ? dynamic_cast<ActivityTableViewCell*>(cell->children().front().get()) : nullptr;
    }

    // Declared before `hall` so that it is destroyed after it: the reference to the scene is
    // released while the driver is still there.
    test::Driver driver;
    engine::Ref<ActivityScene> hall;
};

// The second number of an entry is the count in its bubble, so {101, 2} shows "2". Activity 111 is
// in the list but gets no icon, which leaves 101, 102 and 109 at positions 0, 1 and 2.
TEST_F(ActivityHallTest, TheStripShowsTheListBut111AndTheFirstActivityOpensAtOnce) {
    enter({{101, 2}, {111}, {102}, {109}});
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(strip()->getTableViewData(), (std::vector<uint32_t>{101, 102, 109}));
    // Exactly one request after the list: the first activity is opened without a tap.
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(101));
    EXPECT_TRUE(driver.shows("登录有礼"));
    EXPECT_TRUE(driver.shows("聚宝基金"));
    EXPECT_FALSE(driver.shows("月卡"));
    // The count bubble of the first icon, none on the second.
    EXPECT_TRUE(driver.shows("2"));
    EXPECT_EQ(ActivityTableViewDelegate::mSelectedCellTag, 0u);
}

// The highlight is a position in the strip and not an activity id: 109 is third in the list, so
// the tag is 2. Asking for 105, which is not listed, falls back to 101.
TEST_F(ActivityHallTest, AnAskedForActivityOpensAndOneTheStripLacksOpensTheFirstWithNothingHighlighted) {
    enter({{101}, {102}, {109}}, 109);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(109));
    EXPECT_EQ(ActivityTableViewDelegate::mSelectedCellTag, 2u);

    // The request for 109 is still recorded, and enter() expects 410 to be the only number sent.
    driver.clearSent();
    enter({{101}, {102}}, 105);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(101));
    ASSERT_NE(icon(0), nullptr);
    // 101 is open here although its icon has the unselected colour: the fallback chooses a panel
    // without moving the highlight to it.
    EXPECT_EQ(icon(0)->childByTag(ActivityTableViewCell::kSelectionTag)->color(), ActivityTableViewCell::kUnselected);
    // Leaving the hall forgets what was asked for.
    SceneManager::sharedSceneManager().setActivityId(105);
    // Another scene takes the hall's place, and the reset is seen after the frame in which the
    // hall leaves.
    engine::director().replaceScene(engine::make<BaseScene>());
    driver.step();
    EXPECT_EQ(SceneManager::sharedSceneManager().getActivityId(), 0);
}

// With no first activity there is nothing to fall back to, so the hall must neither send a request
// nor add a panel, while the strip itself still exists.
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
    // The panel's tag is its activity id. The pointer is kept so that the later comparisons can
    // tell the same panel from a new one that happens to carry the same tag.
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

// The strip takes a new list in two stages. A second 410 reaches the player's data but leaves the
// icons as they are, and the "-418" notification then makes the strip read it. This keeps the
// icons from changing under a player who is just looking.
TEST_F(ActivityHallTest, TappingAnIconAsksForItsPanelAgainAndASecondListDoesNotRebuildTheStrip) {
    enter({{101}, {102}});
    // Kept to show by identity that the second list does not replace the strip.
    ActivityTableViewDelegate* first = strip();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("聚宝基金"));
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, body411(102));
    EXPECT_EQ(ActivityTableViewDelegate::mSelectedCellTag, 1u);
    EXPECT_EQ(icon(1)->childByTag(ActivityTableViewCell::kSelectionTag)->color(), ActivityTableViewCell::kSelected);

    // Adds 106 as a third entry. The strip must still report two after this post and three after
    // the claim's answer.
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

    // A shorter list in another order: the strip keeps its icons, each still the activity that a tap on it opens.
    again.playerActivityRow = {{102}, {101}};
    // No "-418" follows this list, so the strip goes on with its own three ids. An icon that
    // looked up its activity by position in the player's new list would show 102 first and find
    // nothing for the third.
    engine::post(SCmd410::kNotification, again);
    driver.step(2);
    ASSERT_TRUE(driver.tap("聚宝基金"));
    driver.step();
    // The names of 101, 102 and 106, in the order the strip took them, not in the order of the
    // list just posted.
    const std::vector<std::string> shown = {"登录有礼", "聚宝基金", "点石成金"};
    for (int position = 0; position < 3; ++position) {
        ASSERT_NE(icon(position), nullptr);
        EXPECT_EQ(dynamic_cast<engine::Label*>(icon(position)->boundMember("mPropName"))->string(),
                  shown[static_cast<size_t>(position)]);
    }
    // The tap on the second icon has sent a request of its own, which would otherwise be the one
    // read at index 0 below.
    driver.clearSent();
    ASSERT_TRUE(driver.tap("点石成金"));
    EXPECT_EQ(driver.sent().at(0).body, body411(106));
}

// Makes icons by themselves, outside a strip, and checks the colour for three pairs of highlighted
// and own position: 1 and 1 is selected, 0 and 1 is not, and 0 and 0 is selected again. The last
// pair shows that position 0 counts as a real highlight and not as none.
TEST_F(ActivityHallTest, AnIconShowsWhetherItsPositionIsTheHighlightedOne) {
    // set() gets just a position, so the activity behind it has to be in the player's list
    // beforehand. Two entries cover positions 0 and 1.
    Player::sharedPlayer()->setPlayerActivity({{101}, {102}});
    for (const auto& [highlighted, position, colour] :
         {std::tuple{uint32_t{1}, size_t{1}, ActivityTableViewCell::kSelected},
          std::tuple{uint32_t{0}, size_t{1}, ActivityTableViewCell::kUnselected},
          std::tuple{uint32_t{0}, size_t{0}, ActivityTableViewCell::kSelected}}) {
        SCOPED_TRACE(position);
        // A static shared by the icons. It has to hold the highlighted position before set() runs,
        // since the colour is checked right after it.
        ActivityTableViewDelegate::mSelectedCellTag = highlighted;
        auto cell = ActivityTableViewCell::createSelf(nullptr, false);
        ASSERT_NE(cell, nullptr);
        cell->set(position);
        EXPECT_EQ(cell->childByTag(ActivityTableViewCell::kSelectionTag)->color(), colour);
    }
}

// The menu and the table are checked for the same touch priority, -192. The table scrolls
// sideways, as wide as the window and 60 high, and carries the name and page number set for this
// strip.
TEST_F(ActivityHallTest, TheHallsMenuAndTheStripTakeTheirPriorityAndTheStripItsShape) {
    ActivityLayer& layer = enter({{101}, {102}, {109}});
    auto* menu = layer.childByTag<engine::Menu>(ActivityLayer::kMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), -192);
    TableViewExt* table = strip()->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->touchPriority(), -192);
    EXPECT_EQ(table->direction(), engine::ScrollView::Direction::Horizontal);
    EXPECT_EQ(table->viewSize(), (engine::Size{engine::winSize().width, 60}));
    EXPECT_EQ(table->getTableViewName(), "CCTABLEVIEWEXT_ACTIVITY_EVENT");
    EXPECT_EQ(table->getPageNum(), 3);
}

// Which panel is shown follows from the reply and not from the list: the hall lists 105 alone, yet
// the replies for the other panels build theirs too. A panel replaces the one before it, and a
// repeated reply leaves it in place.
TEST_F(ActivityHallTest, EachPanelReplyBuildsItsPanelOnceUnderItsTagAndReplacesAnother) {
    ActivityLayer& layer = enter({{105}});
    auto post412 = [] {
        SCmd412 reply;
        reply.activityId = 105;
        engine::post(SCmd412::kNotification, reply);
    };
    auto post413 = [] {
        SCmd413 reply;
        reply.pool = 254000;
        engine::post(SCmd413::kNotification, reply);
    };
    // Pairs of the panel's tag and the reply that builds it; the flash sale's tag is its activity
    // id, 105. It stands first and last, so it is also built again after other panels have taken
    // its place.
    const std::vector<std::pair<int, std::function<void()>>> replies = {
        {105, post412},
        {ActivityLayer::kFundTag, post413},
        {ActivityLayer::kStoneToGoldTag, [] { engine::post(SCmd417::kNotification, SCmd417{}); }},
        {ActivityLayer::kBaguaTag, [] { engine::post(SCmd427::kNotification, SCmd427{}); }},
        {ActivityLayer::kWorshipTag, [] { engine::post(SCmd428::kNotification, SCmd428{}); }},
        {105, post412},
    };
    for (const auto& [tag, reply] : replies) {
        SCOPED_TRACE(tag);
        reply();
        driver.step();
        // One child means that the previous panel was removed when this one was added.
        ASSERT_EQ(layer.panelArea()->children().size(), 1u);
        engine::Node* panel = layer.panelArea()->childByTag(tag);
        ASSERT_NE(panel, nullptr);
        // The flash sale's activity is set only when its panel is built.
        FlashSaleLayer::ActivityId = 0;
        reply();
        driver.step();
        EXPECT_EQ(layer.panelArea()->childByTag(tag), panel);
        EXPECT_EQ(layer.panelArea()->children().size(), 1u);
    }
    // The last round built the flash sale, set the id to 0 and posted the reply again. Still 0
    // means that the second reply did not build the panel anew.
    EXPECT_EQ(FlashSaleLayer::ActivityId, 0u);
    // The fund's pool is passed on again to the panel already shown.
    post413();
    driver.step();
    // A second reply to a fund panel that is already up. Its label shows whole units of ten
    // thousand, cut off and not rounded: 1,239,999 gives 123, where rounding would give 124.
    SCmd413 more;
    more.pool = 1'239'999;
    engine::post(SCmd413::kNotification, more);
    driver.step();
    auto* fund = layer.panelArea()->childByTag<FundLayer>(ActivityLayer::kFundTag);
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->childByTag(FundLayer::kWheelTag)->childByTag<engine::Label>(FundLayer::kPoolTag)->string(), "123");
}

// Compares the hall's bottom menu with a newly made one, so that the hall is seen not to swap the
// picture of its own entry.
TEST_F(ActivityHallTest, TheBottomMenuKeepsItsOwnPictures) {
    ActivityLayer& layer = enter({{101}});
    auto* menu = dynamic_cast<MenuNode*>(layer.boundMember("mBottomMenu"));
    ASSERT_NE(menu, nullptr);
    auto fresh = MenuNode::createSelf(nullptr, false);
    ASSERT_NE(fresh, nullptr);
    // Follows the chain from the menu to the texture of the hall's own item and gives null as soon
    // as a link is missing.
    auto picture = [](MenuNode& strip) -> engine::Texture* {
        auto* items = dynamic_cast<engine::Node*>(strip.boundMember("mMainMenu"));
        auto* item = items ? items->childByTag<engine::MenuItemImage>(ActivityScene::kSceneId) : nullptr;
        auto* image = item ? dynamic_cast<engine::Sprite*>(item->normalImage()) : nullptr;
        return image ? image->texture() : nullptr;
    };
    // Without this check two missing pictures would compare equal below and the test would pass on
    // nothing.
    ASSERT_NE(picture(*fresh), nullptr);
    EXPECT_EQ(picture(*menu), picture(*fresh));
}

// Helpers for the login panel's rows. They find rows by step id in what the scene shows, since the
// table decides which cells exist.
class LoginPanelTest : public ActivityHallTest {
protected:
    // Walks the shown nodes and keeps the last cell whose step matches; null means that no such
    // row is on show.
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
    // The mark sits inside the prize group, next to the prize slots, not directly in the cell.
    static engine::Node* claimedMark(ActivityLoginCell& cell) {
        return cell.childByTag(ActivityLoginCell::kPrizeGroupTag)->childByTag(ActivityLoginCell::kClaimedTag);
    }
};

// The third number of the list's entry is the seconds left: 2 * 86400 + 3 * 3600 + 4 * 60 + 30
// shows as 2 days, 3 hours and 4 minutes, with the 30 seconds dropped. The clock stands still, so
// the frames before the check do not shorten it.
TEST_F(LoginPanelTest, EachStepShowsItsPrizesAndWhetherItIsClaimedClaimableOrLocked) {
    enter({{101, 1, 2 * 86400 + 3 * 3600 + 4 * 60 + 30}});
    // Step 1 is claimed and step 2 claimable. Step 3 is not mentioned, which is what makes its row
    // locked: the button is visible but disabled.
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
    // The claim names the activity and the step, so a tap on day 2 must carry id 2.
    CCmd418 expected;
    expected.activityId = 101;
    expected.id = 2;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());

    // The server's new steps reach every row on "-418".
    Player::sharedPlayer()->setLoginPrize({{1, 2}, {2, 2}});
    engine::post("-418", SCmd418{});
    driver.step();
    // `claimable` was found before the post. The row is expected to be refilled in place, as the
    // pointer is used again without a new search.
    EXPECT_FALSE(button(*claimable)->isVisible());
    EXPECT_TRUE(claimedMark(*claimable)->isVisible());
}

// Builds one cell without the hall, for a step with four prizes where the cell has three slots.
// The fourth must be left out without disturbing the claimed mark, which stays hidden for a step
// that is claimable.
TEST_F(LoginPanelTest, AStepOfMorePrizesThanSlotsShowsThreeAndKeepsItsMark) {
    BaseScene& scene = driver.newScene();
    // No panel exists here to set the activity, so the test sets it, along with the step's state,
    // before initWithId() fills the cell from them.
    LoginPrizeLayer::activityId = 101;
    Player::sharedPlayer()->setLoginPrize({{7, 1}});
    auto cell = ActivityLoginCell::createSelf(&scene, true);
    ASSERT_NE(cell, nullptr);
    cell->initWithId(7);  // gold, silver, peach blossoms and buns
    engine::Node* slots = cell->childByTag(ActivityLoginCell::kPrizeGroupTag);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(slots->childByTag(slot)->isVisible()) << slot;
    EXPECT_EQ(slots->childByTag<RubyNode>(3)->getRubyNumLabelTTF()->string(), "5") << "the first prop";
    EXPECT_FALSE(claimedMark(*cell)->isVisible()) << "claimable";
    EXPECT_TRUE(button(*cell)->isEnabled());
}

// Loads the header's layout with no scene and no list around it. The labels must already hold
// their texts when the load returns, without a frame having run.
TEST_F(LoginPanelTest, TheHeaderCellIsFilledOnceItsLayoutIsReadBeforeItIsShown) {
    LoginPrizeLayer::activityId = 101;
    auto cell = loadScreen<ActivityLoginTopCell>("ActivityLoginTopCell.ccbi", nullptr, false);
    ASSERT_NE(cell, nullptr);
    // The expected texts come from the activity's table row, so editing the content does not break
    // the test.
    const tables::baseActivity& row = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(101);
    EXPECT_EQ(cell->childByTag<engine::Label>(1)->string(), row.activityTitle);
    EXPECT_EQ(cell->childByTag<engine::Label>(2)->string(), row.activityDesc);
}

}  // namespace

namespace {

// Opens the flash sale, activity 105, with an hour left, and finds its rows by exchange id.
class FlashSaleTest : public ActivityHallTest {
protected:
    // `made` lists pairs of an exchange id and how often it has been made. An exchange that is
    // left out counts as not made yet.
    ActivityLayer& openSale(std::vector<activityExchange> made) {
        ActivityLayer& layer = enter({{105, 0, 3600}});
        SCmd412 reply;
        reply.activityId = 105;
        reply.activityExchangeRow = std::move(made);
        engine::post(SCmd412::kNotification, reply);
        driver.step(2);
        return layer;
    }
    // Searches what is on show, so a row that the table has not laid out gives null.
    FlashSaleCell* row(uint32_t id) {
        FlashSaleCell* found = nullptr;
        test::forEachShown(driver.scene(), [&](engine::Node& node) {
            if (auto* cell = dynamic_cast<FlashSaleCell*>(&node); cell && cell->exchangeId() == id) found = cell;
        });
        return found;
    }
    static engine::Node* member(FlashSaleCell& cell, const char* name) { return cell.boundMember(name); }
};

// Covers three rows. Exchange 1 was made 2 of 5 times and lacks one silver, exchange 2 has no
// limit to show, and exchange 3 was made 3 of 3 times and is sold out. Player resources are set
// before the panel opens because the rows read them when they are filled.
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
    // A button the player cannot afford stays visible and is disabled, while a sold-out row hides
    // its button and shows the mark instead. The two states are checked separately for that
    // reason.
    auto* button = dynamic_cast<engine::MenuItem*>(member(*silver, "mBtn"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(silver->childByTag(FlashSaleCell::kSoldOutTag)->isVisible());
    // One prop asked: the sign after the first slot is the arrow, the third slot and its sign are hidden.
    EXPECT_FALSE(member(*unlimited, "mOver")->isVisible());
    EXPECT_FALSE(unlimited->childByTag(6)->isVisible());
    EXPECT_FALSE(unlimited->childByTag(FlashSaleCell::kFirstSignTag)->isVisible());
    // Accepts a button that is hidden or one that is disabled; what must not happen is a button
    // that can be pressed with no buns held.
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
    // Changing the silver does not touch the rows by itself; this answer makes them compare again,
    // and 5000 now meets the 5000 asked.
    engine::post("-420", SCmd420{});
    driver.step();
    EXPECT_TRUE(button->isEnabled());
    driver.clearSent();
    // Taps the middle of this very button in world coordinates, because several rows have a button
    // of the same kind and a search by caption could hit another row.
    driver.tapAt(button->convertToWorldSpace({button->contentSize().width / 2, button->contentSize().height / 2}));
    CCmd420 expected;
    expected.activityId = 105;
    expected.id = 1;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
}

// The sign pictures depend on how many things a row takes. The sign after the last need shows
// icon/plus.png and the other shows icon/minus.png: with one need that is the first sign, with two
// needs the second.
TEST_F(FlashSaleTest, TheSignsFollowTheNeedsAndTheCountStandsAfterTheText) {
    openSale({});
    // Row 1 takes one thing (silver), row 3 two (gold and silver).
    for (const auto& [id, first, second] :
         {std::tuple{1u, "icon/plus.png", "icon/minus.png"}, std::tuple{3u, "icon/minus.png", "icon/plus.png"}}) {
        FlashSaleCell* cell = row(id);
        ASSERT_NE(cell, nullptr) << id;
        auto* seven = dynamic_cast<engine::Sprite*>(cell->childByTag(FlashSaleCell::kFirstSignTag));
        auto* eight = dynamic_cast<engine::Sprite*>(cell->childByTag(FlashSaleCell::kSecondSignTag));
        EXPECT_TRUE(test::showsPicture(seven, first)) << id;
        EXPECT_TRUE(test::showsPicture(eight, second)) << id;
        EXPECT_EQ(seven->opacity(), 150) << id;
        EXPECT_EQ(eight->opacity(), 150) << id;
        engine::Node* desc = cell->childByTag(FlashSaleCell::kDescTag);
        // The count has no fixed place: it starts where the description ends, so its x is the
        // description's x plus its width and moves with the length of the text.
        EXPECT_FLOAT_EQ(member(*cell, "mOver")->position().x, desc->position().x + desc->contentSize().width) << id;
    }
}

// Checks the rule behind the rows' buttons without a panel. A need is met when the player holds at
// least the amount; a letter the rule does not know, here "v", does not block the exchange.
TEST_F(FlashSaleTest, TheMaterialTestComparesTheKnownLettersAndTheProps) {
    playerResource resource;
    resource.silver = 4;
    // Stands in for the player's bag, answering 0 for whatever prop is asked.
    const auto none = [](uint32_t) { return 0u; };
    Json::Value need;
    need["m"] = 5;
    EXPECT_FALSE(activity::materialIsEnough(need, resource, none));
    resource.silver = 5'000'000'000ull;  // past 32 bits
    EXPECT_TRUE(activity::materialIsEnough(need, resource, none));
    Json::Value other;
    other["v"] = 100;
    EXPECT_TRUE(activity::materialIsEnough(other, resource, none));
    // Props are a nested object keyed by the prop's id as text, unlike the plain letters. Two of
    // 1300 are asked, so holding one fails and holding exactly two is enough.
    Json::Value props;
    props["p"]["1300"] = 2;
    EXPECT_FALSE(activity::materialIsEnough(props, resource, [](uint32_t id) { return id == 1300 ? 1u : 0u; }));
    EXPECT_TRUE(activity::materialIsEnough(props, resource, [](uint32_t id) { return id == 1300 ? 2u : 0u; }));
}

}  // namespace

namespace {

// Opens the fund panel, activity 102, and reads its labels by member name. `fund` is a plain
// pointer into the hall's tree, set by openFund() and valid while that panel stays on the scene.
class FundTest : public ActivityHallTest {
protected:
    FundLayer& openFund(uint32_t pool = 2'540'000) {
        ActivityLayer& layer = enter({{102}});
        SCmd413 reply;
        reply.pool = pool;
        engine::post(SCmd413::kNotification, reply);
        driver.step(2);
        fund = dynamic_cast<FundLayer*>(layer.panelArea()->childByTag(ActivityLayer::kFundTag));
        return *fund;
    }
    // Writes the spin counter into the player with `used` spins of 8. This changes the model
    // alone, so a panel already open needs refreshSilver() to show it.
    static void spinsUsed(uint16_t used) {
        Player::sharedPlayer()->getPlayerCdNumMap()[FundLayer::kSpinCounter] = {FundLayer::kSpinCounter, used, 0, 8, 0};
    }
    // Gives "(hidden)" for a label that is invisible and also for a member that is missing or no
    // label. A check for inequality with it therefore shows that the label exists and is visible.
    std::string label(const char* member) const {
        auto* node = dynamic_cast<engine::Label*>(fund->boundMember(member));
        return node && node->isVisible() ? node->string() : "(hidden)";
    }
    // The exchange options lie in the menu of the exchange layer and are told apart by tag,
    // starting at 1.
    engine::MenuItem* option(int tag) const {
        auto* layer = fund->boundMember("mExchangeLayer");
        return layer->childByTag(FundLayer::kMenuTag)->childByTag<engine::MenuItem>(tag);
    }
    FundLayer* fund = nullptr;
};

// The price is for the next spin: with 3 used it is that of spin 4, in silver, and with 4 used
// that of spin 5, in gold. With 8 used there is no next spin, so the price is hidden, the closing
// text appears and the button is off.
TEST_F(FundTest, TheNextSpinCostsSilverThenGoldAndTheWheelIsOverAfterEight) {
    spinsUsed(3);
    openFund(254000);
    ASSERT_NE(fund, nullptr);
    // The pool arrives in units of ten thousand.
    EXPECT_EQ(fund->childByTag(FundLayer::kWheelTag)->childByTag<engine::Label>(FundLayer::kPoolTag)->string(), "25");
    EXPECT_EQ(label("mMoney"), "5000");  // the silver formula for spin 4
    EXPECT_EQ(label("mSilverOrGold"), "银两");
    EXPECT_EQ(label("mOver"), "(hidden)");
    spinsUsed(4);
    fund->refreshSilver();
    EXPECT_EQ(label("mMoney"), "60");  // the gold formula for spin 5
    EXPECT_EQ(label("mSilverOrGold"), "元宝");
    spinsUsed(8);
    // The counter was changed behind the panel's back, and this call makes it read the new value.
    fund->refreshSilver();
    EXPECT_EQ(label("mMoney"), "(hidden)");
    EXPECT_NE(label("mOver"), "(hidden)");
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(fund->boundMember("mRotateBtn"))->isEnabled());
}

// Follows a spin from the request to the prize. The button is off while the pointer turns and
// comes back on when it stops, together with the message and the new count.
TEST_F(FundTest, ASpinTurnsThePointerToTheWonWordThenTellsThePrizeAndCountsIt) {
    spinsUsed(0);
    openFund();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("转动"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{419});
    // The bag already holds the won prop when the answer is posted, as two in stack 1. The count
    // under the word is read from the bag, so it ends at 2.
    Player::sharedPlayer()->getPlayerPropMap()[1] = {1, 4014, 2};
    SCmd419 won;
    won.propId = 4014;  // position 3
    engine::post(SCmd419::kNotification, won);
    driver.step();
    auto* rotate = dynamic_cast<engine::ControlButton*>(fund->boundMember("mRotateBtn"));
    EXPECT_FALSE(rotate->isEnabled());
    engine::Node* wheel = fund->childByTag(FundLayer::kWheelTag);
    EXPECT_FALSE(wheel->childByTag(2)->isVisible());
    driver.wait(1.6f);
    // The eight words lie 45 degrees apart with the first centred at 22.5. Position 3 is two steps
    // on, 22.5 + 90 = 112.5, and two full turns of 360 come on top, 832.5 in all.
    EXPECT_NEAR(wheel->childByTag(FundLayer::kPointerTag)->rotation(), 22.5f + 90 + 720, 0.01);
    EXPECT_TRUE(rotate->isEnabled());
    EXPECT_TRUE(driver.shows("恭喜您转得 祥字帖"));
    EXPECT_EQ(wheel->childByTag<engine::Label>(FundLayer::kFirstCountTag + 3)->string(), "2");
}

// The first exchange needs two of each of the words 3000 to 3003. Prop 3001 is held as two stacks
// of one, so the option is enabled just when the stacks are added up; the other two options lack
// words and stay off.
TEST_F(FundTest, ExchangesOpenForTheWordsHeldOverAllTheirStacks) {
    openFund();
    // A reference into the player, so the clear() further down empties the real bag and not a
    // copy.
    auto& props = Player::sharedPlayer()->getPlayerPropMap();
    // Two stacks of one of 3001, one stack of two of each other first word, one of 3004.
    props[1] = {1, 3001, 1};
    props[2] = {2, 3001, 1};
    // The map is keyed by stack, not by prop. Taking the word's own number as key keeps these
    // stacks clear of stacks 1 and 2 above.
    for (uint32_t word : {3000u, 3002u, 3003u}) props[word] = {word, word, 2};
    props[3004] = {3004, 3004, 1};
    // On the smallest phone the menu strip's open panel covers the foot of the wheel: fold it, as a player would.
    ASSERT_TRUE(driver.tapMember("mOtherMenuItem"));
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("兑换"));
    EXPECT_TRUE(fund->takesTouches());
    EXPECT_TRUE(option(1)->isEnabled());
    EXPECT_FALSE(option(2)->isEnabled());
    EXPECT_FALSE(option(3)->isEnabled());
    driver.clearSent();
    option(1)->activate();
    // The fund's exchanges use the same request as the flash sale's, told apart by the activity
    // id, here 102.
    CCmd420 expected;
    expected.activityId = 102;
    expected.id = 1;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
    // The empty bag has no effect on the open options until the answer below makes them count
    // again.
    props.clear();
    engine::post("-420", SCmd420{});
    driver.step();
    EXPECT_FALSE(option(1)->isEnabled());
}

// Holds the captions in the layout against the content: the words are collected from the wheel's
// props first and then compared with the words that the two captions list.
TEST_F(FundTest, TheExchangeCaptionsNameTheWheelsOwnEightWords) {
    // The wheel's words: the first character of each of its props' names.
    std::set<std::string> wheel;
    const Json::Value& rates =
        tables::BaseActivity::sharedBaseActivity().getBaseActivityById(FundLayer::kActivityId).params["prop_rate"];
    for (const std::string& key : rates.getMemberNames()) {
        const std::string name =
            tables::BaseProp::sharedBaseProp().getBasePropById(static_cast<uint32_t>(std::stoul(key))).name;
        // In UTF-8 one of these characters takes three bytes. Taking the length from a sample
        // character cuts the name after its first character and not in the middle of one.
        wheel.insert(name.substr(0, std::string_view("福").size()));
    }
    // The set drops repeats, so eight entries also mean that no two props begin with the same
    // character.
    ASSERT_EQ(wheel.size(), 8u);

    openFund();
    ASSERT_TRUE(driver.tapMember("mOtherMenuItem"));  // the menu strip's panel folded, as above
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("兑换"));
    // The first and second captions name four words each before "四字各两张", parted by "、".
    const std::string_view tail = "四字各两张";
    const std::string_view comma = "、";
    std::set<std::string> named;
    int captions = 0;
    for (const std::string& text : driver.texts()) {
        // Keeps the captions that end in the common tail, and cuts the tail off so that just the
        // list of words remains.
        if (!text.ends_with(tail)) continue;
        const std::string_view words = std::string_view(text).substr(0, text.size() - tail.size());
        if (words.find(comma) == std::string_view::npos) continue;  // the third, of the first and last four
        ++captions;
        int count = 0;
        // Splits at the separator. Four words of three bytes with three separators of three bytes
        // make 21: `at` takes the values 0, 6, 12 and 18, then 24, which ends the loop with a
        // count of 4. For the last word find() gives npos, and min() turns that into the end of
        // the text.
        for (size_t at = 0; at <= words.size(); ++count) {
            const size_t end = std::min(words.find(comma, at), words.size());
            const std::string word(words.substr(at, end - at));
            EXPECT_TRUE(wheel.contains(word)) << text << ": " << word << " is not on the wheel";
            named.insert(word);
            at = end + comma.size();
        }
        EXPECT_EQ(count, 4) << text;
    }
    EXPECT_EQ(captions, 2);
    // Each word was checked against the wheel above; equality adds that none of the wheel's words
    // is left out.
    EXPECT_EQ(named, wheel) << "the two captions name the eight words between them";
}

// The notices are asked for when their layer is opened. While it is open the panel takes touches,
// and closing it gives them up again.
TEST_F(FundTest, NoticesReadFromTheFirstAtTheTopAndTheirNamesCannotMarkUpTheText) {
    openFund();
    ASSERT_TRUE(driver.tap("公告"));
    // Entering the hall has already sent a request for the panel, so the last number is read and
    // not the whole list.
    EXPECT_EQ(driver.sentNumbers().back(), 433);
    SCmd433 notices;
    // A row holds a template's number, the names to fill in, and a text set before the sentence.
    // The angle brackets in the first name have to come out in their full-width forms, which
    // cannot start a tag.
    notices.noticeTplRow = {{301, {"<b>甲</b>", "福字帖"}, ""}, {302, {"乙", "50元宝"}, "[新]"}};
    engine::post(SCmd433::kNotification, notices);
    driver.step();
    // The names come as the server sends them, and show as written rather than as mark-up.
    engine::Node* first = driver.findText("＜b＞甲＜/b＞ 在聚宝盘上转得 福字帖");
    engine::Node* second = driver.findText("[新]乙 集齐文字,兑换了 50元宝");
    ASSERT_TRUE(first && second);
    // World y grows upwards, so the greater value is the notice nearer the top.
    EXPECT_GT(first->convertToWorldSpace({0, 0}).y, second->convertToWorldSpace({0, 0}).y);
    EXPECT_TRUE(fund->takesTouches());
    fund->onMCloseMenu(nullptr);
    EXPECT_FALSE(fund->takesTouches());
    EXPECT_FALSE(fund->boundMember("mMessageLayer")->isVisible());
}

}  // namespace

namespace {

// Opens the conversion panel, activity 106, and reads its labels and reels. `panel` points into
// the hall's tree and is set by open().
class StoneToGoldTest : public ActivityHallTest {
protected:
    // `made` is how many conversions are already done. Three can be made in all, so open(1) leaves
    // 2 and open(3) leaves 0.
    StoneToGold& open(int8_t made) {
        ActivityLayer& layer = enter({{106}});
        SCmd417 reply;
        reply.frequency = made;
        engine::post(SCmd417::kNotification, reply);
        driver.step(2);
        panel = dynamic_cast<StoneToGold*>(layer.panelArea()->childByTag(ActivityLayer::kStoneToGoldTag));
        return *panel;
    }
    std::string label(const char* member) const {
        auto* node = dynamic_cast<engine::Label*>(panel->boundMember(member));
        return node && node->isVisible() ? node->string() : "(hidden)";
    }
    // Counts reels from 1, and reel 1 shows the lowest digit. Null comes back when the panel has
    // no reels, as after the last conversion.
    ScrollNumberNode* reel(int k) const {
        return panel->boundMember("mNode")->childByTag<ScrollNumberNode>(StoneToGold::kFirstReelTag + k - 1);
    }
    StoneToGold* panel = nullptr;
};

// The win must not show in the gold label before the coin arrives. The model already holds 1000 -
// 20 + 305 = 1285 when the answer comes, so the label shows 1285 - 305 = 980 until the end and
// 1285 then.
TEST_F(StoneToGoldTest, TheNextConversionsCostShowsAndAWinRollsTheReelsThenTheCoinFlies) {
    Player::sharedPlayer()->getPlayerResource().gold = 1000;
    open(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(label("mNum"), "2");
    EXPECT_EQ(label("mGoldNeed"), "20");  // the second entry's
    EXPECT_EQ(label("mPlayerGold"), "1000");
    ASSERT_NE(reel(1), nullptr);
    EXPECT_EQ(reel(1)->targetDigit(), 8);

    driver.clearSent();
    ASSERT_TRUE(driver.tap("点石成金"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{422});
    // The server took 20 and paid 305, then counted the conversion.
    Player::sharedPlayer()->getPlayerResource().gold = 1285;
    // The model has counted this conversion before the answer is posted, so the label goes down to
    // 3 - 2 = 1, and the price shown at the end is that of the third conversion.
    Player::sharedPlayer()->setStoneToGoldNum(2);
    SCmd422 won;
    won.gold = 305;
    engine::post(SCmd422::kNotification, won);
    driver.step();
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(panel->boundMember("mBtn"))->isEnabled());
    EXPECT_EQ(label("mPlayerGold"), "980");
    EXPECT_EQ(label("mNum"), "1");
    // 305 from the lowest digit up: 5, 0, 3, and zeros on the two reels that the number does not
    // fill.
    const int digits[] = {5, 0, 3, 0, 0};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(reel(k)->targetDigit(), digits[k - 1]) << k;
    // A win larger than the gold the model holds (its -120 not yet in) shows none rather than wrapping.
    Player::sharedPlayer()->getPlayerResource().gold = 100;
    engine::post(SCmd422::kNotification, won);
    driver.step();
    EXPECT_EQ(label("mPlayerGold"), "0");
    Player::sharedPlayer()->getPlayerResource().gold = 1285;
    // Five seconds for the reels and two for the coin, with a little over for the frames already
    // run.
    driver.wait(7.2f);
    EXPECT_EQ(label("mPlayerGold"), "1285");
    EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(panel->boundMember("mBtn"))->isEnabled());
    EXPECT_EQ(label("mGoldNeed"), "50");
}

// Follows the win frame by frame. Reel k must still move shortly before second k and stand still
// shortly after it, and the coin appears when the fifth has stopped.
TEST_F(StoneToGoldTest, ReelsStopOneASecondAndTheCoinFliesFromTheReelsToTheGoldAfterFive) {
    Player::sharedPlayer()->getPlayerResource().gold = 1000;
    open(0);
    ASSERT_NE(reel(1), nullptr);
    EXPECT_EQ(reel(1)->zOrder(), 0);
    driver.wait(2.5f);  // the idle spin is over
    SCmd422 won;
    won.gold = 305;
    engine::post(SCmd422::kNotification, won);
    // Counted right after the win is posted, so one child more later on can be put down to the
    // coin.
    const size_t before = panel->children().size();
    // Frames up to `seconds` after the win.
    float elapsed = 0;
    // Runs frames of 0.05 s. The margin of half a frame keeps rounding from adding or losing one:
    // until(0.9) from zero runs 18 frames.
    auto until = [&](float seconds) {
        while (elapsed + 0.025f < seconds) {
            driver.step();
            elapsed += 0.05f;
        }
    };
    // Tells movement by running one frame and comparing the column's position before and after it.
    // This uses up time, so it adds its frame to `elapsed`.
    auto rolling = [&](int k) {
        const engine::Vec2 at = reel(k)->column()->position();
        driver.step();
        elapsed += 0.05f;
        return !(reel(k)->column()->position() == at);
    };
    // Reel k rolls for k seconds.
    for (int k = 1; k <= 5; ++k) {
        until(float(k) - 0.1f);
        EXPECT_TRUE(rolling(k)) << k;
        EXPECT_EQ(panel->children().size(), before) << k;
        until(float(k) + 0.05f);
        EXPECT_FALSE(rolling(k)) << k;
    }
    // The last check in the loop left `elapsed` at about 5.1, so no frame runs here and the coin
    // is already under way.
    until(5.0f);
    // Five seconds after the win the coin sets out from the reel area, and it takes two to reach the gold.
    EXPECT_EQ(panel->children().size(), before + 1);
    engine::Node* coin = panel->children().back().get();
    ASSERT_NE(dynamic_cast<engine::Sprite*>(coin), nullptr);
    EXPECT_EQ(coin->zOrder(), 0);
    const engine::Vec2 from = panel->boundMember("mNode")->position();
    const engine::Vec2 to = panel->childByTag(StoneToGold::kCoinTargetTag)->position();
    until(6.0f);
    // One second into a flight of two the coin should be halfway along the line. Six points are
    // allowed for, as its start can fall a frame off.
    EXPECT_NEAR(coin->position().x, (from.x + to.x) / 2, 6);
    EXPECT_NEAR(coin->position().y, (from.y + to.y) / 2, 6);
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(panel->boundMember("mBtn"))->isEnabled());
    until(7.1f);
    // After the flight the coin rests on its target and stays a child of the panel, and the button
    // is on again.
    EXPECT_EQ(coin->position(), to);
    EXPECT_EQ(coin->parent(), panel);
    EXPECT_TRUE(dynamic_cast<engine::ControlButton*>(panel->boundMember("mBtn"))->isEnabled());
}

// The two factors differ, so that swapping width and height would show, and both are exact in
// binary.
TEST_F(StoneToGoldTest, TheReelFrameTakesTheScreensFactorsOnceTheLayoutIsRead) {
    const ContentScaleFactors before = contentScaleFactors();
    setContentScaleFactors({1.125f, 1.25f});
    engine::Ref<StoneToGold> built = StoneToGold::createSelf(nullptr, false);
    // The factors are global. They are put back before the assertions, since a failed ASSERT
    // leaves the function at once and would let later tests run with them.
    setContentScaleFactors(before);
    ASSERT_NE(built, nullptr);
    const engine::Node* frame = built->boundMember("mNode")->childByTag(StoneToGold::kScaledTag);
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->scaleX(), 1.125f);
    EXPECT_FLOAT_EQ(frame->scaleY(), 1.25f);
}

// With none left the panel builds no reels and shows its still faces in their place; the price is
// hidden and the closing text appears.
TEST_F(StoneToGoldTest, AfterTheLastConversionTheButtonIsOffAndTheStonesShow) {
    open(3);
    EXPECT_EQ(label("mNum"), "0");
    EXPECT_NE(label("mOverOrNot"), "(hidden)");
    EXPECT_EQ(label("mGoldNeed"), "(hidden)");
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(panel->boundMember("mBtn"))->isEnabled());
    engine::Node* reels = panel->boundMember("mNode");
    EXPECT_FALSE(reels->childByTag(1)->isVisible());
    EXPECT_TRUE(reels->childByTag(StoneToGold::kFirstFaceTag)->isVisible());
    EXPECT_EQ(reel(1), nullptr);
}

}  // namespace

namespace {

// Opens the card board, activity 108, with a clock that the test can move on, since the tip
// depends on whether a draw was made today.
class BaguaTest : public ActivityHallTest {
protected:
    // The base has already set a clock of its own. `clock` is initialised before this body runs,
    // so the source set here is the one the fixture can advance.
    BaguaTest() { gameclock::setClockSource(clock); }
    ~BaguaTest() override { gameclock::setClockSource(nullptr); }

    // A draw is a prize id and its date as a number, year first: {2, 20261227} is prize 2 on 27
    // December 2026.
    ActivityBaguaLayer& open(std::vector<yaoJiangPrize> drawn) {
        ActivityLayer& layer = enter({{108}});
        SCmd427 reply;
        reply.yaoJiangPrizeRow = std::move(drawn);
        engine::post(SCmd427::kNotification, reply);
        driver.step(2);
        bagua = dynamic_cast<ActivityBaguaLayer*>(layer.panelArea()->childByTag(ActivityLayer::kBaguaTag));
        return *bagua;
    }
    // The mark of a slot has the slot's number plus 8 as its tag, so slots 1 to 8 have marks 9 to
    // 16.
    bool marked(int slot) const { return bagua->childByTag(slot + 8)->isVisible(); }
    std::string count(int slot) const { return bagua->slot(slot)->getRubyNumLabelTTF()->string(); }
    std::string tip() const { return dynamic_cast<engine::Label*>(bagua->boundMember("mNumTip"))->string(); }

    /// 10:00 on 29 December 2026 at UTC+8.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1'798'509'600, 8 * 3600);
    ActivityBaguaLayer* bagua = nullptr;
};

// Both earlier draws lie before the clock's day, the 29th, so the board is ready for another.
// Before a draw, prize n lies on slot n.
TEST_F(BaguaTest, EarlierDrawsAreMarkedAndADrawRevealsTheSmallestPrizesLeftOnTheOtherSlots) {
    open({{2, 20261227}, {5, 20261228}});
    ASSERT_NE(bagua, nullptr);
    EXPECT_TRUE(marked(2));
    EXPECT_TRUE(marked(5));
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(tip(), ActivityBaguaLayer::kReady);
    EXPECT_EQ(count(1), "10000");  // prize 1 on slot 1

    driver.clearSent();
    // Calls the handler directly and then waits until the cards have turned. Cards that were not
    // drawn before show their backs and can be picked.
    bagua->onMenu(nullptr);
    driver.wait(1.1f);
    ASSERT_TRUE(bagua->cardBack(1)->isVisible());
    EXPECT_FALSE(bagua->cardBack(2)->isVisible()) << "a drawn prize stays face up";
    dynamic_cast<engine::MenuItem*>(bagua->cardBack(1))->activate();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{426});

    SCmd426 won;
    // Prize 3 was won on slot 1, so slot 1 must show prize 3 instead of its own. Prizes 2, 5 and 3
    // are then gone and 1, 4, 6, 7 and 8 are left; slot 3 takes the smallest, 1, and slot 4 the
    // next, 4.
    won.prizeId = 3;
    engine::post(SCmd426::kNotification, won);
    driver.step();
    EXPECT_TRUE(marked(1));
    EXPECT_EQ(count(1), "2");  // prize 3: two buns
    driver.wait(3.5f);
    EXPECT_EQ(count(3), "10000") << "prize 1 on slot 3";
    EXPECT_EQ(count(4), "200") << "prize 4 on slot 4";
    EXPECT_EQ(count(2), "10") << "slot 2 keeps its prize";
    EXPECT_FALSE(bagua->cardBack(8)->isVisible());
    EXPECT_TRUE(bagua->slot(8)->isVisible());
}

// The board has eight prizes, so 9 matches none. The answer must not be added to the draws, must
// mark no slot and must leave the picked card as it was.
TEST_F(BaguaTest, APrizeIdTheBoardLacksTurnsNoCardOver) {
    open({{2, 20261227}});
    bagua->onMenu(nullptr);
    driver.wait(1.1f);
    dynamic_cast<engine::MenuItem*>(bagua->cardBack(1))->activate();
    SCmd426 unknown;
    unknown.prizeId = 9;
    engine::post(SCmd426::kNotification, unknown);
    driver.wait(3.5f);
    EXPECT_EQ(bagua->getPrize().size(), 1u);
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(marked(slot), slot == 2) << slot;
    EXPECT_TRUE(bagua->cardBack(1)->isVisible()) << "the picked card stays face down";
}

// The tip goes by the date of the draws, while the marks go by their ids. The first answer holds a
// draw of the clock's own day; a day later the same answer no longer counts as today's.
TEST_F(BaguaTest, TodaysDrawSaysComeTomorrowButYesterdaysDoesNotAndEightAreDone) {
    open({{2, 20261229}});
    EXPECT_EQ(tip(), ActivityBaguaLayer::kDoneToday);
    // The hall asks again the next day: the panel reads the answer by its dates.
    clock->advance(86400);
    SCmd427 again;
    again.yaoJiangPrizeRow = {{2, 20261229}};
    engine::post(SCmd427::kNotification, again);
    driver.step();
    EXPECT_EQ(tip(), ActivityBaguaLayer::kReady);
    // A prize id the board does not know marks nothing.
    again.yaoJiangPrizeRow.push_back({9, 20261230});
    engine::post(SCmd427::kNotification, again);
    driver.step();
    // Id 9 has no slot to mark, but its date is the clock's new day, the 30th, and that is enough
    // to say that today's draw is done.
    EXPECT_EQ(tip(), ActivityBaguaLayer::kDoneToday);

    std::vector<yaoJiangPrize> all;
    for (uint8_t id = 1; id <= 8; ++id) all.push_back({id, 20261201u + id});
    // Fills the panel directly, without an answer from the server. None of the eight dates is
    // today, so it is the number of prizes that closes the board for good.
    bagua->setPrize(all);
    bagua->initLayer();
    EXPECT_EQ(tip(), ActivityBaguaLayer::kDoneForGood);
    EXPECT_FALSE(dynamic_cast<engine::Menu*>(bagua->boundMember("mCircleMenu"))->isEnabled());
}

}  // namespace

namespace {

// Covers the panels that the hall builds from its own content, without asking the server for them
// first.
class OwnPanelsTest : public ActivityHallTest {
protected:
    /// Whether `sprite` shows the sheet's frame `name`.
    static bool shows(engine::Node* sprite, const char* name) {
        // Compares where the frames lie on their sheet instead of the frame objects. A missing
        // sprite, shown frame or named frame makes the answer false.
        auto* shown = dynamic_cast<engine::Sprite*>(sprite);
        engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(name);
        return shown && shown->spriteFrame() && frame && shown->spriteFrame()->rect().origin == frame->rect().origin;
    }
    // The panel area holds one panel at a time, so its first child is the one to look at; null
    // means an empty area or a panel of another class.
    ActivityMutiplePrizeLayer* multiple(ActivityLayer& layer) const {
        return layer.panelArea()->children().empty()
                   ? nullptr
                   : dynamic_cast<ActivityMutiplePrizeLayer*>(layer.panelArea()->children().front().get());
    }
};

// Walks through three forms of the panel. For entry n the icon has tag n, its mark n + 3 and its
// number n + 6, so tags 1, 4 and 7 belong to the first entry.
TEST_F(OwnPanelsTest, AMultipleOpensWithoutAskingAndShowsItsResourcesAndNumber) {
    ActivityLayer& layer = enter({{112, 0, 0, "2026-12-28", "2027-01-03"}, {116}, {117}});
    EXPECT_TRUE(driver.sent().empty());
    ActivityMutiplePrizeLayer* panel = multiple(layer);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(driver.shows("2026-12-28"));
    EXPECT_TRUE(driver.shows("2027-01-03"));
    EXPECT_TRUE(driver.shows("活动期间日常任务所得银两与经验翻倍。"));
    // Two resources: the third entry is hidden and the first two stay where they are.
    EXPECT_TRUE(panel->childByTag(2)->isVisible());
    EXPECT_FALSE(panel->childByTag(3)->isVisible());
    EXPECT_FALSE(panel->childByTag(23)->isVisible());

    // One resource, halved: the half mark in the number's place, centred on the middle column.
    ASSERT_TRUE(driver.tap("强化半价"));
    // The tap has replaced the panel, so the pointer has to be fetched again before its children
    // are read.
    panel = multiple(layer);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->childByTag(2)->isVisible());
    // The second entry is hidden but keeps its place in the middle, which serves as the measure
    // for where the single entry must stand.
    EXPECT_EQ(panel->childByTag(1)->position(), panel->childByTag(2)->position());
    EXPECT_FALSE(panel->childByTag(4)->isVisible());
    EXPECT_TRUE(shows(panel->childByTag(7), "number/half.png"));

    // The return of 0.15: its mark, a percentage for the number, no icon.
    ASSERT_TRUE(driver.tap("充值返利"));
    panel = multiple(layer);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shows(panel->childByTag(4), "number/return.png"));
    EXPECT_FALSE(panel->childByTag(1)->isVisible());
    EXPECT_NE(panel->childByTag(7), nullptr);
    EXPECT_TRUE(driver.sent().empty());
}

TEST_F(OwnPanelsTest, EveryMultipleActivityOfTheHallShowsItsIconAndNumberAndSetsItsMultiple) {
    for (const uint16_t id : {112, 113, 114, 115, 116, 117}) {
        SCOPED_TRACE(id);
        // Enters the hall again for each id without clearing the driver. That works because these
        // activities send nothing of their own, so enter() still finds 410 alone.
        ActivityMutiplePrizeLayer* panel = multiple(enter({{id}}));
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(dynamic_cast<engine::Sprite*>(panel->boundMember("mSprite"))->spriteFrame(), nullptr);
        EXPECT_TRUE(panel->childByTag(7)->isVisible()) << "the first number place";
        // 117 is the return on recharges, which has no resource and so no icon.
        EXPECT_EQ(panel->childByTag(1)->isVisible(), id != 117) << "the first resource's icon";
    }
    // The money tree's doubling runs while its activity is listed.
    enter({{114}});
    EXPECT_EQ(GameConfig::sharedGameConfig().getResourceFormulaMultiple()["yaoqian_silver_multiple"], 2u);
}

TEST_F(OwnPanelsTest, AHalvedActivityOfTwoResourcesShowsTheHalfOnEachAndNoMark) {
    // A half-price row over two resources, which the sample content does not have.
    auto& row = const_cast<tables::baseActivity&>(tables::BaseActivity::sharedBaseActivity().getBaseActivityById(116));
    // Puts the shared table row back when the test leaves, also through a failed ASSERT. `row` is
    // declared first because `kept` copies from it, and the guard must exist before the row is
    // changed.
    struct Restore {
        tables::baseActivity& row;
        Json::Value kept = row.params;
        ~Restore() { row.params = kept; }
    } restore{row};
    // Replaces the list of resources instead of adding to it, so that the row has exactly two
    // whatever the content held.
    row.params["resource_key"] = Json::Value(Json::arrayValue);
    row.params["resource_key"].append("m");
    row.params["resource_key"].append("y");
    ActivityMutiplePrizeLayer* panel = multiple(enter({{116}}));
    ASSERT_NE(panel, nullptr);
    for (const int entry : {1, 2}) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(panel->childByTag(entry)->isVisible());
        // With two entries the half stands in the number's place, n + 6, and the mark at n + 3 is
        // hidden.
        EXPECT_FALSE(panel->childByTag(entry + 3)->isVisible());
        EXPECT_TRUE(shows(panel->childByTag(entry + 6), "number/half.png"));
    }
    EXPECT_FALSE(panel->childByTag(3)->isVisible());
}

TEST_F(OwnPanelsTest, AMultipleOfFourResourcesShowsTheFirstThreeAndLeavesTheMarksAlone) {
    auto& row = const_cast<tables::baseActivity&>(tables::BaseActivity::sharedBaseActivity().getBaseActivityById(112));
    struct Restore {
        tables::baseActivity& row;
        Json::Value kept = row.params;
        ~Restore() { row.params = kept; }
    } restore{row};
    // The row has two resources to begin with, so these two make four, one more than the panel has
    // entries.
    for (const char* letter : {"y", "g"}) row.params["resource_key"].append(letter);
    ActivityMutiplePrizeLayer* panel = multiple(enter({{112}}));
    ASSERT_NE(panel, nullptr);
    const auto* firstMark = panel->childByTag<engine::Sprite>(4);
    const auto* secondMark = panel->childByTag<engine::Sprite>(5);
    ASSERT_TRUE(firstMark && secondMark);
    // An icon's tag is the number of its entry, so a fourth would land on tag 4, which is the
    // first mark. Both marks showing the same picture means that this has not happened.
    EXPECT_EQ(firstMark->texture(), secondMark->texture()) << "the fourth resource is not drawn over a mark";
    for (const int tag : {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(panel->childByTag(tag)->isVisible());
    }
}

// The panel does no checking of its own: a tap with an empty field sends the request with an empty
// code, and a typed code goes out unchanged.
TEST_F(OwnPanelsTest, AGiftCodeIsSentAsTypedAndClearedOnRequest) {
    ActivityLayer& layer = enter({{118}});
    auto* panel = dynamic_cast<ActivityExchange*>(layer.panelArea()->children().front().get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(driver.shows("输入礼包卡,领取礼包"));
    auto* field = panel->childByTag<engine::EditBox>(ActivityExchange::kFieldTag);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(driver.tap("兑换"));
    CCmd432 empty;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, empty.pack());
    field->setText("TAOYUAN2027");
    driver.clearSent();
    ASSERT_TRUE(driver.tap("兑换"));
    CCmd432 typed;
    typed.cardCode = "TAOYUAN2027";
    EXPECT_EQ(driver.sent()[0].body, typed.pack());
    ASSERT_TRUE(driver.tap("清空"));
    EXPECT_EQ(field->text(), "");
}

}  // namespace

namespace {

// Opens the worship panel, activity 109, for a player of level 12 with three worships left and two
// friends. One friend is level 28 and the other level 3, on either side of the level 5 that an
// invitation asks for.
class WorshipTest : public ActivityHallTest {
protected:
    WorshipTest() {
        Player& player = *Player::sharedPlayer();
        player.getPlayerRole().roleLevel = 12;
        // None used of 3. The header shows the difference, so setting the used number to 3 is how
        // a test reaches the end of the day's worships.
        player.getPlayerCdNumMap()[worship::kCounter] = {worship::kCounter, 0, 0, 3, 0};
        player.getPlayerFriendList()[90001] = {90001, "赵云", 28, 2, "桃园结义", 0};
        player.getPlayerFriendList()[90002] = {90002, "貂蝉", 3, 3, "", 7200};
    }
    // `props` pairs a prop with the seconds until it can be used again. A queue holds its own id,
    // the prop, whether it is finished, and the helpers with a flag for those who have assisted;
    // without a queue the list of props is shown.
    ActivityCanbaiLayer& open(std::vector<canBaiProp> props, std::vector<canBaiQueue> queues = {}) {
        ActivityLayer& layer = enter({{109}});
        SCmd428 reply;
        reply.canBaiPropRow = std::move(props);
        reply.canBaiQueueRow = std::move(queues);
        engine::post(SCmd428::kNotification, reply);
        driver.step(2);
        panel = dynamic_cast<ActivityCanbaiLayer*>(layer.panelArea()->childByTag(ActivityLayer::kWorshipTag));
        return *panel;
    }
    ActivityCanbaiCell* row(uint32_t prop) {
        ActivityCanbaiCell* found = nullptr;
        test::forEachShown(driver.scene(), [&](engine::Node& node) {
            if (auto* cell = dynamic_cast<ActivityCanbaiCell*>(&node); cell && cell->propId() == prop) found = cell;
        });
        return found;
    }
    static engine::ControlButton* button(ActivityCanbaiCell& cell) {
        return dynamic_cast<engine::ControlButton*>(cell.boundMember("mButton"));
    }
    // The picker is added to the scene itself and not to the panel, so the scene's direct children
    // are searched. Null means that it is closed.
    ActivityCanbaiFriendLayer* picker() const {
        ActivityCanbaiFriendLayer* found = nullptr;
        for (const auto& child : driver.scene().children())
            if (auto* layer = dynamic_cast<ActivityCanbaiFriendLayer*>(child.get())) found = layer;
        return found;
    }
    ActivityCanbaiLayer* panel = nullptr;
};

// Waits are shown down to the minute and cut off: 90061 s is 86400 + 3600 + 60 + 1, a day, an hour
// and a minute, and 59 s shows as 0 minutes while the button is still off. Prop 2091 has no wait
// and suits level 12, so its button is on.
TEST_F(WorshipTest, PropRowsShowTheirWaitsTheLevelTheyAskAndTheDaysWorshipsLeft) {
    Player::sharedPlayer()->getPlayerRole().roleLevel = 12;
    open({{2046, 90061}, {2091, 0}, {2130, 59}});
    ASSERT_NE(panel, nullptr);
    // From the content's last entry to its first, under the header.
    ActivityCanbaiCell* incense = row(2046);
    ActivityCanbaiCell* fruit = row(2091);
    ActivityCanbaiCell* gold = row(2130);
    ASSERT_TRUE(incense && fruit && gold);
    EXPECT_GT(gold->convertToWorldSpace({0, 0}).y, incense->convertToWorldSpace({0, 0}).y);
    EXPECT_TRUE(driver.shows("1天1小时1分钟"));
    EXPECT_FALSE(button(*incense)->isEnabled());
    EXPECT_FALSE(incense->boundMember("mNeed")->isVisible()) << "worshipped alone";
    EXPECT_TRUE(button(*fruit)->isEnabled());
    EXPECT_TRUE(driver.shows("需要达到 20 级才能祭拜"));
    EXPECT_FALSE(button(*gold)->isEnabled());
    EXPECT_TRUE(driver.shows("0分钟"));

    // None left today: the box says so and nothing else happens.
    Player::sharedPlayer()->getPlayerCdNumMap()[worship::kCounter].usedNum = 3;
    // The handler is called directly; with the day's count used up it must answer with the message
    // box and not open the picker.
    fruit->onButton(nullptr);
    driver.step();
    EXPECT_TRUE(driver.shows("今日祭拜次数已用完"));
    EXPECT_EQ(picker(), nullptr);
}

// Unlike the login panel's header, this one does not take its captions from the activity's table
// row. The row is changed before the panel opens, and neither changed text may appear.
TEST_F(WorshipTest, TheListsHeaderKeepsItsOwnCaptionsAndCountsTheWorshipsLeft) {
    auto& row = const_cast<tables::baseActivity&>(tables::BaseActivity::sharedBaseActivity().getBaseActivityById(109));
    // Restores the two texts of the shared row at the end of the test, also after a failed ASSERT.
    struct Restore {
        tables::baseActivity& row;
        std::string title = row.activityTitle;
        std::string desc = row.activityDesc;
        ~Restore() {
            row.activityTitle = title;
            row.activityDesc = desc;
        }
    } restore{row};
    row.activityTitle = "别的标题";
    row.activityDesc = "别的说明";
    open({{2046, 0}});
    EXPECT_TRUE(driver.shows("拜神祈福"));
    EXPECT_TRUE(driver.shows("每日祭拜财神可得道具"));
    EXPECT_FALSE(driver.shows("别的标题"));
    EXPECT_FALSE(driver.shows("别的说明"));
    const ActivityCanbaiTopCell* header = nullptr;
    test::forEachShown(driver.scene(), [&](engine::Node& node) {
        if (auto* top = dynamic_cast<ActivityCanbaiTopCell*>(&node)) header = top;
    });
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(header->boundMember("mNum"))->string(), "3");
}

// Goes from the prop's button through the question and the picker to the request. The chosen
// friends are kept in the player, which is how they pass from the picker to the panel after the
// picker has closed.
TEST_F(WorshipTest, FriendsAreChosenUpToTheLimitAndTheWorshipGoesOutWithThem) {
    open({{2046, 0}, {2091, 0}, {2130, 0}});
    ActivityCanbaiCell* fruit = row(2091);
    ASSERT_NE(fruit, nullptr);
    fruit->onButton(nullptr);
    driver.step();
    EXPECT_TRUE(driver.shows("邀请好友协助祭拜,好友等级需达到 5 级,是否去邀请?"));
    ASSERT_TRUE(driver.tap("确定"));
    driver.step(2);
    ActivityCanbaiFriendLayer* friends = picker();
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(driver.shows("(协助等级不足)"));
    auto* request = dynamic_cast<engine::MenuItem*>(friends->boundMember("mMenu")->childByTag(1));
    // Nobody is chosen yet, and the request needs at least one friend.
    EXPECT_FALSE(request->isEnabled());
    // 貂蝉 is below the level: her row does nothing.
    TableViewExt* table = friends->list()->getTableView();
    friends->list()->tableCellTouched(*table, *table->cellAtIndex(1));
    EXPECT_TRUE(Player::sharedPlayer()->getCanbaiFriendList().empty());
    friends->list()->tableCellTouched(*table, *table->cellAtIndex(0));
    driver.step();
    EXPECT_EQ(Player::sharedPlayer()->getCanbaiFriendList(), std::vector<uint32_t>{90001});
    EXPECT_TRUE(request->isEnabled());
    // The limit of the sample's formula is ten; with it reached a further friend is refused.
    Player::sharedPlayer()->setCanbaiFriendList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    friends->list()->tableCellTouched(*table, *table->cellAtIndex(0));
    driver.step();
    EXPECT_TRUE(driver.shows("最多只能邀请 10 位好友协助"));
    EXPECT_EQ(Player::sharedPlayer()->getCanbaiFriendList().size(), 10u);
    // Back to one real friend, since the ten ids served to reach the limit and the request below
    // is compared with a single id.
    Player::sharedPlayer()->setCanbaiFriendList({90001});

    // These references keep the menu and the list alive after the picker has left the stage, so
    // that their priorities can still be read.
    const engine::Ref<engine::Menu> menu(dynamic_cast<engine::Menu*>(friends->boundMember("mMenu")));
    const engine::Ref<TableViewExt> list(table);
    EXPECT_EQ(menu->touchPriority(), ActivityCanbaiFriendLayer::kPriority);
    request->activate();
    driver.step();
    EXPECT_EQ(picker(), nullptr);
    // Gone from the stage, the picker's menu and list give their priority back.
    EXPECT_EQ(std::pair(menu->touchPriority(), list->touchPriority()), std::pair(1, 1));
    EXPECT_TRUE(driver.shows("赵云"));
    driver.wait(3);  // the toast of the limit has gone
    driver.clearSent();
    ASSERT_TRUE(driver.tapMember("mConfirmBtn"));
    CCmd429 expected;
    expected.propId = 2091;
    // The friends travel as text, so the single id is sent as a string and not as a number.
    expected.playerIdFriends = "90001";
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
}

// Sends a real touch to a point inside the row, where the test above calls the list's handler.
// This also covers the way from the screen through the table to the row.
TEST_F(WorshipTest, APlayerChoosesAFriendByTappingTheRowInThePicker) {
    open({{2091, 0}});
    row(2091)->onButton(nullptr);
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    driver.step(2);
    ActivityCanbaiFriendLayer* friends = picker();
    ASSERT_NE(friends, nullptr);
    engine::TableViewCell* cell = friends->list()->getTableView()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    driver.tapAt(cell->convertToWorldSpace({40, 30}));
    driver.step();
    EXPECT_EQ(Player::sharedPlayer()->getCanbaiFriendList(), std::vector<uint32_t>{90001});
    auto* request = dynamic_cast<engine::MenuItem*>(friends->boundMember("mMenu")->childByTag(1));
    EXPECT_TRUE(request->isEnabled());
}

// With no friends known, opening the picker asks for them and shows a tip. When the list comes in
// while the picker is open, the row has to appear and the tip has to go.
TEST_F(WorshipTest, ThePickerOpenedBeforeTheFriendsArriveDropsItsTipAndShowsAChosenFriendsMark) {
    Player::sharedPlayer()->getPlayerFriendList().clear();
    open({{2091, 0}});
    row(2091)->onButton(nullptr);
    driver.step();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    driver.step(2);
    ActivityCanbaiFriendLayer* friends = picker();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{520});
    EXPECT_TRUE(driver.shows("您还没有好友"));
    SCmd520 list;
    list.playerFriendRow = {{90001, "赵云", 28, 2, "桃园结义", 0}};
    engine::post(SCmd520::kNotification, list);
    driver.step();
    EXPECT_TRUE(driver.shows("赵云"));
    EXPECT_FALSE(driver.shows("您还没有好友")) << "the friends have come";

    engine::TableViewCell* cell = friends->list()->getTableView()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    driver.tapAt(cell->convertToWorldSpace({40, 30}));
    driver.step();
    ASSERT_EQ(Player::sharedPlayer()->getCanbaiFriendList(), std::vector<uint32_t>{90001});
    // The chosen mark is drawn over the check box, not hidden under it.
    auto* mate = dynamic_cast<ActivityCanbaiFriendCell*>(cell->children().front().get());
    ASSERT_NE(mate, nullptr);
    std::vector<const engine::Node*> drawn;
    test::forEachShown(*mate, [&](engine::Node& node) { drawn.push_back(&node); });
    // The nodes were collected in drawing order, so a higher index is drawn later and lies on top.
    // A node that was not met gives the size of the list.
    const auto at = [&](const engine::Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    const engine::Node* mark = mate->childByTag(ActivityCanbaiFriendCell::kChosenTag);
    // Makes sure that the mark was met at all. Otherwise its index would be the size of the list
    // and the comparison below could pass for a mark that is not shown.
    ASSERT_LT(at(mark), std::ssize(drawn));
    EXPECT_GT(at(mark), at(mate->boundMember("mChooseMenuItem")));
}

TEST_F(WorshipTest, WithoutAQueueTheStartedWorshipWaitsAndThePrizeAsksForNothing) {
    open({{2046, 0}});
    engine::post(worship::kCellEvent, 2046);
    driver.step();
    // The answer to the worship comes before the queue that holds it.
    engine::post("-429", SCmd429{});
    driver.step();
    EXPECT_TRUE(driver.shows("正在等待好友协助……"));
    EXPECT_FALSE(panel->boundMember("mPrizeBtn")->isVisible());
    driver.clearSent();
    // The button is hidden, so the handler is called directly: without a finished queue it must
    // send nothing.
    panel->onPrizeBtn(nullptr);
    EXPECT_TRUE(driver.sent().empty());
}

// Takes the panel through a finished queue, a newly chosen friend and a worship made alone, and
// checks that texts, colours and visibility are set afresh for each instead of staying from the
// view before.
TEST_F(WorshipTest, TheWorshipViewCarriesNothingOverFromAnEarlierQueueOrAMissingCounter) {
    // No counter yet: none are counted left, rather than a negative number.
    Player::sharedPlayer()->getPlayerCdNumMap().erase(worship::kCounter);
    // The queue for 2091 is finished and its one helper has assisted, which is why the name is
    // green at first.
    open({{2046, 0}, {2091, 0}}, {{7, 2091, 1, {{"赵云", 1}}}});
    auto* assisted = dynamic_cast<engine::Label*>(panel->boundMember("mCanbaiLayer")->childByTag(2));
    ASSERT_NE(assisted, nullptr);
    EXPECT_EQ(assisted->color(), (engine::Color{0, 255, 0}));
    EXPECT_EQ(dynamic_cast<engine::Label*>(panel->boundMember("mNum"))->string(), "0");

    // The prize taken, a friend chosen for the next worship is not shown as having assisted.
    Player::sharedPlayer()->setCanbaiQueue({});
    engine::post("-418", SCmd418{});
    driver.step();
    Player::sharedPlayer()->setCanbaiFriendList({90001});
    engine::post(worship::kCellEvent, 2091);
    driver.step();
    // The same label now shows a friend who is merely chosen, so the name is there but in white.
    EXPECT_EQ(assisted->string(), "赵云");
    EXPECT_EQ(assisted->color(), engine::kWhite);

    // A worship made alone that still waits says so, though the view of that prop hid the text.
    engine::post(worship::kCellEvent, 2046);
    driver.step();
    auto* status = panel->boundMember("mFriendName");
    ASSERT_FALSE(status->isVisible());
    // A queue for 2046 that is unfinished and has no helpers. The status text was hidden by the
    // view of the prop and has to be shown again for it.
    Player::sharedPlayer()->setCanbaiQueue({{8, 2046, 0, {}}});
    engine::post("-429", SCmd429{});
    driver.step();
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(driver.shows("正在等待好友协助……"));
}

// The queue's third value tells the two states apart: 0 waits and can be cancelled, 1 offers the
// prize. Four helpers are sent for three name places, so the fourth must not appear.
TEST_F(WorshipTest, ARunningQueueWaitsForItsFriendsAndAFinishedOneOffersItsPrize) {
    open({{2091, 0}}, {{7, 2091, 0, {{"赵云", 1}, {"貂蝉", 0}, {"吕布", 0}, {"张飞", 0}}}});
    EXPECT_TRUE(driver.shows("正在等待好友协助……"));
    EXPECT_TRUE(driver.shows("吕布"));
    EXPECT_FALSE(driver.shows("张飞")) << "three name places";
    driver.clearSent();
    ASSERT_TRUE(driver.tap("取消"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{430});

    SCmd428 finished;
    finished.canBaiPropRow = {{2091, 0}};
    finished.canBaiQueueRow = {{7, 2091, 1, {{"赵云", 1}}}};
    engine::post(SCmd428::kNotification, finished);
    driver.step();
    EXPECT_TRUE(driver.shows("协助参拜成功！ "));
    driver.clearSent();
    ASSERT_TRUE(driver.tap("领奖"));
    CCmd418 expected;
    // The prize is claimed by the prop's id, 2091, and not by the queue's own id, 7.
    expected.activityId = 109;
    expected.id = 2091;
    EXPECT_EQ(driver.sent().at(0).body, expected.pack());
    // The prize taken, the list comes back.
    Player::sharedPlayer()->setCanbaiQueue({});
    // The queue has been emptied in the player beforehand; on this answer the panel finds none and
    // changes from the worship view back to the list.
    engine::post("-418", SCmd418{});
    driver.step();
    EXPECT_TRUE(panel->boundMember("mTableLayer")->isVisible());
    EXPECT_FALSE(panel->boundMember("mCanbaiLayer")->isVisible());
}

}  // namespace
