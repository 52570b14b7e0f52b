// The orders that a node goes through on and off the stage, and the scene stack.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Timers.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

// Two frames make 0.1, so a `moveBy` of duration 1 is still under way after the four frames that
// the clean-up test gives it.
constexpr float kFrame = 0.05f;

using Heard = std::vector<std::string>;

/// Writes each step of its life into a shared list, and runs `whenEntering` in its enter code.
class Witness : public Node {
public:
    // Keeps a reference to the list, which therefore has to outlive the node.
    Witness(std::string name, Heard& heard) : mName(std::move(name)), mHeard(heard) {}

    std::function<void(Witness&)> whenEntering;
    std::function<void(Witness&)> whenFinished;
    bool hearsFinishing = false;  // writes down its first steps, before its children hear of their entry

protected:
    // The note is written before the hook runs, so whatever the hook adds or removes appears after
    // this node's own "enter". `onEnterFinished` keeps the same order.
    void onEnter() override {
        mHeard.push_back(mName + " enter");
        if (whenEntering) whenEntering(*this);
    }
    void onEnterFinishing() override {
        if (hearsFinishing) mHeard.push_back(mName + " finishing");
    }
    void onEnterFinished() override {
        mHeard.push_back(mName + " finished");
        if (whenFinished) whenFinished(*this);
    }
    void onExit() override { mHeard.push_back(mName + " exit"); }

private:
    std::string mName;
    Heard& mHeard;
};

// Writes the same words as `Witness`, so the steps of scenes and nodes can be compared in one
// list.
class WitnessScene : public Scene {
public:
    WitnessScene(std::string name, Heard& heard) : mName(std::move(name)), mHeard(heard) {}

protected:
    void onEnter() override { mHeard.push_back(mName + " enter"); }
    void onEnterFinished() override { mHeard.push_back(mName + " finished"); }
    void onExit() override { mHeard.push_back(mName + " exit"); }

private:
    std::string mName;
    Heard& mHeard;
};

