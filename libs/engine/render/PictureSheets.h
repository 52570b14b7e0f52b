#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

class PictureSheet;
class PictureSheets;

/// A picture made at run time, on a sheet that it shares with others or, when it is too big for one, on a texture of
/// its own. Its place on the sheet is given back when the last handle to it goes.
class PlacedPicture : public Object {
public:
    PlacedPicture(Ref<Texture> texture, Ref<PictureSheet> sheet, Rect place);
    ~PlacedPicture() override;

    Texture* texture() const { return mTexture; }
    /// Where it lies on its texture, in pixels from the top left.
    const Rect& place() const { return mPlace; }
    int width() const { return static_cast<int>(mPlace.size.width); }
    int height() const { return static_cast<int>(mPlace.size.height); }
    /// The texture places of its corners in the order bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> uv() const;

private:
    Ref<Texture> mTexture;
    Ref<PictureSheet> mSheet;
    Rect mPlace;
};

/// One sheet: a texture cut into shelves, rows of equal height, each filled from the left with pictures of about its
/// height. A place given back is taken again by a picture that fits it; a shelf whose places are all given back starts
/// again from the left.
class PictureSheet : public Object {
public:
    PictureSheet(int side, PictureSheets* owner);

    /// What it was made for, until that lets go of it.
    PictureSheets* owner() const { return mOwner; }
    void disown() { mOwner = nullptr; }

    Texture* texture() const { return mTexture; }
    bool empty() const { return mLive == 0; }
    /// A place of `width` by `height` pixels (and the clear edge around it), or false if the sheet has no room.
    bool find(int width, int height, Rect& place);
    /// Gives back the place that `find` gave at `place`.
    void giveBack(const Rect& place);

private:
    struct Slot {
        int x;
        int width;
        bool used;
    };
    struct Shelf {
        int y;
        int height;
        int end = 0;
        int live = 0;
        std::vector<Slot> slots;
    };

    Ref<Texture> mTexture;
    PictureSheets* mOwner;
    int mSide;
    int mBottom = 0;  // below the last shelf
    int mLive = 0;
    std::vector<Shelf> mShelves;
};

/// The sheets that the pictures of texts are placed on, so that the labels of a screen draw from one texture and
/// need no change of texture between them. Main thread only.
class PictureSheets {
public:
    PictureSheets() = default;
    PictureSheets(const PictureSheets&) = delete;
    PictureSheets& operator=(const PictureSheets&) = delete;
    ~PictureSheets() { shutDown(); }

    /// A sheet's side in pixels.
    static constexpr int kSide = 1024;
    /// Pictures taller than this, or wider than a sheet, get a texture of their own.
    static constexpr int kTallest = 256;

    /// Takes `pixels` (RGBA, white where clear) onto a sheet, or into a texture of its own.
    Ref<PlacedPicture> place(SDL_Surface* pixels);

    /// How many sheets there are, for tests.
    size_t sheets() const { return mSheets.size(); }
    /// Lets go of a sheet that has nothing on it any longer.
    void forget(const PictureSheet* sheet);

    /// Lets go of every sheet; those that pictures still lie on go with their last picture.
    void shutDown();

private:
    std::vector<Ref<PictureSheet>> mSheets;
};

PictureSheets& pictureSheets();

}  // namespace engine
