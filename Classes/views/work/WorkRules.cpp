/*
 * Holds the work hall's arithmetic as free functions that read only their arguments and keep no
 * state. The relation map is split by owner: beauties held from others and own beauties at home
 * add efficiency, and the slots list the held ones beside the own candid one. The two work
 * functions pick a row and count its time.
 */
#include "views/work/WorkRules.h"

#include "views/beauty/BeautyRules.h"

namespace work {

int efficiency(const RelationMap& relations, uint32_t playerId, uint32_t candidBeautyId,
               const std::function<BeautyWork(uint8_t beautyId)>& rowOf, int base, int perPosition) {
    int held = 0;
    int own = 0;
    int positions = 0;
    for (const auto& [id, relation] : relations) {
        if (relation.ownerId != playerId) {
            held += rowOf(relation.beautyId).efficiency;
            ++positions;
        } else if (relation.catcherId == playerId) {
            const BeautyWork row = rowOf(relation.beautyId);
            own += row.efficiency;
            if (row.beautyId == candidBeautyId) ++positions;
        }
    }
    // Held rows of 10 and 5, an own candid one of 8, base 20 and 3 per position give 8 + 15 + 20 +
    // 3 * 3 = 52.
    return own + held + base + positions * perPosition;
}

std::vector<SlotCard> slotCards(int free, const std::vector<int>& levels, uint16_t roleLevel,
                                const RelationMap& relations, uint32_t playerId, uint32_t candidBeautyId) {
    std::vector<SlotCard> cards;
    for (const beauty::Slot& slot : beauty::slots(free, levels, roleLevel))
        cards.push_back({slot.open ? SlotState::Open : SlotState::Locked, slot.openLevel, std::nullopt, false});
    size_t at = 0;
    for (const beauty::Held& held : beauty::heldBeauties(relations, playerId, candidBeautyId, cards.size())) {
        // The index is not checked: cards.size() is passed as the limit, so heldBeauties must
        // return no more entries than there are cards.
        SlotCard& card = cards[at++];
        card.beauty = held.relation;
        card.candid = held.candid;
    }
    return cards;
}

std::optional<playerWork> shownWork(const std::map<uint32_t, playerWork>& works) {
    if (works.empty()) return std::nullopt;
    return works.begin()->second;
}

int64_t secondsLeft(const playerWork& work, int64_t now) {
    // Widened to 64 bits so that an overdue work goes negative: 600 left at 1000 gives -100 at
    // 1700.
    return int64_t{work.timeRest} - (now - int64_t{work.startTime});
}

}  // namespace work
