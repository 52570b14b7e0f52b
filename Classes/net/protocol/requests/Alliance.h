// Requests of the alliance, daily missions, mail, robbing, recharge, the country, alliance missions and the feast.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Command.h"

/// The player's alliance.
struct CCmd530 : Request<530> {};

/// Found an alliance with a name and a logo.
struct CCmd531 : Request<531> {
    std::string allianceName;
    uint8_t allianceLogoId{};
    WIRE_REQUEST_FIELDS(allianceName, allianceLogoId)
};

/// Change the alliance's introduction text.
struct CCmd532 : Request<532> {
    std::string intro;
    WIRE_REQUEST_FIELDS(intro)
};

/// Accuse the alliance leader.
struct CCmd533 : Request<533> {};

/// Hand the alliance leadership to a member.
struct CCmd534 : Request<534> {
    uint32_t playerId{};
    WIRE_REQUEST_FIELDS(playerId)
};

/// Dissolve the alliance.
struct CCmd535 : Request<535> {};

/// Cancel the accusation.
struct CCmd536 : Request<536> {};

/// The recommended alliances to browse.
struct CCmd537 : Request<537> {};

/// Donate an amount of alliance money.
struct CCmd538 : Request<538> {
    uint32_t playerAllianceMoney{};
    WIRE_REQUEST_FIELDS(playerAllianceMoney)
};

/// The alliance money.
struct CCmd540 : Request<540> {};

/// Send an alliance call with a slogan.
struct CCmd541 : Request<541> {
    uint8_t sloganId{};
    WIRE_REQUEST_FIELDS(sloganId)
};

/// The alliance members.
struct CCmd550 : Request<550> {};

/// Expel a member from the alliance.
struct CCmd552 : Request<552> {
    uint32_t playerId{};
    WIRE_REQUEST_FIELDS(playerId)
};

/// Leave the alliance.
struct CCmd553 : Request<553> {};

/// Set a member's alliance position (raise or lower).
struct CCmd554 : Request<554> {
    uint32_t playerId{};
    uint8_t positionId{};
    WIRE_REQUEST_FIELDS(playerId, positionId)
};

/// The ids of the alliances the player has applied to.
struct CCmd560 : Request<560> {};

/// Apply to join an alliance.
struct CCmd561 : Request<561> {
    uint32_t allianceId{};
    WIRE_REQUEST_FIELDS(allianceId)
};

