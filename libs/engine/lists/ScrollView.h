#pragma once

#include "engine/controls/Control.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

/// Hears a scroll view move.
class ScrollViewDelegate {
public:
    virtual void scrollViewDidScroll(ScrollView&) {}

protected:
    ~ScrollViewDelegate() = default;
};

/// A window of its own size onto a larger container, which a finger drags. The tree is list, container, content. It
/// can be dragged past its ends, against a pull, and springs back when let go; a flick glides on and slows down.
/// Controls inside it hear a press as well, until the press turns into a drag, when the list takes it over and they
/// hear it cancelled.
class ScrollView : public TouchNode, public SharesTouches {
public:
    enum class Direction { Horizontal, Vertical, Both };

    explicit ScrollView(Size viewSize = {}, Ref<Node> container = nullptr);
    static Ref<ScrollView> create(Size viewSize, Ref<Node> container = nullptr) {
        return make<ScrollView>(viewSize, std::move(container));
    }

    /// The window: the list's content size.
    Size viewSize() const { return contentSize(); }
    void setViewSize(Size size) { setContentSize(size); }
    Node* container() const { return mContainer; }
    /// The container, at the bottom left of the window until scrolled.
    void setContainer(Ref<Node> container);
    Size containerSize() const;
    void setContainerSize(Size size);

    Direction direction() const { return mDirection; }
    void setDirection(Direction direction) { mDirection = direction; }
    /// Whether a drag may go past the ends; on by default.
    bool isBounceable() const { return mBounceable; }
    void setBounceable(bool bounceable) { mBounceable = bounceable; }
    /// Whether what lies outside the window is hidden; on by default. Touches follow what shows.
    bool isClipping() const { return mClipping; }
    void setClipping(bool clipping) { mClipping = clipping; }

    /// The container's place in the list: (0, 0) shows its bottom left corner, negative values what lies further up
    /// or right.
    Vec2 contentOffset() const;
    /// Kept within the ends unless `beyondEnds`. Stops any glide or timed scroll.
    void setContentOffset(Vec2 offset, bool beyondEnds = false);
    /// Moves there in `seconds`, easing out; 0 or less moves at once.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    /// The ends of the offset.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    /// `offset` kept within the ends. A container smaller than the window rests at its bottom left.
    Vec2 clamped(Vec2 offset) const;

    bool isDragging() const { return mDragging; }
    /// Whether the list is gliding, springing back or on a timed scroll.
    bool isMoving() const;

    void setDelegate(ScrollViewDelegate* delegate) { mDelegate = delegate; }

    /// The controls inside register anew after the list, so that at an equal priority they are still asked first.
    void setTouchPriority(int priority) override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    /// The offset changed: by a drag, a glide, a spring or the code.
    virtual void onScrolled();
    /// A press that was let go without dragging, at `world`.
    virtual void onTapped(Vec2 /*world*/) {}
    void drawTree(Renderer& renderer, const DrawState& state) override;
    bool clipsPoint(Vec2 world) const override;
    void onStageChanged() override;

private:
    void moveTo(Vec2 offset);
    void advance(float seconds);
    void springBack();
    void stopMoving();
    Vec2 along(Vec2 delta) const;

    enum class Motion { None, Glide, Timed };

    Ref<Node> mContainer;
    ScrollViewDelegate* mDelegate = nullptr;
    Direction mDirection = Direction::Both;
    Motion mMotion = Motion::None;
    Vec2 mVelocity;  // points a frame
    Vec2 mFrom, mTo;
    float mDuration = 0;
    float mElapsed = 0;
    int mTouch = -1;
    bool mBounceable = true;
    bool mClipping = true;
    bool mDragging = false;
};

}  // namespace engine
