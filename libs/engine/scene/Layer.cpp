#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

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
