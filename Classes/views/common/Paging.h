// Where a paged list settles when the finger lets go: plain arithmetic over offsets, apart from any node.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace paging {

/// Points per second at which a page glides into place.
inline constexpr float kSnapSpeed = 800;

/// A horizontal paged list as the finger leaves it.
struct Release {
    float viewWidth = 0;
    /// The width of one page; a page narrower than the view sits centred in it.
    float cellWidth = 0;
    /// The content offset now: negative x once later pages show.
    engine::Vec2 offset;
    /// How far the finger travelled across, negative to the left.
    float dx = 0;
    uint16_t page = 1;
    uint16_t pages = 1;
};

struct Snap {
    engine::Vec2 target;
    uint16_t page = 1;
    /// The time of the glide; 0 leaves the list where it is.
    float seconds = 0;
};

/// A drag of more than a quarter of the view turns one page, wrapping from the last to the first and back; a shorter
/// one brings the current page back. Wherever the finger stopped inside a page, the list ends on a page.
Snap snapPage(const Release& release);

/// Where a list whose cells are `cellWidth` wide settles from `offset`: on the nearer cell, back on a tie.
engine::Vec2 nearestCell(engine::Vec2 offset, float cellWidth);

/// The offset that shows `page` (from 1) of pages `pageSize` apart.
engine::Vec2 pageOffset(uint16_t page, engine::Size pageSize, bool horizontal);

}  // namespace paging
