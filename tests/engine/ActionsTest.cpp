#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

// Twenty of these make a second, so the frame counts below turn into time as count / 20: 10 frames
// are 0.5 s.
constexpr float kFrame = 0.05f;

/// A scene on stage, and frames of the game's length.
class Actions : public testing::Test {
protected:
    // One frame passes with the scene on stage before a test adds its nodes, so it never counts
    // towards an action's time.
    void SetUp() override {
        director().pushScene(mScene);
        director().step(kFrame);
    }

    // The scene owns the node; the pointer handed back is good for as long as the node stays in
    // the tree.
    Node* addNode() { return mScene->addChild(make<Node>()); }

    // An action started by a test gets its first time in the first of these steps. A longer
    // `seconds` shows what happens when one frame outlasts an action.
    void frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) director().step(seconds);
    }

    Ref<Scene> mScene = make<Scene>();
};

// Empty, since the tests compare frames by address alone and never draw them.
struct Sheet : Object {};

/// A sprite as far as frame animations are concerned.
class FakeSprite : public Node, public FrameShowing {
public:
    Ref<Object> shownFrame() const override { return mFrame; }
    // Counts each call, even one with the frame already shown, so that a needless repeat would be
    // seen. The reference in `mFrame` keeps the frame alive while it shows.
    void showFrame(Object* frame) override {
        mFrame = frame;
        ++mChanges;
    }

    Ref<Object> mFrame;
    int mChanges = 0;
};

// Starts at 20 rather than 0, so that an action which ignored the present value would give a
// different middle.
class FakeBar : public Node, public ProgressShowing {
public:
    float percentage() const override { return mPercentage; }
    void setPercentage(float percentage) override { mPercentage = percentage; }

    float mPercentage = 20;
};

// The ends are compared with EXPECT_EQ, not within a tolerance: an action has to set its end value
// itself and not rely on adding up fractions of a frame. The By forms are checked against the
// start plus the change, computed in the same float arithmetic.
TEST_F(Actions, EachEndsOnExactlyItsEndValueWhateverTheFrames) {
    struct Case {
        const char* name;
        std::function<Ref<Action>()> action;
        // Called once the action has ended and left the node.
        std::function<void(const Node&)> check;
    };
    const Bezier curve{{1.1f, 7.3f}, {-3.3f, 2.9f}, {10.7f, -0.3f}};
    // The expected values follow from the start state set in the loop below: scaleBy gives 0.5 * 3
    // = 1.5, rotateBy gives 350 + 33.3, and tintTo leaves the alpha of 200 although its colour
    // says 9. A cardFlip that ends on 270 + 90 = 360 degrees shows its full width again, scale
    // 0.5; one that ends on 90 stands edge-on, scale 0.
    const std::vector<Case> cases = {
        {"moveTo",
         [] {
             return moveTo(1, {10.3f, -5.1f});
         },
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10.3f, -5.1f)); }},
        {"moveBy",
         [] {
             return moveBy(1, {0.1f, 0.3f});
         },
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(0.7f, 0.2f) + Vec2(0.1f, 0.3f)); }},
        {"scaleTo", [] { return scaleTo(0.7f, 0.3f, -1.1f); },
         [](const Node& n) { EXPECT_EQ(Vec2(n.scaleX(), n.scaleY()), Vec2(0.3f, -1.1f)); }},
        {"scaleBy", [] { return scaleBy(0.3f, 3); },
         [](const Node& n) { EXPECT_EQ(Vec2(n.scaleX(), n.scaleY()), Vec2(1.5f, 1.5f)); }},
        {"rotateTo the short way", [] { return rotateTo(1, 10); }, [](const Node& n) { EXPECT_EQ(n.rotation(), 10); }},
        {"rotateBy", [] { return rotateBy(0.9f, 33.3f); }, [](const Node& n) { EXPECT_EQ(n.rotation(), 350 + 33.3f); }},
        {"hide", [] { return hide(); }, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"show",
         [] {
             // The node starts out visible, so it is hidden first; otherwise a show that did
             // nothing would pass.
             return sequence({hide(), delay(0.1f), show()});
         },
         [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"fadeTo", [] { return fadeTo(0.3f, 77); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 77); }},
        {"fadeIn", [] { return fadeIn(0.3f); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"fadeOut", [] { return fadeOut(0.3f); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"tintTo keeps alpha",
         [] {
             return tintTo(0.3f, {1, 2, 3, 9});
         },
         [](const Node& n) {
             EXPECT_EQ(n.color(), (Color{1, 2, 3, 200}));
         }},
        {"blink leaves visibility", [] { return blink(0.35f, 3); }, [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"bezierTo", [curve] { return bezierTo(0.8f, curve); },
         [curve](const Node& n) { EXPECT_EQ(n.position(), curve.end); }},
        {"bezierBy", [curve] { return bezierBy(0.8f, curve); },
         [curve](const Node& n) { EXPECT_EQ(n.position(), Vec2(0.7f, 0.2f) + curve.end); }},
        {"splineTo",
         [] {
             return splineTo(0.9f, {{0, 0}, {5.5f, 3}, {2.2f, 9.9f}}, 0.5f);
         },
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(2.2f, 9.9f)); }},
        {"splineBy",
         [] {
             return splineBy(0.9f, {{0, 0}, {5.5f, 3}, {2.2f, 9.9f}}, 0.5f);
         },
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(0.7f, 0.2f) + Vec2(2.2f, 9.9f)); }},
        {"cardFlip turning in", [] { return cardFlip(0.5f, 270, 90); },
         [](const Node& n) { EXPECT_EQ(n.scaleX(), 0.5f); }},
        {"cardFlip turning away", [] { return cardFlip(0.5f, 0, 90); },
         [](const Node& n) { EXPECT_EQ(n.scaleX(), 0); }},
        {"shake", [] { return shake(0.3f, 5); }, [](const Node& n) { EXPECT_EQ(n.position(), Vec2(0.7f, 0.2f)); }},
        {"eased back",
         [] {
             return eased(moveTo(1, {3.3f, 1.1f}), easing::backOut);
         },
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(3.3f, 1.1f)); }},
        {"eased in-out", [] { return eased(fadeTo(0.4f, 11), easing::inOut(3)); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 11); }},
    };
    // The second length does not divide the durations evenly, and the third passes the end of a
    // one-second action within its second frame, 0.4 s too far.
    for (const float frame : {kFrame, 0.0333f, 0.7f}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(testing::Message() << test.name << " in frames of " << frame);
            // A new node for each case, so that no value left by one action is taken for the
            // result of the next.
            Node* node = addNode();
            // None of these values is a default such as 0, 1 or 255, so an action that starts from
            // a default instead of from the node is found out.
            node->setPosition(0.7f, 0.2f);
            node->setScale(0.5f);
            node->setRotation(350);
            node->setOpacity(100);
            node->setColor({90, 90, 90, 200});
            node->runAction(test.action());
            // Enough for the longest action, 1 s: even the shortest frames make 40 * 0.0333 = 1.33
            // s.
            frames(40, frame);
            // An ended action must also be gone from the node, or it would go on writing its end
            // value over later changes.
            EXPECT_EQ(node->actionCount(), 0u);
            test.check(*node);
            node->removeFromParent();
        }
    }
}

