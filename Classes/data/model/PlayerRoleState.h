// The role and its resources: base data, level-up ranges, attributes, skills, tech, buffs, unlocked functions and what
// is known of other players.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

class PlayerRoleState {
    friend class Player;

public:
    using SkillMap = std::map<uint64_t, playerSkill>;
    using SkillUseRow = std::vector<playerSkillUse>;
    using BuffMap = std::map<uint32_t, playerBuff>;
    using RoleNameMap = std::map<uint32_t, playerRoleName>;
    using RoleDetailMap = std::map<uint32_t, playerRoleDetail>;

    YAV_MODEL_FIELD(playerRole, PlayerRole)
    YAV_MODEL_FIELD(playerUpgradeRoleLevel, PlayerUpgradeRoleLevel)
    YAV_MODEL_FIELD(playerAddition, PlayerAddition)
    YAV_MODEL_FIELD(playerAddition, OldPlayerAddition)
    YAV_MODEL_FIELD(playerResource, PlayerResource)
    YAV_MODEL_FIELD(uint8_t, CmNum)
    YAV_MODEL_FIELD(playerTech, PlayerTech)
    YAV_MODEL_FIELD(SkillMap, PlayerSkillMap)
    YAV_MODEL_FIELD(SkillUseRow, PlayerSkillUse)
    /// The largest composed skill id seen, whole.
    YAV_MODEL_FIELD(uint64_t, SkillIdSelected)
    YAV_MODEL_FIELD(BuffMap, PlayerBuffMap)
    YAV_MODEL_FIELD(model::TimeMap16, PlayerBuffTimeMap)
    YAV_MODEL_FIELD(model::Ids16, PlayFuncRow)
    YAV_MODEL_FIELD(uint16_t, FuncId)
    YAV_MODEL_FIELD(RoleNameMap, PlayerRoleNameMap)
    YAV_MODEL_FIELD(RoleDetailMap, PlayerRoleDetailMap)
    YAV_MODEL_FIELD(model::TimeMap32, TimeLostMap)
    YAV_MODEL_FIELD(model::Ids16, LevelUpRow)
};
