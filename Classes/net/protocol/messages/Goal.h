// The player's goals.
#pragma once

#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Goal.h"

/// Goals that are new or changed.
struct SCmd400 : Message<400> {
    std::vector<playerGoal> playerGoalRow;
    WIRE_FIELDS(playerGoalRow)
};

struct SCmd401 : Result<401> {};  ///< claiming a goal's prize
