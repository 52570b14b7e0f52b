#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// A picture that can be drawn. It keeps its pixels until it is first drawn and uploads them then, so it can be made
/// on any thread and before there is a window. A picture read from a file lets go of its pixels once uploaded and
/// reads the file again after a lost context; any other keeps them.
class Texture : public Object {
public:
    /// Takes `pixels`, in any format. `path` is the full path it was read from, or "".
    Texture(SDL_Surface* pixels, std::string path = {});
    /// An off-screen target of `width` by `height` pixels, cleared to transparent.
    Texture(int width, int height);
    ~Texture() override;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Size pixelSize() const { return Size(mWidth, mHeight); }
    /// What a texture place from 0 to 1 across the picture is multiplied by to reach the same pixels of the uploaded
    /// copy, which may be wider or taller than the picture (see `storedSide`).
    Vec2 uvScale() const;
    /// The side of the uploaded copy for a picture side of `side` pixels. The graphics driver samples a texture whose
    /// side is a power of two with code of its own, built the first time it is drawn with each blend and target, so
    /// every picture is uploaded with sides that are not: a picture side that is one gets one pixel more, or two,
    /// which repeat its edge. Targets keep their size.
    static int storedSide(int side);
    const std::string& path() const { return mPath; }
    bool isTarget() const { return mTarget; }
    /// Whether its colours are already multiplied by alpha, as in an off-screen target.
    bool isPremultiplied() const { return mTarget; }

    /// For drawing with `renderer`: uploads the pixels on first use, or after `lose`. Null if that fails.
    SDL_Texture* handle(SDL_Renderer* renderer);

    /// Clears `box` (pixels from the top left) to clear white and puts `from` at its top left, in the kept pixels
    /// and in the uploaded copy if there is one. For a picture made in code, which keeps its pixels.
    void paste(SDL_Surface* from, const SDL_Rect& box);

    /// The same picture in grey, each pixel at 0.299 red + 0.587 green + 0.114 blue; made once.
    Texture* grey();

    /// Drops the uploaded copy, whose pixels a lost context has taken: the next draw uploads again.
    void lose();
    /// Whether a copy is uploaded for drawing.
    bool isUploaded() const { return mHandle != nullptr; }
    /// Every texture of the process has lost its uploaded copy.
    static void loseAll();
    /// How many textures the process has, for finding leaks.
    static size_t total();

    /// The pixel at (x, y) from the top left, for tests and hit checks; reads a target back from `renderer`.
    Color pixel(int x, int y) const;

private:
    SDL_Surface* pixels() const;

    mutable SDL_Surface* mPixels = nullptr;
    SDL_Texture* mHandle = nullptr;
    SDL_Renderer* mOwner = nullptr;
    std::string mPath;
    Ref<Texture> mGrey;
    int mWidth = 0;
    int mHeight = 0;
    bool mTarget = false;
};

/// Decodes a PNG or JPEG held in memory. Safe on any thread. Null, with `error` set, if it is not a picture.
SDL_Surface* decodePicture(const std::string& bytes, std::string& error);

}  // namespace engine
