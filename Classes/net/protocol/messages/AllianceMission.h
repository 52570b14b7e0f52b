// The alliance missions and their history.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/AllianceMission.h"
#include "net/protocol/records/Notice.h"

/// The alliance missions (request 660).
struct SCmd660 : Message<660> {
    std::vector<playerMissionAlliance> playerMissionAllianceRow;
    WIRE_FIELDS(playerMissionAllianceRow)
};

struct SCmd661 : Result<661> {};  ///< publishing alliance missions of a quality
struct SCmd662 : Result<662> {};  ///< accepting an alliance mission
struct SCmd663 : Result<663> {};  ///< claiming an alliance mission's prize
struct SCmd664 : Result<664> {};  ///< cancelling an alliance mission

/// Alliance missions that no longer exist.
struct SCmd665 : Message<665> {
    std::vector<uint32_t> playerMissionAllianceIdRow;
    WIRE_FIELDS(playerMissionAllianceIdRow)
};

struct SCmd666 : Result<666> {};  ///< request 666 on an alliance mission

/// The history of the alliance missions (request 667).
struct SCmd667 : Message<667> {
    std::vector<noticeTpl> noticeTplRow;
    WIRE_FIELDS(noticeTplRow)
};
