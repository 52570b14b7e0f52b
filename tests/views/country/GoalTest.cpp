// Goals as a player meets them: the current goal's popup, one goal's panel, and the goal page with every goal.
#include <gtest/gtest.h>
#include <json/reader.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/requests/Activities.h"
#include "tests/driver/Driver.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/country/AssistantLayer.h"
#include "views/country/CountryScene.h"
#include "views/country/GoalLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

using test::findIn;

TEST(GoalRulesTest, PrizeIconsTakeTheFirstTwoInTheReadersOrder) {
    const auto icons = [](const char* text) {
        Json::Value value;
        Json::Reader().parse(text, value);
        return goals::prizeIcons(value);
    };
    // "m" sorts before "p": the silver, then the first prop by its id as text; the second prop is not shown.
    const auto shown = icons(R"({"p": {"1301": 1, "1300": 2}, "m": 3000})");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].letter, "m");
    EXPECT_EQ(shown[0].count, 3000u);
    EXPECT_EQ(shown[1].letter, "");
    EXPECT_EQ(shown[1].propId, 1300u);
    EXPECT_EQ(shown[1].count, 2u);
    EXPECT_EQ(icons(R"({"g": 20})").size(), 1u);
    EXPECT_TRUE(icons("{}").empty());
    // A negative count is that prize's complaint; the prizes after it still show.
    const auto bad = icons(R"({"g": -20, "m": 3000})");
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].count, 0u);
    EXPECT_EQ(bad[1].count, 3000u);
    EXPECT_TRUE(test::complained("table base_goal text4: -20 is no id or amount"));

    const std::vector<tables::baseGoal> rows = {{.goalId = 1}, {.goalId = 2}, {.goalId = 3}};
    EXPECT_EQ(goals::firstPage(rows, {}), 1);
    EXPECT_EQ(goals::firstPage(rows, {{1, {11, 1, 5, 3}}, {3, {13, 3, 5, 2}}}), 3);
}

class GoalTest : public testing::Test {
protected:
    GoalTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        player().getPlayerRole().roleLevel = 30;
    }
    ~GoalTest() override { player().resetPlayer(); }

    static void goalsArrive(std::vector<playerGoal> rows) {
        SCmd400 reply;
        reply.playerGoalRow = std::move(rows);
        engine::post(SCmd400::kNotification, reply);
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_F(GoalTest, ThePanelShowsProgressInRedOrGreenAndClaimsAReachedGoal) {
    auto panel = GoalWinLayer::createSelf(&scene, true);
    ASSERT_TRUE(panel);
    driver.step();
    panel->fillData(1);
    EXPECT_TRUE(driver.shows("(0/10)"));
    EXPECT_TRUE(driver.shows("初入江湖"));
    EXPECT_TRUE(driver.shows("    将人物提升到10级"));
    auto* progress = dynamic_cast<engine::Label*>(panel->boundMember("mProcessLabelTTF"));
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->color(), GoalWinLayer::kBelow);
    EXPECT_FALSE(driver.shows("领取"));

    panel->fillData(playerGoal{1000310001, 3, 7, 1});
    EXPECT_TRUE(driver.shows("(7/5)"));
    EXPECT_EQ(progress->color(), GoalWinLayer::kReachedColor);
    EXPECT_FALSE(driver.shows("领取"));

    panel->fillData(playerGoal{1000410001, 4, 1, goals::kReached});
    // The prize text is filled with the target and the progress; one silver icon and the first prop.
    ASSERT_TRUE(driver.shows("捐献1次, 得银两与干粮"));
    EXPECT_EQ(driver.findText("捐献1次, 得银两与干粮")->color(), (engine::Color{255, 255, 255}));
    EXPECT_TRUE(panel->childByTag(goals::kFirstPrizeSlot)->isVisible());
    EXPECT_TRUE(panel->childByTag(goals::kFirstPrizeSlot + 1)->isVisible());
    ASSERT_TRUE(driver.tap("领取"));
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{401});
    CCmd401 expected;
    expected.playerGoalId = 1000410001;
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
}

