// The travel dice board.
#pragma once

#include <cstdint>

#include "net/protocol/messages/Result.h"

/// The state of the travel board and its travel mission.
struct SCmd470 : Message<470> {
    uint16_t youliPositionId{};
    uint8_t youliCircleId{};
    uint8_t youliPrizeId{};
    uint32_t youliTargetId{};
    uint16_t youliTargetNum{};
    uint32_t mapId{};
    uint8_t youliState{};
    WIRE_FIELDS(youliPositionId, youliCircleId, youliPrizeId, youliTargetId, youliTargetNum, mapId, youliState)
};

struct SCmd471 : Result<471> {};  ///< a travel step
struct SCmd472 : Result<472> {};  ///< cancelling the travel mission
struct SCmd473 : Result<473> {};  ///< claiming the travel mission's prize
