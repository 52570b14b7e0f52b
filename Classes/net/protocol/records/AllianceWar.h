// The alliance war: the wars, the sides, members, ranking, gates and the records of the fights at the gates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

/// An alliance as a side of a war.
struct allianceInfoBattle {
    uint32_t allianceId{};  ///< named by the war declaration, request 684
    std::string allianceName;
    uint8_t allianceLevel{};
    uint8_t allianceLogoId{};
    uint8_t memberNum{};
    uint32_t cardValue{};
    uint32_t cardValue2{};
    WIRE_FIELDS(allianceId, allianceName, allianceLevel, allianceLogoId, memberNum, cardValue, cardValue2)
};

/// One war between two alliances.
struct allianceBattle {
    uint32_t allianceBattleId{};
    uint32_t allianceId{};  ///< the declarer
    uint32_t allianceIdEnemy{};
    uint8_t allianceBattleState{};  ///< 0 declared, 1 accepted, 2 refused, 3 fighting, 4 over
    uint32_t protectTimeRest{};     ///< seconds left of the protection a refusal starts
    uint32_t startTimeRest{};       ///< seconds until the fighting starts
    allianceInfoBattle declarerInfo;
    allianceInfoBattle challengedInfo;
    WIRE_FIELDS(allianceBattleId, allianceId, allianceIdEnemy, allianceBattleState, protectTimeRest, startTimeRest,
                declarerInfo, challengedInfo)
};

/// A member who takes part in the war.
struct allianceBattleMember {
    uint32_t playerId{};
    std::string roleName;
    uint16_t roleLevel{};
    uint32_t allianceId{};
    uint8_t campId{};  ///< 1 or 2
    uint8_t encourageRate{};
    uint8_t encourageFlag{};
    uint16_t killNum{};
    uint16_t extraValue{};
    uint32_t score{};
    WIRE_FIELDS(playerId, roleName, roleLevel, allianceId, campId, encourageRate, encourageFlag, killNum, extraValue,
                score)
};

/// One row of the war's score ranking.
struct allianceScoreRank {
    uint32_t playerId{};
    uint16_t npcId{};
    std::string roleName;
    uint32_t score{};
    uint32_t rank{};
    std::string extraText;
    WIRE_FIELDS(playerId, npcId, roleName, score, rank, extraText)
};

/// One gate.
struct allianceBattleDoor {
    uint64_t allianceDoorId{};  ///< named by the repair request, 701
    uint32_t allianceId{};      ///< the owner
    uint8_t doorId{};
    uint16_t doorDurability{};
    WIRE_FIELDS(allianceDoorId, allianceId, doorId, doorDurability)
};

/// One line of a record, built from a notice template.
struct allianceBattleRecordContent {
    uint16_t noticeTplId{};
    std::vector<std::string> noticeParamRow;
    WIRE_FIELDS(noticeTplId, noticeParamRow)
};

/// One fight at a gate.
struct allianceBattleRecord {
    uint32_t allianceBattleRecordId{};  ///< request 711 asks for its detail
    uint8_t doorId{};
    uint16_t doorDurability{};  ///< after the fight
    uint16_t extraValue{};
    std::vector<allianceBattleRecordContent> recordContentRow;
    std::vector<allianceBattleRecordContent> recordContentRow2;  ///< shown after the first lines
    std::string fightReportId;                                   ///< empty: no report
    WIRE_FIELDS(allianceBattleRecordId, doorId, doorDurability, extraValue, recordContentRow, recordContentRow2,
                fightReportId)
};

/// A fighter in a record's detail.
struct battleMember {
    uint32_t playerId{};
    std::string roleName;
    uint16_t reportCount{};
    WIRE_FIELDS(playerId, roleName, reportCount)
};

/// One pairing in a record's detail.
struct battleVs {
    uint32_t firstPlayerId{};
    uint32_t secondPlayerId{};
    uint8_t firstWin{};  ///< 1: the first won; otherwise the second
    WIRE_FIELDS(firstPlayerId, secondPlayerId, firstWin)
};

/// The detail of one fight record: who met whom, and the gate's whole durability.
struct allianceBattleRecordDetail {
    std::vector<battleMember> battleMemberRow;
    std::vector<battleVs> battleVsRow;
    uint16_t doorDurabilityTotal{};  ///< for the report's result line: tip 82 when not 0, else tip 83
    uint32_t allianceBattleRecordId{};
    WIRE_FIELDS(battleMemberRow, battleVsRow, doorDurabilityTotal, allianceBattleRecordId)
};
