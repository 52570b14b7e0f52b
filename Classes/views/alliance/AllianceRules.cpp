/*
 * Turns plain numbers into the decisions the alliance screens act on, with no nodes and no stored
 * state. Only `constant` reads anything beyond its arguments. Building ids and badge types both
 * end in a `Building`, which `openBuilding` turns into a screen, and `secondsLeft` feeds `clockOf`
 * for the countdown.
 */
#include "views/alliance/AllianceRules.h"

#include <cstdlib>

#include "services/config/GameConfig.h"

namespace alliance {

int constant(const char* key) {
    // atoi reads the leading digits and gives 0 for text without any, so an unset constant and a
    // real 0 look alike to callers.
    return std::atoi(GameConfig::sharedGameConfig().constantForKey(key).c_str());
}

uint32_t stillNeeded(uint32_t nextLevelNeed, uint32_t donated) {
    return nextLevelNeed - donated;
}

uint32_t donationLimit(uint32_t money, uint32_t need) {
    return need <= money ? need : money;
}

uint32_t leftToDonate(uint32_t nextLevelNeed, uint32_t donated) {
    return donated < nextLevelNeed ? nextLevelNeed - donated : 0;
}

int64_t secondsLeft(int64_t left, int64_t arrivedAt, int64_t now) {
    // The time already spent since arrival is taken off: 100 left, arrived at 1000, now 1030 gives
    // 70.
    const int64_t rest = left - (now - arrivedAt);
    return rest > 0 ? rest : 0;
}

Clock clockOf(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds; hours are not cut at 24.
    return {seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

Building buildingScreen(uint32_t id, int sloganHall, int missionHall, int partyHall) {
    switch (id) {
        case 0:
            return Building::Info;
        case 1:
            return Building::Centre;
        case 2:
            return Building::War;
        case 3:
            return Building::Members;
        case 4:
            return Building::Shop;
        default:
            break;
    }
    // The sign test comes before the cast, since -1 would become 4294967295 and could match an id.
    const auto is = [id](int hall) { return hall >= 0 && id == static_cast<uint32_t>(hall); };
    if (is(sloganHall)) return Building::Slogans;
    if (is(missionHall)) return Building::Missions;
    if (is(partyHall)) return Building::Party;
    return Building::None;
}

BadgeTarget badgeScreen(int type) {
    switch (type) {
        case 2011:
            return {Building::Missions, 1};
        case 2012:
            return {Building::Missions, 2};
        case 2013:
        case 2014:
            return {Building::Party, 0};
        case 2015:
            return {Building::Slogans, 0};
        case 2020:
            return {Building::War, 0};
        default:
            return {};
    }
}

bool operateShown(uint8_t own, uint8_t row, bool mayOperate) {
    if (!mayOperate || row == kLeader) return false;
    if ((row == kDeputy || row == kGuardian) && own != kLeader) return false;
    return true;
}

Operations operationsFor(uint8_t own, uint8_t row, bool mayOperate) {
    Operations ops;
    ops.menu = operateShown(own, row, mayOperate);
    if (!ops.menu) return ops;
    ops.expel = true;
    if (own == kLeader) {
        ops.handOver = true;
        // A guardian can go both ways, a member only up and a deputy only down.
        ops.promote = row != kDeputy;
        ops.demote = row == kDeputy || row == kGuardian;
    }
    return ops;
}

/// The names of the party kinds' pictures, by kind - 1.
constexpr std::array<const char*, 3> alliancePartyNameArr = {"xiaozhuosanbei", "jingmeixiaochi", "shanzhenhaiwei"};

std::optional<std::string> partyPictureName(int kind) {
    // Checked before the subtraction, as kind 0 would otherwise index far outside the table.
    if (kind < 1 || kind > static_cast<int>(alliancePartyNameArr.size())) return std::nullopt;
    return std::string(alliancePartyNameArr[static_cast<size_t>(kind - 1)]);
}

int neededVipLevel(const std::array<int32_t, 5>& allowed, int kind) {
    // Entry 0 is skipped. With allowed {0, 1, 1, 2, 3}, kind 2 gives level 3.
    for (int level = 1; level <= 4; ++level) {
        if (allowed[static_cast<size_t>(level)] >= kind) return level;
    }
    return 0;
}

bool eatingOverflows(uint16_t maxEnergy, int energy, int gain) {
    // A gain that exactly fills the room is fine: 100 - 90 < 10 is false, while a gain of 11
    // overflows.
    return static_cast<int>(maxEnergy) - energy < gain;
}

SloganPrice sloganPrice(int32_t silver, int32_t gold) {
    if (gold != 0) return {true, gold};
    return {false, silver};
}

}  // namespace alliance
