// The timed activities: list, prize steps, flash sale, bagua draw, worship, rebate and level packs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

/// One running activity.
struct playerActivity {
    uint16_t activityId{};
    uint32_t badgeCount{};  ///< shown on the activity's entry; 0 hides it
    uint32_t timeRest{};    ///< seconds until the activity ends, as of the list's arrival
    std::string timeBegin;
    std::string timeEnd;
    WIRE_FIELDS(activityId, badgeCount, timeRest, timeBegin, timeEnd)
};

/// One prize step of an activity, such as a login day. A step that is not listed is not reached yet.
struct activityPrize {
    uint16_t prizeId{};    ///< request 418 claims the step by it
    uint8_t prizeState{};  ///< 1: can be claimed, 2: claimed
    WIRE_FIELDS(prizeId, prizeState)
};

/// One flash-sale entry.
struct activityExchange {
    uint16_t exchangeId{};
    uint32_t exchangeNum{};  ///< times taken, against the entry's "max_num"
    WIRE_FIELDS(exchangeId, exchangeNum)
};

/// One bagua draw already made.
struct yaoJiangPrize {
    uint8_t prizeId{};    ///< the position drawn on the board of eight
    uint32_t drawDate{};  ///< the day of the draw as the decimal number YYYYMMDD
    WIRE_FIELDS(prizeId, drawDate)
};

/// One worship prop.
struct canBaiProp {
    uint16_t propId{};
    uint32_t cdTime{};  ///< seconds until it can be used again; 0: ready
    WIRE_FIELDS(propId, cdTime)
};

/// One invited friend in a worship queue.
struct canBaiFriend {
    std::string roleName;
    uint8_t assistState{};  ///< 1: has helped
    WIRE_FIELDS(roleName, assistState)
};

/// One worship queue of the player.
struct canBaiQueue {
    uint32_t queueId{};  ///< request 431 accepts an invitation by it
    uint16_t propId{};
    uint8_t queueState{};  ///< 0 while the invitations are pending
    std::vector<canBaiFriend> canBaiFriendRow;
    WIRE_FIELDS(queueId, propId, queueState, canBaiFriendRow)
};

/// One entry of the rebate pack.
struct fanlibaoContent {
    uint8_t contentId{};
    std::string contentText;
    uint32_t contentValue{};
    uint8_t contentFlag{};
    WIRE_FIELDS(contentId, contentText, contentValue, contentFlag)
};

/// One entry of the level pack.
struct dengjibaoContent {
    uint8_t contentId{};
    uint8_t contentValue{};
    WIRE_FIELDS(contentId, contentValue)
};
