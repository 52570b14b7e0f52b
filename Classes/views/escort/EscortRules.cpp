/*
 * Pure arithmetic for the escort screens, which keeps no state and clamps or falls back at the
 * edges of its input.
 */
#include "views/escort/EscortRules.h"

#include <algorithm>
#include <array>

namespace escort {

int usesLeft(int limit, int used) {
    return std::max(0, limit - used);
}

double progressPercent(int64_t duration, int64_t arriveTime, int64_t now) {
    // Also keeps the division below from dividing by zero.
    if (duration <= 0) return 100;
    // A trip of 1200 seconds with 300 still to go has travelled 900, which gives 75 per cent.
    const int64_t travelled = duration - (arriveTime - now);
    return std::max(0.0, 100.0 * static_cast<double>(travelled) / static_cast<double>(duration));
}

float roadX(double percent) {
    return static_cast<float>(kRoadLength * percent / 100.0);
}

float roadY(float windowWidth, int step) {
    // A window 320 wide with step 5 gives 80 + 112 * 0.5 = 136.
    return windowWidth * 0.25f + windowWidth * 0.35f * (static_cast<float>(step) / 10.0f);
}

uint32_t amountAt(const std::vector<uint32_t>& amounts, size_t index) {
    return index < amounts.size() ? amounts[index] : 0;
}

uint32_t robbable(uint32_t robbed, uint32_t carried, uint32_t kept) {
    // The comparison comes before the subtraction because unsigned values would wrap below zero.
    // Robbing 500 from 900 carried with 700 kept yields 200.
    return std::min(robbed, carried > kept ? carried - kept : 0u);
}

engine::Color gradeColour(int grade) {
    constexpr std::array<engine::Color, 6> kColours = {
        engine::Color{0, 0, 0, 255},   engine::Color{255, 255, 255, 255}, engine::Color{0, 255, 0, 255},
        engine::Color{0, 0, 255, 255}, engine::Color{128, 0, 128, 255},   engine::Color{255, 127, 0, 255}};
    // The table starts at grade -1, so grade 0 reads entry 1.
    const int entry = grade + 1;
    if (entry < 0 || entry >= static_cast<int>(kColours.size())) return kColours[1];
    return kColours[static_cast<size_t>(entry)];
}

}  // namespace escort
