// Chat: a line goes to its channel's listeners and comes back to its writer with the writer's id.
#include "devserver/features/Features.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/requests/War.h"

namespace devserver {
namespace {

template <class Line>
Line lineOf(const Account& writer, std::string msg) {
    Line line;
    line.playerId = writer.playerId;
    line.roleName = writer.role->role.roleName;
    line.msg = std::move(msg);
    return line;
}

/// Sends `line` to every connected account that `hears` admits, other than the writer, then back to the writer.
template <class Line, class Hears>
void spread(Exchange& exchange, const Account& writer, const Line& line, Hears hears) {
    for (Account* listener : exchange.online()) {
        if (listener != &writer && listener->role && hears(*listener)) exchange.tell(*listener, line);
    }
    exchange.send(line);
}

/// The writer of a line that may be sent, or null after the refusal.
Account* writerOf(Exchange& exchange, const std::string& msg) {
    Account* writer = playing(exchange);
    if (writer && msg.empty()) {
        exchange.refuse(kRefusedRequest, "不能发送空消息");
        return nullptr;
    }
    return writer;
}

void world(Exchange& exchange, const CCmd921& request) {
    if (Account* writer = writerOf(exchange, request.msg))
        spread(exchange, *writer, lineOf<SCmd921>(*writer, request.msg), [](const Account&) { return true; });
}

/// Request 922: to a player who exists, whether connected or not; a made-up player hears nothing.
void whisper(Exchange& exchange, const CCmd922& request) {
    Account* writer = writerOf(exchange, request.msg);
    if (!writer) return;
    const Account* partner = exchange.world().byPlayerId(request.playerId);
    const bool known = (partner && partner->role) || exchange.world().rival(request.playerId);
    if (!known || request.playerId == writer->playerId)
        return exchange.refuse(kRefusedRequest, "没有这个玩家", request.playerId);
    spread(exchange, *writer, lineOf<SCmd922>(*writer, request.msg),
           [&](const Account& listener) { return &listener == partner; });
}

/// Request 923: only to the writer's own alliance.
void alliance(Exchange& exchange, const CCmd923& request) {
    Account* writer = writerOf(exchange, request.msg);
    if (!writer) return;
    const uint32_t own = writer->role->role.allianceId;
    if (own == 0 || request.allianceId != own)
        return exchange.refuse(kRefusedRequest, "你不在这个联盟中", request.allianceId);
    spread(exchange, *writer, lineOf<SCmd923>(*writer, request.msg),
           [&](const Account& listener) { return listener.role->role.allianceId == own; });
}

}  // namespace

void addChat(Handlers& handlers) {
    handlers.on<CCmd921>(world);
    handlers.on<CCmd922>(whisper);
    handlers.on<CCmd923>(alliance);
}

}  // namespace devserver
