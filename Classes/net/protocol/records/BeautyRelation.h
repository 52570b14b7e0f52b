// Which beauties are held by whom, and which can be caught.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

/// One beauty and the two players it concerns. `playerBeautyId` is the beauty's static id composed with a player id;
/// the model keeps the relation under it.
struct playerBeautyRelation {
    uint64_t playerBeautyId{};
    uint8_t beautyId{};
    uint32_t ownerId{};
    std::string ownerName;
    uint32_t catcherId{};  ///< the player who holds the beauty
    std::string catcherName;
    uint16_t ownerLevel{};
    uint32_t ownerPower{};
    uint16_t catcherLevel{};
    uint32_t catcherPower{};
    WIRE_FIELDS(playerBeautyId, beautyId, ownerId, ownerName, catcherId, catcherName, ownerLevel, ownerPower,
                catcherLevel, catcherPower)
};

/// One beauty that can be caught, and the player who holds it.
struct playerBeautyInfo {
    uint32_t playerId{};
    std::string roleName;
    uint16_t extraValue{};
    uint32_t ratePercent{};
    uint64_t playerBeautyId{};
    uint32_t power{};
    uint16_t roleLevel{};
    WIRE_FIELDS(playerId, roleName, extraValue, ratePercent, playerBeautyId, power, roleLevel)
};
