// The country as a player meets it: the scene's pages, the country choice, the building pages and their donations,
// and the donation ranking.
#include <functional>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Country.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "tests/driver/Driver.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/country/AssistantLayer.h"
#include "views/country/CountryBuildLayer.h"
#include "views/country/CountryDonateRankLayer.h"
#include "views/country/CountryRules.h"
#include "views/country/CountryScene.h"
#include "views/country/CountrySelectLayer.h"
#include "views/country/GoalLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

using test::findIn;

std::string textOf(engine::Node* parent, int tag) {
    auto* label = parent ? parent->childByTag<engine::Label>(tag) : nullptr;
    return label ? label->string() : "(none)";
}

Json::Value json(const char* text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// ---- the rules ----

TEST(CountryRulesTest, BonusRowsTakeTheFirstTwoAttributesInTheReadersOrder) {
    struct Case {
        const char* table;
        double factor;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    const Case cases[] = {
        {R"({"2": {"attack": 0.05}})", 1, {{"attack", "5.0%"}}},
        {R"({"1": {"attack": 0.05}})", 1, {{"attack", "5.0"}}},
        // Kinds and attributes in the order of their names as text; a third attribute is not shown.
        {R"({"2": {"hp": 0.01, "crit": 0.02}, "1": {"speed": 0.5}})", 1, {{"speed", "50.0"}, {"crit", "2.0%"}}},
        // A level's factor multiplies the number.
        {R"({"2": {"attack": 0.01}})", 2, {{"attack", "2.0%"}}},
        // A kind other than 1 or 2 names its attribute with a blank value.
        {R"({"3": {"hit": 0.01}})", 1, {{"hit", " "}}},
        {"{}", 1, {}},
    };
    for (const Case& c : cases) {
        const auto bonuses = country::firstBonuses(json(c.table));
        ASSERT_EQ(bonuses.size(), c.rows.size()) << c.table;
        for (size_t i = 0; i < bonuses.size(); ++i) {
            EXPECT_EQ(bonuses[i].attribute, c.rows[i].first) << c.table;
            EXPECT_EQ(country::bonusValue(bonuses[i], c.factor, ""), c.rows[i].second) << c.table;
        }
    }
}

TEST(CountryRulesTest, PagesAndOwnRank) {
    EXPECT_EQ(country::pageOfCountry(country::kPageCountries, 4), 3);
    EXPECT_EQ(country::pageOfCountry(country::kPageCountries, 2), 1);
    EXPECT_EQ(country::pageOfCountry(country::kPageCountries, 1), 0);
    EXPECT_EQ(country::pageOfCountry(country::kPageCountries, 0), 0);
    std::map<uint32_t, playerRankDonate> ranking{{7, {7, "青云客", 30, 10}}, {2, {2, "醉清风", 40, 99}}};
    EXPECT_EQ(country::ownRank(ranking, "青云客"), 7u);
    EXPECT_EQ(country::ownRank(ranking, "无名"), std::nullopt);
}

// ---- the screens ----

class CountryTest : public testing::Test {
protected:
    CountryTest() {
        player().resetPlayer();
        auto& role = player().getPlayerRole();
        role.playerId = 10001;
        role.roleName = "青云客";
        role.roleLevel = 30;
        role.countryId = 4;
    }
    ~CountryTest() override { player().resetPlayer(); }

    static void buildings(bool withOwn) {
        SCmd650 reply;
        for (uint8_t id = 2; id <= 7; ++id) {
            if (withOwn || id != player().getPlayerRole().countryId) reply.countryBuildRow.push_back({id, 3, 120});
        }
        engine::post(SCmd650::kNotification, reply);
    }
    static void ranking(std::vector<playerRankDonate> rows) {
        SCmd381 reply;
        reply.playerRankDonateRow = std::move(rows);
        engine::post(SCmd381::kNotification, reply);
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_F(CountryTest, TheSceneShowsOnePageAtATimeAndKeepsThePagesItBuilt) {
    auto country = CountryScene::create();
    ASSERT_TRUE(country);
    engine::director().replaceScene(country);
    driver.step();
    EXPECT_EQ(country->currentPage(), country::kBuildingsPage);
    engine::Node* buildingsPage = country->page(country::kBuildingsPage);
    ASSERT_TRUE(buildingsPage);
    EXPECT_EQ(buildingsPage->parent(), country.get());

    ASSERT_TRUE(driver.tap("国王"));
    engine::Node* king = country->page(country::kKingPage);
    ASSERT_TRUE(king);
    EXPECT_TRUE(king->isOnStage());
    // The hidden page leaves the stage, so its touches go with it; it is kept for later.
    EXPECT_FALSE(buildingsPage->isOnStage());

    ASSERT_TRUE(driver.tap("建设"));
    EXPECT_EQ(country->page(country::kBuildingsPage), buildingsPage);
    EXPECT_TRUE(buildingsPage->isOnStage());
    EXPECT_FALSE(king->isOnStage());

    // The same page again changes nothing; an id out of range hides every page.
    country->setCurLayer(country::kBuildingsPage);
    EXPECT_TRUE(buildingsPage->isOnStage());
    country->setCurLayer(300);
    EXPECT_FALSE(buildingsPage->isOnStage());
    EXPECT_FALSE(king->isOnStage());
}

// The assistant and the goal page close themselves with their own buttons; their item brings them back, also while
// the bar still marks them as the page shown.
TEST_F(CountryTest, APageClosedByItsOwnButtonComesBackWhenItsItemIsTapped) {
    auto country = CountryScene::create();
    engine::director().replaceScene(country);
    driver.step();
    auto* bar = country->childByTag<CountryMenuLayer>(CountryScene::kMenuTag);
    ASSERT_TRUE(bar);
    // The bar's item of a page: the pages have words of their own that match the items'.
    const auto tapItem = [&](int page) {
        engine::Node* item = bar->menu()->childByTag(page);
        driver.tapAt(item->convertToWorldSpace({item->contentSize().width / 2, item->contentSize().height / 2}));
        driver.step();
    };
    tapItem(country::kAssistantPage);
    auto* assistant = dynamic_cast<AssistantLayer*>(country->page(country::kAssistantPage));
    ASSERT_TRUE(assistant);
    assistant->close(nullptr);
    EXPECT_FALSE(assistant->isOnStage());
    tapItem(country::kAssistantPage);
    EXPECT_EQ(country->page(country::kAssistantPage), assistant);
    EXPECT_TRUE(assistant->isOnStage());

    tapItem(country::kGoalPage);
    auto* goals = dynamic_cast<GoalNode*>(country->page(country::kGoalPage));
    ASSERT_TRUE(goals);
    EXPECT_FALSE(assistant->isOnStage());
    ASSERT_TRUE(driver.tapMember("mMenuItemImage"));
    EXPECT_FALSE(goals->isOnStage());
    EXPECT_EQ(country->currentPage(), country::kGoalPage);
    tapItem(country::kGoalPage);
    EXPECT_EQ(country->page(country::kGoalPage), goals);
    EXPECT_TRUE(goals->isOnStage());
    // Shown, the same item changes nothing.
    tapItem(country::kGoalPage);
    EXPECT_EQ(country->page(country::kGoalPage), goals);
    EXPECT_TRUE(goals->isOnStage());
}

TEST_F(CountryTest, TheMenuBarPutsTheHighlightOnThePagesItemAnd210StandsForTheAssistant) {
    auto country = CountryScene::create();
    engine::director().replaceScene(country);
    driver.step();
    auto* bar = country->childByTag<CountryMenuLayer>(CountryScene::kMenuTag);
    ASSERT_TRUE(bar);
    const auto itemCentre = [bar](int tag) {
        engine::Node* item = bar->menu()->childByTag(tag);
        return bar->convertToNodeSpace(item->convertToWorldSpace(
            {item->contentSize().width * item->anchor().x, item->contentSize().height * item->anchor().y}));
    };
    EXPECT_EQ(bar->highlight()->position(), itemCentre(country::kBuildingsPage));
    bar->setCurLayer(country::kSceneId);
    EXPECT_EQ(bar->highlight()->position(), itemCentre(country::kAssistantPage));
    EXPECT_EQ(country->currentPage(), country::kAssistantPage);
}

TEST_F(CountryTest, ChoosingACountryShowsItsBonusesAsksAndSendsTheChoice) {
    player().getPlayerRole().countryId = 0;
    auto popup = CountrySelectLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    driver.step();
    auto* commitNode = dynamic_cast<engine::Node*>(popup->boundMember("mCommitNode"));
    ASSERT_TRUE(commitNode);
    const float away = commitNode->position().x;

    ASSERT_TRUE(driver.tap("秦国"));
    driver.wait(0.2f);
    EXPECT_EQ(popup->selected(), 7);
    EXPECT_LT(commitNode->position().x, CountrySelectLayer::kDetailInView);
    // Qin's table: kind 1 attack 0.5, then kind 2 attack 0.01 (its crit is the third and is not shown).
    EXPECT_EQ(textOf(commitNode, 10), "攻击 + ");
    EXPECT_EQ(textOf(commitNode, 11), "50.0");
    EXPECT_EQ(textOf(commitNode, 20), "攻击 + ");
    EXPECT_EQ(textOf(commitNode, 21), "1.0%");

    // Another country with one attribute blanks the second row.
    popup->backSelectCountry(nullptr);
    driver.wait(0.2f);
    ASSERT_TRUE(driver.tap("楚国"));
    driver.wait(0.2f);
    EXPECT_EQ(textOf(commitNode, 10), "生命 + ");
    EXPECT_EQ(textOf(commitNode, 20), " ");
    EXPECT_EQ(textOf(commitNode, 21), " ");

    ASSERT_TRUE(driver.tap("加入"));
    driver.step();
    EXPECT_TRUE(driver.sentNumbers().empty());
    auto* box = findIn<MessageBoxLayer>(scene);
    ASSERT_TRUE(box);
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{641});
    CCmd641 expected;
    expected.countryId = 5;
    EXPECT_EQ(driver.sent()[0].body, expected.pack());

    // Back with the detail in view slides back; a second back closes.
    popup->back(nullptr);
    driver.wait(0.2f);
    EXPECT_FLOAT_EQ(commitNode->position().x, away);
    EXPECT_EQ(popup->parent(), &scene);
    popup->back(nullptr);
    EXPECT_EQ(popup->parent(), nullptr);
}

// The box that asks before joining lies on the popup, above its panels; only its own confirm closes it. The layout's
// own join item sends at once and leaves an open box as it is. When the popup leaves, its menus end at 10.
TEST_F(CountryTest, TheJoinBoxLiesOnThePopupAndOnlyItsConfirmClosesIt) {
    player().getPlayerRole().countryId = 0;
    auto popup = CountrySelectLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    driver.step();
    ASSERT_TRUE(driver.tap("魏国"));
    driver.wait(0.2f);
    ASSERT_TRUE(driver.tap("加入"));
    driver.step();
    auto* box = findIn<MessageBoxLayer>(scene);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), popup.get());

    auto* commitMenu = dynamic_cast<engine::Menu*>(popup->boundMember("mCommitMenu"));
    ASSERT_TRUE(commitMenu);
    auto* commitItem = commitMenu->childByTag<engine::MenuItem>(1);
    ASSERT_TRUE(commitItem);
    commitItem->activate();
    driver.step();
    CCmd641 expected;
    expected.countryId = 3;
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{641});
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
    EXPECT_EQ(findIn<MessageBoxLayer>(scene), box);

    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{641, 641}));
    EXPECT_EQ(findIn<MessageBoxLayer>(scene), nullptr);

    std::vector<engine::TouchNode*> touched;
    for (const char* member : {"mSelectCountryMenu", "mBackMenu", "mCommitMenu", "mCommitBtn"})
        touched.push_back(dynamic_cast<engine::TouchNode*>(popup->boundMember(member)));
    for (engine::TouchNode* node : touched) {
        ASSERT_TRUE(node);
        EXPECT_EQ(node->touchPriority(), CountrySelectLayer::kTouchPriority);
    }
    popup->removeFromParent(false);
    for (engine::TouchNode* node : touched) EXPECT_EQ(node->touchPriority(), 10);
}

