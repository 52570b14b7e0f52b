#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Renderer;

/// A frame's pixels, read back from the window.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    Affine worldToPixels;

    /// (x, y) from the top left; transparent black outside.
    Color at(int x, int y) const;
    /// The pixel under the world point `world`.
    Color atWorld(Vec2 world) const;
    bool save(const std::string& path) const;
};

/// The window and what maps the design world onto it: the whole design area shows, as large as it fits, with bars
/// where the window's shape differs from it.
class View {
public:
    /// `visible` false makes a window that is never shown, for running with no display.
    View(const std::string& title, int width, int height, bool visible);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    bool isValid() const { return mRenderer != nullptr; }
    Renderer& renderer() { return *mRenderer; }
    SDL_Window* window() const { return mWindow; }

    Size designSize() const { return mDesignSize; }
    /// Also sets the director's world to that size.
    void setDesignResolution(Size design);
    /// The window's size in pixels.
    Size frameSize() const;
    void setFrameSize(int width, int height);
    /// Pixels of the window to one unit of the design world.
    float scale() const { return mScale; }
    /// The part of the window that shows the design world, in pixels from the top left.
    Rect viewport() const { return mViewport; }

    /// The world point under a pixel of the window.
    Vec2 toWorld(Vec2 pixel) const;
    const Affine& worldToPixels() const { return mWorldToPixels; }

    /// The window changed its size.
    void frameSizeChanged();

    /// Draws the running scene and shows it.
    void drawFrame();
    /// Waits until what has been drawn is on the window's picture.
    void finishDrawing();
    /// Draws the running scene and reads it back.
    Picture takePicture();

private:
    void render();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mSdlRenderer = nullptr;
    std::unique_ptr<Renderer> mRenderer;
    Size mDesignSize{320, 480};
    Rect mViewport;
    Affine mWorldToPixels;
    float mScale = 1;
};

/// The view of the running game, or null before there is one.
View* currentView();

}  // namespace engine
