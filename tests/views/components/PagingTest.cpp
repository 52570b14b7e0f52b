/*
 * Checks the arithmetic that decides where a paged list comes to rest. Pages count from 1, and
 * page n rests at an offset of -(n - 1) times the page width, so no scene is needed.
 */
#include <gtest/gtest.h>

#include "views/common/Paging.h"

namespace {

TEST(PagingTest, AReleaseSettlesOnAPageAndWrapsAtBothEnds) {
    struct Case {
        const char* what;
        // Filled in order with view width, page width, offset, drag distance, page and page count.
        // With a view of 320, a drag of 80 is a quarter and still springs back, while 100 turns
        // the page.
        paging::Release release;
        float targetX;
        uint16_t page;
        // At 800 points a second: from -200 to -320 is 120 points, hence 120 / 800.
        float seconds;
    };
    // Three pages as wide as the view, and the goal list's narrower pages centred with a margin of 35.
    const Case cases[] = {
        {"a long drag left on the last page wraps to the first", {320, 320, {-740, 0}, -100, 3, 3}, 0, 1, 220 / 800.f},
        {"a long drag right on the first page wraps to the last",
         {320, 320, {100, 0}, 100, 1, 3},
         -640,
         3,
         100 / 800.f},
        {"a long drag left turns to the next page", {320, 320, {-200, 0}, -200, 1, 3}, -320, 2, 120 / 800.f},
        {"a long drag right turns to the one before", {320, 320, {-120, 0}, 200, 2, 3}, 0, 1, 120 / 800.f},
        {"a quarter of the view to the left is short", {320, 320, {-400, 0}, -80, 2, 3}, -320, 2, 80 / 800.f},
        {"a quarter of the view to the right is short", {320, 320, {-240, 0}, 80, 2, 3}, -320, 2, 80 / 800.f},
        {"a short drag right comes back", {320, 320, {-270, 0}, 50, 2, 3}, -320, 2, 50 / 800.f},
        {"a narrower page turns to the next centred one", {300, 230, {-65, 0}, -100, 1, 4}, 35 - 230, 2, 200 / 800.f},
        {"a list at rest on its page stays", {320, 320, {-320, 0}, 0, 2, 3}, -320, 2, 0},
        {"a page less than a point wide leaves no remainder", {320, 0.5f, {-10, 0}, 0, 1, 3}, -10, 1, 0},
    };
    for (const auto& c : cases) {
        const paging::Snap snap = paging::snapPage(c.release);
        EXPECT_FLOAT_EQ(snap.target.x, c.targetX) << c.what;
        EXPECT_FLOAT_EQ(snap.target.y, 0) << c.what;
        EXPECT_EQ(snap.page, c.page) << c.what;
        EXPECT_FLOAT_EQ(snap.seconds, c.seconds) << c.what;
    }
}

// -160 lies exactly between 0 and -320 and goes to 0; -161 is already nearer to -320.
TEST(PagingTest, TheNearestCellWinsAndATieGoesBack) {
    EXPECT_FLOAT_EQ(paging::nearestCell({-100, 0}, 320).x, 0);
    EXPECT_FLOAT_EQ(paging::nearestCell({-160, 0}, 320).x, 0);
    EXPECT_FLOAT_EQ(paging::nearestCell({-161, 0}, 320).x, -320);
    EXPECT_FLOAT_EQ(paging::nearestCell({-500, 0}, 320).x, -640);
}

// Page 3 is two pages along: 2 * 320 = 640 across, or 2 * 480 = 960 down, both negative.
TEST(PagingTest, APageOffsetRunsAlongTheListsDirection) {
    EXPECT_FLOAT_EQ(paging::pageOffset(3, {320, 480}, true).x, -640);
    EXPECT_FLOAT_EQ(paging::pageOffset(3, {320, 480}, false).y, -960);
    EXPECT_FLOAT_EQ(paging::pageOffset(1, {320, 480}, true).x, 0);
}

}  // namespace
