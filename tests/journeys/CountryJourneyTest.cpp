// The country as players meet it: a new role chooses its country, donates to its building and finds itself in the
// donation ranking; a veteran looks at another country's building and ranking and is sent back to its own.
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "views/country/AssistantLayer.h"
#include "views/country/CountryBuildLayer.h"
#include "views/country/CountryDonateRankLayer.h"
#include "views/country/CountryScene.h"
#include "views/country/CountrySelectLayer.h"
#include "views/country/GoalLayer.h"
#include "views/menu/CircleMenuNode.h"

namespace test {
namespace {

class CountryJourney : public Journey {
protected:
    /// Visits every node of type `T` under `root`.
    template <class T>
    static void forEach(engine::Node& root, const std::function<void(T&)>& visit) {
        if (auto* self = dynamic_cast<T*>(&root)) visit(*self);
        for (const auto& child : root.children()) forEach<T>(*child, visit);
    }
};

TEST_F(CountryJourney, ANewRoleChoosesQinDonatesAndIsRanked) {
    play("countrynew");
    createRole("countrynew", "燕赵客");
    // The ring's country item, as it acts for a role without a country.
    auto* ring = find<CircleMenuNode>(driver->scene());
    ASSERT_NE(ring, nullptr);
    ring->country(nullptr);
    ASSERT_TRUE(driver->waitForText("选择国家"));
    ASSERT_TRUE(driver->tap("秦国"));
    driver->wait(0.3f);
    ASSERT_TRUE(driver->shows("变法图强, 奖励耕战, 虎狼之师。"));
    ASSERT_TRUE(driver->tap("加入"));
    ASSERT_TRUE(driver->waitForText("国家一经选择便不能更改, 确定加入这个国家吗?"));
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForScene(country::kSceneId));
    EXPECT_EQ(Player::sharedPlayer()->getPlayerRole().countryId, 7);

    // The buildings open on the own country, with the joining gift on the stepper.
    ASSERT_TRUE(driver->waitFor([&] { return find<CountryBuildLayer>(driver->scene()) != nullptr; }));
    driver->wait(0.5f);
    CountryBuildLayer* own = find<CountryBuildLayer>(driver->scene());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(driver->shows("商君府"));
    EXPECT_TRUE(driver->shows("(未上榜)"));
    ASSERT_NE(own->stepper(), nullptr);
    EXPECT_EQ(own->stepper()->value(), 500);
    tapNode(*own->boundMember("mDonateButton"));
    ASSERT_TRUE(driver->waitForMessage(-651));
    ASSERT_TRUE(driver->waitForText("捐献成功, 国家建筑经验增加了"));
    EXPECT_EQ(Player::sharedPlayer()->getPlayerResource().countryMoney, 0u);
    EXPECT_EQ(Player::sharedPlayer()->getPlayerResource().countryMoneyDonate, 500u);

    // The page was rebuilt with the building's news; once the tip has gone, its ranking lists the new donor.
    ASSERT_TRUE(driver->waitFor([&] { return !driver->shows("捐献成功, 国家建筑经验增加了"); }));
    own = find<CountryBuildLayer>(driver->scene());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->boundMember("mRankButton"), nullptr);
    tapNode(*own->boundMember("mRankButton"));
    ASSERT_TRUE(driver->waitForMessage(-381));
    ASSERT_TRUE(driver->waitForText("燕赵客"));
    EXPECT_TRUE(driver->shows("500"));
    ASSERT_NE(find<CountryDonateRankLayer>(driver->scene()), nullptr);
}

