// What a player receives, in the one form the server uses for every prize, and the rewards and elite-map prizes.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/Wire.h"

/// The resource amounts of a prize, 0 meaning none. They come in the order of the role's amounts in message 120.
struct resourceInfo {
    uint32_t gold{};
    uint32_t silver{};
    uint32_t exp{};
    uint32_t energy{};
    uint32_t yueli{};  ///< what skill upgrades need
    uint32_t prestige{};
    uint32_t vipExp{};
    uint32_t allianceMoney{};
    uint32_t mapStar{};
    uint32_t countryMoney{};
    WIRE_FIELDS(gold, silver, exp, energy, yueli, prestige, vipExp, allianceMoney, mapStar, countryMoney)
};

/// One prop of a prize.
struct propInfo {
    uint16_t propId{};
    uint32_t propNum{};
    WIRE_FIELDS(propId, propNum)
};

/// One item of a prize; no screen shows these, they travel with the prize.
struct itemInfo {
    uint16_t itemId{};
    uint16_t itemNum{};
    WIRE_FIELDS(itemId, itemNum)
};

/// One prize.
struct prizeInfo {
    ::resourceInfo resourceInfo;
    std::vector<propInfo> propInfoRow;
    std::vector<itemInfo> itemInfoRow;
    WIRE_FIELDS(resourceInfo, propInfoRow, itemInfoRow)
};

/// One reward waiting to be claimed; `rewardId` is a row of the reward table.
struct playerReward {
    uint32_t playerRewardId{};  ///< request 451 claims the reward by it
    uint32_t rewardId{};
    WIRE_FIELDS(playerRewardId, rewardId)
};

/// The prizes of one elite map's draw board.
struct playerMapPrize {
    uint64_t playerMapId{};  ///< the player's map instance, named by requests 482 and 483
    std::vector<prizeInfo> prizeInfoRow;
    std::vector<uint8_t> openedRow;  ///< per position: 0 while still closed
    WIRE_FIELDS(playerMapId, prizeInfoRow, openedRow)
};
