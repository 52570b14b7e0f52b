// The daily assistant as a player meets it: the order of the activities, what each row shows and what its button
// does.
#include <gtest/gtest.h>
#include <json/reader.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Missions.h"
#include "tests/driver/Driver.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/common/AssistantTopCell.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/country/AssistantLayer.h"
#include "views/country/AssistantRules.h"
#include "views/country/GoalLayer.h"

namespace {

using assistant::CounterRow;
using assistant::RowState;

Player& player() {
    return *Player::sharedPlayer();
}

using test::findIn;

TEST(AssistantRulesTest, OpenThenLockedThenFinishedEachByOrderKeepingEqualOrders) {
    // id: counted, order, function, menu, action
    const std::map<uint32_t, CounterRow> rows = {
        {1, {1, 1, 5, 10, 1, 1}},  // open, order 5
        {2, {2, 1, 5, 11, 1, 1}},  // open, order 5 too: both stay
        {3, {3, 1, 1, 12, 1, 1}},  // finished
        {4, {4, 0, 9, 13, 1, 1}},  // function closed
        {5, {5, 1, 2, 10, 0, 1}},  // no menu: not listed
        {6, {6, 0, 3, 10, 1, 3}},  // not counted, a claim: open
        {7, {7, 1, 0, 13, 1, 3}},  // a claim is not locked by its function
    };
    const std::map<uint8_t, playerCdNum> counters = {{3, {3, 5, 0, 5, 1}}, {1, {1, 5, 0, 5, 0}}};
    Json::Value ids;
    Json::Reader().parse("[1, 2, 3, 4, 5, 6, 7]", ids);
    const auto order = assistant::orderedCounters(
        ids, [&](uint32_t id) { return rows.at(id); }, counters, [](uint16_t funId) { return funId != 13; });
    EXPECT_EQ(order, (std::vector<uint32_t>{7, 6, 1, 2, 4, 3}));

    struct Case {
        CounterRow row;
        playerCdNum record;
        bool opened;
        RowState state;
    };
    const Case cases[] = {
        {{1, 1, 0, 0, 1, 3}, {1, 2, 0, 3, 0}, true, RowState::InProgress},
        {{1, 1, 0, 0, 1, 1}, {1, 5, 0, 5, 0}, true, RowState::PrizeDue},
        {{1, 1, 0, 0, 1, 1}, {1, 5, 0, 5, 1}, true, RowState::Finished},
        {{1, 1, 0, 0, 1, 1}, {1, 0, 0, 5, 0}, false, RowState::Locked},
        {{1, 1, 0, 0, 1, 3}, {1, 0, 0, 5, 0}, false, RowState::InProgress},
        {{1, 0, 0, 0, 1, 1}, {}, true, RowState::NotCounted},
        {{1, 0, 0, 0, 1, 1}, {}, false, RowState::Locked},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(assistant::rowState(c.row, c.record, c.opened), c.state)
            << c.record.usedNum << "/" << c.record.maxNum << " taken " << int{c.record.fetchFlag};
    }

    EXPECT_EQ(assistant::resourceLetter(1), "g");
    EXPECT_EQ(assistant::resourceLetter(2), "m");
    EXPECT_EQ(assistant::resourceLetter(6), "s");
    EXPECT_EQ(assistant::resourceLetter(0), "");
    EXPECT_EQ(assistant::resourceLetter(7), "");
}

class AssistantTest : public testing::Test {
protected:
    AssistantTest() {
        player().resetPlayer();
        player().getPlayerRole().roleLevel = 30;
        player().getPlayFuncRow() = {52, 91, 172};
    }
    ~AssistantTest() override { player().resetPlayer(); }

