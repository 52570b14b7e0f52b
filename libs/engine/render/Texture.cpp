#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

/// Every picture is kept as bytes R, G, B, A, whatever its file held.
SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

/// Every live texture, main thread only, like the textures. It outlives every static owner of a window: a library
/// that the host unloads destroys its statics in no order the window could rely on.
std::vector<Texture*>& liveTextures() {
    static auto* textures = new std::vector<Texture*>;
    return *textures;
}

void track(Texture* texture) {
    liveTextures().push_back(texture);
}

/// A JPEG decoder fills a file that ends early with grey and calls it good, so the end of the last scan is looked for
/// here. Inside a scan a marker byte is always followed by a zero or a restart, so the end marker cannot appear by
/// chance; looking after the last scan's start skips the end of any thumbnail before it.
bool isCutJpeg(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8\xFF")) return false;
    const size_t scan = bytes.rfind("\xFF\xDA");
    return scan == bytes.npos || bytes.find("\xFF\xD9", scan) == bytes.npos;
}

/// Uploads `surface` (RGBA) into a texture of stored sides, the pixels past the picture's last column and row repeating
/// them, so that a place at the picture's far edge reads the same pixel as it would from a texture of its own size.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    const int width = surface->w, height = surface->h;
    const int storedWidth = Texture::storedSide(width), storedHeight = Texture::storedSide(height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, storedWidth, storedHeight);
    if (!texture || width == 0 || height == 0) return texture;
    const SDL_Rect whole{0, 0, width, height};
    SDL_UpdateTexture(texture, &whole, surface->pixels, surface->pitch);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    const auto at = [&](int x, int y) {
        uint32_t pixel;
        std::memcpy(&pixel, pixels + y * surface->pitch + 4 * x, sizeof pixel);
        return pixel;
    };
    for (int y = height; y < storedHeight; ++y) {
        const SDL_Rect row{0, y, width, 1};
        SDL_UpdateTexture(texture, &row, pixels + (height - 1) * surface->pitch, surface->pitch);
    }
    if (storedWidth > width) {
        std::vector<uint32_t> column(static_cast<size_t>(storedHeight));
        for (int y = 0; y < storedHeight; ++y) column[static_cast<size_t>(y)] = at(width - 1, std::min(y, height - 1));
        for (int x = width; x < storedWidth; ++x) {
            const SDL_Rect edge{x, 0, 1, storedHeight};
            SDL_UpdateTexture(texture, &edge, column.data(), sizeof(uint32_t));
        }
    }
    return texture;
}

}  // namespace

int Texture::storedSide(int side) {
    const bool powerOfTwo = side > 0 && (side & (side - 1)) == 0;
    return !powerOfTwo ? side : side == 1 ? 3 : side + 1;
}

Vec2 Texture::uvScale() const {
    if (mTarget || mWidth == 0 || mHeight == 0) return {1, 1};
    return {static_cast<float>(mWidth) / static_cast<float>(storedSide(mWidth)),
            static_cast<float>(mHeight) / static_cast<float>(storedSide(mHeight))};
}

