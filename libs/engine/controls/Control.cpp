/*
 * Holds the state, touch setup and event sending that controls share. Coming on stage decides
 * whether a control swallows its touches, before the base class goes on with the stage change.
 * Handlers sit in one list of pairs, walked in order for each event sent. The hit test and the
 * background fitting are free functions, so nodes that are not controls can use them too.
 */
#include "engine/controls/Control.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"

namespace engine {

bool touchReaches(const Node& node, Vec2 world) {
    return node.isShown() && node.containsWorldPoint(world) && !node.isClippedAt(world);
}

void stretchOver(Node& background, Size size) {
    background.setAnchor({0.5, 0.5});
    background.setPosition(size.width / 2, size.height / 2);
    const Size own = background.contentSize();
    if (dynamic_cast<Scale9Sprite*>(&background)) {
        background.setContentSize(size);
    } else if (own.width > 0 && own.height > 0) {
        // A node 50 wide over a width of 200 gets a scale of 4. One without a width or height
        // keeps its scale, which avoids a division by zero.
        background.setScaleX(size.width / own.width);
        background.setScaleY(size.height / own.height);
    }
}

void shareTouchesUnderLists(TouchNode& node) {
    if (!node.isOnStage()) return;
    bool underList = false;
    for (const Node* above = node.parent(); above && !underList; above = above->parent())
        underList = dynamic_cast<const SharesTouches*>(above) != nullptr;
    node.setSwallowsTouches(!underList);
}

Control::Control() {
    setTouchPriority(kControlTouchPriority);
    setTouchEnabled(true);
}

void Control::onStageChanged() {
    shareTouchesUnderLists(*this);
    TouchNode::onStageChanged();
}

void Control::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (!enabled) mHighlighted = false;
}

void Control::setHighlighted(bool highlighted) {
    mHighlighted = highlighted;
}

void Control::addHandler(ControlEvent event, Handler handler) {
    // Empty handlers are dropped here, so `sendEvent` can call each entry unchecked.
    if (handler) mHandlers.emplace_back(event, std::move(handler));
}

void Control::removeHandlers(ControlEvent event) {
    std::erase_if(mHandlers, [event](const auto& entry) { return entry.first == event; });
}

void Control::sendEvent(ControlEvent event) {
    // A handler may add others, remove them or remove this control: call those of a copy, with this kept alive.
    const Ref<Control> keep(this);
    const auto handlers = mHandlers;
    // A handler removed during the event still hears it; one added hears the next.
    for (const auto& [heard, handler] : handlers) {
        if (heard == event) handler(this);
    }
}

}  // namespace engine
