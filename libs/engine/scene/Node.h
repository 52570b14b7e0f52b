#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Timers;

/// What a node inherits from its ancestors while it is drawn.
struct DrawState {
    Affine toWorld;
    float opacity = 1;
};

/// An element of the scene tree. Its children are placed from the bottom left corner of its content size.
///
/// A node may remove itself or an ancestor in any callback and go on running: a removed node lives until the frame
/// ends.
class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;

    // The tree

    /// Children draw in z-order, equal ones in order of insertion, negative ones behind this node. Without a `zOrder`
    /// or `tag` the child keeps its own. Returns the child.
    template <class T>
    T* addChild(T* child) {
        insertChild(child);
        return child;
    }
    template <class T>
    T* addChild(T* child, int zOrder) {
        if (child) child->setZOrder(zOrder);
        return addChild(child);
    }
    template <class T>
    T* addChild(T* child, int zOrder, int tag) {
        if (child) child->setTag(tag);
        return addChild(child, zOrder);
    }
    template <class T, class... Order>
    T* addChild(const Ref<T>& child, Order... order) {
        return addChild(child.get(), order...);
    }

    /// With `cleanup`, the actions and timers of the removed nodes and of all below them stop; without, they only
    /// pause.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true) { removeChild(childByTag(tag), cleanup); }
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* parent() const { return mParent; }
    /// In drawing order. Walk a copy if the loop adds or removes children.
    const std::vector<Ref<Node>>& children() const;
    /// The first child with `tag`, or null.
    Node* childByTag(int tag) const;
    /// Null too if that child is not a `T`.
    template <class T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }

    int zOrder() const { return mZOrder; }
    /// Also puts the node in front of its siblings of that z-order.
    void setZOrder(int zOrder);
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    int64_t userValue() const { return mUserValue; }
    void setUserValue(int64_t value) { mUserValue = value; }
    /// An object that the node keeps for whoever gave it: a layout's root keeps its timelines here.
    Object* userObject() const;
    void setUserObject(Ref<Object> object);

    // Place and looks

    Vec2 position() const { return mPosition; }
    void setPosition(Vec2 position) { place(mPosition, position); }
    void setPosition(double x, double y) { setPosition({x, y}); }
    void setPositionX(double x) { setPosition(x, mPosition.y); }
    void setPositionY(double y) { setPosition(mPosition.x, y); }

    /// The point, in fractions of the content size, that sits at the position and that scale and rotation turn around.
    Vec2 anchor() const { return mAnchor; }
    void setAnchor(Vec2 anchor) { place(mAnchor, anchor); }
    /// When set, the bottom left corner sits at the position; scale and rotation still turn around the anchor.
    bool ignoresAnchor() const { return mIgnoresAnchor; }
    void setIgnoresAnchor(bool ignores) { place(mIgnoresAnchor, ignores); }

    Size contentSize() const { return mContentSize; }
    virtual void setContentSize(Size size) { place(mContentSize, size); }

    float scaleX() const { return mScale.x; }
    float scaleY() const { return mScale.y; }
    void setScale(double scale) { place(mScale, {scale, scale}); }
    void setScaleX(double scale) { place(mScale, {scale, mScale.y}); }
    void setScaleY(double scale) { place(mScale, {mScale.x, scale}); }

    /// In degrees, clockwise.
    float rotation() const { return mRotation; }
    void setRotation(float degrees) { place(mRotation, degrees); }

    bool isVisible() const { return mVisible; }
    void setVisible(bool visible) { mVisible = visible; }
    /// Whether this node and all its ancestors are visible.
    bool isShown() const;

    /// The tint of what this node itself draws.
    Color color() const { return mColor; }
    virtual void setColor(Color color) { mColor = color; }
    /// Fades this node and all below it.
    uint8_t opacity() const { return mOpacity; }
    void setOpacity(uint8_t opacity) { mOpacity = opacity; }

    // Spaces

    const Affine& toParent() const;
    Affine toWorld() const;
    /// The content's box in the parent's space.
    Rect boundingBox() const { return toParent().apply(Rect{{}, mContentSize}); }
    Rect worldBox() const { return toWorld().apply(Rect{{}, mContentSize}); }
    Vec2 convertToWorldSpace(Vec2 local) const { return toWorld().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return toWorld().inverse().apply(world); }
    bool containsWorldPoint(Vec2 world) const { return Rect{{}, mContentSize}.contains(convertToNodeSpace(world)); }
    /// Whether an ancestor that clips its children (a list, say) hides `world` from this node.
    bool isClippedAt(Vec2 world) const;

    // Time. Actions and timers run only while the node is on stage.

    /// Several actions run at once. Each takes its starting values now and first moves in the next frame.
    void runAction(Ref<Action> action, int tag = kNoTag);
    void stopActionByTag(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    size_t actionCount() const;

    Timers& timers();

    // The stage

    bool isOnStage() const { return mStage != Stage::Off; }
    /// Runs `undo` once, when the node next leaves the stage: after `onExit`, last given first.
    void atExit(std::function<void()> undo);

    /// Draws this node and all below it.
    void visit(Renderer& renderer, const DrawState& parentState);

    /// How many nodes the whole process has, for finding leaks.
    static size_t total();

protected:
    /// The children have entered already. It runs again each time a covered scene comes back.
    virtual void onEnter() {}
    /// The entry has finished, before the children hear of theirs: for what they must find done (the scene's guide).
    virtual void onEnterFinishing() {}
    /// The entry has finished, after the children heard of theirs, those added while this node entered too.
    virtual void onEnterFinished() {}
    virtual void onExit() {}
    /// For the engine's own classes, so that a game class need never call its base's `onEnter` or `onExit`. It runs
    /// before the children enter, and after they have left.
    virtual void onStageChanged() {}
    /// The node, or an ancestor, was removed with clean-up.
    virtual void onCleanup() {}
    /// `child` has just been taken off this node, by any of the removals, after its exit code ran. A parent that
    /// refreshes itself whenever a panel it holds closes overrides it; `child` is kept alive until the frame ends.
    virtual void onChildRemoved(Node& /*child*/) {}

    /// Draws this node's own content. `state` includes its own transform and opacity.
    virtual void draw(Renderer&, const DrawState&) {}
    /// Draws the children behind, this node, then the children in front. Overridden to clip or mask them.
    virtual void drawTree(Renderer& renderer, const DrawState& state);
    /// Overridden by a node that clips: whether what lies below it is cut off at `world`.
    virtual bool clipsPoint(Vec2 /*world*/) const { return false; }

private:
    friend class Director;
    struct Activity;
    enum class Stage : uint8_t { Off, Entering, Entered, Finished, Leaving };

    template <class T>
    void place(T& field, T value) {
        field = value;
        mPlaceChanged = true;
    }

    void insertChild(Node* child);
    void detach(Node& child, bool cleanup);
    void enter();
    void finishEntering();
    void exit();
    void giveBack();
    void cleanup();
    void forEachChild(void (Node::*step)());
    Activity& activity();
    void advanceActions(float seconds);

    Node* mParent = nullptr;
    mutable std::vector<Ref<Node>> mChildren;
    std::unique_ptr<Activity> mActivity;  // most nodes never need one
    mutable Affine mToParent;
    Vec2 mPosition;
    Vec2 mAnchor;
    Vec2 mScale{1, 1};
    Size mContentSize;
    float mRotation = 0;
    int mZOrder = 0;
    int mTag = kNoTag;
    uint64_t mArrival = 0;
    int64_t mUserValue = 0;
    Color mColor;
    uint8_t mOpacity = 255;
    Stage mStage = Stage::Off;
    bool mVisible = true;
    bool mIgnoresAnchor = false;
    mutable bool mPlaceChanged = false;
    mutable bool mOrderChanged = false;
};

}  // namespace engine
