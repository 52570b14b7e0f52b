// The rules of the beauty screens that are not about nodes: the hall's list and start page, the mood bands, the
// ids of beauties, the charm effects of a skill, the dance hall's slots and the rescue list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/base/Geometry.h"
#include "net/protocol/records/BeautyRelation.h"
#include "net/protocol/records/Items.h"

namespace beauty {

/// The beauty that is never unlocked from the hall, shown last to every player who lacks her.
inline constexpr uint8_t kSpecialBeauty = 25;
/// The flower that raises intimacy, and the prop that a touch in the charm popup uses.
inline constexpr uint16_t kFlowerProp = 1200;
inline constexpr uint16_t kTouchProp = 4004;
/// The chain kinds of the beauty table.
inline constexpr uint8_t kChainKind = 1;
inline constexpr uint8_t kOutsideChain = 2;

/// What the hall needs of one beauty row.
struct RowFacts {
    uint8_t chainKind = 0;
    uint8_t maxLevel = 0;
    uint32_t nextBeautyId = 0;
    uint16_t openLevel = 0;
};
using RowOf = std::function<RowFacts(uint64_t beautyId)>;
using BeautyMap = std::map<uint64_t, playerBeauty>;
using RelationMap = std::map<uint64_t, playerBeautyRelation>;

/// The decimal digits of `beautyId` followed by those of `playerId`; 0 when the number does not fit in 64 bits.
uint64_t composeId(uint64_t beautyId, uint32_t playerId);
/// The beauty inside a player beauty id: the digits before the owner's id when they end in it, else the id divided
/// by 10 while it is above 100.
uint64_t beautyIdOf(uint64_t playerBeautyId, uint32_t ownerId);

/// The hall's list: the owned beauties in order of arrival, then the next beauty of the unlock chain and beauty 25
/// when the player lacks them. Entries past the owned count are plain beauty ids.
std::vector<uint64_t> hallList(const std::vector<uint64_t>& acquired, const BeautyMap& beauties, uint32_t playerId,
                               const RowOf& rowOf);

/// The page the hall opens on, from 1: the newest owned beauty, or the page after it when a beauty of the chain has
/// reached her highest intimacy and her next one is due. Never past the list; 0 for an empty list.
int startPage(size_t listSize, size_t ownedCount, const BeautyMap& beauties, uint32_t playerId, uint16_t roleLevel,
              const RowOf& rowOf);

/// A mood word's key and its colour, by the charm.
struct Mood {
    const char* key;
    engine::Color colour;
};
Mood moodOf(int64_t charm);
/// After a touch the hall shows the raw charm: above 150 the word stays as it was.
std::optional<Mood> moodAfterTouch(int64_t charm);

/// One effect of a skill at two charms: the values now and at the next charm step.
struct EffectValues {
    int64_t now = 0;
    int64_t next = 0;
};
/// The base amount of an effect as the formula takes it: a whole number, or a fraction as a whole percentage.
int64_t effectAmount(double amount, bool wholeNumber);
/// The two values of each effect of a skill's effects object, in the object's member order; `wholeNumber` tells an
/// effect's kind by its id, `value` is the charm formula (base amount, charm).
std::vector<EffectValues> skillEffects(const Json::Value& effects, const std::function<bool(uint32_t)>& wholeNumber,
                                       const std::function<int64_t(int64_t, int64_t)>& value, int64_t charm,
                                       int64_t nextCharm);

/// The spoken line picked by a uniform value in [0, 1) out of `count` lines; none for no line.
std::optional<size_t> pickLine(size_t count, double uniform);

/// A slot of the dance hall or of the work hall: locked until a role level, or open.
struct Slot {
    bool open = true;
    int openLevel = 0;
};
/// The slots that the constants open: `free` from the start, then one per level in `levels` (role level reached).
std::vector<Slot> slots(int free, const std::vector<int>& levels, uint16_t roleLevel);

/// A held beauty in a slot of the dance hall, and whether she is the candid beauty.
struct Held {
    playerBeautyRelation relation;
    bool candid = false;
};
/// The beauties that fill the dance hall's slots, in key order: those of other owners and the candid beauty (marked
/// whoever owns her), one slot per relation, at most `slotCount`.
std::vector<Held> heldBeauties(const RelationMap& relations, uint32_t playerId, uint32_t candidBeautyId,
                               size_t slotCount);

/// The player's own beauties that another player holds, in key order.
std::vector<uint64_t> rescueList(const RelationMap& relations, uint32_t playerId);

}  // namespace beauty
