// The records of the static tables, one per table, with their columns in table order. A field whose role the table
// doesn't give is named by its kind and column (`value5`, `text4`); it is read and kept like the others, and a screen
// that reads one says what it takes it for.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <json/value.h>

#include "data/tables/Columns.h"

namespace tables {

// The `{}` on the numbers matters: a lookup that misses hands out a default record, and without
// the initialisers its numbers could be indeterminate. With them a missed building reads as id 0,
// an empty name and a null `levelInfo`.
struct baseAllianceBuild {
    uint16_t buildId{};
    std::string buildName;
    // Starts as JSON null, not as an empty object. `jsonMember` answers null for a column that
    // holds no object and `jsonWholeMember` then answers 0, so reading a member of a missed record
    // this way gives 0 and doesn't fail.
    Json::Value levelInfo;
};
// The fields are listed in column order, and the number before them is the zero-based place of the
// key column in that list: `build_id` is column 0, so `buildId` stands first. When a column is
// added or moved, change the member, this list and, if the key shifts, the number together.
YAV_COLUMNS(baseAllianceBuild, "base_alliance_build", "build_id", 0, buildId, buildName, levelInfo)

struct baseAllianceDoor {
    uint16_t doorId{};
    std::string doorName;
    int32_t durability{};
    // The number in such a name is the column's zero-based place: `doorId` is 0, `doorName` 1,
    // `durability` 2 and this one 3. A column inserted ahead of it makes the name untrue, so the
    // later numbered members have to be renamed as well.
    uint16_t value3{};
    std::string doorDesc;
};
YAV_COLUMNS(baseAllianceDoor, "base_alliance_door", "door_id", 0, doorId, doorName, durability, value3, doorDesc)

struct baseAllianceGrant {
    uint16_t grantId{};
    std::string grantName;
    // Positions 1 to 4 have a column each, so code that holds a position number has to choose a
    // member by name and can't index. A fifth position needs a new member here and a new entry in
    // the column list.
    uint8_t position1Grant{};
    uint8_t position2Grant{};
    uint8_t position3Grant{};
    uint8_t position4Grant{};
};
YAV_COLUMNS(baseAllianceGrant, "base_alliance_grant", "grant_id", 0, grantId, grantName, position1Grant, position2Grant,
            position3Grant, position4Grant)

struct baseAllianceLogo {
    // Eight bits hold 0 to 255, while the lookup of `BaseAllianceLogo` takes a 32-bit id. Widen
    // the member before the table numbers a row 256: cast to `uint8_t`, 256 becomes 0, the id that
    // a missed record shows.
    uint8_t logoId{};
    uint16_t value1{};
};
YAV_COLUMNS(baseAllianceLogo, "base_alliance_logo", "alliance_logo_id", 0, logoId, value1)

struct baseAllianceParty {
    uint8_t partyId{};
    std::string partyName;
    uint8_t value2{};
    uint16_t energyAdd{};
    int32_t value4{};
    int32_t holdValue{};
};
YAV_COLUMNS(baseAllianceParty, "base_alliance_party", "party_id", 0, partyId, partyName, value2, energyAdd, value4,
            holdValue)

struct baseAlliancePosition {
    uint8_t positionId{};
    std::string positionName;
    int32_t value2{};
    int32_t value3{};
};
YAV_COLUMNS(baseAlliancePosition, "base_alliance_position", "position_id", 0, positionId, positionName, value2, value3)

struct baseAllianceScorePrize {
    int32_t scorePrizeId{};
    // The key is the row's own id and not a rank, so the prize for a rank is found by comparing
    // the rank with the two bounds of the rows: rank 7 falls to a row that runs from 4 to 10.
    int32_t rankFrom{};
    int32_t rankTo{};
    Json::Value prize;
};
YAV_COLUMNS(baseAllianceScorePrize, "base_alliance_score_prize", "score_prize_id", 0, scorePrizeId, rankFrom, rankTo,
            prize)

struct baseAllianceShop {
    uint16_t allianceShopId{};
    Json::Value price;
    Json::Value goods;
};
YAV_COLUMNS(baseAllianceShop, "base_alliance_shop", "alliance_shop_id", 0, allianceShopId, price, goods)

struct baseAllianceSlogan {
    uint8_t sloganId{};
    int32_t costSilver{};
    int32_t costGold{};
    int32_t addition{};
    std::string sloganText;
    uint8_t value5{};
};
YAV_COLUMNS(baseAllianceSlogan, "base_alliance_slogan", "slogan_id", 0, sloganId, costSilver, costGold, addition,
            sloganText, value5)

struct baseActivity {
    uint16_t activityId{};
    std::string activityName;
    std::string activityTitle;
    std::string activityIcon;
    uint8_t timeLimited{};
    uint8_t value5{};
    uint16_t value6{};
    uint16_t value7{};
    uint8_t layerType{};
    uint16_t value9{};
    std::string activityDesc;
    Json::Value params;
};
YAV_COLUMNS(baseActivity, "base_activity", "activity_id", 0, activityId, activityName, activityTitle, activityIcon,
            timeLimited, value5, value6, value7, layerType, value9, activityDesc, params)

struct baseAnimationCfg {
    // The row's own number, but not the key. The table is keyed by `sprite_name`, column 2, so an
    // animation is looked up by the text in `spriteName` and this id finds nothing.
    int32_t animationCfgId{};
    std::string text1;
    std::string spriteName;
    std::string plistFile;
    std::string text4;
    std::string frameName;
    std::string animationName;
    // At most 255 frames. A standard stream prints a `uint8_t` as a character, so cast it to `int`
    // before writing it to one.
    uint8_t frameCount{};
    float frameDelay{};
    float beforeTime{};
    float afterTime{};
    float anchorX{};
    float anchorY{};
    std::string text13;
};
YAV_COLUMNS(baseAnimationCfg, "base_animation_cfg", "sprite_name", 2, animationCfgId, text1, spriteName, plistFile,
            text4, frameName, animationName, frameCount, frameDelay, beforeTime, afterTime, anchorX, anchorY, text13)

struct baseArenaPrize {
    uint8_t prizeId{};
    // The same scheme as in `baseAllianceScorePrize`: the lookup takes `prizeId`, and a rank has
    // to be matched against the bounds. A missed row reads as 0 to 0.
    int32_t rankFrom{};
    int32_t rankTo{};
};
YAV_COLUMNS(baseArenaPrize, "base_arena_prize", "prize_id", 0, prizeId, rankFrom, rankTo)

struct baseAttribute {
    // The key is text, not a number. `baseEffect::text6` holds such a key, which is how an effect
    // leads to the name of the attribute it raises.
    std::string attributeKey;
    std::string attributeName;
};
YAV_COLUMNS(baseAttribute, "base_attribute", "attribute_key", 0, attributeKey, attributeName)

struct baseBeauty {
    // Eight bits here, while `baseBeautyTalk` keeps the same id in sixteen. The two agree only up
    // to 255: an id of 300 cast to this type becomes 44, which is another beauty's number.
    uint8_t beautyId{};
    uint16_t imageNo{};
    std::string beautyName;
    std::string text3;
    uint8_t beautyType{};
    uint8_t maxLevel{};
    int32_t value6{};
    // Wider than `beautyId` and signed. Compare the two in the wider type, since a cast down to
    // eight bits would turn 256 into 0 and -1 into 255.
    int32_t nextBeautyId{};
    int32_t skillId{};
    uint8_t skillInterval{};
    uint16_t openLevel{};
    Json::Value addition;
    uint16_t workEfficacy{};
};
YAV_COLUMNS(baseBeauty, "base_beauty", "beauty_id", 0, beautyId, imageNo, beautyName, text3, beautyType, maxLevel,
            value6, nextBeautyId, skillId, skillInterval, openLevel, addition, workEfficacy)

struct baseBeautyTalk {
    uint16_t beautyId{};
    Json::Value talks;
};
YAV_COLUMNS(baseBeautyTalk, "base_beauty_talk", "beauty_id", 0, beautyId, talks)

struct baseBiao {
    uint8_t biaoId{};
    std::string biaoName;
    uint8_t quality{};
    // The rates are doubles, so a product with an `int32_t` amount is worked out in a type that
    // holds every such amount exactly. A `float` holds all whole numbers only up to 16777216, and
    // larger sums would lose their last digits.
    double silverRate{};
    double yueliRate{};
    uint16_t sendSilverParam{};
    uint16_t prizeParam{};
    int32_t escortSeconds{};
};
YAV_COLUMNS(baseBiao, "base_biao", "biao_id", 0, biaoId, biaoName, quality, silverRate, yueliRate, sendSilverParam,
            prizeParam, escortSeconds)

struct baseBiaoGuard {
    uint8_t arenaRankId{};
    int32_t value1{};
};
YAV_COLUMNS(baseBiaoGuard, "base_biao_guard", "arena_rank_id", 0, arenaRankId, value1)

struct baseBiaoIncome {
    // The key is the level itself, so the lookup takes the role's level and not a row number. A
    // level without a row is reported as a miss and reads as 0 for both base amounts.
    uint16_t roleLevel{};
    int32_t silverBase{};
    int32_t yueliBase{};
};
YAV_COLUMNS(baseBiaoIncome, "base_biao_income", "role_level", 0, roleLevel, silverBase, yueliBase)

struct baseBiaoRob {
    uint8_t biaoRobId{};
    // Signed, because a difference of levels can fall below 0: 30 less 35 is -5. Two `uint16_t`
    // levels subtract as `int`, so the sign survives until the result is stored in an unsigned
    // type.
    int32_t levelDiffFrom{};
    int32_t levelDiffTo{};
    double robRate{};
};
YAV_COLUMNS(baseBiaoRob, "base_biao_rob", "biao_rob_id", 0, biaoRobId, levelDiffFrom, levelDiffTo, robRate)

struct baseBuff {
    uint16_t buffId{};
    std::string text1;
    std::string text2;
    uint8_t value3{};
    std::string text4;
};
YAV_COLUMNS(baseBuff, "base_buff", "buff_id", 0, buffId, text1, text2, value3, text4)

struct baseCd {
    uint16_t cdId{};
    std::string text1;
    int32_t value2{};
    uint8_t value3{};
};
YAV_COLUMNS(baseCd, "base_cd", "cd_id", 0, cdId, text1, value2, value3)

struct baseCdNum {
    uint16_t cdNumId{};
    std::string cdNumName;
    uint8_t maxNum{};
    uint8_t value3{};
    uint8_t value4{};  // the second argument of the assistant's country-money prize
    std::string text5;
    // The member's name gives only its place, while a query needs the real column name. The
    // `YAV_COLUMN_NAMES` line below pairs the string "value6" with `cd_num_order`, so rename the
    // member and that string together.
    uint16_t value6{};  // the order of every query of the table
    // Names a row of `baseVipFun`, whereas `value8` names a function that has to be open. Both are
    // plain 16-bit numbers, so the compiler accepts one in place of the other.
    uint16_t vipFunId{};
    uint16_t value8{};  // the function that must be open for the counter to count
    uint16_t menuTag{};
    // One number serves as a menu id or as a prop id, so each use has to pick its own table: menu
    // 5 has nothing to do with prop 5. Menu ids have 32 bits in `baseMenu`, but only those up to
    // 65535 fit here.
    uint16_t value10{};  // the menu whose icon the assistant shows, and the prop it sells
    // The initial 0 is none of the three actions, so code that branches on this needs a path for
    // other values as well.
    uint16_t value11{};  // what the assistant's button does: 1 go there, 2 buy, 3 claim
};
YAV_COLUMNS(baseCdNum, "base_cd_num", "cd_num_id", 0, cdNumId, cdNumName, maxNum, value3, value4, text5, value6,
            vipFunId, value8, menuTag, value10, value11)
YAV_COLUMN_NAMES(baseCdNum, {"value6", "cd_num_order"})

struct baseCdNumTypeDetail {
    uint8_t cdNumTypeDetailId{};
    std::string typeName;
    std::string text2;  // the assistant's icon of the group
    // Ids read from JSON with `jsonUInt` come back in 32 bits, but `baseCdNum::cdNumId` has 16.
    // Compare them before narrowing: 65537 cast to `uint16_t` becomes 1 and would pick a different
    // counter.
    Json::Value cdNumIds;
};
YAV_COLUMNS(baseCdNumTypeDetail, "base_cd_num_type_detail", "cd_num_type_detail_id", 0, cdNumTypeDetailId, typeName,
            text2, cdNumIds)

struct baseConfig {
    int32_t configId{};
    std::string text1;
    // The key, at column 2; `configId` is only the row's number. It also settles the shape of
    // `configValue`, so code has to know the key before it takes the value apart. Under
    // "mission_set_row" the value is an array, and `jsonMember` called on it gives null because it
    // isn't an object.
    std::string configKey;
    /// "mission_set_row": [{section id: [mission ids]}]; "buff_prop": {buff type: [prop ids in display order]};
    /// "role_font_row": {"font", "size", "position": [x, y]}.
    Json::Value configValue;
    std::string text4;
    std::string text5;
};
YAV_COLUMNS(baseConfig, "base_config", "config_key", 2, configId, text1, configKey, configValue, text4, text5)

struct baseCountry {
    uint16_t countryId{};
    std::string countryName;
    std::string countryDesc;
    /// The bonus table: bonus kind ("1" a plain number, "2" a percentage) -> attribute name -> number.
    Json::Value buildAddition;
    // The key of the country's row in `baseCountryBuild`, in the same width. The building's name
    // and text are held there, so showing them takes a second lookup.
    uint16_t countryBuildId{};
};
YAV_COLUMNS(baseCountry, "base_country", "country_id", 0, countryId, countryName, countryDesc, buildAddition,
            countryBuildId)

struct baseCountryBuild {
    uint16_t countryBuildId{};
    std::string buildName;
    std::string buildDesc;
    uint16_t value3{};
    uint16_t value4{};
};
YAV_COLUMNS(baseCountryBuild, "base_country_build", "country_build_id", 0, countryBuildId, buildName, buildDesc, value3,
            value4)

struct baseDiamond {
    uint16_t propId{};
    // The ten bonuses stand in the same order as those of `baseItem`, where they begin at column
    // 19 and not at 1. Adding 18 leads from one to the other: `crit` is column 5 here and
    // `value23` there. A change of order in one record has to be made in code that sums the two.
    int32_t hp{};
    int32_t attack{};
    int32_t defence{};
    int32_t speed{};
    int32_t crit{};
    int32_t uncrit{};
    int32_t hit{};
    int32_t unhit{};
    int32_t block{};
    int32_t unblock{};
};
YAV_COLUMNS(baseDiamond, "base_diamond", "prop_id", 0, propId, hp, attack, defence, speed, crit, uncrit, hit, unhit,
            block, unblock)

struct baseEffect {
    uint16_t effectId{};
    uint16_t iconNo{};
    uint8_t value2{};
    std::string text3;
    uint8_t value4{};
    uint8_t value5{};   ///< 1: the effect's value is shown as a whole number
    std::string text6;  ///< the attribute (base_attribute) the effect raises
    std::string text7;
};
YAV_COLUMNS(baseEffect, "base_effect", "effect_id", 0, effectId, iconNo, value2, text3, value4, value5, text6, text7)

struct baseEffectType {
    uint8_t effectTypeId{};
    std::string text1;
    std::string text2;
};
YAV_COLUMNS(baseEffectType, "base_effect_type", "effect_type_id", 0, effectTypeId, text1, text2)

struct baseFame {
    uint8_t fameId{};
    std::string text1;
};
YAV_COLUMNS(baseFame, "base_fame", "fame_id", 0, fameId, text1)

struct baseFun {
    uint16_t funId{};
    uint16_t value1{};
    std::string funName;
    std::string funDesc;
    uint16_t openLevel{};
};
YAV_COLUMNS(baseFun, "base_fun", "fun_id", 0, funId, value1, funName, funDesc, openLevel)

struct baseGoal {
    uint16_t goalId{};
    std::string goalName;
    std::string text2;  ///< the goal's description
    std::string text3;  ///< the prize line, a format of the target and the progress
    // Kept as text, unlike `baseReward::prize`, so it has to go through a JSON parser before use.
    // A missed goal leaves it empty, and empty text is no valid JSON, so the parse can fail.
    std::string text4;  ///< the prizes, a JSON text
    uint16_t value5{};
    // A missed goal has 0 here, so check it before dividing by it. With whole numbers, a progress
    // of 3 out of 12 also divides to 0, so a share needs a floating-point type or a multiplication
    // first.
    uint16_t targetNum{};  ///< the count the goal needs
    uint16_t value7{};     ///< the function: its menu row gives the icon, and whether it is open
};
YAV_COLUMNS(baseGoal, "base_goal", "goal_id", 0, goalId, goalName, text2, text3, text4, value5, targetNum, value7)

struct baseGoods {
    uint8_t goodsId{};
    uint8_t iconNo{};
    std::string goodsName;
    int32_t value3{};
    int32_t price{};
    uint8_t value5{};
    // The goods are fetched by this column and not by the key `goods_id`. The line below gives its
    // real name, `goods_type`, for the string "text6", so the member and that string have to
    // change together.
    std::string text6;  ///< the goods' type, which the goods are loaded by
    int32_t gold{};
    int32_t bonusGold{};
    uint8_t value9{};
};
YAV_COLUMNS(baseGoods, "base_goods", "goods_id", 0, goodsId, iconNo, goodsName, value3, price, value5, text6, gold,
            bonusGold, value9)
YAV_COLUMN_NAMES(baseGoods, {"text6", "goods_type"})

struct baseHonor {
    uint8_t honorId{};
    std::string honorName;
    int32_t needLevel{};
    int32_t needPrestige{};
    Json::Value json4;  ///< the rank's attribute additions
    Json::Value json5;  ///< the rank's daily salary
};
YAV_COLUMNS(baseHonor, "base_honor", "honor_id", 0, honorId, honorName, needLevel, needPrestige, json4, json5)

struct baseItem {
    uint16_t itemId{};
    uint16_t value1{};  ///< the icon that flies to the role screen's slot
    std::string itemName;
    uint8_t value3{};
    uint16_t value4{};  ///< the item's picture number: its cell icon and its large sprite sheet
    uint8_t itemPart{};
    uint8_t value6{};
    std::string text7;  ///< the item's description
    uint8_t value8{};
    uint8_t value9{};
    uint16_t itemLevel{};
    uint16_t value11{};
    int32_t value12{};
    int32_t value13{};
    int32_t value14{};
    int32_t value15{};
    int32_t holeNum{};
    int32_t canStrengthen{};
    int32_t maxStar{};
    // The attribute bonuses: hp, attack, defence, speed, crit, uncrit, hit, unhit, block, unblock.
    int32_t value19{};
    // Places in the order above count from `value19`: hp is place 0 and `value19`, crit is place 4
    // and `value23`, unblock is place 9 and `value28`. They are separate members, not an array, so
    // code that goes through the bonuses has to name them one by one.
    int32_t value20{};
    int32_t value21{};
    int32_t value22{};
    int32_t value23{};
    int32_t value24{};
    int32_t value25{};
    int32_t value26{};
    int32_t value27{};
    int32_t value28{};
};
YAV_COLUMNS(baseItem, "base_item", "item_id", 0, itemId, value1, itemName, value3, value4, itemPart, value6, text7,
            value8, value9, itemLevel, value11, value12, value13, value14, value15, holeNum, canStrengthen, maxStar,
            value19, value20, value21, value22, value23, value24, value25, value26, value27, value28)

struct baseItemBore {
    uint16_t itemBoreId{};
    uint8_t value1{};
    uint16_t value2{};  ///< the prop that punching the hole spends
    uint16_t value3{};  ///< the base of the count of that prop that punching takes
};
YAV_COLUMNS(baseItemBore, "base_item_bore", "item_bore_id", 0, itemBoreId, value1, value2, value3)

struct baseItemMake {
    uint16_t recipePropId{};
    uint16_t value1{};  ///< the item made
    // The key, at column 2. The lookup goes from the item that a recipe takes to the recipe, and
    // `value1` then gives the item made. That id can serve as the next key, so a chain of upgrades
    // is followed row by row until an item has no recipe.
    uint16_t itemIdNeed{};
    Json::Value materials;
};
YAV_COLUMNS(baseItemMake, "base_item_make", "item_id_need", 2, recipePropId, value1, itemIdNeed, materials)

struct baseItemQuality {
    uint8_t itemQualityId{};
    std::string text1;
    std::string text2;
    std::string text3;
};
YAV_COLUMNS(baseItemQuality, "base_item_quality", "item_quality_id", 0, itemQualityId, text1, text2, text3)

struct baseItemStarProp {
    uint8_t starLevel{};
    uint16_t starPropId{};
    uint16_t starPropNum{};
};
YAV_COLUMNS(baseItemStarProp, "base_item_star_prop", "item_star_level", 0, starLevel, starPropId, starPropNum)

struct baseItemStrengthen {
    uint16_t strengthenLevel{};
    Json::Value strengthenCost;
};
// The key column is `item_level`, although the member is called `strengthenLevel`. Query text
// needs the column's name and C++ code the member's, so renaming the member must leave this string
// alone.
YAV_COLUMNS(baseItemStrengthen, "base_item_strengthen", "item_level", 0, strengthenLevel, strengthenCost)

struct baseMap {
    uint16_t mapId{};
    // Chapters and sections are rows of this one table, and a column can mean different things in
    // the two: `json13` holds information lines for a chapter, but reward and drops for a section.
    // Settle which kind the row is before reading such a column.
    uint8_t mapTypeId{};
    uint16_t chapterId{};
    uint16_t sceneNo{};
    uint16_t newSceneFlag{};
    std::string mapName;
    /// The text of a chapter cell.
    std::string text6;
    /// A section's label on the mission screen.
    std::string text7;
    std::string text8;
    // Eight bits, so the level stops at 255, while `baseProp::needLevel` and
    // `baseSkill::needLevel` have sixteen.
    uint8_t needLevel{};
    uint16_t value10{};
    uint16_t value11{};
    uint8_t value12{};
    /// A chapter's information lines; a section's reward ("e", "m", "y") and drops ("p": prop id -> count).
    Json::Value json13;
    Json::Value json14;
    uint8_t value15{};
    // Signed and 32 bits wide, while `baseNpc::npcId` and `baseTeamFuben::bossNpcId` are unsigned
    // 16-bit numbers. Only 0 to 65535 can match an NPC, so rule out a negative value before
    // casting it down: -1 would become 65535.
    int32_t bossNpcId{};
};
YAV_COLUMNS(baseMap, "base_map", "map_id", 0, mapId, mapTypeId, chapterId, sceneNo, newSceneFlag, mapName, text6, text7,
            text8, needLevel, value10, value11, value12, json13, json14, value15, bossNpcId)

struct baseMapType {
    uint8_t mapTypeId{};
    std::string text1;
    std::string text2;
};
YAV_COLUMNS(baseMapType, "base_map_type", "map_type_id", 0, mapTypeId, text1, text2)

struct baseMenu {
    uint32_t menuId{};
    std::string name;
    // Signed, while `menuId` is unsigned with the same width. Comparing the two converts this one
    // to unsigned, so -1 would equal 4294967295. Deal with negative values first.
    int32_t preId{};
    int32_t menuOrder{};
    std::string text4;
    std::string icon;
    std::string text6;
    std::string text7;
    std::string text8;
    int32_t value9{};
};
YAV_COLUMNS(baseMenu, "base_menu", "menu_id", 0, menuId, name, preId, menuOrder, text4, icon, text6, text7, text8,
            value9)

struct baseMission {
    // This id is also the key of `baseMissionStep` and `baseMissionTalk`, which hold the mission's
    // steps and lines. A change of its width has to be made in those records too.
    uint32_t missionId{};
    std::string name;
    int32_t value2{};
    std::string missionType;
    uint8_t icon{};
    /// The NPC who gives the mission.
    int32_t value5{};
    /// The NPC it is handed in to.
    int32_t value6{};
    int32_t value7{};
    int32_t value8{};
    std::string description;
    /// Seconds an alliance mission may take.
    int32_t value10{};
    uint8_t value11{};
    uint8_t value12{};
    /// The second value of the tip that tells why the elite map this mission opens is locked.
    uint8_t value13{};
    uint8_t value14{};
    uint16_t value15{};
    /// The name-colour grade of an alliance mission.
    uint8_t value16{};
    uint8_t value17{};
    Json::Value missionConfig;
    uint8_t value19{};
    uint16_t value20{};
    uint16_t mapIdOpenOther{};
    uint16_t openFuncId{};
    uint8_t value23{};
};
YAV_COLUMNS(baseMission, "base_mission", "mission_id", 0, missionId, name, value2, missionType, icon, value5, value6,
            value7, value8, description, value10, value11, value12, value13, value14, value15, value16, value17,
            missionConfig, value19, value20, mapIdOpenOther, openFuncId, value23)

struct baseMissionStep {
    // The row's own number and not the key. The key is `mission_id` at column 1, so one mission
    // can match several rows, and code that wants its steps has to take a list, which may be
    // empty.
    int32_t missionStepId{};
    uint32_t missionId{};
    uint8_t value2{};
    std::string text3;
    uint8_t value4{};
    uint8_t stepType{};
    int32_t targetId{};
    uint16_t targetCount{};
    uint16_t mapId{};
    std::string text9;
};
YAV_COLUMNS(baseMissionStep, "base_mission_step", "mission_id", 1, missionStepId, missionId, value2, text3, value4,
            stepType, targetId, targetCount, mapId, text9)

struct baseMissionStory {
    uint16_t missionStoryId{};
    std::string text1;
    std::string text2;
    // Signed here, unsigned in `baseMission`. A negative value compared with a mission's id turns
    // into a huge positive one, so test the sign before the comparison.
    int32_t missionId{};
    uint8_t value4{};
    // The key, at column 5, which starts a chain of two lookups: a map id finds the stories of the
    // map, and the `missionStoryId` of each then finds its lines in `baseMissionStoryStep`.
    uint16_t mapId{};
    uint16_t value6{};
    uint16_t value7{};
    uint8_t triggerType{};
    int32_t triggerPlace{};
};
YAV_COLUMNS(baseMissionStory, "base_mission_story", "map_id", 5, missionStoryId, text1, text2, missionId, value4, mapId,
            value6, value7, triggerType, triggerPlace)

struct baseMissionStoryStep {
    int32_t missionStoryStepId{};
    uint16_t missionStoryId{};
    // The steps of one story share the key `mission_story_id`, so the key can't tell them apart;
    // this number can.
    uint16_t stepNo{};
    std::string text3;
    uint8_t value4{};
    int32_t npcId{};
    uint8_t speakerType{};
    std::string talkText;
};
YAV_COLUMNS(baseMissionStoryStep, "base_mission_story_step", "mission_story_id", 1, missionStoryStepId, missionStoryId,
            stepNo, text3, value4, npcId, speakerType, talkText)

struct baseMissionTalk {
    int32_t missionTalkId{};
    uint32_t missionId{};
    // The rows of one mission share its id as the key, so the line to show is picked by comparing
    // this state within the mission's rows.
    uint8_t missionState{};
    int32_t value3{};
    std::string talkText;
};
YAV_COLUMNS(baseMissionTalk, "base_mission_talk", "mission_id", 1, missionTalkId, missionId, missionState, value3,
            talkText)

struct baseMsgTpl {
    uint32_t msgTplId{};
    std::string text1;
    std::string text2;
    std::string titleTpl;
    std::string contentTpl;
};
YAV_COLUMNS(baseMsgTpl, "base_msg_tpl", "msg_tpl_id", 0, msgTplId, text1, text2, titleTpl, contentTpl)

struct baseNoticeTpl {
    uint32_t noticeTplId{};
    uint8_t value1{};
    std::string noticeText;
    std::string text3;
};
YAV_COLUMNS(baseNoticeTpl, "base_notice_tpl", "notice_tpl_id", 0, noticeTplId, value1, noticeText, text3)

struct baseTip {
    uint32_t tipId{};
    int32_t tipType{};
    std::string tipText;
    std::string text3;
    std::string tipImage;
    std::string buttonImage1;
    std::string buttonImage2;
};
YAV_COLUMNS(baseTip, "base_tip", "tip_id", 0, tipId, tipType, tipText, text3, tipImage, buttonImage1, buttonImage2)

struct baseNpc {
    uint16_t npcId{};
    uint8_t professionId{};
    uint16_t figureNo{};
    uint8_t value3{};  // the level the map screens show
    std::string name;
    std::string description;
    std::string text6;
    uint8_t gender{};
    std::string text8;
    uint8_t critAnimation{};
    uint8_t attackType{};
    uint8_t value11{};
    std::string text12;
    int32_t value13{};
    int32_t value14{};
    int32_t value15{};
    int32_t value16{};
    int32_t value17{};
    int32_t value18{};
    int32_t value19{};
    int32_t value20{};
    int32_t value21{};
    // Null for an NPC that isn't in the table. A null JsonCpp value has size 0, so a loop over its
    // elements runs no times and needs no check of its own.
    Json::Value prize;
};
YAV_COLUMNS(baseNpc, "base_npc", "npc_id", 0, npcId, professionId, figureNo, value3, name, description, text6, gender,
            text8, critAnimation, attackType, value11, text12, value13, value14, value15, value16, value17, value18,
            value19, value20, value21, prize)

struct baseOnlinePrize {
    uint16_t onlinePrizeId{};
    Json::Value prize;
    int32_t value2{};
    uint16_t value3{};
};
YAV_COLUMNS(baseOnlinePrize, "base_online_prize", "online_prize_id", 0, onlinePrizeId, prize, value2, value3)

struct baseProp {
    uint16_t propId{};
    uint8_t propTypeId{};
    // Not to be mixed up with `value18`: this is the gem's grade, the other its level, and
    // composing is priced by the level.
    uint8_t value2{};  // a gem's grade
    uint8_t quality{};
    int32_t iconNo{};
    std::string name;
    uint8_t value6{};
    int32_t moneyPrice{};
    int32_t goldPrice{};
    int32_t sellPrice{};
    Json::Value propConfig;
    uint8_t canUse{};
    uint8_t canBuy{};
    uint8_t value13{};
    // Leads from gem to gem: nine of this one make three of the gem named here, and those three
    // make one of the gem that its own `value14` names. The 0 ends the chain, so test for it
    // before looking up the next prop.
    int32_t value14{};  // the gem that three of this one compose into, or 0
    uint8_t value15{};
    std::string description;
    std::string storeDescription;
    uint16_t value18{};  // a gem's level, which prices its composing
    uint16_t needLevel{};
    // Eight bits, although `baseCdNum::cdNumId` has sixteen, so a prop can name only the counters
    // up to 255.
    uint8_t cdNumId{};
    uint8_t canSell{};
    uint8_t value22{};
};
YAV_COLUMNS(baseProp, "base_prop", "prop_id", 0, propId, propTypeId, value2, quality, iconNo, name, value6, moneyPrice,
            goldPrice, sellPrice, propConfig, canUse, canBuy, value13, value14, value15, description, storeDescription,
            value18, needLevel, cdNumId, canSell, value22)

struct basePropExchange {
    uint16_t propExchangeId{};
    // The key is the exchange's own id, so an exchange for a given prop is found by comparing this
    // member across the rows.
    uint16_t propId{};
    Json::Value exchange;
};
YAV_COLUMNS(basePropExchange, "base_prop_exchange", "prop_exchange_id", 0, propExchangeId, propId, exchange)

struct basePropRob {
    int32_t propId{};
    uint8_t propRobTypeId{};
    std::string robText;
    uint16_t robOrder{};
    // Left out of the column list on purpose of position: `robOrder` is column 3 and `value4`
    // column 4, although this member stands between them. Listed there, it would take the place of
    // `value4` and push the later fields one column on. It reads as 0 until the loading code fills
    // it.
    uint16_t needLevel{};  // not a column: filled while loading
    uint16_t value4{};
    uint16_t value5{};  // the lowest role level that may rob it
};
YAV_COLUMNS(basePropRob, "base_prop_rob", "prop_id", 0, propId, propRobTypeId, robText, robOrder, value4, value5)

struct basePropRobType {
    uint8_t propRobTypeId{};
    std::string icon;
    std::string name;
};
YAV_COLUMNS(basePropRobType, "base_prop_rob_type", "prop_rob_type_id", 0, propRobTypeId, icon, name)

struct basePropType {
    uint8_t propTypeId{};
    std::string text1;
    std::string text2;
};
YAV_COLUMNS(basePropType, "base_prop_type", "prop_type_id", 0, propTypeId, text1, text2)

struct basePropTypeDetail {
    uint8_t propTypeDetailId{};
    std::string text1;
    std::string text2;
};
YAV_COLUMNS(basePropTypeDetail, "base_prop_type_detail", "prop_type_detail_id", 0, propTypeDetailId, text1, text2)

struct baseResource {
    uint8_t resourceId{};
    std::string text1;
    std::string text2;
};
YAV_COLUMNS(baseResource, "base_resource", "resource_id", 0, resourceId, text1, text2)

struct baseRewardType {
    uint8_t rewardTypeId{};
    std::string text1;
    std::string text2;
};
YAV_COLUMNS(baseRewardType, "base_reward_type", "reward_type_id", 0, rewardTypeId, text1, text2)

struct baseReward {
    uint16_t rewardId{};
    uint16_t iconNo{};
    std::string rewardText;
    // The key of a row in `baseRewardType`, in the same eight bits. A missed reward has 0 here.
    uint8_t rewardTypeId{};
    uint16_t value4{};
    Json::Value prize;
    std::string text6;
};
YAV_COLUMNS(baseReward, "base_reward", "reward_id", 0, rewardId, iconNo, rewardText, rewardTypeId, value4, prize, text6)

struct baseRoleLevel {
    uint16_t roleLevel{};
    // The table is keyed by the level, so the figures of the next level come from asking for the
    // level plus one. At the top level that is a miss: it is reported and this reads as 0, so test
    // for the top first, above all before dividing by it.
    int32_t levelExp{};
    int32_t value2{};
    int32_t value3{};
    int32_t value4{};
    int32_t value5{};
    int32_t value6{};
    int32_t value7{};
    int32_t value8{};
    int32_t value9{};
    int32_t value10{};
    int32_t value11{};
    int32_t expBase{};
    int32_t value13{};
    float value14{};
};
YAV_COLUMNS(baseRoleLevel, "base_role_level", "role_level", 0, roleLevel, levelExp, value2, value3, value4, value5,
            value6, value7, value8, value9, value10, value11, expBase, value13, value14)

struct baseRoleProfession {
    uint8_t professionId{};
    std::string name;
};
YAV_COLUMNS(baseRoleProfession, "base_role_profession", "profession_id", 0, professionId, name)

struct baseSecretInfo {
    uint8_t secretInfoId{};
    uint16_t iconNo{};
    std::string name;
    std::string description;
    uint8_t showMark{};
    uint8_t nameColor{};
};
YAV_COLUMNS(baseSecretInfo, "base_secret_info", "secret_info_id", 0, secretInfoId, iconNo, name, description, showMark,
            nameColor)

struct baseSecretProp {
    uint16_t propId{};
    uint16_t value1{};
    float value2{};
    std::string text3;
};
YAV_COLUMNS(baseSecretProp, "base_secret_prop", "prop_id", 0, propId, value1, value2, text3)

struct baseShare {
    int32_t shareId{};
    int32_t value1{};
    int32_t value2{};
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;
    std::string text7;
};
YAV_COLUMNS(baseShare, "base_share", "share_id", 0, shareId, value1, value2, text3, text4, text5, text6, text7)

struct baseShopType {
    uint16_t shopTypeId{};
    std::string name;
    uint16_t iconNo{};
    // This number says where the tab stands and `value4` whether it shows. Of tabs at places 1, 2
    // and 3 with the second hidden, 1 and 3 remain, so a place is no index into the tabs on show.
    uint16_t value3{};  // the tab's place: 1 comes first
    uint8_t value4{};   // 1: the tab is shown
    Json::Value propIds;
};
YAV_COLUMNS(baseShopType, "base_shop_type", "shop_type_id", 0, shopTypeId, name, iconNo, value3, value4, propIds)

struct baseSkill {
    uint16_t skillId{};
    int32_t iconNo{};
    std::string name;
    std::string text3;
    uint8_t value4{};
    uint8_t professionId{};
    uint8_t value6{};
    std::string text7;
    uint8_t value8{};
    uint16_t needLevel{};
    uint8_t value10{};  // the number of levels
    uint16_t value11{};
    std::string description;
    // Needs two values, and at the last level, which `value10` gives, there is no next step to
    // take the second from. Code that fills the format has to handle that level apart.
    std::string text13;  // the effect text: a format of the effect now and at the next step
    uint8_t value14{};
    uint8_t value15{};
    int32_t upgradeBase{};
    Json::Value effects;
    uint8_t triggerRateBase{};
};
YAV_COLUMNS(baseSkill, "base_skill", "skill_id", 0, skillId, iconNo, name, text3, value4, professionId, value6, text7,
            value8, needLevel, value10, value11, description, text13, value14, value15, upgradeBase, effects,
            triggerRateBase)

struct baseSkillGroup {
    uint8_t skillGroupId{};
    std::string text1;
    std::string text2;
    uint8_t value3{};
};
YAV_COLUMNS(baseSkillGroup, "base_skill_group", "skill_group_id", 0, skillGroupId, text1, text2, value3)

struct baseStone {
    uint8_t stoneLevel{};
    std::string text1;
    uint8_t value2{};
    float value3{};
    int32_t value4{};
};
YAV_COLUMNS(baseStone, "base_stone", "stone_level", 0, stoneLevel, text1, value2, value3, value4)

struct baseTeamBattle {
    uint8_t teamBattleId{};
    std::string name;
    uint8_t value2{};
    uint8_t value3{};
    // Both times are text and have to be parsed before they are compared. Compared as strings,
    // "9:30" comes after "10:00", because the characters are compared from the left and 9 is
    // greater than 1.
    std::string startTime;
    std::string endTime;
    std::string text6;
};
YAV_COLUMNS(baseTeamBattle, "base_team_battle", "team_battle_id", 0, teamBattleId, name, value2, value3, startTime,
            endTime, text6)

struct baseTeamFuben {
    uint8_t teamFubenId{};
    std::string name;
    uint16_t value2{};
    uint16_t value3{};
    Json::Value prize;
    uint8_t value5{};
    /// The number of seats of a team that fights the dungeon.
    uint8_t value6{};
    uint8_t value7{};
    uint8_t value8{};
    uint16_t value9{};
    uint16_t bossNpcId{};
};
YAV_COLUMNS(baseTeamFuben, "base_team_fuben", "team_fuben_id", 0, teamFubenId, name, value2, value3, prize, value5,
            value6, value7, value8, value9, bossNpcId)

struct baseTeamShop {
    uint16_t teamShopId{};
    Json::Value price;
    Json::Value goods;
};
YAV_COLUMNS(baseTeamShop, "base_team_shop", "team_shop_id", 0, teamShopId, price, goods)

struct baseTech {
    uint8_t techId{};
    int32_t iconNo{};
    std::string name;
    uint8_t value3{};
    std::string text4;
    uint8_t maxLevel{};
    uint8_t value6{};
    /// The chance, as a fraction, that the breakthrough to the next tech succeeds.
    float value7{};
    int32_t nextCost{};
    Json::Value addition;
};
YAV_COLUMNS(baseTech, "base_tech", "tech_id", 0, techId, iconNo, name, value3, text4, maxLevel, value6, value7,
            nextCost, addition)

struct baseTechLevel {
    uint16_t techLevelId{};
    uint8_t techId{};
    // The key is `tech_id` at column 1, which the levels of one tech share, so a single level is
    // found by the tech and this number together. `techLevelId` is the row's own number and isn't
    // what the table is looked up by.
    uint8_t level{};
    std::string text3;
    std::string text4;
    uint16_t needLevel{};
    std::string text6;
    int32_t cost{};
    Json::Value addition;
    float posX{};
    float posY{};
};
YAV_COLUMNS(baseTechLevel, "base_tech_level", "tech_id", 1, techLevelId, techId, level, text3, text4, needLevel, text6,
            cost, addition, posX, posY)

struct baseVipFun {
    uint16_t vipFunId{};
    std::string name;
    std::string infoTpl;
    uint16_t vipOrder{};
    // Five numbers, reached by index 0 to 4 and all 0 until filled. An index past 4 is undefined
    // behaviour with `[]`, so check one that comes from data; adding a sixth value means changing
    // the size here.
    std::array<int32_t, 5> vipValue{};
};
YAV_COLUMNS(baseVipFun, "base_vip_fun", "vip_fun_id", 0, vipFunId, name, infoTpl, vipOrder, vipValue)

struct baseVipLevel {
    uint8_t vipLevel{};
    std::string name;
    int32_t needVipExp{};
    int32_t value3{};
    // The key of a row in `baseReward`, in the same width, so the content of the reward takes a
    // second lookup. A missed level gives 0.
    uint16_t rewardId{};
};
YAV_COLUMNS(baseVipLevel, "base_vip_level", "vip_level", 0, vipLevel, name, needVipExp, value3, rewardId)

struct baseWork {
    uint16_t workId{};
    std::string name;
    std::string description;
    uint16_t propId{};
    int32_t timeBase{};
    uint8_t value5{};
};
YAV_COLUMNS(baseWork, "base_work", "work_id", 0, workId, name, description, propId, timeBase, value5)

struct baseYouliCountry {
    uint16_t youliCountryId{};
    // The key is the stop's own id, so the stops of a country are found by comparing this member,
    // and `value2` of each then leads to a row of `baseYouliEvent`. Eight bits reach only the
    // countries up to 255, while `baseCountry::countryId` has sixteen.
    uint8_t countryId{};
    /// The event met at the stop.
    uint16_t value2{};
};
YAV_COLUMNS(baseYouliCountry, "base_youli_country", "youli_country_id", 0, youliCountryId, countryId, value2)

struct baseYouliEvent {
    uint16_t eventId{};
    uint16_t iconNo{};
    /// The event's name.
    std::string text2;
    /// The kind of event, which says what meeting it starts.
    uint8_t value3{};
    std::string eventText;
    Json::Value prize;
    Json::Value json6;
};
YAV_COLUMNS(baseYouliEvent, "base_youli_event", "event_id", 0, eventId, iconNo, text2, value3, eventText, prize, json6)

struct baseYouliPrize {
    uint8_t youliPrizeId{};
    /// The box's name.
    std::string text1;
    std::string prizeText;
    Json::Value prize;
};
YAV_COLUMNS(baseYouliPrize, "base_youli_prize", "youli_prize_id", 0, youliPrizeId, text1, prizeText, prize)

struct baseDiamondUseRow {
    int32_t diamondUseId{};
    // The key, though it stands second. One prop can have several rows, each naming one
    // `itemPart`, so whether a diamond fits an item is a search through the prop's rows for the
    // part in `baseItem::itemPart`.
    uint16_t propId{};
    uint8_t itemPart{};
};
YAV_COLUMNS(baseDiamondUseRow, "base_diamond_use", "prop_id", 1, diamondUseId, propId, itemPart)

struct baseMapItemRow {
    int32_t mapItemId{};
    // The key, at column 1, which several rows can share: a map id gives a list of items, not one
    // record. The `itemId` of each row is then the key for `baseItem`.
    uint16_t mapId{};
    uint16_t itemId{};
    uint8_t position{};
    std::string text4;
};
YAV_COLUMNS(baseMapItemRow, "base_map_item", "map_id", 1, mapItemId, mapId, itemId, position, text4)

}  // namespace tables
