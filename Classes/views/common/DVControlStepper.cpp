/*
 * Runs a stepper whose value changes by taps and by holding a press. A touch picks the minus or
 * plus half and starts a named timer; its repeats and the release go through stepOnce, which sets
 * the value and sends the event. The handler added in create answers that event by rewriting the
 * label and widening or narrowing the control to fit it.
 */
#include "views/common/DVControlStepper.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/controls/Menu.h"
#include "engine/scene/Timers.h"

namespace {
constexpr char kRepeatTimer[] = "repeat";
constexpr float kMargin = 10;
constexpr float kLabelFontSize = 12;
const engine::Color kValueGreen{0, 255, 0, 255};

// Drops the fraction, which growing steps can bring in: a value of 6.15 shows as 6.
int shown(double value) {
    return static_cast<int>(value);
}
}  // namespace

// A missing label gives null too. The sprites and label go in before resetContextSize, which does
// nothing until all three are there.
engine::Ref<DVControlStepper> DVControlStepper::create(engine::Ref<engine::Sprite> minus,
                                                       engine::Ref<engine::Sprite> plus,
                                                       engine::Ref<engine::Label> valueLabel) {
    if (!minus || !plus || !valueLabel) return nullptr;
    auto stepper = engine::make<DVControlStepper>();
    stepper->setSprites(std::move(minus), std::move(plus));
    stepper->valueLabel()->setVisible(false);  // the stepper shows its own label
    stepper->setValueLabelTTF(std::move(valueLabel));
    stepper->resetContextSize();
    // Captures a plain pointer, as a counted one held by the stepper's own handler would keep the
    // stepper alive for good.
    stepper->addHandler(engine::ControlEvent::ValueChanged,
                        [raw = stepper.get()](engine::Node*) { raw->valueChanged(); });
    stepper->setStepValue(1);
    return stepper;
}

engine::Ref<DVControlStepper> DVControlStepper::create() {
    auto label = engine::Label::create("1", "", kLabelFontSize, {}, engine::HAlign::Center, engine::VAlign::Center);
    label->setColor(kValueGreen);
    return create(engine::MenuItemImage::spriteFor("btn/jian.png"), engine::MenuItemImage::spriteFor("btn/jia.png"),
                  std::move(label));
}

// The old label leaves the control first. Null is accepted, and the sizing and label updates then
// return early.
void DVControlStepper::setValueLabelTTF(engine::Ref<engine::Label> label) {
    if (mValueLabel) mValueLabel->removeFromParent();
    mValueLabel = std::move(label);
    if (!mValueLabel) return;
    mValueLabel->setAnchor({0.5, 0.5});
    addChild(mValueLabel);
}

void DVControlStepper::setRate(double minimum, double maximum) {
    if (minimum > maximum) minimum = maximum = 0;
    setBounds(minimum, maximum);
    // The base setter sends no event from here, so the label is written by hand below.
    ControlStepper::setValue(minimum);
    if (mValueLabel) mValueLabel->setString(fmt::format("{}", shown(minimum)));
    resetContextSize();
}

void DVControlStepper::setValue(double value, bool notify) {
    const double before = this->value();
    ControlStepper::setValue(value);
    if (notify) {
        sendEvent(engine::ControlEvent::ValueChanged);
    } else if (before != this->value()) {
        // With `notify` the handler from create does this instead.
        valueChanged();  // the label follows the value even when nobody is told
    }
}

void DVControlStepper::resetContextSize() {
    if (!mValueLabel || !minus() || !plus()) return;
    mLabelWidth = mValueLabel->contentSize().width;
    placeParts(mLabelWidth + plus()->contentSize().width + minus()->contentSize().width + kMargin);
}

void DVControlStepper::placeParts(float width) {
    // The parts keep their pictures' size: which part a press is on is decided by the half of the control it lands in.
    setContentSize({width, contentSize().height});
    mValueLabel->setPosition(width / 2, minus()->position().y);
    plus()->setPosition(width - plus()->contentSize().width / 2, plus()->position().y);
    minus()->setPosition(minus()->contentSize().width / 2, minus()->position().y);
}

// The control changes by the label's difference and keeps any other width it had: at 100 wide, a
// label going from 7 to 14 gives 107.
void DVControlStepper::valueChanged() {
    if (!mValueLabel) return;
    mValueLabel->setString(fmt::format("{}", shown(value())));
    const float width = mValueLabel->contentSize().width;
    if (width == mLabelWidth) return;
    const float grown = contentSize().width - mLabelWidth + width;
    mLabelWidth = width;
    placeParts(grown);
}

bool DVControlStepper::onTouchBegan(const engine::Touch& touch) {
    // A second touch is refused while one is held, so the half chosen at the start stays in force
    // for the whole press.
    if (mPressed || !takesTouchAt(touch.location)) return false;
    mPressed = true;
    mMinusPressed = convertToNodeSpace(touch.location).x < contentSize().width / 2;
    mRepeats = -1;
    // The delay and the interval share one timer name, so a single stop ends whichever is running.
    timers().once(kRepeatTimer, kRepeatDelay, [this] {
        repeat();
        timers().every(kRepeatTimer, kRepeatInterval, [this] { repeat(); });
    });
    return true;
}

void DVControlStepper::repeat() {
    // Counting starts at -1, so the fifth repeat is the first to reach 4: its step is 1.15, and
    // the sixth's is 1.3225.
    if (++mRepeats > 3) setStepValue(stepValue() * kAcceleration);
    stepOnce();
}

void DVControlStepper::stepOnce() {
    // Every step is told, also one that an end of the range holds back.
    ControlStepper::setValue(value() + (mMinusPressed ? -stepValue() : stepValue()));
    sendEvent(engine::ControlEvent::ValueChanged);
}

void DVControlStepper::onTouchEnded(const engine::Touch& touch) {
    stopRepeat();
    if (takesTouchAt(touch.location)) stepOnce();
    // Reset after the last step, so a release following five repeats still moves by 1.15, and the
    // next press starts from 1 again.
    setStepValue(1);
}

// Unlike a release, this takes no final step; values already reached by repeats stay.
void DVControlStepper::onTouchCancelled(const engine::Touch&) {
    stopRepeat();
    setStepValue(1);
}

void DVControlStepper::stopRepeat() {
    mPressed = false;
    timers().stop(kRepeatTimer);
}
