// The daily missions.
#pragma once

#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/DailyMission.h"

/// The player's daily missions (request 590).
struct SCmd590 : Message<590> {
    std::vector<playerMissionDay> playerMissionDayRow;
    WIRE_FIELDS(playerMissionDayRow)
};

struct SCmd591 : Result<591> {};  ///< refreshing the daily missions
struct SCmd592 : Result<592> {};  ///< accepting a daily mission
struct SCmd593 : Result<593> {};  ///< claiming a daily mission's prize
struct SCmd594 : Result<594> {};  ///< giving up a daily mission