/// Agree to the alliance mail message of kind 2.
struct CCmd563 : Request<563> {
    uint32_t playerMsgId{};
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// Ignore the alliance mail message of kind 2.
struct CCmd564 : Request<564> {
    uint32_t playerMsgId{};
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// The alliance buildings.
struct CCmd570 : Request<570> {};

/// Put an amount of alliance money into a building.
struct CCmd571 : Request<571> {
    uint32_t allianceBuildId{};
    uint32_t playerAllianceMoney{};
    WIRE_REQUEST_FIELDS(allianceBuildId, playerAllianceMoney)
};

/// Invite a player into the alliance by role name.
struct CCmd581 : Request<581> {
    std::string roleName;
    WIRE_REQUEST_FIELDS(roleName)
};

/// Agree to the alliance mail message of kind 3.
struct CCmd582 : Request<582> {
    uint32_t playerMsgId{};
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// Ignore the alliance mail message of kind 3.
struct CCmd583 : Request<583> {
    uint32_t playerMsgId{};
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// The daily missions.
struct CCmd590 : Request<590> {};

/// Refresh the daily missions, paying gold or not.
struct CCmd591 : Request<591> {
    uint8_t goldFlag{};
    WIRE_REQUEST_FIELDS(goldFlag)
};

/// Accept a daily mission.
struct CCmd592 : Request<592> {
    uint32_t playerMissionDayId{};
    WIRE_REQUEST_FIELDS(playerMissionDayId)
};

/// Claim a daily mission's prize.
struct CCmd593 : Request<593> {
    uint32_t playerMissionDayId{};
    WIRE_REQUEST_FIELDS(playerMissionDayId)
};

/// Give up a daily mission.
struct CCmd594 : Request<594> {
    uint32_t playerMissionDayId{};
    WIRE_REQUEST_FIELDS(playerMissionDayId)
};

/// The mail list.
struct CCmd610 : Request<610> {};

/// Mark a mail as read.
struct CCmd611 : Request<611> {
    uint32_t playerMsgId{};
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// Send a mail with a title and a content to a player.
struct CCmd612 : Request<612> {
    uint32_t playerId{};
    std::string msgTitle;
    std::string msgContent;
    WIRE_REQUEST_FIELDS(playerId, msgTitle, msgContent)
};

/// Delete mails (their ids as one text).
struct CCmd613 : Request<613> {
    std::string playerMsgId;
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// Take a mail's attachment.
struct CCmd614 : Request<614> {
    uint32_t playerMsgId{};
    WIRE_REQUEST_FIELDS(playerMsgId)
};

/// Players to rob for a material.
struct CCmd620 : Request<620> {
    int16_t propId{};
    WIRE_REQUEST_FIELDS(propId)
};

/// Raise the rob success rate.
struct CCmd621 : Request<621> {};

/// A new list of players to rob for a material.
struct CCmd622 : Request<622> {
    int16_t propId{};
    WIRE_REQUEST_FIELDS(propId)
};

/// The result of an in-game purchase, by its order serial.
struct CCmd630 : Request<630> {
    std::string cooOrderSerial;
    WIRE_REQUEST_FIELDS(cooOrderSerial)
};

/// Create a recharge order for a goods row, with an extra parameter text.
struct CCmd631 : Request<631> {
    int8_t goodsId{};
    std::string paramExt;
    WIRE_REQUEST_FIELDS(goodsId, paramExt)
};

/// Choose a country.
struct CCmd641 : Request<641> {
    int8_t countryId{};
    WIRE_REQUEST_FIELDS(countryId)
};

/// The country buildings.
struct CCmd650 : Request<650> {};

/// Donate an amount of country money.
struct CCmd651 : Request<651> {
    uint32_t playerCountryMoney{};
    WIRE_REQUEST_FIELDS(playerCountryMoney)
};

/// The alliance missions.
struct CCmd660 : Request<660> {};

/// Publish alliance missions of a quality.
struct CCmd661 : Request<661> {
    uint8_t missionQuality{};
    WIRE_REQUEST_FIELDS(missionQuality)
};

/// Accept an alliance mission.
struct CCmd662 : Request<662> {
    uint32_t playerMissionAllianceId{};
    WIRE_REQUEST_FIELDS(playerMissionAllianceId)
};

/// Claim an alliance mission's prize.
struct CCmd663 : Request<663> {
    uint32_t playerMissionAllianceId{};
    WIRE_REQUEST_FIELDS(playerMissionAllianceId)
};

/// Cancel an alliance mission.
struct CCmd664 : Request<664> {
    uint32_t playerMissionAllianceId{};
    WIRE_REQUEST_FIELDS(playerMissionAllianceId)
};

/// An alliance mission action sent when the mission tip opens in one of its states.
struct CCmd666 : Request<666> {
    uint32_t playerMissionAllianceId{};
    WIRE_REQUEST_FIELDS(playerMissionAllianceId)
};

/// The alliance mission history notices.
struct CCmd667 : Request<667> {};

/// The alliance feast state.
struct CCmd670 : Request<670> {};

/// Hold an alliance feast of a kind.
struct CCmd671 : Request<671> {
    uint8_t partyId{};
    WIRE_REQUEST_FIELDS(partyId)
};

/// Eat at the alliance feast.
struct CCmd672 : Request<672> {};

/// End the alliance feast.
struct CCmd673 : Request<673> {};

using AllianceRequests =
    wire::Types<CCmd530, CCmd531, CCmd532, CCmd533, CCmd534, CCmd535, CCmd536, CCmd537, CCmd538, CCmd540, CCmd541,
                CCmd550, CCmd552, CCmd553, CCmd554, CCmd560, CCmd561, CCmd563, CCmd564, CCmd570, CCmd571, CCmd581,
                CCmd582, CCmd583, CCmd590, CCmd591, CCmd592, CCmd593, CCmd594, CCmd610, CCmd611, CCmd612, CCmd613,
                CCmd614, CCmd620, CCmd621, CCmd622, CCmd630, CCmd631, CCmd641, CCmd650, CCmd651, CCmd660, CCmd661,
                CCmd662, CCmd663, CCmd664, CCmd666, CCmd667, CCmd670, CCmd671, CCmd672, CCmd673>;
