/*
 * Generates one native function per script formula from lists kept by argument count. Each
 * YAV_FORMULAS list is expanded twice, here into static member functions and in the source file
 * into the table that all() returns, so the two cannot drift apart. A generated function passes
 * its Lua name and arguments to call, which runs the global in the game's script state; callIn
 * does the same in a state the caller picks. LuaFunc offers events, which answer true or false. A
 * returned 0 may be a real result or a failed call, and the value does not tell which.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

// The declaration is enough for a pointer parameter, so files that include this header need no Lua
// headers for it.
struct lua_State;

// The game's formulas, by number of arguments: X(native name, Lua global). Each is a global function of the scripts
// that takes unsigned numbers and gives one number. The stand-in server calls the same functions through this list.
#define YAV_FORMULAS_0(X)                                         \
    X(starAdditionPer, "starAdditionPer")                         \
    X(enchaseSilver, "enchaseSilver")                             \
    X(refreshSilver, "refreshSilver")                             \
    X(daZheGold, "daZheGold")                                     \
    X(arenaFailSilver, "arenaFailSilver")                         \
    X(arenaFailPrestige, "arenaFailPrestige")                     \
    X(getExpTimeMax, "getExpTimeMax")                             \
    X(getCanBaiFriendMaxNum, "getCanBaiFriendMaxNum")             \
    X(redeemBeautyGold, "redeemBeautyGold")                       \
    X(mianZhanGold, "mianZhanGold")                               \
    X(getBeautyCatchRate, "getBeautyCatchRate")                   \
    X(getBaseWorkEfficacy, "getBaseWorkEfficacy")                 \
    X(getPositionWorkEfficacy, "getPositionWorkEfficacy")         \
    X(getZhuXingGoldNeed, "getZhuXingGoldNeed")                   \
    X(buyBeautyGold, "buyBeautyGold")                             \
    X(getBeautyTime, "getBeautyTime")                             \
    X(refreshBeautySilver, "refreshBeautySilver")                 \
    X(delateGold, "delateGold")                                   \
    X(disbandGold, "disbandGold")                                 \
    X(getBuildMaxLevel, "getBuildMaxLevel")                       \
    X(getMissionAllianceMaxNum, "getMissionAllianceMaxNum")       \
    X(getMissionAllianceTime, "getMissionAllianceTime")           \
    X(partyAllianceMoneyAdd, "partyAllianceMoneyAdd")             \
    X(refreshAllianceBattleSilver, "refreshAllianceBattleSilver") \
    X(allianceBattleSilver, "allianceBattleSilver")               \
    X(qiuHeSilver, "qiuHeSilver")                                 \
    X(encourageBattleYueli, "encourageBattleYueli")               \
    X(encourageBattleGold, "encourageBattleGold")                 \
    X(encourageMaxNum, "encourageMaxNum")                         \
    X(enhanceDamageGold, "enhanceDamageGold")                     \
    X(allianceBattleIntervalTime, "allianceBattleIntervalTime")   \
    X(allianceBattleDurationTime, "allianceBattleDurationTime")   \
    X(refreshMissionDayGold, "refreshMissionDayGold")             \
    X(getArenaPrizeTime, "getArenaPrizeTime")                     \
    X(friendMaxNum, "friendMaxNum")                               \
    X(enemyMaxNum, "enemyMaxNum")                                 \
    X(recommendFriendMaxNum, "recommendFriendMaxNum")             \
    X(sendEmailSilver, "sendEmailSilver")                         \
    X(getRobbedRateMax, "getRobbedRateMax")                       \
    X(addRobRateGold, "addRobRateGold")                           \
    X(getGoldRobRate, "getGoldRobRate")                           \
    X(getRefreshSilver, "getRefreshSilver")

// The formulas of one argument. The entry X(maxEnergy, "maxEnergy") becomes the function
// maxEnergy(uint32_t a), which calls the global with {a}, and the table row {"maxEnergy",
// "maxEnergy", 1}. The list an entry stands in decides how many numbers are passed, and nothing
// checks that against the script: Lua fills a missing parameter with nil and drops a surplus
// argument, so a misplaced entry still compiles. Results lose their fraction, so 0.95 comes back
// as 0.
#define YAV_FORMULAS_1(X)                                         \
    X(boreSilverNum, "boreSilverNum")                             \
    X(starPropSpend, "starPropSpend")                             \
    X(getItemLevelByStarLevel, "getItemLevelByStarLevel")         \
    X(composeSilver, "composeSilver")                             \
    X(daZheRate, "daZheRate")                                     \
    X(encourageYueli, "encourageYueli")                           \
    X(guardGold, "guardGold")                                     \
    X(blockEffect, "blockEffect")                                 \
    X(critEffect, "critEffect")                                   \
    X(arenaWinSilver1, "arenaWinSilver1")                         \
    X(arenaWinSilver2, "arenaWinSilver2")                         \
    X(arenaWinPrestige1, "arenaWinPrestige1")                     \
    X(arenaWinPrestige2, "arenaWinPrestige2")                     \
    X(getAttackLevel, "getAttackLevel")                           \
    X(getDefenderLevel, "getDefenderLevel")                       \
    X(getfanPaiGold, "getfanPaiGold")                             \
    X(fightNeedEnergy, "fightNeedEnergy")                         \
    X(maxEnergy, "maxEnergy")                                     \
    X(getRoleLevelSection, "getRoleLevelSection")                 \
    X(turnSilver, "turnSilver")                                   \
    X(turnGold, "turnGold")                                       \
    X(fanlibaoGoldFirstDay, "fanlibaoGoldFirstDay")               \
    X(fanlibaoGoldEveryDay, "fanlibaoGoldEveryDay")               \
    X(piaoNeedGold, "piaoNeedGold")                               \
    X(energyNeedGold, "energyNeedGold")                           \
    X(goldToVipExp, "goldToVipExp")                               \
    X(vipBackSilver, "vipBackSilver")                             \
    X(vipBackGold, "vipBackGold")                                 \
    X(beautyExpAddition, "beautyExpAddition")                     \
    X(beautyCatchMax, "beautyCatchMax")                           \
    X(beautyMoodNext, "beautyMoodNext")                           \
    X(getBeautyFightMaxNum, "getBeautyFightMaxNum")               \
    X(getMemberMaxNum, "getMemberMaxNum")                         \
    X(upgradeBuildNeedExp, "upgradeBuildNeedExp")                 \
    X(upgradeAllianceNeedExp, "upgradeAllianceNeedExp")           \
    X(buildLevelAddition, "buildLevelAddition")                   \
    X(doorDurabilityReduce, "doorDurabilityReduce")               \
    X(doorDurabilityReduceToScore, "doorDurabilityReduceToScore") \
    X(doorDurabilityRepairToScore, "doorDurabilityRepairToScore") \
    X(repairDoorGold, "repairDoorGold")                           \
    X(getSilverRate, "getSilverRate")                             \
    X(getYueliRate, "getYueliRate")                               \
    X(getPrestigeRate, "getPrestigeRate")                         \
    X(getWeight, "getWeight")                                     \
    X(getPrestige, "getPrestige")                                 \
    X(getBuildUpgradeNeedExp, "getBuildUpgradeNeedExp")           \
    X(getBuildAddition, "getBuildAddition")

// The formulas of two arguments. The first name of an entry must be a C++ identifier, while the
// second may be any text, which is how getNpcDefence can reach a global whose name ends in a
// blank; without that blank the lookup would ask for another global. A remark between entries has
// to be a block comment, because lines are joined before comments are removed and a line comment
// would swallow the rest of the list.
#define YAV_FORMULAS_2(X)                                              \
    X(borePropNum, "borePropNum")                                      \
    X(strengthenPropReduceSilver, "strengthenPropReduceSilver")        \
    X(makePropReduceSilver, "makePropReduceSilver")                    \
    X(needYueli, "needYueli")                                          \
    X(skillUpgradeNeedYueli, "skillUpgradeNeedYueli")                  \
    X(skillTriggerRate, "skillTriggerRate")                            \
    X(skillEffectValue, "skillEffectValue")                            \
    X(sendBiaoSilver, "sendBiaoSilver")                                \
    X(getRobResource, "getRobResource")                                \
    X(getBiaoBasicPrize, "getBiaoBasicPrize")                          \
    X(fightAttributePer, "fightAttributePer")                          \
    X(getUnHitFlag, "getUnHitFlag")                                    \
    X(getCritFlag, "getCritFlag")                                      \
    X(getBlockFlag, "getBlockFlag")                                    \
    X(getLoseHpFanji, "getLoseHpFanji")                                \
    X(getOfflineExp, "getOfflineExp")                                  \
    X(piaoGetSilver, "piaoGetSilver")                                  \
    X(getOnlinePrizeSilver, "getOnlinePrizeSilver")                    \
    X(getOnlinePrizeYueli, "getOnlinePrizeYueli")                      \
    X(eventPrize, "eventPrize")                                        \
    X(countryPrize, "countryPrize")                                    \
    X(workNeedTime, "workNeedTime")                                    \
    X(getBeautyExp, "getBeautyExp")                                    \
    X(beautySkillValue, "beautySkillValue")                            \
    X(getZhuXingSilver, "getZhuXingSilver")                            \
    X(getZhuXingYueli, "getZhuXingYueli")                              \
    X(getZhuXingExp, "getZhuXingExp")                                  \
    X(allianceScoreKill, "allianceScoreKill")                          \
    X(getNpcLife, "getNpcLife")                                        \
    X(getNpcAttack, "getNpcAttack")                                    \
    /* the scripts have always named this one with a trailing blank */ \
    X(getNpcDefence, "getNpcDefence ")                                 \
    X(getRobbedRate, "getRobbedRate")                                  \
    X(getSilver, "getSilver")                                          \
    X(getYueli, "getYueli")                                            \
    X(getCountryMoneyPrize, "getCountryMoneyPrize")

