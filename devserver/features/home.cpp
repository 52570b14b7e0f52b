// What home asks for besides the prizes: the announcements, the contact data of the settings, the open functions
// and the team war of the function ring.
#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Missions.h"
#include "net/protocol/requests/War.h"

namespace devserver {
namespace {

void announcements(Exchange& exchange, const CCmd230&) {
    exchange.send(exchange.world().announcements());
}

void contact(Exchange& exchange, const CCmd220&) {
    SCmd220 reply;
    reply.contactPhone = "400-820-8820";
    reply.contactQq = "800012345";
    reply.contactOfficialWebsite = "http://127.0.0.1/";
    exchange.send(reply);
}

/// Request 390: the whole list; with a single open function the reply would read as newly opened, so such a list
/// goes out with its first id twice.
void functions(Exchange& exchange, const CCmd390&) {
    Account* account = playing(exchange);
    if (!account) return;
    SCmd390 open = account->role->functions;
    if (open.funIds.size() == 1) open.funIds.push_back(open.funIds.front());
    exchange.send(open);
}

}  // namespace

void addHome(Handlers& handlers) {
    handlers.on<CCmd230>(announcements);
    handlers.on<CCmd220>(contact);
    handlers.on<CCmd390>(functions);
}

}  // namespace devserver
