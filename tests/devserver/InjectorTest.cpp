#include <algorithm>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "net/protocol/requests/Missions.h"
#include "tests/devserver/Injector.h"
#include "tests/devserver/RawClient.h"
#include "tests/support/Support.h"

namespace test {
namespace {

using Mishap = devserver::DevServer::Mishap;

TEST(ExtremesTest, EveryRegisteredMessageIsMadeWellFormedAndFitsAFrame) {
    const wire::Decoders decoders = wire::Decoders::messages();
    std::vector<int16_t> made;
    // Push kinds hold the frame's negative number and the decoders list positive ones, so 220 is
    // kept as -220 and turned back here.
    for (const PushKind& kind : pushKinds()) made.push_back(static_cast<int16_t>(-kind.number));
    std::ranges::sort(made);
    EXPECT_EQ(made, decoders.numbers()) << "a message list that the pushes don't know";

    Extremes values(7);
    std::set<size_t> sizes;
    // One generator runs through all the rounds, so each message is made twenty times from
    // different draws.
    for (int round = 0; round < 20; ++round) {
        for (const PushKind& kind : pushKinds()) {
            const std::string body = kind.make(values);
            ASSERT_LE(body.size(), protocol::ProtoHead::kMaxBody) << kind.number;
            const wire::Decoded decoded = decoders.find(kind.number)->decode(body);
            EXPECT_EQ(-decoded.number, kind.number);
            sizes.insert(body.size());
        }
    }
    // The long lists and texts come out too, not only the short ones.
    EXPECT_GT(*sizes.rbegin(), 10'000u);
}

TEST(ExtremesTest, IntegersReachTheEdgesOfTheirField) {
    Extremes values(3);
    std::set<int64_t> seen;
    // Each edge has at least one chance in ten per draw, so 200 draws miss a given one with a
    // chance of about 0.9^200, below one in a billion.
    for (int i = 0; i < 200; ++i) seen.insert(values.make<int16_t>());
    for (const int64_t edge : {0, 1, -1, -32768, 32767, 31999}) EXPECT_TRUE(seen.contains(edge)) << edge;
    EXPECT_EQ(Extremes::unknownId<uint8_t>(), 119);
    EXPECT_EQ(Extremes::unknownId<uint32_t>(), 987'654'321u);
}

class MishapTest : public testing::Test {
protected:
    MishapTest() { server.start(); }

    /// Makes the next requests meet `mishap`.
    void meet(Mishap mishap) {
        // Captured by value, because the server calls this after meet() has returned, for each
        // request until another is set.
        server.setMishaps([mishap](int16_t) { return mishap; });
    }

    devserver::DevServer server;
};

TEST_F(MishapTest, ARefusedRequestIsMessageOneAloneAndIsNotHandled) {
    RawClient client(server);
    client.logIn("veteran1");
    // Set only after the login, whose own requests would otherwise be refused too.
    meet(Mishap::Refuse);
    client.request(CCmd201{});
    const auto [number, body] = client.frame();
    ASSERT_EQ(number, -1);
    EXPECT_EQ(wire::unpack<SCmd1>(body).code, devserver::kRefusedRequest);
    meet(Mishap::None);
    client.request(CCmd220{});
    EXPECT_EQ(client.frame().first, -220);  // nothing of the refused request came before it
}

TEST_F(MishapTest, HeldFramesWaitForTheReleaseAndKeepTheirOrderWithPushes) {
    RawClient client(server);
    client.logIn("veteran1");
    // The flag lives in the lambda: the first call gives Hold and clears it, later calls give
    // None.
    server.setMishaps(
        [first = true](int16_t) mutable { return std::exchange(first, false) ? Mishap::Hold : Mishap::None; });
    client.request(CCmd220{});
    client.request(CCmd220{});  // behind the held one, though not held itself
    // Both requests must have been read before the push and the release, or there might be nothing
    // held yet for them to act on.
    ASSERT_TRUE(eventually([&] { return server.traffic(client.localPort())->read == 3; }));  // with the key's
    ASSERT_TRUE(server.push("veteran1", SCmd900{}));
    server.releaseHeld();
    EXPECT_EQ(client.frame().first, -220);
    EXPECT_EQ(client.frame().first, -220);
    EXPECT_EQ(client.frame().first, -900);
}

TEST_F(MishapTest, ADroppedRequestEndsItsConnectionAndByHttpHasNoAnswer) {
    RawClient client(server);
    client.logIn("veteran1");
    meet(Mishap::Drop);
    client.request(CCmd220{});
    // Number 0 stands for no frame: the connection ended without an answer.
    EXPECT_EQ(client.frame().first, 0);
    EXPECT_TRUE(eventually([&] { return server.connections("veteran1") == 0; }));
    EXPECT_EQ(client.post(client.key(), CCmd220{}.pack()).first, 503);
}

TEST_F(MishapTest, TheInjectorCountsWhatItDidAndCalmsTheServerWhenItGoes) {
    RawClient client(server);
    client.logIn("veteran1");
    {
        // The roll lies below 1, so a refuse rate of 1 catches every request and the other two
        // rates are never reached.
        Injector injector(server, 1, {.refuse = 1, .drop = 0, .hold = 0});
        client.request(CCmd220{});
        EXPECT_EQ(client.frame().first, -1);
        EXPECT_EQ(injector.counts().refused, 1);
        EXPECT_NE(injector.push("veteran1"), 0);
        EXPECT_EQ(injector.push("nobody"), 0);
    }
    client.request(CCmd220{});
    // The message pushed above may still lie ahead of the answer, so other frames are skipped; a 0
    // ends the loop if the connection is gone.
    for (auto frame = client.frame(); frame.first != -220; frame = client.frame()) ASSERT_NE(frame.first, 0);
}

}  // namespace
}  // namespace test
