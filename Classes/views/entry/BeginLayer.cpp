/*
 * Chains two timelines of one layout: entering runs the first, onTimelineFinished starts the
 * second by name, and the end of the second removes the layer. The modal claim is made in onEnter,
 * before anything plays.
 */
#include "views/entry/BeginLayer.h"

namespace {

constexpr char kLayout[] = "BeginLayer.ccbi";
constexpr char kFirst[] = "1";
constexpr char kSecond[] = "2";

}  // namespace

engine::Ref<BeginLayer> BeginLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeginLayer>(kLayout, parent, add);
}

void BeginLayer::parts(LayoutParts& parts) {
    parts.timeline(kFirst);
    parts.timeline(kSecond);
}

void BeginLayer::onEnter() {
    stage().modal(kTouchPriority, {});
}

void BeginLayer::onEnterFinished() {
    Screen::onEnterFinished();
    run(kFirst);
}

void BeginLayer::onTimelineFinished(const std::string& name) {
    if (name == kFirst) return run(kSecond);
    if (name == kSecond) removeFromParent(true);
}
