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

/// Every common table: X(class, record, key column).
#define YAV_COMMON_TABLES(X)                                           \
    X(BaseAllianceBuild, baseAllianceBuild, build_id)                  \
    X(BaseAllianceDoor, baseAllianceDoor, door_id)                     \
    X(BaseAllianceLogo, baseAllianceLogo, alliance_logo_id)            \
    X(BaseAllianceParty, baseAllianceParty, party_id)                  \
    X(BaseAlliancePosition, baseAlliancePosition, position_id)         \
    X(BaseAllianceShop, baseAllianceShop, alliance_shop_id)            \
    X(BaseAllianceSlogan, baseAllianceSlogan, slogan_id)               \
    X(BaseActivity, baseActivity, activity_id)                         \
    X(BaseArenaPrize, baseArenaPrize, prize_id)                        \
    X(BaseBeautyTalk, baseBeautyTalk, beauty_id)                       \
    X(BaseBiao, baseBiao, biao_id)                                     \
    X(BaseBiaoGuard, baseBiaoGuard, arena_rank_id)                     \
    X(BaseBiaoIncome, baseBiaoIncome, role_level)                      \
    X(BaseBuff, baseBuff, buff_id)                                     \
    X(BaseCd, baseCd, cd_id)                                           \
    X(BaseCdNumTypeDetail, baseCdNumTypeDetail, cd_num_type_detail_id) \
    X(BaseCountry, baseCountry, country_id)                            \
    X(BaseCountryBuild, baseCountryBuild, country_build_id)            \
    X(BaseEffect, baseEffect, effect_id)                               \
    X(BaseEffectType, baseEffectType, effect_type_id)                  \
    X(BaseFame, baseFame, fame_id)                                     \
    X(BaseFun, baseFun, fun_id)                                        \
    X(BaseGoal, baseGoal, goal_id)                                     \
    X(BaseItemBore, baseItemBore, item_bore_id)                        \
    X(BaseItemQuality, baseItemQuality, item_quality_id)               \
    X(BaseItemStarProp, baseItemStarProp, item_star_level)             \
    X(BaseNpc, baseNpc, npc_id)                                        \
    X(BaseOnlinePrize, baseOnlinePrize, online_prize_id)               \
    X(BasePropRobType, basePropRobType, prop_rob_type_id)              \
    X(BasePropType, basePropType, prop_type_id)                        \
    X(BasePropTypeDetail, basePropTypeDetail, prop_type_detail_id)     \
    X(BaseResource, baseResource, resource_id)                         \
    X(BaseReward, baseReward, reward_id)                               \
    X(BaseRewardType, baseRewardType, reward_type_id)                  \
    X(BaseRoleLevel, baseRoleLevel, role_level)                        \
    X(BaseRoleProfession, baseRoleProfession, profession_id)           \
    X(BaseSecretInfo, baseSecretInfo, secret_info_id)                  \
    X(BaseSecretProp, baseSecretProp, prop_id)                         \
    X(BaseShare, baseShare, share_id)                                  \
    X(BaseShopType, baseShopType, shop_type_id)                        \
    X(BaseStone, baseStone, stone_level)                               \
    X(BaseTeamBattle, baseTeamBattle, team_battle_id)                  \
    X(BaseTeamFuben, baseTeamFuben, team_fuben_id)                     \
    X(BaseTeamShop, baseTeamShop, team_shop_id)                        \
    X(BaseVipLevel, baseVipLevel, vip_level)                           \
    X(BaseWork, baseWork, work_id)                                     \
    X(BaseYouliEvent, baseYouliEvent, event_id)                        \
    X(BaseYouliPrize, baseYouliPrize, youli_prize_id)

// Turns each row of the list into a class. The row for `BaseArenaPrize` gives a class over
// `baseArenaPrize` whose `kMissText` reads "getBaseArenaPrizeById(uint32_t prize_id)  Error.
// prize_id: ". The third column goes only into that text; the key column itself is named again by
// `YAV_COLUMNS` in Records.h, so keep the two alike or the message names the wrong column.
// `CommonTables.cpp` expands the same list for the definitions, which is why a new table needs one
// row here and why the list macro stays defined while this one is dropped.
YAV_COMMON_TABLES(YAV_COMMON_TABLE)
#undef YAV_COMMON_TABLE

/// Skill groups: a miss is silent and reads as the default record.
class BaseSkillGroup : public Table<BaseSkillGroup, baseSkillGroup> {
public:
    // Has the same name and type as the constant that the macro gives the other tables. The view
    // refers to a string literal, which lives as long as the program, so it can't dangle, and a
    // `static constexpr` member is inline, so it needs no definition in the source file.
    static constexpr std::string_view kMissText = "";
    // Written out because `YAV_COMMON_TABLE` fixes `Miss::Report`. Staying out of the list has a
    // price: `CommonTables.cpp` has to name this class in its own two DEFINE lines, and a change
    // to the common macro doesn't reach it. As nothing tells of a miss, a caller that cares
    // compares ids: asking for group 7 and getting a record with `skillGroupId` 0 means there is
    // no such row. Asking for 0 can't be told apart that way.
    YAV_TABLE_ACCESS(BaseSkillGroup)
    YAV_TABLE_LOOKUP(BaseSkillGroup, uint32_t, Miss::Silent)
};

}  // namespace tables
