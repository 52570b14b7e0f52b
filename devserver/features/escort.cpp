// The caravan escort: request 330 lists the caravans on the road, 331 starts the player's own (paid in silver, its
// guard in gold), 332 encourages it, 333 brings it in at once for gold, 336 lists the guards to hire. The made-up
// players send caravans of their own on the server's clock, one after the other, and a rob fight (type 3) won
// against a caravan takes part of what it carries. A caravan that arrives pays its owner.
#include "net/protocol/messages/Escort.h"

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

constexpr uint8_t kEscortCounter = 2;
constexpr uint8_t kRobCounter = 3;
constexpr uint16_t kDailyEscorts = 5;
constexpr uint16_t kDailyRobs = 5;
constexpr uint8_t kRobFight = 3;
constexpr uint8_t kEncourageCap = 10;
constexpr uint32_t kEncouragePrice = 5;
constexpr uint32_t kFinishPrice = 20;

/// The caravan kinds as the pack's table has them: rates in per cent of the level's income, the deposit's and the
/// kept share's factors, and the journey's seconds.
struct Kind {
    uint32_t silverRate, yueliRate, depositFactor, keptFactor;
    int64_t seconds;
};
constexpr std::array<Kind, 5> kKinds = {{
    {100, 100, 10, 60, 600},
    {130, 120, 14, 60, 900},
    {170, 150, 18, 55, 1200},
    {220, 190, 24, 50, 1500},
    {300, 250, 30, 45, 1800},
}};

const Kind* kindOf(uint8_t biaoId) {
    return biaoId >= 1 && biaoId <= kKinds.size() ? &kKinds[biaoId - 1u] : nullptr;
}

uint32_t silverIncome(uint16_t level) {
    return 1000 + 50u * level;
}
uint32_t yueliIncome(uint16_t level) {
    return 100 + 10u * level;
}
uint32_t percentOf(uint32_t amount, uint32_t rate) {
    return static_cast<uint32_t>(uint64_t{amount} * std::min<uint32_t>(rate, 100) / 100);
}

/// The share a rob takes, by the target's level less the robber's.
uint32_t robRate(int32_t levelDiff) {
    if (levelDiff <= -11) return 5;
    if (levelDiff <= -6) return 10;
    if (levelDiff <= -1) return 15;
    if (levelDiff <= 5) return 20;
    if (levelDiff <= 10) return 25;
    return 30;
}

/// The guards for hire: the made-up players, by rank, with the protections each has left today.
struct GuardSeed {
    uint32_t rank, remain, success, fee, total;
};
constexpr std::array<GuardSeed, 3> kGuards = {{{1, 3, 18, 50, 20}, {2, 0, 9, 30, 12}, {3, 2, 0, 10, 0}}};

SCmd336 guardOffers(World& world) {
    SCmd336 offers;
    const auto& rivals = world.rivals();
    for (size_t i = 0; i < rivals.size() && i < kGuards.size(); ++i) {
        const GuardSeed& seed = kGuards[i];
        offers.inviteGuardRow.push_back(
            {seed.rank, rivals[i].playerId, rivals[i].roleName, seed.remain, seed.success, seed.fee, seed.total});
    }
    return offers;
}

playerCdNum& counter(Role& role, uint8_t id, uint16_t max) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, id, &playerCdNum::cdNumId);
    if (found != rows.end()) return *found;
    rows.push_back({id, 0, 0, max, 0});
    return rows.back();
}

/// A caravan of `biaoId` that sets out at `start` for an owner of `level`.
playerBiaoQueue caravan(uint8_t biaoId, uint16_t level, int64_t start) {
    const Kind& kind = *kindOf(biaoId);
    playerBiaoQueue entry;
    entry.biaoId = biaoId;
    entry.roleLevel = level;
    entry.startTime = static_cast<uint32_t>(start);
    entry.arriveTime = static_cast<uint32_t>(start + kind.seconds);
    const uint32_t silver = static_cast<uint32_t>(uint64_t{silverIncome(level)} * kind.silverRate / 100);
    const uint32_t yueli = static_cast<uint32_t>(uint64_t{yueliIncome(level)} * kind.yueliRate / 100);
    entry.resourceNums = {silver, yueli};
    entry.basicPrizes = {silver, yueli};
    entry.showFlag = 1;
    return entry;
}