TEST_F(GoalTest, TheCurrentGoalIsTheFirstNotClaimedAndItsPopupMovesOnWhenClaimed) {
    player().getPlayerGoalRow() = {{11, 1, 10, goals::kClaimed}, {12, 2, 1, goals::kReached}};
    uint32_t state = 99;
    EXPECT_EQ(GoalLayer::test(state, false), 2u);
    EXPECT_EQ(state, goals::kReached);
    player().getPlayerGoalRow() = {{11, 1, 10, goals::kClaimed}};
    EXPECT_EQ(GoalLayer::test(state, false), 2u);
    EXPECT_EQ(state, 0u);

    player().getPlayerGoalRow() = {{11, 1, 10, goals::kClaimed}, {12, 2, 1, goals::kReached}};
    ASSERT_EQ(GoalLayer::test(true), 2u);
    driver.step();
    GoalLayer* popup = findIn<GoalLayer>(scene);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->goalId(), 2u);
    // A change that is not the claim leaves the popup as it is.
    goalsArrive({{13, 3, 2, 1}});
    driver.step();
    EXPECT_EQ(findIn<GoalLayer>(scene), popup);
    goalsArrive({{12, 2, 1, goals::kClaimed}});
    driver.step();
    popup = findIn<GoalLayer>(scene);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->goalId(), 3u);

    // Every goal claimed: nothing opens, and the claim of the last closes the popup for good.
    std::vector<playerGoal> all;
    for (uint32_t id = 1; id <= 5; ++id) all.push_back({10 + id, id, 1, goals::kClaimed});
    goalsArrive(all);
    driver.step();
    EXPECT_EQ(findIn<GoalLayer>(scene), nullptr);
    EXPECT_EQ(GoalLayer::test(true), 0u);
    driver.step();
    EXPECT_EQ(findIn<GoalLayer>(scene), nullptr);
}

TEST_F(GoalTest, TheGoalPageOpensOnTheFirstReachedGoalAndItsCloseButtonsKeepTheScene) {
    player().getPlayerGoalRow() = {{11, 1, 10, goals::kClaimed}, {13, 3, 5, goals::kReached}};
    auto country = CountryScene::create();
    engine::director().replaceScene(country);
    driver.step();
    ASSERT_TRUE(driver.tap("目标"));
    driver.step();
    auto* page = dynamic_cast<GoalNode*>(country->page(country::kGoalPage));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->list());
    // The third goal is the third page, counted from 1.
    EXPECT_EQ(page->list()->currentIndex(), 2);
    EXPECT_EQ(page->list()->getTableView()->getPageIndex(), 3);

    // The bar stays ahead of the page's touches.
    ASSERT_TRUE(driver.tap("国王"));
    EXPECT_EQ(country->currentPage(), country::kKingPage);
    ASSERT_TRUE(driver.tap("目标"));
    EXPECT_TRUE(page->isOnStage());

    // A panel's close inside the list leaves the list's cell where it is.
    GoalWinLayer* panel = findIn<GoalWinLayer>(*page->list());
    ASSERT_TRUE(panel);
    engine::Node* cell = panel->parent();
    panel->close(nullptr);
    EXPECT_EQ(panel->parent(), cell);
    EXPECT_TRUE(cell->isOnStage());

    // The page's own close takes the page out, not the scene, and choosing it again brings it back.
    page->onGoal(nullptr);
    EXPECT_EQ(engine::director().runningScene(), country.get());
    EXPECT_FALSE(page->isOnStage());
    ASSERT_TRUE(driver.tap("国王"));
    ASSERT_TRUE(driver.tap("目标"));
    EXPECT_EQ(country->page(country::kGoalPage), page);
    EXPECT_TRUE(page->isOnStage());

    // Claiming refills the list where it stands.
    goalsArrive({{13, 3, 5, goals::kClaimed}});
    driver.step();
    EXPECT_EQ(page->list()->currentIndex(), 0);
}

