// Team wars: the dungeons, teams and members.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

/// One dungeon of a team battle; requests 731 and 733 name it by `teamFubenId`.
struct teamFuben {
    uint8_t teamFubenId{};
    uint8_t fubenState{};  ///< 0 not open, 1 and 4 open, 3 finished
    uint32_t teamId{};     ///< the player's team in it, 0 when none
    WIRE_FIELDS(teamFubenId, fubenState, teamId)
};

struct teamInfo {
    uint32_t teamId{};
    std::string extraText;
    uint32_t leaderId{};
    std::string leaderName;
    uint32_t teamValue{};
    uint8_t extraValue{};
    uint8_t teamFubenId{};
    uint8_t memberNum{};
    WIRE_FIELDS(teamId, extraText, leaderId, leaderName, teamValue, extraValue, teamFubenId, memberNum)
};

struct teamMember {
    uint32_t playerId{};
    std::string roleName;
    uint16_t roleLevel{};
    uint16_t extraValue{};
    uint32_t memberValue{};
    uint32_t teamId{};
    uint8_t extraValue2{};
    WIRE_FIELDS(playerId, roleName, roleLevel, extraValue, memberValue, teamId, extraValue2)
};
