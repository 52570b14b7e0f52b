// The stand-in world's alliance wars: one for each pair of alliances that a challenge has joined, run on the
// server's clock from the challenge to the result. Plain data; the handlers and the clock's event are in
// features/alliancewar.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "net/protocol/records/AllianceWar.h"
#include "net/protocol/records/Fight.h"

namespace devserver {

/// How a war runs. Tests make the times small.
struct AllianceWarRules {
    int64_t answerAfter = 60;   ///< a made-up leader answers a challenge this long after it came
    int64_t startAfter = 300;   ///< from the acceptance to the first blow
    int64_t protectFor = 3600;  ///< a refusal protects the refusing alliance this long
    int64_t roundEvery = 60;    ///< R: seconds between rounds
    int rounds = 20;            ///< K: the war ends after this many rounds
    int64_t clearAfter = 600;   ///< an ended war is shown this long, then forgotten
    /// A repair's price in gold for the points asked, the price the screens show (the scripts' repairDoorGold):
    /// this many times one more than the points.
    uint32_t repairGold = 10;
    /// One inspiration: its price in yueli or in gold (the scripts' encourageBattleYueli and encourageBattleGold),
    /// the bonus it adds and the most a member can have, in percent.
    uint32_t inspireYueli = 200;
    uint32_t inspireGold = 10;
    uint8_t inspireStep = 5;
    uint8_t inspireLimit = 50;
    /// The damage boost: its price in gold (the scripts' enhanceDamageGold) and the damage it adds to a round.
    uint32_t boostGold = 20;
    int boostDamage = 3;
};

/// The prize of the war's score ranks: ranks `from` to `to` take `count` of prop `propId`, as the score prize table
/// of the sample pack has it.
struct AllianceWarRankPrize {
    uint32_t from;
    uint32_t to;
    uint16_t propId;
    uint32_t count;
};
inline constexpr AllianceWarRankPrize kAllianceWarRankPrizes[] = {
    {1, 1, 2002, 2}, {2, 3, 2001, 3}, {4, 10, 3001, 5}, {11, 30, 1301, 2}};

/// The gates every alliance defends, by table id, with their full durability.
struct AllianceWarGate {
    uint8_t doorId;
    uint16_t durability;
};
inline constexpr AllianceWarGate kAllianceWarGates[] = {{11, 120}, {12, 100}, {13, 80}};

/// One war. Server camps: 1 stands at the challenger's gates, 2 at the defender's.
struct AllianceWar {
    allianceBattle battle;
    int64_t answerAt = 0;  ///< when a made-up leader answers (0: a real one will)
    int64_t startAt = 0;   ///< when the fighting starts
    int64_t protectUntil = 0;
    int64_t nextRound = 0;
    int64_t clearAt = 0;
    int roundsPlayed = 0;
    /// Every member in a camp, by player id: the players who joined and the made-up members, spread.
    std::map<uint32_t, allianceBattleMember> members;
    std::vector<allianceBattleDoor> doors;
    /// The records of each camp, in the order of the rounds: [0] camp 1, [1] camp 2.
    std::vector<allianceBattleRecord> records[2];
    /// The duels of each record, by record id, as request 711 tells them.
    std::map<uint32_t, allianceBattleRecordDetail> details;
    uint32_t nextRecordId = 1;
    bool prized = false;  ///< the prizes of the end have been given
};

}  // namespace devserver
