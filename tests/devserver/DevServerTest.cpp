/*
 * Starts a real server for each test and talks to it as a client would, by passport pages over
 * HTTP, by frames over a connection and by the HTTP fallback. RawClient logs in for an account and
 * obtains its key; send() then puts a frame on the connection and frame() takes the next one that
 * arrived. Answers therefore have to be read in order and completely, or a later check would meet
 * an earlier message. The fallback returns all its frames in one body, which FrameWalker takes
 * apart.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "devserver/DevServer.h"
#include "tests/devserver/RawClient.h"

namespace devserver {
namespace {

using test::RawClient;

// Takes number and body as a pair, so frames from the connection and those taken out of an HTTP
// reply can both be checked with it.
SCmd1 refusal(const std::pair<int16_t, std::string>& frame) {
    EXPECT_EQ(frame.first, -1);
    return wire::unpack<SCmd1>(frame.second);
}

class DevServerTest : public testing::Test {
protected:
    // The server has to run before a test asks for its ports or connects a client.
    void SetUp() override { mServer.start(); }

    /// The JSON of a passport page, posted as the client posts it.
    Json::Value passport(const std::string& method, const std::string& form) {
        httplib::Client http("127.0.0.1", mServer.httpPort());
        const auto reply = http.Post("/index.php?ctl=ApiApp&met=" + method, form, "application/x-www-form-urlencoded");
        // A reply that never came tests as false. The parser is then given an empty text, so the
        // test fails without reading through a null reply.
        EXPECT_TRUE(reply && reply->status == 200);
        Json::Value json;
        EXPECT_TRUE(Json::Reader().parse(reply ? reply->body : "", json));
        return json;
    }

    DevServer mServer;
};

TEST_F(DevServerTest, ThePassportListsThisServerByAddressAndAnswersTheVersionCheck) {
    const Json::Value servers = passport("getAppServer", "&app_id=101&app_key=k&company_id=1&package_version=1.0.4");
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0]["socket_ip"].asString(), "127.0.0.1");
    EXPECT_EQ(servers[0]["socket_port"].asUInt(), mServer.port());
    EXPECT_EQ(servers[0]["server_url"].asString(), mServer.gameUrl());
    EXPECT_EQ(servers[0]["server_id"].asUInt(), 1u);

    const Json::Value version = passport("version", "&app_id=101&client_version=&package_version=1.0.4");
    EXPECT_EQ(version["state"].asInt(), 0);
    EXPECT_EQ(version["current_version"].asString(), "1.0.4");
    EXPECT_FALSE(version["zip_url"].asString().empty());

    // passport() expects status 200, so the request with an unknown app id needs a client of its
    // own.
    httplib::Client http("127.0.0.1", mServer.httpPort());
    EXPECT_EQ(http.Post("/index.php?ctl=ApiApp&met=version", "&app_id=7", "application/x-www-form-urlencoded")->status,
              403);
}

TEST_F(DevServerTest, TwoClientsAtOnceAndAMalformedFrameDisturbsOnlyItsSender) {
    RawClient first(mServer), second(mServer);
    first.logIn("player1");
    second.logIn("veteran1");
    // Both accounts are connected at the same time, so the frames below show that one client's
    // errors stay with that client.
    EXPECT_EQ(mServer.connections("player1"), 1u);
    EXPECT_EQ(mServer.connections("veteran1"), 1u);

    // A body that is no MessagePack value, and a number no request has: each is message 1 alone.
    first.send(protocol::frame(103, "\xc1\x01"));
    // The refusal doesn't close the connection: the same client sends its next frames over it.
    EXPECT_EQ(refusal(first.frame()).code, kRefusedRequest);
    first.send(protocol::frame(9999, "\x91\xcd\x27\x0f"));
    EXPECT_EQ(refusal(first.frame()).code, kRefusedRequest);

    CCmd103 name;
    name.nameGender = 2;
    second.send(protocol::frame(103, name.pack()));
    // The second client's next frame is its own answer, so none of the first one's refusals were
    // sent to it.
    EXPECT_EQ(second.frame().first, -103);
    first.send(protocol::frame(103, name.pack()));  // the sender itself goes on as before
    const auto [number, body] = first.frame();
    EXPECT_EQ(number, -103);
    EXPECT_FALSE(wire::unpack<SCmd103>(body).roleName.empty());
}

TEST_F(DevServerTest, AnUnknownOrMissingKeyIsRefusedOnBothTransports) {
    RawClient client(mServer);
    CCmd104 cookie;
    cookie.cookie = "not-a-key";
    client.send(protocol::frame(104, cookie.pack()));
    EXPECT_EQ(refusal(client.frame()).code, kRefusedAccount);
    // The failed key leaves the connection open but without an account, so an otherwise valid
    // request gets the same refusal.
    client.send(protocol::frame(103, CCmd103().pack()));  // still not authenticated
    EXPECT_EQ(refusal(client.frame()).code, kRefusedAccount);

    // Over HTTP a bad key is still answered with status 200, because the refusal is itself a
    // message: exactly one frame, and nothing after it.
    for (const std::string_view key : {"not-a-key", ""}) {
        const auto [status, bytes] = client.post(key, CCmd103().pack());
        EXPECT_EQ(status, 200);
        protocol::FrameWalker frames(bytes);
        const auto frame = frames.next().value();
        EXPECT_EQ(refusal({frame.head.uCmd, std::string(frame.body)}).code, kRefusedAccount) << key;
        EXPECT_FALSE(frames.next());
    }
    // Status 400 is kept for a body that doesn't have the expected form at all, before any key is
    // looked at.
    EXPECT_EQ(client.post("", "\x93").first, 400);  // not the array of key and request
}

TEST_F(DevServerTest, TheHttpFallbackAnswersWithARunOfFramesForTheKeyItWasGiven) {
    // Set before the login, since the veteran's week is counted from the server's time. Midnight
    // in China is still 31 December in UTC, so the dates below also show which calendar the server
    // uses. Seven days on gives 8 January.
    mServer.clock().set(1'767'196'800);  // 2026-01-01 00:00 in China
    RawClient client(mServer);
    client.logIn("veteran2");
    const auto [status, bytes] = client.post(client.key(), CCmd101().pack());
    ASSERT_EQ(status, 200);
    protocol::FrameWalker frames(bytes);
    std::vector<int16_t> numbers;
    while (const auto frame = frames.next()) {
        numbers.push_back(frame->head.uCmd);
        if (frame->head.uCmd != -410) continue;
        const auto activities = wire::unpack<SCmd410>(frame->body);  // the veteran's week starts at the server's now
        ASSERT_EQ(activities.playerActivityRow.size(), 1u);
        EXPECT_EQ(activities.playerActivityRow[0].timeBegin, "2026-01-01");
        EXPECT_EQ(activities.playerActivityRow[0].timeEnd, "2026-01-08");
    }
    // The loop stops when no further frame comes; this checks that the run was read to its end and
    // not broken off inside a frame.
    EXPECT_FALSE(frames.cut());
    ASSERT_EQ(numbers.size(), 29u);  // with the alliance's battle list
    EXPECT_EQ(numbers.front(), -110);
    EXPECT_EQ(numbers.back(), -190);
}

TEST_F(DevServerTest, RoleCreationRefusesATakenNameAndASecondRole) {
    RawClient first(mServer), second(mServer);
    first.logIn("player3");
    second.logIn("player4");
    CCmd102 role;
    role.npcGender = 2;
    role.roleName = "王飞";
    first.send(protocol::frame(102, role.pack()));
    // A created role brings three messages: the answer, the role, and message 100 with code 5. All
    // three are read here, so the next frame belongs to the next request.
    EXPECT_EQ(first.frame().first, -102);
    const auto created = first.frame();
    EXPECT_EQ(created.first, -110);
    EXPECT_EQ(wire::unpack<SCmd110>(created.second).roleState, 102);
    EXPECT_EQ(wire::unpack<SCmd100>(first.frame().second).code, 5);

    // The name is taken by now as well, by this very role, yet the refusal speaks of the existing
    // role, so that check comes first.
    first.send(protocol::frame(102, role.pack()));
    EXPECT_EQ(refusal(first.frame()).content, "角色已存在");
    // This account has no role, so the same request gets as far as the name and is refused for
    // that.
    second.send(protocol::frame(102, role.pack()));
    EXPECT_EQ(refusal(second.frame()).content, "该名字已被使用");
    second.send(protocol::frame(101, CCmd101().pack()));  // no role yet: nothing to enter with
    EXPECT_EQ(refusal(second.frame()).content, "还没有角色");
}

}  // namespace
}  // namespace devserver
