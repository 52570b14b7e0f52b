// The country: choosing one, its buildings and the donations of country money to them, each country's donation
// ranking, the goals' prizes, and the daily assistant's counters.
#include "net/protocol/messages/Country.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

constexpr uint8_t kFirstCountry = 2;
constexpr uint8_t kLastCountry = 7;
constexpr uint8_t kTopLevel = 30;
constexpr size_t kRankingRows = 50;
/// What a role is given on joining a country, to make its first donation.
constexpr uint32_t kJoiningGift = 500;
constexpr uint32_t kGoalReached = 2;
constexpr uint32_t kGoalClaimed = 3;
/// The goal that a first donation to the country reaches.
constexpr uint32_t kDonationGoal = 4;

/// What the next level of a country building asks, as the formula of the client's scripts reckons it.
uint32_t levelNeed(uint32_t level) {
    return 800 + 400 * level + 80 * level * level;
}

/// The made-up donors every country starts with, and what they gave.
struct Donor {
    std::string_view name;
    uint32_t amount;
};
constexpr std::array<Donor, 4> kDonors = {{{"醉清风", 5200}, {"柳如烟", 3100}, {"秦风", 1800}, {"苏小小", 600}}};

bool isCountry(int id) {
    return id >= kFirstCountry && id <= kLastCountry;
}

/// The countries as they stand, made at the first look: each building some levels up, its made-up donors.
std::map<uint8_t, CountryState>& countries(World& world) {
    auto& all = world.countries();
    if (!all.empty()) return all;
    for (uint8_t id = kFirstCountry; id <= kLastCountry; ++id) {
        CountryState& state = all[id];
        state.building = {id, static_cast<uint8_t>(1 + id % 3), static_cast<uint32_t>(100 * id)};
        for (size_t i = 0; i < kDonors.size(); ++i) {
            // Each country's donors differ a little, so that the rankings tell apart.
            state.madeUpDonated[std::string(kDonors[i].name)] = kDonors[i].amount + 100u * id * (kDonors.size() - i);
        }
    }
    return all;
}

SCmd650 buildings(World& world) {
    SCmd650 reply;
    for (const auto& [id, state] : countries(world)) reply.countryBuildRow.push_back(state.building);
    return reply;
}

/// The ranking of a country: everyone who gave, most first; equal amounts keep the made-up donors first.
SCmd381 ranking(World& world, uint8_t countryId) {
    SCmd381 reply;
    auto& all = countries(world);
    const auto found = all.find(countryId);
    if (found == all.end()) return reply;
    std::vector<playerRankDonate> rows;
    for (const auto& [name, amount] : found->second.madeUpDonated) rows.push_back({0, name, 30, amount});
    for (const auto& [playerId, amount] : found->second.donated) {
        const Account* donor = world.byPlayerId(playerId);
        if (!donor || !donor->role) continue;
        rows.push_back({0, donor->role->role.roleName, donor->role->role.roleLevel, amount});
    }
    std::ranges::stable_sort(rows, std::greater{}, &playerRankDonate::donate);
    if (rows.size() > kRankingRows) rows.resize(kRankingRows);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<uint32_t>(i + 1);
    reply.playerRankDonateRow = std::move(rows);
    return reply;
}

/// Request 641: a role without a country joins one of 2 to 7, once, and is given country money to donate.
void choose(Exchange& exchange, const CCmd641& request) {
    Account* account = playing(exchange);
    if (!account) return;
    auto& role = account->role->role;
    if (role.countryId != 0) return exchange.refuse(kRefusedRequest, "你已经有国家了");
    if (!isCountry(request.countryId)) return exchange.refuse(kRefusedRequest, "没有这个国家");
    role.countryId = static_cast<uint8_t>(request.countryId);
    account->role->resources.playerCountryMoney += kJoiningGift;
    exchange.send(role);
    exchange.send(account->role->resources);
    succeed<SCmd641>(exchange);
}

/// Request 650: every country's building.
void look(Exchange& exchange, const CCmd650&) {
    if (!playing(exchange)) return;
    exchange.send(buildings(exchange.world()));
}

/// The goal of a first donation is reached by it.
void reachDonationGoal(Exchange& exchange, Account& account) {
    auto& goals = account.role->goals.playerGoalRow;
    auto goal = std::ranges::find(goals, kDonationGoal, &playerGoal::goalId);
    if (goal == goals.end()) {
        goals.push_back({static_cast<uint32_t>(composedId(kDonationGoal, account.playerId)), kDonationGoal, 0, 1});
        goal = goals.end() - 1;
    }
    if (goal->goalState >= kGoalReached) return;
    goal->progress = 1;
    goal->goalState = kGoalReached;
    SCmd400 changed;
    changed.playerGoalRow = {*goal};
    exchange.send(changed);
}

