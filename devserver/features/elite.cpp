// The elite maps: entering one spends an entry of the day, each boss beaten moves the map on, the last one gives a
// set of six prize cards, which are drawn one by one and then collected.
#include <algorithm>

#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

constexpr uint8_t kEntryCounter = 23;
/// The fight type with which the client sends an elite boss's fight.
constexpr uint8_t kBossFightType = 1;
constexpr uint32_t kPaidEntryGold = 20;
constexpr size_t kCards = 6;
/// Cards a player may turn by VIP level 0 to 4, as the VIP table allows.
constexpr int kCardsByVip[] = {1, 1, 2, 2, 3};

/// The sample pack's elite maps and how many monsters each holds.
struct EliteMap {
    uint16_t mapId;
    uint8_t monsters;
};
constexpr EliteMap kEliteMaps[] = {{5001, 3}, {5002, 3}, {5003, 4}, {5004, 5}};

const EliteMap* eliteMap(uint32_t mapId) {
    const auto found = std::ranges::find(kEliteMaps, mapId, &EliteMap::mapId);
    return found == std::end(kEliteMaps) ? nullptr : found;
}

playerMap* ownMap(Role& role, uint32_t mapId) {
    auto& rows = role.maps.playerMapRow;
    const auto found = std::ranges::find(rows, static_cast<uint16_t>(mapId), &playerMap::mapId);
    return found == rows.end() ? nullptr : &*found;
}

playerMapPrize* ownSet(Role& role, uint64_t playerMapId) {
    auto& rows = role.elitePrizes.playerMapPrizeRow;
    const auto found = std::ranges::find(rows, playerMapId, &playerMapPrize::playerMapId);
    return found == rows.end() ? nullptr : &*found;
}

void sendMap(Exchange& exchange, const playerMap& map) {
    SCmd190 one;
    one.playerMapRow = {map};
    exchange.send(one);
}

/// The cost of the `k`-th card (from 1), as the scripts' card formula reckons it for the client: the first is free.
uint32_t cardGold(int k) {
    return k <= 1 ? 0 : static_cast<uint32_t>(10 * (k + 1));
}

/// Six prizes for a beaten map, in a shuffled order.
playerMapPrize prizeSet(Exchange& exchange, const playerMap& map) {
    playerMapPrize set;
    set.playerMapId = map.playerMapId;
    const uint32_t scale = 1 + map.mapId % 10;
    set.prizeInfoRow = {makePrize(0, 5000 * scale),          makePrize(20 * scale, 0),
                        makePrize(0, 0, 0, {{2001, scale}}), makePrize(0, 0, 800 * scale),
                        makePrize(0, 0, 0, {{3001, 1}}),     makePrize(0, 0, 0, {{9008, 1}})};
    std::shuffle(set.prizeInfoRow.begin(), set.prizeInfoRow.end(), exchange.world().random());
    set.openedRow.assign(kCards, 0);
    return set;
}

/// Request 481: an open map that is not under way is entered, spending an entry; with none left, for gold.
void enter(Exchange& exchange, const CCmd481& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerMap* map = eliteMap(request.mapId) ? ownMap(role, request.mapId) : nullptr;
    if (!map) return exchange.refuse(kRefusedRequest, "精英关卡尚未开启", request.mapId);
    if (map->mapItemOrder != 0) return exchange.refuse(kRefusedRequest, "已在挑战中", request.mapId);
    auto& counters = role.counters.playerCdNumRow;
    auto counter = std::ranges::find(counters, kEntryCounter, &playerCdNum::cdNumId);
    if (counter == counters.end()) {
        counters.push_back({kEntryCounter, 0, 0, 5, 0});
        counter = counters.end() - 1;
    }
    if (counter->usedNum >= counter->maxNum) {
        if (!payGold(exchange, role, kPaidEntryGold)) return;
        exchange.send(role.resources);
    }
    ++counter->usedNum;
    map->mapItemOrder = 1;
    exchange.send(role.counters);
    sendMap(exchange, *map);
    succeed<SCmd481>(exchange);
}

