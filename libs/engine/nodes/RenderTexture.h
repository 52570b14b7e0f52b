#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

/// An off-screen picture that nodes are drawn into, for masking and for pictures made once and shown often. Its
/// bottom left corner is the origin of the space the nodes are drawn in; it needs the window's renderer.
class RenderTexture : public Object {
public:
    /// In points; the pixels follow the content scale factor.
    explicit RenderTexture(Size size);

    Texture* texture() const { return mTexture; }
    Size size() const { return mSize; }

    void clear();
    /// Draws `node` and all below it, at its place in its parent's space, over what is there.
    void draw(Node& node);

    /// A new sprite that shows the picture.
    Ref<Sprite> sprite() const;

private:
    Size mSize;
    Ref<Texture> mTexture;
};

/// A copy of `sprite` that keeps only what lies where `mask` (stretched over it) is opaque. Empty without a window.
Ref<Sprite> makeMaskedSprite(Sprite& sprite, Sprite& mask);

}  // namespace engine