/// Request 651: country money given to the own country's building, which rises a level for each need met.
void donate(Exchange& exchange, const CCmd651& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    auto& all = countries(exchange.world());
    const auto country = all.find(role.role.countryId);
    if (country == all.end()) return exchange.refuse(kRefusedRequest, "你还没有加入国家");
    if (request.playerCountryMoney == 0) return exchange.refuse(kRefusedRequest, "捐献的数量不能为零");
    if (request.playerCountryMoney > role.resources.playerCountryMoney)
        return exchange.refuseFor(Lack::CountryContribution);
    role.resources.playerCountryMoney -= request.playerCountryMoney;
    role.resources.playerCountryMoneyDonate += request.playerCountryMoney;
    country->second.donated[account->playerId] += request.playerCountryMoney;
    countryBuild& building = country->second.building;
    building.buildExp += request.playerCountryMoney;
    while (building.buildLevel < kTopLevel && building.buildExp >= levelNeed(building.buildLevel + 1u)) {
        building.buildExp -= levelNeed(building.buildLevel + 1u);
        ++building.buildLevel;
    }
    exchange.send(role.resources);
    exchange.send(buildings(exchange.world()));
    reachDonationGoal(exchange, *account);
    succeed<SCmd651>(exchange);
}

/// Request 381: the donation ranking of a country.
void rank(Exchange& exchange, const CCmd381& request) {
    if (!playing(exchange)) return;
    if (!isCountry(request.countryId)) return exchange.refuse(kRefusedRequest, "没有这个国家");
    exchange.send(ranking(exchange.world(), static_cast<uint8_t>(request.countryId)));
}

/// The prizes of the goals, as the goal table holds them.
struct GoalPrize {
    uint32_t goalId;
    uint32_t gold;
    uint32_t silver;
    std::vector<propInfo> props;
};
const std::vector<GoalPrize>& goalPrizes() {
    static const std::vector<GoalPrize> prizes = {{1, 0, 2000, {}},
                                                  {2, 20, 0, {}},
                                                  {3, 0, 5000, {}},
                                                  {4, 0, 3000, {{1300, 2}, {1301, 1}}},
                                                  {5, 50, 0, {{1200, 3}}}};
    return prizes;
}

/// Request 401: the prize of a reached goal, once; the goal is then claimed.
void claimGoal(Exchange& exchange, const CCmd401& request) {
    Account* account = playing(exchange);
    if (!account) return;
    auto& goals = account->role->goals.playerGoalRow;
    const auto goal = std::ranges::find(goals, request.playerGoalId, &playerGoal::playerGoalId);
    if (goal == goals.end()) return exchange.refuse(kRefusedRequest, "没有这个目标");
    if (goal->goalState != kGoalReached) return exchange.refuse(kRefusedRequest, "这个目标还没有达成");
    const auto prize = std::ranges::find(goalPrizes(), goal->goalId, &GoalPrize::goalId);
    goal->goalState = kGoalClaimed;
    if (prize != goalPrizes().end())
        givePrize(exchange, *account, makePrize(prize->gold, prize->silver, 0, prize->props));
    SCmd400 changed;
    changed.playerGoalRow = {*goal};
    exchange.send(changed);
    succeed<SCmd401>(exchange);
}

/// The country money a used-up counter pays, as the formula of the client's scripts reckons it.
uint32_t counterPrize(uint32_t limit, uint32_t parameter) {
    const int64_t prize = 1000 * (11 - std::min<int64_t>(limit, 10)) + 10 * static_cast<int64_t>(parameter);
    return static_cast<uint32_t>(std::max<int64_t>(0, prize));
}

playerCdNum* counterOf(Role& role, uint8_t id) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, id, &playerCdNum::cdNumId);
    return found == rows.end() ? nullptr : &*found;
}

/// Request 241: one use of a counter whose uses are made from the assistant.
void useCounter(Exchange& exchange, const CCmd241& request) {
    Account* account = playing(exchange);
    if (!account) return;
    playerCdNum* counter = counterOf(*account->role, request.cdNumId);
    if (!counter) return exchange.refuse(kRefusedRequest, "没有这项日常");
    if (counter->usedNum >= counter->maxNum) return exchange.refuseFor(Lack::Times);
    ++counter->usedNum;
    exchange.send(account->role->counters);
    succeed<SCmd241>(exchange);
}

/// Request 242: the country money of a used-up counter, once a day.
void claimCounter(Exchange& exchange, const CCmd242& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerCdNum* counter = counterOf(role, request.cdNumId);
    if (!counter) return exchange.refuse(kRefusedRequest, "没有这项日常");
    if (counter->usedNum < counter->maxNum) return exchange.refuse(kRefusedRequest, "还没有完成");
    if (counter->fetchFlag != 0) return exchange.refuse(kRefusedRequest, "今天已经领过了");
    counter->fetchFlag = 1;
    role.resources.playerCountryMoney += counterPrize(counter->maxNum, 0);
    exchange.send(role.resources);
    exchange.send(role.counters);
    succeed<SCmd242>(exchange);
}

}  // namespace

void addCountry(Handlers& handlers) {
    handlers.on<CCmd641>(choose);
    handlers.on<CCmd650>(look);
    handlers.on<CCmd651>(donate);
    handlers.on<CCmd381>(rank);
    handlers.on<CCmd401>(claimGoal);
    handlers.on<CCmd241>(useCounter);
    handlers.on<CCmd242>(claimCounter);
}

}  // namespace devserver
