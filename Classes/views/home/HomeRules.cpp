/*
 * Plain arithmetic for the home screen, without nodes or state, so that each result depends on the
 * arguments alone. `MainLayer` places its notice icons with the first function and then squeezes
 * the finished row with the second.
 */
#include "views/home/HomeRules.h"

#include <algorithm>

#include "data/model/PlayerMailState.h"

namespace home {

namespace {

constexpr float kRingStart = 24;
constexpr float kRingSpan = 63;

}  // namespace

// With the centre at 100 and a width of 40, indices 0 to 4 give 100, 60, 140, 20 and 180.
float noticeIconX(int index, float centre, float width) {
    if (index <= 0) return centre;
    if (index % 2 == 1) return centre - static_cast<float>((index + 1) / 2) * width;
    return centre + static_cast<float>(index / 2) * width;
}

RowFit fitRow(float left, float right, float width) {
    RowFit fit;
    // For -20 to 380 in a room of 300 the scale is 0.75, the ends become -15 and 285, and a shift
    // of 15 makes them 0 and 300.
    if (right - left > width && right > left) fit.scale = width / (right - left);
    const float from = left * fit.scale, to = right * fit.scale;
    if (from < 0) {
        fit.shift = -from;
    } else if (to > width) {
        fit.shift = width - to;
    }
    return fit;
}

int unreadMailCount(const std::map<uint32_t, playerMsg>& mails) {
    return static_cast<int>(std::count_if(mails.begin(), mails.end(), [](const auto& entry) {
        return PlayerMailState::asksForAction(entry.second.msgType) && entry.second.readFlag == 0;
    }));
}

float experienceRingPercent(uint32_t experience, int32_t levelExperience) {
    if (levelExperience <= 0) return kRingStart;
    const float share = std::min(1.0f, static_cast<float>(experience) / static_cast<float>(levelExperience));
    return kRingStart + kRingSpan * share;
}

}  // namespace home
