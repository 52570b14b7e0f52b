/*
 * Keeps a wait within its limits and writes counts of seconds as clock text.
 */
#include "services/utils/Countdown.h"

#include <algorithm>
#include <cmath>

#include "services/text/Format.h"

namespace {

/// Seconds held within 0 ... the longest wait; not a number reads as 0.
double held(double seconds) {
    // NaN would pass through the clamp, and a countdown holding it would never be ready.
    if (std::isnan(seconds)) return 0;
    return std::clamp(seconds, 0.0, static_cast<double>(Countdown::kLongest));
}

}  // namespace

Countdown::Countdown(double seconds) : mLeft(held(seconds)) {}

bool Countdown::tick(double elapsed) {
    if (elapsed > 0) mLeft = held(mLeft - elapsed);
    return ready();
}

std::string Countdown::clockText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    // 3725 gives "01:02:05", and 360000 gives "100:00:00".
    return formatText("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}
