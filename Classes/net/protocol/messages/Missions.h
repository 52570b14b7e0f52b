// Mission, tech, counter, prop and arena messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/messages/RecordMessage.h"
#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Missions.h"

/// Missions to add or update.
struct SCmd200 : Message<200> {
    std::vector<playerMission> playerMissionRow;
    WIRE_FIELDS(playerMissionRow)
};

/// The result of a mission step, for that mission.
struct SCmd201 : Message<201> {
    uint32_t playerMissionId{};
    int8_t code{};
    std::string msg;
    WIRE_FIELDS(playerMissionId, code, msg)
};

struct SCmd202 : Message<202> {
    uint32_t playerMissionId{};
    int8_t code{};
    std::string msg;
    WIRE_FIELDS(playerMissionId, code, msg)
};

/// One tech and its level.
struct SCmd210 : RecordMessage<210, playerTech> {};

struct SCmd211 : Result<211> {};  // a tech cell's tech button
struct SCmd212 : Result<212> {};  // raising a tech's level

/// The game's contact data.
struct SCmd220 : Message<220> {
    std::string contactPhone;
    std::string contactQq;
    std::string contactOfficialWebsite;
    WIRE_FIELDS(contactPhone, contactQq, contactOfficialWebsite)
};

/// The current announcements.
struct SCmd230 : Message<230> {
    std::vector<announcement> announcementRow;
    WIRE_FIELDS(announcementRow)
};

/// The daily counters.
struct SCmd240 : Message<240> {
    std::vector<playerCdNum> playerCdNumRow;
    WIRE_FIELDS(playerCdNumRow)
};

struct SCmd241 : Result<241> {};  // the first kind of counter request
struct SCmd242 : Result<242> {};  // the second kind

/// The cooldowns.
struct SCmd250 : Message<250> {
    std::vector<playerCd> playerCdRow;
    WIRE_FIELDS(playerCdRow)
};

/// Prop stacks to add, update or (propNum 0) remove.
struct SCmd260 : Message<260> {
    std::vector<playerProp> playerPropRow;
    WIRE_FIELDS(playerPropRow)
};

struct SCmd261 : Result<261> {};  // composing gems
struct SCmd262 : Result<262> {};  // using a prop
struct SCmd263 : Result<263> {};  // selling a prop
struct SCmd264 : Result<264> {};  // buying a prop
struct SCmd265 : Result<265> {};  // exchanging props

/// The arena opponents offered.
struct SCmd270 : Message<270> {
    std::vector<playerArena> playerArenaRow;
    WIRE_FIELDS(playerArenaRow)
};

/// The arena history.
struct SCmd271 : Message<271> {
    std::vector<arenaRecord> arenaRecordRow;
    WIRE_FIELDS(arenaRecordRow)
};

struct SCmd280 : Result<280> {};  // arena request 280

/// Time left until the arena prize.
struct SCmd281 : Message<281> {
    uint32_t prizeRestTime{};
    WIRE_FIELDS(prizeRestTime)
};

/// The prop ids of the ruby-guess game.
struct SCmd290 : Message<290> {
    std::vector<uint16_t> arrPropId;
    WIRE_FIELDS(arrPropId)
};

struct SCmd291 : Result<291> {};  // ruby-guess request 291
struct SCmd292 : Result<292> {};  // ruby-guess request 292; never decoded by number

using MissionMessages = wire::Types<SCmd200, SCmd201, SCmd202, SCmd210, SCmd211, SCmd212, SCmd220, SCmd230, SCmd240,
                                    SCmd241, SCmd242, SCmd250, SCmd260, SCmd261, SCmd262, SCmd263, SCmd264, SCmd265,
                                    SCmd270, SCmd271, SCmd280, SCmd281, SCmd290, SCmd291>;
