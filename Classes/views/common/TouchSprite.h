// A sprite that is its own button.
#pragma once

#include <functional>
#include <string_view>

#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "views/components/Stage.h"

/// Calls its target when it is tapped without being dragged. It does not swallow the touch, so lists and buttons
/// below still hear it. The target is watched, not kept: once it is gone, a tap calls nothing.
class TouchSprite : public Staged<engine::Sprite>, public engine::TouchHandler {
public:
    static constexpr int kTouchPriority = -192;
    /// How far a finger may stray, in points, before the tap is off.
    static constexpr float kTapSlop = 10;

    using Handler = std::function<void(engine::Object& target, engine::Node* sender)>;

    static engine::Ref<TouchSprite> create() { return engine::make<TouchSprite>(); }
    /// From a picture file; the touch area is the square of the picture's width.
    template <class T>
    static engine::Ref<TouchSprite> create(std::string_view file, T* target, void (T::*handler)(engine::Node*)) {
        auto sprite = create();
        sprite->initWithFile(file);
        sprite->squareArea();
        sprite->setTarget(target, handler);
        return sprite;
    }
    /// From a sheet frame, anchored at its bottom left; the touch area is the square of its width.
    template <class T>
    static engine::Ref<TouchSprite> createWithSpriteFrameName(std::string_view name, T* target,
                                                              void (T::*handler)(engine::Node*)) {
        auto sprite = create();
        sprite->initWithSpriteFrameName(name);
        sprite->setAnchor({0, 0});
        sprite->squareArea();
        sprite->setTarget(target, handler);
        return sprite;
    }

    template <class T>
    void setTarget(T* target, void (T::*handler)(engine::Node*)) {
        mTarget = target;
        mHandler = handler ? Handler([handler](engine::Object& object, engine::Node* sender) {
            if (auto* typed = dynamic_cast<T*>(&object)) (typed->*handler)(sender);
        })
                           : nullptr;
    }

    /// In the sprite's own points, measured from its anchor point. Empty until set.
    virtual engine::Rect getEventRect() const { return mEventRect; }
    virtual void setEventRect(engine::Rect rect) { mEventRect = rect; }
    engine::Rect rect() const { return mEventRect; }
    bool containsTouchLocation(const engine::Touch& touch) const;
    bool isPressed() const { return mPressed; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch&) override { mPressed = false; }

protected:
    void onEnter() override { stage().touches(this, kTouchPriority, false); }

private:
    void squareArea();

    engine::Weak<engine::Object> mTarget;
    Handler mHandler;
    bool mPressed = false;
    engine::Vec2 mTouchStart;
    engine::Rect mEventRect;
};
