// The stand-in server's own time, apart from the client's clock, so that a test can move one without the other.
#pragma once

#include <atomic>
#include <cstdint>

namespace devserver {

class ServerClock {
public:
    /// Starts at `seconds` since the epoch.
    explicit ServerClock(int64_t seconds) : mSeconds(seconds) {}

    int64_t now() const { return mSeconds; }
    void advance(int64_t seconds) { mSeconds += seconds; }
    void set(int64_t seconds) { mSeconds = seconds; }

private:
    std::atomic<int64_t> mSeconds;
};

}  // namespace devserver
