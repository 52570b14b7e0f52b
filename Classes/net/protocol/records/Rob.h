// Players offered for robbing a material.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

struct playerRecommend {
    uint32_t playerId{};
    std::string roleName;
    uint16_t npcId{};
    uint16_t roleLevel{};
    uint32_t power{};
    uint8_t robRate{};  ///< chance of success in percent
    uint8_t jobFlag{};
    WIRE_FIELDS(playerId, roleName, npcId, roleLevel, power, robRate, jobFlag)
};
