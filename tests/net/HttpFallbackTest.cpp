// Replies of the HTTP fallback from a real HTTP server on loopback.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "tests/net/Heard.h"

namespace net {
namespace {

// Builds one whole frame numbered -20, which `Heard` records as "-20:" and the text, so
// `text("a")` is later heard as "-20:a".
std::string text(std::string_view value) {
    SCmd20 message;
    message.commandId = -20;
    message.jsonRow = value;
    return protocol::frame(-20, wire::pack(message));
}

/// The game server's web address answers every post with the status and bytes a test sets.
class HttpFallbackTest : public testing::Test {
protected:
    void SetUp() override {
        // Runs on the server's thread. When `mAnswer` is set it replaces the fixed reply, and
        // `mPosted` is then left untouched.
        mHttp.Post("/game", [this](const httplib::Request& request, httplib::Response& response) {
            if (mAnswer) return mAnswer(request.body, response);
            mPosted = request.body;
            response.status = mStatus;
            response.set_content(mReply, "application/octet-stream");
        });
        // Binding comes before the thread starts because the address given to the client below
        // needs the port.
        const int port = mHttp.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        mThread = std::thread([this] { mHttp.listen_after_bind(); });
        ServerConfig::sharedServerConfig().setGameServer(0, "", fmt::format("http://127.0.0.1:{}/game", port),
                                                         "127.0.0.1", 1);
        GameConfig::sharedGameConfig().setCookieKey("a%2Bb");
    }

    // `stop` makes `listen_after_bind` return; joining first would wait for ever.
    void TearDown() override {
        mHttp.stop();
        mThread.join();
    }

    /// Sends request 20 (the socket is down, so it goes by HTTP) and delivers what comes back until `last`.
    void exchange(const std::string& last) {
        // The body is a MessagePack array holding just the number 20. A result of 0 says nothing
        // about the reply: the test with status 500 gets 0 here too.
        EXPECT_EQ(ClientSocket::sharedClientSocket().sendMessagePack("\x91\x14", 20), 0);
        EXPECT_TRUE(mHeard.until(last));
    }

    httplib::Server mHttp;
    std::thread mThread;
    int mStatus = 200;
    std::string mReply;
    std::string mPosted;
    std::function<void(const std::string& posted, httplib::Response&)> mAnswer;
    // Alerts and network errors are recorded beside the replies, so an unexpected one breaks a
    // test's comparison of `lines()`.
    test::Heard mHeard{"-20", kAlert, kNetworkError};
};

TEST_F(HttpFallbackTest, APostRaisesTheOverlayAndItsReplyDispatchesEvenAClientNumber) {
    test::Heard overlay{kAddLoading, kRemoveLoading, "-20", kAlert};
    std::vector<int16_t> script;
    setScriptHandler([&script](int16_t number, const std::string&) { script.push_back(number); });
    // Two frames back to back: number 7, which has no decoder, then a normal text. Hearing "-20:b"
    // shows that the unknown frame does not stop the ones after it.
    mReply = protocol::frame(7, "\x91\x07") + text("b");
    EXPECT_EQ(ClientSocket::sharedClientSocket().sendMessagePack("\x91\x1e", 30), 0);
    ASSERT_TRUE(overlay.until("-20:b"));
    setScriptHandler({});
    EXPECT_EQ(overlay.lines(), (std::vector<std::string>{"ADDLOADINGEVENT", "REMOVELOADINGEVENT",
                                                         "alert_msg:unknow cmdId: 7", "-20:b"}));
    EXPECT_EQ(script, std::vector<int16_t>{7}) << "the client number goes on to the script after its alert";
}

TEST_F(HttpFallbackTest, ThreeFramesInOneReplyAreDispatchedInOrderAndThePostCarriesTheKey) {
    mReply = text("a") + text("b") + text("c");
    exchange("-20:c");
    EXPECT_EQ(mHeard.lines(), (std::vector<std::string>{"-20:a", "-20:b", "-20:c"}));
    // The handler stores `mPosted` before it answers, so the value is settled once "-20:c" has
    // been heard. The key goes out as it was stored, with its %2B not encoded again.
    EXPECT_EQ(mPosted, ClientSocket::formatSendData("a%2Bb", "\x91\x14"));
}

// The first reply is held back 300 ms. Were the posts made side by side, the second reply would
// arrive first and the order of the lines would change.
TEST_F(HttpFallbackTest, PostsArePerformedInTheOrderSentSoASlowReplyIsNotOvertaken) {
    // Both are request 20; the extra element in the second body is what lets the server tell them
    // apart.
    const std::string first = "\x91\x14", second = "\x92\x14\x01";
    mAnswer = [&](const std::string& posted, httplib::Response& response) {
        const bool slow = posted == ClientSocket::formatSendData("a%2Bb", first);
        if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content(text(slow ? "first" : "second"), "application/octet-stream");
    };
    auto& socket = ClientSocket::sharedClientSocket();
    EXPECT_EQ(socket.sendMessagePack(first, 20), 0);
    EXPECT_EQ(socket.sendMessagePack(second, 20), 0);
    ASSERT_TRUE(mHeard.until("-20:first"));
    ASSERT_TRUE(mHeard.until("-20:second"));
    EXPECT_EQ(mHeard.lines(), (std::vector<std::string>{"-20:first", "-20:second"}));
}

TEST_F(HttpFallbackTest, ACutOrOverlongReplyDispatchesItsWholeFramesThenAlerts) {
    const std::string whole = text("a");
    // Ten characters make the body long enough to lose four bytes while its header stays whole and
    // still announces the full length.
    const std::string last = text("0123456789");
    struct Case {
        std::string reply;
        std::vector<std::string> heard;
    };
    const std::string cutAlert = "alert_msg:onHttpRequestCompleted exception: the reply ends inside a frame";
    for (const auto& [reply, heard] : {
             // The last frame is short: it is dispatched with what came, fails to decode, then the cut is reported.
             Case{whole + last.substr(0, last.size() - 4), {"-20:a", "alert_msg:protocal error: -20", cutAlert}},
             Case{whole + "\x01\x02", {"-20:a", cutAlert}},  // two stray bytes after the last frame
         }) {
        // The recorder is shared by the cases. With the first case's alert still in it, `until`
        // would succeed at once, before the second reply came.
        mHeard.clear();
        mReply = reply;
        exchange(cutAlert);
        EXPECT_EQ(mHeard.lines(), heard);
    }
}

TEST_F(HttpFallbackTest, AStatusOtherThan200IsAnAlertAndNothingIsDispatched) {
    mStatus = 500;
    // The body is a valid frame on purpose: if it were dispatched despite the status, "-20:a"
    // would be heard as well.
    mReply = text("a");
    const std::string alert = "alert_msg:Status:500, tag:20, buffer:HTTP status 500";
    exchange(alert);
    EXPECT_EQ(mHeard.lines(), std::vector<std::string>{alert});
}

}  // namespace
}  // namespace net
