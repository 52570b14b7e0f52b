// The quantity picker of the game: a minus picture, a number and a plus picture, faster the longer a part is held.
#pragma once

#include "engine/controls/Slider.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

/// The left half of the control is the minus part, the right half the plus part; a tap steps once on release, and a
/// press held steps again every 0.15 s after 0.45 s, by a step that grows from the fifth repeat on.
class DVControlStepper : public engine::ControlStepper {
public:
    static constexpr float kRepeatDelay = 0.45f;
    static constexpr float kRepeatInterval = 0.15f;
    static constexpr double kAcceleration = 1.15;

    /// Null without both pictures.
    static engine::Ref<DVControlStepper> create(engine::Ref<engine::Sprite> minus, engine::Ref<engine::Sprite> plus,
                                                engine::Ref<engine::Label> valueLabel);
    /// The game's look: the sheet's minus and plus buttons and a green "1".
    static engine::Ref<DVControlStepper> create();

    /// Sets the range and shows its minimum as the value, without telling anyone; a minimum above the maximum gives
    /// 0 to 0.
    void setRate(double minimum, double maximum);
    /// Sets the value within the range; `notify` sends the value-changed event, as a press would.
    void setValue(double value, bool notify);
    /// Fits the control around the label: the spare margin is 10 points.
    void resetContextSize();

    engine::Label* getValueLabelTTF() const { return mValueLabel; }
    void setValueLabelTTF(engine::Ref<engine::Label> label);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    void valueChanged();
    /// Places the label and the two parts over `width`.
    void placeParts(float width);
    void repeat();
    void stepOnce();
    void stopRepeat();

    engine::Ref<engine::Label> mValueLabel;
    float mLabelWidth = 0;
    bool mMinusPressed = false;
    bool mPressed = false;
    int mRepeats = -1;
};
