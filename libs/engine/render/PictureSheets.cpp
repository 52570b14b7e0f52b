#include "engine/render/PictureSheets.h"

#include <algorithm>

#include <SDL.h>

#include "engine/base/Shared.h"

namespace engine {
namespace {

/// Clear pixels kept between pictures, so that no picture's edge samples its neighbour's.
constexpr int kGap = 1;

/// A shelf takes pictures from its own height down to this share of it, so that short pictures do not fill tall
/// shelves.
constexpr int kShortestShare = 4;  // three quarters: height - height / 4

/// A sheet of `side` pixels square, clear white, whose pixels stay in memory for updating it.
SDL_Surface* clearSheet(int side) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (pixels) SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 255, 255, 0));
    return pixels;
}

}  // namespace

PictureSheets& pictureSheets() {
    return shared<PictureSheets>();
}

// PlacedPicture

PlacedPicture::PlacedPicture(Ref<Texture> texture, Ref<PictureSheet> sheet, Rect place)
    : mTexture(std::move(texture)), mSheet(std::move(sheet)), mPlace(place) {}

PlacedPicture::~PlacedPicture() {
    if (!mSheet) return;
    mSheet->giveBack(mPlace);
    if (mSheet->empty() && mSheet->owner()) mSheet->owner()->forget(mSheet);
}

std::array<Vec2, 4> PlacedPicture::uv() const {
    const float width = static_cast<float>(mTexture->width()), height = static_cast<float>(mTexture->height());
    const float left = mPlace.minX() / width, right = mPlace.maxX() / width;
    const float top = mPlace.minY() / height, bottom = mPlace.maxY() / height;
    return {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
}

// PictureSheet

PictureSheet::PictureSheet(int side, PictureSheets* owner)
    : mTexture(make<Texture>(clearSheet(side))), mOwner(owner), mSide(side) {}

bool PictureSheet::find(int width, int height, Rect& place) {
    const int wide = width + kGap, tall = height + kGap;
    if (wide > mSide || tall > mSide || mTexture->width() != mSide) return false;
    const auto taken = [&](Shelf& shelf, Slot& slot) {
        slot.used = true;
        ++shelf.live;
        ++mLive;
        place = {{static_cast<float>(slot.x), static_cast<float>(shelf.y)},
                 {static_cast<float>(width), static_cast<float>(height)}};
        return true;
    };
    for (Shelf& shelf : mShelves) {
        if (tall > shelf.height || tall < shelf.height - shelf.height / kShortestShare) continue;
        for (Slot& slot : shelf.slots) {
            if (!slot.used && slot.width >= wide) return taken(shelf, slot);
        }
        if (shelf.end + wide <= mSide) {
            shelf.slots.push_back({shelf.end, wide, false});
            shelf.end += wide;
            return taken(shelf, shelf.slots.back());
        }
    }
    if (mBottom + tall > mSide) return false;
    mShelves.push_back({mBottom, tall});
    mBottom += tall;
    Shelf& shelf = mShelves.back();
    shelf.slots.push_back({0, wide, false});
    shelf.end = wide;
    return taken(shelf, shelf.slots.back());
}

void PictureSheet::giveBack(const Rect& place) {
    const int x = static_cast<int>(place.minX()), y = static_cast<int>(place.minY());
    for (size_t index = 0; index < mShelves.size(); ++index) {
        Shelf& shelf = mShelves[index];
        if (shelf.y != y) continue;
        for (Slot& slot : shelf.slots) {
            if (slot.x != x || !slot.used) continue;
            slot.used = false;
            --mLive;
            if (--shelf.live == 0) {
                shelf.slots.clear();
                shelf.end = 0;
                // The last shelves, once empty, give their height back to the sheet.
                while (!mShelves.empty() && mShelves.back().live == 0) {
                    mBottom = mShelves.back().y;
                    mShelves.pop_back();
                }
            }
            return;
        }
    }
}

// PictureSheets

Ref<PlacedPicture> PictureSheets::place(SDL_Surface* pixels) {
    if (!pixels) return nullptr;
    const int width = pixels->w, height = pixels->h;
    if (width + kGap > kSide || height > kTallest) {
        auto alone = make<Texture>(pixels);
        return make<PlacedPicture>(alone, nullptr, Rect{{}, alone->pixelSize()});
    }
    Rect place;
    Ref<PictureSheet> sheet;
    for (const Ref<PictureSheet>& each : mSheets) {
        if (each->find(width, height, place)) {
            sheet = each;
            break;
        }
    }
    if (!sheet) {
        sheet = make<PictureSheet>(kSide, this);
        if (!sheet->find(width, height, place)) {
            // No sheet could be made: the picture goes alone.
            auto alone = make<Texture>(pixels);
            return make<PlacedPicture>(alone, nullptr, Rect{{}, alone->pixelSize()});
        }
        mSheets.push_back(sheet);
    }
    // The whole slot with its gap is cleared of whatever lay there before, then the picture is put at its top left.
    const auto x = static_cast<int>(place.minX()), y = static_cast<int>(place.minY());
    sheet->texture()->paste(pixels, {x, y, width + kGap, height + kGap});
    SDL_FreeSurface(pixels);
    return make<PlacedPicture>(sheet->texture(), sheet, place);
}

void PictureSheets::shutDown() {
    for (const Ref<PictureSheet>& sheet : mSheets) sheet->disown();
    mSheets.clear();
}

void PictureSheets::forget(const PictureSheet* sheet) {
    std::erase_if(mSheets, [sheet](const Ref<PictureSheet>& each) { return each.get() == sheet; });
}

}  // namespace engine
