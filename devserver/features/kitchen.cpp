// The kitchen's feast (activity 103): request 411 asks how long until it opens, request 421 enjoys it once it is open,
// for the energy of that feast, and the next one is laid for later.
#include <algorithm>
#include <array>

#include "devserver/features/Activities.h"
#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

/// The feasts of a day by id, and the energy each gives, as the activity's row holds them.
struct FeastKind {
    uint8_t id;
    uint32_t energy;
};
constexpr std::array<FeastKind, 2> kFeasts = {{{1, 30}, {2, 50}}};
/// How long after one feast the next opens.
constexpr uint32_t kBetweenFeasts = 4 * 3600;

uint32_t maxEnergy(const Role& role) {
    return 100u + 10u * role.role.vipLevel;
}

const FeastKind& feastKind(uint8_t id) {
    const auto found = std::ranges::find(kFeasts, id, &FeastKind::id);
    return found == kFeasts.end() ? kFeasts.front() : *found;
}

/// Request 421 of the kitchen: the energy, up to the most the role may hold (120), the next feast's countdown (414),
/// then the reply.
void enjoy(Exchange& exchange, const CCmd421& request) {
    Account* account = playing(exchange);
    if (!account) return;
    if (request.activityId != kKitchenActivity)
        return exchange.refuse(kRefusedRequest, "活动不存在", request.activityId);
    Role& role = *account->role;
    const int64_t now = exchange.clock().now();
    if (feastAt(role, now).timeRest > 0) return exchange.refuse(kRefusedRequest, "宴席尚未开始");
    const uint32_t top = maxEnergy(role);
    if (role.resources.playerEnergy >= top) return exchange.refuse(kRefusedRequest, "体力已满");
    ActivityState& state = role.activity(kKitchenActivity);
    Feast& feast = state.more<Feast>();
    const FeastKind& kind = feastKind(feast.id);
    role.resources.playerEnergy = std::min(top, role.resources.playerEnergy + kind.energy);
    state.since = now;
    feast = {.opensIn = kBetweenFeasts, .id = static_cast<uint8_t>(kind.id % kFeasts.size() + 1)};
    exchange.send(role.resources);
    exchange.send(feastAt(role, now));
    succeed<SCmd421>(exchange);
}

}  // namespace

SCmd414 feastAt(Role& role, int64_t now) {
    ActivityState& state = role.activity(kKitchenActivity);
    const Feast& feast = state.more<Feast>();
    SCmd414 message;
    message.timeRest = static_cast<uint32_t>(std::max<int64_t>(0, state.since + feast.opensIn - now));
    message.id = feast.id;
    return message;
}

void addKitchen(Handlers& handlers) {
    handlers.on<CCmd421>(enjoy);
    // Request 411 of the kitchen answers with its feast's countdown alone.
    handlers.activity(kKitchenActivity, {.show = [](Exchange& exchange, Account& account, ActivityState&) {
                          exchange.send(feastAt(*account.role, exchange.clock().now()));
                      }});
}

}  // namespace devserver
