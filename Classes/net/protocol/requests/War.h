// Requests of the alliance war, the team war, chat and map presence.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Command.h"

/// The alliance battles.
struct CCmd680 : Request<680> {};

/// The alliances that can be challenged.
struct CCmd681 : Request<681> {};

/// Another opponent alliance.
struct CCmd683 : Request<683> {};

/// Declare war on an alliance.
struct CCmd684 : Request<684> {
    uint32_t allianceId{};
    WIRE_REQUEST_FIELDS(allianceId)
};

/// Accept or refuse a war declaration (the new battle state).
struct CCmd685 : Request<685> {
    uint8_t allianceBattleState{};
    WIRE_REQUEST_FIELDS(allianceBattleState)
};

/// The alliance battle members.
struct CCmd690 : Request<690> {};

/// Join a camp of the alliance war (attack or defence).
struct CCmd691 : Request<691> {
    uint8_t campId{};
    WIRE_REQUEST_FIELDS(campId)
};

/// Encourage the own side, paying with experience points or gold.
struct CCmd692 : Request<692> {
    uint8_t encourageType{};
    WIRE_REQUEST_FIELDS(encourageType)
};

/// The war action confirmed in the war information screen's confirmation of kind 2.
struct CCmd693 : Request<693> {};

/// The alliance score ranking.
struct CCmd694 : Request<694> {};

/// Buy a good in the alliance shop.
struct CCmd695 : Request<695> {
    uint16_t allianceShopId{};
    WIRE_REQUEST_FIELDS(allianceShopId)
};

/// The alliance battle doors.
struct CCmd700 : Request<700> {};

/// Repair a battle door by an amount of durability.
struct CCmd701 : Request<701> {
    uint64_t allianceDoorId{};
    uint16_t doorDurabilityRepair{};
    WIRE_REQUEST_FIELDS(allianceDoorId, doorDurabilityRepair)
};

/// The battle records of a camp.
struct CCmd710 : Request<710> {
    uint8_t campId{};
    WIRE_REQUEST_FIELDS(campId)
};

/// The detail of one battle record.
struct CCmd711 : Request<711> {
    uint32_t allianceBattleRecordId{};
    WIRE_REQUEST_FIELDS(allianceBattleRecordId)
};

/// State of the current team war.
struct CCmd720 : Request<720> {};

/// Buy a team-war shop good.
struct CCmd721 : Request<721> {
    uint16_t teamShopId{};
    WIRE_REQUEST_FIELDS(teamShopId)
};

/// Dungeons of a team battle.
struct CCmd725 : Request<725> {
    uint8_t teamBattleId{};
    WIRE_REQUEST_FIELDS(teamBattleId)
};

/// The player's own team for a dungeon of a team battle.
struct CCmd730 : Request<730> {
    uint8_t teamBattleId{};
    uint8_t teamFubenId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamFubenId)
};

/// Create a team for a dungeon.
struct CCmd731 : Request<731> {
    uint8_t teamBattleId{};
    uint8_t teamFubenId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamFubenId)
};

/// Dissolve a team.
struct CCmd732 : Request<732> {
    uint8_t teamBattleId{};
    uint32_t teamId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamId)
};

/// Teams of a dungeon.
struct CCmd733 : Request<733> {
    uint8_t teamBattleId{};
    uint8_t teamFubenId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamFubenId)
};

/// The members of a team.
struct CCmd740 : Request<740> {
    uint8_t teamBattleId{};
    uint32_t teamId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamId)
};

/// Join a team.
struct CCmd742 : Request<742> {
    uint8_t teamBattleId{};
    uint32_t teamId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamId)
};

/// Leave a team.
struct CCmd743 : Request<743> {
    uint8_t teamBattleId{};
    uint32_t teamId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamId)
};

/// Expel a member from a team.
struct CCmd744 : Request<744> {
    uint8_t teamBattleId{};
    uint32_t teamId{};
    uint32_t playerId{};
    WIRE_REQUEST_FIELDS(teamBattleId, teamId, playerId)
};

/// A chat text on the system channel.
struct CCmd920 : Request<920> {
    std::string msg;
    WIRE_REQUEST_FIELDS(msg)
};

/// A world chat line.
struct CCmd921 : Request<921> {
    std::string msg;
    WIRE_REQUEST_FIELDS(msg)
};

/// A private chat line to a player.
struct CCmd922 : Request<922> {
    uint32_t playerId{};
    std::string msg;
    WIRE_REQUEST_FIELDS(playerId, msg)
};

/// An alliance chat line to an alliance.
struct CCmd923 : Request<923> {
    uint32_t allianceId{};
    std::string msg;
    WIRE_REQUEST_FIELDS(allianceId, msg)
};

/// The scrolling notice.
struct CCmd924 : Request<924> {};

/// Enter a town map.
struct CCmd992 : Request<992> {
    uint16_t mapId{};
    WIRE_REQUEST_FIELDS(mapId)
};

/// The players on a map.
struct CCmd993 : Request<993> {
    uint16_t mapId{};
    WIRE_REQUEST_FIELDS(mapId)
};

/// Report the player's own move on the town map: tile position and facing.
struct CCmd996 : Request<996> {
    uint16_t x{};
    uint16_t y{};
    uint8_t dir{};
    WIRE_REQUEST_FIELDS(x, y, dir)
};

using WarRequests = wire::Types<CCmd680, CCmd681, CCmd683, CCmd684, CCmd685, CCmd690, CCmd691, CCmd692, CCmd693,
                                CCmd694, CCmd695, CCmd700, CCmd701, CCmd710, CCmd711, CCmd720, CCmd721, CCmd725,
                                CCmd730, CCmd731, CCmd732, CCmd733, CCmd740, CCmd742, CCmd743, CCmd744, CCmd920,
                                CCmd921, CCmd922, CCmd923, CCmd924, CCmd992, CCmd993, CCmd996>;