// The formulas of three arguments. Within one list a native name can stand only once, as a second
// entry would define the same function again. The same name in two lists would compile as
// overloads and give two table rows of one name, so a search by name would need the argument count
// too.
#define YAV_FORMULAS_3(X)                                     \
    X(makeSilverSpend, "makeSilverSpend")                     \
    X(getItemIdByStarLevel, "getItemIdByStarLevel")           \
    X(strengthenAdditionHp, "strengthenAdditionHp")           \
    X(strengthenAdditionAttack, "strengthenAdditionAttack")   \
    X(strengthenAdditionDefence, "strengthenAdditionDefence") \
    X(getBiaoSilver, "getBiaoSilver")                         \
    X(getBiaoYueli, "getBiaoYueli")                           \
    X(getLoseHp, "getLoseHp")                                 \
    X(playerEnergy, "playerEnergy")                           \
    X(allianceSalarySilver, "allianceSalarySilver")           \
    X(allianceSalaryYueli, "allianceSalaryYueli")             \
    X(getArenaPrize, "getArenaPrize")

// The formulas of four arguments. A formula of another count, say five, needs a new list here, a
// YAV_FORMULA_ARITY macro with its expansion in the class, and a YAV_FORMULA_ENTRY macro with its
// expansion in kFormulas.
#define YAV_FORMULAS_4(X)                             \
    X(strengthenSilverSpend, "strengthenSilverSpend") \
    X(getMissionDaySilver, "getMissionDaySilver")     \
    X(getMissionDayYueli, "getMissionDayYueli")       \
    X(getMissionDayPrestige, "getMissionDayPrestige")

