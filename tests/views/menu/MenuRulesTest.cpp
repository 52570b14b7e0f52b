#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "tests/driver/Driver.h"
#include "views/menu/MenuRules.h"

namespace {

class MenuRules : public testing::Test {
protected:
    MenuRules() { player.resetPlayer(); }
    ~MenuRules() override { player.resetPlayer(); }

    void counter(uint8_t id, uint16_t used, uint16_t max, uint8_t fetched = 0) {
        player.getPlayerCdNumMap()[id] = {.cdNumId = id, .usedNum = used, .maxNum = max, .fetchFlag = fetched};
    }

    test::Driver driver;  // the sample tables
    Player& player = *Player::sharedPlayer();
};

TEST_F(MenuRules, ALockedButtonIsOneNeitherOpenedNorAlwaysAvailable) {
    struct Case {
        uint16_t function;
        std::vector<uint16_t> opened;
        bool locked;
    };
    const Case cases[] = {
        {74, {}, true},    {74, {74}, false}, {71, {}, false},
        {140, {}, false},  {60, {}, false},   {80, {}, true},
        {80, {81}, false}, {81, {80}, true},  {201, {12, 30, 201}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(menus::isLocked(c.function, c.opened), c.locked) << c.function;
    EXPECT_EQ(menus::alwaysAvailable({81}), (std::vector<uint16_t>{71, 140, 235, 60, 80}));
}

TEST_F(MenuRules, BadgesCountUsesLeftAndNeverGoBelowNone) {
    player.setPlayFuncRow({52, 91, 201});
    counter(2, 1, 5);    // the escort: four left
    counter(7, 12, 10);  // the arena, over its limit: no badge, and nothing taken from the total
    counter(23, 0, 5);   // elite: its function is not open
    const auto badges = menus::counterBadges(player);
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges[0].button, 52);
    EXPECT_EQ(badges[0].count, 4);
    EXPECT_EQ(menus::usesLeft(player, 7), 0);
    EXPECT_EQ(menus::usesLeft(player, 99), 0) << "no record";

    // The alliance adds its two counters; one that the player has no record of adds nothing.
    EXPECT_EQ(menus::allianceBadge(player), 0) << "no alliance";
    player.getPlayerRole().allianceId = 3;
    EXPECT_EQ(menus::allianceBadge(player), 0) << "no records at all";
    counter(25, 1, 3);
    EXPECT_EQ(menus::allianceBadge(player), 2);
    counter(48, 9, 5);
    EXPECT_EQ(menus::allianceBadge(player), 2) << "an overdrawn counter takes nothing away";
}

TEST_F(MenuRules, NewFunctionsLandOnTheButtonOrRingSlotThatHoldsThem) {
    const std::pair<uint16_t, uint16_t> buttons[] = {{81, 80},  {82, 80}, {83, 80}, {12, 71},
                                                     {136, 71}, {33, 31}, {74, 74}, {84, 84}};
    for (const auto& [function, button] : buttons) EXPECT_EQ(menus::buttonOfFunction(function), button) << function;
    EXPECT_EQ(menus::ringKey(240), "dazuo");
    EXPECT_EQ(menus::ringKey(139), "store");
    EXPECT_TRUE(menus::isRingFunction(245));
    EXPECT_FALSE(menus::isRingFunction(74));
}

TEST_F(MenuRules, SlotsFollowTheKeyListAndAKeptSlotHoldsItsPlace) {
    const std::vector<std::string> keys = {"store", "dazuo", "activity", "country"};
    std::map<std::string, int, std::less<>> values = {
        {"store", menus::kShown}, {"dazuo", menus::kReserved}, {"activity", menus::kShown}, {"country", 0}};
    EXPECT_EQ(menus::layOutSlots(keys, values),
              (std::map<std::string, int>{{"store", 1}, {"dazuo", 2}, {"activity", 3}}));

    // Fourteen places: the fifteenth shown key waits.
    std::vector<std::string> many;
    for (int i = 0; i < 15; ++i) {
        many.push_back("k" + std::to_string(i));
        values[many.back()] = menus::kShown;
    }
    const auto slots = menus::layOutSlots(many, values);
    EXPECT_EQ(slots.size(), 14u);
    EXPECT_FALSE(slots.contains("k14"));
    EXPECT_EQ(slots.at("k13"), 14);
}

TEST_F(MenuRules, TheRingShowsWhatThePlayerMayUse) {
    EXPECT_TRUE(menus::showOrNot(player, "store"));
    EXPECT_FALSE(menus::showOrNot(player, "dazuo"));
    EXPECT_FALSE(menus::showOrNot(player, "dayavmishi"));
    EXPECT_FALSE(menus::showOrNot(player, "onlineprize"));
    player.setOnlinePrize({0, 300, 1});
    EXPECT_FALSE(menus::showOrNot(player, "onlineprize")) << "prize id 0 is no prize";
    player.setOnlinePrize({2, 300, 1});
    EXPECT_TRUE(menus::showOrNot(player, "onlineprize"));
    player.setPlayFuncRow({240});
    EXPECT_TRUE(menus::showOrNot(player, "dazuo"));
    EXPECT_TRUE(menus::showOrNot(player, "firstrecharge")) << "no first-recharge prize yet";
    player.setFirstRechargePrize({{1, 2}});
    EXPECT_FALSE(menus::showOrNot(player, "firstrecharge"));
    // The fund shows while its activity runs and its counter is not used up.
    player.setPlayerActivity({{102, 0, 600, "", ""}});
    EXPECT_TRUE(menus::showOrNot(player, "fund"));
    counter(8, 8, 8);  // the wheel's eight spins of the day
    EXPECT_FALSE(menus::showOrNot(player, "fund"));
}

TEST_F(MenuRules, ACounterCanBeFetchedWhenUsedUpAndNotYetFetchedOrFreeToUse) {
    // The sample detail rows list the counters 2, 7, 29 (done by hand) and 25, 48 (fetched as they come). A counter
    // without a record reads as unused.
    EXPECT_EQ(menus::claimableCounters(player), 2) << "25 and 48, unused";
    counter(2, 5, 5);       // used up, not fetched
    counter(7, 10, 10, 1);  // used up and fetched
    counter(29, 1, 3);      // done by hand, with uses left
    EXPECT_EQ(menus::claimableCounters(player), 3);
    counter(25, 3, 3, 1);  // used up and fetched
    EXPECT_EQ(menus::claimableCounters(player), 2);
}

TEST_F(MenuRules, TheCurrentGoalIsTheFirstNotFinished) {
    ASSERT_TRUE(menus::currentGoal(player));
    EXPECT_EQ(menus::currentGoal(player)->goalId, 1u);
    EXPECT_EQ(menus::currentGoal(player)->state, 0u);
    player.setPlayerGoalRow({{11, 1, 10, 3}, {12, 2, 1, 2}});
    EXPECT_EQ(menus::currentGoal(player)->goalId, 2u);
    EXPECT_EQ(menus::currentGoal(player)->state, 2u);
    EXPECT_EQ(menus::goalsToCollect(player), 1);
    player.setPlayerGoalRow({{11, 1, 10, 3}, {12, 2, 1, 3}, {13, 3, 5, 3}, {14, 4, 1, 3}, {15, 5, 1000, 3}});
    EXPECT_FALSE(menus::currentGoal(player));
}

}  // namespace
