#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

/// How what is drawn meets what lies below.
enum class Blend : uint8_t {
    Normal,         // over, by the source's alpha
    Premultiplied,  // over, for colours already multiplied by alpha (off-screen targets)
    Additive,       // lights up what lies below
    Replace,        // (one, zero): writes the source as it is
    TakeDestAlpha,  // (destination alpha, zero): keeps the source only where the target is opaque
    KeepInside,     // (zero, source alpha): keeps the target where the source is opaque
    KeepOutside,    // (zero, one minus source alpha): keeps the target where the source is clear
};

/// One corner of a drawn triangle: a world position (y up), a colour and a place on the texture from 0 to 1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// Draws triangles through SDL in as few calls as it can: what comes from one texture with one blend goes out in one
/// call, until the texture, the blend, the clip or the target changes. Allocates nothing once its buffers have grown.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return mSdl; }

    /// From the design world (y up) to the pixels of the window (y down).
    void setViewTransform(const Affine& view) { mTargets.front().view = view; }
    const Affine& viewTransform() const { return mTargets.back().view; }

    /// Clears the whole window and starts counting calls.
    void beginFrame(Color clear);
    /// Sends what is waiting and shows the frame.
    void endFrame();
    /// Sends what is waiting.
    void flush();

    /// Corners in the order bottom left, bottom right, top right, top left. Null draws plain colour.
    void drawQuad(Texture* texture, const std::array<Vertex, 4>& corners, Blend blend = Blend::Normal);
    /// `indices` pick corners from `vertices` three at a time.
    void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Blend blend = Blend::Normal);

    /// Cuts what follows to the upright box around `world`, within any clip already set.
    void pushClip(const Rect& world);
    void popClip();
    /// Whether the current clip hides everything.
    bool isClippedAway() const;
    /// What can still be drawn to, the current target within its clip, in the design world: a node with many
    /// children may skip those wholly outside it.
    Rect sight() const;

    /// Draws into `target` until `popTarget`, with `view` from the world to its pixels. Clears it first if asked.
    void pushTarget(Texture* target, const Affine& view, bool clear = true);
    void popTarget();

    /// The size in pixels of what is being drawn into: the window or a target.
    int targetWidth() const { return mTargets.back().width; }
    int targetHeight() const { return mTargets.back().height; }
    /// Lays `texture` over the whole of the current target, within its clip.
    void blit(Texture* texture, Blend blend);

    /// The view that draws the world box `area` onto a target of `width` by `height` pixels, upright.
    static Affine viewOnto(const Rect& area, int width, int height);

    /// The SDL calls of the frame so far.
    int drawCalls() const { return mDrawCalls; }

private:
    struct Target {
        SDL_Texture* texture;
        Affine view;
        int width;
        int height;
        std::vector<Rect> clips;  // in pixels
    };

    void use(Texture* texture, Blend blend);
    Rect sightInPixels() const;
    /// Whether the box around `pixels` lies wholly outside the current target and its clip.
    bool isOutOfSight(std::span<const Vec2> pixels) const;
    void applyClip();

    SDL_Renderer* mSdl;
    std::vector<Target> mTargets;
    std::vector<float> mXy;
    std::vector<int> mColors;
    std::vector<float> mUv;
    std::vector<int> mIndices;
    /// Scratch for one draw's corners in pixels, kept to spare an allocation per draw.
    std::vector<Vec2> mPixels;
    Texture* mTexture = nullptr;
    Blend mBlend = Blend::Normal;
    int mDrawCalls = 0;
};

}  // namespace engine
