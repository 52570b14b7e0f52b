// Activities and prizes: running activities and their prize lists, online and offline prizes, travel, elite-map
// prizes, worship, escort queues and the rob list.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

class PlayerActivityState {
    // `Player::resetActivities` fills a separate object of this class. Deriving from it gives
    // access to protected members only through a `Player`, so the reset needs the friendship.
    friend class Player;

public:
    using BiaoQueueMap = std::map<uint32_t, playerBiaoQueue>;
    using InviteGuardMap = std::map<uint32_t, inviteGuard>;
    using ActivityPrizeMap = std::map<uint32_t, activityPrize>;
    using ActivityRow = std::vector<playerActivity>;
    using ExchangeMap = std::map<uint32_t, std::vector<activityExchange>>;
    using MapPrizeMap = std::map<uint64_t, playerMapPrize>;
    using RewardRow = std::vector<playerReward>;
    using RobRow = std::vector<playerRecommend>;
    using CanbaiPrizeRow = std::vector<canBaiProp>;
    using CanbaiQueueRow = std::vector<canBaiQueue>;

    // Each line makes a public get/set pair and a protected member, and leaves the access at
    // protected; a plain declaration added after one needs its own `public:`. The members are
    // initialized with empty braces, so numbers start at 0 and containers empty. The reset relies
    // on this for the fields it doesn't carry over. The non-const getter returns a reference, so a
    // caller can change the model without the setter.
    YAV_MODEL_FIELD(BiaoQueueMap, PlayerBiaoQueueMap)
    YAV_MODEL_FIELD(InviteGuardMap, InviteGuardMap)
    YAV_MODEL_FIELD(model::PrizeRow, LoginPrize)
    YAV_MODEL_FIELD(model::PrizeRow, SevenPrize)
    YAV_MODEL_FIELD(ActivityPrizeMap, ActivityPrizeMap)
    YAV_MODEL_FIELD(ActivityRow, PlayerActivity)
    YAV_MODEL_FIELD(ExchangeMap, PlayerActivityExchangeMap)
    /// [prize id, seconds left, local second received].
    YAV_MODEL_FIELD(model::Ids32, OnlinePrize)
    YAV_MODEL_FIELD(playerYouli, YouliInfo)
    YAV_MODEL_FIELD(playerYouli, PreYouliInfo)
    YAV_MODEL_FIELD(MapPrizeMap, PlayerMapPrizeMap)
    YAV_MODEL_FIELD(RewardRow, PlayerReward)
    YAV_MODEL_FIELD(model::PrizeRow, FirstRechargePrize)
    YAV_MODEL_FIELD(model::PrizeRow, RechargePrize)
    YAV_MODEL_FIELD(uint32_t, RechargePrizeTimeRest)
    YAV_MODEL_FIELD(int8_t, StoneToGoldNum)
    YAV_MODEL_FIELD(RobRow, RobList)
    YAV_MODEL_FIELD(CanbaiPrizeRow, CanbaiPrize)
    YAV_MODEL_FIELD(model::TimeMap16, CanbaiPropCdTimeMap)
    YAV_MODEL_FIELD(CanbaiQueueRow, CanbaiQueue)
    YAV_MODEL_FIELD(model::Ids32, CanbaiFriendList)
};
