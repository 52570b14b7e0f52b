// The running copy of the alliance war of the player's alliance, filled from the war's messages.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/model/ModelStore.h"
#include "engine/base/Notifications.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/AllianceWar.h"

/// Announced, one drain after the message, when the fighting ends and when the war is gone.
inline constexpr const char* kAllianceWarOver = "ALLIANCE_WAR_OVER";
inline constexpr const char* kAllianceWarClear = "ALLIANCE_WAR_CLEAR";
/// Asks the model to fetch the gates and the score ranking.
inline constexpr const char* kAllianceWarSendCmd = "ALLIANCE_WAR_SEND_CMD";

class AllianceWarData {
public:
    using RestTimeMap = std::map<std::string, uint32_t>;
    using BattleRow = std::vector<allianceBattle>;
    using InfoRow = std::vector<allianceInfoBattle>;
    using IdRow = std::vector<uint32_t>;
    using DoorRow = std::vector<allianceBattleDoor>;
    using DoorMap = std::map<uint8_t, allianceBattleDoor>;
    using MemberMap = std::map<uint32_t, allianceBattleMember>;
    using CampMap = std::map<std::string, std::set<uint32_t>>;
    using ScoreRow = std::vector<allianceScoreRank>;
    using ScoreMap = std::map<uint32_t, allianceScoreRank>;
    using DetailMap = std::map<uint32_t, allianceBattleRecordDetail>;

    /// No war: the war list is empty. Otherwise the state of the current war, 0 to 4.
    static constexpr int kNoWar = -1;
    static constexpr int kFighting = 3;
    static constexpr int kOver = 4;

    static AllianceWarData* getIntance();
    /// Deletes the model with its observers; the next `getIntance` makes an empty one.
    static void purge();

    void init();

    int getWarState() const;
    /// The camp id that camp view 1 or 2 stands for: the declaring alliance's views are 1 and 2, the challenged one's
    /// the other way round. 0 with no war or for another view.
    int getWarCampId(int view) const;
    int selfDoorBreakValue() const { return breakValue(mAllianceBattleDoorSelfMap); }
    int otherDoorBreakValue() const { return breakValue(mAllianceBattleDoorOtherMap); }
    int getSelfDoorNaiJiu() const { return durability(mAllianceBattleDoorSelfMap); }
    int getOtherDoorNaiJiu() const { return durability(mAllianceBattleDoorOtherMap); }
    int getFightingSelfDoorId() const { return fightingDoor(mAllianceBattleDoorSelfMap); }
    int getFightingOtherDoorId() const { return fightingDoor(mAllianceBattleDoorOtherMap); }
    int playerSocer() const;
    allianceBattleRecordDetail& getCurAllianceBattleRecordDetail();

    void resetAllianceWarData();
    void resetAllianceWarScoreData();
    void removeEventLister() { mObservers.clear(); }

    static DetailMap& recordDetails() { return mAllianceBattleRecordDetailMap; }

    YAV_MODEL_FIELD(uint8_t, CampId)
    YAV_MODEL_FIELD(RestTimeMap, RestTimeHelperMap)
    YAV_MODEL_FIELD(BattleRow, AllianceBattleRow)
    YAV_MODEL_FIELD(allianceInfoBattle, AllianceInfoBattleSelf)
    YAV_MODEL_FIELD(allianceInfoBattle, AllianceInfoBattleOther)
    YAV_MODEL_FIELD(InfoRow, AllianceInfoBattleRow)
    YAV_MODEL_FIELD(IdRow, AllianceIdEnemyRow)
    YAV_MODEL_FIELD(DoorRow, AllianceBattleDoorRow)
    YAV_MODEL_FIELD(DoorMap, AllianceBattleDoorSelfMap)
    YAV_MODEL_FIELD(DoorMap, AllianceBattleDoorOtherMap)
    YAV_MODEL_FIELD(MemberMap, AllianceBattleMemberMap)
    YAV_MODEL_FIELD(CampMap, AllianceBattleMemberCampSelfMap)
    YAV_MODEL_FIELD(CampMap, AllianceBattleMemberCampOtherMap)
    YAV_MODEL_FIELD(uint32_t, CurAllianceBattleRecordDetailId)
    YAV_MODEL_FIELD(allianceScoreRank, PlayerAllianceScoreRank)
    YAV_MODEL_FIELD(ScoreRow, AllianceScoreRankRow)
    YAV_MODEL_FIELD(ScoreMap, AllianceScoreRankMap)

private:
    void onWars(const SCmd680* message);
    void onChallengeable(const SCmd681* message);
    void onEnemies(const SCmd682* message);
    void onMembers(const SCmd690* message);
    void onScoreRank(const SCmd694* message);
    void onDoors(const SCmd700* message);
    void onRecordDetail(const SCmd711* message);
    void sendCmd();

    /// Whether the player's alliance declared the current war.
    bool playerDeclared() const;
    static int breakValue(const DoorMap& doors);
    static int durability(const DoorMap& doors);
    static int fightingDoor(const DoorMap& doors);

    static inline DetailMap mAllianceBattleRecordDetailMap;
    engine::Observers mObservers;
};
