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

DesignResolution DesignResolution::forFrame(engine::Size frame) {
    DesignResolution result;
    const float width = frame.width;
    const float height = frame.height;
    result.mDesignResolutionSize = {kDesignWidth, std::floor(kDesignWidth / (width / height))};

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

    result.mContentWidthScaleFactor = chosen.size.width / result.mDesignResolutionSize.width;
    result.mContentHeightScaleFactor = chosen.size.height / result.mDesignResolutionSize.height;
    result.mContentScaleFactor = std::min(result.mContentWidthScaleFactor, result.mContentHeightScaleFactor);
    if (chosen.directory() != kStandard) {
        result.mContentWidthScaleFactor /= 2;
        result.mContentHeightScaleFactor /= 2;
    }
    result.mActualResource = chosen;
    return result;
}

void DesignResolution::init() {
    engine::View* view = engine::currentView();
    const engine::Size frame = view ? view->frameSize() : engine::Size{640, 960};
    *this = forFrame(frame);
    if (view) view->setDesignResolution(mDesignResolutionSize);
    engine::director().setWinSize(mDesignResolutionSize);
    engine::director().setContentScaleFactor(mContentScaleFactor);
    setContentScaleFactors({mContentWidthScaleFactor, mContentHeightScaleFactor});
    engine::fileUtils().setSearchPaths({mActualResource.directory()});
}
