/*
 * Implements two controls that hold a number within bounds: a slider dragged along a track and a
 * stepper with two parts to press. In both, touches end in `setValue`, which clamps the number and
 * has `showValue` bring the pictures in line with it. The slider sends its event from `setValue`
 * itself, the stepper from `stepBy`, so code that sets a stepper's value triggers no handler. Each
 * follows one touch at a time through `mTracking`.
 */
#include "engine/controls/Slider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

// Slider

ControlSlider::ControlSlider(Ref<Sprite> track, Ref<Sprite> progress, Ref<Sprite> thumb) {
    setSprites(std::move(track), std::move(progress), std::move(thumb));
}

void ControlSlider::setSprites(Ref<Sprite> track, Ref<Sprite> progress, Ref<Sprite> thumb) {
    // Clears every child, also those added from outside, before the new pictures go in.
    removeAllChildren();
    setAnchor({0.5, 0.5});
    mTrack = std::move(track);
    mThumb = std::move(thumb);
    mProgress = progress ? make<ProgressTimer>(std::move(progress)) : nullptr;
    const Size size = mTrack ? mTrack->contentSize() : Size{};
    setContentSize(size);
    if (mTrack) {
        mTrack->setAnchor({0.5, 0.5});
        mTrack->setPosition(size.width / 2, size.height / 2);
        addChild(mTrack);
    }
    if (mProgress) {
        mProgress->setType(ProgressTimer::Type::Bar);
        // The bar grows from its left edge and changes in width alone.
        mProgress->setMidpoint({0, 0.5});
        mProgress->setBarChangeRate({1, 0});
        mProgress->setAnchor({0, 0.5});
        mProgress->setPosition(0, size.height / 2);
        addChild(mProgress);
    }
    if (mThumb) {
        mThumb->setAnchor({0.5, 0.5});
        addChild(mThumb);
    }
    showValue();
}

void ControlSlider::setBounds(float minimum, float maximum) {
    mMinimum = minimum;
    // Keeps the bounds in order, as `std::clamp` requires: bounds of 5 and 3 become 5 and 5.
    mMaximum = std::max(minimum, maximum);
    // Clamps the current value again. If that moves it, handlers hear of it: a value of 0 under
    // new bounds 2 to 8 becomes 2 and sends the event.
    setValue(mValue);
}

void ControlSlider::setValue(float value) {
    value = std::clamp(value, mMinimum, mMaximum);
    // Compared after clamping, so asking for 12 when the value already sits at a maximum of 10
    // sends nothing.
    const bool changed = value != mValue;
    mValue = value;
    showValue();
    if (changed) sendEvent(ControlEvent::ValueChanged);
}

void ControlSlider::showValue() {
    // Equal bounds would divide by zero, so the thumb then rests at the start. A value of 3
    // between 2 and 6 gives 0.25: on a track 200 wide the thumb stands at 50 and the bar at 25
    // percent.
    const float share = mMaximum > mMinimum ? (mValue - mMinimum) / (mMaximum - mMinimum) : 0;
    const Size size = contentSize();
    if (mThumb) mThumb->setPosition(share * size.width, size.height / 2);
    if (mProgress) mProgress->setPercentage(share * 100);
}

// The reverse of `showValue`: x = 50 on a width of 200 is 0.25, which between 2 and 6 gives 3. A
// finger beyond either end of the track yields that end's value.
float ControlSlider::valueAt(Vec2 world) const {
    const float width = contentSize().width;
    const float share = width > 0 ? std::clamp(convertToNodeSpace(world).x / width, 0.0f, 1.0f) : 0;
    return mMinimum + share * (mMaximum - mMinimum);
}

bool ControlSlider::onTouchBegan(const Touch& touch) {
    // At either end the thumb sticks out past the slider's own area, where `takesTouchAt` says no,
    // so it is tested by itself, with the same conditions.
    const bool onThumb = mThumb && isEnabled() && mThumb->isShown() && mThumb->containsWorldPoint(touch.location) &&
                         !mThumb->isClippedAt(touch.location);
    if (mTracking || (!onThumb && !takesTouchAt(touch.location))) return false;
    mTracking = true;
    setHighlighted(true);
    setValue(valueAt(touch.location));
    return true;
}

