// Friends and enemies: the two lists and deleting from them.
#include "devserver/features/Features.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

/// Friends who are connected read as online; made-up players keep what they were given.
std::vector<playerFriend> withOnlineState(Exchange& exchange, std::vector<playerFriend> rows) {
    const std::vector<Account*> online = exchange.online();
    for (playerFriend& row : rows) {
        if (row.playerId >= kFirstRival) continue;
        const bool connected =
            std::ranges::any_of(online, [&](const Account* a) { return a->playerId == row.playerId; });
        row.offlineSeconds = connected ? 0 : 3600;
    }
    return rows;
}

void friends(Exchange& exchange, const CCmd520&) {
    Account* account = playing(exchange);
    if (!account) return;
    SCmd520 list;
    list.playerFriendRow = withOnlineState(exchange, account->role->friends.playerFriendRow);
    exchange.send(list);
}

void enemies(Exchange& exchange, const CCmd524&) {
    Account* account = playing(exchange);
    if (!account) return;
    SCmd524 list;
    list.playerEnemyRow = withOnlineState(exchange, account->role->enemies.playerEnemyRow);
    exchange.send(list);
}

/// Request 523: a friend leaves the friend list (which follows in full), an enemy the enemy list (525).
void remove(Exchange& exchange, const CCmd523& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    auto& friendRows = role.friends.playerFriendRow;
    auto& enemyRows = role.enemies.playerEnemyRow;
    if (std::erase_if(friendRows, [&](const playerFriend& row) { return row.playerId == request.playerId; }) > 0) {
        exchange.send(role.friends);
    } else if (std::erase_if(enemyRows, [&](const playerEnemy& row) { return row.playerId == request.playerId; }) > 0) {
        SCmd525 dropped;
        dropped.playerIdDeleted = {request.playerId};
        exchange.send(dropped);
    } else {
        return exchange.refuse(kRefusedRequest, "不在名单中", request.playerId);
    }
    succeed<SCmd523>(exchange);
}

}  // namespace

void addFriends(Handlers& handlers) {
    handlers.on<CCmd520>(friends);
    handlers.on<CCmd524>(enemies);
    handlers.on<CCmd523>(remove);
}

}  // namespace devserver
