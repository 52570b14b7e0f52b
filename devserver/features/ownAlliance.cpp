// The player's own alliance, as the role panel asks for it.
#include "devserver/features/Features.h"
#include "net/protocol/requests/Alliance.h"

namespace devserver {
namespace {

/// Alliance posts.
constexpr uint8_t kLeader = 1;
constexpr uint8_t kMember = 4;

/// Request 530: the members and the alliance's money first, the alliance last. A role without an alliance gets an
/// empty record.
void ownAlliance(Exchange& exchange, const CCmd530&) {
    Account* account = playing(exchange);
    if (!account) return;
    Alliance* alliance = exchange.world().alliance(account->role->role.allianceId);
    if (!alliance) return exchange.send(SCmd530{});
    const std::vector<Account*> members = exchange.world().members(alliance->info.allianceId);
    const std::vector<Account*> online = exchange.online();
    SCmd550 list;
    for (const Account* member : members) {
        const SCmd110& r = member->role->role;
        const bool connected = std::ranges::find(online, member) != online.end();
        list.allianceMemberRow.push_back({member->playerId, r.roleName, r.roleLevel, r.npcId, 0,
                                          member->playerId == alliance->info.ownerId ? kLeader : kMember,
                                          1000u * r.roleLevel, connected ? 0u : 3600u, 0});
    }
    alliance->info.memberNum = static_cast<uint8_t>(members.size());
    exchange.send(list);
    SCmd540 money;
    money.allianceResourceRow = alliance->resources;
    exchange.send(money);
    SCmd530 reply;
    reply.allianceInfoRow = alliance->info;
    exchange.send(reply);
}

}  // namespace

void addAlliance(Handlers& handlers) {
    handlers.on<CCmd530>(ownAlliance);
}

}  // namespace devserver
