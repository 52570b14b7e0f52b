// The player's goals.
#pragma once

#include <cstdint>

#include "net/protocol/Wire.h"

/// One goal of the player. The model merges goals by `goalId`; request 401 claims the prize by `playerGoalId`.
struct playerGoal {
    uint32_t playerGoalId{};
    uint32_t goalId{};
    uint32_t progress{};
    uint32_t goalState{};  ///< 2: reached, the prize can be claimed
    WIRE_FIELDS(playerGoalId, goalId, progress, goalState)
};