SDL_Surface* decodePicture(const std::string& bytes, std::string& error) {
    if (isCutJpeg(bytes)) {
        error = "the JPEG ends before its picture does";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = toRgba(IMG_Load_RW(stream, 1));
    if (!surface) error = IMG_GetError();
    return surface;
}

Texture::Texture(SDL_Surface* pixels, std::string path)
    : mPixels(toRgba(pixels)),
      mPath(std::move(path)),
      mWidth(mPixels ? mPixels->w : 0),
      mHeight(mPixels ? mPixels->h : 0) {
    track(this);
}

Texture::Texture(int width, int height) : mWidth(width), mHeight(height), mTarget(true) {
    track(this);
}

Texture::~Texture() {
    std::erase(liveTextures(), this);
    if (mHandle) SDL_DestroyTexture(mHandle);
    SDL_FreeSurface(mPixels);
}

SDL_Surface* Texture::pixels() const {
    if (!mPixels && !mPath.empty()) {
        std::string error;
        const auto bytes = fileUtils().readFile(mPath);
        mPixels = bytes ? decodePicture(*bytes, error) : nullptr;
        if (!mPixels) complain("picture {} can no longer be read", mPath);
    }
    return mPixels;
}

SDL_Texture* Texture::handle(SDL_Renderer* renderer) {
    if (mHandle && mOwner == renderer) return mHandle;
    if (mHandle) SDL_DestroyTexture(mHandle);
    mHandle = nullptr;
    mOwner = renderer;
    if (mTarget) {
        mHandle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, mWidth, mHeight);
        if (mHandle) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, mHandle);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_SetRenderTarget(renderer, previous);
        }
    } else if (SDL_Surface* surface = pixels()) {
        mHandle = upload(renderer, surface);
        if (mHandle && !mPath.empty()) {
            SDL_FreeSurface(std::exchange(mPixels, nullptr));
        }
    }
    if (!mHandle) {
        logWarning("a picture of {} x {} could not be uploaded: {}", mWidth, mHeight, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(mHandle, SDL_BLENDMODE_BLEND);
    return mHandle;
}

void Texture::lose() {
    if (mHandle) SDL_DestroyTexture(mHandle);
    mHandle = nullptr;
    mOwner = nullptr;
}

void Texture::loseAll() {
    for (Texture* texture : liveTextures()) texture->lose();
}

size_t Texture::total() {
    return liveTextures().size();
}

void Texture::paste(SDL_Surface* from, const SDL_Rect& box) {
    SDL_Surface* surface = mPath.empty() ? mPixels : nullptr;
    if (!surface || !from) return;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect cleared{};
    if (!SDL_IntersectRect(&box, &whole, &cleared)) return;
    SDL_FillRect(surface, &cleared, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    SDL_Rect at{box.x, box.y, std::min(from->w, box.w), std::min(from->h, box.h)};
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);  // copied as it is, clear pixels included
    SDL_BlitSurface(from, nullptr, surface, &at);
    if (!mHandle) return;
    // The uploaded copy takes the same pixels, in its own format if that differs.
    Uint32 format = 0;
    SDL_QueryTexture(mHandle, &format, nullptr, nullptr, nullptr);
    const auto* first = static_cast<const uint8_t*>(surface->pixels) + cleared.y * surface->pitch + 4 * cleared.x;
    if (format == surface->format->format) {
        SDL_UpdateTexture(mHandle, &cleared, first, surface->pitch);
        return;
    }
    std::vector<uint8_t> converted(static_cast<size_t>(cleared.w) * static_cast<size_t>(cleared.h) * 4);
    SDL_ConvertPixels(cleared.w, cleared.h, surface->format->format, first, surface->pitch, format, converted.data(),
                      4 * cleared.w);
    SDL_UpdateTexture(mHandle, &cleared, converted.data(), 4 * cleared.w);
}

Texture* Texture::grey() {
    if (mGrey) return mGrey;
    SDL_Surface* source = pixels();
    if (!source) return this;
    SDL_Surface* copy = SDL_DuplicateSurface(source);
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + 4 * x;
            const auto level = static_cast<uint8_t>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
            p[0] = p[1] = p[2] = level;
        }
    }
    SDL_UnlockSurface(copy);
    mGrey = make<Texture>(copy);
    if (mHandle && !mPath.empty()) SDL_FreeSurface(std::exchange(mPixels, nullptr));
    return mGrey;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return {0, 0, 0, 0};
    if (mTarget) {
        if (!mHandle) return {0, 0, 0, 0};
        SDL_Texture* previous = SDL_GetRenderTarget(mOwner);
        SDL_SetRenderTarget(mOwner, mHandle);
        uint8_t rgba[4] = {};
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(mOwner, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        SDL_SetRenderTarget(mOwner, previous);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    SDL_Surface* surface = pixels();
    if (!surface) return {0, 0, 0, 0};
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
