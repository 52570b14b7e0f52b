// The rules of walking on a tile map, as plain data: where a point lies, how a figure steps toward its target, what
// a tile does to it, and when reaching a tapped object counts. The tile-map layer applies them to its nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace walk {

/// The map's grid: columns and rows of tiles, each `tile` points large.
struct Grid {
    int columns = 0;
    int rows = 0;
    engine::Size tile;

    float width() const { return static_cast<float>(columns) * tile.width; }
    float height() const { return static_cast<float>(rows) * tile.height; }
};

/// The tile under a point of the map, columns from the left and rows from the top.
engine::Vec2 tileCoordForPosition(const Grid& grid, engine::Vec2 point);
/// The bottom-left corner of a tile, in map points: server positions are tiles and go through it.
engine::Vec2 realPosition(const Grid& grid, engine::Vec2 tile);
/// The key by which tiles and objects are found: column * 10000 + row.
uint32_t tileKey(engine::Vec2 tile);
/// A point that has a tile: 0 <= x < width and 0 < y <= height.
bool insideMap(const Grid& grid, engine::Vec2 point);
/// Within a sixteenth of a tile of the target on both axes.
bool arrived(const Grid& grid, engine::Vec2 at, engine::Vec2 target);

/// Which way a figure looks after a step.
enum class Facing { Same, Left, Right };

/// One frame's step of a walking figure.
struct Step {
    engine::Vec2 to;
    Facing facing = Facing::Same;
    /// The step snapped onto the target's x: the figure shows itself standing.
    bool idles = false;
};

/// A frame's step from `at` toward `target`: ten points along the way, snapping onto the target on an axis that is
/// closer than that. None when the figure has arrived, or when the trial step (a sixteenth of a tile along the longer
/// axis) would leave the map.
std::optional<Step> stepToward(const Grid& grid, engine::Vec2 at, engine::Vec2 target);

/// The one immediate step that a tap gives: a sixteenth of a tile along the longer axis toward `target`. None when
/// it would leave the map.
std::optional<engine::Vec2> nudgeToward(const Grid& grid, engine::Vec2 at, engine::Vec2 target);

/// Where the map goes so that the camera looks at `point` without showing past the map's edges.
engine::Vec2 viewpointCenter(const Grid& grid, engine::Size window, engine::Vec2 point);

/// The part of a figure's box that a tap on it must hit: the middle third, lower 60 %.
engine::Rect tapBox(engine::Rect box);

/// The size of a figure that stands in `tile` on a map with perspective: larger further down.
float perspectiveScale(const Grid& grid, engine::Vec2 tile);

/// What the tile under a step does to the figure, from the tile's "Collidable" and "Collectable" properties.
struct TileEffect {
    /// The figure may not enter: it goes back to its last position and stands.
    bool blocks = false;
    /// 120 on a half-hidden tile, 255 elsewhere; none leaves it as it is.
    std::optional<uint8_t> opacity;
};
TileEffect tileEffect(uint32_t gid, const std::string& collidable, const std::string& collectable);

/// The tile number that marks a tile covered by a map object.
inline constexpr uint32_t kObjectGid = 4;

/// Whether a tap on an object has been answered by walking onto it.
struct Interaction {
    enum State { None = 0, Reached = 1, Left = 2, Tapped = 3 };
    State state = None;
    uint32_t selectedKey = 0;
    uint32_t lastGid = 0;

    /// A tap on the object with `key`: the next step onto it counts.
    void tap(uint32_t key) {
        selectedKey = key;
        state = Tapped;
    }
    /// A step onto a tile of `gid`, covered by the object `objectKey` (if any). True exactly when the tapped object has
    /// been reached now: its event goes out once per tap.
    bool step(uint32_t gid, std::optional<uint32_t> objectKey);
};

/// Where an object of the map lies in tiles: its key tile (the one under its bottom-left corner) and its extent.
struct Footprint {
    uint32_t key = 0;
    /// Column and row of its bottom-left tile.
    engine::Vec2 tilePos;
    /// Width and height in tiles.
    int columns = 0;
    int rows = 0;
};
Footprint footprint(const Grid& grid, engine::Rect object);

/// The point that a walk to an object aims at: the middle of its footprint.
engine::Vec2 objectCentre(const Grid& grid, uint32_t key, int columns, int rows);

}  // namespace walk
