// The timed activities. Several of these arrive after the activity screen asks for an activity (request 411), and the
// screen then opens the matching view.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Activity.h"
#include "net/protocol/records/Notice.h"

/// The running activities (request 410).
struct SCmd410 : Message<410> {
    std::vector<playerActivity> playerActivityRow;
    WIRE_FIELDS(playerActivityRow)
};

/// The prize steps of one activity (request 411).
struct SCmd411 : Message<411> {
    std::vector<activityPrize> activityPrizeRow;
    uint16_t activityId{};
    WIRE_FIELDS(activityPrizeRow, activityId)
};

/// The flash-sale entries of one activity.
struct SCmd412 : Message<412> {
    std::vector<activityExchange> activityExchangeRow;
    uint16_t activityId{};
    WIRE_FIELDS(activityExchangeRow, activityId)
};

/// The fund's pool.
struct SCmd413 : Message<413> {
    uint32_t pool{};
    WIRE_FIELDS(pool)
};

/// The kitchen's drink-and-eat time.
struct SCmd414 : Message<414> {
    uint32_t timeRest{};  ///< seconds left of the drink-and-eat time
    uint8_t id{};
    WIRE_FIELDS(timeRest, id)
};

/// The stone-to-gold count.
struct SCmd417 : Message<417> {
    int8_t frequency{};
    WIRE_FIELDS(frequency)
};

struct SCmd418 : Result<418> {};  ///< claiming an activity's prize step

/// The prop won by turning the fund's wheel (request 419).
struct SCmd419 : Message<419> {
    uint16_t propId{};
    WIRE_FIELDS(propId)
};

struct SCmd420 : Result<420> {};  ///< buying a flash-sale or fund entry
struct SCmd421 : Result<421> {};  ///< an activity request

/// Gold received from the stone-to-gold exchange (request 422).
struct SCmd422 : Message<422> {
    uint32_t gold{};
    WIRE_FIELDS(gold)
};

struct SCmd423 : Result<423> {};  ///< an activity result, pushed

/// The position drawn on the bagua board (request 426).
struct SCmd426 : Message<426> {
    int8_t prizeId{};
    WIRE_FIELDS(prizeId)
};

/// The bagua draws made so far.
struct SCmd427 : Message<427> {
    std::vector<yaoJiangPrize> yaoJiangPrizeRow;
    WIRE_FIELDS(yaoJiangPrizeRow)
};

/// The worship props and the player's worship queues.
struct SCmd428 : Message<428> {
    std::vector<canBaiProp> canBaiPropRow;
    std::vector<canBaiQueue> canBaiQueueRow;
    WIRE_FIELDS(canBaiPropRow, canBaiQueueRow)
};

struct SCmd429 : Result<429> {};  ///< a worship invitation
struct SCmd430 : Result<430> {};  ///< cancelling a worship
struct SCmd431 : Result<431> {};  ///< accepting a worship invitation
struct SCmd432 : Result<432> {};  ///< redeeming a gift code

/// The fund's notice list (request 433), shown from the last entry to the first.
struct SCmd433 : Message<433> {
    std::vector<noticeTpl> noticeTplRow;
    WIRE_FIELDS(noticeTplRow)
};

/// The state of the rebate pack.
struct SCmd434 : Message<434> {
    uint8_t idCurrent{};
    uint8_t finish{};
    std::vector<uint8_t> idHistoryRow;
    std::vector<fanlibaoContent> fanlibaoContentRow;
    WIRE_FIELDS(idCurrent, finish, idHistoryRow, fanlibaoContentRow)
};

/// A notice list.
struct SCmd435 : Message<435> {
    std::vector<noticeTpl> noticeTplRow;
    WIRE_FIELDS(noticeTplRow)
};

/// The state of the level pack.
struct SCmd436 : Message<436> {
    uint8_t idCurrent{};
    std::vector<dengjibaoContent> dengjibaoContentRow;
    WIRE_FIELDS(idCurrent, dengjibaoContentRow)
};
