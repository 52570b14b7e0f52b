// Maps and missions: the opened maps and the map selection, main-line and daily missions, goals and the fight report.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

// Holds what the map, mission, goal and fight messages leave behind, together with the selections
// made from them. Player's handlers write it and resetMaps decides which parts survive.
// PlayerCurMissionDay is a copy of one entry of PlayerMissionDayMap, chosen anew with each daily
// message, and the two fighter maps are indexes built from the fighters of the latest fight
// report.
class PlayerMapState {
    friend class Player;

public:
    // The starting value of MapIdOpen, which mapOpen only raises. A player without any map row
    // thus still has a valid place to begin.
    static constexpr uint16_t kFirstMap = 1110;
    // The chapter selected until mapOpen sets the one of the opened map.
    static constexpr uint16_t kFirstChapter = 1100;

    using MissionMap = std::map<uint32_t, playerMission>;
    using MissionDayMap = std::map<uint32_t, playerMissionDay>;
    using MapMap = std::map<uint16_t, playerMap>;
    using GoalRow = std::vector<playerGoal>;
    using FighterMap = std::map<uint32_t, fighter>;
    using FighterGroupMap = std::map<uint32_t, std::vector<fighter>>;

    YAV_MODEL_FIELD(MissionMap, PlayerMissionMap)
    YAV_MODEL_FIELD(MissionDayMap, PlayerMissionDayMap)
    YAV_MODEL_FIELD(playerMissionDay, PlayerCurMissionDay)
    YAV_MODEL_FIELD(MapMap, PlayerMapMap)
    YAV_MODEL_FIELD(uint32_t, MissionMainPlayerMissionIdSelected)
    YAV_MODEL_FIELD(uint32_t, MissionIdMainSelected)
    YAV_MODEL_FIELD(uint16_t, MissionIdMapIdSelected)
    YAV_MODEL_FIELD(bool, MissionAutoShow, true)
    YAV_MODEL_FIELD(GoalRow, PlayerGoalRow)
    YAV_MODEL_FIELD(uint16_t, MapIdOpen, kFirstMap)
    YAV_MODEL_FIELD(bool, MapIdOpenPassFlag)
    YAV_MODEL_FIELD(uint16_t, ChapterIdSelected, kFirstChapter)
    YAV_MODEL_FIELD(uint16_t, SectionIdSelected)
    YAV_MODEL_FIELD(uint16_t, MapItemOrderSelected)
    YAV_MODEL_FIELD(fightReportInfo, FightReportInfo)
    YAV_MODEL_FIELD(fightStepInfo, CurFightStepInfo)
    YAV_MODEL_FIELD(FighterMap, FighterMap)
    YAV_MODEL_FIELD(FighterGroupMap, FighterGroupMap)
    YAV_MODEL_FIELD(int, FightStepState)
    YAV_MODEL_FIELD(int, RoundWinGroup)
    YAV_MODEL_FIELD(std::string, CurFightEffectSoundName)
    YAV_MODEL_FIELD(uint16_t, CurrentMapScene)
    YAV_MODEL_FIELD(uint32_t, EliteMapIdSelected)
    YAV_MODEL_FIELD(bool, NewMainMissionDone)
};
