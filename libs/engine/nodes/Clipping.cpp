/*
 * Cuts the drawing and the touches of a node's children to one shape, along two drawing paths. A
 * plain upright rectangle becomes a clip on the renderer, while the other cases go through two
 * off-screen textures, one for the children and one for the shape, that are combined and laid on
 * the current target. The point test repeats the same shapes in numbers, so a change to how a
 * shape is drawn needs a matching change there.
 */
#include "engine/nodes/Clipping.h"

#include <array>
#include <numbers>

#include "engine/nodes/DrawNode.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// A target the size of the one being drawn into, kept from frame to frame.
Texture* scratch(Ref<Texture>& slot, const Renderer& renderer) {
    if (!slot || slot->width() != renderer.targetWidth() || slot->height() != renderer.targetHeight())
        slot = make<Texture>(renderer.targetWidth(), renderer.targetHeight());
    return slot;
}

}  // namespace

Ref<ClippingNode> ClippingNode::rectangle(Rect area) {
    auto node = make<ClippingNode>();
    node->mArea = area;
    return node;
}

Ref<ClippingNode> ClippingNode::disc(Vec2 center, float radius) {
    auto node = make<ClippingNode>();
    node->mShape = Shape::Disc;
    // Kept as the square around the circle: center (50, 40) and radius 10 give origin (40, 30) and
    // size 20 by 20, from which drawing and hit test take the center and half the width back.
    node->mArea = {center - Vec2{radius, radius}, {2 * radius, 2 * radius}};
    return node;
}

Ref<ClippingNode> ClippingNode::stencil(Ref<Node> stencil) {
    auto node = make<ClippingNode>();
    node->mShape = Shape::Stencil;
    node->mStencil = std::move(stencil);
    return node;
}

void ClippingNode::drawTree(Renderer& renderer, const DrawState& state) {
    const Affine& place = state.toWorld;
    // With rotation or skew the area would no longer be an axis-aligned box, so such a rectangle
    // takes the texture path.
    const bool upright = place.b == 0 && place.c == 0 && renderer.viewTransform().b == 0;
    if (mShape == Shape::Rectangle && !mInverted && upright) {
        renderer.pushClip(place.apply(mArea));
        if (!renderer.isClippedAway()) Node::drawTree(renderer, state);
        renderer.popClip();
        return;
    }

    const Affine view = renderer.viewTransform();
    Texture* content = scratch(mContent, renderer);
    Texture* mask = scratch(mMask, renderer);
    renderer.pushTarget(content, view);
    Node::drawTree(renderer, state);
    renderer.popTarget();
    renderer.pushTarget(mask, view);
    drawShape(renderer, state);
    renderer.popTarget();
    // The children are already in this texture, so the mask is blended over them before the result
    // goes to the outer target.
    renderer.pushTarget(content, view, false);
    renderer.blit(mask, mInverted ? Blend::KeepOutside : Blend::KeepInside);
    renderer.popTarget();
    renderer.blit(content, Blend::Premultiplied);
}

void ClippingNode::drawShape(Renderer& renderer, const DrawState& state) {
    if (mShape == Shape::Stencil) {
        // Opacity 1, since a faded node must fade its children and not weaken the mask. Without a
        // stencil the mask stays empty.
        if (mStencil) mStencil->visit(renderer, {state.toWorld, 1});
        return;
    }
    if (mShape == Shape::Rectangle) {
        const Vec2 corners[] = {{mArea.minX(), mArea.minY()},
                                {mArea.maxX(), mArea.minY()},
                                {mArea.maxX(), mArea.maxY()},
                                {mArea.minX(), mArea.maxY()}};
        std::array<Vertex, 4> quad;
        for (int i = 0; i < 4; ++i) quad[i] = {state.toWorld.apply(corners[i]), kWhite, {}};
        renderer.drawQuad(nullptr, quad);
        return;
    }
    drawDisc(renderer, state.toWorld, mArea.center(), mArea.size.width / 2, kWhite);
}

bool ClippingNode::clipsPoint(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    bool inside = false;
    switch (mShape) {
        case Shape::Rectangle:
            inside = mArea.contains(local);
            break;
        case Shape::Disc:
            inside = (local - mArea.center()).length() <= mArea.size.width / 2;
            break;
        case Shape::Stencil: {
            if (!mStencil) break;
            // The stencil is no child of this node, so its own transform is undone here by hand.
            const Vec2 inStencil = mStencil->toParent().inverse().apply(local);
            const auto* shapes = dynamic_cast<const DrawNode*>(mStencil.get());
            // A DrawNode is tested by its triangles, any other stencil just by its content box.
            inside = shapes ? shapes->containsPoint(inStencil) : Rect{{}, mStencil->contentSize()}.contains(inStencil);
            break;
        }
    }
    // True means cut off: a point inside a normal shape gives true == false, so it stays
    // touchable.
    return inside == mInverted;
}

}  // namespace engine