// The move must take neither 19 nor 21 frames, though twenty float steps need not add up to
// exactly one second. After 19 frames x is about 19; the twentieth sets exactly 20 and drops the
// action.
TEST_F(Actions, ASecondOfFramesOfTheGameEndsOnTheTwentieth) {
    Node* node = addNode();
    node->runAction(moveTo(1, {20, 0}));
    frames(10);
    EXPECT_FLOAT_EQ(node->position().x, 10);  // counted per frame: one point for each of them
    frames(9);
    EXPECT_LT(node->position().x, 20);
    frames(1);
    EXPECT_EQ(node->position().x, 20);
    EXPECT_EQ(node->actionCount(), 0u);
}

// From 350 to 10 the short way is 20 degrees up through 360, so half the time gives 360; the long
// way down would give 180 there. On the way the angle may pass 360, yet it ends as 10, as the
// first test checks.
TEST_F(Actions, RotateToGoesTheShortWay) {
    Node* node = addNode();
    node->setRotation(350);
    node->runAction(rotateTo(1, 10));
    frames(10);
    EXPECT_NEAR(node->rotation(), 360, 1e-3);
}

// The By forms add their change of each frame to the position instead of setting it, so two moves
// do not overwrite each other. After 0.5 s the shorter move and the shake have ended, leaving two
// actions: x is half of 10, y has its full 4, and the shake has left no offset behind.
TEST_F(Actions, SeveralRunAtOnceAndByFormsAddUp) {
    Node* node = addNode();
    node->runAction(moveBy(1, {10, 0}));
    node->runAction(moveBy(0.5f, {0, 4}));
    node->runAction(shake(0.3f, 3));
    node->runAction(fadeOut(1));
    frames(10);
    EXPECT_EQ(node->actionCount(), 2u);
    EXPECT_NEAR(node->position().x, 5, 1e-4);
    EXPECT_NEAR(node->position().y, 4, 1e-4);
    frames(10);
    EXPECT_NEAR(node->position().x, 10, 1e-4);
    EXPECT_NEAR(node->position().y, 4, 1e-4);
    EXPECT_EQ(node->opacity(), 0);
}

