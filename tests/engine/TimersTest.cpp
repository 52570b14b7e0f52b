// Named timers: one per name, stopping and restarting, and the next frame for no delay.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

constexpr float kFrame = 0.05f;

void frames(int count) {
    for (int i = 0; i < count; ++i) director().step(kFrame);
}

TEST(Timers, SchedulingARunningTimerKeepsOneAndChangesItsInterval) {
    Timers timers;  // owned by no node: it runs without a stage
    int ticks = 0, replaced = 0;
    timers.every("tick", 0.1f, [&] { ++ticks; });
    timers.every("tick", 0.2f, [&] { ++replaced; });
    EXPECT_EQ(Timers::total(), 1u);
    frames(8);
    EXPECT_EQ(ticks, 2);  // at 0.2 and 0.4 s
    EXPECT_EQ(replaced, 0);
}

TEST(Timers, ATickIsToldTheTimeCountedTowardIt) {
    Timers timers;
    std::vector<float> everySecond, everyFrame;
    timers.every("second", 1.0f, [&](float elapsed) { everySecond.push_back(elapsed); });
    timers.everyFrame("frame", [&](float elapsed) { everyFrame.push_back(elapsed); });
    frames(40);
    ASSERT_EQ(everySecond.size(), 2u);
    for (const float elapsed : everySecond) EXPECT_NEAR(elapsed, 1.0f, 1e-4f);
    ASSERT_EQ(everyFrame.size(), 40u);
    for (const float elapsed : everyFrame) EXPECT_FLOAT_EQ(elapsed, kFrame);
}

TEST(Timers, StoppingFirstRestartsTheCount) {
    Timers timers;
    int ticks = 0;
    timers.every("tick", 0.2f, [&] { ++ticks; });
    frames(3);
    timers.every("tick", 0.2f, [&] { ++ticks; });  // still running: its count goes on
    frames(1);
    EXPECT_EQ(ticks, 1);

    frames(3);
    timers.stop("tick");
    timers.every("tick", 0.2f, [&] { ++ticks; });
    frames(3);
    EXPECT_EQ(ticks, 1);
    frames(1);
    EXPECT_EQ(ticks, 2);
}

TEST(Timers, ATimerMayStopItselfAndNoDelayMeansTheNextFrame) {
    Timers timers;
    std::vector<std::string> heard;
    int ticks = 0;
    timers.every("self", 0, [&] {
        if (++ticks == 2) timers.stop("self");
    });
    for (const float delay : {0.f, -1.f}) {
        timers.once("once " + std::to_string(delay), delay, [&, delay] {
            heard.push_back("fired");
            timers.once("again", delay, [&] { heard.push_back("next frame"); });
        });
    }
    EXPECT_TRUE(heard.empty());
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"fired", "fired"}));  // the one set while firing waits
    frames(1);
    EXPECT_EQ(heard.size(), 3u);  // "again" is one timer, set twice
    frames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Timers::total(), 0u);
}

TEST(Timers, TheGameRunsAtTwentyFramesASecond) {
    EXPECT_FLOAT_EQ(director().frameInterval(), 0.05f);
    Timers timers;
    int ticks = 0;
    timers.every("second", 1, [&] { ++ticks; });
    frames(19);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);  // twenty frames make a second, whatever the rounding
}

}  // namespace
}  // namespace engine
