// The stand-in server as a feature's flow tests meet it: its world, clock and handlers in the test's own process, the
// veteran's account, and requests answered as the server answers them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "tests/devserver/Frames.h"

namespace test {

/// The names of the frames that a flow test reads, for `using namespace test::flow;`.
namespace flow {
using test::Frames;
using test::numbers;
using test::Numbers;
using test::only;
}  // namespace flow

/// When the flows start, unless a test needs a time of day of its own.
inline constexpr int64_t kFlowStart = 1'800'000'000;

/// The other clients: every account made is online, and what is pushed to each is kept.
class Connected : public devserver::Peers {
public:
    explicit Connected(devserver::World& world) : mWorld(world) {}
    std::vector<devserver::Account*> online() override { return mWorld.accounts(); }
    void deliver(const devserver::Account& to, int16_t number, const std::string& body) override {
        pushed[to.name].emplace_back(number, body);
    }
    std::map<std::string, Frames> pushed;

private:
    devserver::World& mWorld;
};

/// Every feature's handlers over a world that holds the veteran's account ("veteran1"), made at `start`.
class FlowTest : public testing::Test {
protected:
    explicit FlowTest(int64_t start = kFlowStart) : clock{start}, account(world.account("veteran1", start)) {
        devserver::addFeatures(handlers);
    }

    /// What the server answers the veteran, or `from`; nobody else hears it.
    template <class R>
    Frames ask(const R& request) {
        return answer(handlers, world, clock, account, request);
    }
    template <class R>
    Frames ask(devserver::Account& from, const R& request) {
        return answer(handlers, world, clock, from, request);
    }

    devserver::Role& role() { return *account.role; }
    /// How many of `prop` the veteran holds.
    uint32_t held(uint32_t prop) {
        for (const playerProp& stack : role().props.playerPropRow) {
            if (stack.propId == prop) return stack.propNum;
        }
        return 0;
    }
    /// The veteran's counter `id`; an empty one where there is none.
    playerCdNum counter(uint8_t id) {
        for (const playerCdNum& row : role().counters.playerCdNumRow) {
            if (row.cdNumId == id) return row;
        }
        return {};
    }

    devserver::World world;
    devserver::ServerClock clock;
    devserver::Handlers handlers;
    devserver::Account& account;
};

/// Several players at once: what the clock has made due runs before each request, as on the server, and what the
/// others are pushed is kept for `heard`.
class PlayersFlowTest : public FlowTest {
protected:
    using FlowTest::FlowTest;

    template <class R>
    Frames ask(devserver::Account& from, const R& request) {
        Frames frames;
        devserver::Exchange exchange(
            world, clock, &from,
            [&frames](int16_t number, std::string body) { frames.emplace_back(number, std::move(body)); }, &peers);
        runClock();
        const devserver::Handler* handler = handlers.find(R::kNumber);
        if (!handler) ADD_FAILURE() << "no handler of " << R::kNumber;
        if (handler) (*handler)(exchange, engine::Payload(request));
        return frames;
    }
    void runClock() {
        for (const devserver::TimedEvent& event : handlers.timed()) {
            devserver::Tick tick(world, clock.now(), &peers);
            event(tick);
        }
    }
    /// The numbers pushed to `name` since the last look.
    Numbers heard(const std::string& name) {
        Numbers out = numbers(peers.pushed[name]);
        peers.pushed[name].clear();
        return out;
    }

    Connected peers{world};
};

}  // namespace test
