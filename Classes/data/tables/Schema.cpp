/*
 * Gathers the declared columns of the listed records into one in-memory schema and prints it as
 * tab-separated lines. The record list is expanded at compile time, one entry per record type, and
 * the result is kept from the first call on. The text is written by walking that same list, so
 * both share its order and content.
 */
#include "data/tables/Schema.h"

#include "data/tables/Records.h"
#include "data/tables/Table.h"

namespace tables {
namespace {

template <class... Record>
std::vector<TableSchema> collect() {
    // Braces evaluate the expanded pack left to right, so the entries keep the order of the
    // template arguments.
    return {TableSchema{std::string(kColumns<Record>.table), std::string(kColumns<Record>.keyColumn),
                        kColumns<Record>.keyPosition, schemaOf<Record>()}...};
}

}  // namespace

const std::vector<TableSchema>& schema() {
    // Filled once, on the first call, even if threads race for it; a record left off this list
    // appears in neither the schema nor the text.
    static const std::vector<TableSchema> tables =
        collect<baseAllianceBuild, baseAllianceDoor, baseAllianceGrant, baseAllianceLogo, baseAllianceParty,
                baseAlliancePosition, baseAllianceScorePrize, baseAllianceShop, baseAllianceSlogan, baseActivity,
                baseAnimationCfg, baseArenaPrize, baseAttribute, baseBeauty, baseBeautyTalk, baseBiao, baseBiaoGuard,
                baseBiaoIncome, baseBiaoRob, baseBuff, baseCd, baseCdNum, baseCdNumTypeDetail, baseConfig, baseCountry,
                baseCountryBuild, baseDiamond, baseEffect, baseEffectType, baseFame, baseFun, baseGoal, baseGoods,
                baseHonor, baseItem, baseItemBore, baseItemMake, baseItemQuality, baseItemStarProp, baseItemStrengthen,
                baseMap, baseMapType, baseMenu, baseMission, baseMissionStep, baseMissionStory, baseMissionStoryStep,
                baseMissionTalk, baseMsgTpl, baseNoticeTpl, baseTip, baseNpc, baseOnlinePrize, baseProp,
                basePropExchange, basePropRob, basePropRobType, basePropType, basePropTypeDetail, baseResource,
                baseRewardType, baseReward, baseRoleLevel, baseRoleProfession, baseSecretInfo, baseSecretProp,
                baseShare, baseShopType, baseSkill, baseSkillGroup, baseStone, baseTeamBattle, baseTeamFuben,
                baseTeamShop, baseTech, baseTechLevel, baseVipFun, baseVipLevel, baseWork, baseYouliCountry,
                baseYouliEvent, baseYouliPrize, baseDiamondUseRow, baseMapItemRow>();
    return tables;
}

std::string schemaText() {
    // Indexed by the numeric value of a column's kind, so the names must stand in the order of the
    // enumerators.
    static constexpr const char* kKinds[] = {"integer", "real", "text", "json"};
    std::string text;
    for (const TableSchema& table : schema()) {
        text += fmt::format("table\t{}\t{}\t{}\n", table.name, table.keyColumn, table.keyPosition);
        for (const ColumnInfo& column : table.columns)
            text += fmt::format("column\t{}\t{}\t{}\t{}\n", column.name, column.position, kKinds[int(column.kind)],
                                column.width);
    }
    return text;
}

}  // namespace tables
