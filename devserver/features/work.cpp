// The work hall: one beauty work at a time, started, collected once its time is up or cancelled, and the protection
// of the beauties' work for gold.
#include <algorithm>
#include <array>

#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

/// The work table of the sample pack: each work's product and its base duration in seconds.
struct WorkRow {
    uint16_t id;
    uint16_t product;
    int64_t timeBase;
};
constexpr std::array<WorkRow, 3> kWorks = {{{1, 4101, 3600}, {2, 4102, 7200}, {3, 4103, 14400}}};
constexpr uint16_t kMostProps = 10;

/// The hall's efficiency as the sample pack's formulas and beauty table give it: a base of 100, 20 for each
/// position taken, and each beauty's own efficiency.
constexpr int64_t kBaseEfficiency = 100;
constexpr int64_t kPerPosition = 20;
constexpr uint8_t kCandidBeauty = 3;
struct BeautyEfficiency {
    uint8_t id;
    int64_t efficiency;
};
constexpr std::array<BeautyEfficiency, 7> kEfficiencies = {
    {{3, 30}, {11, 10}, {12, 12}, {13, 15}, {14, 18}, {15, 20}, {25, 25}}};

constexpr uint32_t kProtectGold = 50;
constexpr int64_t kProtectSeconds = 86400;

const WorkRow* workRow(uint16_t id) {
    const auto found = std::ranges::find(kWorks, id, &WorkRow::id);
    return found == kWorks.end() ? nullptr : &*found;
}

int64_t efficiencyOf(uint8_t beautyId) {
    const auto found = std::ranges::find(kEfficiencies, beautyId, &BeautyEfficiency::id);
    return found == kEfficiencies.end() ? 0 : found->efficiency;
}

int64_t hallEfficiency(const Role& role, uint32_t playerId) {
    int64_t total = kBaseEfficiency;
    for (const playerBeautyRelation& each : role.beautyRelations.playerBeautyRelationRow) {
        if (each.ownerId != playerId) {
            total += efficiencyOf(each.beautyId) + kPerPosition;
        } else if (each.catcherId == playerId) {
            total += efficiencyOf(each.beautyId) + (each.beautyId == kCandidBeauty ? kPerPosition : 0);
        }
    }
    return total;
}

/// Brings each work's seconds left up to `now`; a work first seen (the veteran's, made with the account) starts
/// counting from here.
void bringUpToDate(Role& role, int64_t now) {
    for (playerWork& work : role.works.playerWorkRow) {
        int64_t& end = role.workEnds[work.workId];
        if (end == 0) end = now + work.timeRest;
        work.timeRest = static_cast<uint32_t>(std::max<int64_t>(end - now, 0));
    }
}

void sendWorks(Exchange& exchange, Role& role) {
    bringUpToDate(role, exchange.clock().now());
    exchange.send(role.works);
}

void endWork(Role& role) {
    role.works.playerWorkRow.clear();
    role.workEnds.clear();
}

void works(Exchange& exchange, const CCmd490&) {
    if (Account* account = playing(exchange)) sendWorks(exchange, *account->role);
}

/// Request 491: a work starts when none runs; it takes the longer, the lower the hall's efficiency.
void start(Exchange& exchange, const CCmd491& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const WorkRow* row = workRow(request.workId);
    if (!row) return exchange.refuse(kRefusedRequest, "没有这项劳作");
    if (!role.works.playerWorkRow.empty()) return exchange.refuse(kRefusedRequest, "美人们正在劳作, 请先领取或取消");
    if (request.propNum == 0 || request.propNum > kMostProps) return exchange.refuse(kRefusedRequest, "数量不对");
    const int64_t efficiency = std::max<int64_t>(hallEfficiency(role, account->playerId), 1);
    const int64_t seconds = row->timeBase * kBaseEfficiency / efficiency;
    const int64_t now = exchange.clock().now();
    role.works.playerWorkRow = {{row->id, request.propNum, static_cast<uint32_t>(seconds),
                                 static_cast<uint32_t>(efficiency), static_cast<uint32_t>(now)}};
    role.workEnds = {{row->id, now + seconds}};
    sendWorks(exchange, role);
    succeed<SCmd491>(exchange);
}

/// Request 492: a finished work gives its product, as many as were asked for.
void collect(Exchange& exchange, const CCmd492&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    if (role.works.playerWorkRow.empty()) return exchange.refuse(kRefusedRequest, "没有在劳作");
    bringUpToDate(role, exchange.clock().now());
    const playerWork work = role.works.playerWorkRow.front();
    if (work.timeRest > 0) return exchange.refuse(kRefusedRequest, "劳作还没有完成");
    const WorkRow* row = workRow(work.workId);
    endWork(role);
    if (row) givePrize(exchange, *account, makePrize(0, 0, 0, {{row->product, work.propNum}}));
    sendWorks(exchange, role);
    succeed<SCmd492>(exchange);
}

/// Request 493: the work under way stops, giving nothing.
void cancel(Exchange& exchange, const CCmd493&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    if (role.works.playerWorkRow.empty()) return exchange.refuse(kRefusedRequest, "没有在劳作");
    endWork(role);
    sendWorks(exchange, role);
    succeed<SCmd493>(exchange);
}

/// Request 514: a day of protection for gold, once it has run out.
void protect(Exchange& exchange, const CCmd514&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const int64_t now = exchange.clock().now();
    if (role.workProtectedUntil > now) return exchange.refuse(kRefusedRequest, "保护尚未结束");
    if (!payGold(exchange, role, kProtectGold)) return;
    role.workProtectedUntil = now + kProtectSeconds;
    SCmd515 state;
    state.protectState = 1;
    state.protectTime = static_cast<uint32_t>(kProtectSeconds);
    exchange.send(state);
    exchange.send(role.resources);
    succeed<SCmd514>(exchange);
}

}  // namespace

void addWork(Handlers& handlers) {
    handlers.on<CCmd490>(works);
    handlers.on<CCmd491>(start);
    handlers.on<CCmd492>(collect);
    handlers.on<CCmd493>(cancel);
    handlers.on<CCmd514>(protect);
    // The seconds left of every work are current whenever the role's works are sent, the login's too.
    handlers.every([](Tick& tick) {
        for (Account* account : tick.world().accounts())
            if (account->role) bringUpToDate(*account->role, tick.now());
    });
}

}  // namespace devserver
