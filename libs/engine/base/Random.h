#pragma once

#include <cstdint>

namespace engine {

/// The one source of chance, for the main thread. Tests seed it.
void seedRandom(uint32_t seed);
/// From `low` to `high`, both included.
int randomInt(int low, int high);
float randomFloat(float low = 0, float high = 1);

}  // namespace engine
