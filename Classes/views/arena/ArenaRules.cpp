/*
 * Answers the arena's questions from the tables, counters and records passed in; it keeps no state
 * and changes none of its arguments.
 */
#include "views/arena/ArenaRules.h"

#include <algorithm>

namespace arena {

std::optional<int> challengesLeft(const std::map<uint8_t, playerCdNum>& counters) {
    const auto found = counters.find(kChallengeCounter);
    if (found == counters.end()) return std::nullopt;
    // A limit of 5 with 7 uses gives -2, which becomes 0.
    return std::max(0, int{found->second.maxNum} - int{found->second.usedNum});
}

bool mayChallenge(const std::map<uint8_t, playerCdNum>& counters) {
    const auto found = counters.find(kChallengeCounter);
    // Compares for inequality, so 5 and 7 still pass here although challengesLeft shows 0.
    return found == counters.end() || int{found->second.maxNum} != int{found->second.usedNum};
}

std::optional<uint32_t> prizeIdForRank(const std::map<uint32_t, tables::baseArenaPrize>& rows, uint32_t rank) {
    std::optional<uint32_t> prizeId;
    // No early exit: the map runs by ascending id, so among overlapping rows the highest id wins.
    for (const auto& [id, row] : rows) {
        if (static_cast<uint32_t>(row.rankFrom) <= rank && rank <= static_cast<uint32_t>(row.rankTo))
            prizeId = row.prizeId;
    }
    return prizeId;
}

HistoryPlaces placeHistory(const std::vector<arenaRecord>& records) {
    HistoryPlaces places;
    size_t used[2] = {0, 0};
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t half = records[i].recordType == HistoryPlaces::kFirstHalfKind ? 0 : 1;
        if (used[half] == 2) continue;
        // Kinds 1, 2, 1, 1 go to places 0, 2 and 1, and the fourth record is dropped.
        places.records[half * 2 + used[half]++] = i;
    }
    return places;
}

bool canPromote(const tables::baseHonor& current, const tables::baseHonor& next, uint32_t prestige,
                uint32_t roleLevel) {
    return next.honorId != current.honorId && prestige >= static_cast<uint32_t>(next.needPrestige) &&
           roleLevel >= static_cast<uint32_t>(next.needLevel);
}

}  // namespace arena
