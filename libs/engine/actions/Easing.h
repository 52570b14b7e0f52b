#pragma once

#include <functional>

namespace engine {

/// Maps the share of time gone, 0 to 1, to the share of the way gone. It must map 0 to 0 and 1 to 1; between them it
/// may overshoot.
using Easing = std::function<float(float)>;

namespace easing {

float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
/// Draws back a little before it goes, or overshoots a little before it settles.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
/// Slow at the start, at the end, or at both, the steeper the higher the `rate`.
Easing in(float rate);
Easing out(float rate);
Easing inOut(float rate);

}  // namespace easing
}  // namespace engine
