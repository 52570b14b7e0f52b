/*
 * Gathers triangles, already turned into pixels, in growing buffers and hands them to SDL as one
 * geometry call per batch. Each draw goes through drawTriangles, which drops what is out of sight,
 * lets use() close the batch if the texture or blend differs, and appends the rest. A stack of
 * targets, with the window at its bottom, holds each target's view, size and clips. Whatever
 * changes the clip or target flushes first, since waiting triangles belong to the old state. A
 * frame runs from beginFrame to endFrame, with pushes and pops paired between them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// The custom modes apply the same two factors to colour and to alpha, so a target's alpha is cut
// or kept along with its colour.
SDL_BlendMode sdlBlend(Blend blend) {
    const auto custom = [](SDL_BlendFactor source, SDL_BlendFactor destination) {
        return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                          SDL_BLENDOPERATION_ADD);
    };
    switch (blend) {
        case Blend::Normal:
            return SDL_BLENDMODE_BLEND;
        case Blend::Premultiplied:
            return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
        case Blend::Additive:
            return SDL_BLENDMODE_ADD;
        case Blend::Replace:
            return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO);
        case Blend::TakeDestAlpha:
            return custom(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO);
        case Blend::KeepInside:
            return custom(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
        case Blend::KeepOutside:
            return custom(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
    return SDL_BLENDMODE_BLEND;
}

// Copies the bytes in memory order instead of shifting them together, because flush hands the same
// memory to SDL as SDL_Color.
int packed(Color color) {
    int value;
    static_assert(sizeof value == sizeof color);
    std::memcpy(&value, &color, sizeof value);
    return value;
}

// Boxes that do not meet give a size of zero, never a negative one: 0 to 10 against 20 to 30
// starts at 20 with width max(0, 10 - 20) = 0.
Rect intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.minX(), b.minX()), y = std::max(a.minY(), b.minY());
    const float right = std::min(a.maxX(), b.maxX()), top = std::min(a.maxY(), b.maxY());
    return {{x, y}, {std::max(0.f, right - x), std::max(0.f, top - y)}};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : mSdl(renderer) {
    // The window's own entry, where a null texture stands for the window. It is never popped, so
    // front() and back() always have something to return.
    mTargets.push_back({nullptr, {}, 0, 0, {}});
}

Renderer::~Renderer() = default;

void Renderer::beginFrame(Color clear) {
    mDrawCalls = 0;
    mTargets.resize(1);
    mTargets.front().clips.clear();
    SDL_GetRendererOutputSize(mSdl, &mTargets.front().width, &mTargets.front().height);
    SDL_SetRenderTarget(mSdl, nullptr);
    SDL_RenderSetClipRect(mSdl, nullptr);
    SDL_SetRenderDrawColor(mSdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(mSdl);
}

void Renderer::endFrame() {
    flush();
    SDL_RenderPresent(mSdl);
}

// The flush has to come before the fields change, because it draws the waiting batch with the old
// texture and blend. The texture is held by a plain pointer and must live until its batch is
// flushed.
void Renderer::use(Texture* texture, Blend blend) {
    if (texture == mTexture && blend == mBlend) return;
    flush();
    mTexture = texture;
    mBlend = blend;
}

void Renderer::flush() {
    if (mIndices.empty()) return;
    SDL_Texture* handle = mTexture ? mTexture->handle(mSdl) : nullptr;
    // A texture without an SDL handle has its batch dropped: nothing is drawn or counted, but the
    // buffers are still emptied.
    if (!mTexture || handle) {
        const SDL_BlendMode mode = sdlBlend(mBlend);
        if (handle) SDL_SetTextureBlendMode(handle, mode);
        // SDL takes the blend from the texture when there is one, and from this draw mode for
        // plain colour.
        SDL_SetRenderDrawBlendMode(mSdl, mode);
        const int count = static_cast<int>(mColors.size());
        SDL_RenderGeometryRaw(mSdl, handle, mXy.data(), 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(mColors.data()), sizeof(int),
                              handle ? mUv.data() : nullptr, 2 * sizeof(float), count, mIndices.data(),
                              static_cast<int>(mIndices.size()), sizeof(int));
        ++mDrawCalls;
    }
    mXy.clear();
    mColors.clear();
    mUv.clear();
    mIndices.clear();
}

void Renderer::drawQuad(Texture* texture, const std::array<Vertex, 4>& corners, Blend blend) {
    static constexpr int kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, corners, kTwoTriangles, blend);
}

Rect Renderer::sightInPixels() const {
    const Target& target = mTargets.back();
    return target.clips.empty() ? Rect{{0, 0}, {static_cast<float>(target.width), static_cast<float>(target.height)}}
                                : target.clips.back();
}

Rect Renderer::sight() const {
    return viewTransform().inverse().apply(sightInPixels());
}

bool Renderer::isOutOfSight(std::span<const Vec2> pixels) const {
    if (pixels.empty()) return true;
    // Pixel rows grow downwards: the top is the smallest y.
    float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const Vec2& pixel : pixels) {
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
        top = std::min(top, pixel.y);
        bottom = std::max(bottom, pixel.y);
    }
    const Rect sight = sightInPixels();
    // Boxes that only touch count as outside: with sight from 0 to 100, a shape from 100 to 120
    // colours nothing.
    return right <= sight.minX() || left >= sight.maxX() || bottom <= sight.minY() || top >= sight.maxY();
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             Blend blend) {
    const Affine& view = mTargets.back().view;
    mPixels.clear();
    for (const Vertex& vertex : vertices) mPixels.push_back(view.apply(vertex.position));
    // What falls wholly outside the target or its clip would colour no pixel: it neither goes out nor breaks a batch.
    if (isOutOfSight(mPixels)) return;
    use(texture, blend);
    const Vec2 uvScale = texture ? texture->uvScale() : Vec2{1, 1};
    // Indices count from the start of their own draw, so they are shifted past the corners already
    // waiting: after one quad, 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    const int first = static_cast<int>(mColors.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        mXy.push_back(mPixels[i].x);
        mXy.push_back(mPixels[i].y);
        mColors.push_back(packed(vertices[i].color));
        mUv.push_back(vertices[i].uv.x * uvScale.x);
        mUv.push_back(vertices[i].uv.y * uvScale.y);
    }
    for (const int index : indices) mIndices.push_back(first + index);
}

void Renderer::pushClip(const Rect& world) {
    flush();
    auto& clips = mTargets.back().clips;
    const Rect pixels = mTargets.back().view.apply(world);
    // Each entry is stored already cut by the one below, so the last alone is the whole clip: 0 to
    // 100, then 50 to 200, stores 50 to 100.
    clips.push_back(clips.empty() ? pixels : intersection(clips.back(), pixels));
    applyClip();
}

void Renderer::popClip() {
    flush();
    auto& clips = mTargets.back().clips;
    if (!clips.empty()) clips.pop_back();
    applyClip();
}

bool Renderer::isClippedAway() const {
    const auto& clips = mTargets.back().clips;
    return !clips.empty() && (clips.back().size.width < 0.5f || clips.back().size.height < 0.5f);
}

void Renderer::applyClip() {
    const auto& clips = mTargets.back().clips;
    if (clips.empty()) {
        SDL_RenderSetClipRect(mSdl, nullptr);
        return;
    }
    const Rect& clip = clips.back();
    // Both edges are rounded, not the width, so that clips sharing an edge still meet: 0 to 10.4
    // and 10.4 to 20 become 0 to 10 and 10 to 20.
    const auto x = static_cast<int>(std::lround(clip.minX())), y = static_cast<int>(std::lround(clip.minY()));
    // SDL takes an empty rectangle to mean no clip at all, so an empty one becomes a pixel outside the picture.
    const SDL_Rect rect = isClippedAway() ? SDL_Rect{-2, -2, 1, 1}
                                          : SDL_Rect{x, y, static_cast<int>(std::lround(clip.maxX())) - x,
                                                     static_cast<int>(std::lround(clip.maxY())) - y};
    SDL_RenderSetClipRect(mSdl, &rect);
}

void Renderer::pushTarget(Texture* target, const Affine& view, bool clear) {
    flush();
    SDL_Texture* handle = target ? target->handle(mSdl) : nullptr;
    const int width = target ? target->width() : mTargets.front().width;
    const int height = target ? target->height() : mTargets.front().height;
    // The new target starts with no clips; those of the outer target wait in its entry until
    // popTarget applies them again.
    mTargets.push_back({handle, view, width, height, {}});
    SDL_SetRenderTarget(mSdl, handle);
    SDL_RenderSetClipRect(mSdl, nullptr);
    if (clear) {
        SDL_SetRenderDrawColor(mSdl, 0, 0, 0, 0);
        SDL_RenderClear(mSdl);
    }
}

void Renderer::popTarget() {
    flush();
    if (mTargets.size() > 1) mTargets.pop_back();
    SDL_SetRenderTarget(mSdl, mTargets.back().texture);
    applyClip();
}

void Renderer::blit(Texture* texture, Blend blend) {
    // The copy goes straight to SDL, so what is waiting must go out first to lie beneath it.
    flush();
    SDL_Texture* handle = texture ? texture->handle(mSdl) : nullptr;
    if (!handle) return;
    SDL_SetTextureBlendMode(handle, sdlBlend(blend));
    const SDL_Rect picture{0, 0, texture->width(), texture->height()};
    SDL_RenderCopy(mSdl, handle, &picture, nullptr);
    ++mDrawCalls;
}

Affine Renderer::viewOnto(const Rect& area, int width, int height) {
    // The floor on the size keeps an empty area from dividing by zero. An area at (10, 20) of 100
    // by 50 on 200 by 100 pixels scales by 2 and moves by (-20, 140), so its top left (10, 70)
    // lands on (0, 0).
    const float sx = width / std::max(area.size.width, 1e-6f), sy = height / std::max(area.size.height, 1e-6f);
    return {sx, 0, 0, -sy, -area.minX() * sx, area.maxY() * sy};
}

}  // namespace engine
