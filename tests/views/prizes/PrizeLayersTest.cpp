/*
 * Covers three prize popups: rewards gained offline, the timed online prize and practice
 * experience. Each test fills the shared player or the popup itself, lets the driver run frames,
 * then checks the visible texts, the requests sent and whether the popup is still attached. Server
 * answers are imitated by posting notifications, and time moves through a manual clock. Two tests
 * also register a touch handler beneath the popup to show that touches do not fall through.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/requests/Activities.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/prizes/PrizeLayers.h"

namespace {

class PrizeLayersTest : public testing::Test {
protected:
    PrizeLayersTest() {
        gameclock::setClockSource(clock);
        player.getPlayerRole().roleLevel = 2;
    }

    /// A button that takes every touch where it is drawn, beneath the popups.
    struct Below : engine::TouchHandler {
        // The comma operator counts the touch and then returns true, which claims it; a count of 0
        // therefore means the popup took the touch first.
        bool onTouchBegan(const engine::Touch&) override { return ++touched, true; }
        int touched = 0;
    };

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
};

TEST_F(PrizeLayersTest, OfflineShowsThreeRewardsAndTheNextAfterAClaimThenClosesWhenNoneIsLeft) {
    // Five rewards compete for three places, so 31, 32 and 33 are shown and 34 has to wait.
    player.getPlayerReward() = {{31, 1}, {32, 2}, {33, 3}, {34, 4}, {35, 1}};
    scene.addChild(OfflinePrizeLayer::createSelf(nullptr, false), 0, OfflinePrizeLayer::kTag);
    driver.wait(0.3f);
    EXPECT_TRUE(driver.shows("VIP1 礼包"));
    EXPECT_TRUE(driver.shows("VIP3 礼包"));
    EXPECT_FALSE(driver.shows("VIP4 礼包"));

    auto* popup = scene.childByTag<OfflinePrizeLayer>(OfflinePrizeLayer::kTag);
    engine::Node* second = popup->boundMember("mNode")->childByTag(2);
    driver.tapAt(second->convertToWorldSpace({32, 32}));
    CCmd451 claim;
    claim.playerRewardId = 32;
    // An ASSERT rather than an EXPECT, because the next line indexes the list.
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, claim.pack());

    SCmd450 left;
    // The claimed reward 32 is gone from the answer, so the three places now hold 31, 33 and 34:
    // the VIP4 text comes in and the VIP2 text goes.
    left.playerRewardRow = {{31, 1}, {33, 3}, {34, 4}, {35, 1}};
    engine::post(SCmd450::kNotification, left);
    driver.step();
    EXPECT_TRUE(driver.shows("VIP4 礼包"));
    EXPECT_FALSE(driver.shows("VIP2 礼包"));

    // A default message carries no rewards, which is the popup's signal to close; the wait covers
    // its way out.
    engine::post(SCmd450::kNotification, SCmd450{});
    driver.wait(0.3f);
    EXPECT_EQ(scene.childByTag(OfflinePrizeLayer::kTag), nullptr);
}

TEST_F(PrizeLayersTest, OfflineTakesEveryTouchAndItsCloseStillWorks) {
    player.getPlayerReward() = {{31, 1}};
    Below below;
    engine::touchDispatcher().add(&below, 0, true);
    scene.addChild(OfflinePrizeLayer::createSelf(nullptr, false), 0, OfflinePrizeLayer::kTag);
    driver.wait(0.3f);
    driver.tapAt({10, 10});
    EXPECT_EQ(below.touched, 0);
    auto* popup = scene.childByTag<OfflinePrizeLayer>(OfflinePrizeLayer::kTag);
    engine::Node* close = popup->boundMember("mNode")->childByTag(OfflinePrizeLayer::kCloseTag);
    driver.tapAt(close->convertToWorldSpace({18, 18}));
    driver.wait(0.3f);
    EXPECT_EQ(scene.childByTag(OfflinePrizeLayer::kTag), nullptr);
    // Closing must not claim anything, even though a reward is still waiting.
    EXPECT_TRUE(driver.sent().empty());
    // The dispatcher was given the address of a local, so the handler has to be taken out before
    // it goes out of scope.
    engine::touchDispatcher().remove(&below);
}

TEST_F(PrizeLayersTest, OnlineConfirmWorksOnlyOnceTheTimeHasPassed) {
    // The prize is number 1, with 300 seconds to wait counted from now.
    player.getOnlinePrize() = {1, 300, model::nowSeconds()};
    auto popup = OnlinePrizeLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    EXPECT_FALSE(popup->claimable());
    // Silver goes by the formula over the role level: 1000 + 20 x 2.
    EXPECT_TRUE(driver.shows("1040"));
    EXPECT_TRUE(driver.shows("银两"));
    // The button is disabled: pressing it does nothing, and the popup only closes.
    ASSERT_TRUE(driver.tap("领取"));
    driver.step();
    EXPECT_NE(popup->parent(), nullptr);
    // Calls the handler directly, past the disabled button, to show that it checks the time
    // itself: it closes the popup and sends nothing.
    popup->onConfirmMenu(nullptr);
    driver.wait(0.3f);
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_EQ(popup->parent(), nullptr);

    // The start time in the player is unchanged, so advancing by the full 300 seconds reaches the
    // limit exactly, and that is already enough to claim.
    clock->advance(300);
    popup = OnlinePrizeLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    EXPECT_TRUE(popup->claimable());
    ASSERT_TRUE(driver.tap("领取"));
    driver.wait(0.3f);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{461});
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(PrizeLayersTest, OnlineShowsWhatFitsOfALargerPrizeWithPropsAsArrays) {
    // Prize 4 holds four members: experience, gold, silver and a prop given as an array.
    player.getOnlinePrize() = {4, 0, model::nowSeconds()};
    auto popup = OnlinePrizeLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    engine::Node* icons = popup->childByTag(OnlinePrizeLayer::kIconsTag);
    // Entries fill the icons in order, so experience, gold and silver take all three and the prop
    // is left out.
    for (int tag = 1; tag <= 3; ++tag) EXPECT_TRUE(icons->childByTag(tag)->isVisible()) << tag;
    EXPECT_TRUE(driver.shows("500"));
    EXPECT_TRUE(driver.shows("20"));
    EXPECT_TRUE(driver.shows("5040"));
    EXPECT_FALSE(driver.shows("强化石"));

    // Prize 2: silver and the first prop, counted as a number; the third icon hides.
    player.getOnlinePrize() = {2, 0, model::nowSeconds()};
    // The old popup leaves first, so that the texts found afterwards belong to the new one.
    popup->removeFromParent();
    popup = OnlinePrizeLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    icons = popup->childByTag(OnlinePrizeLayer::kIconsTag);
    EXPECT_TRUE(driver.shows("包子"));
    // Read from the second icon itself, since a lone "2" could also match another text on the
    // screen.
    EXPECT_EQ(icons->childByTag<RubyNode>(2)->getRubyNumLabelTTF()->string(), "2");
    EXPECT_FALSE(icons->childByTag(3)->isVisible());
}

TEST_F(PrizeLayersTest, PracticeCountsUpToEightHoursAndATouchCollectsIt) {
    Below below;
    engine::touchDispatcher().add(&below, 0, true);
    auto popup = PracticeLayer::createSelf(&scene, true);
    // Both values go in before initLayer, which puts them on display. The time is one second short
    // of the eight-hour limit of 28800.
    popup->setExpp(77);
    popup->setExpTime(28799);
    popup->initLayer();
    driver.step();
    EXPECT_TRUE(driver.shows("07:59:59"));
    EXPECT_TRUE(driver.shows("77"));
    EXPECT_TRUE(driver.shows("2"));

    // The eight-hour experience of level 2: base 20 over 480 minutes.
    driver.wait(1.05f);
    EXPECT_TRUE(driver.shows("08:00:00"));
    EXPECT_TRUE(driver.shows("9600"));
    // Two more ticks must change neither the time nor the experience.
    driver.wait(2.05f);
    EXPECT_TRUE(driver.shows("08:00:00"));
    EXPECT_TRUE(driver.shows("9600"));

    // A touch close to the screen's corner is enough to collect: it sends request 117, removes the
    // popup and never reaches the handler below.
    driver.tapAt({5, 5});
    driver.step();
    EXPECT_EQ(below.touched, 0);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{117});
    EXPECT_EQ(popup->parent(), nullptr);
    engine::touchDispatcher().remove(&below);
}

}  // namespace
