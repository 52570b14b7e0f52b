/*
 * Tests the prize screens' calculations as plain functions, without a scene, a player or a driver.
 * Most tests run a table of inputs with their expected results and print the input, or its size,
 * when a case fails. The cases lean towards the edges: exact limits, empty lists, malformed
 * members and zero divisors.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include "views/prizes/PrizeRules.h"

namespace {

using prizes::PathColour;
using prizes::PrizeEntry;

// The outcome of the parse is not checked, so the texts passed in have to be valid JSON.
Json::Value json(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(PrizeRules, BuffCountdownReadsHoursOrDaysAndRunsOutByTimeSinceArrival) {
    const struct {
        int64_t remaining;
        const char* text;
    } cases[] = {
        {3661, "01:01:01"}, {90061, "1天 01:01:01"}, {59, "00:00:59"}, {86400, "1天 00:00:00"}, {86399, "23:59:59"},
    };
    // The day part starts at exactly 86400 seconds, and 86399 is the last value without it. For
    // 90061, one day leaves 3661 seconds, hence 01:01:01.
    for (const auto& c : cases) EXPECT_EQ(prizes::buffTimeText(c.remaining, "天"), c.text) << c.remaining;

    EXPECT_EQ(prizes::buffRemaining(3600, 1000, 1000), 3600);
    EXPECT_EQ(prizes::buffRemaining(3600, 1000, 4600), 0);
    // The result is not clamped: 3600 - (5000 - 1000) = -400, so callers have to treat zero and
    // below as run out.
    EXPECT_EQ(prizes::buffRemaining(3600, 1000, 5000), -400);
}

TEST(PrizeRules, PrizeObjectsGiveOneIconPerMemberAndPropsAsCountsOrArrays) {
    // Icons follow the member names in sorted order, not the order in the text, because JsonCpp
    // keeps object members sorted. A prop given as an array counts by its first element, or 0 if
    // it is empty; a prop key that is not a number is skipped, and anything but an object gives no
    // entries.
    const struct {
        const char* json;
        // When false, only the first prop is kept.
        bool everyProp;
        std::vector<PrizeEntry> entries;
    } cases[] = {
        {R"({"m": 1000})", false, {{"m", 0, 1000}}},
        {R"({"m": 2000, "p": {"1300": 2}})", false, {{"m", 0, 2000}, {"", 1300, 2}}},
        {R"({"p": {"1301": [2, 0]}})", false, {{"", 1301, 2}}},
        {R"({"p": {"1300": 1, "3001": [3]}})", false, {{"", 1300, 1}}},
        {R"({"p": {"1300": 1, "3001": [3]}})", true, {{"", 1300, 1}, {"", 3001, 3}}},
        {R"({"g": 20, "e": 5, "m": 3, "p": {"1301": []}})",
         true,
         {{"e", 0, 5}, {"g", 0, 20}, {"m", 0, 3}, {"", 1301, 0}}},
        {R"({"p": {"x": 1, "2001": 1}})", true, {{"", 2001, 1}}},
        {R"([1, 2])", true, {}},
        {R"(null)", true, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(prizes::prizeEntries(json(c.json), c.everyProp), c.entries) << c.json;
}

TEST(PrizeRules, SevenDaysPickTheClaimableDayOrTheNextAndDrawHowFarThePlayerCame) {
    // State 1 marks a claimable day and state 2 a claimed one. The earliest claimable day wins;
    // without one the result is one past the number of entries, or 0 once all seven are claimed.
    // In the last case day 0 is passed over despite its state, and two entries give 3.
    const struct {
        std::vector<activityPrize> days;
        int shown;
        int progress;
    } cases[] = {
        {{}, 1, 0},
        {{{1, 2}, {2, 2}, {3, 2}, {4, 1}}, 4, 3},
        {{{1, 2}, {2, 2}}, 3, 2},
        {{{1, 2}, {2, 1}, {3, 1}}, 2, 1},
        {{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}, 0, 7},
        {{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 1}}, 7, 6},
        {{{0, 1}, {1, 2}}, 3, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prizes::sevenDayToShow(c.days), c.shown) << c.days.size();
        EXPECT_EQ(prizes::sevenDayProgress(c.days), c.progress) << c.days.size();
    }

    using enum PathColour;
    EXPECT_EQ(prizes::sevenDayPath(0), (std::array{Grey, Grey, Grey, Grey, Grey, Grey}));
    EXPECT_EQ(prizes::sevenDayPath(1), (std::array{Orange, Grey, Grey, Grey, Grey, Grey}));
    // Six segments join seven days. Progress n turns the first n - 1 yellow and the nth orange, so
    // 3 gives two yellow and one orange; from 7 on all are yellow.
    EXPECT_EQ(prizes::sevenDayPath(3), (std::array{Yellow, Yellow, Orange, Grey, Grey, Grey}));
    EXPECT_EQ(prizes::sevenDayPath(7), (std::array{Yellow, Yellow, Yellow, Yellow, Yellow, Yellow}));
    EXPECT_EQ(prizes::sevenDayPath(9), (std::array{Yellow, Yellow, Yellow, Yellow, Yellow, Yellow}));
}

TEST(PrizeRules, PracticeStopsAtEightHoursAndTheBarSurvivesALevelWithoutExperience) {
    EXPECT_EQ(prizes::practiceTimeText(5400), "01:30:00");
    EXPECT_EQ(prizes::practiceTimeText(28800), "08:00:00");
    EXPECT_EQ(prizes::practiceTimeText(28801), "08:00:00");

    EXPECT_FLOAT_EQ(prizes::experiencePercent(50, 100), 50);
    EXPECT_FLOAT_EQ(prizes::experiencePercent(250, 100), 100);
    EXPECT_FLOAT_EQ(prizes::experiencePercent(0, 400), 0);
    // A level that needs zero or negative experience gives a full bar instead of a division by it.
    EXPECT_FLOAT_EQ(prizes::experiencePercent(120, 0), 100);
    EXPECT_FLOAT_EQ(prizes::experiencePercent(120, -5), 100);
}

}  // namespace
