#include "engine/view/View.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

View* gView = nullptr;

}  // namespace

View* currentView() {
    return gView;
}

Color Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[4 * (static_cast<size_t>(y) * width + x)];
    return {p[0], p[1], p[2], p[3]};
}

Color Picture::atWorld(Vec2 world) const {
    const Vec2 pixel = worldToPixels.apply(world);
    return at(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
}

bool Picture::save(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              4 * width, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) logWarning("the picture could not be saved as {}: {}", path, SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

View::View(const std::string& title, int width, int height, bool visible) {
    // Video stays up for the whole process once started: closing it unloads the graphics driver, which does not
    // clean up after itself, and each new window would load it again.
    static const bool kVideo = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    static const bool kDriverKept [[maybe_unused]] = kVideo && SDL_GL_LoadLibrary(nullptr) == 0;
    if (!kVideo) {
        logWarning("no video: {}", SDL_GetError());
        return;
    }
    // A finger is a touch of its own; SDL must not turn it into the mouse as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (mWindow) mSdlRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!mSdlRenderer) {
        logWarning("no window to draw in: {}", SDL_GetError());
        return;
    }
    mRenderer = std::make_unique<Renderer>(mSdlRenderer);
    gView = this;
    setDesignResolution(director().winSize());
}

View::~View() {
    if (gView == this) gView = nullptr;
    // The textures belong to the renderer, which takes them along.
    Texture::loseAll();
    mRenderer.reset();
    if (mSdlRenderer) SDL_DestroyRenderer(mSdlRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
}

void View::setDesignResolution(Size design) {
    mDesignSize = design;
    director().setWinSize(design);
    frameSizeChanged();
}

Size View::frameSize() const {
    int width = 0, height = 0;
    if (mSdlRenderer) SDL_GetRendererOutputSize(mSdlRenderer, &width, &height);
    return Size(width, height);
}

void View::setFrameSize(int width, int height) {
    if (!mWindow) return;
    SDL_SetWindowSize(mWindow, width, height);
    SDL_PumpEvents();  // the renderer hears of the new size through the event queue
    frameSizeChanged();
}

void View::frameSizeChanged() {
    const Size frame = frameSize();
    mScale = std::min(frame.width / mDesignSize.width, frame.height / mDesignSize.height);
    const Size shown = mDesignSize * mScale;
    mViewport = {{(frame.width - shown.width) / 2, (frame.height - shown.height) / 2}, shown};
    mWorldToPixels = {mScale, 0, 0, -mScale, mViewport.minX(), mViewport.maxY()};
    if (mRenderer) mRenderer->setViewTransform(mWorldToPixels);
}

Vec2 View::toWorld(Vec2 pixel) const {
    return mWorldToPixels.inverse().apply(pixel);
}

void View::render() {
    mRenderer->beginFrame(kBlack);
    mRenderer->pushClip({{}, mDesignSize});  // nothing in the bars
    director().draw(*mRenderer);
    mRenderer->popClip();
    mRenderer->flush();
}

void View::drawFrame() {
    if (!mRenderer) return;
    render();
    SDL_RenderPresent(mSdlRenderer);
}

void View::finishDrawing() {
    if (!mRenderer) return;
    // Reading a pixel back is the one way that every renderer has to wait for what it drew.
    uint8_t pixel[4] = {};
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(mSdlRenderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, sizeof pixel);
}

Picture View::takePicture() {
    Picture picture;
    if (!mRenderer) return picture;
    render();
    const Size frame = frameSize();
    picture.width = static_cast<int>(frame.width);
    picture.height = static_cast<int>(frame.height);
    picture.rgba.resize(4 * static_cast<size_t>(picture.width) * picture.height);
    picture.worldToPixels = mWorldToPixels;
    if (SDL_RenderReadPixels(mSdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), 4 * picture.width))
        logWarning("the frame could not be read back: {}", SDL_GetError());
    SDL_RenderPresent(mSdlRenderer);
    return picture;
}

}  // namespace engine
