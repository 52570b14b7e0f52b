/*
 * Builds and runs the waiting overlay: it takes touches from the moment its layout loads, but
 * obeys a tap on its close area only once a timer has allowed it.
 */
#include "views/components/LoadingLayer.h"

#include "engine/scene/Timers.h"
#include "services/config/ServerConfig.h"
#include "views/components/Toast.h"

namespace {

constexpr char kSpin[] = "spin";
constexpr char kNetError[] = "NET error";

}  // namespace

engine::Ref<LoadingLayer> LoadingLayer::create(engine::Node*, bool) {
    engine::LayoutReader& reader = engine::layouts();
    // The class is registered on first use, and later calls skip it.
    if (!reader.hasClass("LoadingLayer")) reader.registerClass<LoadingLayer>("LoadingLayer");
    return reader.build<LoadingLayer>("LoadingLayer.ccbi");
}

void LoadingLayer::onLayoutLoaded() {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void LoadingLayer::onTimelines(engine::TimelineManager& timelines) {
    mAnimationManager = &timelines;
    timelines.setCompletionHandler([&timelines](const std::string& name) {
        // Restarting "spin" each time it completes makes it loop; other timelines play once.
        if (name == kSpin) timelines.play(kSpin);
    });
}

void LoadingLayer::onEnterFinished() {
    timers().once("closeAllowed", kCloseDelay, [this] { setCloseAllowed(kCloseDelay); });
}

void LoadingLayer::setCloseAllowed(float) {
    mCloseAllowed = true;
}

bool LoadingLayer::onTouchBegan(const engine::Touch&) {
    // Claiming every touch is what brings its end to onTouchEnded, where closing is decided.
    return true;
}

void LoadingLayer::onTouchEnded(const engine::Touch& touch) {
    const engine::Node* area = childByTag(kCloseAreaTag);
    // A layout without the tagged area leaves only timeOut or a direct close() to end the overlay.
    if (mCloseAllowed && area && area->containsWorldPoint(touch.location)) close();
}

void LoadingLayer::timeOut(float) {
    dv::showTip(kNetError);
    close();
}

void LoadingLayer::close() {
    ServerConfig::sharedServerConfig().setRequestNum(0);
    removeFromParent(true);
}
