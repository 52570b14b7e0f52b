// What a feature handler sees of one request: the world, the account it came from, and where its frames go.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "devserver/Clock.h"
#include "devserver/state/World.h"
#include "engine/base/Payload.h"
#include "net/protocol/Wire.h"

namespace devserver {

/// Codes of message 1 with which the stand-in server refuses a request.
enum Refusal : int16_t {
    kRefusedRequest = 0,   ///< the request can't be done now; `content` says why
    kRefusedAccount = 30,  ///< no valid login key: the client logs in again
};

class Exchange {
public:
    using Emit = std::function<void(int16_t number, std::string body)>;

    Exchange(World& world, ServerClock& clock, Account* account, Emit emit)
        : mWorld(world), mClock(clock), mAccount(account), mEmit(std::move(emit)) {}

    World& world() { return mWorld; }
    const ServerClock& clock() const { return mClock; }
    /// The account the request came from, or null before a login key was shown.
    Account* account() { return mAccount; }
    /// Makes later requests of this connection come from `account`.
    void bind(Account& account) { mAccount = &account; }

    /// Sends a message to the requester, in the order of the calls.
    template <class T>
    void send(T message) {
        message.commandId = static_cast<int16_t>(-T::kNumber);
        mEmit(message.commandId, wire::pack(message));
    }
    /// Message 1 alone, which the client shows instead of a reply.
    void refuse(int16_t code, std::string content, uint32_t id = 0);

private:
    World& mWorld;
    ServerClock& mClock;
    Account* mAccount;
    Emit mEmit;
};

/// Handles one decoded request; its payload is the request's own type.
using Handler = std::function<void(Exchange& exchange, const engine::Payload& request)>;

class Handlers {
public:
    /// Adds the handler of request `T`, which receives it decoded.
    template <class T>
    void on(std::function<void(Exchange&, const T&)> handle) {
        mByNumber[T::kNumber] = [handle = std::move(handle)](Exchange& exchange, const engine::Payload& request) {
            handle(exchange, *request.get<T>());
        };
    }

    const Handler* find(int16_t number) const {
        const auto found = mByNumber.find(number);
        return found == mByNumber.end() ? nullptr : &found->second;
    }

private:
    std::map<int16_t, Handler> mByNumber;
};

}  // namespace devserver