/// getPower takes the nine combat attributes: hp, attack, defence, crit, uncrit, hit, unhit, block, unblock.
#define YAV_FORMULAS_9(X) X(getPower, "getPower")

/// The native face of the formulas. Each call fetches the script's global, calls it protected with the arguments as
/// numbers and returns its result truncated toward zero. A missing global or a script error is reported and gives 0;
/// a result that is not a number or is NaN gives 0, one beyond the 32-bit range is clamped to it. Main thread only.
class FormulaUtils {
public:
    // One row of the table, enough to call a formula without its generated function: hand callIn
    // the luaName and as many numbers as `arguments` says. Both strings point at literals, so a
    // row can be copied and kept freely.
    struct Formula {
        // The C++ name, made from the entry's first part; it can differ from luaName, as it does
        // for getNpcDefence.
        std::string_view name;
        // The global to look up, byte for byte. It is a C string because lua_getglobal expects a
        // terminating zero.
        const char* luaName;
        // How many numbers the formula takes: 0 to 4, or 9. callIn does not compare its arguments
        // with this, so the caller must keep to it.
        int arguments;
    };

    /// Calls the Lua global `luaName` with `arguments` in the game's script host; the one road of every formula.
    static int32_t call(const char* luaName, std::initializer_list<uint32_t> arguments);
    /// The same in another script state, such as the stand-in server's own.
    static int32_t callIn(lua_State* state, const char* luaName, std::initializer_list<uint32_t> arguments);

