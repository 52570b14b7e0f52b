/*
 * Draws random numbers from one generator, seeded from the system until seedRandom replaces that
 * state.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937 gSource{std::random_device{}()};

}  // namespace

void seedRandom(uint32_t seed) {
    gSource.seed(seed);
}

int randomInt(int low, int high) {
    // A high below low counts as low: (5, 3) gives 5.
    return std::uniform_int_distribution(low, std::max(low, high))(gSource);
}

float randomFloat(float low, float high) {
    return low + (high - low) * std::uniform_real_distribution<float>()(gSource);
}

}  // namespace engine