    AssistantCell& cell(uint32_t counterId) {
        mCell = AssistantCell::createSelf(&scene, true);
        driver.step();
        mCell->set(counterId);
        return *mCell;
    }
    bool shown(std::string_view member) const {
        auto* node = mCell->boundMember(member);
        return node && node->isVisible();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<AssistantCell> mCell;
};

TEST_F(AssistantTest, AUsedUpCounterClaimsItsPrizeAndAClaimActivityMakesAUse) {
    auto& counters = player().getPlayerCdNumMap();
    // The arena's challenges, all made, the prize waiting: the claim button sends 242, not the row's own action.
    counters[7] = {7, 10, 0, 10, 0};
    AssistantCell& arena = cell(7);
    EXPECT_TRUE(arena.claimable());
    EXPECT_TRUE(driver.shows("10/10"));
    EXPECT_TRUE(shown("mKe"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(arena.boundMember("mGong"))->color(), assistant::kActive);
    arena.onGoToMenu(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{242});

    // Taken: the done mark, no button.
    counters[7].fetchFlag = 1;
    arena.set(7);
    EXPECT_FALSE(arena.claimable());
    EXPECT_TRUE(shown("mDone"));
    EXPECT_FALSE(shown("mMenu"));

    // The alliance's donations, a claim activity with uses left: "(可领取)" after the name, and 241.
    player().getPlayFuncRow().push_back(201);
    player().getPlayerRole().allianceId = 1;
    counters[25] = {25, 2, 0, 3, 0};
    AssistantCell& donation = cell(25);
    EXPECT_TRUE(shown("mKe"));
    EXPECT_TRUE(driver.shows("(可领取)"));
    driver.clearSent();
    donation.onGoToMenu(nullptr);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{241});
    CCmd241 expected;
    expected.cdNumId = 25;
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
}

TEST_F(AssistantTest, TheAllianceActivityWithoutAnAllianceSaysSoAndStillGoesToTheAllianceMenu) {
    int alliance = 0;
    engine::Observers observers;
    observers.add("MENU_ID_ALLIANCE", [&] { ++alliance; });
    player().getPlayerCdNumMap()[7] = {7, 1, 0, 10, 0};
    AssistantCell& row = cell(7);
    row.setMenuId(201);
    row.onGoToMenu(nullptr);
    driver.step();
    EXPECT_EQ(alliance, 1);
    auto* box = findIn<MessageBoxLayer>(scene);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "你还没有加入任何联盟");
}

TEST_F(AssistantTest, AClosedFunctionShowsItsOpeningLevelInGrey) {
    player().getPlayFuncRow() = {};
    AssistantCell& escort = cell(2);
    EXPECT_TRUE(driver.shows("该功能将在人物14级时开启 "));
    EXPECT_TRUE(shown("mUnopen"));
    EXPECT_FALSE(shown("mMenu"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(escort.boundMember("mName"))->color(), assistant::kInactive);
}

TEST_F(AssistantTest, TheListFollowsTheCategoryAndTheGoalButtonShowsTheGoalPage) {
    auto& counters = player().getPlayerCdNumMap();
    counters[2] = {2, 1, 0, 5, 0};
    counters[7] = {7, 10, 0, 10, 1};
    counters[29] = {29, 3, 0, 10, 0};
    auto popup = AssistantLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    driver.step();
    auto* list = findIn<AssistantTableViewDelegate>(*popup);
    ASSERT_TRUE(list);
    // Daily category: the daily missions have no menu and are not listed; the escort's rows are open, travel, the
    // elite and the beauties' locked rows follow in their order, and the arena's finished row goes last.
    EXPECT_EQ(list->getTableViewData(), (std::vector<uint32_t>{2, 3, 21, 23, 24, 26, 7}));
    engine::post(assistant::kClickTop, 2);
    driver.step();
    EXPECT_EQ(list->category(), 2);
    EXPECT_EQ(list->getTableViewData(), (std::vector<uint32_t>{25, 48}));
    // Any run of counters is put in the order of their rows.
    EXPECT_EQ(list->changeOrder({3, 2, 21, 23}), (std::vector<uint32_t>{21, 23, 2, 3}));

    // A row's button tells the list its place, so that the reply refills that row.
    player().getPlayFuncRow().push_back(201);
    engine::TableViewCell* shown = list->getTableView()->cellAtIndex(1);
    ASSERT_TRUE(shown);
    AssistantCell* second = findIn<AssistantCell>(*shown);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getCdNumId(), 48);
    second->onGoToMenu(nullptr);
    EXPECT_EQ(list->getNum(), 1);

    // The goal button shows the goal page inside the popup.
    popup->goal(nullptr);
    ASSERT_TRUE(popup->goalPage());
    EXPECT_EQ(popup->goalPage()->parent(), popup.get());
}

// The badge counts by the counter's limit column, as the rows do: a prize waiting at the limit (not past it), or uses
// left of a claim activity.
TEST_F(AssistantTest, ACategoryCountsThePrizesWaitingAndTheClaimsLeft) {
    auto& counters = player().getPlayerCdNumMap();
    // The category's other counters are under way, and the other category's second claim activity is finished.
    for (const uint8_t id : {3, 21, 23, 24, 26}) counters[id] = {id, 1, 0, 5, 0};
    counters[48] = {48, 5, 0, 5, 1};
    counters[2] = {2, 6, 0, 5, 0};     // past its limit: not counted
    counters[7] = {7, 10, 0, 10, 0};   // the arena's prize waits
    counters[29] = {29, 3, 0, 10, 0};  // under way, a go-to
    counters[25] = {25, 2, 0, 3, 0};   // a claim with a use left
    auto tab = AssistantTopCell::createSelf(&scene, true);
    ASSERT_TRUE(tab);
    driver.step();
    tab->set(uint8_t{1});
    EXPECT_TRUE(tab->bubble()->isVisible());
    EXPECT_EQ(tab->count()->string(), "1");
    EXPECT_EQ(tab->name()->string(), "日常");
    // The name is the row's second column, the icon its third.
    ASSERT_TRUE(tab->icon()->texture());
    EXPECT_EQ(tab->icon()->texture(), engine::Sprite::create("assistant/type_1.png")->texture());
    tab->set(uint8_t{2});
    EXPECT_EQ(tab->count()->string(), "1");
    counters[7].fetchFlag = 1;
    counters[25].usedNum = 3;
    tab->set(uint8_t{1});
    EXPECT_FALSE(tab->bubble()->isVisible());
    EXPECT_EQ(tab->count()->string(), "");
    // Used up, the claim activity's prize waits in its turn.
    tab->set(uint8_t{2});
    EXPECT_EQ(tab->count()->string(), "1");
}

// A counter the server has sent no record of reads as all zeros, as its row does: no uses of no limit, the prize not
// taken, so it counts as a prize waiting.
TEST_F(AssistantTest, ACounterWithoutARecordCountsAsItsRowShowsIt) {
    auto& counters = player().getPlayerCdNumMap();
    counters[25] = {25, 1, 0, 3, 0};  // a claim with uses left
    auto tab = AssistantTopCell::createSelf(&scene, true);
    ASSERT_TRUE(tab);
    driver.step();
    tab->set(uint8_t{2});
    EXPECT_EQ(tab->count()->string(), "2");  // 25, and 48 without a record
    player().getPlayFuncRow().push_back(201);
    EXPECT_TRUE(cell(48).claimable());
}

}  // namespace