    /// Every formula, in the order of the lists above.
    static std::span<const Formula> all();

// Defines a formula without arguments. `name` becomes the function's name and `lua` the string
// handed to call; the empty braces make an empty list, so only the function itself is pushed.
#define YAV_FORMULA_ARITY_0(name, lua) \
    static int32_t name() {            \
        return call(lua, {});          \
    }
// Defines a formula of one argument. The parameter is unsigned, so a negative int is converted on
// the way in: -1 becomes 4294967295, and the script receives that large number.
#define YAV_FORMULA_ARITY_1(name, lua) \
    static int32_t name(uint32_t a) {  \
        return call(lua, {a});         \
    }
// Defines a formula of two arguments. callIn pushes the braced list from left to right, so `a` is
// the script's first parameter and `b` its second.
#define YAV_FORMULA_ARITY_2(name, lua)            \
    static int32_t name(uint32_t a, uint32_t b) { \
        return call(lua, {a, b});                 \
    }
// Defines a formula of three arguments. One macro serves the whole list, so the parameters have
// bare letters; their meaning and order must be read from the script function.
#define YAV_FORMULA_ARITY_3(name, lua)                        \
    static int32_t name(uint32_t a, uint32_t b, uint32_t c) { \
        return call(lua, {a, b, c});                          \
    }
// Defines a formula of four arguments: strengthenSilverSpend(1, 2, 3, 4) reaches the script with 1
// as its first parameter and 4 as its last.
#define YAV_FORMULA_ARITY_4(name, lua)                                    \
    static int32_t name(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { \
        return call(lua, {a, b, c, d});                                   \
    }
// Defines a formula of nine arguments, which can have telling names since getPower is the list's
// one entry. All have the same type, so the compiler accepts swapped values and callers must keep
// the order shown.
#define YAV_FORMULA_ARITY_9(name, lua)                                                                                \
    static int32_t name(uint32_t hp, uint32_t attack, uint32_t defence, uint32_t crit, uint32_t uncrit, uint32_t hit, \
                        uint32_t unhit, uint32_t block, uint32_t unblock) {                                           \
        return call(lua, {hp, attack, defence, crit, uncrit, hit, unhit, block, unblock});                            \
    }
    // These lines write out the functions in the public part of the class. Each list must go with
    // the macro of its own count: another pairing would compile but pass the wrong number of
    // arguments. The lists stay defined after the class because the source file builds its table
    // from them.
    YAV_FORMULAS_0(YAV_FORMULA_ARITY_0)
    YAV_FORMULAS_1(YAV_FORMULA_ARITY_1)
    YAV_FORMULAS_2(YAV_FORMULA_ARITY_2)
    YAV_FORMULAS_3(YAV_FORMULA_ARITY_3)
    YAV_FORMULAS_4(YAV_FORMULA_ARITY_4)
    YAV_FORMULAS_9(YAV_FORMULA_ARITY_9)
};

/// The script events: what the library hands to the scripts because it has no native handler for it. Each returns
/// whether the script's number, truncated toward zero, is not 0; a missing handler or an error is reported and is
/// false. Main thread only.
class LuaFunc {
public:
    /// A menu id that the scene manager does not handle.
    static bool menuEvent(uint32_t id);
    /// A server message without a native decoder: its number and its whole body, zero bytes included.
    static bool protocalEvent(int16_t number, std::string_view body);
    /// The activity screen's entrance has finished.
    static bool activityEvent(uint32_t id);
};
