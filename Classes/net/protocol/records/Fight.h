// The course of a fight as the server fought it: teams, fighters, rounds, steps and prizes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"
#include "net/protocol/records/Prize.h"

struct fightTeamInfo {
    std::string firstTeamName;
    std::string secondTeamName;
    WIRE_FIELDS(firstTeamName, secondTeamName)
};

/// One participant. Fighters with the same `groupId` form one team; rounds and steps name fighters by `fighterId`.
struct fighter {
    uint32_t groupId{};
    uint16_t npcId{};  ///< an NPC row for roles and units, the beauty's id for a beauty
    std::string name;
    uint16_t level{};
    int32_t position{};     ///< the side: 1 or 2
    int32_t fighterType{};  ///< 1 a player's role, 2 a beauty, 3 any other unit
    uint32_t fighterId{};
    uint32_t hpMax{};
    WIRE_FIELDS(groupId, npcId, name, level, position, fighterType, fighterId, hpMax)
};

struct effectUseInfo {
    uint16_t effectId{};
    uint8_t direction{};  ///< 1 the effect's "up" icon, 0 its "down" icon
    uint8_t effectParam{};
    WIRE_FIELDS(effectId, direction, effectParam)
};

/// One action of a round.
struct fightStepInfo {
    uint32_t attackerId{};
    int32_t attackerHpChange{};  ///< includes `startHpChange`
    int32_t attackerHp{};
    std::vector<effectUseInfo> attackerEffects;
    uint16_t skillId{};  ///< 0 for a plain attack
    uint32_t targetId{};
    int32_t targetHpChange{};
    int32_t targetHp{};
    std::vector<effectUseInfo> targetEffects;
    int32_t turn{};
    int32_t hitResult{};      ///< 1, 2, 3: the "sanbi", "didang" and "baoji" animations; else a plain hit
    int32_t startHpChange{};  ///< hits the attacker before it acts
    WIRE_FIELDS(attackerId, attackerHpChange, attackerHp, attackerEffects, skillId, targetId, targetHpChange, targetHp,
                targetEffects, turn, hitResult, startHpChange)
};

/// One round: the fighters that open it for each side, and its steps in playing order.
struct fightInfo {
    uint32_t firstFighterId{};
    uint32_t firstValue{};
    uint32_t secondFighterId{};
    uint32_t secondValue{};
    std::vector<fightStepInfo> fightStepInfoRow;
    WIRE_FIELDS(firstFighterId, firstValue, secondFighterId, secondValue, fightStepInfoRow)
};

/// A prize for one player; each result screen picks the entry of its own player.
struct fightPrize {
    uint32_t playerId{};
    ::prizeInfo prizeInfo;
    WIRE_FIELDS(playerId, prizeInfo)
};

/// A whole fight report, as message 500 carries it and the player model keeps it.
struct fightReportInfo {
    std::string fightReportId;  ///< request 501 and message 502 name the stored report by it
    uint8_t winnerGroup{};      ///< 1: the requesting player's side won
    uint8_t winnerHpRate{};
    uint8_t mapStar{};
    ::fightTeamInfo fightTeamInfo;
    std::vector<fighter> fighterRow;
    std::vector<fightInfo> fightInfoRow;  ///< the rounds in playing order
    std::vector<::fightPrize> fightPrize;
    ::fightPrize passBlockPrize;
    uint8_t isBlock{};
    uint8_t fightType{};  ///< as asked for by request 500; kinds 8 and 9 show a round introduction
    WIRE_FIELDS(fightReportId, winnerGroup, winnerHpRate, mapStar, fightTeamInfo, fighterRow, fightInfoRow, fightPrize,
                passBlockPrize, isBlock, fightType)
};
