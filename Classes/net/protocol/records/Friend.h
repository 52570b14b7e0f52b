// Friends, enemies and suggested friends.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

/// One friend; the model keeps it under `playerId`.
struct playerFriend {
    uint32_t playerId{};
    std::string roleName;
    uint16_t roleLevel{};
    uint16_t npcId{};  ///< the NPC row that gives the head icon
    std::string allianceName;
    uint32_t offlineSeconds{};  ///< since the player was last online
    WIRE_FIELDS(playerId, roleName, roleLevel, npcId, allianceName, offlineSeconds)
};

/// An enemy carries what a friend does.
using playerEnemy = playerFriend;

/// A suggested friend: the first five fields of a friend.
struct recommendFriend {
    uint32_t playerId{};
    std::string roleName;
    uint16_t roleLevel{};
    uint16_t npcId{};
    std::string allianceName;
    WIRE_FIELDS(playerId, roleName, roleLevel, npcId, allianceName)
};
