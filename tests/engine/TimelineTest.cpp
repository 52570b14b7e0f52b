/*
 * Plays short timelines on a fake sprite and steps the director by hand to check which values,
 * cues and completions arrive on which frame. The fixture puts a root and its sprite on stage,
 * gives the root a manager, and lets each test register timelines by name. A test then calls play,
 * checks what that call set at once, and steps frames to see the rest. Cues write their words into
 * one shared list, so its order is the order in which they fired. Time moves only through the
 * director, so every expectation follows from the number of frames stepped.
 */
#include <gtest/gtest.h>

#include "engine/actions/Frames.h"
#include "engine/scene/Director.h"
#include "engine/timeline/Timeline.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

// Twenty steps make one second. The times in the tests are step counts multiplied by this, so
// changing it shifts every expectation below.
constexpr float kFrame = 0.05f;

struct Picture : Object {};

// Keeps the last frame it was given in a counted reference, so a test can compare it by pointer
// with the picture that a key named.
class FakeSprite : public Node, public FrameShowing {
public:
    Ref<Object> shownFrame() const override { return mFrame; }
    void showFrame(Object* frame) override { mFrame = frame; }

    Ref<Object> mFrame;
};

/// A root on stage with two children and its timelines.
class Timelines : public testing::Test {
protected:
    void SetUp() override {
        director().pushScene(mScene);
        director().step(kFrame);
        mScene->addChild(mRoot);
        mRoot->addChild(mSprite);
        mManager = make<TimelineManager>(mRoot, "Panel.ccbi");
        mRoot->setUserObject(mManager);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director().step(kFrame);
    }

    // Builds a timeline, adds its cues in the order given, which need not be by time, and
    // registers it under its name. Tracks may still be added afterwards through the returned
    // reference. Each cue copies its word, because the list of cues is gone once this returns.
    Ref<Timeline> timeline(std::string name, float length, std::vector<std::pair<float, std::string>> cues = {}) {
        auto timeline = make<Timeline>(std::move(name), length);
        for (auto& [time, word] : cues) timeline->addCue({time, [this, word] { mHeard.push_back(word); }});
        mManager->add(timeline);
        return timeline;
    }

    Ref<Scene> mScene = make<Scene>();
    Ref<Node> mRoot = make<Node>();
    Ref<FakeSprite> mSprite = make<FakeSprite>();
    Ref<TimelineManager> mManager;
    std::vector<std::string> mHeard;
};

TEST_F(Timelines, KeysSetEveryPropertyAndEndOnTheLastValue) {
    const Ref<Object> first = make<Picture>(), second = make<Picture>();
    auto in = timeline("in", 1);
    in->addTrack({mSprite, Property::Position, {{0, Vec2(0, 0)}, {0.5f, Vec2(10.3f, 20.7f)}}});
    // This easing overshoots its target before settling, so the scale is checked only at the end,
    // where it must be exactly 1.3.
    in->addTrack({mSprite, Property::Scale, {{0, Vec2(0.1f, 0.1f), easing::backOut}, {1, Vec2(1.3f, 1.3f)}}});
    // The first key lies after 0, yet 90 is already expected as soon as play returns.
    in->addTrack({mSprite, Property::Rotation, {{0.2f, 90.f}, {0.7f, 180.3f}}});
    in->addTrack({mSprite, Property::Opacity, {{0, 0.f}, {1, 255.f}}});
    in->addTrack({mSprite, Property::Color, {{0, Color{0, 0, 0}}, {1, Color{200, 100, 50}}}});
    in->addTrack({mSprite, Property::Visible, {{0, false}, {0.3f, true}}});
    in->addTrack({mSprite, Property::Frame, {{0, first}, {0.35f, KeyValue(second)}}});

    mManager->play("in");
    EXPECT_FALSE(mSprite->isVisible());  // the values at 0 are set at once
    EXPECT_EQ(mSprite->rotation(), 90);
    EXPECT_EQ(mSprite->mFrame.get(), first.get());

    // Position is halfway to its key at 0.5, so x is 10.3 / 2 = 5.15. Rotation is 0.05 s into a
    // span of 0.5 s, a tenth of the way: 90 + 0.1 * 90.3 = 99.03. Opacity is 255 * 0.25 = 63.75,
    // which rounds to 64. Visibility and frame don't blend and hold their first value until their
    // keys at 0.3 and 0.35.
    frames(5);  // 0.25 s
    EXPECT_NEAR(mSprite->position().x, 5.15f, 1e-4);
    EXPECT_NEAR(mSprite->rotation(), 99.03f, 1e-3);
    EXPECT_EQ(mSprite->opacity(), 64);
    EXPECT_FALSE(mSprite->isVisible());
    EXPECT_EQ(mSprite->mFrame.get(), first.get());
    frames(3);
    EXPECT_TRUE(mSprite->isVisible());
    EXPECT_EQ(mSprite->mFrame.get(), second.get());
    EXPECT_EQ(mManager->running(), "in");

    // Twenty frames in all, exactly the length. The comparisons are exact because the end must
    // leave the last key's own value, not a blend close to it.
    frames(12);
    EXPECT_EQ(mSprite->position(), Vec2(10.3f, 20.7f));
    EXPECT_EQ(mSprite->scaleX(), 1.3f);
    EXPECT_EQ(mSprite->rotation(), 180.3f);
    EXPECT_EQ(mSprite->opacity(), 255);
    EXPECT_EQ(mSprite->color(), (Color{200, 100, 50}));
    EXPECT_EQ(mManager->running(), "");
}

