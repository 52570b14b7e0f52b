/*
 * Draws nodes into a texture by making it the window renderer's target for a while, and builds
 * masked sprites that way. Each push of the target is matched by a pop before returning. Without a
 * valid window, drawing and clearing only log a warning, and the texture is left as it was.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/view/View.h"

namespace engine {
namespace {

Renderer* windowRenderer() {
    View* view = currentView();
    if (view && view->isValid()) return &view->renderer();
    logWarning("there is no window to draw an off-screen picture with");
    return nullptr;
}

}  // namespace

// Each side has at least one pixel, even for an empty size. Pixels are rounded but `mSize` is not:
// 10.3 points at scale 2 make 21 pixels.
RenderTexture::RenderTexture(Size size)
    : mSize(size),
      mTexture(
          make<Texture>(std::max(1, static_cast<int>(std::lround(size.width * director().contentScaleFactor()))),
                        std::max(1, static_cast<int>(std::lround(size.height * director().contentScaleFactor()))))) {}

void RenderTexture::clear() {
    Renderer* renderer = windowRenderer();
    if (!renderer) return;
    renderer->pushTarget(mTexture, {}, true);
    renderer->popTarget();
}

void RenderTexture::draw(Node& node) {
    Renderer* renderer = windowRenderer();
    if (!renderer) return;
    renderer->pushTarget(mTexture, Renderer::viewOnto({{}, mSize}, mTexture->width(), mTexture->height()), false);
    node.visit(*renderer, {});
    renderer->popTarget();
}

Ref<Sprite> RenderTexture::sprite() const {
    return Sprite::createWithTexture(mTexture);
}

Ref<Sprite> makeMaskedSprite(Sprite& sprite, Sprite& mask) {
    const Size size = sprite.contentSize();
    const auto target = make<RenderTexture>(size);
    const Size maskSize = mask.contentSize();
    // Borrowed for the drawing, then given back as they were.
    const auto place = [&](Sprite& node, Blend blend, Vec2 scale) {
        const auto kept = std::tuple{node.position(), node.anchor(), node.scaleX(), node.scaleY(), node.blend()};
        node.setPosition(size.center());
        node.setAnchor({0.5, 0.5});
        node.setScaleX(scale.x);
        node.setScaleY(scale.y);
        node.setBlend(blend);
        target->draw(node);
        node.setPosition(std::get<0>(kept));
        node.setAnchor(std::get<1>(kept));
        node.setScaleX(std::get<2>(kept));
        node.setScaleY(std::get<3>(kept));
        node.setBlend(std::get<4>(kept));
    };
    target->clear();
    // The mask goes first, as the sprite's blend then uses the alpha it left. A mask 50 wide under
    // a sprite 100 wide is scaled by 2; the tiny floor avoids dividing by an empty mask's size.
    place(mask, Blend::Replace,
          {size.width / std::max(maskSize.width, 1e-6f), size.height / std::max(maskSize.height, 1e-6f)});
    place(sprite, Blend::TakeDestAlpha, {1, 1});
    return target->sprite();
}

}  // namespace engine
