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
    /// Needs the window: fixes the view's design resolution, picks the tier and sets the search path.
    void init();

    /// The choice for a frame of `frame` pixels, without touching the engine.
    static DesignResolution forFrame(engine::Size frame);

    engine::Size getDesignResolutionSize() const { return mDesignResolutionSize; }
    const tagResource& getActualResource() const { return mActualResource; }
    const float& getContentScaleFactor() const { return mContentScaleFactor; }
    const float& getContentWidthScaleFactor() const { return mContentWidthScaleFactor; }
    const float& getContentHeightScaleFactor() const { return mContentHeightScaleFactor; }

private:
    engine::Size mDesignResolutionSize;
    tagResource mActualResource;
    float mContentScaleFactor = 1;
    float mContentWidthScaleFactor = 1;
    float mContentHeightScaleFactor = 1;
};
