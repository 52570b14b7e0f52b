/*
 * Plays a story as a chain of timelines: entering runs the first, and each one's end looks up its
 * follower in a table until the last removes the layer. A touch released in the corner removes it
 * at any moment, without waiting for the running timeline.
 */
#include "views/entry/IntroLayer.h"

#include <map>
#include <string>

namespace {

constexpr char kLayout[] = "IntroLayer.ccbi";
/// The chain starts at "4"; "1" to "3" lead into it for a layout that plays them first.
constexpr char kFirst[] = "4";
constexpr char kLast[] = "6";
// "1" goes to "2" and then straight to "4"; "3" is not reached from either. "6" has no entry, as
// its end removes the layer.
const std::map<std::string, std::string, std::less<>> kNext = {
    {"1", "2"}, {"2", "4"}, {"3", "4"}, {"4", "5"}, {"5", "6"}};

}  // namespace

engine::Ref<IntroLayer> IntroLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<IntroLayer>(kLayout, parent, add);
}

void IntroLayer::parts(LayoutParts& parts) {
    parts.member("mDesc1LabelTTF", mDesc1LabelTTF);
    parts.member("mDesc2LabelTTF", mDesc2LabelTTF);
    parts.member("mDesc3LabelTTF", mDesc3LabelTTF);
    parts.member("mDescNode", mDescNode);
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) parts.timeline(name);
}

void IntroLayer::onEnter() {
    stage().touches(this, kTouchPriority, true);
}

void IntroLayer::onEnterFinished() {
    Screen::onEnterFinished();
    run(kFirst);
}

void IntroLayer::onTimelineFinished(const std::string& name) {
    if (name == kLast) return removeFromParent(true);
    if (const auto next = kNext.find(name); next != kNext.end()) run(next->second);
}

void IntroLayer::onTouchEnded(const engine::Touch& touch) {
    // Both coordinates must be below the limit: a release at (99, 99) skips, one at (100, 50) does
    // not.
    if (touch.location.x < kSkipCorner && touch.location.y < kSkipCorner) removeFromParent(true);
}
