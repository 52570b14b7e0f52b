// The arena's rules that need no nodes: the challenges left, the prize of a rank, the prize countdown, where the
// history's records go and whether an official rank can be reached.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/Records.h"
#include "net/protocol/records/Missions.h"

namespace arena {

/// The counter of the day's arena challenges.
inline constexpr uint8_t kChallengeCounter = 7;

/// Challenges left today, as shown: none while the counter is not known, its limit less its uses otherwise, and 0
/// for a counter used beyond its limit.
std::optional<int> challengesLeft(const std::map<uint8_t, playerCdNum>& counters);
/// Whether a challenge may start at once: unless the count left is exactly nothing; an unknown counter, or one used
/// beyond its limit, lets it, and the server decides.
bool mayChallenge(const std::map<uint8_t, playerCdNum>& counters);

/// The prize id of the last row whose ranks hold `rank`; none when no row does.
std::optional<uint32_t> prizeIdForRank(const std::map<uint32_t, tables::baseArenaPrize>& rows, uint32_t rank);

/// The prize panel holds three pairs of name and amount; members beyond them are not shown.
inline constexpr int kPrizePairs = 3;

/// The four places of the history popup: places 0 and 1 take the records of kind 1, places 2 and 3 the others,
/// each half in the order of the list; what does not fit is left out.
struct HistoryPlaces {
    static constexpr uint8_t kFirstHalfKind = 1;
    /// The index in the list shown at each place, or none.
    std::array<std::optional<size_t>, 4> records;
    bool firstHalfEmpty() const { return !records[0]; }
    bool secondHalfEmpty() const { return !records[2]; }
};
HistoryPlaces placeHistory(const std::vector<arenaRecord>& records);

/// Whether the rank above `current` exists and the player meets its prestige and level.
bool canPromote(const tables::baseHonor& current, const tables::baseHonor& next, uint32_t prestige, uint32_t roleLevel);

}  // namespace arena
