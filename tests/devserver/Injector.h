// An unreliable stand-in server, for tests that play the game against one: it refuses, drops and holds back requests,
// and pushes well-formed messages of every registered number with values at the edges of what their fields hold.
#pragma once

#include <cstdint>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "devserver/DevServer.h"
#include "net/protocol/Frame.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Game.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"

namespace test {

/// Makes values of any wire type from its field list, leaning on the edges: zeros, ones, maxima and minima, ids that
/// no table has, empty and very long texts and lists, beside a few ordinary values so that some entries make sense.
class Extremes {
public:
    explicit Extremes(uint32_t seed) : mRandom(seed) {}

    template <class T>
    T make() {
        T value{};
        fill(value, 0);
        return value;
    }

    /// The packed body of message `T`, under the most a frame holds: long lists are shortened until it fits.
    template <class T>
    std::string body() {
        for (int attempt = 0;; ++attempt) {
            mShort = attempt > 2;
            T message = make<T>();
            message.commandId = static_cast<int16_t>(-T::kNumber);
            std::string packed = wire::pack(message);
            if (packed.size() <= protocol::ProtoHead::kMaxBody) return packed;
        }
    }

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(mRandom); }
    std::mt19937& random() { return mRandom; }

    /// An id that no table of the sample pack has, as far as `T` reaches.
    template <std::integral T>
    static constexpr T unknownId() {
        constexpr uint64_t wanted = sizeof(T) >= 4 ? 987'654'321 : sizeof(T) == 2 ? 31'999 : 119;
        return static_cast<T>(std::min<uint64_t>(wanted, static_cast<uint64_t>(std::numeric_limits<T>::max())));
    }

private:
    template <class T>
    void fill(T& value, int depth) {
        if constexpr (std::is_same_v<T, std::string>) {
            value = text();
        } else if constexpr (std::is_integral_v<T>) {
            value = integer<T>();
        } else if constexpr (wire::Record<T>) {
            std::apply([&](auto&... field) { (fill(field, depth + 1), ...); }, value.wireFields());
        } else {
            value.resize(length(depth));
            for (auto& element : value) fill(element, depth + 1);
        }
    }

    template <std::integral T>
    T integer() {
        using Limits = std::numeric_limits<T>;
        switch (below(10)) {
            case 0:
            case 1:
                return 0;
            case 2:
                return 1;
            case 3:
                return Limits::max();
            case 4:
                return std::is_signed_v<T> ? Limits::min() : Limits::max();
            case 5:
                return std::is_signed_v<T> ? static_cast<T>(-1) : static_cast<T>(Limits::max() - 1);
            case 6:
            case 7:
                return unknownId<T>();
            default:
                return static_cast<T>(1 + below(30));
        }
    }

    std::string text() {
        switch (below(9)) {
            case 0:
            case 1:
                return {};
            case 2:
                return "测";
            case 3:
                return "{}";
            case 4:
                return "[1,";
            case 5:
                return "%s%d{}{0}";
            case 6:
                return "<font color='#ff0000'>" + std::string(40, '<') + "</font>";
            case 7:
                return mShort ? "长" : repeat("很长的文字", 400);
            default:
                return "abc" + std::to_string(below(1000));
        }
    }

    static std::string repeat(std::string_view piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    }

    /// Lists inside lists stay shorter, so that most bodies fit a frame.
    size_t length(int depth) {
        switch (below(8)) {
            case 0:
            case 1:
            case 2:
                return 0;
            case 3:
            case 4:
                return 1;
            case 5:
                return 2 + below(4);
            default:
                if (mShort) return 3;
                return depth <= 1 ? 200 + below(200) : 10 + below(20);
        }
    }

    std::mt19937 mRandom;
    bool mShort = false;
};

/// One registered server message: its frame number and a maker of its packed body.
struct PushKind {
    int16_t number;
    std::string (*make)(Extremes&);
};

template <class... T>
void addPushKinds(std::vector<PushKind>& kinds, wire::Types<T...>) {
    (kinds.push_back({static_cast<int16_t>(-T::kNumber), [](Extremes& values) { return values.body<T>(); }}), ...);
}

/// Every message that the client decodes by number, from the lists its decoders are made from.
inline const std::vector<PushKind>& pushKinds() {
    static const std::vector<PushKind> kinds = [] {
        std::vector<PushKind> all;
        addPushKinds(all, SystemMessages{});
        addPushKinds(all, RoleMessages{});
        addPushKinds(all, ItemMessages{});
        addPushKinds(all, MissionMessages{});
        addPushKinds(all, EscortMessages{});
        addPushKinds(all, GameMessages{});
        return all;
    }();
    return kinds;
}

/// The messages a server sends only in answer to the requests of logging in and choosing a server: pushed in the
/// middle of the game, they would restart the login, which is what they are for.
inline bool answersLoginOnly(int16_t number) {
    for (const int16_t login : {-10, -100, -102, -103, -105, -106, -107})
        if (number == login) return true;
    return false;
}

/// Makes a stand-in server unreliable while it lives: each request may be refused, dropped with its connection, or
/// have its answer held back, at the rates given; `push` sends a random message of extreme values.
class Injector {
public:
    struct Rates {
        double refuse = 0.06;
        double drop = 0.02;
        double hold = 0.08;
    };

    Injector(devserver::DevServer& server, uint32_t seed, Rates rates)
        : mServer(server), mMishaps(seed), mValues(seed ^ 0x5eed), mRates(rates) {
        mServer.setMishaps([this](int16_t number) { return choose(number); });
    }
    ~Injector() { calm(); }
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    /// Every request handled again from now on, and what was held written.
    void calm() {
        mServer.setMishaps(nullptr);
        mServer.releaseHeld();
    }

    /// Pushes one message of a random registered number (none of the login's) to `account`'s connections; its
    /// number, or 0 when the account has none.
    int16_t push(std::string_view account) {
        const auto& kinds = pushKinds();
        const PushKind* kind = nullptr;
        while (!kind || answersLoginOnly(kind->number)) kind = &kinds[mValues.below(static_cast<int>(kinds.size()))];
        return mServer.push(account, kind->number, kind->make(mValues)) ? kind->number : 0;
    }

    struct Counts {
        int refused = 0;
        int dropped = 0;
        int held = 0;
    };
    Counts counts() {
        std::lock_guard hold(mLock);
        return mCounts;
    }

private:
    using Mishap = devserver::DevServer::Mishap;

    Mishap choose(int16_t) {
        std::lock_guard hold(mLock);
        const double roll = std::uniform_real_distribution<double>(0, 1)(mMishaps);
        if (roll < mRates.refuse) return ++mCounts.refused, Mishap::Refuse;
        if (roll < mRates.refuse + mRates.drop) return ++mCounts.dropped, Mishap::Drop;
        if (roll < mRates.refuse + mRates.drop + mRates.hold) return ++mCounts.held, Mishap::Hold;
        return Mishap::None;
    }

    devserver::DevServer& mServer;
    std::mutex mLock;  // the server's threads ask for mishaps
    std::mt19937 mMishaps;
    Extremes mValues;
    Rates mRates;
    Counts mCounts;
};

}  // namespace test
