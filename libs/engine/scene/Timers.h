#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One owner's named timers, stopped when it is destroyed. A node has its own (`Node::timers`), which run only while it
/// is on stage; any other object can hold one. A timer fires at most once a frame, and never in the round of timers
/// that set it.
class Timers {
public:
    Timers() = default;
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    ~Timers() { clear(); }

    /// Calls `tick` every `interval` seconds. If `name` is running, only its interval changes: stop it first to
    /// restart.
    void every(std::string_view name, float interval, std::function<void()> tick);
    /// The same, telling `tick` the time counted toward it: about the interval, or a frame's length where the interval
    /// is shorter than a frame.
    void every(std::string_view name, float interval, std::function<void(float)> tick);
    /// Calls `tick` with the length of each frame.
    void everyFrame(std::string_view name, std::function<void(float)> tick);
    /// Calls `fire` once, after `delay` seconds. If `name` is running, only its delay changes.
    void once(std::string_view name, float delay, std::function<void()> fire);

    bool isRunning(std::string_view name) const;
    void stop(std::string_view name);
    void clear();
    void setPaused(bool paused) { mPaused = paused; }

    /// Advances every timer of the process, in the order in which they were set. The director calls it once a frame.
    static void advanceAll(float seconds);
    /// How many timers the whole process has, for finding leaks.
    static size_t total();

private:
    struct Timer;
    struct Scheduler;

    void start(std::string_view name, float interval, bool repeats, std::function<void(float)> tick);

    std::vector<std::shared_ptr<Timer>> mTimers;
    bool mPaused = false;
};

}  // namespace engine
