// The player's alliance, the alliances to browse, its money, members and buildings.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

struct allianceInfo {
    uint32_t allianceId{};
    std::string allianceName;
    uint32_t ownerId{};  ///< the leader
    std::string ownerName;
    uint8_t allianceLevel{};
    uint8_t allianceLogoId{};
    uint8_t memberNum{};
    std::string intro;
    uint8_t allianceState{};     ///< 1 normal; anything else while being dissolved
    uint32_t dismissTimeRest{};  ///< seconds until dissolved, as of the message's arrival
    WIRE_FIELDS(allianceId, allianceName, ownerId, ownerName, allianceLevel, allianceLogoId, memberNum, intro,
                allianceState, dismissTimeRest)
};

/// One alliance offered for browsing.
struct allianceRecommend {
    uint32_t allianceId{};
    std::string allianceName;
    std::string ownerName;
    uint8_t allianceLogoId{};
    uint8_t memberNum{};
    uint8_t memberMax{};
    uint16_t ownerLevel{};
    WIRE_FIELDS(allianceId, allianceName, ownerName, allianceLogoId, memberNum, memberMax, ownerLevel)
};

struct allianceResource {
    uint32_t allianceMoney{};
    WIRE_FIELDS(allianceMoney)
};

/// One member; the model keeps it under `playerId`.
struct allianceMember {
    uint32_t playerId{};
    std::string roleName;
    uint16_t roleLevel{};
    uint16_t npcId{};
    uint32_t extraValue{};
    uint8_t positionId{};  ///< 1 the leader, 2 and 3 the lower posts, 4 an ordinary member
    uint32_t contribution{};
    uint32_t offlineSeconds{};
    uint32_t todayContribution{};
    WIRE_FIELDS(playerId, roleName, roleLevel, npcId, extraValue, positionId, contribution, offlineSeconds,
                todayContribution)
};

/// One building of the player's alliance; `buildId` is its row of the alliance building table.
struct allianceBuild {
    uint32_t allianceBuildId{};  ///< named by the upgrade request and the donation stepper
    uint32_t extraValue{};
    uint16_t buildId{};
    uint8_t buildLevel{};
    uint32_t buildExp{};  ///< donated towards the next level
    WIRE_FIELDS(allianceBuildId, extraValue, buildId, buildLevel, buildExp)
};
