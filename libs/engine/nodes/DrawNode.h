#pragma once

#include <span>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

/// Plain shapes in the node's own space, kept until cleared: dots, thick segments with round ends, and polygons that
/// may be concave, filled and bordered.
class DrawNode : public Node {
public:
    void drawDot(Vec2 center, float radius, Color color);
    void drawSegment(Vec2 from, Vec2 to, float radius, Color color);
    /// The points go round the outline once, either way; a border of width 0 is none.
    void drawPolygon(std::span<const Vec2> points, Color fill, float borderWidth, Color border);
    void clear();

    size_t triangleCount() const { return mIndices.size() / 3; }
    /// Whether a point of the node's space lies on one of its shapes.
    bool containsPoint(Vec2 local) const;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void addFan(Vec2 center, float radius, float from, float to, Color color);

    std::vector<Vertex> mVertices;
    std::vector<int> mIndices;
    std::vector<Vertex> mDrawn;  // kept so that drawing allocates nothing
};

/// A filled circle, drawn now.
void drawDisc(Renderer& renderer, const Affine& toWorld, Vec2 center, float radius, Color color);

/// Cuts a simple polygon, concave or not, into triangles: indices into `points`, three at a time.
std::vector<int> triangulate(std::span<const Vec2> points);

}  // namespace engine
