// The player's daily missions.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/Wire.h"
#include "net/protocol/records/Missions.h"

/// One daily mission; requests 592, 593 and 594 name it by `playerMissionDayId`, the model keys it so.
struct playerMissionDay {
    uint32_t playerMissionDayId{};
    uint32_t missionId{};
    uint8_t missionState{};  ///< 1 not accepted; 2 to 4 accepted; higher: done with
    uint8_t missionQuality{};
    std::vector<missionProcess> missionProcessRow;
    WIRE_FIELDS(playerMissionDayId, missionId, missionState, missionQuality, missionProcessRow)
};