TEST_F(CountryTest, TheOwnPageDonatesWhatTheStepperSaysAndShowsItsPlaceInTheRanking) {
    player().getPlayerResource().countryMoney = 0;
    buildings(true);
    auto list = CountryBuilderTableViewDelegate::create();
    scene.addChild(list);
    driver.wait(0.3f);
    // Country 4 is the third page.
    EXPECT_EQ(list->getTableView()->getPageIndex(), 3);
    auto* own = findIn<CountryBuildLayer>(*list);
    ASSERT_TRUE(own);
    auto* donate = dynamic_cast<engine::ControlButton*>(own->boundMember("mDonateButton"));
    ASSERT_TRUE(donate);
    EXPECT_FALSE(donate->isEnabled());
    EXPECT_EQ(own->stepper()->value(), 0);
    EXPECT_TRUE(driver.shows("(未上榜)"));

    SCmd120 resources;
    resources.playerCountryMoney = 500;
    resources.playerCountryMoneyDonate = 80;
    engine::post(SCmd120::kNotification, resources);
    driver.step();
    EXPECT_TRUE(donate->isEnabled());
    EXPECT_EQ(own->stepper()->value(), 500);
    EXPECT_TRUE(driver.shows("80"));
    own->stepper()->setValue(0, true);
    EXPECT_FALSE(donate->isEnabled());
    own->stepper()->setValue(120, true);
    EXPECT_TRUE(donate->isEnabled());
    driver.clearSent();
    own->donate(nullptr);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{651});
    CCmd651 expected;
    expected.playerCountryMoney = 120;
    EXPECT_EQ(driver.sent()[0].body, expected.pack());

    ranking({{1, "醉清风", 40, 900}, {7, "青云客", 30, 120}});
    driver.step();
    EXPECT_TRUE(driver.shows("第7名"));
    // An empty ranking leaves the label as it was.
    ranking({});
    driver.step();
    EXPECT_TRUE(driver.shows("第7名"));
}

