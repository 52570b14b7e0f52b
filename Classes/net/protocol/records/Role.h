// Records of the role, of another player's detail and of role names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

/// A player's role data; the same fields as message 110.
struct playerRole {
    uint32_t playerId{};
    uint16_t npcId{};  ///< the figure, whose row gives profession and gender
    std::string roleName;
    uint8_t skillGroupId{};
    uint8_t honorId{};  ///< official rank
    uint8_t fameId{};
    uint32_t allianceId{};
    uint8_t countryId{};
    uint8_t vipLevel{};
    uint16_t roleLevel{};
    uint8_t roleState{};
    WIRE_FIELDS(playerId, npcId, roleName, skillGroupId, honorId, fameId, allianceId, countryId, vipLevel, roleLevel,
                roleState)
};

/// The attribute ranges of a level-up, in the order of message 112.
struct playerUpgradeRoleLevel {
    int16_t roleLevel{};  ///< signed here, unlike playerRole's
    uint32_t hpFrom{};
    uint32_t hpTo{};
    uint32_t attackFrom{};
    uint32_t attackTo{};
    uint32_t defenceFrom{};
    uint32_t defenceTo{};
    uint32_t speedFrom{};
    uint32_t speedTo{};
    WIRE_FIELDS(roleLevel, hpFrom, hpTo, attackFrom, attackTo, defenceFrom, defenceTo, speedFrom, speedTo)
};

/// The ten combat attributes, in the order of message 150.
struct playerAddition {
    uint32_t hp{};
    uint32_t attack{};
    uint32_t defence{};
    uint32_t speed{};
    uint32_t crit{};
    uint32_t uncrit{};
    uint32_t hit{};
    uint32_t unhit{};
    uint32_t block{};
    uint32_t unblock{};
    WIRE_FIELDS(hp, attack, defence, speed, crit, uncrit, hit, unhit, block, unblock)
};

struct playerDetailAlliance {
    std::string allianceName;
    uint8_t alliancePositionId{};
    WIRE_FIELDS(allianceName, alliancePositionId)
};

struct playerDetailSkill {
    uint16_t skillId{};  ///< 0 for none
    uint8_t skillNum{};  ///< how many skills the player has
    WIRE_FIELDS(skillId, skillNum)
};

struct playerDetailBeauty {
    uint8_t beautyId{};  ///< 0 for none
    uint8_t beautyNum{};
    WIRE_FIELDS(beautyId, beautyNum)
};

struct playerDetailTech {
    uint16_t techId{};  ///< 0 for none
    uint8_t techNum{};
    WIRE_FIELDS(techId, techNum)
};

/// One recent-activity line of a player: a notice template filled with texts.
struct playerDynamic {
    uint16_t noticeTplId{};
    std::vector<std::string> params;
    uint32_t timeLost{};  ///< seconds since the event when the detail was sent
    WIRE_FIELDS(noticeTplId, params, timeLost)
};

struct playerRoleName {
    uint32_t playerId{};
    std::string roleName;
    WIRE_FIELDS(playerId, roleName)
};

/// Another player's whole detail, as message 114 brings it.
struct playerRoleDetail {
    uint32_t playerId{};
    playerRole playerDetailRole;
    playerAddition playerDetailAddition;
    ::playerDetailAlliance playerDetailAlliance;
    ::playerDetailSkill playerDetailSkill;
    ::playerDetailBeauty playerDetailBeauty;
    ::playerDetailTech playerDetailTech;
    std::vector<playerDynamic> playerDynamicRow;
    uint32_t arenaRankId{};  ///< 0 when not ranked
    WIRE_FIELDS(playerId, playerDetailRole, playerDetailAddition, playerDetailAlliance, playerDetailSkill,
                playerDetailBeauty, playerDetailTech, playerDynamicRow, arenaRankId)
};
