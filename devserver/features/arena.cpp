// The arena: a ladder of the made-up players and the role, the day's challenges, the history of its fights, the
// evening's ranking prize, and the official-rank promotion.
#include "devserver/features/Arena.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

constexpr uint8_t kChallengeCounter = 7;
constexpr uint16_t kDailyChallenges = 10;
/// A challenge beyond the day's own costs gold.
constexpr uint32_t kExtraChallengeGold = 20;
constexpr uint8_t kArenaFight = 2;
/// How message 600 shows the ranking prize: the arena's box, with the rank of the reply before it.
constexpr uint8_t kArenaPrizeShown = 9;
constexpr uint32_t kFirstRank = 12;
constexpr int64_t kDay = 86400;
/// The ranking prize is paid at ten in the evening.
constexpr int64_t kPrizeHour = 22 * 3600;
constexpr size_t kHistoryKept = 10;
constexpr uint8_t kOwnChallenge = 1;
constexpr uint8_t kWon = 1;

/// The official ranks: the top one, and what each asks of the role, as the rank table holds them.
constexpr uint8_t kTopHonor = 36;
uint32_t honorLevel(uint32_t rank) {
    return 5 + 2 * rank;
}
uint32_t honorPrestige(uint32_t rank) {
    return 25 * rank * (rank + 1);
}

/// The leaders of the ladder, above the made-up players the role meets.
struct Leader {
    std::string_view name;
    uint16_t level;
    uint32_t power;
    std::string_view home;
};
constexpr std::array<Leader, 8> kLeaders = {{{"霸王", 58, 98000, "洛阳"},
                                             {"醉清风", 55, 91200, "长安"},
                                             {"柳如烟", 52, 86050, "金陵"},
                                             {"铁木", 50, 80110, "洛阳"},
                                             {"秦风", 49, 77300, "成都"},
                                             {"苏小小", 47, 74020, "金陵"},
                                             {"韩信", 46, 71900, "长安"},
                                             {"花木兰", 45, 70010, "洛阳"}}};

/// The ranking prizes, as the reward table holds them: the reward, the last rank it is paid to, and its amounts.
struct RankPrize {
    uint32_t rewardId;
    uint32_t lastRank;
    uint32_t silver;
    uint32_t prestige;
    uint32_t vipExp;
    uint32_t exp;
};
constexpr std::array<RankPrize, 4> kRankPrizes = {
    {{11, 10, 3000, 0, 20, 0}, {12, 50, 2000, 30, 0, 0}, {13, 200, 1000, 15, 0, 0}, {14, 1000, 500, 5, 5, 100}}};

const RankPrize* prizeOfRank(uint32_t rank) {
    const auto found = std::ranges::find_if(kRankPrizes, [rank](const RankPrize& row) { return rank <= row.lastRank; });
    return rank == 0 || found == kRankPrizes.end() ? nullptr : &*found;
}

int64_t nextPrizeTime(int64_t now) {
    const int64_t today = now - now % kDay + kPrizeHour;
    return today > now ? today : today + kDay;
}

playerArena ownEntry(const Account& account) {
    const auto& role = account.role->role;
    return {account.role->arena.rank, account.playerId, role.roleName, role.roleLevel, role.npcId, 0};
}

playerCdNum* challenges(Role& role) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, kChallengeCounter, &playerCdNum::cdNumId);
    return found == rows.end() ? nullptr : &*found;
}

/// The arena as a role first meets it: rank 12 under the made-up players, ten challenges a day, the prize this
/// evening.
void arrive(Exchange& exchange, Account& account) {
    Role& role = *account.role;
    ArenaStanding& arena = role.arena;
    if (arena.rank != 0) return;
    const auto& rivals = exchange.world().rivals();
    arena.rank = kFirstRank;
    uint32_t rank = kFirstRank - static_cast<uint32_t>(rivals.size());
    for (const roleShortInfo& rival : rivals)
        arena.rivals.push_back({rank++, rival.playerId, rival.roleName, rival.roleLevel, rival.npcId, 0});
    arena.prizeAt = nextPrizeTime(exchange.clock().now());
    if (!challenges(role)) {
        role.counters.playerCdNumRow.push_back({kChallengeCounter, 0, 0, kDailyChallenges, 0});
        exchange.send(role.counters);
    }
}

/// Pays the ranking prize of every evening that has passed as a reward waiting.
void settle(Exchange& exchange, Account& account) {
    Role& role = *account.role;
    ArenaStanding& arena = role.arena;
    bool paid = false;
    for (; exchange.clock().now() >= arena.prizeAt; arena.prizeAt += kDay) {
        const RankPrize* prize = prizeOfRank(arena.rank);
        if (!prize) continue;
        const auto day = static_cast<uint64_t>(arena.prizeAt / kDay % 900 + 100);
        role.rewards.playerRewardRow.push_back(
            {static_cast<uint32_t>(composedId(day, account.playerId)), prize->rewardId});
        paid = true;
    }
    if (paid) exchange.send(role.rewards);
}

SCmd281 prizeCountdown(const Role& role, int64_t now) {
    SCmd281 countdown;
    countdown.prizeRestTime = static_cast<uint32_t>(std::max<int64_t>(0, role.arena.prizeAt - now));
    return countdown;
}

/// Request 270: the three made-up players, then the role itself, and the prize's countdown.
void opponents(Exchange& exchange, const CCmd270&) {
    Account* account = playing(exchange);
    if (!account) return;
    arrive(exchange, *account);
    settle(exchange, *account);
    SCmd270 ladder;
    ladder.playerArenaRow = account->role->arena.rivals;
    std::ranges::sort(ladder.playerArenaRow, {}, &playerArena::rank);
    ladder.playerArenaRow.push_back(ownEntry(*account));
    exchange.send(ladder);
    exchange.send(prizeCountdown(*account->role, exchange.clock().now()));
}

