/*
 * Checks what a login result does to the stored key, the socket and the player's screen. A
 * loopback peer plays the game server and reads the frames the client writes, while announcements
 * and message boxes are collected in vectors. Most tests call the handler directly through
 * `handle`; one sends a real result frame over the socket, and the last works with no connection.
 * Boxes pass through the cross-thread queue, so they appear only after `postNotifications`,
 * whereas names given to the `handle` callback are recorded at once.
 */
#include <gtest/gtest.h>

#include "engine/alert/Alert.h"
#include "net/ClientSocket.h"
#include "net/Login.h"
#include "net/ThreadManager.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "tests/net/Heard.h"
#include "tests/net/Peer.h"

namespace net {
namespace {

using namespace std::chrono_literals;

/// A login result handled with the socket connected to a loopback peer but not yet authenticated.
class LoginTest : public testing::Test {
protected:
    // The web address uses a port where no server is expected, so a request that falls back to
    // HTTP fails. The hour's pause puts a retry beyond the end of a test. Boxes are recorded as
    // title followed by text.
    void SetUp() override {
        ServerConfig::sharedServerConfig().setGameServer(0, "", "http://127.0.0.1:1/", "127.0.0.1", mPeer.port());
        GameConfig::sharedGameConfig().setCookieKey("old");
        setMessageBox([this](const std::string& text, const std::string& title) { mBoxes.push_back(title + text); });
        ClientSocket::sharedClientSocket().setRetryPause(1h);
    }

    /// Connects without a key, so that the socket waits unauthenticated as it does before the first login.
    void connect() {
        // This overwrites the "old" key from `SetUp`, so a test that needs that key must not
        // connect.
        GameConfig::sharedGameConfig().setCookieKey("");
        ASSERT_EQ(ThreadManager::sharedThreadManager().socketThreadStart(), 0);
        mPeer.accept();
        // `accept` can return before the client's own thread has marked itself connected, hence
        // the polling.
        ASSERT_TRUE(test::eventually([] { return ClientSocket::sharedClientSocket().getConnected(); }));
    }

    void handle(int code, const std::string& key) {
        handleLoginResult(code, key, [this](std::string_view name) { mAnnounced.emplace_back(name); });
    }

    test::Peer mPeer;
    std::vector<std::string> mAnnounced;
    std::vector<std::string> mBoxes;
};

TEST_F(LoginTest, ASuccessAuthenticatesTheSocketWithTheEncodedKeyThenEntersTheGame) {
    connect();
    handle(1, "a+b=c");
    // The key is stored encoded: "+" becomes %2B and "=" becomes %3D.
    EXPECT_EQ(GameConfig::sharedGameConfig().getCookieKey(), "a%2Bb%3Dc");
    EXPECT_TRUE(GameConfig::sharedGameConfig().getLogined());
    EXPECT_TRUE(ClientSocket::sharedClientSocket().getSocketLogined());
    // Frames are read in the order written: authentication must come first, then request 101,
    // whose body is an array of that number alone.
    EXPECT_EQ(mPeer.frame(), std::make_pair(kCookieRequest, cookieRequest("a%2Bb%3Dc")));
    EXPECT_EQ(mPeer.frame(), std::make_pair(int16_t{101}, std::string("\x91\x65")));
    EXPECT_EQ(mAnnounced, std::vector<std::string>{"-100"});
}

TEST_F(LoginTest, ANewAccountOrARoleWithoutWeaponAuthenticatesAndAnnouncesTheStepBeforeTheResult) {
    connect();
    handle(4, "k");
    EXPECT_EQ(mPeer.frame().first, kCookieRequest);
    handle(5, "k");  // already authenticated: nothing more is written
    // Closing the stream lets the next read end with number 0; on an open, silent connection it
    // would block.
    ClientSocket::sharedClientSocket().stop();
    EXPECT_EQ(mPeer.frame().first, 0);  // the stream ends without request 101
    EXPECT_EQ(mAnnounced, (std::vector<std::string>{"needActive", "-100", "needArms", "-100"}));
}

TEST_F(LoginTest, ARefusalShowsItsBoxOnTheMainThreadAndKeepsTheKey) {
    struct Case {
        int code;
        std::string box;
    };
    // The padding spaces belong to the texts and are compared exactly. Code 7 gets the general
    // text.
    for (const auto& [code, box] : {Case{2, "提示  用户名错误  "}, Case{3, "提示  密码错误   "},
                                    Case{9, "提示  当前服务器关闭  "}, Case{7, "提示  错误  "}}) {
        mBoxes.clear();
        // The thread is joined before the check, so an empty `mBoxes` means the box is waiting in
        // the queue and not merely late.
        std::thread([&] { handle(code, "new"); }).join();
        EXPECT_TRUE(mBoxes.empty());  // not on the thread that decoded the result
        MTNotificationQueue::sharedNotificationQueue().postNotifications();
        EXPECT_EQ(mBoxes, std::vector<std::string>{box}) << code;
    }
    EXPECT_EQ(GameConfig::sharedGameConfig().getCookieKey(), "old");
    EXPECT_FALSE(GameConfig::sharedGameConfig().getLogined());
    // Refusals are announced too, once for each of the four cases.
    EXPECT_EQ(mAnnounced.size(), 4u);
}

TEST_F(LoginTest, ARefusalIsTheGamesMessageBoxUnlessAnotherIsSet) {
    setMessageBox({});
    std::vector<engine::AlertRequest> shown;
    // With no message box set, the request reaches the engine's presenter, text first and title
    // second.
    engine::setAlertPresenter([&](const engine::AlertRequest& request) { shown.push_back(request); });
    std::thread([&] { handle(3, "new"); }).join();
    EXPECT_TRUE(shown.empty());
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    engine::setAlertPresenter({});
    EXPECT_EQ(shown, (std::vector<engine::AlertRequest>{{"  密码错误   ", "提示"}}));
}

TEST_F(LoginTest, ALoginResultFrameFromTheSocketIsHandledBeforeItIsAnnounced) {
    ClientSocket::sharedClientSocket().init();
    test::Heard heard{"needActive", "-100"};
    connect();
    SCmd100 result;
    result.commandId = -100;
    result.code = 4;
    result.msg = "k";
    mPeer.send(protocol::frame(-100, wire::pack(result)));
    // Read before anything is delivered from the queue, so authentication does not wait for the
    // main thread.
    EXPECT_EQ(mPeer.frame(), std::make_pair(kCookieRequest, cookieRequest("k")));
    ASSERT_TRUE(heard.until("-100"));
    EXPECT_EQ(heard.lines(), (std::vector<std::string>{"needActive", "-100"}));
    ClientSocket::sharedClientSocket().stop();
}

TEST_F(LoginTest, WithoutASocketTheResultStillStoresTheKeyAndEntersByHttp) {
    test::Heard heard{"ADDLOADINGEVENT", "REMOVELOADINGEVENT", "network_error"};
    handle(1, "k");
    EXPECT_EQ(GameConfig::sharedGameConfig().getCookieKey(), "k");
    // Request 101 was posted over HTTP and could not connect; the error carries status -1 and the
    // request's number as its tag.
    EXPECT_TRUE(heard.until("network_error:Status:-1, tag:101, buffer:Couldn't connect to server"));
}

}  // namespace
}  // namespace net
