/*
 * Tests the seven-day login popup: which day it picks, what it shows for that day, the path of
 * progress, and the claim. The player's list of days and states decides everything, so tests set
 * it before opening. Claiming sends a request; the posted answer then closes the popup and opens
 * another for the next day. For that reason the helpers look the popup up anew on each call
 * instead of keeping a pointer.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/requests/Activities.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/PropNode.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/prizes/SevenDaysPrizeLayer.h"

namespace {

class SevenDaysPrizeLayerTest : public testing::Test {
protected:
    // Returns the first popup that still has a parent, or null. The helpers below use the result
    // unchecked, so a test should first make sure that a popup is open.
    SevenDaysPrizeLayer* popup() const {
        for (const auto& child : driver.scene().children())
            if (auto* found = dynamic_cast<SevenDaysPrizeLayer*>(child.get()); found && found->parent()) return found;
        return nullptr;
    }
    bool claimShown() const { return popup()->boundMember("mPrizeMenuItem")->isVisible(); }
    bool markShown() const { return popup()->childByTag(SevenDaysPrizeLayer::kIconsTag)->childByTag(0)->isVisible(); }
    // The menu's items are tagged with their day, 1 to 7.
    bool dayEnabled(int day) const {
        return static_cast<engine::MenuItem*>(popup()->boundMember("mMenu")->childByTag(day))->isEnabled();
    }
    int iconsShown() const {
        int shown = 0;
        // Each visible node adds 1, since a bool converts to 0 or 1.
        for (const char* member : {"mPropNode1", "mPropNode2", "mPropNode3"})
            shown += popup()->boundMember(member)->isVisible();
        return shown;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
};

TEST_F(SevenDaysPrizeLayerTest, ANewPlayerSeesDayOneWithoutAClaimButton) {
    // The return value is the day shown, or 0 if no popup was opened.
    EXPECT_EQ(SevenDaysPrizeLayer::test(true), 1);
    driver.wait(0.3f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(driver.shows("初来乍到"));
    EXPECT_TRUE(driver.shows("第一天登录的见面礼。"));
    EXPECT_FALSE(claimShown());
    EXPECT_TRUE(markShown());
    EXPECT_EQ(iconsShown(), 3) << "day one fills two icons and leaves the third as it stands";
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(dayEnabled(day)) << day;
    // It blocks what lies below; its day menu answers above that.
    EXPECT_EQ(static_cast<engine::TouchNode*>(popup()->boundMember("mMenu"))->touchPriority(), -201);
    EXPECT_EQ(StageScope::modalScreens(), 1);
}

TEST_F(SevenDaysPrizeLayerTest, TheClaimableDayShowsItsButtonAndThePathOfTheDaysClaimed) {
    // Days 1 to 3 are claimed and day 4 is claimable, so day 4 is picked and only the claimed days
    // are disabled.
    player.getSevenPrize() = {{1, 2}, {2, 2}, {3, 2}, {4, 1}};
    screens().open("sevenDays");
    driver.wait(0.3f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->day(), 4);
    EXPECT_TRUE(driver.shows("小有所成"));
    EXPECT_TRUE(claimShown());
    EXPECT_FALSE(markShown());
    EXPECT_EQ(iconsShown(), 3);
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(dayEnabled(day), day > 3) << day;
    // The grey path, with the progress drawn over it, a point wide.
    ASSERT_NE(popup()->path(), nullptr);
    EXPECT_GT(popup()->path()->triangleCount(), 0u);
    engine::Node* menu = popup()->boundMember("mMenu");
    engine::Node* lines = popup()->boundMember("mLineNode");
    // The day buttons and the path live under different parents, so a button's position goes
    // through world space into the line node's coordinates.
    auto place = [&](int day) {
        return lines->convertToNodeSpace(menu->convertToWorldSpace(menu->childByTag(day)->position()));
    };
    const engine::Vec2 from = place(1);
    const engine::Vec2 along = place(2) - from;
    // Turning the segment's direction by 90 degrees and dividing by its length gives a unit vector
    // across it, so distances along it are in points.
    const engine::Vec2 across = engine::Vec2{-along.y, along.x} / along.length();
    auto aside = [&](float distance) { return from + along / 2 + across * distance; };
    // With a width of 1 the segment reaches 0.5 to either side of its middle line: 0.25 is inside,
    // 0.75 outside.
    EXPECT_TRUE(popup()->path()->containsPoint(aside(0.25)));
    EXPECT_FALSE(popup()->path()->containsPoint(aside(0.75))) << "a segment is 1 wide";

    ASSERT_TRUE(driver.tap("领取"));
    CCmd418 claim;
    claim.activityId = 126;
    claim.id = 4;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, claim.pack());

    // The answer closes the popup and opens the next day to come.
    player.getSevenPrize() = {{1, 2}, {2, 2}, {3, 2}, {4, 2}};
    SCmd411 answer;
    answer.activityId = 126;
    answer.activityPrizeRow = player.getSevenPrize();
    engine::post(SCmd411::kNotification, answer);
    driver.step();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->day(), 5);
    // Day 5 has no entry yet, so it is shown without a claim button, while day 4 now counts as
    // claimed and is disabled.
    EXPECT_FALSE(claimShown());
    EXPECT_FALSE(dayEnabled(4));
}

TEST_F(SevenDaysPrizeLayerTest, ADayWithMorePrizesShowsWhatFitsAndAllSevenDoneOpenNothing) {
    // Day 7 holds gold, silver and two props: four prizes for three icons.
    player.getSevenPrize() = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 1}};
    EXPECT_EQ(SevenDaysPrizeLayer::test(true), 7);
    driver.wait(0.3f);
    EXPECT_EQ(iconsShown(), 3);
    EXPECT_TRUE(driver.shows("包子"));
    EXPECT_FALSE(driver.shows("强化石"));
    // The popup has to be gone before the last check, which expects to find none.
    popup()->close(nullptr);
    driver.step();

    // The last entry is day 7; once it is claimed no day is left to show.
    player.getSevenPrize().back().prizeState = 2;
    EXPECT_EQ(SevenDaysPrizeLayer::test(true), 0);
    driver.step();
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
