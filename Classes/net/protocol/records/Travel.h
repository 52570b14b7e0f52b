// The record of the travel dice board.
#pragma once

#include <cstdint>

#include "net/protocol/Wire.h"

/// Where the player stands on the travel board, and the travel mission in hand.
struct playerYouli {
    uint16_t youliPositionId{};
    uint8_t youliCircleId{};
    uint8_t youliPrizeId{};
    uint32_t youliTargetId{};
    uint16_t youliTargetNum{};
    uint32_t mapId{};
    uint8_t youliState{};
    WIRE_FIELDS(youliPositionId, youliCircleId, youliPrizeId, youliTargetId, youliTargetNum, mapId, youliState)
};
