/*
 * Moves a container node about inside a clipped window, by finger or by code. The scroll offset is
 * the container's own position, and `moveTo` is the step that changes it and tells `onScrolled`. A
 * touch is followed from `onTouchBegan`; past a threshold it becomes a drag, whose last step is
 * the speed of the glide after it. Glides and timed scrolls share one frame timer and `advance`,
 * with `mMotion` telling them apart, and springing back is a timed scroll to the clamped offset.
 */
#include "engine/lists/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Timers.h"

namespace engine {
namespace {

/// How far a finger moves before a press becomes a drag.
constexpr float kDragThreshold = 8;
/// Past an end, the container follows the finger by this share.
constexpr float kPull = 0.5f;
/// What a glide keeps of its speed each frame, and where it stops.
constexpr float kGlideKeeps = 0.9f;
constexpr float kGlideStops = 0.5f;
constexpr float kSpringSeconds = 0.2f;
// Names the one timer that glides and timed scrolls both use, so that `stopMoving` ends either.
constexpr char kMotion[] = "scroll";

// The signed distance outside the range, 0 within it: for -100 to 0, the value -130 gives -30 and
// 20 gives 20.
float beyond(float value, float low, float high) {
    return value < low ? value - low : value > high ? value - high : 0;
}

/// Registers each touch node below `node` anew, in the order of the tree.
void registerAnew(const Node& node) {
    for (const Ref<Node>& child : node.children()) {
        if (auto* touches = dynamic_cast<TouchNode*>(child.get()); touches && touches->isTouchEnabled())
            touches->setTouchPriority(touches->touchPriority());
        registerAnew(*child);
    }
}

}  // namespace

ScrollView::ScrollView(Size viewSize, Ref<Node> container) {
    setContentSize(viewSize);
    setContainer(container ? std::move(container) : make<Node>());
    setTouchPriority(kListTouchPriority);
    setTouchEnabled(true);
}

void ScrollView::setContainer(Ref<Node> container) {
    if (mContainer) removeChild(mContainer);
    mContainer = std::move(container);
    // The container is never left null, because the size and offset functions use it without a
    // test.
    if (!mContainer) mContainer = make<Node>();
    mContainer->setIgnoresAnchor(true);
    mContainer->setPosition(0, 0);
    addChild(mContainer);
}

void ScrollView::setTouchPriority(int priority) {
    TouchNode::setTouchPriority(priority);
    if (mContainer && isOnStage()) registerAnew(*mContainer);
}

Size ScrollView::containerSize() const {
    return mContainer->contentSize();
}

void ScrollView::setContainerSize(Size size) {
    mContainer->setContentSize(size);
}

Vec2 ScrollView::contentOffset() const {
    return mContainer->position();
}

// Scale counts: a window 100 wide over a container 300 wide gives -200, and -500 at scale 2. A
// container smaller than the window gives a positive value, above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    const Size view = viewSize(), container = containerSize();
    return {view.width - container.width * mContainer->scaleX(), view.height - container.height * mContainer->scaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

// The upper end is applied last and so wins when the ends are crossed: with low 40 and high 0, an
// offset of 10 becomes 40, then 0. `std::clamp` would be undefined there.
Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // A container smaller than the window rests at its bottom left.
    return {std::min(std::max(offset.x, low.x), high.x), std::min(std::max(offset.y, low.y), high.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool beyondEnds) {
    stopMoving();
    moveTo(beyondEnds ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (seconds <= 0) return setContentOffset(offset);
    stopMoving();
    mMotion = Motion::Timed;
    mFrom = contentOffset();
    mTo = offset;
    mDuration = seconds;
    mElapsed = 0;
    timers().everyFrame(kMotion, [this](float step) { advance(step); });
}

bool ScrollView::isMoving() const {
    return mMotion != Motion::None;
}

void ScrollView::stopMoving() {
    mMotion = Motion::None;
    timers().stop(kMotion);
}

void ScrollView::moveTo(Vec2 offset) {
    if (offset == mContainer->position()) return;
    mContainer->setPosition(offset);
    onScrolled();
}

void ScrollView::onScrolled() {
    if (mDelegate) mDelegate->scrollViewDidScroll(*this);
}

void ScrollView::advance(float seconds) {
    if (mMotion == Motion::Timed) {
        mElapsed += seconds;
        if (mElapsed >= mDuration) {
            // Stopping comes before the last move, so a delegate that hears the move finds the
            // list at rest, and a new scroll it starts is not stopped again here.
            stopMoving();
            moveTo(mTo);  // exactly the end
            return;
        }
        // Fast at first, slow at the end: halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the
        // way is done.
        const float t = mElapsed / mDuration, eased = 1 - (1 - t) * (1 - t);
        moveTo(mFrom + (mTo - mFrom) * eased);
        return;
    }

    // A glide slows down, and fast past an end, then springs back.
    const Vec2 next = contentOffset() + mVelocity;
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // Speed is per frame, not per second. A speed of 10 drops to 9 inside the ends and to 4.5 past
    // one; inside them it falls below the stopping speed after 29 frames.
    mVelocity = mVelocity * kGlideKeeps;
    if (beyond(next.x, low.x, high.x) != 0) mVelocity.x *= kPull;
    if (beyond(next.y, low.y, high.y) != 0) mVelocity.y *= kPull;
    moveTo(mBounceable ? next : clamped(next));
    if (std::abs(mVelocity.x) < kGlideStops && std::abs(mVelocity.y) < kGlideStops) springBack();
}

void ScrollView::springBack() {
    const Vec2 rest = clamped(contentOffset());
    if (rest == contentOffset()) {
        stopMoving();
    } else {
        setContentOffsetInDuration(rest, kSpringSeconds);
    }
}

Vec2 ScrollView::along(Vec2 delta) const {
    if (mDirection == Direction::Horizontal) return {delta.x, 0};
    if (mDirection == Direction::Vertical) return {0, delta.y};
    return delta;
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (mTouch >= 0 || !touchReaches(*this, touch.location)) return false;
    mTouch = touch.id;
    mDragging = false;
    mVelocity = {};
    stopMoving();
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (touch.id != mTouch) return;
    Vec2 delta = touch.delta();
    if (!mDragging) {
        // Only movement the list can follow counts: on a vertical list, a finger that went 20
        // across and 3 up has not begun a drag.
        const Vec2 moved = along(touch.location - touch.start);
        if (std::hypot(moved.x, moved.y) < kDragThreshold) return;
        // The press is a drag now: the controls under it let it go.
        mDragging = true;
        // The first step covers the whole way since the press, so the distance spent reaching the
        // threshold is not lost.
        delta = touch.location - touch.start;
        touchDispatcher().takeOver(touch.id, this);
    }
    delta = along(delta);
    const Vec2 now = contentOffset();
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    Vec2 next = now + delta;
    if (!mBounceable) {
        next = clamped(next);
    } else {
        // Past an end the container lags behind the finger.
        if (beyond(next.x, low.x, high.x) != 0) next.x = now.x + delta.x * kPull;
        if (beyond(next.y, low.y, high.y) != 0) next.y = now.y + delta.y * kPull;
    }
    // Taken after the pull or the clamping, so a list without bounce that is held at its end has
    // no speed left and does not glide.
    mVelocity = next - now;
    moveTo(next);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    if (touch.id != mTouch) return;
    mTouch = -1;
    if (!std::exchange(mDragging, false)) {
        onTapped(touch.location);
        return;
    }
    // A drag let go past an end springs back whatever its speed; the glide is for one let go
    // within the ends.
    if (clamped(contentOffset()) != contentOffset()) {
        springBack();
    } else if (mVelocity != Vec2{}) {
        mMotion = Motion::Glide;
        timers().everyFrame(kMotion, [this](float step) { advance(step); });
    }
}

// Unlike a release, this neither taps nor glides. Within the ends, `springBack` merely stops the
// motion.
void ScrollView::onTouchCancelled(const Touch& touch) {
    if (touch.id != mTouch) return;
    mTouch = -1;
    mDragging = false;
    springBack();
}

void ScrollView::onStageChanged() {
    // A finger still noted after leaving the stage would make `onTouchBegan` refuse later presses.
    if (!isOnStage()) mTouch = -1, mDragging = false;
    shareTouchesUnderLists(*this);
    TouchNode::onStageChanged();
}

void ScrollView::drawTree(Renderer& renderer, const DrawState& state) {
    if (!mClipping) return Node::drawTree(renderer, state);
    renderer.pushClip(state.toWorld.apply(Rect{{}, contentSize()}));
    // The content is skipped when no part of the window shows, but the clip is popped either way
    // to match the push.
    if (!renderer.isClippedAway()) Node::drawTree(renderer, state);
    renderer.popClip();
}

bool ScrollView::clipsPoint(Vec2 world) const {
    return mClipping && !containsWorldPoint(world);
}

}  // namespace engine
