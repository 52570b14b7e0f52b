// Requests of missions, tech, counters, props, the arena, the secret shop and the escort.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/records/Missions.h"

/// The player's missions.
struct CCmd200 : Request<200> {};

/// Advance one of the player's missions (first step kind).
struct CCmd201 : Request<201> {
    uint32_t playerMissionId{};
    WIRE_REQUEST_FIELDS(playerMissionId)
};

/// Advance one of the player's missions (second step kind).
struct CCmd202 : Request<202> {
    uint32_t playerMissionId{};
    WIRE_REQUEST_FIELDS(playerMissionId)
};

/// The player's tech and its level.
struct CCmd210 : Request<210> {};

/// A tech action at a level.
struct CCmd211 : Request<211> {
    uint16_t techId{};
    int32_t techLevel{};
    WIRE_REQUEST_FIELDS(techId, techLevel)
};

/// Raise a tech's level.
struct CCmd212 : Request<212> {
    uint16_t techId{};
    WIRE_REQUEST_FIELDS(techId)
};

/// The contact information shown in the settings.
struct CCmd220 : Request<220> {};

/// The announcement list.
struct CCmd230 : Request<230> {};

/// The daily counters.
struct CCmd240 : Request<240> {};

/// A counter action of the first kind.
struct CCmd241 : Request<241> {
    uint8_t cdNumId{};
    WIRE_REQUEST_FIELDS(cdNumId)
};

/// A counter action of the second kind.
struct CCmd242 : Request<242> {
    uint8_t cdNumId{};
    WIRE_REQUEST_FIELDS(cdNumId)
};

/// Send a list of cooldowns (message 250 carries the player's cooldowns).
struct CCmd250 : Request<250> {
    std::vector<playerCd> playerCdRow;
    WIRE_REQUEST_FIELDS(playerCdRow)
};

/// The bag's props.
struct CCmd260 : Request<260> {};

/// Compose gems from one of the player's props.
struct CCmd261 : Request<261> {
    uint64_t playerPropId{};
    WIRE_REQUEST_FIELDS(playerPropId)
};

/// Use a count of one of the player's props.
struct CCmd262 : Request<262> {
    uint64_t playerPropId{};
    uint32_t propNum{};
    WIRE_REQUEST_FIELDS(playerPropId, propNum)
};

/// Sell a count of one of the player's props.
struct CCmd263 : Request<263> {
    uint64_t playerPropId{};
    uint32_t propNum{};
    WIRE_REQUEST_FIELDS(playerPropId, propNum)
};

/// Buy a count of a prop kind.
struct CCmd264 : Request<264> {
    uint32_t propId{};
    uint32_t propNum{};
    WIRE_REQUEST_FIELDS(propId, propNum)
};

/// Exchange props by an exchange row.
struct CCmd265 : Request<265> {
    uint16_t propExchangeId{};
    WIRE_REQUEST_FIELDS(propExchangeId)
};

/// The arena opponents.
struct CCmd270 : Request<270> {};

/// The arena records.
struct CCmd271 : Request<271> {};

/// An arena action answered with a result code and text.
struct CCmd280 : Request<280> {};

/// The remaining time of the arena prize.
struct CCmd281 : Request<281> {};

/// The props of the guess-the-ruby game.
struct CCmd290 : Request<290> {};

/// A guess-the-ruby action answered with a result code and text.
struct CCmd291 : Request<291> {};

/// A guess-the-ruby action answered with a result code and text.
struct CCmd292 : Request<292> {};

/// The secret shop's goods.
struct CCmd310 : Request<310> {};

/// Refresh the secret shop with silver.
struct CCmd311 : Request<311> {};

/// Buy one of the secret shop's goods.
struct CCmd312 : Request<312> {
    uint64_t playerSecretId{};
    WIRE_REQUEST_FIELDS(playerSecretId)
};

/// Refresh the secret shop with gold.
struct CCmd313 : Request<313> {};

/// The escort queue.
struct CCmd330 : Request<330> {};

/// Start an escort of a kind with a guarding player.
struct CCmd331 : Request<331> {
    uint8_t biaoId{};
    uint32_t playerIdGuard{};
    WIRE_REQUEST_FIELDS(biaoId, playerIdGuard)
};

/// Encourage the escort.
struct CCmd332 : Request<332> {};

/// The escort action confirmed in the shared message box of kind 1015.
struct CCmd333 : Request<333> {};

/// The guard invitations.
struct CCmd336 : Request<336> {};

/// The NPC fight counts.
struct CCmd370 : Request<370> {};

/// Sweep a map a number of times, selling the spoils or not.
struct CCmd371 : Request<371> {
    uint32_t mapId{};
    uint16_t times{};
    uint8_t sellFlag{};
    WIRE_REQUEST_FIELDS(mapId, times, sellFlag)
};

/// The arena ranking.
struct CCmd380 : Request<380> {};

/// The donation ranking of a country.
struct CCmd381 : Request<381> {
    int8_t countryId{};
    WIRE_REQUEST_FIELDS(countryId)
};

/// The unlocked function ids.
struct CCmd390 : Request<390> {};

using MissionRequests =
    wire::Types<CCmd200, CCmd201, CCmd202, CCmd210, CCmd211, CCmd212, CCmd220, CCmd230, CCmd240, CCmd241, CCmd242,
                CCmd250, CCmd260, CCmd261, CCmd262, CCmd263, CCmd264, CCmd265, CCmd270, CCmd271, CCmd280, CCmd281,
                CCmd290, CCmd291, CCmd292, CCmd310, CCmd311, CCmd312, CCmd313, CCmd330, CCmd331, CCmd332, CCmd333,
                CCmd336, CCmd370, CCmd371, CCmd380, CCmd381, CCmd390>;
