// The player's alliance: its state, browsing, money, call, members, buildings and feast, and the answers to the
// alliance requests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Alliance.h"

/// The player's alliance (request 530): one record, not a list.
struct SCmd530 : Message<530> {
    allianceInfo allianceInfoRow;
    WIRE_FIELDS(allianceInfoRow)
};

struct SCmd531 : Result<531> {};  ///< creating an alliance
struct SCmd532 : Result<532> {};  ///< changing the introduction
struct SCmd533 : Result<533> {};  ///< accusing the leader
struct SCmd534 : Result<534> {};  ///< handing the leadership to a member
struct SCmd535 : Result<535> {};  ///< dissolving the alliance
struct SCmd536 : Result<536> {};  ///< cancelling the accusation

/// Alliances offered for browsing (request 537).
struct SCmd537 : Message<537> {
    std::vector<allianceRecommend> allianceRecommendRow;
    WIRE_FIELDS(allianceRecommendRow)
};

struct SCmd538 : Result<538> {};  ///< donating alliance money

/// The alliance money: one record, not a list.
struct SCmd540 : Message<540> {
    allianceResource allianceResourceRow;
    WIRE_FIELDS(allianceResourceRow)
};

struct SCmd541 : Result<541> {};  ///< sending an alliance call

/// The alliance's members (request 550); removals come with message 555.
struct SCmd550 : Message<550> {
    std::vector<allianceMember> allianceMemberRow;
    WIRE_FIELDS(allianceMemberRow)
};

struct SCmd552 : Result<552> {};  ///< expelling a member
struct SCmd553 : Result<553> {};  ///< leaving the alliance
struct SCmd554 : Result<554> {};  ///< raising or lowering a member's position

/// Players who are no longer members; the player's own id means the player is out.
struct SCmd555 : Message<555> {
    std::vector<uint32_t> playerIdRow;
    WIRE_FIELDS(playerIdRow)
};

/// The alliances the player has applied to. A list, in spite of its name.
struct SCmd560 : Message<560> {
    std::vector<uint32_t> allianceId;
    WIRE_FIELDS(allianceId)
};

struct SCmd561 : Result<561> {};  ///< applying to an alliance
struct SCmd563 : Result<563> {};  ///< agreeing to an alliance mail of kind 2
struct SCmd564 : Result<564> {};  ///< ignoring an alliance mail of kind 2

/// The buildings of the player's alliance (request 570).
struct SCmd570 : Message<570> {
    std::vector<allianceBuild> allianceBuildRow;
    WIRE_FIELDS(allianceBuildRow)
};

struct SCmd571 : Result<571> {};  ///< upgrading a building with alliance money
struct SCmd581 : Result<581> {};  ///< inviting a player to the alliance
struct SCmd582 : Result<582> {};  ///< agreeing to an alliance mail of kind 3
struct SCmd583 : Result<583> {};  ///< ignoring an alliance mail of kind 3

/// The alliance feast (request 670).
struct SCmd670 : Message<670> {
    uint32_t allianceId{};  ///< the alliance holding it; 0: no feast running
    uint8_t partyId{};      ///< a row of the feast table
    uint32_t playerId{};    ///< the host
    std::string roleName;
    uint32_t restTime{};  ///< seconds left
    uint8_t tasteFlag{};  ///< whether the player has eaten
    WIRE_FIELDS(allianceId, partyId, playerId, roleName, restTime, tasteFlag)
};

struct SCmd671 : Result<671> {};  ///< holding a feast
struct SCmd672 : Result<672> {};  ///< eating at the feast
struct SCmd673 : Result<673> {};  ///< cancelling the feast
