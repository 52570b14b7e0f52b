/*
 * Applies a prize to the role through grant first and then reports it message by message, so the
 * role data that go out are the totals after the change.
 */
#include "devserver/features/Grant.h"

#include "net/protocol/messages/Function.h"
#include "net/protocol/messages/Prize.h"

namespace devserver {

void givePrize(Exchange& exchange, Account& account, const prizeInfo& prize, uint8_t type) {
    Role& role = *account.role;
    const Granted granted = grant(role, account.playerId, prize);
    sendLevelUp(exchange, role, granted);
    for (const uint16_t opened : granted.opened) {
        SCmd390 newly;
        newly.funIds = {opened};  // one id alone: newly opened
        exchange.send(newly);
    }
    SCmd600 shown;
    shown.prizeRow = prize;
    shown.type = type;
    exchange.send(shown);
    exchange.send(role.resources);
    // A grant that changed no stack sends no empty 260.
    if (!granted.props.playerPropRow.empty()) exchange.send(granted.props);
}

void sendLevelUp(Exchange& exchange, const Role& role, const Granted& granted) {
    // Callers need not test for a level-up first.
    if (!granted.levelUp) return;
    exchange.send(*granted.levelUp);
    exchange.send(role.role);
    exchange.send(role.attributes);
}

}  // namespace devserver
