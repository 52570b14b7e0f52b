/*
 * Checks the board's arithmetic without a scene, on small tracks built by hand. Positions are
 * turned into cells and track rows, countries into stretches and fades, and a throw into hops that
 * halt at the first border, from where a second call carries on. The remaining cases cover the box
 * given at a border, the throws left, the progress bar and the timing of the spin.
 */
#include <gtest/gtest.h>

#include "views/youli/YouliRules.h"

namespace {

/// A track of countries of the given sizes, numbered from 1.
youli::Track trackOf(std::initializer_list<int> sizes) {
    youli::Track track;
    uint16_t position = 0;
    uint8_t country = 0;
    for (int size : sizes) {
        ++country;
        // Positions start at 1 and run on through the countries, so {6, 9} gives 1 to 6 to country
        // 1 and 7 to 15 to country 2.
        for (int i = 0; i < size; ++i) track[++position] = country;
    }
    return track;
}

std::vector<int> cells(const std::vector<youli::Hop>& hops) {
    std::vector<int> out;
    for (const youli::Hop& hop : hops) out.push_back(hop.cell);
    return out;
}

TEST(YouliRulesTest, PositionsWrapOntoTheBoardsCellsAndTheTracksRows) {
    struct Case {
        int64_t position;
        int cell;
        int row;  ///< on a track of 30
    };
    // Both counts start at 1, so a multiple of the size lands on the last place and not on 0: 44
    // is cell 22, and 60 is row 30.
    for (const Case& c : std::vector<Case>{
             {1, 1, 1}, {21, 21, 21}, {22, 22, 22}, {23, 1, 23}, {30, 8, 30}, {31, 9, 1}, {44, 22, 14}, {60, 16, 30}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(youli::cellOf(c.position), c.cell);
        EXPECT_EQ(youli::rowOf(c.position, 30), c.row);
    }
    EXPECT_EQ(youli::rowOf(5, 0), 0) << "an empty track has no rows";
}

TEST(YouliRulesTest, ACountrysStretchAndTheFadeOfTheNextOne) {
    const youli::Track track = trackOf({6, 9, 22});
    const auto second = youli::stretchOf(track, 10);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->country, 2);
    EXPECT_EQ(second->first, 7);
    // The end is one past the last stop: 16 - 7 = 9 stops, which leaves 22 - 9 = 13 cells to fade.
    EXPECT_EQ(second->end, 16);
    EXPECT_EQ(youli::fadeStep(*second), 100 / 13);
    const auto third = youli::stretchOf(track, 20);
    ASSERT_TRUE(third);
    // The third country holds 22 stops, so the free cells come to 0 and the step must not be
    // divided by them.
    EXPECT_EQ(youli::fadeStep(*third), 0) << "a country that fills the board leaves nothing to fade";
    // The track ends at 6 + 9 + 22 = 37, so position 40 belongs to no country.
    EXPECT_FALSE(youli::stretchOf(track, 40));
    EXPECT_FALSE(youli::stretchOf({}, 1));
    EXPECT_EQ(youli::nextCountry(6), 7);
    EXPECT_EQ(youli::nextCountry(7), 1);
}

TEST(YouliRulesTest, AThrowHopsFromTheCellItStandsOnAndStopsAtTheFirstBorder) {
    // With 30 stops the cell of a position and the cell of its row differ after the wrap, which a
    // track of 22 or 44 stops would hide.
    const youli::Track track = trackOf({6, 9, 15});  // 30 stops: not a multiple of the board's 22 cells
    const youli::ThrowPlan one = youli::planThrow(track, 3, 4);
    EXPECT_EQ(cells(one.hops), (std::vector<int>{3, 4})) << "a throw of 1 starts on the current cell";
    EXPECT_FALSE(one.border);

    const youli::ThrowPlan border = youli::planThrow(track, 5, 9);
    EXPECT_EQ(cells(border.hops), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(border.border);
    EXPECT_EQ(border.stop, 7);
    // The border cell comes up again as the first hop, just as a throw begins on the cell it
    // stands on.
    EXPECT_EQ(cells(youli::continueHops(track, border.stop, 9)), (std::vector<int>{7, 8, 9}));

    // Across the end of the track: N is added to the target and the hops take the rows' cells.
    const youli::ThrowPlan wrap = youli::planThrow(track, 28, 2);
    // The target 2 becomes 32. Stop 31 is row 1 and so cell 1, where its plain position would give
    // cell 9.
    EXPECT_EQ(cells(wrap.hops), (std::vector<int>{6, 7, 8, 1})) << "28, 29, 30, then row 1";
    EXPECT_TRUE(wrap.border);
    // The stop keeps its unwrapped number, and continueHops takes it in that form.
    EXPECT_EQ(wrap.stop, 31);
    // The hops after the border take the cell of the row too (31 is row 1, on cell 1; 32 is row 2, on cell 2).
    EXPECT_EQ(cells(youli::continueHops(track, wrap.stop, 2)), (std::vector<int>{1, 2}));

    EXPECT_TRUE(youli::planThrow({}, 1, 4).hops.empty()) << "an empty track hops nowhere";
    EXPECT_TRUE(youli::continueHops({}, 1, 4).empty());
}

TEST(YouliRulesTest, TheBoxOfABorderByLap) {
    struct Case {
        int country, lap;
        std::optional<int> box;
        bool message;
    };
    // The country is the one being entered and the box is that of the one left, so entering 4
    // gives box 3. Entering 1 gives box 7 on lap 2 alone. Laps 0 and 1 count alike as the first,
    // and past them only that last box comes with a message. Country 9 lies outside the seven and
    // gives nothing.
    for (const Case& c : std::vector<Case>{{2, 0, 1, true},
                                           {4, 1, 3, true},
                                           {7, 1, 6, true},
                                           {1, 2, 7, true},
                                           {3, 2, 2, false},
                                           {5, 3, 4, false},
                                           {1, 3, std::nullopt, false},
                                           {1, 1, std::nullopt, false},
                                           {1, 0, std::nullopt, false},
                                           {9, 1, std::nullopt, false}}) {
        SCOPED_TRACE(testing::Message() << "country " << c.country << " lap " << c.lap);
        const auto border = youli::borderInto(c.country, c.lap);
        // Once both sides agree on having a box, the skip below makes it sound to read either
        // value.
        ASSERT_EQ(border.has_value(), c.box.has_value());
        if (!border) continue;
        EXPECT_EQ(border->box, *c.box);
        EXPECT_EQ(border->message, c.message);
    }
}

TEST(YouliRulesTest, ThrowsLeftProgressAndTheSpin) {
    std::map<uint8_t, playerCdNum> counters;
    EXPECT_FALSE(youli::throwsLeft(counters));
    counters[youli::kThrowCounter] = {youli::kThrowCounter, 3, 0, 10, 0};
    EXPECT_EQ(youli::throwsLeft(counters), 7);
    counters[youli::kThrowCounter].usedNum = 12;  // two paid throws beyond the limit
    // 10 - 12 is held at 0.
    EXPECT_EQ(youli::throwsLeft(counters), 0);

    EXPECT_FLOAT_EQ(youli::progressOf(40), 0.5f);
    // Progress past the end stays at a full bar.
    EXPECT_FLOAT_EQ(youli::progressOf(85), 1.0f);

    const youli::Spin six = youli::spinOf(6);
    // Each face is 60 degrees on from the one before, so a 6 needs 5 * 60 = 300.
    EXPECT_FLOAT_EQ(six.lastTurnDegrees, 300);
    // The last turn of a 6 adds 0.5 seconds to the fixed 2.0, while a 1 needs no last turn and
    // waits just the 2.0.
    EXPECT_FLOAT_EQ(1.5f + 0.5f + six.lastTurnSeconds, 2.5f);
    EXPECT_FLOAT_EQ(six.waitSeconds, 2.5f);
    EXPECT_FLOAT_EQ(youli::spinOf(1).waitSeconds, 2.0f);
}

}  // namespace
