// Records of missions, announcements, counters, cooldowns, props and the arena.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

/// Progress of one condition of a mission, shown as "[processNum/processNumNeed]".
struct missionProcess {
    uint16_t processId{};  ///< what the condition is about: an NPC, a prop, or 10000 for the arena
    uint16_t processNum{};
    uint16_t processParam{};  ///< the map section the condition is met in
    uint16_t processNumNeed{};
    WIRE_FIELDS(processId, processNum, processParam, processNumNeed)
};

/// One main-line mission.
struct playerMission {
    uint32_t playerMissionId{};
    uint32_t extraId{};
    uint32_t missionId{};
    uint8_t missionState{};  ///< 1 can be accepted, 2 accepted, 3 can be handed in, 4 and 5 completed
    std::vector<missionProcess> missionProcessRow;  ///< in condition order
    WIRE_FIELDS(playerMissionId, extraId, missionId, missionState, missionProcessRow)
};

struct announcement {
    uint16_t announcementId{};
    std::string title;
    std::string content;  ///< rich-text mark-up
    uint16_t extraNum{};
    uint32_t extraId{};
    uint8_t extraFlag{};
    WIRE_FIELDS(announcementId, title, content, extraNum, extraId, extraFlag)
};

/// One tech and its level.
struct playerTech {
    uint16_t techId{};
    int32_t techLevel{};
    WIRE_FIELDS(techId, techLevel)
};

/// One daily counter.
struct playerCdNum {
    uint8_t cdNumId{};  ///< 7 is the arena challenge counter
    uint16_t usedNum{};
    uint32_t extraId{};
    uint16_t maxNum{};
    uint8_t fetchFlag{};  ///< 0 while the reward of a used-up counter is not fetched
    WIRE_FIELDS(cdNumId, usedNum, extraId, maxNum, fetchFlag)
};

/// One cooldown; also sent by request 250.
struct playerCd {
    uint8_t cdId{};       ///< 1 is the daily-mission countdown
    uint32_t timeRest{};  ///< seconds left when sent
    WIRE_FIELDS(cdId, timeRest)
};

/// One prop stack.
struct playerProp {
    uint64_t playerPropId{};
    uint32_t propId{};
    uint32_t propNum{};  ///< 0: used up
    WIRE_FIELDS(playerPropId, propId, propNum)
};

/// One arena opponent.
struct playerArena {
    uint32_t rank{};
    uint32_t playerId{};
    std::string roleName;
    uint16_t roleLevel{};
    uint16_t npcId{};
    uint32_t extraId{};
    WIRE_FIELDS(rank, playerId, roleName, roleLevel, npcId, extraId)
};

/// One arena history entry.
struct arenaRecord {
    std::string fightReportId;
    uint32_t firstId{};
    uint8_t firstNpcId{};
    std::string firstRoleName;
    uint32_t secondId{};
    uint8_t secondNpcId{};
    std::string secondRoleName;
    uint8_t fightResult{};  ///< 1 won
    uint8_t recordType{};   ///< 1 the first group, else the second
    WIRE_FIELDS(fightReportId, firstId, firstNpcId, firstRoleName, secondId, secondNpcId, secondRoleName, fightResult,
                recordType)
};
