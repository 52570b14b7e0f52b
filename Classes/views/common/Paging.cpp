/*
 * Works out resting offsets for paged lists from plain numbers, without touching a node. A drag
 * release gives a target, a page and a glide time; the other two functions give an offset alone.
 */
#include "views/common/Paging.h"

#include <cmath>

namespace paging {

Snap snapPage(const Release& release) {
    const float width = release.viewWidth;
    const float cell = release.cellWidth;
    const float margin = width * 0.5f - cell * 0.5f;
    const float quarter = width * 0.25f;
    const engine::Vec2 offset = release.offset;
    const auto step = static_cast<long>(std::trunc(cell));
    // The remainder of the integer division truncating towards zero, so it has the sign of the offset.
    const float rest = step == 0 ? 0.f : static_cast<float>(static_cast<long>(std::trunc(offset.x - margin)) % step);
    const float back = offset.x - rest;            // the start of the page under the finger
    // With a view of 320, pages of 300 and an offset of -350, the margin is 10 and the rest -60,
    // so this page starts at -290 and the next at -590.
    const float forward = offset.x - rest - cell;  // the start of the next one

    Snap snap{{back, offset.y}, release.page, std::abs(rest)};
    if (release.dx < -quarter) {
        snap.target.x = forward;
        snap.seconds = width + rest;
        if (release.page + 1 <= release.pages) {
            snap.page = release.page + 1;
        } else {
            // Wraps to the first page: the third of three pages, left at -650, aims at -890, and
            // adding 900 gives 10, where page 1 rests.
            snap.target.x += release.pages * cell;
            snap.page = 1;
        }
    } else if (release.dx > quarter) {
        if (release.page > 1) {
            snap.page = release.page - 1;
        } else {
            snap.target.x -= (release.pages - 1) * cell;
            snap.page = release.pages;
        }
    } else if (release.dx >= 0 && rest < 0) {
        // After a short drag to the right the remainder counts from the page before, so the
        // current page is the forward one.
        snap.target.x = forward;
        snap.seconds = width + rest;
    }
    // Until here the field held a distance in points.
    snap.seconds /= kSnapSpeed;
    return snap;
}

engine::Vec2 nearestCell(engine::Vec2 offset, float cellWidth) {
    const float across = -offset.x;
    const float cells = std::trunc(across / cellWidth);
    const float rest = across - cellWidth * cells;
    return {rest > cellWidth * 0.5f ? -cellWidth * cells - cellWidth : -cellWidth * cells, 0};
}

engine::Vec2 pageOffset(uint16_t page, engine::Size pageSize, bool horizontal) {
    const float before = static_cast<float>(page > 0 ? page - 1 : 0);
    return horizontal ? engine::Vec2{-pageSize.width * before, 0} : engine::Vec2{0, -pageSize.height * before};
}

}  // namespace paging
