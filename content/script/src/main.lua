-- The game's tunable numbers. The client shows them and the server decides with the same rules, so both run this file.
-- Every formula takes whole non-negative numbers and gives one number; the client truncates it toward zero.

local floor, max, min = math.floor, math.max, math.min

local function clamp(value, low, high)
    return max(low, min(high, value))
end

-- A cost that grows with level: base, plus a step for every level, plus a square term that bites late.
local function growing(base, step, square, level)
    return floor(base + step * level + square * level * level)
end

---------------------------------------------------------------------------------------------------- fixed values

function starAdditionPer() return 10 end                 -- per cent added to an item's values per star
function enchaseSilver() return 2000 end                 -- setting a gem
function refreshSilver() return 5000 end                 -- refreshing the secret shop
function daZheGold() return 20 end                       -- buying a discount
function arenaFailSilver() return 500 end
function arenaFailPrestige() return 5 end
function getExpTimeMax() return 8 * 3600 end             -- practice is full after eight hours
function getCanBaiFriendMaxNum() return 10 end           -- sworn friends
function redeemBeautyGold() return 50 end
function mianZhanGold() return 30 end                    -- buying a truce
function getBeautyCatchRate() return 30 end              -- per cent
function getBaseWorkEfficacy() return 100 end
function getPositionWorkEfficacy() return 20 end
function getZhuXingGoldNeed() return 10 end
function buyBeautyGold() return 200 end
function getBeautyTime() return 1800 end                 -- seconds between two visits of a beauty
function refreshBeautySilver() return 3000 end
function delateGold() return 100 end                     -- impeaching an alliance leader
function disbandGold() return 0 end
function getBuildMaxLevel() return 10 end
function getMissionAllianceMaxNum() return 5 end
function getMissionAllianceTime() return 3600 end
function partyAllianceMoneyAdd() return 100 end
function refreshAllianceBattleSilver() return 10000 end
function allianceBattleSilver() return 50000 end
function qiuHeSilver() return 20000 end                  -- asking for peace
function encourageBattleYueli() return 200 end
function encourageBattleGold() return 10 end
function encourageMaxNum() return 10 end
function enhanceDamageGold() return 20 end
function allianceBattleIntervalTime() return 60 end
function allianceBattleDurationTime() return 1800 end
function refreshMissionDayGold() return 10 end
function getArenaPrizeTime() return 22 * 3600 end        -- the arena pays out at ten in the evening
function friendMaxNum() return 50 end
function enemyMaxNum() return 30 end
function recommendFriendMaxNum() return 6 end
function sendEmailSilver() return 100 end
function getRobbedRateMax() return 80 end                -- per cent
function addRobRateGold() return 10 end
function getGoldRobRate() return 5 end
function getRefreshSilver() return 2000 end

---------------------------------------------------------------------------------------------------- one argument

