/*
 * Converts between map points and tiles, computes a figure's steps, and decides what tiles and
 * tapped objects do to it. Only Interaction carries state from call to call; the other functions
 * work from their arguments alone. Points count y upward from the bottom while rows count downward
 * from the top, so conversions go through the grid's height.
 */
#include "views/map/WalkRules.h"

#include <algorithm>
#include <cmath>

namespace walk {

// The casts cut off fractions. With 32-point tiles on a map 320 high, y 320 is row 0 and y 256 row
// 2, but y 0 gives row 10, one past the last, which is why insideMap excludes it.
engine::Vec2 tileCoordForPosition(const Grid& grid, engine::Vec2 point) {
    const int column = static_cast<int>(point.x / grid.tile.width);
    const int row = static_cast<int>((grid.height() - point.y) / grid.tile.height);
    return {static_cast<double>(column), static_cast<double>(row)};
}

engine::Vec2 realPosition(const Grid& grid, engine::Vec2 tile) {
    return {tile.x * grid.tile.width, grid.height() - tile.y * grid.tile.height};
}

uint32_t tileKey(engine::Vec2 tile) {
    return static_cast<uint32_t>(static_cast<int64_t>(tile.x) * 10000 + static_cast<int64_t>(tile.y));
}

bool insideMap(const Grid& grid, engine::Vec2 point) {
    return point.x >= 0 && point.x < grid.width() && point.y > 0 && point.y <= grid.height();
}

bool arrived(const Grid& grid, engine::Vec2 at, engine::Vec2 target) {
    return std::abs(target.x - at.x) <= grid.tile.width / 16 && std::abs(target.y - at.y) <= grid.tile.height / 16;
}

namespace {

/// A sixteenth of a tile along the longer axis of the way.
engine::Vec2 trial(const Grid& grid, engine::Vec2 at, engine::Vec2 way) {
    if (std::abs(way.x) > std::abs(way.y)) return {at.x + std::copysign(grid.tile.width / 16, way.x), at.y};
    return {at.x, at.y + std::copysign(grid.tile.height / 16, way.y)};
}

}  // namespace

std::optional<Step> stepToward(const Grid& grid, engine::Vec2 at, engine::Vec2 target) {
    const engine::Vec2 way{target.x - at.x, target.y - at.y};
    // This test must come first: it catches a way of zero length, which would make the divisions
    // below divide by 0.
    if (arrived(grid, at, target)) return std::nullopt;
    if (!insideMap(grid, trial(grid, at, way))) return std::nullopt;
    // A step of ten points along the way.
    const float length = std::hypot(way.x, way.y) / 10;
    // A way of (30, 40) is 50 long, so length is 5 and the step (6, 8). A way of (3, 4) also gives
    // 6 and 8, more than is left, so both axes snap.
    const float ax = std::abs(way.x) / length, ay = std::abs(way.y) / length;
    Step step{at};
    if (way.x > ax) {
        step.to.x = at.x + ax;
        step.facing = Facing::Right;
    } else if (way.x < -ax) {
        step.to.x = at.x - ax;
        step.facing = Facing::Left;
    } else {
        // A way straight up or down ends here on each step too, because way.x and ax are both 0.
        step.to.x = target.x;
        step.idles = true;
    }
    if (way.y > ay) {
        step.to.y = at.y + ay;
    } else if (way.y < -ay) {
        step.to.y = at.y - ay;
    } else {
        step.to.y = target.y;
    }
    return step;
}

std::optional<engine::Vec2> nudgeToward(const Grid& grid, engine::Vec2 at, engine::Vec2 target) {
    const engine::Vec2 next = trial(grid, at, {target.x - at.x, target.y - at.y});
    if (!insideMap(grid, next)) return std::nullopt;
    return next;
}

engine::Vec2 viewpointCenter(const Grid& grid, engine::Size window, engine::Vec2 point) {
    int x = static_cast<int>(std::max(point.x, window.width / 2));
    int y = static_cast<int>(std::max(point.y, window.height / 2));
    // The upper limit comes last and wins on a map smaller than the window: 800 wide in a window
    // of 1000 gives x 300 and returns 200, which puts the map's right edge on the window's.
    x = std::min(x, static_cast<int>(static_cast<int>(grid.width()) - window.width / 2));
    y = std::min(y, static_cast<int>(static_cast<int>(grid.height()) - window.height / 2));
    return {window.width / 2 - static_cast<float>(x), window.height / 2 - static_cast<float>(y)};
}

engine::Rect tapBox(engine::Rect box) {
    const float width = box.size.width, height = box.size.height;
    return {{box.origin.x + width / 3, box.origin.y}, {width / 3, height * 0.6}};
}

float perspectiveScale(const Grid& grid, engine::Vec2 tile) {
    return 1.2f * (tile.y + 30) / static_cast<float>(grid.rows + 30);
}

TileEffect tileEffect(uint32_t gid, const std::string& collidable, const std::string& collectable) {
    if (gid == 0) return {.opacity = 255};
    if (collidable == "true") return {.blocks = true};
    if (collectable == "alpha") return {.opacity = 120};
    if (collectable == "true") return {.opacity = 255};
    return {};
}

bool Interaction::step(uint32_t gid, std::optional<uint32_t> objectKey) {
    bool reached = false;
    if (gid == kObjectGid && state == Tapped && objectKey == selectedKey) {
        state = Reached;
        lastGid = kObjectGid;
        reached = true;
    }
    // Arrival has just set lastGid, so one call cannot both reach and leave. Stepping onto another
    // tile of kObjectGid keeps Reached.
    if (state == Reached && lastGid != gid) {
        state = Left;
        lastGid = gid;
    }
    return reached;
}

Footprint footprint(const Grid& grid, engine::Rect object) {
    const engine::Vec2 corner = tileCoordForPosition(grid, object.origin);
    Footprint place;
    place.columns = static_cast<int>(object.size.width / grid.tile.width + 0.5f);
    place.rows = static_cast<int>(object.size.height / grid.tile.height + 0.5f);
    place.key = tileKey(corner);
    // An origin on a grid line counts to the row below the object: y 256 in the example above is
    // row 2, while the object's lowest row is 1. The key keeps row 2, from which objectCentre
    // measures upward.
    place.tilePos = {corner.x, corner.y - 1};
    return place;
}

engine::Vec2 objectCentre(const Grid& grid, uint32_t key, int columns, int rows) {
    const engine::Vec2 corner =
        realPosition(grid, {static_cast<double>(key / 10000), static_cast<double>(key % 10000)});
    return {corner.x + static_cast<float>(columns) * grid.tile.width / 2,
            corner.y + static_cast<float>(rows) * grid.tile.height / 2};
}

}  // namespace walk