// After the first frame 0.02 s of the delay remain. The second frame spends those, calls "a",
// spends its other 0.03 s on the move, and goes on through "b", the empty delay and "c", none of
// which takes time. Were each step to wait for a new frame, long sequences would fall behind.
TEST_F(Actions, ASequencePassesLeftOverTimeOnWithinTheFrame) {
    Node* node = addNode();
    std::vector<std::string> heard;
    // `what` is copied into the callback, since it runs frames after `say` has returned.
    const auto say = [&](std::string what) { return call([&heard, what] { heard.push_back(what); }); };
    node->runAction(sequence({delay(0.07f), say("a"), moveTo(0.03f, {5, 5}), say("b"), delay(0), say("c")}));
    frames(1);
    EXPECT_TRUE(heard.empty());
    frames(1);  // 0.1 s: the first delay and the move both fit
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->position(), Vec2(5, 5));
}

// Four frames are 0.2 s: the move has ended, the fade of 0.22 s has not, so the sequence waits.
// The fifth frame reaches 0.25 s, ends the fade and still calls back within the same frame.
TEST_F(Actions, ParallelEndsWithTheLongestAndPassesOnTheRest) {
    Node* node = addNode();
    int ended = 0;
    node->runAction(sequence({parallel({moveTo(0.1f, {1, 1}), fadeOut(0.22f)}), call([&] { ++ended; })}));
    frames(4);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(node->position(), Vec2(1, 1));
    frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(node->opacity(), 0);
}

// An instant action uses up no time, so forever has to stop after one round a frame or it would
// never return. The repeat needs 0.1 s a round: one round is done after 3 frames, and after 13
// frames its three rounds are long over and the count stays at 3.
TEST_F(Actions, RepeatCountsAndForeverRunsAnInstantOnceAFrame) {
    Node* node = addNode();
    int repeated = 0, everyFrame = 0;
    node->runAction(repeat(sequence({delay(0.1f), call([&] { ++repeated; })}), 3));
    node->runAction(forever(call([&] { ++everyFrame; })), 5);
    frames(3);
    EXPECT_EQ(repeated, 1);
    EXPECT_EQ(everyFrame, 3);
    frames(10);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(everyFrame, 13);
    // Stops the endless action alone; the repeat has already left by itself, which is why the
    // count of actions then falls to 0.
    node->stopActionByTag(5);
    frames(1);
    EXPECT_EQ(everyFrame, 13);
    EXPECT_EQ(node->actionCount(), 0u);
}

// Both callbacks take away the action that is just running them. The sequence must notice this
// before its next step, and must not touch a node or a step that may already be gone.
TEST_F(Actions, ACallbackThatStopsItsSequenceOrRemovesItsNodeEndsTheRest) {
    Node* stopping = addNode();
    // Held by a reference, because the scene lets the node go in the callback and the test still
    // asks for its parent afterwards.
    Ref<Node> removing = addNode();
    std::vector<std::string> heard;
    stopping->runAction(sequence({call([&] { stopping->stopActionByTag(7); }), call([&] { heard.push_back("stop"); })}),
                        7);
    removing->runAction(sequence({call([&] { removing->removeFromParent(); }), call([&] { heard.push_back("rm"); })}));
    frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(removing->parent(), nullptr);
    EXPECT_EQ(stopping->actionCount(), 0u);
}

TEST_F(Actions, RemoveSelfTakesTheNodeAwayAtTheEnd) {
    // A weak pointer does not keep the node alive, so null at the end proves that it was released
    // and not merely taken out of the scene. The fade takes both frames, and the removal follows
    // within the second.
    Weak<Node> node = addNode();
    node->runAction(sequence({fadeOut(0.1f), removeSelf()}));
    frames(2);
    EXPECT_EQ(node.get(), nullptr);
}

// Two blinks in 0.4 s take 0.2 s each, hidden for the first half and shown for the second. Looking
// after 0.05, 0.15, 0.25 and 0.35 s hits the middle of each half, away from the moments where it
// flips.
TEST_F(Actions, BlinkTogglesWhileItRuns) {
    Node* node = addNode();
    std::string seen;
    node->runAction(blink(0.4f, 2));
    for (int i = 0; i < 4; ++i) {
        frames(1);  // a quarter of a blink
        seen += node->isVisible() ? 'o' : '.';
        frames(1);
    }
    EXPECT_EQ(seen, ".o.o");
}

