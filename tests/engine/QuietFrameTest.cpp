// A frame in which nothing is made takes nothing from the heap in our code.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "engine/timeline/Timeline.h"
#include "tests/engine/Drawing.h"
#include "tests/support/Allocations.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;  // the colours

class QuietFrame : public test::Drawing {};

// The heap count is taken only after everything a running game keeps busy has been set up and
// stepped. Sprites, labels, shapes, a timeline, a timer and an observer all stay active through
// the counted frames, so an allocation made in any of their updates or draws shows up in the one
// number.
TEST_F(QuietFrame, MovingSpritesTextShapesTimersTimelinesAndNoticesTakeNothingFromTheHeap) {
    test::writePicture("dot.png", 8, 8, [](int, int) { return kRed; });
    for (int i = 0; i < 200; ++i) {
        auto sprite = Sprite::create("dot.png");
        sprite->setPosition(i % 20 * 16, i / 20 * 40);
        sprite->runAction(forever(sequence({moveBy(0.5f, {10, 0}), moveBy(0.5f, {-10, 0})})));
        sprite->runAction(forever(rotateBy(1, 90)), 1);
        mScene->addChild(sprite, i % 3 - 1);
    }
    for (int i = 0; i < 10; ++i) {
        auto label = Label::create(i % 2 ? "第一章 铜钱" : "粮草 100", i % 2 ? "Helvetica-Bold" : "Helvetica", 14);
        label->setPosition(160, 20 + i * 40);
        mScene->addChild(label);
    }
    auto shapes = mScene->addChild(make<DrawNode>());
    shapes->drawDot({50, 50}, 10, kGreen);
    shapes->drawSegment({0, 0}, {100, 100}, 2, kBlue);
    auto panel = mScene->addChild(make<Node>());
    auto timelines = make<TimelineManager>(panel, "Panel.ccbi");
    auto pulse = make<Timeline>("pulse", 10);
    pulse->addTrack({panel, Property::Scale, {{0, Vec2(1, 1)}, {10, Vec2(2, 2)}}});
    pulse->addTrack({panel, Property::Opacity, {{0, 255.f}, {10, 0.f}}});
    timelines->add(pulse);
    timelines->play("pulse");
    int ticks = 0, heard = 0;
    mScene->timers().every("tick", 0.1f, [&] { ++ticks; });
    Observers observers;
    observers.add("engine.test.ping", [&] { ++heard; });
    mApp->step(30);  // the buffers have grown and the text is made

    // The count is read inside the block, while the counter is alive, and kept outside it. The
    // expectations come after the counter is gone, so whatever they allocate is not counted.
    long allocations = 0;
    {
        test::CountAllocations counting;
        for (int i = 0; i < 40; ++i) {
            mApp->step();
            post("engine.test.ping");
        }
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0);
    // A step is a twentieth of a second: 30 + 40 steps make 3.5 s, which at one tick each 0.1 s
    // gives 35.
    EXPECT_EQ(ticks, 35);
    EXPECT_EQ(heard, 40);
    // After 3.5 of its 10 seconds a scale going evenly from 1 to 2 has reached 1.35.
    EXPECT_GT(panel->scaleX(), 1.3f);  // the timeline ran all along
}

}  // namespace
}  // namespace engine