TEST_F(CountryTest, TheListAsksAgainAFewTimesForTheOwnBuildingAndShowsTheOtherCountriesLevels) {
    auto list = CountryBuilderTableViewDelegate::create();
    scene.addChild(list);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{650});
    // A reply without the own country's record is answered with another request, three in all while the list stays.
    buildings(false);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{650, 650}));
    for (int i = 0; i < 3; ++i) buildings(false);
    driver.step(3);
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{650, 650, 650}));
    EXPECT_EQ(findIn<CountryBuildLayer>(*list), nullptr);

    buildings(true);
    driver.step();
    ASSERT_TRUE(findIn<CountryBuildLayer>(*list));
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{650, 650, 650}));
    // Level 3 with 120 of 800 + 400 * 4 + 80 * 16 to the next.
    EXPECT_TRUE(driver.shows("( 120 / 3680 )"));
}

TEST_F(CountryTest, ABuildingUpdateKeepsThePageInViewAndAnotherCountrysDonateGoesHome) {
    buildings(true);
    auto list = CountryBuilderTableViewDelegate::create();
    scene.addChild(list);
    driver.wait(0.3f);
    TableViewExt* table = list->getTableView();
    ASSERT_EQ(table->getPageIndex(), 3);
    // The fifth page, another country's, is in view when the buildings change.
    table->moveToPage(5, engine::winSize(), 0.1f);
    driver.wait(0.3f);
    const engine::Vec2 offset = table->contentOffset();
    buildings(true);
    driver.wait(0.3f);
    EXPECT_EQ(table->getPageIndex(), 5);
    EXPECT_EQ(table->contentOffset(), offset);
    CountryBuildOtherLayer* shown = nullptr;
    std::function<void(engine::Node&)> look = [&](engine::Node& node) {
        auto* page = dynamic_cast<CountryBuildOtherLayer*>(&node);
        if (page && page->countryId() == 6) shown = page;
        for (const auto& child : node.children()) look(*child);
    };
    look(*list);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(shown->boundMember("mGongXianSelfLabelTTF"))->string(), "120");
    // Its donate button takes the list back to the own country.
    shown->donate(nullptr);
    driver.wait(0.3f);
    EXPECT_EQ(table->getPageIndex(), 3);
}