/// Request 271: the role's fights, newest first.
void history(Exchange& exchange, const CCmd271&) {
    Account* account = playing(exchange);
    if (!account) return;
    SCmd271 reply;
    reply.arenaRecordRow = account->role->arena.history;
    exchange.send(reply);
}

/// Request 380: the ladder from the top, the role and the made-up players in their places.
void ranking(Exchange& exchange, const CCmd380&) {
    Account* account = playing(exchange);
    if (!account) return;
    arrive(exchange, *account);
    SCmd380 reply;
    uint32_t rank = 1;
    for (const Leader& leader : kLeaders)
        reply.playerRankArenaRow.push_back(
            {rank++, std::string(leader.name), leader.level, leader.power, std::string(leader.home)});
    const Role& role = *account->role;
    for (const playerArena& rival : role.arena.rivals)
        reply.playerRankArenaRow.push_back(
            {rival.rank, rival.roleName, rival.roleLevel, 40000 + 500u * rival.rank, "长安"});
    const playerAddition& a = role.attributes;
    reply.playerRankArenaRow.push_back(
        {role.arena.rank, role.role.roleName, role.role.roleLevel, a.hp + 10 * a.attack + 5 * a.defence, "金陵"});
    std::ranges::sort(reply.playerRankArenaRow, {}, &playerRankArena::rank);
    exchange.send(reply);
}

/// Request 111: the next official rank, once the role has its level and prestige, which the promotion keeps.
void promote(Exchange& exchange, const CCmd111&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const uint32_t next = role.role.honorId + 1u;
    if (role.role.honorId >= kTopHonor) return exchange.refuse(kRefusedRequest, "已是最高官职");
    if (role.role.roleLevel < honorLevel(next)) return exchange.refuse(kRefusedRequest, "等级不足");
    if (role.resources.playerPrestige < honorPrestige(next)) return exchange.refuseFor(Lack::Prestige);
    role.role.honorId = static_cast<uint8_t>(next);
    exchange.send(role.role);
    succeed<SCmd111>(exchange);
}

/// What an arena challenge leaves: its prize, one challenge used (or paid for), the ranks swapped when the role beat
/// a player above it, and the fight at the head of its history.
void afterChallenge(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = exchange.account();
    if (!account || !account->role) return;
    arrive(exchange, *account);
    Role& role = *account->role;
    playerCdNum* counter = challenges(role);
    if (counter) {
        if (counter->usedNum >= counter->maxNum)
            role.resources.playerGold -= std::min(role.resources.playerGold, kExtraChallengeGold);
        ++counter->usedNum;
    }
    // The challenge's own prize, which its report shows.
    const Granted granted = grant(role, account->playerId, challengePrize(outcome.won));
    sendLevelUp(exchange, role, granted);
    exchange.send(role.resources);
    if (counter) exchange.send(role.counters);
    ArenaStanding& arena = role.arena;
    const auto rival = std::ranges::find(arena.rivals, outcome.targetId, &playerArena::playerId);
    if (rival == arena.rivals.end()) return;
    if (outcome.won && rival->rank < arena.rank) std::swap(rival->rank, arena.rank);
    arenaRecord record{outcome.reportId,
                       account->playerId,
                       static_cast<uint8_t>(role.role.npcId),
                       role.role.roleName,
                       rival->playerId,
                       static_cast<uint8_t>(rival->npcId),
                       rival->roleName,
                       static_cast<uint8_t>(outcome.won ? kWon : 0),
                       kOwnChallenge};
    arena.history.insert(arena.history.begin(), std::move(record));
    if (arena.history.size() > kHistoryKept) arena.history.resize(kHistoryKept);
}

}  // namespace

prizeInfo challengePrize(bool won) {
    prizeInfo prize = makePrize(0, won ? 500 : 100, 0);
    prize.resourceInfo.prestige = won ? 20 : 5;
    return prize;
}

std::optional<prizeInfo> arenaPrize(uint32_t rewardId) {
    const auto found = std::ranges::find(kRankPrizes, rewardId, &RankPrize::rewardId);
    if (found == kRankPrizes.end()) return std::nullopt;
    prizeInfo prize = makePrize(0, found->silver, found->exp);
    prize.resourceInfo.prestige = found->prestige;
    prize.resourceInfo.vipExp = found->vipExp;
    return prize;
}

void giveArenaPrize(Exchange& exchange, Account& account, const prizeInfo& prize) {
    Role& role = *account.role;
    const Granted granted = grant(role, account.playerId, prize);
    sendLevelUp(exchange, role, granted);
    exchange.send(role.resources);
    if (!granted.props.playerPropRow.empty()) exchange.send(granted.props);
    exchange.send(role.rewards);
    SCmd451 reply;
    reply.arenaRankId = static_cast<int32_t>(role.arena.rank);
    exchange.send(reply);
    SCmd600 shown;
    shown.prizeRow = prize;
    shown.type = kArenaPrizeShown;
    exchange.send(shown);
    exchange.send(prizeCountdown(role, exchange.clock().now()));
}

void addArena(Handlers& handlers) {
    handlers.on<CCmd270>(opponents);
    handlers.on<CCmd271>(history);
    handlers.on<CCmd380>(ranking);
    handlers.on<CCmd111>(promote);
    handlers.afterFight(kArenaFight, afterChallenge);
}

}  // namespace devserver