/// A won boss fight moves the map on; after the last boss the map's prize cards wait.
void bossFought(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = exchange.account();
    const EliteMap* elite = eliteMap(outcome.mapId);
    if (!account || !account->role || !elite || !outcome.won) return;
    Role& role = *account->role;
    playerMap* map = ownMap(role, outcome.mapId);
    if (!map || map->mapItemOrder == 0 || map->mapItemOrder > elite->monsters) return;
    ++map->mapItemOrder;
    sendMap(exchange, *map);
    if (map->mapItemOrder <= elite->monsters) return;
    map->mapStar = 3;
    if (!ownSet(role, map->playerMapId)) role.elitePrizes.playerMapPrizeRow.push_back(prizeSet(exchange, *map));
    exchange.send(role.elitePrizes);
}

void prizeSets(Exchange& exchange, const CCmd480&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->elitePrizes);
}

/// Request 482: one card of a set; the first is free, later ones cost gold, and the VIP level limits them.
void draw(Exchange& exchange, const CCmd482& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerMapPrize* set = ownSet(role, request.playerMapId);
    if (!set) return exchange.refuse(kRefusedRequest, "没有可翻的牌");
    const size_t at = request.positionId;
    if (at < 1 || at > set->prizeInfoRow.size() || at > set->openedRow.size() || set->openedRow[at - 1] == 1)
        return exchange.refuse(kRefusedRequest, "这张牌已经翻开", request.positionId);
    const int taken = static_cast<int>(std::ranges::count(set->openedRow, uint8_t{1}));
    const int allowed = kCardsByVip[std::min<size_t>(role.role.vipLevel, std::size(kCardsByVip) - 1)];
    if (taken >= allowed) return exchange.refuse(kRefusedRequest, "VIP 等级不足");
    const uint32_t gold = cardGold(taken + 1);
    if (!payGold(exchange, role, gold)) return;
    set->openedRow[at - 1] = 1;
    const Granted granted = grant(role, account->playerId, set->prizeInfoRow[at - 1]);
    exchange.send(role.resources);
    if (!granted.props.playerPropRow.empty()) exchange.send(granted.props);
    exchange.send(role.elitePrizes);
    succeed<SCmd482>(exchange);
}

/// Request 483: the set is put away and the map can be entered afresh.
void collect(Exchange& exchange, const CCmd483& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    if (!ownSet(role, request.playerMapId)) return exchange.refuse(kRefusedRequest, "没有可领的牌");
    std::erase_if(role.elitePrizes.playerMapPrizeRow,
                  [&](const playerMapPrize& set) { return set.playerMapId == request.playerMapId; });
    auto& maps = role.maps.playerMapRow;
    const auto map = std::ranges::find(maps, request.playerMapId, &playerMap::playerMapId);
    if (map != maps.end()) {
        map->mapItemOrder = 0;
        sendMap(exchange, *map);
    }
    SCmd483 reply;
    reply.playerMapId = request.playerMapId;
    exchange.send(reply);
}

}  // namespace

void addElite(Handlers& handlers) {
    handlers.on<CCmd480>(prizeSets);
    handlers.on<CCmd481>(enter);
    handlers.on<CCmd482>(draw);
    handlers.on<CCmd483>(collect);
    // Boss fights come as campaign fights: the elite maps take theirs, the rest go on to what was there before.
    const FightFollowUp* before = handlers.followUp(kBossFightType);
    FightFollowUp campaign = before ? *before : FightFollowUp{};
    handlers.afterFight(kBossFightType, [campaign](Exchange& exchange, const FightOutcome& outcome) {
        if (eliteMap(outcome.mapId)) return bossFought(exchange, outcome);
        if (campaign) campaign(exchange, outcome);
    });
}

}  // namespace devserver
