// The alliance war. The alliance-war model hears the data messages first.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/RecordMessage.h"
#include "net/protocol/messages/Result.h"
#include "net/protocol/records/AllianceWar.h"

/// The wars of the player's alliance (request 680); the first is the current war, and an empty list means none.
struct SCmd680 : Message<680> {
    std::vector<allianceBattle> allianceBattleRow;
    WIRE_FIELDS(allianceBattleRow)
};

/// Alliances that can be challenged (request 681).
struct SCmd681 : Message<681> {
    std::vector<allianceInfoBattle> allianceInfoBattleRow;
    WIRE_FIELDS(allianceInfoBattleRow)
};

/// The enemy alliances.
struct SCmd682 : Message<682> {
    std::vector<uint32_t> allianceIdEnemyRow;
    WIRE_FIELDS(allianceIdEnemyRow)
};

struct SCmd684 : Result<684> {};  ///< declaring war on an alliance
struct SCmd685 : Result<685> {};  ///< accepting or refusing a declaration

/// Members taking part in the war (request 690).
struct SCmd690 : Message<690> {
    std::vector<allianceBattleMember> allianceBattleMemberRow;
    WIRE_FIELDS(allianceBattleMemberRow)
};

struct SCmd692 : Result<692> {};  ///< encouraging the war side
struct SCmd693 : Result<693> {};  ///< request 693, from the war information screen

/// The war's score ranking (request 694).
struct SCmd694 : Message<694> {
    std::vector<allianceScoreRank> allianceScoreRankRow;
    WIRE_FIELDS(allianceScoreRankRow)
};

/// The gates of both sides (request 700).
struct SCmd700 : Message<700> {
    std::vector<allianceBattleDoor> allianceBattleDoorRow;
    WIRE_FIELDS(allianceBattleDoorRow)
};

/// The fights at the gates of one camp (request 710).
struct SCmd710 : Message<710> {
    std::vector<allianceBattleRecord> allianceBattleRecordRow;
    WIRE_FIELDS(allianceBattleRecordRow)
};

/// The detail of one record (request 711).
struct SCmd711 : RecordMessage<711, allianceBattleRecordDetail> {};
