// Skill, beauty, attribute, buff, item and map messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/messages/RecordMessage.h"
#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Items.h"
#include "net/protocol/records/Role.h"

/// Skills to add to or update in the player's.
struct SCmd130 : Message<130> {
    std::vector<playerSkill> playerSkillRow;
    WIRE_FIELDS(playerSkillRow)
};

struct SCmd132 : Result<132> {};  // upgrading a skill
struct SCmd133 : Result<133> {};  // the second skill action

/// The skills in use.
struct SCmd134 : Message<134> {
    std::vector<playerSkillUse> playerSkillIdUseRow;
    WIRE_FIELDS(playerSkillIdUseRow)
};

/// Beauties to add, update or (beautyState 0) remove.
struct SCmd140 : Message<140> {
    std::vector<playerBeauty> playerBeautyRow;
    WIRE_FIELDS(playerBeautyRow)
};

struct SCmd141 : Result<141> {};  // sending a beauty into battle or back
struct SCmd142 : Result<142> {};  // the "chanmian" action

/// Raising a beauty's mood, with four attribute values.
struct SCmd143 : Message<143> {
    int8_t code{};
    std::string msg;
    uint32_t hit{};
    uint32_t unhit{};
    uint32_t block{};
    uint32_t unblock{};
    WIRE_FIELDS(code, msg, hit, unhit, block, unblock)
};

struct SCmd144 : Result<144> {};  // the palace action

/// The beauties placed for battle.
struct SCmd145 : Message<145> {
    std::vector<uint64_t> playerBeautyIds;
    WIRE_FIELDS(playerBeautyIds)
};

struct SCmd146 : Result<146> {};  // a dance
struct SCmd147 : Result<147> {};  // catching a beauty

/// The role's combat attributes.
struct SCmd150 : RecordMessage<150, playerAddition> {};

/// The active buffs.
struct SCmd160 : Message<160> {
    std::vector<playerBuff> playerBuffRow;
    WIRE_FIELDS(playerBuffRow)
};

/// Items to add to or update in the player's.
struct SCmd170 : Message<170> {
    std::vector<playerItem> playerItemRow;
    WIRE_FIELDS(playerItemRow)
};

struct SCmd171 : Result<171> {};  // strengthening an item
struct SCmd172 : Result<172> {};  // setting a gem
struct SCmd173 : Result<173> {};  // punching a socket
struct SCmd174 : Result<174> {};  // the strengthen screen's make request
struct SCmd175 : Result<175> {};  // raising an item's star level
struct SCmd176 : Result<176> {};  // taking a gem out

/// Opened maps to add or update.
struct SCmd190 : Message<190> {
    std::vector<playerMap> playerMapRow;
    WIRE_FIELDS(playerMapRow)
};

using ItemMessages =
    wire::Types<SCmd130, SCmd132, SCmd133, SCmd134, SCmd140, SCmd141, SCmd142, SCmd143, SCmd144, SCmd145, SCmd146,
                SCmd147, SCmd150, SCmd160, SCmd170, SCmd171, SCmd172, SCmd173, SCmd174, SCmd175, SCmd176, SCmd190>;