TEST_F(Timelines, ATimelineOfLengthZeroSetsItsKeysOnceAsItStartsAndWhatIsSetAfterStays) {
    auto none = timeline("none", 0, {{0, "bg only"}});
    none->addTrack({mSprite, Property::Visible, {{0, false}}});
    none->addTrack({mSprite, Property::Opacity, {{0, 110.f}}});
    std::vector<std::string> done;
    mManager->setCompletionHandler([&](const std::string& name) { done.push_back(name); });

    mManager->play("none");
    EXPECT_FALSE(mSprite->isVisible());
    EXPECT_EQ(mSprite->opacity(), 110);
    mSprite->setVisible(true);  // as a screen does right after playing it
    mSprite->setOpacity(50);
    frames(3);
    EXPECT_TRUE(mSprite->isVisible()) << "the keys are not set again as the timeline ends";
    EXPECT_EQ(mSprite->opacity(), 50);
    EXPECT_EQ(done, (std::vector<std::string>{"none"}));
    EXPECT_EQ(mHeard, (std::vector<std::string>{"bg only"})) << "its calls still come on the next frame";
    EXPECT_EQ(mManager->running(), "");
}

TEST_F(Timelines, ATrackSetsItsPropertyOnlyAtItsKeysAndBetweenTwoKeysOfAPropertyThatMoves) {
    auto glow = timeline("glow", 1);
    glow->addTrack({mSprite, Property::Visible, {{0, true}, {0.5f, false}}});
    glow->addTrack({mSprite, Property::Scale, {{0, Vec2(2, 2)}}});                // still
    glow->addTrack({mSprite, Property::Rotation, {{0.2f, 10.f}, {0.4f, 30.f}}});  // moves from 0.2 to 0.4
    // Both keys hold the same value, so only reaching the first at 0.6 can bring back 100 after
    // the test sets 255 by hand.
    glow->addTrack({mSprite, Property::Opacity, {{0.6f, 100.f}, {0.8f, 100.f}}});

    mManager->play("glow");
    EXPECT_TRUE(mSprite->isVisible());
    EXPECT_EQ(mSprite->scaleX(), 2);
    EXPECT_EQ(mSprite->rotation(), 10) << "the first value at once, even of a track whose first key comes later";
    EXPECT_EQ(mSprite->opacity(), 100);
    // These values all differ from the tracks' values, so any write by a track shows up in the
    // checks that follow.
    mSprite->setVisible(false);
    mSprite->setScale(1);
    mSprite->setRotation(0);
    mSprite->setOpacity(255);
    frames(3);  // 0.15 s: no key yet, nothing moves
    EXPECT_FALSE(mSprite->isVisible());
    EXPECT_EQ(mSprite->scaleX(), 1);
    EXPECT_EQ(mSprite->rotation(), 0);
    frames(2);  // 0.25 s: the rotation goes on between its keys
    // A quarter of the way from 0.2 to 0.4: 10 + 0.25 * 20 = 15. The 0 set by hand plays no part,
    // since the value comes from the keys alone.
    EXPECT_NEAR(mSprite->rotation(), 15, 1e-3);
    EXPECT_FALSE(mSprite->isVisible());
    frames(4);  // 0.45 s: past the last rotation key
    EXPECT_EQ(mSprite->rotation(), 30);
    mSprite->setRotation(5);
    mSprite->setVisible(true);
    frames(2);  // 0.55 s: the visibility's key at 0.5
    EXPECT_FALSE(mSprite->isVisible());
    EXPECT_EQ(mSprite->rotation(), 5) << "a track past its last key sets nothing more";
    EXPECT_EQ(mSprite->opacity(), 255);
    frames(2);  // 0.65 s: the opacity's first key
    EXPECT_EQ(mSprite->opacity(), 100);
    frames(10);
    EXPECT_EQ(mSprite->scaleX(), 1) << "nor does the end set a still track again";
    EXPECT_EQ(mSprite->rotation(), 5);
    EXPECT_EQ(mManager->running(), "");
}

