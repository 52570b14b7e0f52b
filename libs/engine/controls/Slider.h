#pragma once

#include "engine/controls/Control.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace engine {

/// A value between a minimum and a maximum, picked by dragging a thumb along a track; the track fills up to the
/// thumb. A press on the track moves the thumb there. Each change sends `ValueChanged`, also one made by `setValue`.
class ControlSlider : public Control {
public:
    ControlSlider() = default;
    ControlSlider(Ref<Sprite> track, Ref<Sprite> progress, Ref<Sprite> thumb);
    static Ref<ControlSlider> create(Ref<Sprite> track, Ref<Sprite> progress, Ref<Sprite> thumb) {
        return make<ControlSlider>(std::move(track), std::move(progress), std::move(thumb));
    }

    /// The pictures; the slider takes the track's size.
    void setSprites(Ref<Sprite> track, Ref<Sprite> progress, Ref<Sprite> thumb);

    float value() const { return mValue; }
    /// Kept between the bounds.
    void setValue(float value);
    float minimumValue() const { return mMinimum; }
    float maximumValue() const { return mMaximum; }
    /// The value is kept within the new bounds; a maximum below the minimum is raised to it.
    void setBounds(float minimum, float maximum);

    Sprite* track() const { return mTrack; }
    Sprite* thumb() const { return mThumb; }
    ProgressTimer* progress() const { return mProgress; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    float valueAt(Vec2 world) const;
    void showValue();

    Ref<Sprite> mTrack;
    Ref<ProgressTimer> mProgress;
    Ref<Sprite> mThumb;
    float mValue = 0;
    float mMinimum = 0;
    float mMaximum = 1;
    bool mTracking = false;
};

/// A number changed in steps by a minus and a plus part, shown between them. A press on a part changes the value at
/// once and sends `ValueChanged`; `setValue` sends nothing. A part that cannot go on is shown grey, unless the stepper
/// wraps around.
class ControlStepper : public Control {
public:
    ControlStepper() = default;
    ControlStepper(Ref<Sprite> minus, Ref<Sprite> plus);
    static Ref<ControlStepper> create(Ref<Sprite> minus, Ref<Sprite> plus) {
        return make<ControlStepper>(std::move(minus), std::move(plus));
    }

    void setSprites(Ref<Sprite> minus, Ref<Sprite> plus);

    double value() const { return mValue; }
    /// Kept between the bounds; sends no event.
    void setValue(double value);
    double minimumValue() const { return mMinimum; }
    double maximumValue() const { return mMaximum; }
    void setBounds(double minimum, double maximum);
    double stepValue() const { return mStep; }
    void setStepValue(double step);
    /// Past one end the value goes on from the other.
    bool wraps() const { return mWraps; }
    void setWraps(bool wraps);

    Sprite* minus() const { return mMinus; }
    Sprite* plus() const { return mPlus; }
    Label* valueLabel() const { return mLabel; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    void layout();
    void showValue();
    void stepBy(double steps);

    Ref<Sprite> mMinus;
    Ref<Sprite> mPlus;
    Ref<Label> mLabel;
    double mValue = 0;
    double mMinimum = 0;
    double mMaximum = 100;
    double mStep = 1;
    bool mWraps = false;
    bool mTracking = false;
};

}  // namespace engine
