/*
 * Works out what the beauty screens show and returns it as plain values, with no node touched and
 * nothing stored between calls. The player's maps, ids and levels come in as arguments; rows of
 * the beauty table and the charm formula come in as callables. Two kinds of id meet here: a plain
 * beauty id, and a player beauty id that joins it to its owner's id. The maps are keyed by the
 * second kind, so a plain id is composed before it is looked up.
 */
#include "views/beauty/BeautyRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/model/Player.h"
#include "services/utils/BaseDataUtils.h"

namespace beauty {

uint64_t composeId(uint64_t beautyId, uint32_t playerId) {
    return Player::appendFuckIdBeforePlayerId(beautyId, playerId);
}

// Compares decimal text: 12345 with owner 345 ends in "345" and gives 12. At least one digit must
// remain before the owner's, as std::stoull throws on an empty string. Owner 0 is left out, or an
// id such as 250 would lose its last digit.
uint64_t beautyIdOf(uint64_t playerBeautyId, uint32_t ownerId) {
    const std::string digits = std::to_string(playerBeautyId);
    const std::string owner = std::to_string(ownerId);
    if (ownerId != 0 && digits.size() > owner.size() && digits.ends_with(owner))
        return std::stoull(digits.substr(0, digits.size() - owner.size()));
    return BaseDataUtils::getBeautyIdByPlayerBeautyId(playerBeautyId);
}

std::vector<uint64_t> hallList(const std::vector<uint64_t>& acquired, const BeautyMap& beauties, uint32_t playerId,
                               const RowOf& rowOf) {
    std::vector<uint64_t> list = acquired;
    if (acquired.empty()) return list;
    // Walks from the newest arrival back to the first beauty of the chain. She alone decides the
    // next entry, and the walk ends with her even if she has no successor.
    for (auto entry = acquired.rbegin(); entry != acquired.rend(); ++entry) {
        const auto found = beauties.find(*entry);
        const uint64_t beautyId = found != beauties.end() ? found->second.beautyId : beautyIdOf(*entry, playerId);
        const RowFacts row = rowOf(beautyId);
        if (row.chainKind != kChainKind) continue;
        if (row.nextBeautyId != 0) list.push_back(row.nextBeautyId);
        break;
    }
    // The lookup needs the composed key, while the entry added is the plain id 25. A player with
    // no acquired beauty has returned above and gets no such entry.
    if (!beauties.contains(composeId(kSpecialBeauty, playerId))) list.push_back(kSpecialBeauty);
    return list;
}

int startPage(size_t listSize, size_t ownedCount, const BeautyMap& beauties, uint32_t playerId, uint16_t roleLevel,
              const RowOf& rowOf) {
    if (listSize == 0) return 0;
    size_t page = ownedCount;
    for (const auto& [id, owned] : beauties) {
        const RowFacts row = rowOf(owned.beautyId);
        // The successor is tested for 0 here, before her own row is asked for in the next line.
        if (row.chainKind == kOutsideChain || owned.chanMianNum < row.maxLevel || row.nextBeautyId == 0) continue;
        if (roleLevel < rowOf(row.nextBeautyId).openLevel) continue;
        if (beauties.contains(composeId(row.nextBeautyId, playerId))) continue;
        page = ownedCount + 1;
        break;
    }
    // With 3 owned of 5 listed the page is 3, or 4 when a successor is due. The early return for
    // an empty list matters here too: std::clamp is undefined when its upper bound 0 lies below 1.
    return static_cast<int>(std::clamp<size_t>(page, 1, listSize));
}

// The borders are not alike: 75 and 100 are both normal, 101 to 124 happy, and 125 is already
// full.
Mood moodOf(int64_t charm) {
    if (charm < 75) return {"lowmood", {255, 0, 0}};
    if (charm <= 100) return {"normalmood", {255, 127, 0}};
    if (charm < 125) return {"happymood", {255, 255, 0}};
    return {"fullmood", {0, 255, 0}};
}

std::optional<Mood> moodAfterTouch(int64_t charm) {
    if (charm > 150) return std::nullopt;
    return moodOf(charm);
}

int64_t effectAmount(double amount, bool wholeNumber) {
    if (wholeNumber) return static_cast<int64_t>(amount);
    // Rounded to the nearest thousandth first, so that 0.155 in binary is still 15.5 per cent, truncated to 15.
    return static_cast<int64_t>(std::round(amount * 100000.0) / 1000.0);
}

// Entries without a numeric "value" are skipped, so a position in the result need not match the
// member's position in the object.
std::vector<EffectValues> skillEffects(const Json::Value& effects, const std::function<bool(uint32_t)>& wholeNumber,
                                       const std::function<int64_t(int64_t, int64_t)>& value, int64_t charm,
                                       int64_t nextCharm) {
    std::vector<EffectValues> shown;
    if (!effects.isObject()) return shown;
    for (const std::string& key : effects.getMemberNames()) {
        const Json::Value& effect = effects[key];
        const Json::Value& base = effect.isObject() ? effect["value"] : Json::Value();
        if (!base.isNumeric()) continue;
        const uint32_t effectId = static_cast<uint32_t>(std::strtoul(key.c_str(), nullptr, 10));
        const int64_t amount = effectAmount(base.asDouble(), wholeNumber(effectId));
        // The formula gets the magnitude only and the sign is put back afterwards: an amount of
        // -20 that the formula turns into 24 is shown as -24.
        const int64_t sign = amount < 0 ? -1 : 1;
        shown.push_back({sign * value(std::llabs(amount), charm), sign * value(std::llabs(amount), nextCharm)});
    }
    return shown;
}

// With 4 lines, 0.99 gives 3.96 and so index 3; a value of exactly 1.0 would give 4 and is held at
// 3.
std::optional<size_t> pickLine(size_t count, double uniform) {
    if (count == 0) return std::nullopt;
    const auto index = static_cast<size_t>(static_cast<double>(count) * uniform);
    return std::min(index, count - 1);
}

// With 2 free, levels 30 and 50 and role level 40, the result is two open slots, an open one for
// 30 and a locked one for 50. A negative count is raised to 0, since as size_t it would become
// enormous.
std::vector<Slot> slots(int free, const std::vector<int>& levels, uint16_t roleLevel) {
    std::vector<Slot> all(static_cast<size_t>(std::max(free, 0)));
    for (const int level : levels) all.push_back({roleLevel >= level, level});
    return all;
}

std::vector<Held> heldBeauties(const RelationMap& relations, uint32_t playerId, uint32_t candidBeautyId,
                               size_t slotCount) {
    std::vector<Held> held;
    for (const auto& [id, relation] : relations) {
        // Tested before each addition, so a slot count of 0 gives an empty list. The player's own
        // beauties that are not candid are passed over without using up a slot.
        if (held.size() >= slotCount) break;
        // A candid beauty of another owner takes one slot, marked, as the own one does.
        const bool candid = relation.beautyId == candidBeautyId;
        if (relation.ownerId != playerId || candid) held.push_back({relation, candid});
    }
    return held;
}

std::vector<uint64_t> rescueList(const RelationMap& relations, uint32_t playerId) {
    std::vector<uint64_t> list;
    for (const auto& [id, relation] : relations) {
        if (relation.ownerId == playerId && relation.catcherId != playerId) list.push_back(id);
    }
    return list;
}

}  // namespace beauty
