// The daily assistant's rules that are not about nodes: which counters a category lists, in which order, and what
// state each row shows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "net/protocol/records/Missions.h"

namespace assistant {

/// What the list reads of a counter's row.
struct CounterRow {
    uint32_t id = 0;
    uint8_t counted = 0;  ///< not 0: the activity has a daily count
    uint16_t order = 0;
    uint16_t funId = 0;
    uint16_t menuId = 0;  ///< 0 keeps the activity out of the assistant
    uint16_t action = 0;  ///< 1 go to, 2 buy, 3 claim
};
inline constexpr uint16_t kGoTo = 1;
inline constexpr uint16_t kBuy = 2;
inline constexpr uint16_t kClaim = 3;

enum class RowState { NotCounted, Locked, InProgress, PrizeDue, Finished };

/// The resource letter that a buy row's id 1 to 6 names: the fields of the resources in their order (gold, silver,
/// experience, "j", yueli, "s"); empty for any other id.
std::string_view resourceLetter(int id);

/// The state a counter's row shows (a row without a daily count is locked while its function is closed); a counter
/// without a record reads as all zeros.
RowState rowState(const CounterRow& row, const playerCdNum& record, bool opened);

/// Puts a group of counters in ascending order value (`rowOf` reads it); counters of equal order keep their order.
void changeOrder(std::vector<uint32_t>& group, const std::function<CounterRow(uint32_t)>& rowOf);

/// The counters of a category's list in display order: the open ones, then those whose function is closed, then the
/// finished ones, each group by ascending order value; counters of equal order keep the list's order.
std::vector<uint32_t> orderedCounters(const Json::Value& counterIds, const std::function<CounterRow(uint32_t)>& rowOf,
                                      const std::map<uint8_t, playerCdNum>& counters,
                                      const std::function<bool(uint16_t)>& isOpen);

}  // namespace assistant
