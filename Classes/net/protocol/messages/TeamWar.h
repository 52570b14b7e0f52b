// Team wars. The team-war model hears the data messages first.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/TeamWar.h"

/// The current team battle (request 720).
struct SCmd720 : Message<720> {
    uint8_t teamBattleId{};
    uint32_t startTimeRest{};  ///< seconds until it starts
    uint32_t endTimeRest{};    ///< seconds until it ends
    WIRE_FIELDS(teamBattleId, startTimeRest, endTimeRest)
};

struct SCmd721 : Result<721> {};  ///< buying in a team-war shop. Not registered: the answer goes to the scripts

/// The dungeons of the current team battle (request 725).
struct SCmd725 : Message<725> {
    std::vector<teamFuben> teamFubenRow;
    WIRE_FIELDS(teamFubenRow)
};

/// The player's own team: the first entry, or none.
struct SCmd730 : Message<730> {
    std::vector<teamInfo> teamInfoRow;
    WIRE_FIELDS(teamInfoRow)
};

struct SCmd731 : Result<731> {};  ///< creating a team
struct SCmd732 : Result<732> {};  ///< dissolving a team

/// Teams offered in a dungeon (request 733).
struct SCmd733 : Message<733> {
    std::vector<teamInfo> teamInfoRecommendRow;
    uint8_t replaceFlag{};  ///< 1: the list replaces the model's, otherwise it updates it
    WIRE_FIELDS(teamInfoRecommendRow, replaceFlag)
};

/// Teams that no longer exist.
struct SCmd734 : Message<734> {
    std::vector<uint32_t> teamIdRemoveRow;
    WIRE_FIELDS(teamIdRemoveRow)
};

/// The members of a team (request 740).
struct SCmd740 : Message<740> {
    std::vector<teamMember> teamMemberRow;
    uint8_t replaceFlag{};  ///< 1: the list replaces the model's, otherwise it updates it
    WIRE_FIELDS(teamMemberRow, replaceFlag)
};

/// Members who left their team.
struct SCmd741 : Message<741> {
    std::vector<uint32_t> playerIdRow;
    WIRE_FIELDS(playerIdRow)
};

struct SCmd742 : Result<742> {};  ///< joining a team
struct SCmd743 : Result<743> {};  ///< leaving a team
struct SCmd744 : Result<744> {};  ///< removing a member from a team
