// The prizes of the elite maps and their draw board.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Prize.h"

/// Prizes of the elite maps (request 480).
struct SCmd480 : Message<480> {
    std::vector<playerMapPrize> playerMapPrizeRow;
    WIRE_FIELDS(playerMapPrizeRow)
};

struct SCmd481 : Result<481> {};  ///< entering an elite map
struct SCmd482 : Result<482> {};  ///< drawing one prize position

/// The map whose prizes were collected (request 483).
struct SCmd483 : Message<483> {
    uint64_t playerMapId{};
    WIRE_FIELDS(playerMapId)
};
