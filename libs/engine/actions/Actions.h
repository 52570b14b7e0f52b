// The actions that screens run on their nodes: `node->runAction(sequence({fadeIn(0.2), delay(1), removeSelf()}))`.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/Easing.h"
#include "engine/actions/Frames.h"
#include "engine/actions/Interval.h"

namespace engine {

// Steps that take no time

Ref<Action> call(std::function<void()> function);
Ref<Action> show();
Ref<Action> hide();
/// Removes the node from its parent, with clean-up.
Ref<Action> removeSelf();

// Putting actions together

/// One after the other. Time left over by one step goes on to the next in the same frame.
Ref<Action> sequence(std::vector<Ref<Action>> steps);
/// All at once; ends with the longest.
Ref<Action> parallel(std::vector<Ref<Action>> steps);
Ref<Action> repeat(Ref<Action> action, int times);
/// Steps that take no time run once a frame.
Ref<Action> forever(Ref<Action> action);
Ref<Interval> delay(float seconds);

// Changes over time. The "to" forms end on the given value; the "by" forms add to where the node was at the start,
// also while other actions move it.

Ref<Interval> moveTo(float seconds, Vec2 to);
Ref<Interval> moveBy(float seconds, Vec2 by);
Ref<Interval> scaleTo(float seconds, float to);
Ref<Interval> scaleTo(float seconds, float toX, float toY);
/// Multiplies the scale.
Ref<Interval> scaleBy(float seconds, float by);
/// Goes the short way round.
Ref<Interval> rotateTo(float seconds, float degrees);
Ref<Interval> rotateBy(float seconds, float degrees);
Ref<Interval> fadeTo(float seconds, uint8_t opacity);
Ref<Interval> fadeIn(float seconds);
Ref<Interval> fadeOut(float seconds);
/// The tint; its alpha is left alone.
Ref<Interval> tintTo(float seconds, Color to);
/// Hides and shows the node `times` times, then leaves it as it was.
Ref<Interval> blink(float seconds, int times);

/// A cubic Bezier curve from the node's position, through the pull of two control points, to the end.
struct Bezier {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};
Ref<Interval> bezierTo(float seconds, Bezier curve);
/// The points are steps from the start.
Ref<Interval> bezierBy(float seconds, Bezier curve);

/// Through every point, each stretch taking the same time. A `tension` of 0.5 gives a Catmull-Rom curve, 1 straight
/// lines.
Ref<Interval> splineTo(float seconds, std::vector<Vec2> points, float tension);
/// The points are steps from the start.
Ref<Interval> splineBy(float seconds, std::vector<Vec2> points, float tension);

/// For a node that is `ProgressShowing`.
Ref<Interval> progressTo(float seconds, float percentage);
Ref<Interval> progressFromTo(float seconds, float from, float to);

/// Plays the frames on a node that is `FrameShowing`. The action can be copied; the frames are shared.
class FrameAnimation : public Interval {
public:
    explicit FrameAnimation(Ref<Animation> animation);

    Ref<FrameAnimation> copy() const { return make<FrameAnimation>(mAnimation); }
    const Animation& animation() const { return *mAnimation; }

    void update(Node& target, float progress) override;

protected:
    void begin(Node& target) override;

private:
    Ref<Animation> mAnimation;
    Ref<Object> mOriginal;
    int mShown = -1;
};
Ref<FrameAnimation> animate(Ref<Animation> animation);

/// Turns the node about its upright axis, as a card seen from the front, by narrowing it: an angle of 0 shows the face
/// whole, 90 edge on. `fromDegrees` 270 by 90 turns a face in, 0 by 90 turns it away.
Ref<Interval> cardFlip(float seconds, float fromDegrees, float byDegrees);

/// Jolts the node around its place by up to `strength` points, and puts it back.
Ref<Interval> shake(float seconds, float strength);

/// Runs `action` on a bent clock.
Ref<Interval> eased(Ref<Interval> action, Easing easing);

}  // namespace engine
