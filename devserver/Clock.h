// The stand-in server's own time, apart from the client's clock, so that a test can move one without the other.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace devserver {

class ServerClock {
public:
    /// Stands at `seconds` since the epoch until it is moved.
    explicit ServerClock(int64_t seconds) : mSeconds(seconds) {}

    /// From now on the clock runs with the wall clock, from where it stands; `set` and `advance` still move it.
    void followWallClock() {
        if (mRunning.exchange(true)) return;
        mSeconds -= wallNow();
    }
    bool followsWallClock() const { return mRunning; }

    int64_t now() const { return mRunning ? mSeconds + wallNow() : mSeconds.load(); }
    void advance(int64_t seconds) { mSeconds += seconds; }
    void set(int64_t seconds) { mSeconds = mRunning ? seconds - wallNow() : seconds; }

    /// The wall clock's seconds since the epoch.
    static int64_t wallNow() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

private:
    /// The time, or while the clock runs its distance from the wall clock.
    std::atomic<int64_t> mSeconds;
    std::atomic<bool> mRunning = false;
};

/// The server keeps the days of its own time zone (China's): a day turns at midnight there.
inline constexpr int64_t kServerZoneOffset = 8 * 3600;
inline constexpr int64_t kSecondsPerDay = 86400;

/// The number of the server's day that `seconds` fall in, counted from the epoch.
inline int64_t serverDay(int64_t seconds) {
    const int64_t local = seconds + kServerZoneOffset;
    return local >= 0 ? local / kSecondsPerDay : (local - kSecondsPerDay + 1) / kSecondsPerDay;
}

/// The server time at which the day after the one of `seconds` begins.
inline int64_t nextMidnight(int64_t seconds) {
    return (serverDay(seconds) + 1) * kSecondsPerDay - kServerZoneOffset;
}

}  // namespace devserver
