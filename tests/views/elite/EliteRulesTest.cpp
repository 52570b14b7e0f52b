/*
 * Pins down the arithmetic behind the elite screen by calling its free functions with plain
 * values, so no scene or driver is involved. The cases sit on the edges of each rule: more used
 * than allowed, a page just full or just over, and the last card taken.
 */
#include <gtest/gtest.h>

#include "views/elite/Elite.h"

namespace {

using elite::Marker;

TEST(EliteRules, EntriesNeverWrapAndAMissingCounterMeansEntriesLeft) {
    const playerCdNum some{23, 2, 0, 5, 0};
    const playerCdNum none{23, 5, 0, 5, 0};
    // The second number is what has been used up: 5 - 2 leaves 3, while 5 - 7 is -2, which would
    // read as 254 in an unsigned byte.
    const playerCdNum over{23, 7, 0, 5, 0};
    EXPECT_EQ(elite::entriesShown(5, nullptr), 5);
    EXPECT_EQ(elite::entriesShown(5, &some), 3);
    EXPECT_EQ(elite::entriesShown(5, &none), 0);
    EXPECT_EQ(elite::entriesShown(5, &over), 0) << "more used than allowed is none left, not 254";
    EXPECT_TRUE(elite::hasEntries(nullptr));
    EXPECT_TRUE(elite::hasEntries(&some));
    EXPECT_FALSE(elite::hasEntries(&none));
    EXPECT_FALSE(elite::hasEntries(&over)) << "a count below 0 asks before a paid entry";
}

TEST(EliteRules, PagesHoldThreeMaps) {
    // Maps are rounded up to whole pages of three, so 4 maps need 2 pages. Positions count from 1,
    // and position 0 still lands on page 1.
    const std::pair<int, int> pages[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}};
    for (const auto& [maps, count] : pages) EXPECT_EQ(elite::pageCount(maps), count) << maps;
    const std::pair<int, int> positions[] = {{1, 1}, {3, 1}, {4, 2}, {7, 3}, {0, 1}};
    for (const auto& [position, page] : positions) EXPECT_EQ(elite::pageOf(position), page) << position;
}

TEST(EliteRules, MarkersCountBackwardsFromTheHighestTagInUse) {
    using M = std::array<Marker, elite::kMarkers>;
    constexpr auto H = Marker::Hidden, B = Marker::Beaten, N = Marker::Next, T = Marker::ToCome;
    EXPECT_EQ(elite::markers(3, 2), (M{T, N, B, H, H}));
    EXPECT_EQ(elite::markers(3, 3), (M{N, B, B, H, H})) << "the last monster is the first marker";
    EXPECT_EQ(elite::markers(5, 1), (M{T, T, T, T, N}));
    // The highest tag is cut to five before counting back, giving 5, 4, 3, 2, 1, so monster 1
    // still has a marker; counting from 7 would stop at 3.
    EXPECT_EQ(elite::markers(7, 1), (M{T, T, T, T, N})) << "at most five are shown";
    EXPECT_EQ(elite::markers(0, 1), (M{H, H, H, H, H}));
}

TEST(EliteRules, ACardShowsItsFirstPropElseItsFirstResourceInTheCardOrder) {
    prizeInfo silverAndExp;
    silverAndExp.resourceInfo.silver = 1000000000;
    silverAndExp.resourceInfo.exp = 30;
    prizeInfo withProp = silverAndExp;
    withProp.propInfoRow = {{2001, 2}, {3001, 1}};
    prizeInfo energy;
    energy.resourceInfo.energy = 20;
    energy.resourceInfo.gold = 5;

    const elite::CardFace byExp = elite::cardFace(silverAndExp);
    EXPECT_EQ(byExp.letter, "e") << "exp comes before silver";
    EXPECT_EQ(byExp.count, "30");
    const elite::CardFace byProp = elite::cardFace(withProp);
    EXPECT_EQ(byProp.letter, "");
    EXPECT_EQ(byProp.propId, 2001);
    EXPECT_EQ(byProp.count, "2");
    EXPECT_EQ(elite::cardFace(energy).letter, "j");
    EXPECT_EQ(elite::cardFace(prizeInfo{}).letter, "y");
    // Silver alone is counted unsigned: a sum past the signed range still reads as it is.
    prizeInfo silver;
    silver.resourceInfo.silver = 3000000000u;
    EXPECT_EQ(elite::cardFace(silver).letter, "m");
    EXPECT_EQ(elite::cardFace(silver).count, "3000000000");
}

TEST(EliteRules, TheCostLineGivesWayToTheVipLimitAndGoesAfterTheLastCard) {
    using L = elite::CostLine;
    // With six taken the line is hidden whatever the limit: 6 of 6 is Hidden, though 2 of 2 is
    // VipLimit.
    const std::tuple<int, int, L> cases[] = {{1, 2, L::NextCost}, {2, 2, L::VipLimit}, {3, 2, L::VipLimit},
                                             {5, 6, L::NextCost}, {6, 6, L::Hidden},   {6, 9, L::Hidden}};
    for (const auto& [taken, allowed, line] : cases) EXPECT_EQ(elite::costLine(taken, allowed), line) << taken;
    playerMapPrize set;
    // Entries equal to 1 count as taken; the 2 at the end does not, hence 2 and not 3.
    set.openedRow = {1, 0, 1, 0, 0, 2};
    EXPECT_EQ(elite::cardsTaken(set), 2);
}

}  // namespace
