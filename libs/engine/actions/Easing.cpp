/*
 * Each curve is a closed formula on the share of time gone. The fixed ones are plain functions,
 * while the ones with a rate return a closure that holds its own copy of it.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

}  // namespace

float linear(float t) {
    return t;
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float backIn(float t) {
    // Below zero while t is under about 0.63: at 0.5 it gives roughly -0.09, the drawing back.
    return t * t * ((kBack + 1) * t - kBack);
}

float backOut(float t) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}

float backInOut(float t) {
    constexpr float kOvershoot = kBack * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((kOvershoot + 1) * t - kOvershoot) / 2;
    t -= 2;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) / 2 + 1;
}

Easing in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

Easing out(float rate) {
    return [rate](float t) { return std::pow(t, 1 / rate); };
}

Easing inOut(float rate) {
    return [rate](float t) {
        t *= 2;
        // With a rate of 2, 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 1 ? std::pow(t, rate) / 2 : 1 - std::pow(2 - t, rate) / 2;
    };
}

}  // namespace engine::easing
