// The rules of the buff panel, the prize popups and the role panel that don't depend on nodes: countdown texts,
// prize lists read from the tables' JSON, the seven-day path and the experience bar.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "net/protocol/records/Activity.h"

namespace prizes {

/// Seconds a buff has left: its duration as received minus the seconds since it arrived; negative once run out.
int64_t buffRemaining(uint32_t duration, uint32_t arrivedAt, uint32_t now);
/// "01:01:01", or with whole days "1天 01:01:01" (`dayText` between the days and the clock).
std::string buffTimeText(int64_t remaining, std::string_view dayText);

/// One icon of a prize: a resource by its letter, or a prop by its id.
struct PrizeEntry {
    std::string letter;  ///< empty for a prop
    uint32_t propId = 0;
    int64_t count = 0;

    bool operator==(const PrizeEntry&) const = default;
};

/// The icons of a prize object, in member order: each resource letter gives one, and "p" (prop ids to counts, or to
/// arrays whose first element is the count) gives one per prop, or only its first when `everyProp` is false.
std::vector<PrizeEntry> prizeEntries(const Json::Value& prize, bool everyProp);

/// The seven-day prize: the day the popup shows, or 0 when all seven are done.
int sevenDayToShow(const std::vector<activityPrize>& days);
/// The last claimed day in list order, 0 when none.
int sevenDayProgress(const std::vector<activityPrize>& days);
/// The state of a day's entry, 0 without one.
uint8_t sevenDayState(const std::vector<activityPrize>& days, int day);

enum class PathColour { Grey, Orange, Yellow };
/// The colours of the six segments between day buttons i and i + 1, for a progress day.
std::array<PathColour, 6> sevenDayPath(int progress);

/// Practice is counted up to eight hours.
inline constexpr uint32_t kPracticeCap = 28800;
/// "%02d:%02d:%02d" of the practised seconds, eight hours at most.
std::string practiceTimeText(uint32_t seconds);

/// How full the experience bar is, 0 to 100. A level that needs no experience (the last) shows a full bar.
float experiencePercent(uint32_t experience, int64_t needed);

}  // namespace prizes
