// Rows of the arena and country donation rankings.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

/// One row of the arena ranking.
struct playerRankArena {
    uint32_t rank{};
    std::string roleName;
    uint16_t roleLevel{};
    uint32_t attack{};
    std::string homeName;
    WIRE_FIELDS(rank, roleName, roleLevel, attack, homeName)
};

/// One row of a country's donation ranking; the model keys the rows by `rank`, and the country building screen finds
/// the player's own row by role name.
struct playerRankDonate {
    uint32_t rank{};
    std::string roleName;
    uint16_t roleLevel{};
    uint32_t donate{};
    WIRE_FIELDS(rank, roleName, roleLevel, donate)
};
