#include "engine/actions/Interval.h"

#include <algorithm>

namespace engine {
namespace {

/// Twenty frames of 0.05 s must make a second, whatever the rounding.
constexpr double kSlack = 1e-4;

}  // namespace

void Interval::start(Node& target) {
    mElapsed = 0;
    begin(target);
}

std::optional<float> Interval::advance(Node& target, float seconds) {
    mElapsed += seconds;
    if (mElapsed + kSlack < mDuration) {
        update(target, static_cast<float>(mElapsed / mDuration));
        return std::nullopt;
    }
    update(target, 1);
    return static_cast<float>(std::max(0.0, mElapsed - mDuration));
}

}  // namespace engine
