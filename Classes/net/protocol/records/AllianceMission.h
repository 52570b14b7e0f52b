// The alliance's missions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"
#include "net/protocol/records/Missions.h"

/// One alliance mission; requests 662, 663, 664 and 666 name it by `playerMissionAllianceId`.
struct playerMissionAlliance {
    uint32_t playerMissionAllianceId{};
    uint32_t publisherId{};
    std::string publisherName;
    uint32_t missionId{};
    uint8_t missionState{};  ///< 1 open, 2 accepted, 3 done
    uint32_t restTime{};     ///< the time limit in state 1; else seconds left as of the list's arrival
    uint32_t accepterId{};   ///< 0 when nobody accepted it
    std::string accepterName;
    std::vector<missionProcess> missionProcessRow;
    WIRE_FIELDS(playerMissionAllianceId, publisherId, publisherName, missionId, missionState, restTime, accepterId,
                accepterName, missionProcessRow)
};
