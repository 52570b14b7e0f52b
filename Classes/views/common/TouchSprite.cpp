#include "views/common/TouchSprite.h"

#include <cmath>

void TouchSprite::squareArea() {
    const float width = contentSize().width;
    mEventRect = {{0, 0}, {width, width}};
}

bool TouchSprite::containsTouchLocation(const engine::Touch& touch) const {
    const engine::Size size = contentSize();
    const engine::Vec2 local = convertToNodeSpace(touch.location);
    const engine::Vec2 fromAnchor{local.x - anchor().x * size.width, local.y - anchor().y * size.height};
    return mEventRect.size.width > 0 && mEventRect.size.height > 0 && mEventRect.contains(fromAnchor);
}

bool TouchSprite::onTouchBegan(const engine::Touch& touch) {
    if (!containsTouchLocation(touch)) return false;
    mPressed = true;
    mTouchStart = touch.location;
    return true;
}

void TouchSprite::onTouchMoved(const engine::Touch& touch) {
    const engine::Vec2 step = touch.location - mTouchStart;
    if (std::hypot(step.x, step.y) > kTapSlop) mPressed = false;
}

void TouchSprite::onTouchEnded(const engine::Touch&) {
    if (!mPressed) return;
    mPressed = false;
    // Held for the call, which may remove this sprite or its target.
    const engine::Ref<TouchSprite> self(this);
    if (engine::Object* target = mTarget.get(); target && mHandler) mHandler(*target, this);
}