/// A made-up player's next caravan, of a kind the world's chance picks.
playerBiaoQueue rivalCaravan(World& world, const roleShortInfo& rival, size_t index, int64_t start) {
    const auto kind = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 5)(world.random()));
    playerBiaoQueue entry = caravan(kind, rival.roleLevel, start);
    entry.playerId = rival.playerId;
    entry.roleName = rival.roleName;
    entry.rank = static_cast<uint32_t>(10 + 7 * index);
    entry.power = 3000u + 150u * rival.roleLevel;
    entry.encourage = static_cast<uint8_t>(2 * index);
    return entry;
}

/// The first time anyone looks, the made-up players are already some way along the road.
void startRivals(World& world, int64_t now) {
    if (world.caravansStarted()) return;
    world.caravansStarted() = true;
    const auto& rivals = world.rivals();
    for (size_t i = 0; i < rivals.size(); ++i) {
        playerBiaoQueue entry = rivalCaravan(world, rivals[i], i, now);
        const int64_t seconds = kindOf(entry.biaoId)->seconds;
        const auto along =
            static_cast<uint32_t>(seconds * static_cast<int64_t>(i + 1) / static_cast<int64_t>(rivals.size() + 1));
        entry.startTime -= along;
        entry.arriveTime -= along;
        world.caravans()[rivals[i].playerId] = entry;
    }
}

/// What the caravan pays its owner on arrival: what it still carries, raised by its encouragement.
std::pair<uint32_t, uint32_t> payout(const playerBiaoQueue& entry) {
    auto raise = [&entry](size_t i) {
        const uint32_t carried = i < entry.resourceNums.size() ? entry.resourceNums[i] : 0;
        return static_cast<uint32_t>(uint64_t{carried} * (100u + entry.encourage) / 100);
    };
    return {raise(0), raise(1)};
}

SCmd330 one(const playerBiaoQueue& entry) {
    SCmd330 message;
    message.playerBiaoQueueRow = {entry};
    return message;
}

/// The road's news for those online who have looked at it: `entry` came, changed or (arrival time 0) left.
template <class Context>
void tellRoad(Context& context, const playerBiaoQueue& entry, const Account* besides = nullptr) {
    const std::set<uint32_t>& watchers = context.world().roadWatchers();
    for (Account* online : context.online())
        if (online != besides && online->role && watchers.contains(online->playerId)) context.tell(*online, one(entry));
}

/// Pays the owner of an arrived caravan.
void pay(Account& owner, const playerBiaoQueue& entry) {
    const auto [silver, yueli] = payout(entry);
    owner.role->resources.playerSilver += silver;
    owner.role->resources.playerYueli += yueli;
}

playerBiaoQueue ended(playerBiaoQueue entry) {
    entry.arriveTime = 0;
    return entry;
}

/// The caravans that have arrived: the players' pay their owners, the made-up players set out again.
void arrivals(Tick& tick) {
    World& world = tick.world();
    startRivals(world, tick.now());
    std::vector<uint32_t> arrived;
    for (const auto& [owner, entry] : world.caravans())
        if (entry.arriveTime <= tick.now()) arrived.push_back(owner);
    const auto& rivals = world.rivals();
    for (uint32_t owner : arrived) {
        const playerBiaoQueue entry = world.caravans()[owner];
        world.caravans().erase(owner);
        if (Account* account = world.byPlayerId(owner); account && account->role) {
            pay(*account, entry);
            tick.tell(*account, account->role->resources);
        }
        tellRoad(tick, ended(entry));
        const auto rival = std::ranges::find(rivals, owner, &roleShortInfo::playerId);
        if (rival == rivals.end()) continue;
        const auto index = static_cast<size_t>(rival - rivals.begin());
        const playerBiaoQueue next = rivalCaravan(world, *rival, index, tick.now());
        world.caravans()[owner] = next;
        tellRoad(tick, next);
    }
}