// In this test the picture changes once a frame, and the first one shows as soon as the action is
// run. The last picture stays when the animation is over, unless `restoresFrame` asks for the one
// that showed before.
TEST_F(Actions, FrameAnimationsAreCopiedAndKeepTheirFramesAfterTheSheetGoes) {
    auto animation = make<Animation>();
    for (int i = 0; i < 3; ++i) animation->frames.push_back(make<Sheet>());
    // Plain pointers, used for comparing addresses; they keep nothing alive.
    const std::vector<Object*> frame = {animation->frames[0], animation->frames[1], animation->frames[2]};
    auto restoring = make<Animation>();
    restoring->frames = animation->frames;
    restoring->restoresFrame = true;
    const auto original = make<Sheet>();

    auto* first = mScene->addChild(make<FakeSprite>());
    auto* second = mScene->addChild(make<FakeSprite>());
    auto* third = mScene->addChild(make<FakeSprite>());
    third->mFrame = original;
    const auto action = animate(animation);
    first->runAction(action);
    EXPECT_EQ(first->mFrame.get(), frame[0]);  // shown at once
    frames(1);
    EXPECT_EQ(first->mFrame.get(), frame[1]);

    // The copy starts from the beginning although the action it was taken from is already one
    // frame in: after the next step the first sprite shows picture 2 and the second picture 1.
    second->runAction(action->copy());
    third->runAction(animate(restoring));
    animation = restoring = nullptr;  // the cache lets the sheet go
    frames(1);
    EXPECT_EQ(first->mFrame.get(), frame[2]);
    EXPECT_EQ(second->mFrame.get(), frame[1]);
    frames(2);
    EXPECT_EQ(first->mFrame.get(), frame[2]);
    EXPECT_EQ(second->mFrame.get(), frame[2]);
    EXPECT_EQ(third->mFrame.get(), original);
    // One change for each of the three pictures: a picture that already shows is not set again.
    EXPECT_EQ(first->mChanges, 3);

    // A plain Node does not have the interface for showing frames; the action has to complain and
    // not crash.
    addNode()->runAction(animate(make<Animation>()));
    frames(1);
    EXPECT_TRUE(test::complained("a frame animation ran on a node that shows no frames"));
}

// From 20 to 70 the middle is 45, which shows that progressTo starts at the node's present value,
// while progressFromTo brings its own start. The same action also has to work on the real
// ProgressTimer, and to complain on a node without progress.
TEST_F(Actions, ProgressNeedsANodeThatShowsIt) {
    auto* bar = mScene->addChild(make<FakeBar>());
    bar->runAction(progressTo(0.1f, 70));
    frames(1);
    EXPECT_FLOAT_EQ(bar->mPercentage, 45);
    frames(1);
    EXPECT_EQ(bar->mPercentage, 70);
    bar->runAction(progressFromTo(0.2f, 100, 0.3f));
    frames(4);
    EXPECT_EQ(bar->mPercentage, 0.3f);

    auto* timer = mScene->addChild(make<ProgressTimer>(Sprite::create()));
    timer->runAction(progressFromTo(0.1f, 20, 80));
    frames(2);
    EXPECT_EQ(timer->percentage(), 80);

    addNode()->runAction(progressTo(0.1f, 5));
    frames(2);
    EXPECT_TRUE(test::complained("progress"));
}

// The value at one half tells the curves apart: in(2) gives 0.5 squared = 0.25, out(2) its square
// root, and backOut mirrors backIn, 1 + 0.0876975. The three in-out curves cross 0.5 there like
// linear does, so inOut is looked at in its quarters too: half of 0.5 squared is 0.125, and 1 -
// 0.125 = 0.875.
TEST(Easing, StartsAtZeroEndsAtOneAndBendsAsNamed) {
    struct Case {
        const char* name;
        Easing easing;
        float half;
    };
    const std::vector<Case> cases = {
        {"linear", easing::linear, 0.5f},
        {"sineIn", easing::sineIn, 1 - std::sqrt(0.5f)},
        {"sineOut", easing::sineOut, std::sqrt(0.5f)},
        {"sineInOut", easing::sineInOut, 0.5f},
        {"backIn", easing::backIn, -0.0876975f},
        {"backOut", easing::backOut, 1.0876975f},
        {"backInOut", easing::backInOut, 0.5f},
        {"in", easing::in(2), 0.25f},
        {"out", easing::out(2), std::sqrt(0.5f)},
        {"inOut", easing::inOut(2), 0.5f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_NEAR(test.easing(0), 0, 1e-6);
        EXPECT_NEAR(test.easing(1), 1, 1e-6);
        EXPECT_NEAR(test.easing(0.5f), test.half, 1e-5);
    }
    EXPECT_LT(easing::backIn(0.2f), 0);   // draws back first
    EXPECT_GT(easing::backOut(0.8f), 1);  // overshoots before it settles
    EXPECT_NEAR(easing::inOut(2)(0.25f), 0.125f, 1e-6);
    EXPECT_NEAR(easing::inOut(2)(0.75f), 0.875f, 1e-6);
}

}  // namespace
}  // namespace engine
