// The alliance, the country, friends and enemies, and the players present on the town map.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

// One base part of Player, kept separate so that `resetSocial` can build a default one, copy over
// what must survive and assign it in a single step. Fields therefore need defaults that mean
// "nothing known". Player is a friend because its message handlers write the fields directly.
class PlayerSocialState {
    friend class Player;

public:
    using MissionAllianceMap = std::map<uint32_t, playerMissionAlliance>;
    using RecommendRow = std::vector<allianceRecommend>;
    using MemberRow = std::vector<allianceMember>;
    using MemberMap = std::map<uint32_t, allianceMember>;
    using BuildingRow = std::vector<allianceBuild>;
    using FriendMap = std::map<uint32_t, playerFriend>;
    using EnemyMap = std::map<uint32_t, playerEnemy>;
    using CountryBuildMap = std::map<uint32_t, countryBuild>;
    using RankDonateRow = std::vector<playerRankDonate>;
    using RankDonateMap = std::map<uint32_t, playerRankDonate>;
    using OnlineMap = std::map<uint32_t, roleShortInfo>;

    // The map is keyed by the mission's own id, not by a player's. The two fields after it
    // describe the mission this player accepted: they are set together when a row's `accepterId`
    // is the player, and both return to 0 when `removeMissionAlliance` is told of that id.
    YAV_MODEL_FIELD(MissionAllianceMap, PlayerMissionAllianceMap)
    YAV_MODEL_FIELD(uint32_t, MyMissionAllianceGotTime)
    YAV_MODEL_FIELD(uint32_t, MissionAllianceId)
    YAV_MODEL_FIELD(allianceInfo, PlayerAlliance)
    /// The local second at which the alliance record last arrived, for the alliance screen's countdown.
    YAV_MODEL_FIELD(uint32_t, AllianceReceivedTime)
    YAV_MODEL_FIELD(uint8_t, AlliancePositionId)
    YAV_MODEL_FIELD(uint32_t, AllianceMoney)
    YAV_MODEL_FIELD(RecommendRow, AllianceRecommend)
    YAV_MODEL_FIELD(MemberRow, AllianceMember)
    YAV_MODEL_FIELD(MemberMap, AllianceMemberMap)
    YAV_MODEL_FIELD(model::Ids32, AllianceApplied)
    YAV_MODEL_FIELD(BuildingRow, AllianceBuilding)
    YAV_MODEL_FIELD(playerAlliancePartyInfo, PlayerAlliancePartyInfo)
    YAV_MODEL_FIELD(FriendMap, PlayerFriendList)
    YAV_MODEL_FIELD(EnemyMap, PlayerEnemyList)
    YAV_MODEL_FIELD(countryBuild, CountryBuildInfo)
    YAV_MODEL_FIELD(CountryBuildMap, CountryBuildInfoMap)
    YAV_MODEL_FIELD(RankDonateRow, PlayerRankDonateRow)
    YAV_MODEL_FIELD(RankDonateMap, PlayerRankDonateMap)
    YAV_MODEL_FIELD(OnlineMap, OnlinePlayerMap)
};
