#pragma once

#include <array>
#include <string_view>

#include "engine/actions/Frames.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Layer.h"

namespace engine {

/// Shows a sprite frame: a picture file, a frame of a loaded sheet, or part of a texture. A sprite whose picture is
/// missing complains and stays empty, so the screen around it goes on. It can be remade in place with any other
/// picture. Frame animations and timelines show their frames on it.
class Sprite : public Node, public FrameShowing {
public:
    /// An empty sprite, for a container or to be given a picture later.
    Sprite();

    static Ref<Sprite> create() { return make<Sprite>(); }
    static Ref<Sprite> create(std::string_view file);
    static Ref<Sprite> createWithSpriteFrameName(std::string_view name);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    /// `rect` in pixels from the top left; the whole texture if empty.
    static Ref<Sprite> createWithTexture(Texture* texture, Rect rect = {}, bool rotated = false);

    bool initWithFile(std::string_view file);
    bool initWithSpriteFrameName(std::string_view name);
    void setSpriteFrame(SpriteFrame* frame);
    void setTexture(Texture* texture, Rect rect = {}, bool rotated = false);
    /// Null for an empty sprite.
    SpriteFrame* spriteFrame() const { return mFrame; }
    Texture* texture() const { return mFrame ? mFrame->texture() : nullptr; }

    Ref<Object> shownFrame() const override { return Ref<Object>(mFrame.get()); }
    /// A frame that is not a sprite frame leaves the sprite as it is.
    void showFrame(Object* frame) override;

    bool isFlippedX() const { return mFlipX; }
    bool isFlippedY() const { return mFlipY; }
    void setFlippedX(bool flipped) { mFlipX = flipped; }
    void setFlippedY(bool flipped) { mFlipY = flipped; }

    /// Shown in grey, each pixel at 0.299 red + 0.587 green + 0.114 blue, before the tint.
    bool isGrey() const { return mGrey; }
    void setGrey(bool grey) { mGrey = grey; }

    Blend blend() const { return mBlend; }
    void setBlend(Blend blend) { mBlend = blend; }

    /// A point of the shown picture at fractions (u, v) from its bottom left: where it lies in the node, and its
    /// place on the texture.
    Vertex pointAt(float u, float v) const;
    /// The texture to draw with, grey if asked.
    Texture* drawnTexture() const;
    /// The tint, faded by `opacity`.
    Color drawnColor(float opacity) const;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void updateQuad();

    Ref<SpriteFrame> mFrame;
    std::array<Vec2, 4> mCorners{};  // bottom left, bottom right, top right, top left, in the node
    std::array<Vec2, 4> mUv{};
    Blend mBlend = Blend::Normal;
    bool mFlipX = false;
    bool mFlipY = false;
    bool mGrey = false;
};

/// A picture cut in nine by insets from its edges: the corners keep their size, the edges stretch along, the middle
/// both ways. Its content size is the size it is drawn at.
class Scale9Sprite : public Node {
public:
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    Scale9Sprite() = default;
    static Ref<Scale9Sprite> create(std::string_view file, Insets insets);
    static Ref<Scale9Sprite> createWithSpriteFrameName(std::string_view name, Insets insets);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* spriteFrame() const { return mFrame; }
    /// In points of the picture.
    Insets insets() const { return mInsets; }
    void setInsets(Insets insets) { mInsets = insets; }
    /// The size that the picture was made at.
    Size originalSize() const;
    using Pieces = std::array<std::array<Vertex, 4>, 9>;
    /// Writes the pieces it is drawn as, placed by `toWorld` and tinted `tint`, into `out`; how many there are.
    int pieces(const Affine& toWorld, Color tint, Pieces& out) const;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Ref<SpriteFrame> mFrame;
    Insets mInsets;
};

/// A plain rectangle of colour the size of its content, the window by default.
class LayerColor : public Layer {
public:
    explicit LayerColor(Color color = {0, 0, 0, 255});
    LayerColor(Color color, Size size);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
};

/// Shows part of a sprite: a bar that grows from a point, or a sweep clockwise from twelve o'clock.
class ProgressTimer : public Node, public ProgressShowing {
public:
    enum class Type { Bar, Radial };

    explicit ProgressTimer(Ref<Sprite> sprite);

    Sprite* sprite() const { return mSprite; }
    Type type() const { return mType; }
    void setType(Type type) { mType = type; }
    /// From 0 to 100.
    float percentage() const override { return mPercentage; }
    void setPercentage(float percentage) override;
    /// Where a bar grows from, or a sweep turns around, in fractions of the picture.
    Vec2 midpoint() const { return mMidpoint; }
    void setMidpoint(Vec2 midpoint) { mMidpoint = midpoint; }
    /// Which way a bar grows: 1 on an axis along which it grows, 0 on one it always fills.
    Vec2 barChangeRate() const { return mRate; }
    void setBarChangeRate(Vec2 rate) { mRate = rate; }
    /// A sweep that turns anticlockwise.
    void setReverseDirection(bool reverse) { mReverse = reverse; }

    void setColor(Color color) override;

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void drawBar(Renderer& renderer, const DrawState& state);
    void drawRadial(Renderer& renderer, const DrawState& state);

    Ref<Sprite> mSprite;
    Type mType = Type::Radial;
    float mPercentage = 0;
    Vec2 mMidpoint{0.5, 0.5};
    Vec2 mRate{1, 1};
    bool mReverse = false;
};

}  // namespace engine
