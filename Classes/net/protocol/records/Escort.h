// Records of the secret shop, the escort and NPC fights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

/// One good of the secret shop.
struct playerSecret {
    uint64_t playerSecretId{};
    uint16_t propId{};
    uint16_t propNum{};
    uint32_t price{};
    uint8_t soldFlag{};  ///< not 0: the offer is already bought, and the shop shows its mark for the buy button
    uint8_t extraFlag{};
    WIRE_FIELDS(playerSecretId, propId, propNum, price, soldFlag, extraFlag)
};

/// One escort on the road.
struct playerBiaoQueue {
    uint32_t playerId{};  ///< the owner
    uint32_t rank{};
    std::string roleName;
    uint16_t roleLevel{};
    uint32_t power{};
    uint8_t biaoId{};  ///< the kind of escort
    uint32_t startTime{};
    uint32_t arriveTime{};               ///< when the escort arrives, in Unix seconds; 0: the escort has ended
    std::vector<uint32_t> resourceNums;  ///< carried: silver, then prestige
    uint8_t showFlag{};                  ///< 1: drawn on other players' roads too
    uint32_t guardPlayerId{};            ///< 0 for none
    uint32_t guardRank{};
    std::string guardRoleName;
    uint16_t guardRoleLevel{};
    uint32_t guardPower{};
    uint8_t extraFlag{};
    uint8_t encourage{};                ///< bonus in percent
    std::vector<uint32_t> basicPrizes;  ///< base prizes: silver, then prestige
    WIRE_FIELDS(playerId, rank, roleName, roleLevel, power, biaoId, startTime, arriveTime, resourceNums, showFlag,
                guardPlayerId, guardRank, guardRoleName, guardRoleLevel, guardPower, extraFlag, encourage, basicPrizes)
};

/// One player who can be hired as guard.
struct inviteGuard {
    uint32_t rank{};
    uint32_t playerId{};
    std::string roleName;
    uint32_t remainNum{};  ///< protections left; hiring needs one
    uint32_t successNum{};
    uint32_t goldNeed{};
    uint32_t totalNum{};  ///< 0: has never protected
    WIRE_FIELDS(rank, playerId, roleName, remainNum, successNum, goldNeed, totalNum)
};

struct npcVsNum {
    uint16_t npcId{};
    uint32_t vsNum{};
    WIRE_FIELDS(npcId, vsNum)
};