void ControlSlider::onTouchMoved(const Touch& touch) {
    if (mTracking) setValue(valueAt(touch.location));
}

void ControlSlider::onTouchEnded(const Touch& touch) {
    if (!std::exchange(mTracking, false)) return;
    setValue(valueAt(touch.location));
    setHighlighted(false);
}

// The value stays where the drag had brought it; it does not return to the one before the press.
void ControlSlider::onTouchCancelled(const Touch&) {
    mTracking = false;
    setHighlighted(false);
}

// Stepper

ControlStepper::ControlStepper(Ref<Sprite> minus, Ref<Sprite> plus) {
    setSprites(std::move(minus), std::move(plus));
}

void ControlStepper::setSprites(Ref<Sprite> minus, Ref<Sprite> plus) {
    removeAllChildren();
    setAnchor({0.5, 0.5});
    mMinus = std::move(minus);
    mPlus = std::move(plus);
    mLabel = Label::create("", "Helvetica", 16);
    mLabel->setAnchor({0.5, 0.5});
    for (Sprite* part : {mMinus.get(), mPlus.get()}) {
        if (!part) continue;
        part->setAnchor({0.5, 0.5});
        addChild(part);
    }
    addChild(mLabel);
    layout();
    showValue();
}

void ControlStepper::layout() {
    const Size minus = mMinus ? mMinus->contentSize() : Size{};
    const Size plus = mPlus ? mPlus->contentSize() : Size{};
    // The number gets as much room as the wider part. Parts 30 and 40 wide make 110 in all, with
    // the label centred at 50 and the plus part at 90.
    const float labelWidth = std::max(minus.width, plus.width);
    const float height = std::max(minus.height, plus.height);
    setContentSize({minus.width + labelWidth + plus.width, height});
    if (mMinus) mMinus->setPosition(minus.width / 2, height / 2);
    if (mPlus) mPlus->setPosition(minus.width + labelWidth + plus.width / 2, height / 2);
    mLabel->setPosition(minus.width + labelWidth / 2, height / 2);
}

void ControlStepper::setBounds(double minimum, double maximum) {
    mMinimum = minimum;
    mMaximum = std::max(minimum, maximum);
    setValue(mValue);
}

void ControlStepper::setStepValue(double step) {
    // A step of zero or less is ignored and the former one stays.
    if (step > 0) mStep = step;
}

void ControlStepper::setWraps(bool wraps) {
    mWraps = wraps;
    showValue();
}

void ControlStepper::setValue(double value) {
    mValue = std::clamp(value, mMinimum, mMaximum);
    showValue();
}

void ControlStepper::showValue() {
    // A stepper made without sprites has no label until `setSprites` runs.
    if (!mLabel) return;
    mLabel->setString(fmt::format("{}", mValue));
    if (mMinus) mMinus->setGrey(!mWraps && mValue <= mMinimum);
    if (mPlus) mPlus->setGrey(!mWraps && mValue >= mMaximum);
}

void ControlStepper::stepBy(double steps) {
    double next = mValue + steps * mStep;
    // Wrapping lands on the opposite bound and carries nothing over: with bounds 0 to 10 and a
    // step of 3, going up from 9 gives 0 and going down from 1 gives 10.
    if (mWraps && next > mMaximum) next = mMinimum;
    if (mWraps && next < mMinimum) next = mMaximum;
    next = std::clamp(next, mMinimum, mMaximum);
    // At a bound without wrapping nothing changes, so no event goes out.
    if (next == mValue) return;
    setValue(next);
    sendEvent(ControlEvent::ValueChanged);
}

bool ControlStepper::onTouchBegan(const Touch& touch) {
    if (mTracking || !takesTouchAt(touch.location)) return false;
    mTracking = true;
    // The parts' bounding boxes are in the stepper's own space, so the touch is converted first. A
    // press on the number between them is claimed but changes nothing.
    const Vec2 local = convertToNodeSpace(touch.location);
    if (mMinus && mMinus->boundingBox().contains(local)) stepBy(-1);
    if (mPlus && mPlus->boundingBox().contains(local)) stepBy(1);
    return true;
}

void ControlStepper::onTouchEnded(const Touch&) {
    mTracking = false;
}

void ControlStepper::onTouchCancelled(const Touch&) {
    mTracking = false;
}

}  // namespace engine
