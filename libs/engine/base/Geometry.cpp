/*
 * Maps rectangles through an affine transform and inverts such transforms.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect Affine::apply(const Rect& rect) const {
    const Vec2 p = apply(rect.origin), q = apply(Vec2{rect.maxX(), rect.minY()});
    const Vec2 r = apply(Vec2{rect.minX(), rect.maxY()}), s = apply(Vec2{rect.maxX(), rect.maxY()});
    // Any corner can become an extreme: a quarter turn takes (2, 1) to (-1, 2), so the old top
    // becomes the new left.
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {{left, bottom}, {right - left, top - bottom}};
}

Affine Affine::inverse() const {
    constexpr float kFarAway = -1e9f;
    const float det = a * d - b * c;
    // With the matrix zero, every finite point lands on the offset alone.
    if (det == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace engine