class Stage : public testing::Test {
protected:
    /// The witnesses write into `mHeard` as they leave.
    void TearDown() override { director().shutDown(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director().step(kFrame);
    }

    Ref<Scene> onStage() {
        auto scene = make<Scene>();
        director().pushScene(scene);
        // A pushed scene comes on stage in the next step; without this frame, nodes added by the
        // test would not enter yet.
        frames(1);
        return scene;
    }

    // A fixture's members are destroyed after `TearDown`, so the list is still there when the
    // shutdown makes the last nodes write into it.
    Heard mHeard;
};

TEST_F(Stage, ChildrenEnterBeforeTheirParentAndLeaveAfterIt) {
    auto scene = onStage();
    auto parent = make<Witness>("parent", mHeard);
    parent->addChild(make<Witness>("child", mHeard));
    // The parent was off stage until now, so adding its child caused no call; this one line sets
    // off both the entering and the finishing.
    scene->addChild(parent);
    EXPECT_EQ(mHeard, (Heard{"child enter", "parent enter", "child finished", "parent finished"}));

    mHeard.clear();
    parent->removeFromParent();
    EXPECT_EQ(mHeard, (Heard{"parent exit", "child exit"}));
    // The local `Ref` still holds the parent, so it can be asked after its removal.
    EXPECT_FALSE(parent->isOnStage());
}

TEST_F(Stage, AChildAddedOnStageEntersAtOnceAndFinishesWithItsParentAfterItsParentsFirstStep) {
    auto scene = onStage();
    auto parent = make<Witness>("parent", mHeard);
    parent->hearsFinishing = true;
    parent->addChild(make<Witness>("first", mHeard));
    // Runs inside the parent's enter code. `late` enters within `addChild`, and its own hook adds
    // `inner` in turn, so both have entered before the parent's hook returns.
    parent->whenEntering = [&](Witness& self) {
        auto late = make<Witness>("in enter", mHeard);
        late->whenEntering = [&](Witness& inner) { inner.addChild(make<Witness>("inner", mHeard)); };
        self.addChild(late);
        EXPECT_EQ(mHeard.back(), "inner enter");  // and neither has finished
    };
    // By now the parent's entry is complete, so a child added here has nothing to wait for and
    // goes through both steps at once.
    parent->whenFinished = [&](Witness& self) { self.addChild(make<Witness>("in finished", mHeard)); };
    scene->addChild(parent);
    // Three stages: everything enters, then the parent hears `onEnterFinishing`, then the
    // finishing runs from the children up. `inner` finishes before "in enter", the node that holds
    // it.
    EXPECT_EQ(mHeard, (Heard{"first enter", "parent enter", "in enter enter", "inner enter", "parent finishing",
                             "first finished", "inner finished", "in enter finished", "parent finished",
                             "in finished enter", "in finished finished"}));

    // Another frame, or a node added off stage, hears nothing more.
    mHeard.clear();
    frames(2);
    // The parent is a temporary that dies with its child at the end of the statement; not having
    // entered, the child has no exit to write either.
    make<Node>()->addChild(make<Witness>("off stage", mHeard));
    EXPECT_TRUE(mHeard.empty());
}

TEST_F(Stage, ANodeAddedWhileItsParentsChildrenFinishIsToldOnce) {
    // A child there before its parent entered, and one added as it entered, each put a popup on their parent once
    // their entry finished.
    auto scene = onStage();
    auto parent = make<Witness>("parent", mHeard);
    auto early = parent->addChild(make<Witness>("early", mHeard));
    // This adds to the parent's children while the parent is going through them to finish their
    // entry. The new node must be told either by the adding or by that walk, not by both.
    early->whenFinished = [&](Witness&) { parent->addChild(make<Witness>("popup", mHeard)); };
    parent->whenEntering = [&](Witness& self) {
        auto late = self.addChild(make<Witness>("late", mHeard));
        late->whenFinished = [&](Witness&) { parent->addChild(make<Witness>("tip", mHeard)); };
    };
    scene->addChild(parent);
    frames(2);
    // "popup" finishes as it is added, ahead of "late", although it joined the parent after it.
    // Each name has one "finished", and the parent's comes last.
    EXPECT_EQ(mHeard, (Heard{"early enter", "parent enter", "late enter", "early finished", "popup enter",
                             "popup finished", "late finished", "tip enter", "tip finished", "parent finished"}));
}

TEST_F(Stage, ACoveredSceneExitsAndPausesAndTheSameObjectsEnterAgain) {
    auto below = make<WitnessScene>("below", mHeard);
    auto child = below->addChild(make<Witness>("child", mHeard));
    int ticks = 0;
    // An interval of 0 fires once in each frame, so `ticks` counts the frames in which the child's
    // timers ran.
    child->timers().every("tick", 0, [&] { ++ticks; });
    director().pushScene(below);
    frames(1);
    const int ticksOnStage = ticks;

    mHeard.clear();
    director().pushScene(make<WitnessScene>("above", mHeard));
    frames(3);
    // The old scene leaves completely, itself before its child, before the new one enters.
    EXPECT_EQ(mHeard, (Heard{"below exit", "child exit", "above enter", "above finished"}));
    // Of the three frames, the first still ran the timer and changed the scene afterwards; in the
    // other two the timer was paused.
    EXPECT_EQ(ticks, ticksOnStage + 1);  // the frame of the push still ran it

    mHeard.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(mHeard, (Heard{"above exit", "child enter", "below enter", "child finished", "below finished"}));
    EXPECT_EQ(director().runningScene(), below.get());
    EXPECT_EQ(below->children().front().get(), child);
    frames(1);
    // The timer goes on by itself after the return: it was set up once, before the first push.
    EXPECT_GT(ticks, ticksOnStage + 1);
}

TEST_F(Stage, TheStackChangesAtOnceTheRunningSceneAtTheNextFrame) {
    auto first = make<WitnessScene>("first", mHeard);
    auto second = make<WitnessScene>("second", mHeard);
    auto third = make<WitnessScene>("third", mHeard);
    director().pushScene(first);
    // The scene is on the stack already, but no frame has run to put it on stage.
    EXPECT_EQ(director().runningScene(), nullptr);
    frames(1);

    director().pushScene(second);
    ASSERT_EQ(director().sceneStack().size(), 2u);
    EXPECT_EQ(director().sceneStack()[1], second);
    EXPECT_EQ(director().runningScene(), first.get());
    frames(1);
    EXPECT_EQ(director().runningScene(), second.get());

    // A pop and a push in one frame: the scene uncovered for a moment never enters.
    mHeard.clear();
    director().popScene();
    director().pushScene(third);
    EXPECT_EQ(director().sceneStack()[0], first);
    EXPECT_EQ(director().sceneStack()[1], third);
    frames(1);
    EXPECT_EQ(mHeard, (Heard{"second exit", "third enter", "third finished"}));

    mHeard.clear();
    // The stack goes from first, third to first, second and then to first alone. `second` is on
    // top between the two calls, yet with no frame in between it does not enter.
    director().replaceScene(second);
    director().popToDepth(1);
    frames(1);
    EXPECT_EQ(mHeard, (Heard{"third exit", "first enter", "first finished"}));
    EXPECT_EQ(director().sceneStack().size(), 1u);
}

/// What a node does in each callback, removing itself or its parent and then going on with its own fields.
struct Removal {
    const char* callback;
    // Installs `remove` as the callback under test, on the node itself or in `observers`.
    std::function<void(Node& node, std::function<void()> remove, Observers& observers)> arrange;
    // Fires the callbacks that a frame does not fire by itself; for the timer and the action it
    // does nothing.
    std::function<void()> trigger;
};

class Toucher : public TouchNode {
public:
    std::function<void()> onBegan;
    // The return statement runs after `onBegan` may have taken this very node off its parent, so
    // the object has to survive its own callback.
    bool onTouchBegan(const Touch&) override {
        onBegan();
        return true;
    }
};

TEST_F(Stage, ANodeMayRemoveItselfOrItsParentInAnyCallbackAndGoOnRunning) {
    const std::vector<Removal> removals{
        {"timer", [](Node& node, auto remove, auto&) { node.timers().once("go", 0, remove); }, [] {}},
        {"action", [](Node& node, auto remove, auto&) { node.runAction(call(remove)); }, [] {}},
        {"notification", [](Node&, auto remove, Observers& observers) { observers.add("go", remove); },
         [] { post("go"); }},
        {"touch",
         [](Node& node, auto remove, auto&) {
             auto* toucher = node.addChild(make<Toucher>());
             toucher->onBegan = remove;
             toucher->setTouchEnabled(true);
         },
         [] {
             touchDispatcher().began(1, {1, 1});
         }},
    };
    for (const auto& removal : removals) {
        for (const bool ancestor : {false, true}) {
            SCOPED_TRACE(std::string(removal.callback) + (ancestor ? ", the parent" : ", itself"));
            auto scene = onStage();
            // Weak references, so that the scene's tree alone keeps the two nodes alive and the
            // test can see when they are gone.
            Weak<Node> parent = scene->addChild(make<Node>());
            Weak<Node> node = parent->addChild(make<Node>());
            bool wentOn = false;
            Observers observers;
            removal.arrange(
                *node,
                [&, ancestor] {
                    Node* removed = ancestor ? parent.get() : node.get();
                    removed->removeFromParent();
                    // Still whole: its fields can be read and written until the frame ends.
                    removed->setTag(3);
                    wentOn = removed->tag() == 3 && removed->parent() == nullptr;
                },
                observers);
            // Runs the timer and the action, which remove the node here; the other two kinds wait
            // for the trigger.
            frames(1);
            removal.trigger();
            EXPECT_TRUE(wentOn);
            frames(1);
            // The node is gone in both variants: when its parent is the one removed, it goes with
            // it.
            EXPECT_EQ(node.get(), nullptr);
            // When the node removed only itself, its parent is still on the scene, so this
            // compares null with null and checks nothing.
            EXPECT_EQ(ancestor ? parent.get() : nullptr, nullptr);
            // The touch began without an end. It is dropped so that the next round can begin a new
            // one under the same number.
            touchDispatcher().cancelAll();
            director().popScene();
            frames(1);
        }
    }
}

TEST_F(Stage, ANodeThatRemovesItselfOrItsParentInItsEnterLeavesTheRestOffStage) {
    auto scene = onStage();
    for (const bool ancestor : {false, true}) {
        SCOPED_TRACE(ancestor ? "the parent" : "itself");
        mHeard.clear();
        auto parent = make<Witness>("parent", mHeard);
        auto* leaving = parent->addChild(make<Witness>("leaving", mHeard));
        auto* after = parent->addChild(make<Witness>("after", mHeard));
        leaving->whenEntering = [ancestor](Witness& self) {
            (ancestor ? static_cast<Node&>(*self.parent()) : self).removeFromParent();
            self.setTag(1);  // still whole
        };
        Weak<Node> gone = ancestor ? static_cast<Node*>(parent) : leaving;
        // Hands over the only strong reference. A `Ref` left in `parent` would keep the removed
        // nodes alive, and `gone` would not become null below.
        scene->addChild(std::exchange(parent, nullptr));
        if (ancestor) {
            // The parent never ran its enter code, so it has no exit either; its other children stay off.
            EXPECT_EQ(mHeard, (Heard{"leaving enter", "leaving exit"}));
            // `after` is a plain pointer into the removed tree, so it has to be read before the
            // next frame frees that tree.
            EXPECT_FALSE(after->isOnStage());
        } else {
            // The removal runs the exit inside the node's own enter code. The walk then goes on
            // with the next child and the parent, and "leaving" does not finish.
            EXPECT_EQ(mHeard, (Heard{"leaving enter", "leaving exit", "after enter", "parent enter", "after finished",
                                     "parent finished"}));
        }
        EXPECT_FALSE(gone->isOnStage());
        frames(1);
        EXPECT_EQ(gone.get(), nullptr);
    }
}

TEST_F(Stage, RemovalWithCleanUpStopsActionsAndTimersAndWithoutKeepsThem) {
    auto scene = onStage();
    for (const bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without");
        auto node = scene->addChild(make<Node>());
        int ticks = 0;
        node->timers().every("tick", 0, [&] { ++ticks; });
        node->runAction(moveBy(1, {100, 0}));
        frames(2);
        // `node` is a plain pointer; this reference keeps the node alive through the frames it
        // spends without a parent.
        const Ref<Node> kept = node;
        node->removeFromParent(cleanup);
        frames(2);
        const int ticksOff = ticks;
        const float xOff = node->position().x;
        EXPECT_EQ(node->actionCount(), cleanup ? 0u : 1u);

        scene->addChild(node);
        frames(2);
        // Without clean-up the timer picks up again on its own, once for each of the two frames.
        // With it, the node comes back with nothing running.
        EXPECT_EQ(ticks, cleanup ? ticksOff : ticksOff + 2);
        EXPECT_EQ(node->position().x > xOff, !cleanup);
        node->removeFromParent();
    }
}

/// Tells which of its children were taken off it, and what it still held by then.
class Holder : public Node {
public:
    explicit Holder(Heard& heard) : mHeard(heard) {}

protected:
    // Called when the child is already out of the list and has no parent, so the size leaves it
    // out and "free" is expected.
    void onChildRemoved(Node& child) override {
        mHeard.push_back(
            fmt::format("removed {} of {} left {}", child.tag(), children().size(), child.parent() ? "held" : "free"));
    }

private:
    Heard& mHeard;
};

TEST_F(Stage, EveryWayOfRemovingAChildTellsItsParentOnceAfterTheChildLeft) {
    auto scene = onStage();
    auto holder = scene->addChild(make<Holder>(mHeard));
    for (int tag = 1; tag <= 5; ++tag) holder->addChild(make<Witness>(std::to_string(tag), mHeard), 0, tag);
    mHeard.clear();
    holder->removeChild(holder->childByTag(1));
    holder->removeChildByTag(2);
    holder->childByTag(3)->removeFromParent(false);
    holder->removeChildByTag(99);  // none: nothing to tell
    holder->removeAllChildren();
    // Each exit comes before the notice to the parent. `removeAllChildren` works from the back,
    // hence 5 before 4, and the unknown tag 99 leaves no trace.
    EXPECT_EQ(mHeard, (Heard{"1 exit", "removed 1 of 4 left free", "2 exit", "removed 2 of 3 left free", "3 exit",
                             "removed 3 of 2 left free", "5 exit", "removed 5 of 1 left free", "4 exit",
                             "removed 4 of 0 left free"}));
}

TEST_F(Stage, TagZeroIsATagAndTagsMayRepeat) {
    auto parent = make<Node>();
    auto* untagged = parent->addChild(make<Node>());
    auto* first = parent->addChild(make<Node>(), 0, 0);
    parent->addChild(make<Node>(), 0, 0);
    // A node made without a tag differs from one tagged 0, so the lookup below passes over it
    // although it was added first.
    EXPECT_EQ(untagged->tag(), Node::kNoTag);
    EXPECT_EQ(parent->childByTag(0), first);
    // Takes off one node per call, so two calls are needed for the two nodes with this tag, and
    // the untagged one remains.
    parent->removeChildByTag(0);
    parent->removeChildByTag(0);
    EXPECT_EQ(parent->childByTag(0), nullptr);
    EXPECT_EQ(parent->children().size(), 1u);
}

TEST_F(Stage, ZOrderMayChangeDuringEnter) {
    auto scene = onStage();
    auto parent = make<Node>();
    auto* back = parent->addChild(make<Node>());
    auto* front = parent->addChild(make<Witness>("front", mHeard));
    // Reorders the parent's children while the parent is walking through them to let them enter.
    front->whenEntering = [&](Witness& self) { self.setZOrder(-1); };
    scene->addChild(parent);
    EXPECT_EQ(parent->children().front().get(), front);
    EXPECT_EQ(parent->children().back().get(), back);
}

}  // namespace
}  // namespace engine
