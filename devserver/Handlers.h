// What a feature handler sees of one request: the world, the account it came from, and where its frames go.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

/// The other connected clients, as a handler reaches them: who is online, and frames pushed to an account.
class Peers {
public:
    virtual ~Peers() = default;
    /// The accounts with at least one authenticated socket connection, each once.
    virtual std::vector<Account*> online() = 0;
    /// Pushes a frame to every socket connection of `to`.
    virtual void deliver(const Account& to, int16_t number, const std::string& body) = 0;
};

class Exchange {
public:
    using Emit = std::function<void(int16_t number, std::string body)>;

    Exchange(World& world, ServerClock& clock, Account* account, Emit emit, Peers* peers = nullptr)
        : mWorld(world), mClock(clock), mAccount(account), mEmit(std::move(emit)), mPeers(peers) {}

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

    /// The accounts connected by socket; none where the request came without a server behind it.
    std::vector<Account*> online() { return mPeers ? mPeers->online() : std::vector<Account*>{}; }
    /// Pushes a message to another account's connections at once, ahead of the requester's own frames.
    template <class T>
    void tell(const Account& to, T message) {
        if (!mPeers) return;
        message.commandId = static_cast<int16_t>(-T::kNumber);
        mPeers->deliver(to, message.commandId, wire::pack(message));
    }

private:
    World& mWorld;
    ServerClock& mClock;
    Account* mAccount;
    Emit mEmit;
    Peers* mPeers;
};

/// Handles one decoded request; its payload is the request's own type.
using Handler = std::function<void(Exchange& exchange, const engine::Payload& request)>;

/// A fight that request 500 decided, as the feature whose screen started it sees it.
struct FightOutcome {
    uint8_t fightType = 0;  ///< the type the request was sent with
    uint32_t mapId = 0;
    uint32_t targetId = 0;
    bool won = false;
    /// The id of the fight's report, for the features that list their fights.
    std::string reportId;
    /// The stars the report gives a won campaign section, 0 to 3.
    uint8_t stars = 0;
};

/// What follows a fight of one type, before the fight's own reply: a section opened, a rank swapped, a boss's drop.
using FightFollowUp = std::function<void(Exchange& exchange, const FightOutcome& outcome)>;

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

    /// Adds what the fight handler does after deciding a fight of `fightType`; the feature of that fight adds it.
    void afterFight(uint8_t fightType, FightFollowUp followUp) { mAfterFight[fightType] = std::move(followUp); }
    const FightFollowUp* followUp(uint8_t fightType) const {
        const auto found = mAfterFight.find(fightType);
        return found == mAfterFight.end() ? nullptr : &found->second;
    }

private:
    std::map<int16_t, Handler> mByNumber;
    std::map<uint8_t, FightFollowUp> mAfterFight;
};

}  // namespace devserver
