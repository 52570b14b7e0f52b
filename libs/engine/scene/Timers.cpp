#include "engine/scene/Timers.h"

#include <algorithm>

#include "engine/base/Shared.h"

namespace engine {
namespace {

/// Twenty frames of 0.05 s must make a second, whatever the rounding.
constexpr float kSlack = 1e-4f;

}  // namespace

struct Timers::Timer {
    Timers* owner;  // null once stopped
    std::string name;
    float interval;
    bool repeats;
    std::function<void(float)> tick;
    double elapsed = 0;
};

struct Timers::Scheduler {
    std::vector<std::shared_ptr<Timer>> timers;  // stopped ones too, until the frame ends: a timer may stop itself
};

void Timers::every(std::string_view name, float interval, std::function<void()> tick) {
    start(name, interval, true, [tick = std::move(tick)](float) { tick(); });
}

void Timers::every(std::string_view name, float interval, std::function<void(float)> tick) {
    start(name, interval, true, std::move(tick));
}

void Timers::everyFrame(std::string_view name, std::function<void(float)> tick) {
    start(name, 0, true, std::move(tick));
}

void Timers::once(std::string_view name, float delay, std::function<void()> fire) {
    start(name, delay, false, [fire = std::move(fire)](float) { fire(); });
}

void Timers::start(std::string_view name, float interval, bool repeats, std::function<void(float)> tick) {
    if (const auto running = std::ranges::find(mTimers, name, &Timer::name); running != mTimers.end()) {
        (*running)->interval = interval;
        return;
    }
    auto& scheduler = shared<Scheduler>();
    mTimers.push_back(std::make_shared<Timer>(Timer{this, std::string(name), interval, repeats, std::move(tick)}));
    scheduler.timers.push_back(mTimers.back());
}

bool Timers::isRunning(std::string_view name) const {
    return std::ranges::find(mTimers, name, &Timer::name) != mTimers.end();
}

void Timers::stop(std::string_view name) {
    const auto running = std::ranges::find(mTimers, name, &Timer::name);
    if (running == mTimers.end()) return;
    (*running)->owner = nullptr;
    mTimers.erase(running);
}

void Timers::clear() {
    for (const auto& timer : mTimers) timer->owner = nullptr;
    mTimers.clear();
}

void Timers::advanceAll(float seconds) {
    auto& timers = shared<Scheduler>().timers;
    // By index, and only up to the present end: a tick may set more timers, which wait for the next frame.
    for (size_t i = 0, count = timers.size(); i < count; ++i) {
        Timer& timer = *timers[i];
        if (!timer.owner || timer.owner->mPaused) continue;
        timer.elapsed += seconds;
        if (timer.elapsed + kSlack < timer.interval) continue;

        // The overshoot counts toward the next tick, but a long stall does not become a burst.
        const float counted = timer.elapsed;
        timer.elapsed -= timer.interval;
        if (timer.elapsed >= timer.interval) timer.elapsed = 0;
        if (!timer.repeats) timer.owner->stop(timer.name);
        timer.tick(counted);
    }

    // A callback's captures may own timers themselves, so they are dropped only when the list is whole again.
    std::vector<std::shared_ptr<Timer>> stopped;
    for (auto& timer : timers) {
        if (!timer->owner) stopped.push_back(std::move(timer));
    }
    std::erase(timers, nullptr);
}

size_t Timers::total() {
    const auto& timers = shared<Scheduler>().timers;
    return std::count_if(timers.begin(), timers.end(), [](const auto& timer) { return timer->owner; });
}

}  // namespace engine
