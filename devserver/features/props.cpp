// The bag's props: using one (energy, or a buff for the buff panel) and selling them.
#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

/// What the role's prop stack `playerPropId` is; null, after the refusal, when the role has no such stack.
const PropKind* kindOf(Exchange& exchange, const Role& role, uint64_t playerPropId) {
    const auto& rows = role.props.playerPropRow;
    const auto stack = std::ranges::find(rows, playerPropId, &playerProp::playerPropId);
    const PropKind* kind = stack == rows.end() ? nullptr : propKind(stack->propId);
    if (!kind) exchange.refuse(kRefusedRequest, "道具不存在");
    return kind;
}

void props(Exchange& exchange, const CCmd260&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->props);
}

/// Request 262: the props used go first (260), then what they did (160 for a buff, 120 for energy), then the reply.
void useProps(Exchange& exchange, const CCmd262& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const PropKind* kind = kindOf(exchange, role, request.playerPropId);
    if (!kind) return;
    if (kind->energy == 0 && kind->buffId == 0) return exchange.refuse(kRefusedRequest, "该道具不能直接使用");
    if (kind->buffId != 0 && request.propNum != 1) return exchange.refuse(kRefusedRequest, "增益道具一次只能用一个");
    const std::optional<playerProp> left = takeProps(role, request.playerPropId, request.propNum);
    if (!left) return exchange.refuseFor(Lack::Prop, kind->propId);
    SCmd260 changed;
    changed.playerPropRow = {*left};
    exchange.send(changed);
    if (kind->buffId != 0) {
        SCmd160 started;
        started.playerBuffRow = {startBuff(role, account->playerId, *kind, exchange.clock().now())};
        exchange.send(started);
    } else {
        role.resources.playerEnergy += kind->energy * request.propNum;
        exchange.send(role.resources);
    }
    succeed<SCmd262>(exchange);
}

/// Request 263: props sold for silver at the table's price.
void sellProps(Exchange& exchange, const CCmd263& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const PropKind* kind = kindOf(exchange, role, request.playerPropId);
    if (!kind) return;
    if (kind->sellPrice == 0) return exchange.refuse(kRefusedRequest, "该道具不能出售");
    const std::optional<playerProp> left = takeProps(role, request.playerPropId, request.propNum);
    if (!left) return exchange.refuseFor(Lack::Prop, kind->propId);
    role.resources.playerSilver += static_cast<uint64_t>(kind->sellPrice) * request.propNum;
    SCmd260 changed;
    changed.playerPropRow = {*left};
    exchange.send(changed);
    exchange.send(role.resources);
    succeed<SCmd263>(exchange);
}

}  // namespace

void addProps(Handlers& handlers) {
    handlers.on<CCmd260>(props);
    handlers.on<CCmd262>(useProps);
    handlers.on<CCmd263>(sellProps);
}

}  // namespace devserver
