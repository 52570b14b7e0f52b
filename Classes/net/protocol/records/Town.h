// Other players on the town map.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

/// Another player on the town map; `playerId` 0 marks an entry to skip.
struct roleShortInfo {
    uint32_t playerId{};
    std::string roleName;
    uint32_t mapId{};
    uint16_t x{};
    uint16_t y{};
    uint16_t npcId{};
    uint8_t dir{};
    uint16_t roleLevel{};
    WIRE_FIELDS(playerId, roleName, mapId, x, y, npcId, dir, roleLevel)
};
