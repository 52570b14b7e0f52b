// The team war as the stand-in server keeps it for everyone: the battle window it last looked at, the teams of its
// dungeons (made-up ones among them) and how far each player has come through the dungeons of the window.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "net/protocol/records/TeamWar.h"

namespace devserver {

/// The dungeons of one battle, in order.
inline constexpr size_t kTeamWarDungeons = 3;

struct TeamWarTeam {
    teamInfo info;
    std::vector<teamMember> members;
    uint8_t battleId = 0;
    /// A made-up leader fights by himself once a player has joined; a player's team is joined by made-up players.
    bool madeUpLeader = false;
    /// When the made-up leader fights, or the next made-up player joins; 0: not yet set.
    int64_t nextAt = 0;
};

struct TeamWarState {
    /// The start of the window whose teams and progress these are; 0 before the first.
    int64_t windowStart = 0;
    std::map<uint32_t, TeamWarTeam> teams;
    /// Each player's dungeon states in the window: 0 not open, 1 open, 4 open after the one before, 3 done.
    std::map<uint32_t, std::array<uint8_t, kTeamWarDungeons>> progress;
    uint32_t nextTeamId = 7001;
    uint32_t nextMadeUpId = 95001;
};

}  // namespace devserver
