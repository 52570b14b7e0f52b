#include "devserver/state/World.h"

#include <array>
#include <chrono>

#include <fmt/format.h>

namespace devserver {
namespace {

/// A role just created has `roleState` 100 plus its figure.
constexpr uint8_t kRoleStateBase = 100;

constexpr std::string_view kVeteranPrefix = "veteran";

constexpr std::array<std::string_view, 6> kSurnames = {"李", "王", "张", "赵", "陈", "司马"};
constexpr std::array<std::string_view, 6> kMaleNames = {"云", "飞", "子龙", "长风", "承志", "怀远"};
constexpr std::array<std::string_view, 6> kFemaleNames = {"婉", "青", "如烟", "若兰", "语嫣", "素心"};

/// Base-64 letters, so that a key holds "+", "/" and "=", which the client must URL-encode.
constexpr std::string_view kKeyLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int64_t kDay = 86400;

/// A day as the activity screens show it, in the server's time zone (China's).
std::string dateText(int64_t seconds) {
    constexpr int64_t kChinaOffset = 8 * 3600;
    const auto day =
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(seconds + kChinaOffset)));
    const std::chrono::year_month_day date(day);
    return fmt::format("{}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

uint32_t id32(uint64_t tableId, uint32_t playerId) {
    return static_cast<uint32_t>(composedId(tableId, playerId));
}

}  // namespace

uint64_t composedId(uint64_t tableId, uint32_t playerId) {
    return std::stoull(std::to_string(tableId) + std::to_string(playerId));
}

Role newRole(uint32_t playerId, uint16_t figure, std::string name) {
    Role role;
    auto& r = role.role;
    r.playerId = playerId;
    r.npcId = figure;
    r.roleName = std::move(name);
    r.roleLevel = 1;
    r.roleState = static_cast<uint8_t>(kRoleStateBase + figure);
    r.countryId = 1;
    role.resources.playerGold = 100;
    role.resources.playerSilver = 5000;
    role.resources.playerEnergy = 50;
    role.attributes = {.hp = 300, .attack = 30, .defence = 20, .speed = 10};
    role.functions.funIds = {1, 2};  // a newcomer's list: several ids, so none reads as newly opened
    role.maps.playerMapRow.push_back({id32(1001, playerId), 0, 1001, 0, 0});
    return role;
}

Role veteranRole(uint32_t playerId, std::string name, int64_t now) {
    Role role = newRole(playerId, 1, std::move(name));
    role.hasWeapon = true;
    auto& r = role.role;
    r.roleLevel = 30;
    r.vipLevel = 4;
    r.honorId = 3;
    r.fameId = 2;
    r.skillGroupId = 1;
    role.resources.playerGold = 8888;
    role.resources.playerSilver = 1'000'000;
    role.resources.playerExp = 12000;
    role.resources.playerEnergy = 120;
    role.resources.playerYueli = 3000;
    role.resources.playerPrestige = 900;
    role.resources.playerVipExp = 2000;
    role.resources.playerMapStar = 45;
    role.attributes = {.hp = 5200,
                       .attack = 640,
                       .defence = 410,
                       .speed = 120,
                       .crit = 50,
                       .uncrit = 40,
                       .hit = 60,
                       .unhit = 30,
                       .block = 20,
                       .unblock = 10};
    role.skills.playerSkillRow = {{id32(11, playerId), 11, 5}, {id32(12, playerId), 12, 3}};
    role.skillsInUse.playerSkillIdUseRow = {{1, id32(11, playerId)}, {2, id32(12, playerId)}};
    role.beauties.playerBeautyRow = {{composedId(11, playerId), 1, 11, 300, 2, 0}};
    role.beautiesOut.playerBeautyIds = {composedId(11, playerId)};
    role.buffs.playerBuffRow = {{id32(1, playerId), 1, R"({"2":{"attack":0.1}})", 3600}};
    for (const uint16_t item : {101, 102, 103}) {
        playerItem owned;
        owned.playerItemId = composedId(item, playerId);
        owned.itemId = item;
        owned.attack = 40;
        owned.defence = 20;
        owned.strengthenLevel = 3;
        role.items.playerItemRow.push_back(owned);
    }
    role.missions.playerMissionRow = {{id32(1001, playerId), 0, 1001, 2, {{1, 0, 1001, 3}}}};
    role.tech = {.techId = 1, .techLevel = 5};
    role.counters.playerCdNumRow = {{1, 2, 0, 10, 0}, {2, 0, 0, 5, 0}};
    role.cooldowns.playerCdRow = {{1, 600}};
    for (const uint16_t prop : {1200, 1300, 2001, 2002, 3001}) {
        role.props.playerPropRow.push_back({composedId(prop, playerId), prop, 5});
    }
    role.functions.funIds.assign(std::begin(kAllFunctions), std::end(kAllFunctions));
    role.goals.playerGoalRow = {{id32(1, playerId), 1, 3, 1}};
    constexpr int64_t kActivityDays = 7;
    role.activities.playerActivityRow = {
        {101, 1, kActivityDays * kDay, dateText(now), dateText(now + kActivityDays * kDay)}};
    role.activityPrizes.activityId = 101;
    role.activityPrizes.activityPrizeRow = {{1, 1}};
    role.meal = {.timeRest = 3600, .id = 1};
    role.meditation = {.expTime = 600, .exp = 120, .expTimeRest = 3000};
    role.rewards.playerRewardRow = {{id32(1, playerId), 1}};
    role.onlinePrize = {.onlinePrizeId = 1, .prizeTimeRest = 300};
    role.travel = {.youliPositionId = 1, .youliCircleId = 1, .mapId = 1001, .youliState = 1};
    role.works.playerWorkRow = {{1, 2, 1800, 10, 0}};
    role.beautyRelations.playerBeautyRelationRow = {
        {composedId(11, playerId), 11, playerId, r.roleName, 0, "", r.roleLevel, 5000, 0, 0}};
    role.dailyMissions.playerMissionDayRow = {{id32(1, playerId), 1, 1, 1, {{1, 0, 1001, 5}}},
                                              {id32(2, playerId), 2, 1, 2, {{1, 0, 1001, 5}}},
                                              {id32(3, playerId), 3, 1, 3, {{1, 0, 1001, 5}}}};
    role.teamWar = {.teamBattleId = 1, .startTimeRest = 3600, .endTimeRest = 7200};
    role.maps.playerMapRow = {{id32(1001, playerId), 0, 1001, 3, 0}, {id32(1002, playerId), 0, 1002, 2, 0}};
    return role;
}

Account& World::account(const std::string& name, int64_t now) {
    auto& slot = mAccounts[name];
    if (slot) return *slot;
    slot = std::make_unique<Account>();
    slot->name = name;
    slot->playerId = mNextPlayerId++;
    if (name.starts_with(kVeteranPrefix))
        slot->role = veteranRole(slot->playerId, "老将" + name.substr(kVeteranPrefix.size()), now);
    return *slot;
}

Account* World::byKey(std::string_view key) {
    const auto found = mByKey.find(key);
    return found == mByKey.end() ? nullptr : found->second;
}

Account* World::byName(std::string_view name) {
    const auto found = mAccounts.find(name);
    return found == mAccounts.end() ? nullptr : found->second.get();
}

const std::string& World::issueKey(Account& account) {
    if (!account.key.empty()) mByKey.erase(account.key);
    std::uniform_int_distribution<size_t> letter(0, kKeyLetters.size() - 1);
    std::string key;
    for (int i = 0; i < 22; ++i) key += kKeyLetters[letter(mRandom)];
    key += "==";
    account.key = key;
    mByKey[key] = &account;
    return account.key;
}

std::string World::freeRoleName(uint8_t gender) {
    const auto& given = gender == 2 ? kFemaleNames : kMaleNames;
    std::uniform_int_distribution<size_t> pick(0, kSurnames.size() - 1);
    for (int tries = 0;; ++tries) {
        std::string name = std::string(kSurnames[pick(mRandom)]) + std::string(given[pick(mRandom)]);
        if (tries > 50) name += std::to_string(tries);
        if (!nameTaken(name)) return name;
    }
}

bool World::nameTaken(std::string_view roleName) const {
    for (const auto& [name, account] : mAccounts) {
        if (account->role && account->role->role.roleName == roleName) return true;
    }
    return false;
}

}  // namespace devserver