TEST_F(GoalTest, ThePagesCloseItemTakesThePageOutAndATagZeroSenderClosesWhatHoldsIt) {
    auto tagZero = engine::make<engine::Node>();
    tagZero->setTag(0);
    // Inside the assistant: the close item (tag 1) takes the page out and the assistant stays; a sender of tag 0
    // closes the assistant.
    auto assistant = AssistantLayer::createSelf(&scene, true);
    ASSERT_TRUE(assistant);
    driver.step();
    assistant->goal(nullptr);
    GoalNode* page = assistant->goalPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isOnStage());
    ASSERT_TRUE(driver.tapMember("mMenuItemImage"));
    EXPECT_FALSE(page->isOnStage());
    EXPECT_TRUE(assistant->isOnStage());
    assistant->goal(nullptr);
    ASSERT_TRUE(page->isOnStage());
    page->onGoal(tagZero.get());
    EXPECT_EQ(assistant->parent(), nullptr);

    // Right on a scene, a sender of tag 0 has nothing to close: the scene is no one's child, and the page stays.
    auto country = CountryScene::create();
    engine::director().replaceScene(country);
    driver.step();
    ASSERT_TRUE(driver.tap("目标"));
    auto* goals = dynamic_cast<GoalNode*>(country->page(country::kGoalPage));
    ASSERT_TRUE(goals);
    goals->onGoal(tagZero.get());
    EXPECT_TRUE(goals->isOnStage());
    EXPECT_EQ(engine::director().runningScene(), country.get());
}

TEST_F(GoalTest, TheGoalListStandsOnItsCurrentGoalInTheMiddleAndKeepsItThroughARefill) {
    // The goal table holds five goals; a page is 230 wide in a list 300 wide, so the current goal's page begins 35
    // in from the list's left, also for the first and the last goal, and a refill leaves it there.
    const auto claimed = [](uint32_t first, uint32_t last) {
        std::vector<playerGoal> rows;
        for (uint32_t id = first; id <= last; ++id) rows.push_back({10 + id, id, 1, goals::kClaimed});
        return rows;
    };
    struct Case {
        const char* what;
        std::vector<playerGoal> records;
        int index;
    };
    std::vector<Case> cases = {{"no prize waits", {}, 0}, {"the third waits", {{13, 3, 5, goals::kReached}}, 2}};
    cases.push_back({"the last waits", claimed(1, 4), 4});
    cases.back().records.push_back({15, 5, 1000, goals::kReached});
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        player().getPlayerGoalRow() = one.records;
        auto page = GoalNode::createSelf(&scene, true);
        ASSERT_TRUE(page);
        driver.step();
        TableViewExt* table = page->list()->getTableView();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->position(), (engine::Vec2{10, 80}));
        const engine::Vec2 offset{35.f - static_cast<float>(one.index) * 230.f, 0};
        EXPECT_EQ(table->contentOffset(), offset);
        EXPECT_EQ(table->getPageIndex(), one.index + 1);
        goalsArrive({{16, 1, 1, 1}});
        driver.step();
        EXPECT_EQ(table->contentOffset(), offset);
        page->removeFromParent();
    }
}

TEST_F(GoalTest, TheGoalListHoldsTheWholeTableAfterOneGoalWasLookedUp) {
    // A popup opened on one goal has cached that row alone; the list still reads every goal.
    auto popup = GoalLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    popup->fillData(2);
    popup->removeFromParent();
    auto page = GoalNode::createSelf(&scene, true);
    ASSERT_TRUE(page);
    driver.step();
    EXPECT_EQ(page->list()->getTableView()->cellCount(), 5);
    EXPECT_EQ(page->list()->getTableView()->getPageNum(), 5);
}

}  // namespace
