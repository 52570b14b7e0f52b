// The arena and country donation rankings.
#pragma once

#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/records/Ranking.h"

/// The arena ranking (request 380).
struct SCmd380 : Message<380> {
    std::vector<playerRankArena> playerRankArenaRow;
    WIRE_FIELDS(playerRankArenaRow)
};

/// A country's donation ranking (request 381).
struct SCmd381 : Message<381> {
    std::vector<playerRankDonate> playerRankDonateRow;
    WIRE_FIELDS(playerRankDonateRow)
};
