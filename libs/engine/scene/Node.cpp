/*
 * Runs a tree of nodes: its order, transforms, drawing, actions, and each node's passage on and
 * off the stage. Entry goes down the tree in two passes, `enter` and then `finishEntering`, and
 * `exit` ends both; callbacks may change the tree on the way, so stage and parent are checked
 * again after them. Actions, timers and undo steps sit in an `Activity` made on first use. Child
 * order and transforms are recomputed when next read.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>
#include <tuple>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"

namespace engine {
namespace {

constexpr std::string_view kActionTimer = "actions";

uint64_t gArrivals = 0;
size_t gNodes = 0;

}  // namespace

struct Node::Activity {
    struct Running {
        Ref<Action> action;  // null once it has ended
        int tag;

        // Empties the slot but leaves it in the list, since `advanceActions` may be walking that
        // list by index; it erases empty slots when its walk is over.
        void stop() {
            if (action) action->abort();
            action = nullptr;
        }
    };

    Timers timers;
    Timers actionClock;  // apart from `timers`, which the node's class may clear
    std::vector<Running> actions;
    std::vector<std::function<void()>> undo;
    Ref<Object> userObject;
    std::vector<Ref<Node>> latecomers;  // children added while this node was entering

    void setPaused(bool paused) {
        timers.setPaused(paused);
        actionClock.setPaused(paused);
    }
};

Node::Node() {
    ++gNodes;
}

Node::~Node() {
    // Other owners may keep a child alive, so its plain pointer to this node must not outlive the
    // node.
    for (const auto& child : mChildren) child->mParent = nullptr;
    --gNodes;
}

size_t Node::total() {
    return gNodes;
}

void Node::insertChild(Node* child) {
    if (!child) return;  // whoever failed to make it has complained
    if (child->mParent || child == this) return complain("a node that has a parent was added to another");

    child->mParent = this;
    child->mArrival = ++gArrivals;
    // A new child sorts last among equals, so the order breaks only if the last one has a higher
    // z-order: after 0 and 5, adding 5 needs no sort, adding 3 does.
    mOrderChanged |= !mChildren.empty() && mChildren.back()->mZOrder > child->mZOrder;
    mChildren.emplace_back(child);
    // A child added while this node is leaving stays off stage until the node enters again.
    if (isOnStage() && mStage != Stage::Leaving) {
        child->enter();
        // A child of a node whose own entry has not finished hears of the end of its entry with that node's.
        if (mStage == Stage::Finished) {
            child->finishEntering();
        } else {
            activity().latecomers.emplace_back(child);
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->mParent != this) return;
    // Taken before the exit code runs, because `detach` drops the list's reference and
    // `onChildRemoved` still needs the child.
    Director::keepUntilFrameEnds(child);
    child->exit();
    if (child->mParent != this) return;  // its exit code may have removed it
    detach(*child, cleanup);
    onChildRemoved(*child);
}

void Node::detach(Node& child, bool cleanup) {
    if (cleanup) child.cleanup();
    child.mParent = nullptr;
    // Searched from the back, the end from which `removeAllChildren` works.
    const auto place = std::find(mChildren.rbegin(), mChildren.rend(), &child);
    if (place != mChildren.rend()) mChildren.erase(std::next(place).base());
}

void Node::removeAllChildren(bool cleanup) {
    const auto leaving = mChildren;
    for (auto child = leaving.rbegin(); child != leaving.rend(); ++child) removeChild(*child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (mParent) mParent->removeChild(this, cleanup);
}

const std::vector<Ref<Node>>& Node::children() const {
    if (std::exchange(mOrderChanged, false)) {
        std::sort(mChildren.begin(), mChildren.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
            return std::tie(a->mZOrder, a->mArrival) < std::tie(b->mZOrder, b->mArrival);
        });
    }
    return mChildren;
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : children()) {
        if (child->mTag == tag) return child;
    }
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    mZOrder = zOrder;
    mArrival = ++gArrivals;
    if (mParent) mParent->mOrderChanged = true;
}

bool Node::isShown() const {
    return mVisible && (!mParent || mParent->isShown());
}

const Affine& Node::toParent() const {
    if (!std::exchange(mPlaceChanged, false)) return mToParent;

    mToParent = {mScale.x, 0, 0, mScale.y};
    if (mRotation != 0) {
        const float radians = mRotation * std::numbers::pi_v<float> / 180;
        const float cos = std::cos(radians), sin = std::sin(radians);
        mToParent = Affine{cos, -sin, sin, cos} * mToParent;
    }
    const Vec2 pivot{mAnchor.x * mContentSize.width, mAnchor.y * mContentSize.height};
    // Moves the pivot to its target after scale and rotation. With size 100 x 40, anchor 0.5, 0.5,
    // scale 2 and position 200, 100, the pivot 50, 20 scales to 100, 40, so the shift is 100, 60.
    // Ignoring the anchor, the target is 250, 120 and the shift 150, 80.
    const Vec2 shift = (mIgnoresAnchor ? mPosition + pivot : mPosition) - mToParent.apply(pivot);
    mToParent.tx = shift.x;
    mToParent.ty = shift.y;
    return mToParent;
}

Affine Node::toWorld() const {
    return mParent ? mParent->toWorld() * toParent() : toParent();
}

bool Node::isClippedAt(Vec2 world) const {
    return mParent && (mParent->clipsPoint(world) || mParent->isClippedAt(world));
}

Node::Activity& Node::activity() {
    if (!mActivity) {
        mActivity = std::make_unique<Activity>();
        // Made off stage, it starts paused; `enter` and `exit` switch it from then on.
        mActivity->setPaused(!isOnStage());
    }
    return *mActivity;
}

Timers& Node::timers() {
    return activity().timers;
}

void Node::runAction(Ref<Action> action, int tag) {
    if (!action) return;
    action->start(*this);
    activity().actions.push_back({std::move(action), tag});
    // Setting the clock while it runs changes nothing, so one timer serves all of this node's
    // actions.
    mActivity->actionClock.everyFrame(kActionTimer, [this](float seconds) { advanceActions(seconds); });
}

void Node::advanceActions(float seconds) {
    const Ref<Node> self = this;
    auto& actions = mActivity->actions;
    // A step may start actions, which wait for the next frame, or stop any, which leaves their slots empty.
    for (size_t i = 0, count = actions.size(); i < count && isOnStage(); ++i) {
        // A reference of its own, since the step may stop this very action and empty its slot.
        // Slots are reached by index because a new action may reallocate the list.
        const Ref<Action> action = actions[i].action;
        if (action && action->advance(*this, seconds)) actions[i].action = nullptr;
    }
    std::erase_if(actions, [](const Activity::Running& running) { return !running.action; });
    // The clock is cleared from within its own tick; the scheduler holds the timer until the round
    // is over, so this callback stays alive.
    if (actions.empty()) mActivity->actionClock.clear();
}

void Node::stopActionByTag(int tag) {
    if (!mActivity) return;
    for (auto& running : mActivity->actions) {
        if (running.tag == tag) running.stop();
    }
}

void Node::stopAllActions() {
    if (!mActivity) return;
    for (auto& running : mActivity->actions) running.stop();
    mActivity->actionClock.clear();
}

bool Node::hasAction(int tag) const {
    // Stopped actions leave empty slots until the next advance, so those are passed over.
    return mActivity && std::any_of(mActivity->actions.begin(), mActivity->actions.end(),
                                    [tag](const auto& running) { return running.action && running.tag == tag; });
}

size_t Node::actionCount() const {
    if (!mActivity) return 0;
    const auto& actions = mActivity->actions;
    return std::count_if(actions.begin(), actions.end(), [](const auto& running) { return running.action.get(); });
}

Object* Node::userObject() const {
    return mActivity ? mActivity->userObject.get() : nullptr;
}

void Node::setUserObject(Ref<Object> object) {
    activity().userObject = std::move(object);
}

void Node::atExit(std::function<void()> undo) {
    activity().undo.push_back(std::move(undo));
}

/// Any step may change the tree, so this walks a copy and skips those that have left.
void Node::forEachChild(void (Node::*step)()) {
    const auto present = children();
    for (const auto& child : present) {
        if (child->mParent == this) (child.get()->*step)();
    }
}

void Node::enter() {
    if (mStage != Stage::Off || (mParent && !mParent->isOnStage())) return;
    mStage = Stage::Entering;
    if (mActivity) mActivity->setPaused(false);
    onStageChanged();
    forEachChild(&Node::enter);
    if (mStage != Stage::Entering) return;  // a child took this node off the stage
    mStage = Stage::Entered;
    onEnter();
    // A node that removed itself half-way has exited before taking all that its exit gives back.
    if (mStage == Stage::Off) giveBack();
}

/// The node's own first steps, then its children: those that were there when it entered, then those added while it
/// entered, in the order added; then its own last steps.
void Node::finishEntering() {
    if (mStage != Stage::Entered) return;
    // Set before the callback, so that children added from here on finish their entry at once in
    // `insertChild`.
    mStage = Stage::Finished;
    onEnterFinishing();
    if (mStage != Stage::Finished) return;
    const auto latecomers = mActivity ? std::exchange(mActivity->latecomers, {}) : std::vector<Ref<Node>>{};
    const auto present = children();
    for (const auto& child : present) {
        if (child->mParent == this && std::ranges::find(latecomers, child.get(), &Ref<Node>::get) == latecomers.end())
            child->finishEntering();
    }
    for (const auto& child : latecomers) {
        if (child->mParent == this && mStage == Stage::Finished) child->finishEntering();
    }
    if (mStage == Stage::Finished) onEnterFinished();
}

void Node::exit() {
    // Exit code may remove the node again; the `Leaving` stage stops that second call here.
    if (mStage == Stage::Off || mStage == Stage::Leaving) return;
    // A node caught in `Entering` has not run `onEnter`, so it gets no `onExit`.
    if (std::exchange(mStage, Stage::Leaving) != Stage::Entering) onExit();
    giveBack();
    forEachChild(&Node::exit);
    if (mActivity) {
        mActivity->setPaused(true);
        mActivity->latecomers.clear();
    }
    // Until here `isOnStage` holds, even for the exit code; `onStageChanged` must see it false, as
    // touch nodes unregister by it.
    mStage = Stage::Off;
    onStageChanged();
}

void Node::giveBack() {
    while (mActivity && !mActivity->undo.empty()) {
        const auto undo = std::move(mActivity->undo.back());
        // Popped before it runs, so an undo step may call `atExit` itself; the loop then runs the
        // new one too.
        mActivity->undo.pop_back();
        undo();
    }
}

// On removal this runs after the exit but before the parent is cleared, so `onCleanup` can still
// reach the parent.
void Node::cleanup() {
    stopAllActions();
    if (mActivity) mActivity->timers.clear();
    onCleanup();
    forEachChild(&Node::cleanup);
}

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    if (!mVisible || mOpacity == 0) return;
    // Opacity multiplies down the tree: a parent state of 0.5 and an own opacity of 51 give 0.5 *
    // 0.2 = 0.1.
    drawTree(renderer, {parentState.toWorld * toParent(), parentState.opacity * (mOpacity / 255.f)});
}

void Node::drawTree(Renderer& renderer, const DrawState& state) {
    if (mChildren.empty()) return draw(renderer, state);
    // `children()` sorts `mChildren` if needed, and the loops then walk it without a copy: drawing
    // code must not add or remove children.
    auto child = children().begin();
    for (; child != mChildren.end() && (*child)->mZOrder < 0; ++child) (*child)->visit(renderer, state);
    draw(renderer, state);
    for (; child != mChildren.end(); ++child) (*child)->visit(renderer, state);
}

}  // namespace engine
