// Requests of goals, activities, rewards, travel, elite bosses, beauty work, fights and friends.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Command.h"

/// Claim a reached goal.
struct CCmd401 : Request<401> {
    uint32_t playerGoalId{};
    WIRE_REQUEST_FIELDS(playerGoalId)
};

/// The activity list.
struct CCmd410 : Request<410> {};

/// The prize list of an activity.
struct CCmd411 : Request<411> {
    uint16_t activityId{};
    WIRE_REQUEST_FIELDS(activityId)
};

/// Claim one prize of an activity.
struct CCmd418 : Request<418> {
    uint16_t activityId{};
    uint32_t id{};
    WIRE_REQUEST_FIELDS(activityId, id)
};

/// Turn the fund wheel.
struct CCmd419 : Request<419> {};

/// Buy one item of an activity (flash sale, fund).
struct CCmd420 : Request<420> {
    uint16_t activityId{};
    uint16_t id{};
    WIRE_REQUEST_FIELDS(activityId, id)
};

/// Join an activity.
struct CCmd421 : Request<421> {
    uint16_t activityId{};
    WIRE_REQUEST_FIELDS(activityId)
};

/// Turn stone into gold.
struct CCmd422 : Request<422> {};

/// An action on one item of an activity, answered with a result code and text.
struct CCmd423 : Request<423> {
    uint16_t activityId{};
    uint16_t id{};
    WIRE_REQUEST_FIELDS(activityId, id)
};

/// Draw on the bagua board.
struct CCmd426 : Request<426> {};

/// Invite friends (their player ids as one text) to worship, with a prop kind.
struct CCmd429 : Request<429> {
    uint16_t propId{};
    std::string playerIdFriends;
    WIRE_REQUEST_FIELDS(propId, playerIdFriends)
};

/// Cancel the worship.
struct CCmd430 : Request<430> {};

/// Accept a worship invitation from a player.
struct CCmd431 : Request<431> {
    uint32_t playerId{};
    uint32_t queueId{};
    WIRE_REQUEST_FIELDS(playerId, queueId)
};

/// Redeem a gift code.
struct CCmd432 : Request<432> {
    std::string cardCode;
    WIRE_REQUEST_FIELDS(cardCode)
};

/// The fund's notice list.
struct CCmd433 : Request<433> {};

/// The offline rewards.
struct CCmd450 : Request<450> {};

/// Claim one reward.
struct CCmd451 : Request<451> {
    uint32_t playerRewardId{};
    WIRE_REQUEST_FIELDS(playerRewardId)
};

/// The online prize and its remaining time.
struct CCmd460 : Request<460> {};

/// Claim the online prize.
struct CCmd461 : Request<461> {};

/// The travel state.
struct CCmd470 : Request<470> {};

/// Throw the travel dice.
struct CCmd471 : Request<471> {};

/// Cancel the travel mission.
struct CCmd472 : Request<472> {};

/// Claim the travel mission's prize.
struct CCmd473 : Request<473> {};

/// The elite maps' prizes.
struct CCmd480 : Request<480> {};

/// Fight an elite map.
struct CCmd481 : Request<481> {
    uint32_t mapId{};
    WIRE_REQUEST_FIELDS(mapId)
};

/// Draw the prize at a position of a map prize board.
struct CCmd482 : Request<482> {
    uint64_t playerMapId{};
    uint8_t positionId{};
    WIRE_REQUEST_FIELDS(playerMapId, positionId)
};

/// Collect a map's drawn prizes.
struct CCmd483 : Request<483> {
    uint64_t playerMapId{};
    WIRE_REQUEST_FIELDS(playerMapId)
};

/// The beauty work list.
struct CCmd490 : Request<490> {};

/// Start a work with a prop count.
struct CCmd491 : Request<491> {
    uint16_t workId{};
    uint16_t propNum{};
    WIRE_REQUEST_FIELDS(workId, propNum)
};

/// Collect finished work.
struct CCmd492 : Request<492> {};

/// Cancel the work.
struct CCmd493 : Request<493> {};

/// Start a fight against a target on a map, of a fight kind.
struct CCmd500 : Request<500> {
    uint32_t targetId{};
    uint32_t mapId{};
    uint8_t type{};
    WIRE_REQUEST_FIELDS(targetId, mapId, type)
};

/// A stored fight report by its id (replay).
struct CCmd501 : Request<501> {
    std::string fightReportId;
    WIRE_REQUEST_FIELDS(fightReportId)
};

/// The beauty relations.
struct CCmd510 : Request<510> {};

/// Release one of the player's beauties.
struct CCmd511 : Request<511> {
    uint64_t playerBeautyId{};
    WIRE_REQUEST_FIELDS(playerBeautyId)
};

/// Buy a captured beauty back.
struct CCmd512 : Request<512> {
    uint64_t playerBeautyId{};
    WIRE_REQUEST_FIELDS(playerBeautyId)
};

/// The beauties that can be caught.
struct CCmd513 : Request<513> {};

/// Confirm the beauty-work protection dialog.
struct CCmd514 : Request<514> {};

/// The beauty-work protection state and time.
struct CCmd515 : Request<515> {};

/// Confirm message box kind 21.
struct CCmd516 : Request<516> {};

/// A new set of catchable beauties.
struct CCmd518 : Request<518> {};

/// The friend list.
struct CCmd520 : Request<520> {};

/// Add a friend by role name.
struct CCmd521 : Request<521> {
    std::string roleName;
    WIRE_REQUEST_FIELDS(roleName)
};

/// Agree to the friend request carried by a mail message.
struct CCmd522 : Request<522> {
    uint32_t playerMsgId{};
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// Delete a friend or an enemy.
struct CCmd523 : Request<523> {
    uint32_t playerId{};
    WIRE_REQUEST_FIELDS(playerId)
};

/// The enemy list.
struct CCmd524 : Request<524> {};

using ActivityRequests =
    wire::Types<CCmd401, CCmd410, CCmd411, CCmd418, CCmd419, CCmd420, CCmd421, CCmd422, CCmd423, CCmd426, CCmd429,
                CCmd430, CCmd431, CCmd432, CCmd433, CCmd450, CCmd451, CCmd460, CCmd461, CCmd470, CCmd471, CCmd472,
                CCmd473, CCmd480, CCmd481, CCmd482, CCmd483, CCmd490, CCmd491, CCmd492, CCmd493, CCmd500, CCmd501,
                CCmd510, CCmd511, CCmd512, CCmd513, CCmd514, CCmd515, CCmd516, CCmd518, CCmd520, CCmd521, CCmd522,
                CCmd523, CCmd524>;
