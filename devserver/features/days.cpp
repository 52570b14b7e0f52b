// The server's day: the daily counters start again at midnight, and request 240 asks for them.
#include "devserver/features/Features.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

/// Each role's counters hold the uses of one server day; the first look after midnight sets them to none. A role
/// the clock has not looked at yet starts on today.
void turnDay(Tick& tick) {
    const int64_t today = serverDay(tick.now());
    for (Account* account : tick.world().accounts()) {
        if (!account->role) continue;
        Role& role = *account->role;
        if (role.countersDay == 0) role.countersDay = today;
        if (role.countersDay >= today) continue;
        role.countersDay = today;
        for (playerCdNum& counter : role.counters.playerCdNumRow) {
            counter.usedNum = 0;
            counter.fetchFlag = 0;
        }
    }
}

void counters(Exchange& exchange, const CCmd240&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->counters);
}

}  // namespace

void addDays(Handlers& handlers) {
    handlers.every(turnDay);
    handlers.on<CCmd240>(counters);
}

}  // namespace devserver
