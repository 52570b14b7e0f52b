#include "app/DesignResolution.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/view/View.h"
#include "services/config/Layout.h"

namespace {

constexpr char kHighDefinition[] = "resources-iphonehd";
constexpr char kStandard[] = "resources-iphone";
constexpr float kDesignWidth = 320;
/// The standard pictures are drawn at the design size, the sharper ones at twice that.
constexpr float kStandardWidth = kDesignWidth;
constexpr float kHighDefinitionWidth = 2 * kDesignWidth;

tagResource tier(float width, float height, const char* dir) {
    tagResource resource{{width, height}, {}};
    std::strncpy(resource.dir.data(), dir, resource.dir.size() - 1);
    return resource;
}

/// Compared in this order by the frame's height, strictly greater.
const tagResource kTiers[] = {tier(1536, 2048, kHighDefinition), tier(800, 1280, kHighDefinition),
                              tier(768, 1024, kHighDefinition), tier(640, 960, kHighDefinition)};
const tagResource kSmallest = tier(320, 480, kStandard);

}  // namespace

DesignResolution& DesignResolution::sharedDesignResolution() {
    return engine::shared<DesignResolution>();
}

void DesignResolution::purge() {
    engine::purgeShared<DesignResolution>();
}

void DesignResolution::chooseDesignSize(engine::Size frame) {
    mDesignResolutionSize = {kDesignWidth, std::floor(kDesignWidth / (frame.width / frame.height))};
}

void DesignResolution::chooseResource(engine::Size frame) {
    const float width = frame.width;
    const float height = frame.height;
    // Each tier is taken for a frame higher than the next tier's height.
    tagResource chosen = kSmallest;
    for (size_t i = 0; i < std::size(kTiers); ++i) {
        const float next = i + 1 < std::size(kTiers) ? kTiers[i + 1].size.height : kSmallest.size.height;
        if (height > next) {
            chosen = kTiers[i];
            break;
        }
    }
    // Only the tier's directory and its place in the order count. Its size is that of its pictures, which are drawn
    // for a screen of their own width, at the frame's shape: so the pictures show at the design size whatever the
    // frame, and the factors that widgets scale their pictures by stay at one. (Taking the frame's own size would
    // show the sharper pictures at 2 x 320 / frame width: nearly twice too large on a 360 wide screen.)
    const float pictures = chosen.directory() == kStandard ? kStandardWidth : kHighDefinitionWidth;
    chosen.size = {pictures, height * (pictures / width)};

    mContentWidthScaleFactor = chosen.size.width / mDesignResolutionSize.width;
    mContentHeightScaleFactor = chosen.size.height / mDesignResolutionSize.height;
    mContentScaleFactor = std::min(mContentWidthScaleFactor, mContentHeightScaleFactor);
    if (chosen.directory() != kStandard) {
        mContentWidthScaleFactor /= 2;
        mContentHeightScaleFactor /= 2;
    }
    mActualResource = chosen;
}

DesignResolution DesignResolution::forFrame(engine::Size frame) {
    DesignResolution result;
    result.chooseDesignSize(frame);
    result.chooseResource(frame);
    return result;
}

namespace {

engine::Size frameSize() {
    const engine::View* view = engine::currentView();
    return view ? view->frameSize() : engine::Size{640, 960};
}

}  // namespace

void DesignResolution::init() {
    initDesignResolution();
    initActualResource();
}

void DesignResolution::initDesignResolution() {
    chooseDesignSize(frameSize());
    if (engine::View* view = engine::currentView()) view->setDesignResolution(mDesignResolutionSize);
    engine::director().setWinSize(mDesignResolutionSize);
}

void DesignResolution::initActualResource() {
    chooseResource(frameSize());
    engine::director().setContentScaleFactor(mContentScaleFactor);
    setContentScaleFactors({mContentWidthScaleFactor, mContentHeightScaleFactor});
    engine::fileUtils().setSearchPaths({mActualResource.directory()});
}

void DesignResolution::setContentWidthScaleFactor(float factor) {
    mContentWidthScaleFactor = factor;
    shareFactors();
}

void DesignResolution::setContentHeightScaleFactor(float factor) {
    mContentHeightScaleFactor = factor;
    shareFactors();
}

void DesignResolution::shareFactors() const {
    // A choice made aside (`forFrame`) is not the game's.
    if (engine::sharedIfCreated<DesignResolution>() == this)
        setContentScaleFactors({mContentWidthScaleFactor, mContentHeightScaleFactor});
}