TEST_F(Timelines, TheValuesAtTimeZeroAreSetWithinTheCallThatPlaysOnStageOrOff) {
    auto close = timeline("close", 0.5f);
    close->addTrack({mSprite, Property::Visible, {{0, true}}});
    close->addTrack({mSprite, Property::Opacity, {{0, 0.f}, {0.5f, 255.f}}});
    auto open = timeline("open", 0.5f);
    open->addTrack({mSprite, Property::Opacity, {{0, 255.f}, {0.5f, 0.f}}});
    open->addTrack({mSprite, Property::Visible, {{0, true}, {0.5f, false}}});

    // Off the stage its clock waits, but the start is not put off.
    mRoot->removeFromParent(false);
    // Hidden first, so that being visible after play can only come from the key at 0.
    mSprite->setVisible(false);
    mManager->play("close");
    EXPECT_TRUE(mSprite->isVisible());
    EXPECT_EQ(mSprite->opacity(), 0);
    mScene->addChild(mRoot);
    frames(4);
    // One that replaces a running timeline starts within the call too, and the first's keys are done with.
    mManager->play("open");
    EXPECT_EQ(mManager->running(), "open");
    EXPECT_EQ(mSprite->opacity(), 255);
    // 0.6 s, past the end of "open". Had the keys of "close" gone on, its last one would have
    // pulled the opacity towards 255.
    frames(12);
    EXPECT_FALSE(mSprite->isVisible());
    EXPECT_EQ(mSprite->opacity(), 0);

    // The timeline that another's `next` names starts on the frame of that end, with its values at 0.
    auto first = timeline("first", 0.1f);
    // No timeline called "then" is registered yet, so the name can only be looked up later.
    first->setNext("then");
    auto then = timeline("then", 1);
    then->addTrack({mSprite, Property::Position, {{0, Vec2(7, 7)}, {1, Vec2(17, 7)}}});
    mManager->play("first");
    frames(2);
    EXPECT_EQ(mManager->running(), "then");
    // The position moves 10 a second, so a single frame of progress would already show as 7.5.
    EXPECT_EQ(mSprite->position(), Vec2(7, 7));
}

