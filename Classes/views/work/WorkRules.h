// The rules of the work hall that are not about nodes: the hall's efficiency, what its slots show, the work it shows
// and the time that work has left.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "net/protocol/records/BeautyRelation.h"
#include "net/protocol/records/Work.h"

namespace work {

using RelationMap = std::map<uint64_t, playerBeautyRelation>;

/// What the hall reads of a beauty's static row: the row's own beauty id (0 for a beauty the table lacks) and her work
/// efficiency.
struct BeautyWork {
    uint32_t beautyId;
    int efficiency;
};

/// The hall's efficiency in percent points: the efficiencies of the beauties held from others and of the own beauties
/// at home, plus the base and the bonus of each occupied position (a held beauty, or the own candid beauty, told by
/// her static row's id). A plain integer: it never wraps.
int efficiency(const RelationMap& relations, uint32_t playerId, uint32_t candidBeautyId,
               const std::function<BeautyWork(uint8_t beautyId)>& rowOf, int base, int perPosition);

/// What one slot card shows: the slot open or locked, and the beauty that fills it, if any (a locked slot too).
enum class SlotState { Open = 2, Locked = 4 };
struct SlotCard {
    SlotState state = SlotState::Open;
    int openLevel = 0;                           ///< for a locked slot
    std::optional<playerBeautyRelation> beauty;  ///< for an occupied slot
    bool candid = false;
};
/// The hall's slots, from slot 1: `free` open ones, then one per level in `levels` (open once the role reaches it),
/// then filled in key order by the beauties held from others and the own candid beauty; the beauties past the last
/// slot are not shown.
std::vector<SlotCard> slotCards(int free, const std::vector<int>& levels, uint16_t roleLevel,
                                const RelationMap& relations, uint32_t playerId, uint32_t candidBeautyId);

/// The work the hall shows: the one of the lowest work id, or none.
std::optional<playerWork> shownWork(const std::map<uint32_t, playerWork>& works);

/// The seconds a work has left at `now`: what it had when the list arrived less the time since; 0 or less is done.
int64_t secondsLeft(const playerWork& work, int64_t now);

}  // namespace work
