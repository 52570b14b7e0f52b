/*
 * Checks the arena's rule functions on plain values: challenges left, the prize row of a rank, the
 * places of history records and the conditions of a promotion. The functions get their counters,
 * tables and records as arguments, so no scene, driver or shared player is needed. Every test
 * builds its own input and depends on no other.
 */
#include <gtest/gtest.h>

#include "views/arena/ArenaRules.h"

namespace {

using arena::kChallengeCounter;

TEST(ArenaRulesTest, ChallengesLeftNeverGoBelowNothingAndOnlyNoneLeftHoldsTheFightBack) {
    struct Case {
        std::optional<playerCdNum> counter;
        std::optional<int> left;
        bool mayChallenge;
    };
    // Left is the limit less the used count, held at zero: 10 - 3 gives 7, while 10 - 12 gives 0.
    // Without a counter the number is unknown and nothing holds the fight back.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},
        {playerCdNum{kChallengeCounter, 3, 0, 10, 0}, 7, true},
        {playerCdNum{kChallengeCounter, 10, 0, 10, 0}, 0, false},
        // Used beyond the limit: none shown as left, but only a count of exactly nothing asks for a paid one.
        {playerCdNum{kChallengeCounter, 12, 0, 10, 0}, 0, true},
    };
    for (const Case& c : cases) {
        // An unrelated counter is present in every case, so a missing challenge counter is not the
        // same as an empty map.
        std::map<uint8_t, playerCdNum> counters{{2, {2, 0, 0, 5, 0}}};
        if (c.counter) counters[kChallengeCounter] = *c.counter;
        EXPECT_EQ(arena::challengesLeft(counters), c.left);
        EXPECT_EQ(arena::mayChallenge(counters), c.mayChallenge);
    }
}

TEST(ArenaRulesTest, ThePrizeOfARankIsTheLastRowThatHoldsIt) {
    // Rows 11 and 13 overlap on ranks 5 to 10, rows 12 and 13 on 11 to 20, and there the higher
    // key wins. Ranks 51 to 200 fall into a gap.
    const std::map<uint32_t, tables::baseArenaPrize> rows = {
        {11, {11, 1, 10}}, {12, {12, 11, 50}}, {13, {13, 5, 20}}, {14, {14, 201, 1000}}};
    struct Case {
        uint32_t rank;
        std::optional<uint32_t> prize;
    };
    for (const Case c : {Case{1, 11}, Case{6, 13}, Case{12, 13}, Case{30, 12}, Case{1000, 14}, Case{0, std::nullopt},
                         Case{100, std::nullopt}, Case{5000, std::nullopt}}) {
        EXPECT_EQ(arena::prizeIdForRank(rows, c.rank), c.prize) << c.rank;
    }
}

TEST(ArenaRulesTest, EachHalfOfTheHistoryTakesItsFirstTwoFights) {
    const auto record = [](std::string id, uint8_t kind) {
        arenaRecord r;
        r.fightReportId = std::move(id);
        r.recordType = kind;
        return r;
    };
    const arena::HistoryPlaces three = arena::placeHistory({record("a", 1), record("b", 1), record("c", 1)});
    EXPECT_EQ(three.records[0], 0u);
    EXPECT_EQ(three.records[1], 1u);
    EXPECT_FALSE(three.records[2]);
    EXPECT_FALSE(three.records[3]);
    EXPECT_FALSE(three.firstHalfEmpty());
    EXPECT_TRUE(three.secondHalfEmpty());

    // Places 0 and 1 are the first half, 2 and 3 the second; each place stores the index of its
    // record.
    const arena::HistoryPlaces mixed =
        arena::placeHistory({record("a", 2), record("b", 1), record("c", 0), record("d", 2)});
    EXPECT_EQ(mixed.records[0], 1u);
    EXPECT_FALSE(mixed.records[1]);
    EXPECT_EQ(mixed.records[2], 0u);
    EXPECT_EQ(mixed.records[3], 2u) << "any kind but 1 is the second half; the fourth fight finds it full";

    const arena::HistoryPlaces none = arena::placeHistory({});
    EXPECT_TRUE(none.firstHalfEmpty());
    EXPECT_TRUE(none.secondHalfEmpty());
}

TEST(ArenaRulesTest, APromotionNeedsAHigherRankItsPrestigeAndItsLevel) {
    // The next row's numbers decide: 499 clears the current 300 and 12 clears the current 11, yet
    // both are refused.
    const tables::baseHonor current{3, "从九品上", 11, 300, {}, {}};
    const tables::baseHonor next{4, "正九品下", 13, 500, {}, {}};
    EXPECT_TRUE(arena::canPromote(current, next, 500, 13));
    EXPECT_FALSE(arena::canPromote(current, next, 499, 30));
    EXPECT_FALSE(arena::canPromote(current, next, 900, 12)) << "one level short";
    EXPECT_FALSE(arena::canPromote(next, next, 99999, 99)) << "the top rank reads itself as the next";
}

}  // namespace
