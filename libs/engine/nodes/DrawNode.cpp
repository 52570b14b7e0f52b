/*
 * Builds filled shapes out of triangles and hands them to the renderer without a texture. The
 * shape calls append vertices and indices to two lists that grow together, and both drawing and
 * the point test read those lists. Indices count from the start of the shared vertex list, so each
 * shape notes the list's size before it adds its own corners.
 */
#include "engine/nodes/DrawNode.h"

#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegmentsPerTurn = 48;

// Twice the signed area of the triangle, positive when c lies to the left of the way from a to b:
// (0, 0), (1, 0), (0, 1) gives 1.
float cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Needs a, b, c anticlockwise; points on an edge count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Opacity has to lie within 0 to 1 for the result to fit the byte: alpha 200 at 0.5 becomes 100.
Color faded(Color color, float opacity) {
    return {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(color.a * opacity))};
}

}  // namespace

std::vector<int> triangulate(std::span<const Vec2> points) {
    std::vector<int> left(points.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    float area = 0;
    // Sums twice the signed area: the unit square gives 2 anticlockwise and -2 clockwise.
    // Reversing the index list alone leaves the results pointing at the caller's order.
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(left.begin(), left.end());  // cut ears from an anticlockwise outline

    std::vector<int> triangles;
    // Cut off one ear at a time: a convex corner with no other corner inside it.
    size_t misses = 0;
    // A whole round without an ear ends the loop, as can happen with an outline that crosses
    // itself; the triangles found so far are still returned.
    for (size_t at = 0; left.size() > 3 && misses < left.size();) {
        const size_t n = left.size();
        const int ia = left[(at + n - 1) % n], ib = left[at % n], ic = left[(at + 1) % n];
        const Vec2 a = points[ia], b = points[ib], c = points[ic];
        bool ear = cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const int other = left[k];
            // Corners are told apart by index, so another corner at the same position as one of
            // the three also blocks the ear.
            if (other != ia && other != ib && other != ic && insideTriangle(points[other], a, b, c)) ear = false;
        }
        if (ear) {
            triangles.insert(triangles.end(), {ia, ib, ic});
            // Position `at` then holds the following corner, so it is not advanced; the modulo
            // below wraps it when the last corner went.
            left.erase(left.begin() + static_cast<ptrdiff_t>(at % n));
            misses = 0;
        } else {
            ++at;
            ++misses;
        }
        at %= left.size();
    }
    if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

void DrawNode::addFan(Vec2 center, float radius, float from, float to, Color color) {
    // Steps follow the angle, so a half turn takes about 24 of them, and even a thin slice gets 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(kSegmentsPerTurn * (to - from) / (2 * kPi))));
    const int first = static_cast<int>(mVertices.size());
    mVertices.push_back({center, color, {}});
    // One more rim point than steps, because both ends of the arc are stored; a full turn thus
    // repeats its first point.
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * i / steps;
        mVertices.push_back({center + Vec2{std::cos(angle), std::sin(angle)} * radius, color, {}});
    }
    for (int i = 0; i < steps; ++i) mIndices.insert(mIndices.end(), {first, first + 1 + i, first + 2 + i});
}

void DrawNode::drawDot(Vec2 center, float radius, Color color) {
    addFan(center, radius, 0, 2 * kPi, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color color) {
    const Vec2 along = to - from;
    const float length = along.length();
    // With no length there is no direction, so angle 0 is taken and the two half-round ends
    // together form a dot.
    const float angle = length > 0 ? std::atan2(along.y, along.x) : 0;
    const Vec2 side = Vec2{-std::sin(angle), std::cos(angle)} * radius;
    const int first = static_cast<int>(mVertices.size());
    for (const Vec2 corner : {from - side, to - side, to + side, from + side}) mVertices.push_back({corner, color, {}});
    mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    // Each cap covers the half turn that faces away from the segment, so the caps meet the body
    // without overlapping it.
    addFan(to, radius, angle - kPi / 2, angle + kPi / 2, color);
    addFan(from, radius, angle + kPi / 2, angle + 3 * kPi / 2, color);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color fill, float borderWidth, Color border) {
    if (points.size() < 3) return;
    const int first = static_cast<int>(mVertices.size());
    for (const Vec2 point : points) mVertices.push_back({point, fill, {}});
    // Triangulation counts from 0, so with 10 vertices already stored the triangle 0, 1, 2 becomes
    // 10, 11, 12.
    for (const int index : triangulate(points)) mIndices.push_back(first + index);
    if (borderWidth <= 0) return;
    // Added after the fill, so the border lies over it. It is centered on the outline: width 4
    // reaches 2 to either side.
    for (size_t i = 0; i < points.size(); ++i)
        drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, border);
}

bool DrawNode::containsPoint(Vec2 local) const {
    for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
        const Vec2 a = mVertices[mIndices[i]].position, b = mVertices[mIndices[i + 1]].position,
                   c = mVertices[mIndices[i + 2]].position;
        // Swapping two corners turns a clockwise triangle into the order that the inside test
        // needs. Color plays no part, so a transparent shape is hit too.
        const bool clockwise = cross(a, b, c) < 0;
        if (clockwise ? insideTriangle(local, a, c, b) : insideTriangle(local, a, b, c)) return true;
    }
    return false;
}

void DrawNode::clear() {
    mVertices.clear();
    mIndices.clear();
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
    if (mIndices.empty()) return;
    // World positions and faded colors go into a separate list, so the stored shapes stay
    // unchanged and the fading does not add up from frame to frame.
    mDrawn.resize(mVertices.size());
    for (size_t i = 0; i < mVertices.size(); ++i)
        mDrawn[i] = {state.toWorld.apply(mVertices[i].position), faded(mVertices[i].color, state.opacity), {}};
    renderer.drawTriangles(nullptr, mDrawn, mIndices);
}

void drawDisc(Renderer& renderer, const Affine& toWorld, Vec2 center, float radius, Color color) {
    std::array<Vertex, kSegmentsPerTurn + 1> points;
    std::array<int, 3 * kSegmentsPerTurn> indices;
    points[0] = {toWorld.apply(center), color, {}};
    for (int i = 0; i < kSegmentsPerTurn; ++i) {
        const float angle = 2 * kPi * i / kSegmentsPerTurn;
        points[i + 1] = {toWorld.apply(center + Vec2{std::cos(angle), std::sin(angle)} * radius), color, {}};
        indices[3 * i] = 0;
        indices[3 * i + 1] = 1 + i;
        // The modulo closes the ring: the last triangle, with i = 47, joins points 0, 48 and 1.
        indices[3 * i + 2] = 1 + (i + 1) % kSegmentsPerTurn;
    }
    renderer.drawTriangles(nullptr, points, indices);
}

}  // namespace engine