TEST_F(Timelines, CuesComeInOrderAndTheCompletionHandlerMayPlayTheNext) {
    // The cues are given out of order on purpose. The one at 0.3 falls exactly on the end and must
    // still be heard.
    timeline("out", 0.3f, {{0.2f, "b"}, {0, "a"}, {0.3f, "c"}});
    timeline("shut", 0.1f, {{0.1f, "shut"}});
    std::vector<std::string> done;
    mManager->setCompletionHandler([&](const std::string& name) {
        done.push_back(name);
        // Plays from within the handler for "out". The end of "out" must not clear what the
        // handler has just started, which is why "shut" is expected to be running afterwards.
        if (name == "out") mManager->play("shut");
    });

    mManager->play("out");
    frames(1);
    EXPECT_EQ(mHeard, (std::vector<std::string>{"a"}));
    frames(5);
    EXPECT_EQ(mHeard, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(done, (std::vector<std::string>{"out"}));
    EXPECT_EQ(mManager->running(), "shut");
    frames(2);
    EXPECT_EQ(done, (std::vector<std::string>{"out", "shut"}));
    EXPECT_EQ(mHeard.back(), "shut");
}

TEST_F(Timelines, PlayingAgainRestartsAndAnUnknownNameOnlyComplains) {
    auto move = timeline("move", 1, {{0.5f, "half"}});
    move->addTrack({mSprite, Property::Position, {{0, Vec2(0, 0)}, {1, Vec2(100, 0)}}});
    std::vector<std::string> done;
    mManager->setCompletionHandler([&](const std::string& name) { done.push_back(name); });

    mManager->play("move");
    // 0.4 s, just short of the cue at 0.5. "half" is therefore heard once, from the second run.
    frames(8);
    mManager->play("move");  // from the start, and the first run never completes
    EXPECT_EQ(mSprite->position().x, 0);
    frames(5);
    mManager->play("nothing");
    // The complaint names the file that SetUp gave the manager. The running timeline carries on: 5
    // + 15 frames since the restart make its full second.
    EXPECT_TRUE(test::complained("Panel.ccbi has no timeline named \"nothing\""));
    EXPECT_EQ(mManager->running(), "move");
    frames(15);
    EXPECT_EQ(mHeard, (std::vector<std::string>{"half"}));
    EXPECT_EQ(done, (std::vector<std::string>{"move"}));
    EXPECT_EQ(mSprite->position().x, 100);
}

TEST_F(Timelines, ACueMayRemoveTheRootAndTimelinesWaitWhileItIsOffStage) {
    timeline("pause", 0.2f, {{0.1f, "x"}});
    // Built without the helper, whose cues can only write down words. Both cues are due at the
    // same moment, so the first removes the root while the second is still waiting.
    auto bye = make<Timeline>("bye", 0.2f);
    bye->addCue({0.1f, [this] { mRoot->removeFromParent(); }});
    bye->addCue({0.1f, [this] { mHeard.push_back("after removal"); }});
    mManager->add(bye);

    mRoot->removeFromParent(false);
    mManager->play("pause");
    // As long as the whole timeline, yet nothing is heard, as no time counts off stage. Once the
    // root is back, two frames reach the cue at 0.1.
    frames(4);
    EXPECT_TRUE(mHeard.empty());
    mScene->addChild(mRoot);
    frames(2);
    EXPECT_EQ(mHeard, (std::vector<std::string>{"x"}));

    mManager->play("bye");
    frames(4);
    EXPECT_EQ(mRoot->parent(), nullptr);
    // Only the "x" from before: the removal also drops the cue due at the same time.
    EXPECT_EQ(mHeard.size(), 1u);
}

TEST_F(Timelines, ARunningFrameKeyKeepsItsPictureAfterTheSheetIsDropped) {
    Weak<Object> watch;
    {
        const Ref<Object> frame = make<Picture>();
        watch = frame;
        // The block ends the test's own reference to the picture, so from here on the key has to
        // keep it alive.
        timeline("glow", 0.5f)->addTrack({mSprite, Property::Frame, {{0.2f, frame}}});
    }
    mManager->play("glow");
    frames(10);
    // Checked before the comparison below, which two null pointers would also pass.
    EXPECT_NE(watch.get(), nullptr);
    EXPECT_EQ(mSprite->mFrame.get(), watch.get());
}

}  // namespace
}  // namespace engine