/// Request 330: every caravan on the road.
void road(Exchange& exchange, const CCmd330&) {
    Account* account = playing(exchange);
    if (!account) return;
    exchange.world().roadWatchers().insert(account->playerId);
    startRivals(exchange.world(), exchange.clock().now());
    SCmd330 message;
    for (const auto& [owner, entry] : exchange.world().caravans()) message.playerBiaoQueueRow.push_back(entry);
    exchange.send(message);
}

/// The state that a change of the own caravan pushes before its reply.
void sendState(Exchange& exchange, Role& role, const playerBiaoQueue& entry) {
    exchange.send(one(entry));
    exchange.send(role.counters);
    exchange.send(role.resources);
}

/// Request 331: the own caravan sets out, with a guard when one is named.
void start(Exchange& exchange, const CCmd331& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    World& world = exchange.world();
    const Kind* kind = kindOf(request.biaoId);
    if (!kind) return exchange.refuse(kRefusedRequest, "没有这种镖车", request.biaoId);
    if (world.caravans().contains(account->playerId)) return exchange.refuse(kRefusedRequest, "你的镖车还在路上");
    playerCdNum& escorts = counter(role, kEscortCounter, kDailyEscorts);
    if (escorts.usedNum >= escorts.maxNum) return exchange.refuseFor(Lack::Times);
    const uint16_t level = role.role.roleLevel;
    const uint32_t deposit = static_cast<uint32_t>(uint64_t{silverIncome(level)} * kind->depositFactor / 100);
    if (role.resources.playerSilver < deposit) return exchange.refuseFor(Lack::Silver);
    const inviteGuard* guard = nullptr;
    const SCmd336 offers = guardOffers(world);
    if (request.playerIdGuard != 0) {
        const auto found = std::ranges::find(offers.inviteGuardRow, request.playerIdGuard, &inviteGuard::playerId);
        if (found == offers.inviteGuardRow.end())
            return exchange.refuse(kRefusedRequest, "找不到这位护卫", request.playerIdGuard);
        if (found->remainNum == 0) return exchange.refuse(kRefusedRequest, "这位护卫今日已无护镖次数");
        guard = &*found;
        if (!payGold(exchange, role, guard->goldNeed)) return;
    }
    role.resources.playerSilver -= deposit;
    ++escorts.usedNum;
    playerBiaoQueue entry = caravan(request.biaoId, level, exchange.clock().now());
    entry.playerId = account->playerId;
    entry.roleName = role.role.roleName;
    entry.rank = 12;
    entry.power = 3000u + 150u * level;
    if (guard) {
        const roleShortInfo* rival = world.rival(guard->playerId);
        entry.guardPlayerId = guard->playerId;
        entry.guardRank = guard->rank;
        entry.guardRoleName = guard->roleName;
        entry.guardRoleLevel = rival ? rival->roleLevel : level;
    }
    world.caravans()[account->playerId] = entry;
    world.roadWatchers().insert(account->playerId);
    tellRoad(exchange, entry, account);
    sendState(exchange, role, entry);
    succeed<SCmd331>(exchange);
}

/// The requester's caravan under way, or null after refusing the request.
playerBiaoQueue* ownCaravan(Exchange& exchange, const Account& account) {
    auto& caravans = exchange.world().caravans();
    const auto found = caravans.find(account.playerId);
    if (found != caravans.end()) return &found->second;
    exchange.refuse(kRefusedRequest, "没有在路上的镖车");
    return nullptr;
}