TEST_F(CountryTest, TheOwnPageShowsTheBonusesOfTheRolesCountryAsItStandsAtEachUpdate) {
    // Built before the role has joined: the rows follow the country it then joins.
    player().getPlayerRole().countryId = 0;
    auto own = CountryBuildLayer::createSelf(&scene, true);
    driver.step();
    player().getPlayerRole().countryId = 4;
    buildings(true);
    engine::post(SCmd120::kNotification, SCmd120{});
    driver.step();
    engine::Node* rows = own->boundMember("mBuildAddValueNode");
    // Level 3 multiplies by 9; "crit" comes before "hit" in the reader's order.
    EXPECT_EQ(textOf(rows, 10), "暴击");
    EXPECT_EQ(textOf(rows, 11), " + 9.0%");
    EXPECT_EQ(textOf(rows, 20), "命中");
    EXPECT_EQ(textOf(rows, 21), " + 9.0%");
}

TEST(CountryListTest, ReadsTheWholeCountryTableAndKeepsItsArrowsAtTheirHeightOnATallScreen) {
    test::Driver driver({.width = 320, .height = 640});
    BaseScene& scene = driver.newScene();
    auto list = CountryBuilderTableViewDelegate::create();
    scene.addChild(list);
    driver.step();
    EXPECT_TRUE(tables::BaseCountry::sharedBaseCountry().loadedWhole());
    EXPECT_EQ(list->countries(), (std::vector<uint8_t>{2, 3, 4, 5, 6, 7}));
    std::vector<engine::Sprite*> arrows;
    for (const auto& child : list->children()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) arrows.push_back(sprite);
    }
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0]->position(), (engine::Vec2{0, 240}));
    EXPECT_EQ(arrows[0]->anchor(), (engine::Vec2{0, 0.5}));
    EXPECT_EQ(arrows[1]->position(), (engine::Vec2{320, 240}));
    EXPECT_EQ(arrows[1]->anchor(), (engine::Vec2{1, 0.5}));
    EXPECT_TRUE(arrows[1]->isFlippedX());
    // Added after the list, so drawn above it.
    EXPECT_EQ(list->children().back().get(), arrows[1]);
}

