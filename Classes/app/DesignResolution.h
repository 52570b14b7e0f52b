#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"

/// A resource tier: the screen size it is drawn for and its directory.
struct tagResource {
    engine::Size size;
    std::array<char, 100> dir{};

    std::string directory() const { return dir.data(); }
};

/// The logical screen that every layout is made for (320 wide, as high as the screen's shape asks), and the resource
/// tier picked by the screen's height, with the factors that bring its pictures to the design size.
class DesignResolution {
public:
    static DesignResolution& sharedDesignResolution();
    /// Deletes the one object; the next `sharedDesignResolution` chooses again for the window of that moment.
    static void purge();
    /// Needs the window: runs `initDesignResolution`, then `initActualResource`.
    void init();
    /// The design size for the window's shape, which the view then shows whole.
    void initDesignResolution();
    /// The tier by the window's height, its factors, the engine's content scale and the search path.
    void initActualResource();

    /// The choice for a frame of `frame` pixels, without touching the engine.
    static DesignResolution forFrame(engine::Size frame);

    engine::Size getDesignResolutionSize() const { return mDesignResolutionSize; }
    void setDesignResolutionSize(engine::Size size) { mDesignResolutionSize = size; }
    const tagResource& getActualResource() const { return mActualResource; }
    void setActualResource(const tagResource& resource) { mActualResource = resource; }
    const float& getContentScaleFactor() const { return mContentScaleFactor; }
    void setContentScaleFactor(float factor) { mContentScaleFactor = factor; }
    /// The width and height factors are also those by which the layout functions scale (`fixContentScale` ...).
    const float& getContentWidthScaleFactor() const { return mContentWidthScaleFactor; }
    void setContentWidthScaleFactor(float factor);
    const float& getContentHeightScaleFactor() const { return mContentHeightScaleFactor; }
    void setContentHeightScaleFactor(float factor);

private:
    void chooseDesignSize(engine::Size frame);
    void chooseResource(engine::Size frame);
    /// Hands the width and height factors to the layout functions.
    void shareFactors() const;

    engine::Size mDesignResolutionSize;
    tagResource mActualResource;
    float mContentScaleFactor = 1;
    float mContentWidthScaleFactor = 1;
    float mContentHeightScaleFactor = 1;
};
