/*
 * Drives the stepper with simulated touches and checks its value, its label, its layout and how
 * often it tells its listeners. The fixture puts the control at the scene's origin and counts
 * ValueChanged events in `told`; tests set a range with setRate(), touch the left or right part
 * and compare. Widths depend on the number shown, so touch points are worked out anew from the
 * current size.
 */
#include <gtest/gtest.h>

#include "tests/views/common/WidgetFixture.h"
#include "views/common/DVControlStepper.h"

namespace {

class StepperTest : public test::WidgetFixture {
protected:
    StepperTest() {
        stepper = DVControlStepper::create();
        // With anchor and position at the origin, points inside the control are also scene points,
        // so the helpers below can be passed to tap() without converting them.
        stepper->setAnchor({0, 0});
        stepper->setPosition(0, 0);
        stepper->setBounds(0, 1000);
        scene->addChild(stepper);
        stepper->addHandler(engine::ControlEvent::ValueChanged, [this](engine::Node*) { ++told; });
        run(kFrame);
    }
    engine::Vec2 minusPart() const { return {2, stepper->contentSize().height / 2}; }
    // Reads the size at each call, because the control grows with its label and a stored point
    // could end up off the right edge.
    engine::Vec2 plusPart() const { return {stepper->contentSize().width - 2, stepper->contentSize().height / 2}; }

    engine::Ref<DVControlStepper> stepper;
    int told = 0;
};

TEST_F(StepperTest, SetRateTellsNobodyAndEveryPressIsTold) {
    // A minimum above the maximum is no usable range: both limits become 0 and the label follows.
    stepper->setRate(5, 2);
    EXPECT_EQ(stepper->minimumValue(), 0);
    EXPECT_EQ(stepper->maximumValue(), 0);
    EXPECT_EQ(stepper->getValueLabelTTF()->string(), "0");

    // The value starts at the lower limit of the new range.
    stepper->setRate(3, 8);
    EXPECT_EQ(stepper->value(), 3);
    EXPECT_EQ(told, 0) << "setRate tells nobody";
    stepper->setValue(4, true);
    EXPECT_EQ(told, 1) << "a setter asked to tell does";

    stepper->setRate(1, 1);
    tap(plusPart());
    tap(minusPart());
    EXPECT_EQ(stepper->value(), 1) << "a range of one number cannot move";
    // One from the setter above and one from each of the two taps, though neither tap changed the
    // value.
    EXPECT_EQ(told, 3) << "but each press is told, as at either end of any range";
}

TEST_F(StepperTest, ATapStepsOnceAndTheLabelWidensTheControl) {
    stepper->setRate(1, 20);
    // Starts at 9 so that one step adds a second digit and the label really gets wider.
    stepper->setValue(9, false);
    const float width = stepper->contentSize().width;
    const float labelWidth = stepper->getValueLabelTTF()->contentSize().width;
    tap(plusPart());
    EXPECT_EQ(stepper->value(), 10);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(stepper->getValueLabelTTF()->string(), "10");
    const float grown = stepper->getValueLabelTTF()->contentSize().width - labelWidth;
    ASSERT_GT(grown, 0);
    // The control widens by exactly what the label gained. The label stays centred and the plus
    // part moves along to stay flush with the right edge.
    EXPECT_FLOAT_EQ(stepper->contentSize().width, width + grown);
    EXPECT_FLOAT_EQ(stepper->getValueLabelTTF()->position().x, stepper->contentSize().width / 2);
    EXPECT_FLOAT_EQ(stepper->plus()->position().x,
                    stepper->contentSize().width - stepper->plus()->contentSize().width / 2);

    tap({stepper->contentSize().width / 2 - 1, stepper->contentSize().height / 2});
    EXPECT_EQ(stepper->value(), 9) << "the left half is the minus part";
}

TEST_F(StepperTest, AHeldPartRepeatsFasterAndFaster) {
    // The wide range keeps the growing steps away from the upper limit, which would cut them
    // short.
    stepper->setRate(0, 1000);
    engine::touchDispatcher().began(1, plusPart());
    run(0.4f);
    EXPECT_EQ(stepper->value(), 0) << "nothing before the first delay";
    // Reaches 0.5 s, where the first repeat comes, plus three more intervals, hence four steps of
    // 1.
    run(0.1f + 3 * DVControlStepper::kRepeatInterval);
    EXPECT_EQ(stepper->value(), 4) << "the first four repeats move one each";
    run(DVControlStepper::kRepeatInterval);
    EXPECT_DOUBLE_EQ(stepper->value(), 4 + 1.15) << "the fifth moves faster";
    EXPECT_EQ(stepper->getValueLabelTTF()->string(), "5") << "values between whole numbers show their integer part";
    run(DVControlStepper::kRepeatInterval);
    // From the fifth repeat on, the step grows by a factor of 1.15 each time. The value goes 4,
    // 5.15, 6.4725, and the release adds 1.3225 once more to give 7.795.
    EXPECT_DOUBLE_EQ(stepper->value(), 4 + 1.15 + 1.15 * 1.15);
    // The same touch id as in began(), so the dispatcher ends the press that is being held.
    engine::touchDispatcher().ended(1, plusPart());
    EXPECT_DOUBLE_EQ(stepper->value(), 4 + 1.15 + 2 * 1.15 * 1.15) << "the release steps once more, by the last step";
    EXPECT_EQ(stepper->stepValue(), 1) << "and the step starts over";
    const double held = stepper->value();
    run(1);
    EXPECT_EQ(stepper->value(), held) << "nothing repeats after the release";
}

TEST_F(StepperTest, TheShownNumberFollowsTheValueAndTheLayoutHoldsStill) {
    stepper->setRate(1, 50);
    const float width = stepper->contentSize().width;
    const engine::Size minus = stepper->minus()->contentSize();
    // Setting the same range again repeats the layout. The sizes must be worked out from the parts
    // and not added to the previous result.
    stepper->setRate(1, 50);
    EXPECT_FLOAT_EQ(stepper->contentSize().width, width) << "laying out again does not grow the control";
    EXPECT_EQ(stepper->minus()->contentSize(), minus) << "the minus picture keeps its size and place";
    EXPECT_FLOAT_EQ(stepper->minus()->position().x, minus.width / 2);

    stepper->setValue(7, false);
    EXPECT_EQ(stepper->getValueLabelTTF()->string(), "7") << "a value set without telling still shows";
    EXPECT_EQ(told, 0);

    // Keeps the replaced label alive, so that its parent can still be asked for after the stepper
    // has let go of it.
    const engine::Ref<engine::Label> old = stepper->getValueLabelTTF();
    stepper->setValueLabelTTF(engine::Label::create("", "", 12));
    // The tap moves 7 to 8 and thereby shows that the new label, created empty, is the one being
    // updated.
    tap(plusPart());
    EXPECT_EQ(old->parent(), nullptr) << "the old label no longer shows a number that stands still";
    ASSERT_EQ(stepper->getValueLabelTTF()->parent(), stepper.get());
    EXPECT_EQ(stepper->getValueLabelTTF()->string(), "8");
}

}  // namespace
