// Records of skills, beauties, buffs, items and maps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

struct playerSkill {
    uint64_t playerSkillId{};
    uint16_t skillId{};
    uint8_t skillLevel{};  ///< 0 for a skill just opened
    WIRE_FIELDS(playerSkillId, skillId, skillLevel)
};

/// A skill placed in a slot.
struct playerSkillUse {
    uint8_t positionId{};
    uint64_t playerSkillId{};
    WIRE_FIELDS(positionId, playerSkillId)
};

struct playerBeauty {
    uint64_t playerBeautyId{};
    uint32_t beautyState{};  ///< 0: the beauty is gone
    uint8_t beautyId{};
    uint32_t beautyExp{};  ///< 0 for a beauty just opened
    uint32_t chanMianNum{};
    uint32_t beautyExpTime{};
    WIRE_FIELDS(playerBeautyId, beautyState, beautyId, beautyExp, chanMianNum, beautyExpTime)
};

struct playerBuff {
    uint32_t playerBuffId{};
    uint16_t buffId{};
    std::string buffEffect;  ///< JSON; member "2" maps attribute names to fractions
    uint32_t timeRest{};     ///< seconds left when sent
    WIRE_FIELDS(playerBuffId, buffId, buffEffect, timeRest)
};

/// One item equipped on the role.
struct playerItem {
    uint32_t playerItemId{};
    uint32_t extraId{};
    uint16_t itemId{};
    uint32_t hp{};
    uint32_t attack{};
    uint32_t defence{};
    uint32_t speed{};
    uint32_t crit{};
    uint32_t uncrit{};
    uint32_t hit{};
    uint32_t unhit{};
    uint32_t block{};
    uint32_t unblock{};
    uint8_t punchCount{};              ///< sockets punched so far; the punch panel prices the next one by it
    std::vector<uint16_t> diamondIds;  ///< per socket, the gem set in it or 0
    uint16_t strengthenLevel{};
    uint16_t starLevel{};
    std::vector<uint8_t> boreTypes;  ///< per socket, 0 when not punched, else the kind of hole
    WIRE_FIELDS(playerItemId, extraId, itemId, hp, attack, defence, speed, crit, uncrit, hit, unhit, block, unblock,
                punchCount, diamondIds, strengthenLevel, starLevel, boreTypes)
};

/// One opened map.
struct playerMap {
    uint64_t playerMapId{};
    uint32_t extraId{};
    uint16_t mapId{};
    uint8_t mapStar{};       ///< 0 to 3
    uint8_t mapItemOrder{};  ///< sections passed
    WIRE_FIELDS(playerMapId, extraId, mapId, mapStar, mapItemOrder)
};
