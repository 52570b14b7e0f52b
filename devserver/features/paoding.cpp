// Robbing materials: the made-up players who hold a material (620), a new set of them for silver (622), a better
// chance once for gold (621), and the rob itself, a fight of type 7 whose win may take the material.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/requests/Alliance.h"

namespace devserver {
namespace {

constexpr uint8_t kRobFight = 7;
constexpr uint8_t kRobCounter = 31;
constexpr uint16_t kDailyRobs = 10;
constexpr size_t kShown = 3;
/// The players offered stay for ten minutes of the server's time; then others hold the material.
constexpr int64_t kListLife = 600;
/// As the game's formulas price them: a new set of players, and the better chance.
constexpr uint32_t kRefreshSilver = 2000;
constexpr uint32_t kRateUpGold = 10;
constexpr uint8_t kRateUp = 10;
constexpr uint32_t kFirstRobber = 95001;

/// The made-up players who go about with materials: their figure, how far their level lies from the robber's, and
/// their strength in percent of a plain fighter of that level.
struct Robber {
    std::string_view name;
    uint16_t npcId;
    int levelOffset;
    int strength;
};
constexpr std::array<Robber, 8> kRobbers = {{
    {"山贼王五", 2, -2, 90},
    {"游侠燕青", 3, 0, 160},
    {"铁臂张横", 4, 3, 420},
    {"商贾陶朱", 1, -4, 60},
    {"剑客荆轲", 3, 2, 240},
    {"猎户解珍", 2, -1, 120},
    {"统领周泰", 4, 5, 520},
    {"书生蒯通", 1, -3, 80},
}};

/// A plain fighter of a level, before its strength.
playerAddition plainFighter(uint16_t level) {
    return {.hp = 200u + 70u * level, .attack = 30u + 10u * level, .defence = 12u + 5u * level, .speed = 10};
}

playerAddition scaled(const playerAddition& stats, int percent) {
    const auto by = [percent](uint32_t value) { return static_cast<uint32_t>(uint64_t{value} * percent / 100); };
    return {.hp = by(stats.hp),
            .attack = by(stats.attack),
            .defence = by(stats.defence),
            .speed = stats.speed,
            .crit = by(stats.crit),
            .uncrit = by(stats.uncrit),
            .hit = by(stats.hit),
            .unhit = by(stats.unhit),
            .block = by(stats.block),
            .unblock = by(stats.unblock)};
}

/// The power the client shows for a set of attributes, by the game's formula (speed takes no part).
uint32_t powerOf(const playerAddition& a) {
    return static_cast<uint32_t>(std::floor(a.hp / 5.0 + a.attack * 2.0 + a.defence * 1.5 +
                                            (a.crit + a.uncrit + a.hit + a.unhit + a.block + a.unblock) * 3.0));
}

uint16_t robberLevel(const Robber& robber, uint16_t robberOf) {
    return static_cast<uint16_t>(std::max(1, robberOf + robber.levelOffset));
}

const Robber* robber(uint32_t playerId) {
    if (playerId < kFirstRobber || playerId >= kFirstRobber + kRobbers.size()) return nullptr;
    return &kRobbers[playerId - kFirstRobber];
}

/// The chance against a target: even powers give 60 %, a far weaker one up to 95 %, a far stronger one down to 10 %.
uint8_t chanceAgainst(uint32_t own, uint32_t target) {
    const double ratio = static_cast<double>(std::max(own, 1u)) / std::max(target, 1u);
    return static_cast<uint8_t>(std::clamp(static_cast<int>(60 * ratio), 10, 95));
}

/// The materials of the sample pack's rob table.
constexpr std::array<uint32_t, 5> kMaterials = {2001, 3001, 5001, 5002, 5003};

bool robbable(uint32_t propId) {
    return std::ranges::find(kMaterials, propId) != kMaterials.end();
}

playerCdNum& robCounter(Exchange& exchange, Role& role) {
    auto& rows = role.counters.playerCdNumRow;
    auto found = std::ranges::find(rows, kRobCounter, &playerCdNum::cdNumId);
    if (found != rows.end()) return *found;
    rows.push_back({kRobCounter, 0, 0, kDailyRobs, 0});
    exchange.send(role.counters);
    return rows.back();
}

/// The next three made-up players for the material, as the role stands now.
void offer(Role& role, uint32_t propId, int64_t now) {
    RobOffer& rob = role.rob;
    if (rob.propId != propId) rob.raised = false;
    rob.propId = propId;
    rob.madeAt = now;
    const uint32_t own = powerOf(role.attributes);
    rob.targets.clear();
    for (size_t k = 0; k < kShown; ++k) {
        const size_t index = (rob.round * kShown + k) % kRobbers.size();
        const Robber& one = kRobbers[index];
        const uint16_t level = robberLevel(one, role.role.roleLevel);
        const uint32_t power = powerOf(scaled(plainFighter(level), one.strength));
        uint8_t chance = chanceAgainst(own, power);
        if (rob.raised) chance = static_cast<uint8_t>(std::min(100, chance + kRateUp));
        rob.targets.push_back(
            {kFirstRobber + static_cast<uint32_t>(index), std::string(one.name), one.npcId, level, power, chance, 0});
    }
    ++rob.round;
}

void sendTargets(Exchange& exchange, const Role& role) {
    SCmd620 list;
    list.playerRecommendRow = role.rob.targets;
    list.useGoldFlag = role.rob.raised ? 1 : 0;
    exchange.send(list);
}

/// Request 620: the players who hold the material; the same ones while the list is fresh.
void targets(Exchange& exchange, const CCmd620& request) {
    Account* account = playing(exchange);
    if (!account) return;
    const auto propId = static_cast<uint32_t>(static_cast<uint16_t>(request.propId));
    if (!robbable(propId)) return exchange.refuse(kRefusedRequest, "这种材料无法抢夺", propId);
    Role& role = *account->role;
    robCounter(exchange, role);
    const int64_t now = exchange.clock().now();
    if (role.rob.propId != propId || role.rob.targets.empty() || now - role.rob.madeAt >= kListLife)
        offer(role, propId, now);
    sendTargets(exchange, role);
}

/// Request 622: others for silver; the list (620) and the resources (120), then the reply.
void others(Exchange& exchange, const CCmd622& request) {
    Account* account = playing(exchange);
    if (!account) return;
    const auto propId = static_cast<uint32_t>(static_cast<uint16_t>(request.propId));
    if (!robbable(propId)) return exchange.refuse(kRefusedRequest, "这种材料无法抢夺", propId);
    Role& role = *account->role;
    if (role.resources.playerSilver < kRefreshSilver) return exchange.refuseFor(Lack::Silver);
    role.resources.playerSilver -= kRefreshSilver;
    offer(role, propId, exchange.clock().now());
    sendTargets(exchange, role);
    exchange.send(role.resources);
    succeed<SCmd622>(exchange);
}

/// Request 621: the chance raised once for gold, on the list shown; the resources (120), then the reply.
void rateUp(Exchange& exchange, const CCmd621&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    if (role.rob.targets.empty()) return exchange.refuse(kRefusedRequest, "还没有抢夺目标");
    if (role.rob.raised) return exchange.refuse(kRefusedRequest, "成功率已经提升过了");
    if (!payGold(exchange, role, kRateUpGold)) return;
    role.rob.raised = true;
    for (playerRecommend& target : role.rob.targets)
        target.robRate = static_cast<uint8_t>(std::min(100, target.robRate + kRateUp));
    exchange.send(role.resources);
    SCmd621 reply;
    reply.robRateAdd = kRateUp;
    exchange.send(reply);
}

/// Who a rob is fought against: one of the players offered for that material, while robs are left today.
std::optional<FightRival> rivalOf(Exchange& exchange, uint32_t mapId, uint32_t targetId) {
    Account* account = playing(exchange);
    if (!account) return std::nullopt;
    Role& role = *account->role;
    const auto& shown = role.rob.targets;
    const auto target = std::ranges::find(shown, targetId, &playerRecommend::playerId);
    const Robber* one = robber(targetId);
    if (role.rob.propId != mapId || target == shown.end() || !one) {
        exchange.refuse(kRefusedRequest, "对方已经离开了", targetId);
        return std::nullopt;
    }
    const playerCdNum& counter = robCounter(exchange, role);
    if (counter.usedNum >= counter.maxNum) {
        exchange.refuseFor(Lack::Times);
        return std::nullopt;
    }
    return FightRival{targetId, one->npcId, std::string(one->name), target->roleLevel,
                      scaled(plainFighter(target->roleLevel), one->strength)};
}

/// A rob fought: one rob used (240); a won fight takes the material at the target's chance, a better chance two of
/// them (260, always sent, and the report's prize).
void afterRob(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = exchange.account();
    if (!account || !account->role) return;
    Role& role = *account->role;
    ++robCounter(exchange, role).usedNum;
    const auto& shown = role.rob.targets;
    const auto target = std::ranges::find(shown, outcome.targetId, &playerRecommend::playerId);
    const uint8_t chance = target == shown.end() ? 0 : target->robRate;
    const int roll = std::uniform_int_distribution<int>(0, 99)(exchange.world().random());
    Granted granted;
    if (outcome.won && roll < chance) {
        const uint32_t count = chance >= 80 ? 2 : 1;
        const prizeInfo prize = makePrize(0, 0, 0, {{static_cast<uint16_t>(outcome.mapId), count}});
        granted = grant(role, account->playerId, prize);
        if (outcome.prizes) outcome.prizes->push_back({account->playerId, prize});
    }
    exchange.send(granted.props);
    exchange.send(role.counters);
}

}  // namespace

void addPaoding(Handlers& handlers) {
    handlers.on<CCmd620>(targets);
    handlers.on<CCmd621>(rateUp);
    handlers.on<CCmd622>(others);
    handlers.rivalOf(kRobFight, rivalOf);
    handlers.afterFight(kRobFight, afterRob);
}

}  // namespace devserver
