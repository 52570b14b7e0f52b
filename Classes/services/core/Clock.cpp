#include "services/core/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/base/Shared.h"

namespace gameclock {
namespace {

class SystemClock : public ClockSource {
public:
    double wallSeconds() const override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
    double steadySeconds() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    long localOffsetSeconds(time_t when) const override {
        std::tm local{};
        localtime_r(&when, &local);
        return local.tm_gmtoff;
    }
};

/// Process-wide, so that each test starts again with the system's clock.
struct ClockState {
    std::mutex lock;
    std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
    std::atomic<double> serverAhead = 0;  // server time - device time
};

ClockState& state() {
    return engine::shared<ClockState>();
}

std::shared_ptr<ClockSource> source() {
    std::lock_guard hold(state().lock);
    return state().source;
}

}  // namespace

void setClockSource(std::shared_ptr<ClockSource> replacement) {
    std::lock_guard hold(state().lock);
    state().source = replacement ? std::move(replacement) : std::make_shared<SystemClock>();
    state().serverAhead = 0;
}

std::shared_ptr<ClockSource> clockSource() {
    return source();
}

double wallSeconds() {
    return source()->wallSeconds();
}

double steadySeconds() {
    return source()->steadySeconds();
}

void setServerTime(int64_t serverSeconds) {
    state().serverAhead = static_cast<double>(serverSeconds) - wallSeconds();
}

int64_t serverNow() {
    return static_cast<int64_t>(std::floor(wallSeconds() + state().serverAhead.load()));
}

std::tm localTime(int64_t when) {
    const time_t moment = static_cast<time_t>(when) + source()->localOffsetSeconds(static_cast<time_t>(when));
    std::tm out{};
    gmtime_r(&moment, &out);
    return out;
}

}  // namespace gameclock
