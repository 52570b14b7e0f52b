#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>

/// The one clock of the program. Server time, the device's local time and steady time all come from here, so that a
/// test can replace the source (`setClockSource`) and move time by hand.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    /// Seconds since the epoch on the device.
    virtual double wallSeconds() const = 0;
    /// Seconds from an arbitrary start that never go back; for durations.
    virtual double steadySeconds() const = 0;
    /// How far the device's local time is ahead of UTC at `when`, in seconds.
    virtual long localOffsetSeconds(time_t when) const = 0;
};

/// A clock that moves only when told to. Local time is UTC plus a fixed offset.
class ManualClock : public ClockSource {
public:
    explicit ManualClock(double wall = 1'700'000'000, long localOffset = 8 * 3600)
        : mWall(wall), mLocalOffset(localOffset) {}

    double wallSeconds() const override { return mWall; }
    double steadySeconds() const override { return mSteady; }
    long localOffsetSeconds(time_t) const override { return mLocalOffset; }

    void advance(double seconds) {
        mWall = mWall + seconds;
        mSteady = mSteady + seconds;
    }

private:
    std::atomic<double> mWall;
    std::atomic<double> mSteady = 0;
    long mLocalOffset;
};

namespace gameclock {

/// Replaces the source for the whole process until the shared objects are destroyed; null restores the system's.
void setClockSource(std::shared_ptr<ClockSource> source);
/// The source in use: the system's unless one was set.
std::shared_ptr<ClockSource> clockSource();

double wallSeconds();
double steadySeconds();

/// Records the server's time as it arrived in a message, so that `serverNow` follows the server from then on.
void setServerTime(int64_t serverSeconds);
/// The server's time now, in whole seconds since the epoch; the device's time until the server has told its own.
int64_t serverNow();

/// `when` (seconds since the epoch) as the device's local broken-down time.
std::tm localTime(int64_t when);

}  // namespace gameclock
