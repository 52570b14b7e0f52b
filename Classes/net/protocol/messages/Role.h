// Role, player detail and resource messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/messages/RecordMessage.h"
#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Role.h"

/// The player's own role data.
struct SCmd110 : RecordMessage<110, playerRole> {};

struct SCmd111 : Result<111> {};  // official-rank promotion

/// The role reached a new level: the level, and each attribute before and after.
struct SCmd112 : RecordMessage<112, playerUpgradeRoleLevel> {};

struct SCmd113 : Result<113> {};  // choosing the first weapon

/// The whole detail of one player.
struct SCmd114 : RecordMessage<114, playerRoleDetail> {};

/// Role names for player ids.
struct SCmd115 : Message<115> {
    std::vector<playerRoleName> playerRoleNameRow;
    WIRE_FIELDS(playerRoleNameRow)
};

/// The meditation timer.
struct SCmd116 : Message<116> {
    uint32_t expTime{};  ///< meditated so far
    uint32_t exp{};
    uint32_t expTimeRest{};
    WIRE_FIELDS(expTime, exp, expTimeRest)
};

struct SCmd117 : Result<117> {};  // a practice step

/// The player's resources.
struct SCmd120 : Message<120> {
    uint32_t playerGold{};
    uint64_t playerSilver{};  ///< the only 64-bit amount
    uint32_t playerExp{};
    uint32_t playerEnergy{};
    uint32_t playerYueli{};  ///< travel experience
    uint32_t playerPrestige{};
    uint32_t playerEnergyRecoverTime{};
    uint32_t playerVipExp{};
    uint32_t playerAllianceMoney{};
    uint32_t playerMapStar{};
    uint32_t playerCountryMoney{};
    uint32_t playerCountryMoneyDonate{};
    WIRE_FIELDS(playerGold, playerSilver, playerExp, playerEnergy, playerYueli, playerPrestige, playerEnergyRecoverTime,
                playerVipExp, playerAllianceMoney, playerMapStar, playerCountryMoney, playerCountryMoneyDonate)
};

struct SCmd121 : Result<121> {};  // shaking the money tree
struct SCmd122 : Result<122> {};  // buying energy

using RoleMessages =
    wire::Types<SCmd110, SCmd111, SCmd112, SCmd113, SCmd114, SCmd115, SCmd116, SCmd117, SCmd120, SCmd121, SCmd122>;
