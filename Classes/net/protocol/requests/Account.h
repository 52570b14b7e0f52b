// Requests of the system, the account, the role, skills, beauties and items.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Command.h"

/// Report a client problem of a kind, with a text (message 1 is the server's error and notice message).
struct CCmd1 : Request<1> {
    int8_t bugType{};
    std::string msg;
    WIRE_REQUEST_FIELDS(bugType, msg)
};

/// Version check for the client's version text.
struct CCmd10 : Request<10> {
    std::string clientVersion;
    WIRE_REQUEST_FIELDS(clientVersion)
};

/// Exchange one JSON text.
struct CCmd20 : Request<20> {
    std::string jsonRow;
    WIRE_REQUEST_FIELDS(jsonRow)
};

/// The content to share: by share id (then shareType 0) or by share channel (then shareId 0).
struct CCmd30 : Request<30> {
    uint16_t shareId{};
    uint16_t shareType{};
    WIRE_REQUEST_FIELDS(shareId, shareType)
};

/// Report a share.
struct CCmd31 : Request<31> {
    uint16_t shareId{};
    uint8_t shareRes{};
    uint8_t shareChannel{};
    WIRE_REQUEST_FIELDS(shareId, shareRes, shareChannel)
};

/// Log in.
struct CCmd100 : Request<100> {
    std::string playerAccount;
    std::string sessionId;
    uint8_t playerAccountType{};
    std::string deviceUuid;
    uint16_t companyId{};
    uint16_t platformType{};
    uint32_t appRefererId{};
    std::string appVersion;
    std::string deviceResolution;
    WIRE_REQUEST_FIELDS(playerAccount, sessionId, playerAccountType, deviceUuid, companyId, platformType, appRefererId,
                        appVersion, deviceResolution)
};

/// Enter the game with the account's role.
struct CCmd101 : Request<101> {};

/// Create the role: figure, name, account and account type.
struct CCmd102 : Request<102> {
    uint16_t npcGender{};
    std::string roleName;
    std::string playerAccount;
    uint8_t playerAccountType{};
    WIRE_REQUEST_FIELDS(npcGender, roleName, playerAccount, playerAccountType)
};

/// A random role name for a gender.
struct CCmd103 : Request<103> {
    uint8_t nameGender{};
    WIRE_REQUEST_FIELDS(nameGender)
};

/// Authenticate the TCP connection with the stored cookie key.
struct CCmd104 : Request<104> {
    std::string cookie;
    WIRE_REQUEST_FIELDS(cookie)
};

/// Register or bind an account.
struct CCmd105 : Request<105> {
    uint16_t companyId{};
    std::string playerAccount;
    std::string password;
    std::string mobile;
    std::string playerAccountBind;
    WIRE_REQUEST_FIELDS(companyId, playerAccount, password, mobile, playerAccountBind)
};

/// The game-server list.
struct CCmd106 : Request<106> {
    uint16_t companyId{};
    WIRE_REQUEST_FIELDS(companyId)
};

/// Log in with account and password.
struct CCmd107 : Request<107> {
    uint16_t companyId{};
    std::string playerAccount;
    std::string password;
    WIRE_REQUEST_FIELDS(companyId, playerAccount, password)
};

/// The role's base data.
struct CCmd110 : Request<110> {};

/// Promotion to the next official rank.
struct CCmd111 : Request<111> {};

/// The role's level with its attribute ranges.
struct CCmd112 : Request<112> {};

/// Choose the role's first weapon.
struct CCmd113 : Request<113> {
    uint16_t itemId{};
    WIRE_REQUEST_FIELDS(itemId)
};

/// Another player's details.
struct CCmd114 : Request<114> {
    uint32_t playerId{};
    WIRE_REQUEST_FIELDS(playerId)
};

/// Role names for a text of player ids.
struct CCmd115 : Request<115> {
    std::string playerIds;
    WIRE_REQUEST_FIELDS(playerIds)
};

/// Start meditation.
struct CCmd116 : Request<116> {};

/// One practice step.
struct CCmd117 : Request<117> {};

/// The role's resources.
struct CCmd120 : Request<120> {};

/// Shake the money tree (silver for gold).
struct CCmd121 : Request<121> {};