function boreSilverNum(holes) return 1000 * (holes + 1) * (holes + 1) end
function starPropSpend(star) return star + 1 end
function getItemLevelByStarLevel(star) return 10 * star end
function composeSilver(gemLevel) return 500 * 2 ^ gemLevel end
function daZheRate(times) return clamp(100 - 5 * times, 50, 100) end
function encourageYueli(times) return 100 * (times + 1) end
function guardGold(times) return 5 * (times + 1) end
function blockEffect(level) return clamp(20 + level / 5, 20, 60) end
function critEffect(level) return clamp(150 + level / 2, 150, 250) end
function arenaWinSilver1(level) return 300 + 20 * level end
function arenaWinSilver2(level) return 150 + 10 * level end
function arenaWinPrestige1(level) return 10 + floor(level / 5) end
function arenaWinPrestige2(level) return 5 + floor(level / 10) end
function getAttackLevel(level) return level + 5 end
function getDefenderLevel(level) return max(1, level - 5) end
function getfanPaiGold(times) return 10 * (times + 1) end
function fightNeedEnergy(kind) if kind == 2 then return 10 end return 5 end
function maxEnergy(vip) return 100 + 10 * vip end
function getRoleLevelSection(level) return floor(level / 10) + 1 end
function turnSilver(times) return 1000 * (times + 1) end
function turnGold(times) return 10 * (times + 1) end
function fanlibaoGoldFirstDay(gold) return floor(gold / 2) end
function fanlibaoGoldEveryDay(gold) return floor(gold / 10) end
function piaoNeedGold(times) return min(10 + 2 * times, 100) end
function energyNeedGold(times) return 20 + 10 * times end
function goldToVipExp(gold) return gold * 10 end
function vipBackSilver(vip) return 1000 * vip end
function vipBackGold(vip) return 5 * vip end
function beautyExpAddition(mood) return 100 + mood end
function beautyCatchMax(level) return 3 + floor(level / 20) end
function beautyMoodNext(mood) return max(mood, min(150, mood + 10)) end
function getBeautyFightMaxNum(level) return clamp(1 + floor(level / 15), 1, 5) end
function getMemberMaxNum(level) return 20 + 5 * level end
function upgradeBuildNeedExp(level) return growing(1000, 500, 100, level) end
function upgradeAllianceNeedExp(level) return growing(5000, 2000, 500, level) end
function buildLevelAddition(level) return 2 * level end
function doorDurabilityReduce(attack) return max(1, floor(attack / 100)) end
function doorDurabilityReduceToScore(reduce) return reduce * 2 end
function doorDurabilityRepairToScore(repair) return repair end
function repairDoorGold(times) return 10 * (times + 1) end
function getSilverRate(level) return 100 + level end
function getYueliRate(level) return 100 + floor(level / 2) end
function getPrestigeRate(level) return 100 + floor(level / 4) end
function getWeight(quality) return 10 * quality end
function getPrestige(rank) return max(0, 1000 - 10 * rank) end
function getBuildUpgradeNeedExp(level) return growing(800, 400, 80, level) end
function getBuildAddition(level) return 3 * level end

---------------------------------------------------------------------------------------------------- two arguments

function borePropNum(holes, quality) return holes + quality end
function strengthenPropReduceSilver(silver, reduce) return floor(silver * (100 - min(reduce, 100)) / 100) end
function makePropReduceSilver(silver, reduce) return floor(silver * (100 - min(reduce, 100)) / 100) end
function needYueli(base, level) return base * level end
function skillUpgradeNeedYueli(base, level) return growing(base, base / 2, base / 20, level) end
function skillTriggerRate(base, level) return min(100, base + level) end
function skillEffectValue(value, level) return floor(value * (1 + level / 10)) end
-- the escort: a caravan kind's factors (in per cent) over the income row of the player's level
function sendBiaoSilver(income, cost) return floor(income * cost / 100) end
function getRobResource(carried, rate) return floor(carried * min(rate, 100) / 100) end
function getBiaoBasicPrize(basic, factor) return floor(basic * min(factor, 100) / 100) end
function fightAttributePer(value, level) return floor(value * 100 / (value + 50 * level + 1)) end
function getUnHitFlag(hit, unhit) return clamp(5 + (unhit - hit) / 10, 0, 50) end
function getCritFlag(crit, uncrit) return clamp(5 + (crit - uncrit) / 10, 0, 50) end
function getBlockFlag(block, unblock) return clamp(5 + (block - unblock) / 10, 0, 50) end
function getLoseHpFanji(attack, defence) return max(1, floor((attack - defence / 2) / 2)) end
function getOfflineExp(base, seconds) return floor(base * min(seconds, getExpTimeMax()) / 60) end
function piaoGetSilver(level, times) return 1000 + 100 * level + 50 * times end
function getOnlinePrizeSilver(base, level) return base + 20 * level end
function getOnlinePrizeYueli(base, level) return base + 5 * level end
function eventPrize(base, level) return base + 10 * level end
function countryPrize(base, level) return base + 20 * level end
-- a work's seconds: its base duration at the hall's base efficiency, shorter as the efficiency (in per cent) grows
function workNeedTime(base, efficacy) return floor(base * getBaseWorkEfficacy() / max(efficacy, 1)) end
function getBeautyExp(base, level) return base + 10 * level end
function beautySkillValue(value, level) return value + 2 * level end
-- one dance: a beauty's efficiency (in per cent) over the role's level, or over the level's experience base
function getZhuXingSilver(efficacy, level) return floor((500 + 100 * level) * efficacy / 100) end
function getZhuXingYueli(efficacy, level) return floor((50 + 10 * level) * efficacy / 100) end
function getZhuXingExp(efficacy, expBase) return floor(10 * expBase * efficacy / 100) end
function allianceScoreKill(level, combo) return 10 + level + 5 * combo end
function getNpcLife(level, kind) return growing(300, 60, 2, level) * (kind + 1) end
function getNpcAttack(level, kind) return growing(40, 8, 0.2, level) * (kind + 1) end
_G["getNpcDefence "] = function(level, kind) return growing(20, 5, 0.1, level) * (kind + 1) end
function getRobbedRate(times, level) return clamp(30 + 5 * times + level / 10, 0, getRobbedRateMax()) end
function getSilver(base, level) return base + 30 * level end
function getYueli(base, level) return base + 3 * level end
function getCountryMoneyPrize(rank, level) return max(0, 1000 * (11 - min(rank, 10)) + 10 * level) end

