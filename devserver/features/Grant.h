// Prizes as every feature hands them out, so that each change reaches the client in one order.
#pragma once

#include "devserver/Handlers.h"
#include "devserver/state/Rules.h"

namespace devserver {

/// How message 600 shows a prize: the fly-in on the home screen.
inline constexpr uint8_t kPrizeShown = 2;

/// Adds `prize` to the account's role and sends what changed: a level-up first (112, 110, 150, then a 390 of one id
/// for each function it opened), then the prize (600), the resources (120) and the changed props (260).
void givePrize(Exchange& exchange, Account& account, const prizeInfo& prize, uint8_t type = kPrizeShown);

/// The level-up of a grant, when it made one: the level (112), then the role (110) and its attributes (150).
void sendLevelUp(Exchange& exchange, const Role& role, const Granted& granted);

}  // namespace devserver
