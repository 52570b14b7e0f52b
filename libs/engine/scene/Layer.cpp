#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Registers anew the touch nodes inside `node` that take touches at `priority`, outer ones first, so that among
/// equals what lies inside a node is asked before it, whichever registered first.
void registerInsideAnew(const Node& node, int priority) {
    for (const auto& child : node.children()) {
        auto* inner = dynamic_cast<TouchNode*>(child.get());
        if (inner && inner->isTouchEnabled() && inner->isOnStage() && inner->touchPriority() == priority) {
            touchDispatcher().add(inner, priority, inner->swallowsTouches());
        }
        registerInsideAnew(*child, priority);
    }
}

}  // namespace

void TouchNode::setTouchEnabled(bool enabled) {
    if (std::exchange(mTouchEnabled, enabled) != enabled) updateRegistration();
}

void TouchNode::setTouchPriority(int priority) {
    mTouchPriority = priority;
    if (mTouchEnabled) updateRegistration();
}

void TouchNode::setSwallowsTouches(bool swallows) {
    if (std::exchange(mSwallows, swallows) != swallows && mTouchEnabled) updateRegistration();
}

void TouchNode::updateRegistration() {
    if (mTouchEnabled && isOnStage()) {
        touchDispatcher().add(this, mTouchPriority, mSwallows);
        registerInsideAnew(*this, mTouchPriority);
    } else {
        touchDispatcher().remove(this);
    }
}

Layer::Layer() {
    setContentSize(winSize());
    setAnchor({0.5, 0.5});
    setIgnoresAnchor(true);
}

}  // namespace engine
