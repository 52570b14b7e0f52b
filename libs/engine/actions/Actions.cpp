/*
 * Builds the actions a node runs: instant steps, changes over time, and the groups that combine
 * them. Frame time goes in through advance and the unused part comes back, so a sequence can pass
 * it on to its next step within the same frame. A timed change is mostly a Tween with two
 * functions: one notes the node's values at each start, the other sets new ones from the progress.
 * Those noted values belong to the action, so one action must not run on two nodes at once. Groups
 * stop early when aborted or when the node leaves the stage.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Steps that take no time

class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> step) : mStep(std::move(step)) {}

    void start(Node&) override {}
    std::optional<float> advance(Node& target, float seconds) override {
        mStep(target);
        // Nothing of the frame is used up, so the next step of a sequence gets all of it.
        return seconds;
    }

private:
    std::function<void(Node&)> mStep;
};

// Putting actions together

/// Once a step has stopped the whole, or taken the node off the stage, the rest of the frame's steps wait.
class Group : public Action {
public:
    // Null steps are dropped here, so the groups can call every step they hold without a check.
    explicit Group(std::vector<Ref<Action>> steps) : mSteps(std::move(steps)) { std::erase(mSteps, nullptr); }

    void abort() override {
        // The flag is passed down as well, so that a group nested in this one stops too. It holds
        // until the next start.
        mAborted = true;
        for (const auto& step : mSteps) step->abort();
    }

protected:
    bool interrupted(const Node& target) const { return mAborted || !target.isOnStage(); }

    std::vector<Ref<Action>> mSteps;
    bool mAborted = false;
};

class Sequence : public Group {
public:
    using Group::Group;

    void start(Node& target) override {
        mAborted = false;
        mIndex = 0;
        if (!mSteps.empty()) mSteps.front()->start(target);
    }

    std::optional<float> advance(Node& target, float seconds) override {
        // A step's callback may drop the last other reference to this group, so this one keeps the
        // members alive until the return.
        const Ref<Action> self = this;
        while (mIndex < mSteps.size()) {
            const auto left = mSteps[mIndex]->advance(target, seconds);
            if (!left) return std::nullopt;
            seconds = *left;
            // The next step starts only now, so it reads the values the one before has left. If
            // step 0 needs 0.2 s of a 0.5 s frame, step 1 starts and gets the other 0.3 s at once.
            if (++mIndex < mSteps.size() && !mAborted) mSteps[mIndex]->start(target);
            // After an abort the next step has not been started; off the stage it has, and waits
            // for a later advance. If the last step caused the interruption, as removeSelf may,
            // the sequence still counts as finished.
            if (interrupted(target)) return mIndex < mSteps.size() ? std::nullopt : std::optional(seconds);
        }
        return seconds;
    }

private:
    size_t mIndex = 0;
};

class Parallel : public Group {
public:
    using Group::Group;

    void start(Node& target) override {
        mAborted = false;
        mDone.assign(mSteps.size(), false);
        for (const auto& step : mSteps) step->start(target);
    }

    std::optional<float> advance(Node& target, float seconds) override {
        const Ref<Action> self = this;
        std::optional<float> left;
        for (size_t i = 0; i < mSteps.size() && !interrupted(target); ++i) {
            if (mDone[i]) continue;
            if (const auto stepLeft = mSteps[i]->advance(target, seconds)) {
                mDone[i] = true;
                // The step that ends last decides what is left: of 0.5 s, steps that leave 0.3 s
                // and 0.1 s make it 0.1 s.
                left = std::min(left.value_or(seconds), *stepLeft);
            }
        }
        // An interruption may have ended the loop early, so the flags decide and not the loop.
        // Without any steps the whole time is given back.
        if (std::find(mDone.begin(), mDone.end(), false) != mDone.end()) return std::nullopt;
        return left.value_or(seconds);
    }

private:
    std::vector<bool> mDone;
};

class Repeat : public Group {
public:
    Repeat(Ref<Action> action, int times) : Group({std::move(action)}), mTimes(times) {}

    void start(Node& target) override {
        mAborted = false;
        mCount = 0;
        if (!mSteps.empty()) mSteps.front()->start(target);
    }

    std::optional<float> advance(Node& target, float seconds) override {
        // A null action has left no steps; even an endless repeat then finishes at once.
        if (mSteps.empty()) return seconds;
        const Ref<Action> self = this;
        Action& step = *mSteps.front();
        for (;;) {
            const auto left = step.advance(target, seconds);
            if (!left) return std::nullopt;
            // This comes before the check for an interruption, so a last round that removes the
            // node still finishes the repeat. With mTimes at 0 no round is the last.
            if (mTimes > 0 && ++mCount >= mTimes) return left;
            if (interrupted(target)) return std::nullopt;
            step.start(target);
            // What takes no time repeats once a frame, not without end.
            if (*left >= seconds) return std::nullopt;
            // A 0.3 s step in a 1 s frame goes on with 0.7, 0.4 and 0.1 s: three rounds end, and
            // the fourth is 0.1 s in.
            seconds = *left;
        }
    }

private:
    int mTimes;  // 0 for ever
    int mCount = 0;
};

// Changes over time

class Tween : public Interval {
public:
    using Begin = std::function<void(Node&)>;
    using Update = std::function<void(Node&, float)>;

    Tween(float seconds, Begin begin, Update update)
        : Interval(seconds), mBegin(std::move(begin)), mUpdate(std::move(update)) {}

    void update(Node& target, float progress) override { mUpdate(target, progress); }

protected:
    void begin(Node& target) override {
        // Begin may be null, for changes that need no starting values; calling an empty function
        // would throw.
        if (mBegin) mBegin(target);
    }

private:
    Begin mBegin;
    Update mUpdate;
};

/// Moves the node along `path`, a function of the progress that gives the step from the start, so that other actions
/// may move it at the same time: what they did since the last frame is kept.
Ref<Interval> travel(float seconds, std::function<Vec2(float)> path) {
    // Both functions below hold the same state, which begin fills afresh at each start.
    struct State {
        Vec2 start;
        Vec2 last;
    };
    auto state = std::make_shared<State>();
    return make<Tween>(
        seconds, [state](Node& target) { state->start = state->last = target.position(); },
        [state, path = std::move(path)](Node& target, float progress) {
            // If the node was left at x = 10 and stands at 13 now, something else moved it by 3;
            // the start shifts by 3 and the path goes on from there.
            state->start += target.position() - state->last;
            state->last = progress == 1 ? state->start + path(1) : state->start + path(progress);
            target.setPosition(state->last);
        });
}

Vec2 bezierAt(const Bezier& curve, float t) {
    // The curve starts at the origin, so the term of its first point drops out. At t = 1 only the
    // end remains.
    const float u = 1 - t;
    return curve.control1 * (3 * u * u * t) + curve.control2 * (3 * u * t * t) + curve.end * (t * t * t);
}

Vec2 splineAt(const std::vector<Vec2>& points, float tension, float progress) {
    // The list must not be empty, or the size would wrap round; splineBy and splineTo see to that.
    const size_t last = points.size() - 1;
    if (progress >= 1 || last == 0) return points.back();
    const float place = progress * last;
    // With five points, progress 0.6 gives place 2.4: segment 2, t = 0.4. The limit matters when
    // rounding lifts the place to the last point, which has no segment after it.
    const size_t segment = std::min(static_cast<size_t>(place), last - 1);
    const float t = place - segment;
    // The first and last segments lack a neighbour on one side; the end point is used twice
    // instead.
    const auto point = [&](ptrdiff_t i) { return points[std::clamp<ptrdiff_t>(i, 0, last)]; };
    const ptrdiff_t p = static_cast<ptrdiff_t>(segment);

    // The curve passes through its points: at t = 0 the weight b2 is 1 and the others are 0. A
    // tension of 1 makes s zero, so the outer neighbours no longer count.
    const float t2 = t * t, t3 = t2 * t, s = (1 - tension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return point(p - 1) * b1 + point(p) * b2 + point(p + 1) * b3 + point(p + 2) * b4;
}

/// The cosine of whole quarter turns is exact, so that a turn ends on exactly its end value.
float cosDegrees(float degrees) {
    // Brings negative angles into range as well: -90 becomes 270. The floating-point cosine of a
    // quarter turn is only close to 0, hence the exact cases.
    const float turned = std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f);
    if (turned == 0) return 1;
    if (turned == 90 || turned == 270) return 0;
    if (turned == 180) return -1;
    return std::cos(turned * std::numbers::pi_v<float> / 180);
}

// Runs `set` on nodes that also are a T. `what` is kept as a view, so its text must outlive the
// action, as a literal does.
template <class T, class Setter>
Ref<Interval> needing(std::string_view what, float seconds, Setter set) {
    return make<Tween>(seconds, nullptr, [what, set](Node& target, float progress) {
        if (auto* showing = dynamic_cast<T*>(&target)) return set(*showing, progress);
        // Only at the end, so that a wrong node does not bring a complaint every frame.
        if (progress == 1) complain("an action for {} ran on a node that has none", what);
    });
}

class Eased : public Interval {
public:
    // The base is initialised before mInner, so the duration is read before the pointer is moved
    // away.
    Eased(Ref<Interval> inner, Easing easing)
        : Interval(inner->duration()), mInner(std::move(inner)), mEasing(std::move(easing)) {}

    void update(Node& target, float progress) override {
        // The end skips the easing, so the inner action finishes on its exact end value even if
        // the curve does not return 1 there.
        mInner->update(target, progress == 1 ? 1 : mEasing(progress));
    }
    void abort() override { mInner->abort(); }

protected:
    // The inner action is started but never advanced; its progress comes from this one's clock
    // through update.
    void begin(Node& target) override { mInner->start(target); }

private:
    Ref<Interval> mInner;
    Easing mEasing;
};

}  // namespace

Ref<Action> call(std::function<void()> function) {
    return make<Instant>([function = std::move(function)](Node&) { function(); });
}

Ref<Action> show() {
    return make<Instant>([](Node& target) { target.setVisible(true); });
}

Ref<Action> hide() {
    return make<Instant>([](Node& target) { target.setVisible(false); });
}

Ref<Action> removeSelf() {
    return make<Instant>([](Node& target) { target.removeFromParent(); });
}

Ref<Action> sequence(std::vector<Ref<Action>> steps) {
    return make<Sequence>(std::move(steps));
}

Ref<Action> parallel(std::vector<Ref<Action>> steps) {
    return make<Parallel>(std::move(steps));
}

Ref<Action> repeat(Ref<Action> action, int times) {
    // Repeat takes 0 for endless, so a count of 0 or less is raised to one round.
    return make<Repeat>(std::move(action), std::max(times, 1));
}

// Steps placed after this in a sequence are not reached, unless the action is null.
Ref<Action> forever(Ref<Action> action) {
    return make<Repeat>(std::move(action), 0);
}

Ref<Interval> delay(float seconds) {
    return make<Tween>(seconds, nullptr, [](Node&, float) {});
}

// Sets absolute positions, so what other actions do to the position meanwhile is overwritten;
// moveBy keeps it.
Ref<Interval> moveTo(float seconds, Vec2 to) {
    auto from = std::make_shared<Vec2>();
    return make<Tween>(
        seconds, [from](Node& target) { *from = target.position(); },
        [from, to](Node& target, float progress) { target.setPosition(between(*from, to, progress)); });
}

Ref<Interval> moveBy(float seconds, Vec2 by) {
    return travel(seconds, [by](float progress) { return by * progress; });
}

Ref<Interval> scaleTo(float seconds, float toX, float toY) {
    auto from = std::make_shared<Vec2>();
    return make<Tween>(
        seconds,
        [from](Node& target) {
            *from = {target.scaleX(), target.scaleY()};
        },
        [from, to = Vec2(toX, toY)](Node& target, float progress) {
            const Vec2 scale = between(*from, to, progress);
            target.setScaleX(scale.x);
            target.setScaleY(scale.y);
        });
}

Ref<Interval> scaleTo(float seconds, float to) {
    return scaleTo(seconds, to, to);
}

// The factor applies to the scale found at the start, so repeats multiply: by 2, twice, takes 1 to
// 4.
Ref<Interval> scaleBy(float seconds, float by) {
    auto from = std::make_shared<Vec2>();
    return make<Tween>(
        seconds,
        [from](Node& target) {
            *from = {target.scaleX(), target.scaleY()};
        },
        [from, by](Node& target, float progress) {
            const Vec2 scale = between(*from, *from * by, progress);
            target.setScaleX(scale.x);
            target.setScaleY(scale.y);
        });
}

Ref<Interval> rotateTo(float seconds, float degrees) {
    auto from = std::make_shared<float>();
    return make<Tween>(
        seconds, [from](Node& target) { *from = target.rotation(); },
        [from, degrees](Node& target, float progress) {
            // Takes the shorter way round. From 350 to 10 the difference of -340 becomes +20, so
            // the node turns through 370 and is then set to exactly 10.
            float turn = std::fmod(degrees - *from, 360.f);
            if (turn > 180) turn -= 360;
            if (turn < -180) turn += 360;
            target.setRotation(progress == 1 ? degrees : *from + turn * progress);
        });
}

Ref<Interval> rotateBy(float seconds, float degrees) {
    auto from = std::make_shared<float>();
    return make<Tween>(
        seconds, [from](Node& target) { *from = target.rotation(); },
        [from, degrees](Node& target, float progress) {
            // No shortening here: 720 degrees are two full turns.
            target.setRotation(between(*from, *from + degrees, progress));
        });
}

Ref<Interval> fadeTo(float seconds, uint8_t opacity) {
    auto from = std::make_shared<float>();
    return make<Tween>(
        seconds, [from](Node& target) { *from = target.opacity(); },
        [from, to = static_cast<float>(opacity)](Node& target, float progress) {
            // An easing may overshoot: from 0 to 255 at progress 1.1 gives 280.5, which must be
            // held at 255 before it is narrowed to a byte.
            target.setOpacity(static_cast<uint8_t>(std::lround(std::clamp(between(*from, to, progress), 0.f, 255.f))));
        });
}

Ref<Interval> fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

Ref<Interval> fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

Ref<Interval> tintTo(float seconds, Color to) {
    auto from = std::make_shared<Color>();
    return make<Tween>(
        seconds, [from](Node& target) { *from = target.color(); },
        [from, to](Node& target, float progress) {
            const auto channel = [progress](uint8_t a, uint8_t b) {
                return static_cast<uint8_t>(std::lround(between<float>(a, b, progress)));
            };
            // Alpha stays as it was at the start; only the three colour channels change.
            target.setColor({channel(from->r, to.r), channel(from->g, to.g), channel(from->b, to.b), from->a});
        });
}

Ref<Interval> blink(float seconds, int times) {
    auto wasVisible = std::make_shared<bool>();
    return make<Tween>(
        seconds, [wasVisible](Node& target) { *wasVisible = target.isVisible(); },
        [wasVisible, times = std::max(times, 1)](Node& target, float progress) {
            if (progress >= 1) return target.setVisible(*wasVisible);
            // Each blink hides the node for its first half and shows it for the second. With two
            // blinks, progress 0.1 and 0.6 are hidden, 0.4 and 0.9 shown.
            const float slice = 1.f / times;
            target.setVisible(std::fmod(progress, slice) > slice / 2);
        });
}

Ref<Interval> bezierBy(float seconds, Bezier curve) {
    return travel(seconds, [curve](float progress) { return bezierAt(curve, progress); });
}

Ref<Interval> bezierTo(float seconds, Bezier curve) {
    auto from = std::make_shared<Vec2>();
    return make<Tween>(
        seconds, [from](Node& target) { *from = target.position(); },
        [from, curve](Node& target, float progress) {
            const Bezier relative{curve.control1 - *from, curve.control2 - *from, curve.end - *from};
            // Adding the differences back may be off by a rounding error, so the end is set
            // directly.
            target.setPosition(progress == 1 ? curve.end : *from + bezierAt(relative, progress));
        });
}

Ref<Interval> splineBy(float seconds, std::vector<Vec2> points, float tension) {
    // Without points there is no path, but the action still takes its time, so a sequence keeps
    // its timing.
    if (points.empty()) return delay(seconds);
    return travel(
        seconds, [points = std::move(points), tension](float progress) { return splineAt(points, tension, progress); });
}

Ref<Interval> splineTo(float seconds, std::vector<Vec2> points, float tension) {
    if (points.empty()) return delay(seconds);
    return make<Tween>(seconds, nullptr, [points = std::move(points), tension](Node& target, float progress) {
        // The points are absolute and the node's own place is not read: it jumps to the first
        // point.
        target.setPosition(splineAt(points, tension, progress));
    });
}

Ref<Interval> progressFromTo(float seconds, float from, float to) {
    return needing<ProgressShowing>("progress", seconds, [from, to](ProgressShowing& bar, float progress) {
        bar.setPercentage(between(from, to, progress));
    });
}

Ref<Interval> progressTo(float seconds, float percentage) {
    auto from = std::make_shared<std::optional<float>>();
    // The starting value is read at the first update, once the node is known to show progress.
    // Clearing it here makes each repetition read it again.
    return make<Tween>(
        seconds, [from](Node&) { from->reset(); },
        [from, percentage](Node& target, float progress) {
            auto* bar = dynamic_cast<ProgressShowing*>(&target);
            if (!bar) {
                if (progress == 1) complain("an action for progress ran on a node that has none");
                return;
            }
            if (!*from) *from = bar->percentage();
            bar->setPercentage(between(**from, percentage, progress));
        });
}

// A null animation becomes an empty one of no duration, so mAnimation can be used without a check.
FrameAnimation::FrameAnimation(Ref<Animation> animation)
    : Interval(animation ? animation->duration() : 0), mAnimation(animation ? animation : make<Animation>()) {}

void FrameAnimation::begin(Node& target) {
    mShown = -1;
    auto* sprite = dynamic_cast<FrameShowing*>(&target);
    // Saved before update puts the first frame in its place; restoresFrame brings it back at the
    // end.
    mOriginal = sprite ? sprite->shownFrame() : nullptr;
    update(target, 0);
}

void FrameAnimation::update(Node& target, float progress) {
    auto* sprite = dynamic_cast<FrameShowing*>(&target);
    const auto& frames = mAnimation->frames;
    if (!sprite && progress >= 1) complain("a frame animation ran on a node that shows no frames");
    if (!sprite || frames.empty()) return;
    if (progress >= 1 && mAnimation->restoresFrame) return sprite->showFrame(mOriginal);

    // Four frames in two loops make eight steps: progress 0.6 gives 4.8, so step 4, the first
    // frame again. At progress 1 the limit keeps the last frame showing.
    const size_t count = frames.size() * std::max(mAnimation->loops, 1);
    // A frame that ends with the game's frame is over, whatever the rounding.
    const size_t step = std::min(static_cast<size_t>(std::max(progress, 0.f) * count + 1e-4f), count - 1);
    const int shown = static_cast<int>(step % frames.size());
    if (shown != mShown) sprite->showFrame(frames[mShown = shown]);
}

Ref<FrameAnimation> animate(Ref<Animation> animation) {
    return make<FrameAnimation>(std::move(animation));
}

// The scale found at the start counts as full width whatever `fromDegrees` is, so a node that
// starts at scale 0 stays there. From scale 2, an angle of 60 gives 1, 90 gives 0, and beyond that
// the node is mirrored.
Ref<Interval> cardFlip(float seconds, float fromDegrees, float byDegrees) {
    auto width = std::make_shared<float>();
    return make<Tween>(
        seconds, [width](Node& target) { *width = target.scaleX(); },
        [width, fromDegrees, byDegrees](Node& target, float progress) {
            const float angle = progress == 1 ? fromDegrees + byDegrees : fromDegrees + byDegrees * progress;
            target.setScaleX(*width * cosDegrees(angle));
        });
}

Ref<Interval> shake(float seconds, float strength) {
    return travel(seconds, [strength](float progress) {
        // The last frame takes a default Vec2 in place of a random offset, so the shaking does not
        // leave the node displaced.
        if (progress == 1) return Vec2();
        return Vec2(randomFloat(-strength, strength), randomFloat(-strength, strength));
    });
}

Ref<Interval> eased(Ref<Interval> action, Easing easing) {
    return make<Eased>(std::move(action), std::move(easing));
}

}  // namespace engine