TEST_F(CountryTest, TheRankingShowsTheFirstRowOnTopAndFollowsEachReply) {
    ranking({{1, "醉清风", 40, 9800}, {2, "柳如烟", 36, 7600}, {3, "青云客", 30, 3400}});
    driver.step();
    auto popup = CountryDonateRankLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    driver.step();
    popup->questDonateRankWithId(5);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{381});
    CountryRankListTableViewDelegate* list = popup->list();
    ASSERT_TRUE(list);
    const auto top = [&] {
        engine::Node* first = driver.findText("醉清风");
        engine::Node* last = driver.findText("青云客");
        return first && last && first->convertToWorldSpace({}).y > last->convertToWorldSpace({}).y;
    };
    EXPECT_TRUE(top());
    ranking({{1, "秦风", 33, 500}});
    driver.step();
    EXPECT_TRUE(driver.shows("秦风"));
    EXPECT_FALSE(driver.shows("醉清风"));
    ranking({});
    driver.step();
    EXPECT_FALSE(driver.shows("秦风"));
    popup->menuRankReturn(nullptr);
    EXPECT_EQ(popup->parent(), nullptr);
}

// Open, the popup's menu and list hear touches ahead of its blocker; closed, the menu rests at 0.
TEST_F(CountryTest, TheRankingTakesEveryTouchWhileOpenAndLeavesItsMenuAt0) {
    auto popup = CountryDonateRankLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    driver.step();
    auto* menu = dynamic_cast<engine::Menu*>(popup->boundMember("mMenu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->touchPriority(), CountryDonateRankLayer::kTouchPriority);
    EXPECT_EQ(popup->list()->getTableView()->touchPriority(), CountryDonateRankLayer::kListPriority);
    popup->removeFromParent(false);
    EXPECT_EQ(menu->touchPriority(), 0);
}

// Rows that scroll into view are shown in the cells of rows that left it: each keeps its own rank, name and amount.
TEST_F(CountryTest, ARankingLongerThanTheListShowsEachRowWholeAtBothEnds) {
    std::vector<playerRankDonate> rows;
    for (uint32_t rank = 1; rank <= 40; ++rank)
        rows.push_back({rank, "捐献者" + std::to_string(rank), 30, 5000 + rank});
    ranking(rows);
    auto popup = CountryDonateRankLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    driver.step(20);
    TableViewExt* table = popup->list()->getTableView();
    const auto rowShows = [&](uint32_t rank) {
        engine::Node* rankText = driver.findText(std::to_string(rank));
        engine::Node* name = driver.findText("捐献者" + std::to_string(rank));
        engine::Node* amount = driver.findText(std::to_string(5000 + rank));
        if (!rankText || !name || !amount) return false;
        const float y = name->convertToWorldSpace({}).y;
        return rankText->convertToWorldSpace({}).y == y && amount->convertToWorldSpace({}).y == y;
    };
    // It opens on rank 1, at the top.
    EXPECT_TRUE(rowShows(1));
    EXPECT_FALSE(driver.shows("捐献者40"));
    for (const engine::Vec2 end : {table->maxContainerOffset(), table->minContainerOffset()}) {
        table->setContentOffset(end);
        driver.step();
        const bool bottom = end == table->maxContainerOffset();
        SCOPED_TRACE(bottom ? "bottom" : "top");
        for (const uint32_t rank : bottom ? std::vector<uint32_t>{40, 35, 31} : std::vector<uint32_t>{1, 5, 10})
            EXPECT_TRUE(rowShows(rank)) << rank;
        EXPECT_EQ(driver.shows("捐献者20"), false);
    }
}

// The popup shows the ranking kept from before until its answer comes: a long answer opens on rank 1 all the same,
// and a later one keeps the player's place, counted from the top.
TEST_F(CountryTest, ALongRankingThatArrivesAfterTheListOpensOnRankOne) {
    ranking({{1, "秦风", 33, 500}});
    auto popup = CountryDonateRankLayer::createSelf(&scene, true);
    ASSERT_TRUE(popup);
    driver.step();
    std::vector<playerRankDonate> rows;
    for (uint32_t rank = 1; rank <= 1000; ++rank)
        rows.push_back({rank, "捐献者" + std::to_string(rank), 30, 90000 - rank});
    ranking(rows);
    driver.step();
    EXPECT_TRUE(driver.shows("捐献者1"));
    EXPECT_FALSE(driver.shows("捐献者1000"));
    EXPECT_FALSE(driver.shows("秦风"));

    TableViewExt* table = popup->list()->getTableView();
    table->setContentOffset({0, table->minContainerOffset().y + 20 * 100});
    driver.step();
    ASSERT_TRUE(driver.shows("捐献者101"));
    ranking(rows);
    driver.step();
    EXPECT_TRUE(driver.shows("捐献者101"));
    EXPECT_FALSE(driver.shows("捐献者1"));
}

}  // namespace