/// Buy energy, with a count.
struct CCmd122 : Request<122> {
    uint16_t energyNum{};
    WIRE_REQUEST_FIELDS(energyNum)
};

/// The skill list.
struct CCmd130 : Request<130> {};

/// Upgrade one of the player's skills.
struct CCmd132 : Request<132> {
    uint64_t playerSkillId{};
    WIRE_REQUEST_FIELDS(playerSkillId)
};

/// A second action on one of the player's skills, answered with a result code and text.
struct CCmd133 : Request<133> {
    uint64_t playerSkillId{};
    WIRE_REQUEST_FIELDS(playerSkillId)
};

/// The beauty list.
struct CCmd140 : Request<140> {};

/// Set a beauty's battle state, replacing another beauty.
struct CCmd141 : Request<141> {
    uint64_t playerBeautyId{};
    uint8_t beautyState{};
    uint64_t playerBeautyIdReplace{};
    WIRE_REQUEST_FIELDS(playerBeautyId, beautyState, playerBeautyIdReplace)
};

/// The beauty screen's chanmian-button action on one beauty.
struct CCmd142 : Request<142> {
    uint64_t playerBeautyId{};
    WIRE_REQUEST_FIELDS(playerBeautyId)
};

/// Raise a beauty's mood.
struct CCmd143 : Request<143> {
    uint64_t playerBeautyId{};
    WIRE_REQUEST_FIELDS(playerBeautyId)
};

/// The beauty screen's palace action for a beauty kind.
struct CCmd144 : Request<144> {
    uint8_t beautyId{};
    WIRE_REQUEST_FIELDS(beautyId)
};

/// The beauties placed in battle.
struct CCmd145 : Request<145> {};

/// A dance action with a beauty: kind, paid with gold or not.
struct CCmd146 : Request<146> {
    uint64_t playerBeautyId{};
    uint8_t type{};
    uint8_t goldFlag{};
    WIRE_REQUEST_FIELDS(playerBeautyId, type, goldFlag)
};

/// Catch a beauty of a kind.
struct CCmd147 : Request<147> {
    uint8_t beautyId{};
    WIRE_REQUEST_FIELDS(beautyId)
};

/// The player's items.
struct CCmd170 : Request<170> {};

/// Strengthen one of the player's items, with a kind.
struct CCmd171 : Request<171> {
    uint32_t playerItemId{};
    int16_t typeId{};
    WIRE_REQUEST_FIELDS(playerItemId, typeId)
};

/// Set a gem (one of the player's props) into a socket of an item.
struct CCmd172 : Request<172> {
    uint32_t playerItemId{};
    uint64_t playerPropId{};
    int8_t positionId{};
    WIRE_REQUEST_FIELDS(playerItemId, playerPropId, positionId)
};

/// Punch a socket of a kind at a position of an item.
struct CCmd173 : Request<173> {
    uint32_t playerItemId{};
    int16_t boreTypeId{};
    int8_t positionId{};
    WIRE_REQUEST_FIELDS(playerItemId, boreTypeId, positionId)
};

/// Make an item from a prop kind.
struct CCmd174 : Request<174> {
    int16_t propId{};
    WIRE_REQUEST_FIELDS(propId)
};

/// Raise an item's star level.
struct CCmd175 : Request<175> {
    uint32_t playerItemId{};
    WIRE_REQUEST_FIELDS(playerItemId)
};

/// Take the gem out of a socket.
struct CCmd176 : Request<176> {
    uint32_t playerItemId{};
    int8_t positionId{};
    WIRE_REQUEST_FIELDS(playerItemId, positionId)
};

/// The player's opened maps.
struct CCmd190 : Request<190> {};

using AccountRequests =
    wire::Types<CCmd1, CCmd10, CCmd20, CCmd30, CCmd31, CCmd100, CCmd101, CCmd102, CCmd103, CCmd104, CCmd105, CCmd106,
                CCmd107, CCmd110, CCmd111, CCmd112, CCmd113, CCmd114, CCmd115, CCmd116, CCmd117, CCmd120, CCmd121,
                CCmd122, CCmd130, CCmd132, CCmd133, CCmd140, CCmd141, CCmd142, CCmd143, CCmd144, CCmd145, CCmd146,
                CCmd147, CCmd170, CCmd171, CCmd172, CCmd173, CCmd174, CCmd175, CCmd176, CCmd190>;