TEST_F(CountryJourney, AVeteranLooksAtAnotherCountryAndIsSentBackToHisOwn) {
    play("veteran1");
    enterGame("veteran1");
    const uint8_t own = Player::sharedPlayer()->getPlayerRole().countryId;
    ASSERT_NE(own, 0);
    tapRingIcon("country");
    ASSERT_TRUE(driver->waitForScene(country::kSceneId));
    ASSERT_TRUE(driver->waitFor([&] { return find<CountryBuildLayer>(driver->scene()) != nullptr; }));
    auto* list = find<CountryBuilderTableViewDelegate>(driver->scene());
    ASSERT_NE(list, nullptr);
    driver->wait(0.5f);
    const uint16_t ownPage = list->getTableView()->getPageIndex();
    // One page across, to the next country.
    const engine::Size window = engine::director().winSize();
    const float toward = ownPage < list->countries().size() ? -1.f : 1.f;
    driver->drag({window.width / 2, window.height / 2}, {window.width / 2 + toward * 200, window.height / 2}, 8);
    driver->wait(0.5f);
    ASSERT_NE(list->getTableView()->getPageIndex(), ownPage);
    ASSERT_TRUE(driver->tap("回本国"));
    driver->wait(0.5f);
    EXPECT_EQ(list->getTableView()->getPageIndex(), ownPage);

    // The pages switch, and the buildings come back as they were.
    ASSERT_TRUE(driver->tap("国王"));
    ASSERT_TRUE(driver->waitForText("王位虚悬, 敬请期待"));
    ASSERT_TRUE(driver->tap("建设"));
    driver->step(2);
    EXPECT_FALSE(driver->shows("王位虚悬, 敬请期待"));
    ASSERT_TRUE(driver->tap("返回"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kHome));
}

TEST_F(CountryJourney, AVeteranDonatesReachesTheGoalTakesItsPrizeAndFollowsTheAssistant) {
    play("veteran1");
    enterGame("veteran1");
    tapRingIcon("country");
    ASSERT_TRUE(driver->waitForScene(country::kSceneId));
    ASSERT_TRUE(driver->waitFor([&] { return find<CountryBuildLayer>(driver->scene()) != nullptr; }));
    driver->wait(0.5f);
    CountryBuildLayer* own = find<CountryBuildLayer>(driver->scene());
    ASSERT_NE(own, nullptr);
    tapNode(*own->boundMember("mDonateButton"));
    ASSERT_TRUE(driver->waitForMessage(-651));
    ASSERT_TRUE(driver->waitFor([&] { return !driver->shows("捐献成功, 国家建筑经验增加了"); }));

    // The first donation reached its goal: the goal page opens on it, and its prize is taken.
    ASSERT_TRUE(driver->tap("目标"));
    ASSERT_TRUE(driver->waitForText("国之栋梁"));
    auto* page = dynamic_cast<GoalNode*>(find<CountryScene>(driver->scene())->page(country::kGoalPage));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->list()->getTableView()->getPageIndex(), 4);
    const uint64_t silver = Player::sharedPlayer()->getPlayerResource().silver;
    GoalWinLayer* reached = nullptr;
    forEach<GoalWinLayer>(*page, [&](GoalWinLayer& panel) {
        if (panel.shown().goalId == 4) reached = &panel;
    });
    ASSERT_NE(reached, nullptr);
    tapNode(*reached->boundMember("mGetPirzeButton"));
    ASSERT_TRUE(driver->waitForMessage(-401));
    EXPECT_EQ(Player::sharedPlayer()->getPlayerResource().silver, silver + 3000);

    // The prize shows over everything until a tap; then the assistant's arena row goes to the arena.
    driver->wait(1);
    const engine::Size window = engine::director().winSize();
    driver->tapAt({window.width / 2, window.height / 2});
    driver->step(2);
    ASSERT_TRUE(driver->tap("助手"));
    ASSERT_TRUE(driver->waitForText("竞技挑战"));
    AssistantCell* arena = nullptr;
    forEach<AssistantCell>(driver->scene(), [&](AssistantCell& cell) {
        if (cell.getCdNumId() == 7) arena = &cell;
    });
    ASSERT_NE(arena, nullptr);
    engine::Node* button = arena->boundMember("mMenu")->childByTag(AssistantCell::kActionTag);
    ASSERT_NE(button, nullptr);
    tapNode(*button);
    ASSERT_TRUE(driver->waitForScene(scene_id::kArena));
}

}  // namespace
}  // namespace test
