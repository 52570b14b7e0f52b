// Rewards waiting to be claimed and the online prize.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Prize.h"

/// The rewards waiting to be claimed, such as offline rewards (request 450).
struct SCmd450 : Message<450> {
    std::vector<playerReward> playerRewardRow;
    WIRE_FIELDS(playerRewardRow)
};

/// The answer to claiming a reward (request 451).
struct SCmd451 : Message<451> {
    int32_t arenaRankId{};
    WIRE_FIELDS(arenaRankId)
};

/// The next online prize and the seconds until it can be claimed.
struct SCmd460 : Message<460> {
    uint8_t onlinePrizeId{};
    int32_t prizeTimeRest{};
    WIRE_FIELDS(onlinePrizeId, prizeTimeRest)
};

struct SCmd461 : Result<461> {};  ///< claiming the online prize