/// Request 332: one more per cent on arrival, up to the cap.
void encourage(Exchange& exchange, const CCmd332&) {
    Account* account = playing(exchange);
    if (!account) return;
    playerBiaoQueue* entry = ownCaravan(exchange, *account);
    if (!entry) return;
    if (entry->encourage >= kEncourageCap) return exchange.refuse(kRefusedRequest, "鼓舞已达上限");
    Role& role = *account->role;
    if (!payGold(exchange, role, kEncouragePrice)) return;
    ++entry->encourage;
    tellRoad(exchange, *entry, account);
    sendState(exchange, role, *entry);
    succeed<SCmd332>(exchange);
}

/// Request 333: the caravan arrives at once, for gold.
void finish(Exchange& exchange, const CCmd333&) {
    Account* account = playing(exchange);
    if (!account) return;
    playerBiaoQueue* entry = ownCaravan(exchange, *account);
    if (!entry) return;
    Role& role = *account->role;
    if (!payGold(exchange, role, kFinishPrice)) return;
    const playerBiaoQueue done = ended(*entry);
    pay(*account, *entry);
    exchange.world().caravans().erase(account->playerId);
    tellRoad(exchange, done, account);
    sendState(exchange, role, done);
    succeed<SCmd333>(exchange);
}

/// Request 336: the guards for hire.
void guards(Exchange& exchange, const CCmd336&) {
    if (!playing(exchange)) return;
    exchange.send(guardOffers(exchange.world()));
}

/// Before a rob: a caravan of someone else on the road, and a rob left today.
bool mayRob(Exchange& exchange, uint32_t, uint32_t targetId) {
    Account* account = exchange.account();
    const auto& caravans = exchange.world().caravans();
    const auto found = caravans.find(targetId);
    if (found == caravans.end() || targetId == account->playerId) {
        exchange.refuse(kRefusedRequest, "这辆镖车已经不在路上", targetId);
        return false;
    }
    playerCdNum& robs = counter(*account->role, kRobCounter, kDailyRobs);
    if (robs.usedNum >= robs.maxNum) {
        exchange.refuseFor(Lack::Times);
        return false;
    }
    return true;
}

/// After a rob fight: the try counts; a won one takes the caravan's share beyond what its owner keeps.
void robbed(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = exchange.account();
    Role& role = *account->role;
    ++counter(role, kRobCounter, kDailyRobs).usedNum;
    exchange.send(role.counters);
    auto& caravans = exchange.world().caravans();
    const auto found = caravans.find(outcome.targetId);
    if (!outcome.won || found == caravans.end()) return;
    playerBiaoQueue& entry = found->second;
    const Kind& kind = *kindOf(entry.biaoId);
    const uint16_t defender = entry.guardPlayerId != 0 ? entry.guardRoleLevel : entry.roleLevel;
    const uint32_t rate = robRate(int32_t{defender} - int32_t{role.role.roleLevel});
    entry.resourceNums.resize(2);
    entry.basicPrizes.resize(2);
    std::array<uint32_t, 2> taken{};
    for (size_t i = 0; i < 2; ++i) {
        const uint32_t carried = entry.resourceNums[i];
        const uint32_t kept = percentOf(entry.basicPrizes[i], kind.keptFactor);
        taken[i] = std::min(percentOf(carried, rate), carried > kept ? carried - kept : 0u);
        entry.resourceNums[i] -= taken[i];
    }
    role.resources.playerSilver += taken[0];
    role.resources.playerYueli += taken[1];
    exchange.send(role.resources);
    exchange.send(one(entry));
    tellRoad(exchange, entry, account);
}

}  // namespace

void addEscort(Handlers& handlers) {
    handlers.on<CCmd330>(road);
    handlers.on<CCmd331>(start);
    handlers.on<CCmd332>(encourage);
    handlers.on<CCmd333>(finish);
    handlers.on<CCmd336>(guards);
    handlers.beforeFight(kRobFight, mayRob);
    handlers.afterFight(kRobFight, robbed);
    handlers.every(arrivals);
}

}  // namespace devserver
