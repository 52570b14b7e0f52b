/*
 * Checks the workshop's rules as plain functions of their arguments, with no driver, scene or
 * player behind them. Tables of cases and direct calls pin the points where a rule changes its
 * answer, such as an empty list, a completed colour or a ninth gem. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "views/equipment/WorkshopRules.h"

namespace {

TEST(WorkshopRules, TheTabsFollowTheFunctionsAndTheStarTabTheItemOnShow) {
    struct Case {
        std::vector<uint16_t> opened;
        std::optional<int> maxStar;
        // Entry i stands for tab i + 4 and is opened by function 81 + i, so {81, 84} shows the
        // first and the last. starEnabled is separate: a maximum of 0 turns it off, and no item
        // leaves it on even where no tab shows.
        std::array<bool, 4> shown;
        bool starEnabled;
    };
    const Case cases[] = {
        {{81, 82, 83, 84}, 5, {true, true, true, true}, true},   {{81, 82, 83, 84}, 0, {true, true, true, true}, false},
        {{81, 84}, 0, {true, false, false, true}, false},        {{}, std::nullopt, {false, false, false, false}, true},
        {{83}, std::nullopt, {false, false, true, false}, true},
    };
    for (const Case& c : cases) {
        const workshop::Tabs tabs = workshop::tabs(c.opened, c.maxStar);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs.shown[i], c.shown[i]) << c.opened.size() << " tab " << i + 4;
        EXPECT_EQ(tabs.starEnabled, c.starEnabled);
    }
    EXPECT_EQ(workshop::sceneOfTab(workshop::kComposeTab), 84);
}

TEST(WorkshopRules, ThePagerOpensOnTheSelectionOrStays) {
    const std::vector<uint32_t> items = {11, 22, 33};
    // Pages count from 1, and a selection of 0 means the first page; 33, at index 2, gives page 3.
    EXPECT_EQ(workshop::firstPage(items, 0), 1);
    EXPECT_EQ(workshop::firstPage(items, 33), 3);
    EXPECT_EQ(workshop::firstPage(items, 44), std::nullopt) << "sold or made into another";
    EXPECT_EQ(workshop::firstPage({}, 0), std::nullopt);
}

TEST(WorkshopRules, LevelsAndStarredValues) {
    EXPECT_EQ(workshop::shownLevel(1, 4), 4);
    // An item of level 1 counts as 0 in the sum, hence 0 + 4 above and 10 + 4 here.
    EXPECT_EQ(workshop::shownLevel(10, 4), 14);
    EXPECT_EQ(workshop::formulaLevel(1), 0);
    EXPECT_EQ(workshop::formulaLevel(10), 10);
    EXPECT_EQ(workshop::starred(40, 10, 0), 40u);
    // 41 × (100 + 2 × 10) / 100 = 49.2.
    EXPECT_EQ(workshop::starred(41, 10, 2), 50u) << "49.2 rounds up";
    EXPECT_EQ(workshop::starred(0, 10, 5), 0u);
}

TEST(WorkshopRules, TheStarProgressFillsByFifthsOfAColour) {
    using Steps = std::vector<workshop::ProgressStep>;
    EXPECT_EQ(workshop::starProgress(3), (Steps{{1.8f, 1.0f}})) << "three fifths of the way to the next colour";
    EXPECT_EQ(workshop::starProgress(1), (Steps{{0.6f, 1.0f}}));
    // A step is a target scale and its seconds. Star 0 leaves no remainder by five, so it plays
    // like a completed colour.
    EXPECT_EQ(workshop::starProgress(0), (Steps{{3.0f, 1.0f}, {0.0f, 0.1f}}));
    EXPECT_EQ(workshop::starProgress(10), (Steps{{3.0f, 1.0f}, {0.0f, 0.1f}}))
        << "a colour completed fills, then empties";
    EXPECT_EQ(workshop::starProgress(50), (Steps{{3.0f, 1.0f}})) << "the last star stays full";
}

TEST(WorkshopRules, StarLevelsReadAsASoulColourAndANumber) {
    struct Case {
        int star;
        workshop::StarWords words;
    };
    // Colours change every five stars up to 35; gold then runs on to 50, so 50 reads as 50 − 35 =
    // 15. Past it the colour is empty but the number still counts.
    const Case cases[] = {{0, {"whitesoul", 0}},   {1, {"whitesoul", 1}}, {5, {"whitesoul", 5}},  {6, {"greensoul", 1}},
                          {35, {"orangesoul", 5}}, {36, {"goldsoul", 1}}, {50, {"goldsoul", 15}}, {51, {"", 16}}};
    for (const Case& c : cases) EXPECT_EQ(workshop::starWords(c.star), c.words) << c.star;
}

TEST(WorkshopRules, GemsRankByGradeInTurnUsableOnesFirstAndEightAtMost) {
    using workshop::FittingGem;
    // Grade 1: 11, 12 and a gem above the role's level, 19; grade 2: 21; grade 3: 31, 32.
    const std::vector<FittingGem> gems = {{11, 1, true}, {19, 1, false}, {12, 1, true},
                                          {21, 2, true}, {31, 3, true},  {32, 3, true}};
    // Each round takes the later usable gem of each grade: 12, 21, 32, then 11 and 31. The
    // unusable 19 comes last.
    EXPECT_EQ(workshop::rankGems(gems), (std::vector<uint64_t>{12, 21, 32, 11, 31, 19}));
    EXPECT_TRUE(workshop::rankGems({}).empty());
    std::vector<FittingGem> many;
    for (uint64_t id = 1; id <= 12; ++id) many.push_back({id, 1, true});
    const auto eight = workshop::rankGems(many);
    ASSERT_EQ(eight.size(), 8u);
    EXPECT_EQ(eight.front(), 12u);
    EXPECT_EQ(eight.back(), 5u);
}

}  // namespace
