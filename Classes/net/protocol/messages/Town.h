// Who else is on the town map, and where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/messages/RecordMessage.h"
#include "net/protocol/records/Town.h"

/// A player is no longer on the town map; `msg` is read by nobody.
struct SCmd919 : Message<919> {
    uint32_t playerId{};
    std::string msg;
    WIRE_FIELDS(playerId, msg)
};

/// The player has entered map `mapId` (request 992); the list holds the players already on it. `playerId` 0 empties
/// the players online.
struct SCmd992 : Message<992> {
    uint32_t playerId{};
    std::string roleName;
    uint16_t mapId{};
    std::vector<roleShortInfo> roleShortInfoRow;
    WIRE_FIELDS(playerId, roleName, mapId, roleShortInfoRow)
};

/// The players on a map.
struct SCmd993 : Message<993> {
    uint16_t mapId{};
    std::vector<roleShortInfo> roleShortInfoRow;
    WIRE_FIELDS(mapId, roleShortInfoRow)
};

/// Another player has entered the town map.
struct SCmd994 : RecordMessage<994, roleShortInfo> {};

/// A player has left the town map.
struct SCmd995 : Message<995> {
    uint32_t playerId{};
    std::string roleName;
    uint32_t mapId{};
    WIRE_FIELDS(playerId, roleName, mapId)
};

/// A player's new position and direction; also the answer to the player's own move (request 996).
struct SCmd996 : Message<996> {
    roleShortInfo roleShortInfoData;
    WIRE_FIELDS(roleShortInfoData)
};
