// The tables that follow the common pattern to the letter: a miss shows the "base config" box once and reads as the
// default record from then on.
#pragma once

#include <string_view>

#include "data/tables/Records.h"
#include "data/tables/Table.h"

namespace tables {

/// A table keyed by a 32-bit id, whose miss text names `get<Class>ById` and the key column.
#define YAV_COMMON_TABLE(Class, record, key)                                                                      \
    class Class : public Table<Class, record> {                                                                   \
    public:                                                                                                       \
        static constexpr std::string_view kMissText = "get" #Class "ById(uint32_t " #key ")  Error.  " #key ": "; \
        YAV_TABLE_ACCESS(Class)                                                                                   \
        YAV_TABLE_LOOKUP(Class, uint32_t, Miss::Report)                                                           \
    };

YAV_COMMON_TABLE(BaseAllianceBuild, baseAllianceBuild, build_id)
YAV_COMMON_TABLE(BaseAllianceDoor, baseAllianceDoor, door_id)
YAV_COMMON_TABLE(BaseAllianceLogo, baseAllianceLogo, alliance_logo_id)
YAV_COMMON_TABLE(BaseAllianceParty, baseAllianceParty, party_id)
YAV_COMMON_TABLE(BaseAlliancePosition, baseAlliancePosition, position_id)
YAV_COMMON_TABLE(BaseAllianceShop, baseAllianceShop, alliance_shop_id)
YAV_COMMON_TABLE(BaseAllianceSlogan, baseAllianceSlogan, slogan_id)
YAV_COMMON_TABLE(BaseActivity, baseActivity, activity_id)
YAV_COMMON_TABLE(BaseArenaPrize, baseArenaPrize, prize_id)
YAV_COMMON_TABLE(BaseBeautyTalk, baseBeautyTalk, beauty_id)
YAV_COMMON_TABLE(BaseBiao, baseBiao, biao_id)
YAV_COMMON_TABLE(BaseBiaoGuard, baseBiaoGuard, arena_rank_id)
YAV_COMMON_TABLE(BaseBiaoIncome, baseBiaoIncome, role_level)
YAV_COMMON_TABLE(BaseBuff, baseBuff, buff_id)
YAV_COMMON_TABLE(BaseCd, baseCd, cd_id)
YAV_COMMON_TABLE(BaseCdNumTypeDetail, baseCdNumTypeDetail, cd_num_type_detail_id)
YAV_COMMON_TABLE(BaseCountry, baseCountry, country_id)
YAV_COMMON_TABLE(BaseCountryBuild, baseCountryBuild, country_build_id)
YAV_COMMON_TABLE(BaseEffect, baseEffect, effect_id)
YAV_COMMON_TABLE(BaseEffectType, baseEffectType, effect_type_id)
YAV_COMMON_TABLE(BaseFame, baseFame, fame_id)
YAV_COMMON_TABLE(BaseFun, baseFun, fun_id)
YAV_COMMON_TABLE(BaseGoal, baseGoal, goal_id)
YAV_COMMON_TABLE(BaseItemBore, baseItemBore, item_bore_id)
YAV_COMMON_TABLE(BaseItemQuality, baseItemQuality, item_quality_id)
YAV_COMMON_TABLE(BaseItemStarProp, baseItemStarProp, item_star_level)
YAV_COMMON_TABLE(BaseNpc, baseNpc, npc_id)
YAV_COMMON_TABLE(BaseOnlinePrize, baseOnlinePrize, online_prize_id)
YAV_COMMON_TABLE(BasePropRobType, basePropRobType, prop_rob_type_id)
YAV_COMMON_TABLE(BasePropType, basePropType, prop_type_id)
YAV_COMMON_TABLE(BasePropTypeDetail, basePropTypeDetail, prop_type_detail_id)
YAV_COMMON_TABLE(BaseResource, baseResource, resource_id)
YAV_COMMON_TABLE(BaseReward, baseReward, reward_id)
YAV_COMMON_TABLE(BaseRewardType, baseRewardType, reward_type_id)
YAV_COMMON_TABLE(BaseRoleLevel, baseRoleLevel, role_level)
YAV_COMMON_TABLE(BaseRoleProfession, baseRoleProfession, profession_id)
YAV_COMMON_TABLE(BaseSecretInfo, baseSecretInfo, secret_info_id)
YAV_COMMON_TABLE(BaseSecretProp, baseSecretProp, prop_id)
YAV_COMMON_TABLE(BaseShare, baseShare, share_id)
YAV_COMMON_TABLE(BaseShopType, baseShopType, shop_type_id)
YAV_COMMON_TABLE(BaseStone, baseStone, stone_level)
YAV_COMMON_TABLE(BaseTeamBattle, baseTeamBattle, team_battle_id)
YAV_COMMON_TABLE(BaseTeamFuben, baseTeamFuben, team_fuben_id)
YAV_COMMON_TABLE(BaseTeamShop, baseTeamShop, team_shop_id)
YAV_COMMON_TABLE(BaseVipLevel, baseVipLevel, vip_level)
YAV_COMMON_TABLE(BaseWork, baseWork, work_id)
YAV_COMMON_TABLE(BaseYouliEvent, baseYouliEvent, event_id)
YAV_COMMON_TABLE(BaseYouliPrize, baseYouliPrize, youli_prize_id)

/// Skill groups: a miss is silent and reads as the default record.
class BaseSkillGroup : public Table<BaseSkillGroup, baseSkillGroup> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseSkillGroup)
    YAV_TABLE_LOOKUP(BaseSkillGroup, uint32_t, Miss::Silent)
};

}  // namespace tables
