// The tables that follow the common pattern to the letter: a miss shows the "base config" box once and reads as the
// default record from then on.
#pragma once

#include <string_view>

#include "data/tables/Records.h"
#include "data/tables/Table.h"

namespace tables {

class BaseAllianceBuild : public Table<BaseAllianceBuild, baseAllianceBuild> {
public:
    static constexpr std::string_view kMissText = "getBaseAllianceBuildById(uint32_t build_id)  Error.  build_id: ";
    YAV_TABLE_ACCESS(BaseAllianceBuild)
    YAV_TABLE_LOOKUP(BaseAllianceBuild, uint32_t, Miss::Report)
};

class BaseAllianceDoor : public Table<BaseAllianceDoor, baseAllianceDoor> {
public:
    static constexpr std::string_view kMissText = "getBaseAllianceDoorById(uint32_t door_id)  Error.  door_id: ";
    YAV_TABLE_ACCESS(BaseAllianceDoor)
    YAV_TABLE_LOOKUP(BaseAllianceDoor, uint32_t, Miss::Report)
};

class BaseAllianceLogo : public Table<BaseAllianceLogo, baseAllianceLogo> {
public:
    static constexpr std::string_view kMissText =
        "getBaseAllianceLogoById(uint32_t alliance_logo_id)  Error.  alliance_logo_id: ";
    YAV_TABLE_ACCESS(BaseAllianceLogo)
    YAV_TABLE_LOOKUP(BaseAllianceLogo, uint32_t, Miss::Report)
};

class BaseAllianceParty : public Table<BaseAllianceParty, baseAllianceParty> {
public:
    static constexpr std::string_view kMissText = "getBaseAlliancePartyById(uint32_t party_id)  Error.  party_id: ";
    YAV_TABLE_ACCESS(BaseAllianceParty)
    YAV_TABLE_LOOKUP(BaseAllianceParty, uint32_t, Miss::Report)
};

class BaseAlliancePosition : public Table<BaseAlliancePosition, baseAlliancePosition> {
public:
    static constexpr std::string_view kMissText =
        "getBaseAlliancePositionById(uint32_t position_id)  Error.  position_id: ";
    YAV_TABLE_ACCESS(BaseAlliancePosition)
    YAV_TABLE_LOOKUP(BaseAlliancePosition, uint32_t, Miss::Report)
};

class BaseAllianceShop : public Table<BaseAllianceShop, baseAllianceShop> {
public:
    static constexpr std::string_view kMissText =
        "getBaseAllianceShopById(uint32_t alliance_shop_id)  Error.  alliance_shop_id: ";
    YAV_TABLE_ACCESS(BaseAllianceShop)
    YAV_TABLE_LOOKUP(BaseAllianceShop, uint32_t, Miss::Report)
};

class BaseAllianceSlogan : public Table<BaseAllianceSlogan, baseAllianceSlogan> {
public:
    static constexpr std::string_view kMissText = "getBaseAllianceSloganById(uint32_t slogan_id)  Error.  slogan_id: ";
    YAV_TABLE_ACCESS(BaseAllianceSlogan)
    YAV_TABLE_LOOKUP(BaseAllianceSlogan, uint32_t, Miss::Report)
};

class BaseActivity : public Table<BaseActivity, baseActivity> {
public:
    static constexpr std::string_view kMissText = "getBaseActivityById(uint32_t activity_id)  Error.  activity_id: ";
    YAV_TABLE_ACCESS(BaseActivity)
    YAV_TABLE_LOOKUP(BaseActivity, uint32_t, Miss::Report)
};

class BaseArenaPrize : public Table<BaseArenaPrize, baseArenaPrize> {
public:
    static constexpr std::string_view kMissText = "getBaseArenaPrizeById(uint32_t prize_id)  Error.  prize_id: ";
    YAV_TABLE_ACCESS(BaseArenaPrize)
    YAV_TABLE_LOOKUP(BaseArenaPrize, uint32_t, Miss::Report)
};

class BaseBeautyTalk : public Table<BaseBeautyTalk, baseBeautyTalk> {
public:
    static constexpr std::string_view kMissText = "getBaseBeautyTalkById(uint32_t beauty_id)  Error.  beauty_id: ";
    YAV_TABLE_ACCESS(BaseBeautyTalk)
    YAV_TABLE_LOOKUP(BaseBeautyTalk, uint32_t, Miss::Report)
};

class BaseBiao : public Table<BaseBiao, baseBiao> {
public:
    static constexpr std::string_view kMissText = "getBaseBiaoById(uint32_t biao_id)  Error.  biao_id: ";
    YAV_TABLE_ACCESS(BaseBiao)
    YAV_TABLE_LOOKUP(BaseBiao, uint32_t, Miss::Report)
};

class BaseBiaoGuard : public Table<BaseBiaoGuard, baseBiaoGuard> {
public:
    static constexpr std::string_view kMissText =
        "getBaseBiaoGuardById(uint32_t arena_rank_id)  Error.  arena_rank_id: ";
    YAV_TABLE_ACCESS(BaseBiaoGuard)
    YAV_TABLE_LOOKUP(BaseBiaoGuard, uint32_t, Miss::Report)
};

class BaseBiaoIncome : public Table<BaseBiaoIncome, baseBiaoIncome> {
public:
    static constexpr std::string_view kMissText = "getBaseBiaoIncomeById(uint32_t role_level)  Error.  role_level: ";
    YAV_TABLE_ACCESS(BaseBiaoIncome)
    YAV_TABLE_LOOKUP(BaseBiaoIncome, uint32_t, Miss::Report)
};

class BaseBuff : public Table<BaseBuff, baseBuff> {
public:
    static constexpr std::string_view kMissText = "getBaseBuffById(uint32_t buff_id)  Error.  buff_id: ";
    YAV_TABLE_ACCESS(BaseBuff)
    YAV_TABLE_LOOKUP(BaseBuff, uint32_t, Miss::Report)
};

class BaseCd : public Table<BaseCd, baseCd> {
public:
    static constexpr std::string_view kMissText = "getBaseCdById(uint32_t cd_id)  Error.  cd_id: ";
    YAV_TABLE_ACCESS(BaseCd)
    YAV_TABLE_LOOKUP(BaseCd, uint32_t, Miss::Report)
};

class BaseCdNumTypeDetail : public Table<BaseCdNumTypeDetail, baseCdNumTypeDetail> {
public:
    static constexpr std::string_view kMissText =
        "getBaseCdNumTypeDetailById(uint32_t cd_num_type_detail_id)  Error.  cd_num_type_detail_id: ";
    YAV_TABLE_ACCESS(BaseCdNumTypeDetail)
    YAV_TABLE_LOOKUP(BaseCdNumTypeDetail, uint32_t, Miss::Report)
};

class BaseCountry : public Table<BaseCountry, baseCountry> {
public:
    static constexpr std::string_view kMissText = "getBaseCountryById(uint32_t country_id)  Error.  country_id: ";
    YAV_TABLE_ACCESS(BaseCountry)
    YAV_TABLE_LOOKUP(BaseCountry, uint32_t, Miss::Report)
};

class BaseCountryBuild : public Table<BaseCountryBuild, baseCountryBuild> {
public:
    static constexpr std::string_view kMissText =
        "getBaseCountryBuildById(uint32_t country_build_id)  Error.  country_build_id: ";
    YAV_TABLE_ACCESS(BaseCountryBuild)
    YAV_TABLE_LOOKUP(BaseCountryBuild, uint32_t, Miss::Report)
};

class BaseEffect : public Table<BaseEffect, baseEffect> {
public:
    static constexpr std::string_view kMissText = "getBaseEffectById(uint32_t effect_id)  Error.  effect_id: ";
    YAV_TABLE_ACCESS(BaseEffect)
    YAV_TABLE_LOOKUP(BaseEffect, uint32_t, Miss::Report)
};

class BaseEffectType : public Table<BaseEffectType, baseEffectType> {
public:
    static constexpr std::string_view kMissText =
        "getBaseEffectTypeById(uint32_t effect_type_id)  Error.  effect_type_id: ";
    YAV_TABLE_ACCESS(BaseEffectType)
    YAV_TABLE_LOOKUP(BaseEffectType, uint32_t, Miss::Report)
};

class BaseFame : public Table<BaseFame, baseFame> {
public:
    static constexpr std::string_view kMissText = "getBaseFameById(uint32_t fame_id)  Error.  fame_id: ";
    YAV_TABLE_ACCESS(BaseFame)
    YAV_TABLE_LOOKUP(BaseFame, uint32_t, Miss::Report)
};

class BaseFun : public Table<BaseFun, baseFun> {
public:
    static constexpr std::string_view kMissText = "getBaseFunById(uint32_t fun_id)  Error.  fun_id: ";
    YAV_TABLE_ACCESS(BaseFun)
    YAV_TABLE_LOOKUP(BaseFun, uint32_t, Miss::Report)
};

class BaseGoal : public Table<BaseGoal, baseGoal> {
public:
    static constexpr std::string_view kMissText = "getBaseGoalById(uint32_t goal_id)  Error.  goal_id: ";
    YAV_TABLE_ACCESS(BaseGoal)
    YAV_TABLE_LOOKUP(BaseGoal, uint32_t, Miss::Report)
};

class BaseItemBore : public Table<BaseItemBore, baseItemBore> {
public:
    static constexpr std::string_view kMissText = "getBaseItemBoreById(uint32_t item_bore_id)  Error.  item_bore_id: ";
    YAV_TABLE_ACCESS(BaseItemBore)
    YAV_TABLE_LOOKUP(BaseItemBore, uint32_t, Miss::Report)
};

class BaseItemQuality : public Table<BaseItemQuality, baseItemQuality> {
public:
    static constexpr std::string_view kMissText =
        "getBaseItemQualityById(uint32_t item_quality_id)  Error.  item_quality_id: ";
    YAV_TABLE_ACCESS(BaseItemQuality)
    YAV_TABLE_LOOKUP(BaseItemQuality, uint32_t, Miss::Report)
};

class BaseItemStarProp : public Table<BaseItemStarProp, baseItemStarProp> {
public:
    static constexpr std::string_view kMissText =
        "getBaseItemStarPropById(uint32_t item_star_level)  Error.  item_star_level: ";
    YAV_TABLE_ACCESS(BaseItemStarProp)
    YAV_TABLE_LOOKUP(BaseItemStarProp, uint32_t, Miss::Report)
};

class BaseNpc : public Table<BaseNpc, baseNpc> {
public:
    static constexpr std::string_view kMissText = "getBaseNpcById(uint32_t npc_id)  Error.  npc_id: ";
    YAV_TABLE_ACCESS(BaseNpc)
    YAV_TABLE_LOOKUP(BaseNpc, uint32_t, Miss::Report)
};

class BaseOnlinePrize : public Table<BaseOnlinePrize, baseOnlinePrize> {
public:
    static constexpr std::string_view kMissText =
        "getBaseOnlinePrizeById(uint32_t online_prize_id)  Error.  online_prize_id: ";
    YAV_TABLE_ACCESS(BaseOnlinePrize)
    YAV_TABLE_LOOKUP(BaseOnlinePrize, uint32_t, Miss::Report)
};

class BasePropRobType : public Table<BasePropRobType, basePropRobType> {
public:
    static constexpr std::string_view kMissText =
        "getBasePropRobTypeById(uint32_t prop_rob_type_id)  Error.  prop_rob_type_id: ";
    YAV_TABLE_ACCESS(BasePropRobType)
    YAV_TABLE_LOOKUP(BasePropRobType, uint32_t, Miss::Report)
};

class BasePropType : public Table<BasePropType, basePropType> {
public:
    static constexpr std::string_view kMissText = "getBasePropTypeById(uint32_t prop_type_id)  Error.  prop_type_id: ";
    YAV_TABLE_ACCESS(BasePropType)
    YAV_TABLE_LOOKUP(BasePropType, uint32_t, Miss::Report)
};

class BasePropTypeDetail : public Table<BasePropTypeDetail, basePropTypeDetail> {
public:
    static constexpr std::string_view kMissText =
        "getBasePropTypeDetailById(uint32_t prop_type_detail_id)  Error.  prop_type_detail_id: ";
    YAV_TABLE_ACCESS(BasePropTypeDetail)
    YAV_TABLE_LOOKUP(BasePropTypeDetail, uint32_t, Miss::Report)
};

class BaseResource : public Table<BaseResource, baseResource> {
public:
    static constexpr std::string_view kMissText = "getBaseResourceById(uint32_t resource_id)  Error.  resource_id: ";
    YAV_TABLE_ACCESS(BaseResource)
    YAV_TABLE_LOOKUP(BaseResource, uint32_t, Miss::Report)
};

class BaseReward : public Table<BaseReward, baseReward> {
public:
    static constexpr std::string_view kMissText = "getBaseRewardById(uint32_t reward_id)  Error.  reward_id: ";
    YAV_TABLE_ACCESS(BaseReward)
    YAV_TABLE_LOOKUP(BaseReward, uint32_t, Miss::Report)
};

class BaseRewardType : public Table<BaseRewardType, baseRewardType> {
public:
    static constexpr std::string_view kMissText =
        "getBaseRewardTypeById(uint32_t reward_type_id)  Error.  reward_type_id: ";
    YAV_TABLE_ACCESS(BaseRewardType)
    YAV_TABLE_LOOKUP(BaseRewardType, uint32_t, Miss::Report)
};

class BaseRoleLevel : public Table<BaseRoleLevel, baseRoleLevel> {
public:
    static constexpr std::string_view kMissText = "getBaseRoleLevelById(uint32_t role_level)  Error.  role_level: ";
    YAV_TABLE_ACCESS(BaseRoleLevel)
    YAV_TABLE_LOOKUP(BaseRoleLevel, uint32_t, Miss::Report)
};

class BaseRoleProfession : public Table<BaseRoleProfession, baseRoleProfession> {
public:
    static constexpr std::string_view kMissText =
        "getBaseRoleProfessionById(uint32_t profession_id)  Error.  profession_id: ";
    YAV_TABLE_ACCESS(BaseRoleProfession)
    YAV_TABLE_LOOKUP(BaseRoleProfession, uint32_t, Miss::Report)
};

class BaseSecretInfo : public Table<BaseSecretInfo, baseSecretInfo> {
public:
    static constexpr std::string_view kMissText =
        "getBaseSecretInfoById(uint32_t secret_info_id)  Error.  secret_info_id: ";
    YAV_TABLE_ACCESS(BaseSecretInfo)
    YAV_TABLE_LOOKUP(BaseSecretInfo, uint32_t, Miss::Report)
};

class BaseSecretProp : public Table<BaseSecretProp, baseSecretProp> {
public:
    static constexpr std::string_view kMissText = "getBaseSecretPropById(uint32_t prop_id)  Error.  prop_id: ";
    YAV_TABLE_ACCESS(BaseSecretProp)
    YAV_TABLE_LOOKUP(BaseSecretProp, uint32_t, Miss::Report)
};

class BaseShare : public Table<BaseShare, baseShare> {
public:
    static constexpr std::string_view kMissText = "getBaseShareById(uint32_t share_id)  Error.  share_id: ";
    YAV_TABLE_ACCESS(BaseShare)
    YAV_TABLE_LOOKUP(BaseShare, uint32_t, Miss::Report)
};

class BaseShopType : public Table<BaseShopType, baseShopType> {
public:
    static constexpr std::string_view kMissText = "getBaseShopTypeById(uint32_t shop_type_id)  Error.  shop_type_id: ";
    YAV_TABLE_ACCESS(BaseShopType)
    YAV_TABLE_LOOKUP(BaseShopType, uint32_t, Miss::Report)
};

class BaseStone : public Table<BaseStone, baseStone> {
public:
    static constexpr std::string_view kMissText = "getBaseStoneById(uint32_t stone_level)  Error.  stone_level: ";
    YAV_TABLE_ACCESS(BaseStone)
    YAV_TABLE_LOOKUP(BaseStone, uint32_t, Miss::Report)
};

class BaseTeamBattle : public Table<BaseTeamBattle, baseTeamBattle> {
public:
    static constexpr std::string_view kMissText =
        "getBaseTeamBattleById(uint32_t team_battle_id)  Error.  team_battle_id: ";
    YAV_TABLE_ACCESS(BaseTeamBattle)
    YAV_TABLE_LOOKUP(BaseTeamBattle, uint32_t, Miss::Report)
};

class BaseTeamFuben : public Table<BaseTeamFuben, baseTeamFuben> {
public:
    static constexpr std::string_view kMissText =
        "getBaseTeamFubenById(uint32_t team_fuben_id)  Error.  team_fuben_id: ";
    YAV_TABLE_ACCESS(BaseTeamFuben)
    YAV_TABLE_LOOKUP(BaseTeamFuben, uint32_t, Miss::Report)
};

class BaseTeamShop : public Table<BaseTeamShop, baseTeamShop> {
public:
    static constexpr std::string_view kMissText = "getBaseTeamShopById(uint32_t team_shop_id)  Error.  team_shop_id: ";
    YAV_TABLE_ACCESS(BaseTeamShop)
    YAV_TABLE_LOOKUP(BaseTeamShop, uint32_t, Miss::Report)
};

class BaseVipLevel : public Table<BaseVipLevel, baseVipLevel> {
public:
    static constexpr std::string_view kMissText = "getBaseVipLevelById(uint32_t vip_level)  Error.  vip_level: ";
    YAV_TABLE_ACCESS(BaseVipLevel)
    YAV_TABLE_LOOKUP(BaseVipLevel, uint32_t, Miss::Report)
};

class BaseWork : public Table<BaseWork, baseWork> {
public:
    static constexpr std::string_view kMissText = "getBaseWorkById(uint32_t work_id)  Error.  work_id: ";
    YAV_TABLE_ACCESS(BaseWork)
    YAV_TABLE_LOOKUP(BaseWork, uint32_t, Miss::Report)
};

class BaseYouliEvent : public Table<BaseYouliEvent, baseYouliEvent> {
public:
    static constexpr std::string_view kMissText = "getBaseYouliEventById(uint32_t event_id)  Error.  event_id: ";
    YAV_TABLE_ACCESS(BaseYouliEvent)
    YAV_TABLE_LOOKUP(BaseYouliEvent, uint32_t, Miss::Report)
};

class BaseYouliPrize : public Table<BaseYouliPrize, baseYouliPrize> {
public:
    static constexpr std::string_view kMissText =
        "getBaseYouliPrizeById(uint32_t youli_prize_id)  Error.  youli_prize_id: ";
    YAV_TABLE_ACCESS(BaseYouliPrize)
    YAV_TABLE_LOOKUP(BaseYouliPrize, uint32_t, Miss::Report)
};

class BaseSkillGroup : public Table<BaseSkillGroup, baseSkillGroup> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseSkillGroup)
    YAV_TABLE_LOOKUP(BaseSkillGroup, uint32_t, Miss::Silent)
};

}  // namespace tables
