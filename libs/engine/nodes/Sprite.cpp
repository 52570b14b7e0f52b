/*
 * Turns sprite frames, stretched nine-part pictures, plain colours and progress displays into
 * textured quads and triangles. Frames are measured in pixels and nodes in points, so sizes pass
 * through the director's content scale factor on the way. `Sprite` works out its corners and
 * texture coordinates when its frame is set, and `draw` only flips, tints and transforms them.
 * `ProgressTimer` has no picture of its own: it asks its sprite for points, tint, texture and
 * blend, so a change to that sprite shows in the timer too.
 */
#include "engine/nodes/Sprite.h"

#include <cmath>
#include <numbers>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Opacity must lie between 0 and 1, or the rounded alpha would not fit its byte.
Color faded(Color color, float opacity) {
    return {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(color.a * opacity))};
}

Vec2 mix(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

/// The point at fractions (u, v) of a quad given as bottom left, bottom right, top right, top left.
Vec2 bilinear(const std::array<Vec2, 4>& quad, float u, float v) {
    // Goes along the bottom and top edges by u, then between those two points by v. The corners
    // run round the outline, so the top edge goes from index 3 to 2; (0.25, 1) is a quarter of the
    // way along it.
    return mix(mix(quad[0], quad[1], u), mix(quad[3], quad[2], u), v);
}

}  // namespace

// Sprite

Sprite::Sprite() {
    setAnchor({0.5, 0.5});
}

Ref<Sprite> Sprite::create(std::string_view file) {
    auto sprite = make<Sprite>();
    sprite->initWithFile(file);
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    auto sprite = make<Sprite>();
    sprite->initWithSpriteFrameName(name);
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture, Rect rect, bool rotated) {
    auto sprite = make<Sprite>();
    sprite->setTexture(texture, rect, rotated);
    return sprite;
}

// Null or an object of another type is ignored, and the frame already shown stays.
void Sprite::showFrame(Object* frame) {
    if (auto* sprite = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(sprite);
}

// If no texture comes back, the sprite is emptied rather than left with its old picture, and the
// result is false.
bool Sprite::initWithFile(std::string_view file) {
    Texture* texture = textureCache().addImage(file);
    setTexture(texture);
    return texture;
}

bool Sprite::initWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = spriteFrameCache().spriteFrameByName(name);
    setSpriteFrame(frame);
    return frame;
}

void Sprite::setTexture(Texture* texture, Rect rect, bool rotated) {
    if (!texture) return setSpriteFrame(nullptr);
    // A rect without area stands for the whole texture, in pixels.
    if (rect.size.width <= 0 || rect.size.height <= 0) rect = {{}, texture->pixelSize()};
    setSpriteFrame(make<SpriteFrame>(texture, rect, rotated));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    mFrame = frame;
    const float scale = 1 / director().contentScaleFactor();
    // The size comes from the untrimmed picture, so frames trimmed differently keep the same room
    // and anchor point. With no frame the old corners remain, but `draw` stops before using them.
    setContentSize(frame ? frame->originalSize() * scale : Size{});
    updateQuad();
}

void Sprite::updateQuad() {
    if (!mFrame) return;
    const float scale = 1 / director().contentScaleFactor();
    const Size original = mFrame->originalSize(), trimmed = mFrame->rect().size;
    // The trimmed part sits in the middle of the original, moved by its offset (y up).
    const Vec2 origin{(original.width - trimmed.width) / 2 + mFrame->offset().x,
                      (original.height - trimmed.height) / 2 + mFrame->offset().y};
    // With an original of 100 x 80, a trimmed part of 60 x 40 and offset (5, -10), the part runs
    // from (25, 10) to (85, 50) in pixels; at scale factor 2 that is (12.5, 5) to (42.5, 25) in
    // points.
    const Vec2 far = origin + Vec2{trimmed.width, trimmed.height};
    mCorners = {Vec2{origin.x, origin.y} * scale, Vec2{far.x, origin.y} * scale, Vec2{far.x, far.y} * scale,
                Vec2{origin.x, far.y} * scale};
    mUv = mFrame->uvOf({{}, trimmed});
}

