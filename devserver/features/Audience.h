// What the code that serves both a request (an `Exchange`) and the clock (a `Tick`) reads of either, and how it
// reaches the players.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "devserver/Handlers.h"

namespace devserver {

/// The server's time, as a request or a timed event sees it.
template <class Audience>
int64_t nowOf(Audience& audience) {
    if constexpr (std::is_same_v<Audience, Exchange>) {
        return audience.clock().now();
    } else {
        return audience.now();
    }
}

// A request's handler (an Exchange) and the clock's events (a Tick) both reach the online players; only a request
// has a requester, whose frames go with its reply.

template <class Audience>
bool isOnline(Audience& audience, const Account& account) {
    const std::vector<Account*> online = audience.online();
    return std::ranges::find(online, &account) != online.end();
}

/// To the requester in its reply's frames, to anyone else at once.
template <class Audience, class T>
void deliver(Audience& audience, Account& to, const T& message) {
    if constexpr (std::is_same_v<Audience, Exchange>) {
        if (&to == audience.account()) return audience.send(message);
    }
    audience.tell(to, message);
}

/// Whether `account` hears what happens now: the requester always, anyone else while online.
template <class Audience>
bool hears(Audience& audience, Account& account) {
    if constexpr (std::is_same_v<Audience, Exchange>) {
        if (&account == audience.account()) return true;
    }
    return isOnline(audience, account);
}

/// To `to` if it hears it: in the requester's own frames, or pushed when it is online.
template <class Audience, class T>
void deliverIfHeard(Audience& audience, Account& to, const T& message) {
    if (hears(audience, to)) deliver(audience, to, message);
}

/// To every member of `alliance` with an account who hears it.
template <class Audience, class T>
void toMembers(Audience& audience, const Alliance& alliance, const T& message) {
    for (Account* member : audience.world().members(alliance.info.allianceId))
        deliverIfHeard(audience, *member, message);
}

}  // namespace devserver
