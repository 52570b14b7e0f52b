#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only inside a shape of its own space (or only outside it, when inverted): a rectangle, a disc,
/// or what a stencil node draws. Touches follow what shows: a child is not hit where it is cut off.
///
/// An upright rectangle cuts in the window itself; anything else draws the children off screen and lays them on
/// through the shape, which costs two passes over the window.
class ClippingNode : public Node {
public:
    enum class Shape { Rectangle, Disc, Stencil };

    static Ref<ClippingNode> rectangle(Rect area);
    static Ref<ClippingNode> disc(Vec2 center, float radius);
    /// The stencil is drawn in this node's space, and is not one of its children.
    static Ref<ClippingNode> stencil(Ref<Node> stencil);

    Shape shape() const { return mShape; }
    bool isInverted() const { return mInverted; }
    void setInverted(bool inverted) { mInverted = inverted; }
    /// For a rectangle; a disc is the circle inside it.
    Rect area() const { return mArea; }
    void setArea(Rect area) { mArea = area; }
    Node* stencilNode() const { return mStencil; }

protected:
    void drawTree(Renderer& renderer, const DrawState& state) override;
    bool clipsPoint(Vec2 world) const override;

private:
    void drawShape(Renderer& renderer, const DrawState& state);

    Shape mShape = Shape::Rectangle;
    Rect mArea;
    Ref<Node> mStencil;
    Ref<Texture> mContent;
    Ref<Texture> mMask;
    bool mInverted = false;
};

}  // namespace engine