// Here u and v are fractions of the trimmed part, not of the node's full size. Flipping mirrors
// the position across the full size and leaves the texture coordinate alone, so an off-centre part
// also changes sides. The colour is left for the caller to fill in.
Vertex Sprite::pointAt(float u, float v) const {
    const Size size = contentSize();
    Vertex point{bilinear(mCorners, u, v), {}, bilinear(mUv, u, v)};
    if (mFlipX) point.position.x = size.width - point.position.x;
    if (mFlipY) point.position.y = size.height - point.position.y;
    return point;
}

Texture* Sprite::drawnTexture() const {
    Texture* texture = mFrame ? mFrame->texture() : nullptr;
    return texture && mGrey ? texture->grey() : texture;
}

Color Sprite::drawnColor(float opacity) const {
    return faded(color(), opacity);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!mFrame) return;
    const Color tint = drawnColor(state.opacity);
    const Size size = contentSize();
    std::array<Vertex, 4> quad;
    for (int i = 0; i < 4; ++i) {
        Vec2 local = mCorners[i];
        if (mFlipX) local.x = size.width - local.x;
        if (mFlipY) local.y = size.height - local.y;
        quad[i] = {state.toWorld.apply(local), tint, mUv[i]};
    }
    // A premultiplied texture needs its own blend in place of the normal one; a blend chosen on
    // purpose is kept.
    renderer.drawQuad(drawnTexture(), quad,
                      mFrame->texture()->isPremultiplied() && mBlend == Blend::Normal ? Blend::Premultiplied : mBlend);
}

// Scale9Sprite

Ref<Scale9Sprite> Scale9Sprite::create(std::string_view file, Insets insets) {
    auto sprite = make<Scale9Sprite>();
    Texture* texture = textureCache().addImage(file);
    if (texture) sprite->setSpriteFrame(make<SpriteFrame>(texture, Rect{{}, texture->pixelSize()}));
    sprite->setInsets(insets);
    return sprite;
}

Ref<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(std::string_view name, Insets insets) {
    auto sprite = make<Scale9Sprite>();
    sprite->setSpriteFrame(spriteFrameCache().spriteFrameByName(name));
    sprite->setInsets(insets);
    return sprite;
}

// Resets both anchor and size, so a caller that wants others must set them after the frame.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    mFrame = frame;
    setAnchor({0.5, 0.5});
    setContentSize(originalSize());
}

// Measures the trimmed part alone, unlike `Sprite`, which keeps the room of the untrimmed picture.
Size Scale9Sprite::originalSize() const {
    return mFrame ? mFrame->rect().size * (1 / director().contentScaleFactor()) : Size{};
}

// Fills `out` from the front and returns how many quads are valid, from 0 to 9; entries past that
// count are not written.
int Scale9Sprite::pieces(const Affine& toWorld, Color tint, Pieces& out) const {
    int count = 0;
    if (!mFrame) return count;
    const float pixels = director().contentScaleFactor();
    const Size picture = originalSize(), shown = contentSize();
    // Corners wider than the node together shrink to share it.
    const float squeezeX = std::min(1.f, shown.width / std::max(mInsets.left + mInsets.right, 1e-6f));
    const float squeezeY = std::min(1.f, shown.height / std::max(mInsets.top + mInsets.bottom, 1e-6f));
    // Insets of 20 and 20 on a node 30 wide are squeezed by 0.75 to 15 each. The middle column
    // then has no width and is skipped, leaving at most six quads.
    const float left = mInsets.left * squeezeX, right = mInsets.right * squeezeX;
    const float top = mInsets.top * squeezeY, bottom = mInsets.bottom * squeezeY;
    // Cuts across the picture (pixels, y down from its top) and across the node (points, y up).
    const float fromX[] = {0, mInsets.left, picture.width - mInsets.right, picture.width};
    // The picture is cut at the full insets, not the squeezed ones, so a squeezed corner shows all
    // its art, smaller, rather than a cropped piece.
    const float fromY[] = {0, mInsets.top, picture.height - mInsets.bottom, picture.height};
    const float toX[] = {0, left, shown.width - right, shown.width};
    // Runs downwards from the top edge, so that row 0 is the top row here as it is in `fromY`.
    const float toY[] = {shown.height, shown.height - top, bottom, 0};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (toX[column + 1] - toX[column] <= 0 || toY[row] - toY[row + 1] <= 0) continue;
            const Rect part{{fromX[column] * pixels, fromY[row] * pixels},
                            {(fromX[column + 1] - fromX[column]) * pixels, (fromY[row + 1] - fromY[row]) * pixels}};
            const auto uv = mFrame->uvOf(part);
            // Bottom left, bottom right, top right, top left: the same order as the texture
            // coordinates from `uvOf`, which are paired with these by index.
            const Vec2 corners[] = {{toX[column], toY[row + 1]},
                                    {toX[column + 1], toY[row + 1]},
                                    {toX[column + 1], toY[row]},
                                    {toX[column], toY[row]}};
            std::array<Vertex, 4>& quad = out[static_cast<size_t>(count++)];
            for (int i = 0; i < 4; ++i) quad[i] = {toWorld.apply(corners[i]), tint, uv[i]};
        }
    }
    return count;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!mFrame) return;
    Pieces quads;
    const int count = pieces(state.toWorld, faded(color(), state.opacity), quads);
    for (int at = 0; at < count; ++at) renderer.drawQuad(mFrame->texture(), quads[static_cast<size_t>(at)]);
}