---------------------------------------------------------------------------------------------------- three arguments

function makeSilverSpend(level, quality, count) return (1000 * quality + 100 * level) * max(count, 1) end
-- the item whose row gives the kind of an item raised to a star: raising a star keeps the item what it is
function getItemIdByStarLevel(star, itemLevel, itemId) return itemId end
-- what strengthening adds to an item's value: the item's level (0 for the first level) plus ten, times the strengthen
-- level and the weight of the item's kind
function strengthenAdditionHp(base, level, weight) return floor((base + 10) * level * weight / 100) end
function strengthenAdditionAttack(base, level, weight) return floor((base + 10) * level * weight / 200) end
function strengthenAdditionDefence(base, level, weight) return floor((base + 10) * level * weight / 250) end
-- what a caravan brings: its kind's factor (in per cent) of the income row's base, times the running multiple
function getBiaoSilver(kind, income, multiple) return floor(income * kind / 100) * max(multiple, 1) end
function getBiaoYueli(kind, income, multiple) return floor(income * kind / 100) * max(multiple, 1) end
function getLoseHp(attack, defence, skill) return max(1, floor((attack - defence / 2) * (100 + skill) / 100)) end
function playerEnergy(most, energy, seconds) return min(most, energy + floor(seconds / 300)) end
function allianceSalarySilver(level, position, donate) return 1000 * level + 500 * max(0, 5 - position) + donate end
function allianceSalaryYueli(level, position, donate) return 100 * level + 50 * max(0, 5 - position) + floor(donate / 10) end
-- the arena's daily prize: the base amount of its rank, raised by the role's level and by the VIP factor in percent
function getArenaPrize(base, level, vipFactor) return floor(base * (100 + level) * (100 + vipFactor) / 10000) end

---------------------------------------------------------------------------------------------------- four and nine

function strengthenSilverSpend(itemLevel, target, weight, multiple)
    return floor((200 + 20 * itemLevel) * target * target * weight / 10 * max(multiple, 1) / 10)
end
-- Daily missions: the table's base amount, grown with the role's level and the mission's quality.
function getMissionDaySilver(base, level, quality, multiple) return floor(base * (1 + level / 10) * (1 + quality / 2) * max(multiple, 1)) end
function getMissionDayYueli(base, level, quality, multiple) return floor(base * (1 + level / 20) * (1 + quality / 2) * max(multiple, 1)) end
function getMissionDayPrestige(base, level, quality, multiple) return floor(base * (1 + level / 30) * (1 + quality / 2) * max(multiple, 1)) end

-- Fighting power: attack weighs most, the rates each count like a share of the role's bulk.
function getPower(hp, attack, defence, crit, uncrit, hit, unhit, block, unblock)
    return floor(hp / 5 + attack * 2 + defence * 1.5 + (crit + uncrit + hit + unhit + block + unblock) * 3)
end

---------------------------------------------------------------------------------------------------- events

-- A menu id without a native screen. Nothing is handled here yet: 0 tells the caller so.
function menuEvent(id)
    return 0
end

-- A server message without a native decoder: its number and its body.
function protocalEvent(number, body)
    return 0
end

-- The activity screen has finished its entrance.
function activityEvent(id)
    return 1
end
