// The town map: who is on it, and where they walk. The made-up players take a step whenever a player moves and every
// few seconds of the server's clock, and every few moves one of them goes away and comes back elsewhere.
#include "devserver/features/Features.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/requests/War.h"

namespace devserver {
namespace {

/// Where a player first stands on a map.
constexpr uint16_t kEntryX = 10;
constexpr uint16_t kEntryY = 10;
/// The made-up players walk within this many tiles of the map's corner.
constexpr uint16_t kWalkArea = 30;
/// One move in this many sends a made-up player away and back.
constexpr uint32_t kRivalLeaves = 8;
/// Seconds between the made-up players' own moves, and the most they make up at once.
constexpr int64_t kRivalWalkEvery = 5;
constexpr int64_t kMostMovesAtOnce = 3;

/// The connected accounts on map `mapId`, other than `except`.
std::vector<Account*> onMap(Exchange& exchange, uint32_t mapId, const Account* except) {
    std::vector<Account*> found;
    for (Account* account : exchange.online()) {
        if (account != except && account->role && account->role->town.mapId == mapId && mapId != 0)
            found.push_back(account);
    }
    return found;
}

/// Tells everyone on the map, the requester last, in its own frames.
template <class T>
void toMap(Exchange& exchange, uint32_t mapId, const Account& requester, const T& message) {
    for (Account* other : onMap(exchange, mapId, &requester)) exchange.tell(*other, message);
    if (requester.role->town.mapId == mapId) exchange.send(message);
}

std::vector<roleShortInfo> playersOn(Exchange& exchange, uint32_t mapId, const Account& except) {
    std::vector<roleShortInfo> players;
    for (const roleShortInfo& rival : exchange.world().rivals()) {
        if (rival.mapId == mapId) players.push_back(rival);
    }
    for (const Account* other : onMap(exchange, mapId, &except)) players.push_back(other->role->town);
    return players;
}

/// Request 992: enters a map; those on the one left see the player go, those on the new one see it come.
void enter(Exchange& exchange, const CCmd992& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const uint32_t left = role.town.mapId;
    if (left != 0 && left != request.mapId) {
        SCmd995 gone;
        gone.playerId = account->playerId;
        gone.roleName = role.role.roleName;
        gone.mapId = left;
        for (Account* other : onMap(exchange, left, account)) exchange.tell(*other, gone);
    }
    role.town = {account->playerId,  role.role.roleName, request.mapId, kEntryX, kEntryY, role.role.npcId, 0,
                 role.role.roleLevel};
    if (left != request.mapId) {
        SCmd994 came;
        static_cast<roleShortInfo&>(came) = role.town;
        for (Account* other : onMap(exchange, request.mapId, account)) exchange.tell(*other, came);
    }
    SCmd992 reply;
    reply.playerId = account->playerId;
    reply.roleName = role.role.roleName;
    reply.mapId = request.mapId;
    reply.roleShortInfoRow = playersOn(exchange, request.mapId, *account);
    exchange.send(reply);
}

void players(Exchange& exchange, const CCmd993& request) {
    Account* account = playing(exchange);
    if (!account) return;
    SCmd993 reply;
    reply.mapId = request.mapId;
    reply.roleShortInfoRow = playersOn(exchange, request.mapId, *account);
    exchange.send(reply);
}

/// One move of the made-up players, the `move`-th of the world: one of them takes a step, or now and then goes away
/// and comes back elsewhere. `show(mapId, message)` is given what those on its map see, in order.
template <class Show>
void rivalMoves(World& world, Show show) {
    auto& rivals = world.rivals();
    const uint32_t move = world.nextTownMove();
    roleShortInfo& rival = rivals[move % rivals.size()];
    std::uniform_int_distribution<int> step(-1, 1);
    if (move % kRivalLeaves == kRivalLeaves - 1) {
        SCmd919 away;
        away.playerId = rival.playerId;
        show(rival.mapId, away);
        std::uniform_int_distribution<uint16_t> place(1, kWalkArea);
        rival.x = place(world.random());
        rival.y = place(world.random());
        SCmd994 back;
        static_cast<roleShortInfo&>(back) = rival;
        show(rival.mapId, back);
        return;
    }
    rival.x = static_cast<uint16_t>(std::clamp(rival.x + step(world.random()), 1, int{kWalkArea}));
    rival.y = static_cast<uint16_t>(std::clamp(rival.y + step(world.random()), 1, int{kWalkArea}));
    rival.dir = static_cast<uint8_t>(move % 4);
    SCmd996 walked;
    walked.roleShortInfoData = rival;
    show(rival.mapId, walked);
}

/// A made-up player's walk after the requester's move, which the requester sees in its own frames.
void rivalsWalk(Exchange& exchange, const Account& requester) {
    rivalMoves(exchange.world(),
               [&](uint32_t mapId, const auto& message) { toMap(exchange, mapId, requester, message); });
}

/// The made-up players also walk of themselves, a move every few seconds of the server's clock, seen by the
/// connected players on their map. After a long pause they make up only a few moves.
void rivalsOnTheClock(Tick& tick) {
    const int64_t moves = std::min(tick.due(tick.world().rivalsWalkAt(), kRivalWalkEvery), kMostMovesAtOnce);
    for (int64_t i = 0; i < moves; ++i) {
        rivalMoves(tick.world(), [&](uint32_t mapId, const auto& message) {
            for (Account* account : tick.online()) {
                if (mapId != 0 && account->role && account->role->town.mapId == mapId) tick.tell(*account, message);
            }
        });
    }
}

/// Request 996: the player's own step, seen by the others on the map; the made-up players answer with theirs, and
/// the player's own position comes back last.
void move(Exchange& exchange, const CCmd996& request) {
    Account* account = playing(exchange);
    if (!account) return;
    roleShortInfo& at = account->role->town;
    if (at.mapId == 0) return exchange.refuse(kRefusedRequest, "不在城镇中");
    at.x = request.x;
    at.y = request.y;
    at.dir = request.dir;
    SCmd996 moved;
    moved.roleShortInfoData = at;
    for (Account* other : onMap(exchange, at.mapId, account)) exchange.tell(*other, moved);
    rivalsWalk(exchange, *account);
    exchange.send(moved);
}

}  // namespace

void addTown(Handlers& handlers) {
    handlers.on<CCmd992>(enter);
    handlers.on<CCmd993>(players);
    handlers.on<CCmd996>(move);
    handlers.every(rivalsOnTheClock);
}

}  // namespace devserver