// LayerColor

LayerColor::LayerColor(Color color) : LayerColor(color, winSize()) {}

LayerColor::LayerColor(Color color, Size size) {
    setColor(color);
    setContentSize(size);
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    const Size size = contentSize();
    const Color fill = faded(color(), state.opacity);
    const Vec2 corners[] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    std::array<Vertex, 4> quad;
    for (int i = 0; i < 4; ++i) quad[i] = {state.toWorld.apply(corners[i]), fill, {}};
    // No texture is passed, so the coordinates stay empty and the colour alone fills the quad.
    renderer.drawQuad(nullptr, quad);
}

// ProgressTimer

ProgressTimer::ProgressTimer(Ref<Sprite> sprite) : mSprite(std::move(sprite)) {
    // The size is taken once, here; giving the sprite another frame later does not resize the
    // timer.
    setAnchor({0.5, 0.5});
    if (mSprite) setContentSize(mSprite->contentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    mPercentage = std::clamp(percentage, 0.f, 100.f);
}

// Passed on because both ways of drawing take their tint from the sprite, not from this node.
void ProgressTimer::setColor(Color color) {
    Node::setColor(color);
    if (mSprite) mSprite->setColor(color);
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
    // At 0 percent nothing is drawn, so the shapes below have some extent to work with.
    if (!mSprite || !mSprite->spriteFrame() || mPercentage <= 0) return;
    if (mType == Type::Bar)
        drawBar(renderer, state);
    else
        drawRadial(renderer, state);
}

void ProgressTimer::drawBar(Renderer& renderer, const DrawState& state) {
    const float shown = mPercentage / 100;
    // Along an axis that changes, the visible stretch keeps the midpoint where it lies within it.
    const auto stretch = [shown](float midpoint, float rate) {
        // Only the sign of the rate matters: above 0 the axis follows the percentage, otherwise it
        // is shown in full. At 30 percent, midpoint 0 gives 0 to 0.3, midpoint 0.5 gives 0.35 to
        // 0.65, and midpoint 1 gives 0.7 to 1.
        const float length = rate > 0 ? shown : 1;
        const float start = midpoint * (1 - length);
        return std::pair{start, start + length};
    };
    const auto [u0, u1] = stretch(std::clamp(mMidpoint.x, 0.f, 1.f), mRate.x);
    const auto [v0, v1] = stretch(std::clamp(mMidpoint.y, 0.f, 1.f), mRate.y);
    const Color tint = mSprite->drawnColor(state.opacity);
    const std::pair<float, float> corners[] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    std::array<Vertex, 4> quad;
    for (int i = 0; i < 4; ++i) {
        // Position and texture coordinate come from the same fractions, so the bar uncovers the
        // picture instead of squashing it.
        Vertex point = mSprite->pointAt(corners[i].first, corners[i].second);
        quad[i] = {state.toWorld.apply(point.position), tint, point.uv};
    }
    renderer.drawQuad(mSprite->drawnTexture(), quad, mSprite->blend());
}

// Builds a fan of triangles round the midpoint, in fractions of the sprite's quad: the outline
// starts straight above the midpoint, takes in the corners already passed, and ends where the
// sweep has got to.
void ProgressTimer::drawRadial(Renderer& renderer, const DrawState& state) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const Vec2 center{std::clamp(mMidpoint.x, 0.f, 1.f), std::clamp(mMidpoint.y, 0.f, 1.f)};
    const float sweep = kTurn * mPercentage / 100;
    // Angles run clockwise from straight up; anticlockwise ones are mirrored.
    const auto direction = [this](float angle) {
        return Vec2{mReverse ? -std::sin(angle) : std::sin(angle), std::cos(angle)};
    };
    const auto angleOf = [&](Vec2 point) {
        const Vec2 d = point - center;
        // The x difference goes first so that 0 is straight up and a point to the right gives a
        // quarter turn. Negative results gain a full turn, which makes them comparable with
        // `sweep`.
        float angle = std::atan2(mReverse ? -d.x : d.x, d.y);
        return angle < 0 ? angle + kTurn : angle;
    };
    // Where the ray from the centre at `angle` leaves the unit square.
    const auto edgeAt = [&](float angle) {
        const Vec2 d = direction(angle);
        // Starts far out and shrinks to the nearest side the ray is heading for. Near-zero
        // components are skipped, as dividing by them would be meaningless. From (0.5, 0.5)
        // straight up, only the top counts: reach 0.5, ending at (0.5, 1).
        float reach = 1e9f;
        if (d.x > 1e-6f) reach = std::min(reach, (1 - center.x) / d.x);
        if (d.x < -1e-6f) reach = std::min(reach, -center.x / d.x);
        if (d.y > 1e-6f) reach = std::min(reach, (1 - center.y) / d.y);
        if (d.y < -1e-6f) reach = std::min(reach, -center.y / d.y);
        return center + d * reach;
    };

    // Listed in the order the sweep meets them from a central midpoint, since the fan joins
    // neighbouring outline points. The mirrored sweep meets the left side first.
    std::array<Vec2, 4> square{Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}};
    if (mReverse) square = {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}};
    std::array<Vec2, 7> outline;
    size_t count = 0;
    outline[count++] = edgeAt(0);
    for (const Vec2 corner : square) {
        // At 30 percent from the centre the sweep is 108 degrees: the corner at 45 is taken, the
        // one at 135 is not, and the outline ends on the right side at about (1, 0.34). Three
        // outline points make two triangles.
        if (angleOf(corner) < sweep) outline[count++] = corner;
    }
    // Held just short of a full turn, so at 100 percent the last point stays just before the first
    // instead of landing on it.
    outline[count++] = edgeAt(std::min(sweep, kTurn - 1e-4f));

    const Color tint = mSprite->drawnColor(state.opacity);
    // The outline has at most six points: start, four corners and end. With the centre that is
    // seven vertices, and five triangles use 15 indices, so the arrays have room.
    std::array<Vertex, 8> points;
    std::array<int, 18> indices;
    // Going through the sprite makes its trimming and flips apply to the fan as well.
    const auto vertex = [&](Vec2 at) {
        Vertex point = mSprite->pointAt(at.x, at.y);
        return Vertex{state.toWorld.apply(point.position), tint, point.uv};
    };
    points[0] = vertex(center);
    for (size_t i = 0; i < count; ++i) points[i + 1] = vertex(outline[i]);
    size_t used = 0;
    // Vertex 0 is the centre, so outline point i sits at index i + 1 and each triangle joins the
    // centre to two neighbours.
    for (size_t i = 1; i < count; ++i) {
        indices[used++] = 0;
        indices[used++] = static_cast<int>(i);
        indices[used++] = static_cast<int>(i + 1);
    }
    renderer.drawTriangles(mSprite->drawnTexture(), std::span(points.data(), count + 1),
                           std::span(indices.data(), used), mSprite->blend());
}

}  // namespace engine
