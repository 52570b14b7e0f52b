// What a feature handler sees of one request: the world, the account it came from, and where its frames go.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/Clock.h"
#include "devserver/state/World.h"
#include "engine/base/Payload.h"
#include "net/protocol/Wire.h"
#include "net/protocol/records/Fight.h"
#include "net/protocol/records/Role.h"

namespace devserver {

/// Codes of message 1 with which the stand-in server refuses a request.
enum Refusal : int16_t {
    kRefusedRequest = 0,   ///< the request can't be done now; `content` says why
    kRefusedAccount = 30,  ///< no valid login key: the client logs in again
};

/// What a request can lack, by the code of message 1 that says so: the client picks its box by the code, and offers
/// the way to more (recharge, the kitchen, buying the prop) where there is one.
enum class Lack : int16_t {
    Gold = 1,
    Prestige = 2,
    Energy = 3,
    Silver = 4,
    Experience = 6,  ///< 阅历
    AllianceMoney = 7,
    CountryContribution = 8,
    Times = 9,  ///< the day's uses of a counter
    Prop = 20,  ///< the prop is named by the message's id
};

/// The other connected clients, as a handler reaches them: who is online, and frames pushed to an account.
class Peers {
public:
    virtual ~Peers() = default;
    /// The accounts with at least one authenticated socket connection, each once.
    virtual std::vector<Account*> online() = 0;
    /// Pushes a frame to every socket connection of `to`.
    virtual void deliver(const Account& to, int16_t number, const std::string& body) = 0;
    template <class T>
    void tell(const Account& to, T message) {
        message.commandId = static_cast<int16_t>(-T::kNumber);
        deliver(to, message.commandId, wire::pack(message));
    }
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
    /// Message 1 that refuses the request for too little of `what`; a prop names its id.
    void refuseFor(Lack what, uint32_t propId = 0);

    /// The accounts connected by socket; none where the request came without a server behind it.
    std::vector<Account*> online() { return mPeers ? mPeers->online() : std::vector<Account*>{}; }
    /// Pushes a message to another account's connections at once, ahead of the requester's own frames.
    template <class T>
    void tell(const Account& to, T message) {
        if (mPeers) mPeers->tell(to, std::move(message));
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
    /// The report's prizes, which the follow-up may add to: what the fight took.
    std::vector<fightPrize>* prizes = nullptr;
};

/// The one opponent of a fight whose feature names it: a made-up player with its own figure and strength.
struct FightRival {
    uint32_t playerId = 0;
    uint16_t npcId = 0;
    std::string name;
    uint16_t level = 0;
    playerAddition stats;
};
/// The opponent of a fight of one type, before it is fought; none when the fight is refused, the refusal sent.
using FightRivalOf = std::function<std::optional<FightRival>(Exchange& exchange, uint32_t mapId, uint32_t targetId)>;
/// Whether a fight of one type may be fought at all: false once it has refused the request (no rob left, no caravan
/// to rob), and then no fight is decided.
using FightCheck = std::function<bool(Exchange& exchange, uint32_t mapId, uint32_t targetId)>;

/// What follows a fight of one type, before the fight's own reply: a section opened, a rank swapped, a boss's drop.
using FightFollowUp = std::function<void(Exchange& exchange, const FightOutcome& outcome)>;

/// What a timed event sees when the server looks at the clock: the world, the clock's now, and the clients connected.
class Tick {
public:
    Tick(World& world, int64_t now, Peers* peers) : mWorld(world), mNow(now), mPeers(peers) {}

    World& world() { return mWorld; }
    int64_t now() const { return mNow; }
    /// The accounts connected by socket.
    std::vector<Account*> online() { return mPeers ? mPeers->online() : std::vector<Account*>{}; }
    /// Pushes a message to an account's socket connections at once.
    template <class T>
    void tell(const Account& to, T message) {
        if (mPeers) mPeers->tell(to, std::move(message));
    }

    /// How many times `at` has fallen due, each `period` seconds after the one before; `at` moves past now. An `at`
    /// of 0 has never been set: it is set a period ahead, and nothing is due yet. `period` is above 0.
    int64_t due(int64_t& at, int64_t period) const {
        if (at == 0) {
            at = mNow + period;
            return 0;
        }
        if (mNow < at) return 0;
        const int64_t times = (mNow - at) / period + 1;
        at += times * period;
        return times;
    }

private:
    World& mWorld;
    int64_t mNow;
    Peers* mPeers;
};

/// An event of the clock: counters turned at midnight, countdowns run out, a war that starts. It runs before every
/// request and on the server's ticker, however much or little time has passed, and does what has fallen due since it
/// last ran; its state (when it is next due) lives in the world or the accounts.
using TimedEvent = std::function<void(Tick& tick)>;

/// What the server answers for one activity. Request 411 asks for its state, request 418 claims one of its steps.
struct Activity {
    /// The answer to request 411; none: message 411 with the role's steps of the activity.
    std::function<void(Exchange& exchange, Account& account, ActivityState& state)> show;
    /// The answer to request 418 for step `id`; none: the activity has nothing to claim, and the request is refused.
    std::function<void(Exchange& exchange, Account& account, ActivityState& state, uint32_t id)> claim;
};

class Handlers {
public:
    /// Adds the handler of request `T`, which receives it decoded.
    template <class T>
    void on(std::function<void(Exchange&, const T&)> handle) {
        // Two features answering one request would leave the first one silently unheard.
        if (mByNumber.contains(T::kNumber))
            throw std::logic_error("request " + std::to_string(T::kNumber) + " is answered twice");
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

    /// Says who a fight of `fightType` is fought against, where its feature keeps its own opponents.
    void rivalOf(uint8_t fightType, FightRivalOf rivalOf) { mRivalOf[fightType] = std::move(rivalOf); }
    const FightRivalOf* rivalOf(uint8_t fightType) const {
        const auto found = mRivalOf.find(fightType);
        return found == mRivalOf.end() ? nullptr : &found->second;
    }

    /// Adds what the fight handler asks before it decides a fight of `fightType`.
    void beforeFight(uint8_t fightType, FightCheck check) { mBeforeFight[fightType] = std::move(check); }
    const FightCheck* fightCheck(uint8_t fightType) const {
        const auto found = mBeforeFight.find(fightType);
        return found == mBeforeFight.end() ? nullptr : &found->second;
    }

    /// Adds a timed event; events run in the order they were added.
    void every(TimedEvent event) { mTimed.push_back(std::move(event)); }
    const std::vector<TimedEvent>& timed() const { return mTimed; }

    /// Says what requests 411 and 418 do for activity `activityId`; the feature of that activity adds it.
    void activity(uint16_t activityId, Activity activity) { mActivities[activityId] = std::move(activity); }
    const Activity* activity(uint16_t activityId) const {
        const auto found = mActivities.find(activityId);
        return found == mActivities.end() ? nullptr : &found->second;
    }

private:
    std::map<int16_t, Handler> mByNumber;
    std::map<uint8_t, FightFollowUp> mAfterFight;
    std::map<uint8_t, FightRivalOf> mRivalOf;
    std::map<uint8_t, FightCheck> mBeforeFight;
    std::vector<TimedEvent> mTimed;
    std::map<uint16_t, Activity> mActivities;
};

}  // namespace devserver
