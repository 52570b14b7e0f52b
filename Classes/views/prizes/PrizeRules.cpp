/*
 * Calculates the figures and texts shown by the buff panel, the prize popups and the role panel.
 * Each function works from its arguments alone, so the caller supplies the current time, the
 * translated day text and the lists. The seven-day functions share one reading of prizeState: 1
 * can be claimed, 2 has been claimed.
 */
#include "views/prizes/PrizeRules.h"

#include <algorithm>

#include "services/text/Format.h"
#include "services/utils/Countdown.h"

namespace prizes {

namespace {
constexpr int64_t kDay = 86400;
constexpr int kDays = 7;
constexpr uint8_t kClaimable = 1;
constexpr uint8_t kClaimed = 2;

/// A prop's count: a number, or an array that holds it first.
int64_t countOf(const Json::Value& value) {
    const Json::Value& count = value.isArray() ? (value.empty() ? Json::Value::nullSingleton() : value[0]) : value;
    return count.isNumeric() ? count.asInt64() : 0;
}
}  // namespace

int64_t buffRemaining(uint32_t duration, uint32_t arrivedAt, uint32_t now) {
    // Widened before subtracting: 60 - 120 has to give -60, which 32-bit unsigned arithmetic would
    // turn into 4294967236.
    return int64_t{duration} - (int64_t{now} - int64_t{arrivedAt});
}

std::string buffTimeText(int64_t remaining, std::string_view dayText) {
    // 90061 seconds are 1 day and 3661 seconds, so the clock part reads 01:01:01.
    const int64_t days = remaining / kDay;
    if (days == 0) return Countdown::clockText(remaining);
    return formatText("%d%s ", days, dayText) + Countdown::clockText(remaining % kDay);
}

std::vector<PrizeEntry> prizeEntries(const Json::Value& prize, bool everyProp) {
    std::vector<PrizeEntry> entries;
    if (!prize.isObject()) return entries;
    // JsonCpp returns member names sorted as strings, so prop "10" comes before "9". That order
    // also decides which prop is the first.
    for (const std::string& name : prize.getMemberNames()) {
        const Json::Value& value = prize[name];
        if (name != "p") {
            entries.push_back({name, 0, value.isNumeric() ? value.asInt64() : 0});
            continue;
        }
        if (!value.isObject()) continue;
        for (const std::string& id : value.getMemberNames()) {
            uint32_t propId = 0;
            try {
                propId = static_cast<uint32_t>(std::stoul(id));
            } catch (const std::exception&) {
                // An id that isn't a number is passed over without counting as the first prop; the
                // next one gets its turn.
                continue;
            }
            entries.push_back({"", propId, countOf(value[id])});
            if (!everyProp) break;
        }
    }
    return entries;
}

// A claimable day wins. Otherwise the next day follows from the list's length: three claimed
// entries give 4, seven give 0.
int sevenDayToShow(const std::vector<activityPrize>& days) {
    const auto claimable = std::ranges::find(days, kClaimable, &activityPrize::prizeState);
    if (claimable != days.end() && claimable->prizeId != 0) return claimable->prizeId;
    if (days.size() >= kDays) return 0;
    return static_cast<int>(days.size()) + 1;
}

int sevenDayProgress(const std::vector<activityPrize>& days) {
    int progress = 0;
    for (const activityPrize& day : days)
        if (day.prizeState == kClaimed) progress = day.prizeId;
    return progress;
}

uint8_t sevenDayState(const std::vector<activityPrize>& days, int day) {
    const auto found = std::ranges::find(days, day, [](const activityPrize& entry) { return int{entry.prizeId}; });
    return found == days.end() ? 0 : found->prizeState;
}

std::array<PathColour, 6> sevenDayPath(int progress) {
    std::array<PathColour, 6> path;
    path.fill(PathColour::Grey);
    // Progress 3 colours segment 3 orange and segments 1 and 2 yellow. Progress 7 has no seventh
    // segment, so all six are yellow; 0 leaves them grey.
    if (progress > 0 && progress < kDays) path[progress - 1] = PathColour::Orange;
    for (int i = 1; i < progress && i < kDays; ++i) path[i - 1] = PathColour::Yellow;
    return path;
}

std::string practiceTimeText(uint32_t seconds) {
    return Countdown::clockText(std::min(seconds, kPracticeCap));
}

float experiencePercent(uint32_t experience, int64_t needed) {
    // Returning here also keeps the division below from a zero divisor. Otherwise 130 of 260 gives
    // 50, and experience beyond the need stays at 100.
    if (needed <= 0) return 100;
    return static_cast<float>(std::clamp(static_cast<double>(experience) / static_cast<double>(needed), 0.0, 1.0) *
                              100);
}

}  // namespace prizes
