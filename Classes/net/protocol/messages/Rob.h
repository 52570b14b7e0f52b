// Robbing a material from other players.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Rob.h"

/// Players that can be robbed of the chosen material (request 620).
struct SCmd620 : Message<620> {
    std::vector<playerRecommend> playerRecommendRow;
    uint8_t useGoldFlag{};  ///< non-zero once the paid rate boost has been used
    WIRE_FIELDS(playerRecommendRow, useGoldFlag)
};

/// Percentage points that the paid boost adds to every offered player's rate (request 621).
struct SCmd621 : Message<621> {
    uint8_t robRateAdd{};
    WIRE_FIELDS(robRateAdd)
};

struct SCmd622 : Result<622> {};  ///< asking for a new set of players to rob
