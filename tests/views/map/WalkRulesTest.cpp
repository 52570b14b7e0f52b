#include <gtest/gtest.h>

#include "views/map/WalkRules.h"

namespace {

using engine::Vec2;

// Ten columns, eight rows of 32-point tiles: 320 by 256 points.
const walk::Grid kGrid{10, 8, {32, 32}};

TEST(WalkRulesTest, TilesAndPointsMeetAtTheBottomLeftCorner) {
    struct Case {
        Vec2 point;
        Vec2 tile;
    };
    // Rows count from the top, points go up.
    for (const Case& c : {Case{{0, 256}, {0, 0}}, Case{{31.9, 224.1}, {0, 0}}, Case{{32, 224}, {1, 1}},
                          Case{{319, 1}, {9, 7}}, Case{{100, 130}, {3, 3}}}) {
        EXPECT_EQ(walk::tileCoordForPosition(kGrid, c.point).x, c.tile.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(walk::tileCoordForPosition(kGrid, c.point).y, c.tile.y) << c.point.x << "," << c.point.y;
    }
    const Vec2 corner = walk::realPosition(kGrid, {3, 2});
    EXPECT_EQ(corner.x, 96);
    EXPECT_EQ(corner.y, 192);
    EXPECT_EQ(walk::tileKey({3, 2}), 30002u);
}

TEST(WalkRulesTest, InsideTheMapEveryPointHasATile) {
    struct Case {
        Vec2 point;
        bool inside;
    };
    for (const Case& c : {Case{{0, 256}, true}, Case{{0, 0}, false}, Case{{319.9, 0.1}, true}, Case{{320, 10}, false},
                          Case{{-0.1, 10}, false}, Case{{10, 256.1}, false}}) {
        EXPECT_EQ(walk::insideMap(kGrid, c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(WalkRulesTest, AFigureStepsTenPointsAndSnapsOntoTheTarget) {
    // Along x: ten points, facing right.
    auto step = walk::stepToward(kGrid, {100, 100}, {200, 100});
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->to.x, 110);
    EXPECT_FLOAT_EQ(step->to.y, 100);
    EXPECT_EQ(step->facing, walk::Facing::Right);
    EXPECT_TRUE(!step->idles);

    // Diagonally, leftwards: ten points along the way.
    step = walk::stepToward(kGrid, {100, 100}, {40, 180});
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->to.x, 94);
    EXPECT_FLOAT_EQ(step->to.y, 108);
    EXPECT_EQ(step->facing, walk::Facing::Left);

    // Straight down: x is already there, so the figure shows itself standing while it goes.
    step = walk::stepToward(kGrid, {100, 100}, {100, 50});
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->to.x, 100);
    EXPECT_FLOAT_EQ(step->to.y, 90);
    EXPECT_TRUE(step->idles);

    // Closer than a step: it lands on the target.
    step = walk::stepToward(kGrid, {100, 100}, {105, 100});
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->to.x, 105);

    // Within a sixteenth of a tile it has arrived; a trial step out of the map is not taken.
    EXPECT_FALSE(walk::stepToward(kGrid, {100, 100}, {101.9, 98.1}));
    EXPECT_FALSE(walk::stepToward(kGrid, {1, 100}, {-50, 100}));
}

TEST(WalkRulesTest, ATapNudgesAlongTheLongerAxisInsideTheMap) {
    const auto nudge = walk::nudgeToward(kGrid, {100, 100}, {100, 30});
    ASSERT_TRUE(nudge);
    EXPECT_FLOAT_EQ(nudge->x, 100);
    EXPECT_FLOAT_EQ(nudge->y, 98);
    EXPECT_FALSE(walk::nudgeToward(kGrid, {319, 100}, {400, 100}));
}

TEST(WalkRulesTest, TheCameraNeverShowsPastTheEdges) {
    const engine::Size window{160, 120};
    struct Case {
        Vec2 point;
        Vec2 mapAt;
    };
    for (const Case& c : {Case{{10, 10}, {0, 0}}, Case{{200, 150}, {-120, -90}}, Case{{319, 255}, {-160, -136}},
                          Case{{100, 60}, {-20, 0}}}) {
        const Vec2 at = walk::viewpointCenter(kGrid, window, c.point);
        EXPECT_EQ(at.x, c.mapAt.x) << c.point.x;
        EXPECT_EQ(at.y, c.mapAt.y) << c.point.y;
    }
}

TEST(WalkRulesTest, TilesBlockHideOrRestore) {
    struct Case {
        uint32_t gid;
        const char* collidable;
        const char* collectable;
        bool blocks;
        std::optional<uint8_t> opacity;
    };
    for (const Case& c : {Case{0, "", "", false, 255}, Case{1, "true", "", true, std::nullopt},
                          Case{2, "", "alpha", false, 120}, Case{3, "", "true", false, 255},
                          Case{4, "", "", false, std::nullopt}, Case{5, "false", "", false, std::nullopt}}) {
        const walk::TileEffect effect = walk::tileEffect(c.gid, c.collidable, c.collectable);
        EXPECT_EQ(effect.blocks, c.blocks) << c.gid;
        EXPECT_EQ(effect.opacity, c.opacity) << c.gid;
    }
}

TEST(WalkRulesTest, ReachingATappedObjectCountsOncePerTap) {
    walk::Interaction interaction;
    // Walking over an object that was not tapped tells nothing.
    EXPECT_FALSE(interaction.step(walk::kObjectGid, 70003u));
    interaction.tap(70003u);
    EXPECT_FALSE(interaction.step(0, std::nullopt));
    EXPECT_FALSE(interaction.step(walk::kObjectGid, 20005u));  // another object's tile
    EXPECT_TRUE(interaction.step(walk::kObjectGid, 70003u));
    EXPECT_EQ(interaction.state, walk::Interaction::Reached);
    // Standing on, leaving and coming back without a new tap: nothing more.
    EXPECT_FALSE(interaction.step(walk::kObjectGid, 70003u));
    EXPECT_FALSE(interaction.step(0, std::nullopt));
    EXPECT_EQ(interaction.state, walk::Interaction::Left);
    EXPECT_FALSE(interaction.step(walk::kObjectGid, 70003u));
    interaction.tap(70003u);
    EXPECT_TRUE(interaction.step(walk::kObjectGid, 70003u));
}

TEST(WalkRulesTest, AnObjectCoversTheTilesAboveItsKeyTile) {
    // Two tiles wide, one and a half high (rounded to two), its bottom-left corner on the line under row 5.
    const walk::Footprint place = walk::footprint(kGrid, {{64, 256 - 6 * 32}, {64, 48}});
    EXPECT_EQ(place.key, 20006u);
    EXPECT_EQ(place.tilePos.x, 2);
    EXPECT_EQ(place.tilePos.y, 5);
    EXPECT_EQ(place.columns, 2);
    EXPECT_EQ(place.rows, 2);
    // A walk to it aims at the middle of those tiles.
    const Vec2 centre = walk::objectCentre(kGrid, place.key, place.columns, place.rows);
    EXPECT_EQ(centre.x, 96);
    EXPECT_EQ(centre.y, 256 - 6 * 32 + 32);
}

}  // namespace
