// The trade run's ruby guess: request 290 lists the ruby props the guess deals in.
#include "devserver/features/Features.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

/// The rubies of the guess, smallest first.
constexpr uint16_t kRubies[] = {3101, 3102, 3103};

void rubies(Exchange& exchange, const CCmd290&) {
    if (!playing(exchange)) return;
    SCmd290 message;
    message.arrPropId.assign(std::begin(kRubies), std::end(kRubies));
    exchange.send(message);
}

}  // namespace

void addQiyu(Handlers& handlers) {
    handlers.on<CCmd290>(rubies);
}

}  // namespace devserver
