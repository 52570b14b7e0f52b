/*
 * Runs the shared client socket against a peer on the loopback interface, and feeds HTTP replies
 * to it directly. The fixture first points the configuration at its peer; connect then starts the
 * socket's thread, and what the peer writes comes back as lines in mHeard or, for a number nobody
 * decodes, in mScript. Notifications cross from that thread through a queue, so a test has to wait
 * for them or post them before it counts. The fixture's tests share one client socket, which is
 * why its address and retry pause are set anew before each.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/network/Http.h"
#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "net/Login.h"
#include "net/ThreadManager.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/System.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "tests/net/Heard.h"
#include "tests/net/Peer.h"

namespace net {
namespace {

using namespace std::chrono_literals;
using protocol::frame;

/// Message 20 carries one text: the frame of -20 for it.
std::string text(std::string_view value) {
    // The number goes in twice, once in the packed body and once in the frame's header.
    SCmd20 message;
    message.commandId = -20;
    message.jsonRow = value;
    return frame(-20, wire::pack(message));
}

/// A socket thread aimed at a loopback peer.
class ClientSocketTest : public testing::Test {
protected:
    void SetUp() override {
        // A frame is kept as its number, a colon and its body, so an empty -9 reads "-9:".
        setScriptHandler([this](int16_t number, const std::string& body) {
            mScript.push_back(std::to_string(number) + ":" + body);
        });
        // Requests that fall back to HTTP go nowhere and come back as network errors.
        ServerConfig::sharedServerConfig().setGameServer(0, "", "http://127.0.0.1:1/", "127.0.0.1", mPeer.port());
        // Short, so that a test which waits for retries ends soon; tests in which a retry would
        // disturb the result raise it to an hour.
        socket().setRetryPause(10ms);
    }

    static ClientSocket& socket() { return ClientSocket::sharedClientSocket(); }

    /// Connects and, with a cookie key, reads the request 104 that authenticates the socket.
    void connect(const std::string& cookie = "") {
        // The key must be in place before the thread starts, since the request that carries it is
        // the first thing sent on a new connection.
        GameConfig::sharedGameConfig().setCookieKey(cookie);
        ASSERT_EQ(ThreadManager::sharedThreadManager().socketThreadStart(), 0);
        mPeer.accept();
        // Without a key there is no request to read, and the socket stays unauthenticated. The
        // connected notification may still be on its way, so a test that counts lines waits for it
        // first.
        if (cookie.empty()) return;
        const auto [number, body] = mPeer.frame();
        ASSERT_EQ(number, kCookieRequest);
        EXPECT_EQ(body, cookieRequest(cookie));
        // The peer can have read the request before the client's thread marks itself logged in,
        // hence the wait.
        ASSERT_TRUE(test::eventually([] { return socket().getSocketLogined(); }));
    }

    test::Peer mPeer;
    // A line is the notification's name alone, or the name, a colon and its text, as in "-20:one".
    test::Heard mHeard{kSocketConnected, kSocketClosed, kAddLoading, kRemoveLoading, "-20", kAlert, kNetworkError};
    std::vector<std::string> mScript;
};

TEST_F(ClientSocketTest, ReadsFramesWhateverTheirSegmentsAndDispatchesOnlyServerNumbers) {
    connect();
    ASSERT_TRUE(mHeard.until(std::string(kSocketConnected)));

    const std::string first = text("one");
    mPeer.send(first.substr(0, 1));  // a header split 1 + 3
    mPeer.send(first.substr(1));
    // Were any of its 2000 bytes left unread, they would be taken for the next header and "two"
    // would not arrive.
    mPeer.send(frame(7, std::string(2000, 'x')));  // a client number: read to its end and dropped
    mPeer.send(text("two"));
    mPeer.send(frame(-9, ""));  // nobody decodes -9: an alert, and the script gets the empty body
    ASSERT_TRUE(mHeard.until("alert_msg:unknow cmdId: -9"));
    // The script's turn is queued just after the alert, by the socket's thread: it may come a delivery later.
    ASSERT_TRUE(test::eventually([&] {
        MTNotificationQueue::sharedNotificationQueue().postNotifications();
        return !mScript.empty();
    }));

    EXPECT_EQ(mHeard.count("-20:one"), 1u);
    EXPECT_EQ(mHeard.count("-20:two"), 1u);
    // The four are "one", 7, "two" and -9: the dropped client number lowers it like the others.
    EXPECT_EQ(mHeard.count(std::string(kRemoveLoading)), 4u);  // every frame lowers the overlay
    EXPECT_EQ(mScript, std::vector<std::string>{"-9:"});
    EXPECT_EQ(mHeard.count(std::string(kSocketClosed)), 0u);
}

TEST_F(ClientSocketTest, AnUndecodableBodyIsReportedAndTheNextFrameStillArrives) {
    connect();
    // Three frames in one write, the first two with bodies that do not decode. The length in each
    // header still tells where the next frame begins, so one bad body costs only itself.
    mPeer.send(frame(-20, "") + frame(-20, "\x91\xc1") + text("after"));
    ASSERT_TRUE(mHeard.until("-20:after"));
    EXPECT_EQ(mHeard.count("alert_msg:protocal error: -20"), 2u);
    EXPECT_EQ(mHeard.count("-20:"), 0u);
}

TEST_F(ClientSocketTest, APeerThatClosesMidFrameIsLeftAtOnceAndTheClientReconnects) {
    socket().setRetryPause(1h);  // a pause now would hold the test: a body cut short reconnects without one
    connect("key%3D");
    // 50 bytes are the 4 of the header and 46 of a body longer than 100, so the client is left
    // waiting for the rest when the connection drops.
    mPeer.send(text(std::string(100, 'y')).substr(0, 50));
    mPeer.drop();
    mPeer.accept();
    EXPECT_EQ(mPeer.frame().first, kCookieRequest);  // the first frame after every reconnect
    ASSERT_TRUE(mHeard.until(std::string(kSocketClosed)));
    EXPECT_EQ(mHeard.count("-20:" + std::string(100, 'y')), 0u);
    // One from connect and one from the reconnection.
    EXPECT_EQ(mHeard.count(std::string(kSocketConnected)), 2u);
}

TEST_F(ClientSocketTest, DuringThePauseAfterALostConnectionRequestsGoByHttp) {
    socket().setRetryPause(1h);
    connect("key");
    mPeer.drop();
    // The send must come after the client has noticed the loss; while still logged in it would try
    // the socket.
    ASSERT_TRUE(test::eventually([] { return !socket().getSocketLogined(); }));
    // The result tells the road taken: 1 for written to the socket, 0 for handed to HTTP, -1 for
    // refused.
    EXPECT_EQ(socket().sendMessagePack(frame(0, ""), 20), 0);
    // SetUp's HTTP address has no server behind it, so the request comes back as a network error
    // tagged with its number, 20.
    EXPECT_TRUE(mHeard.until("network_error:Status:-1, tag:20, buffer:Couldn't connect to server"));
    socket().stop();  // ends the pause
}

TEST_F(ClientSocketTest, TwoSendingThreadsWriteWholeFramesInTurn) {
    connect("key");
    constexpr int kEach = 300;
    const auto sendAll = [](char letter) {
        // Each body is one letter repeated, and its length grows by one per send, so a frame shows
        // both whose it is and its place in that thread's order.
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(socket().sendMessagePack(std::string(500 + i, letter), 20), 1);
    };
    std::thread a(sendAll, 'a'), b(sendAll, 'b');
    int seenA = 0, seenB = 0;
    for (int i = 0; i < 2 * kEach; ++i) {
        const auto [number, body] = mPeer.frame();
        ASSERT_EQ(number, 20);
        ASSERT_FALSE(body.empty());
        int& seen = body[0] == 'a' ? seenA : seenB;
        // The seventh frame of 'a', with seen at 6, has to be exactly 506 letters; a byte from the
        // other thread, or a frame out of turn, breaks the match.
        ASSERT_EQ(body, std::string(500 + seen, body[0]));  // whole, and in each thread's order
        ++seen;
    }
    // The joins follow the reading, because senders can block on a full connection while nobody
    // reads.
    a.join();
    b.join();
    EXPECT_EQ(seenA, kEach);
    EXPECT_EQ(seenB, kEach);
}

TEST_F(ClientSocketTest, ABodyTooLongForTheHeaderIsNotWrittenAndTheConnectionGoesOn) {
    connect("key");
    EXPECT_EQ(socket().sendMessagePack(std::string(65536, 'x'), 20), -1);  // its length would wrap to 0
    EXPECT_TRUE(test::complained("more than a frame holds"));
    // 65535 is the largest length 16 bits hold. It is also the first body the peer reads after the
    // login, which shows that nothing of the refused one was written.
    EXPECT_EQ(socket().sendMessagePack(std::string(65535, 'y'), 20), 1);
    const auto [number, body] = mPeer.frame();
    EXPECT_EQ(number, 20);
    EXPECT_EQ(body, std::string(65535, 'y'));
}

TEST_F(ClientSocketTest, OnlyRequestsFrom30To899SaveTwoRaiseTheOverlayAndOnlyOneAtATime) {
    connect("key");
    mPeer.send(text(""));  // answers 104, which raised the overlay
    ASSERT_TRUE(mHeard.until("-20:"));
    mHeard.clear();

    // 29 and 900 lie just outside the range; 516 and 630 are the two exceptions within it.
    for (const int16_t quiet : {29, 900, 516, 630}) socket().sendMessagePack("x", quiet);
    // Posting comes before the look: an overlay still in the queue would otherwise go unseen.
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    EXPECT_TRUE(mHeard.lines().empty());

    socket().sendMessagePack("x", 30);
    socket().sendMessagePack("x", 899);  // still pending
    mPeer.send(text("reply"));
    ASSERT_TRUE(mHeard.until("-20:reply"));
    socket().sendMessagePack("x", 899);
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    // 30 raises the overlay and the first 899 adds nothing to it; the reply lowers it, so the
    // second 899 can raise it again.
    EXPECT_EQ(mHeard.lines(),
              (std::vector<std::string>{"ADDLOADINGEVENT", "REMOVELOADINGEVENT", "-20:reply", "ADDLOADINGEVENT"}));
}

TEST_F(ClientSocketTest, OnlyAnAuthenticationThatIsSentRaisesTheOverlay) {
    const auto heardNow = [this] {
        MTNotificationQueue::sharedNotificationQueue().postNotifications();
        return mHeard.lines();
    };
    EXPECT_FALSE(socket().authenticate(cookieRequest("key")));  // nothing to send it on
    EXPECT_TRUE(heardNow().empty());

    // Connecting without a key leaves the socket open but unauthenticated, so the call below is
    // the first to send the request.
    connect();
    ASSERT_TRUE(mHeard.until(std::string(kSocketConnected)));
    mHeard.clear();
    EXPECT_TRUE(socket().authenticate(cookieRequest("key")));
    EXPECT_EQ(mPeer.frame().first, kCookieRequest);
    mPeer.send(text("pushed"));
    ASSERT_TRUE(mHeard.until("-20:pushed"));
    EXPECT_EQ(mHeard.lines(), (std::vector<std::string>{"ADDLOADINGEVENT", "REMOVELOADINGEVENT", "-20:pushed"}));

    mHeard.clear();
    EXPECT_FALSE(socket().authenticate(cookieRequest("key")));  // already authenticated: not sent again
    EXPECT_TRUE(heardNow().empty());
    EXPECT_EQ(ServerConfig::sharedServerConfig().getRequestNum(), 0);
}

TEST_F(ClientSocketTest, AHostNameNeverConnectsAndEachRetryReportsTheClose) {
    ServerConfig::sharedServerConfig().setGameServer(0, "", "", "localhost", mPeer.port());
    // The thread is started directly, as the connect helper would wait for a connection that does
    // not come.
    ASSERT_EQ(ThreadManager::sharedThreadManager().socketThreadStart(), 0);
    ASSERT_TRUE(test::eventually([&] {
        MTNotificationQueue::sharedNotificationQueue().postNotifications();
        // Three closes mean the first attempt and at least two retries.
        return mHeard.count(std::string(kSocketClosed)) >= 3;
    }));
    EXPECT_EQ(mHeard.count(std::string(kSocketConnected)), 0u);
}

TEST_F(ClientSocketTest, ACloseFromAnotherThreadMovesTheClientToTheServerNowSet) {
    connect("key");
    test::Peer next;
    // The new address is set before the close, so that the reconnection finds it; the other way
    // round, the client could go back to the old peer.
    ServerConfig::sharedServerConfig().setGameServer(0, "", "", "127.0.0.1", next.port());
    // The client is logged out until it has connected again, after its pause: long enough to look, however slow the
    // machine.
    socket().setRetryPause(1s);
    // Closing from a second thread is the case under test; the join makes sure the close is done
    // before the new peer waits for its connection.
    std::thread([] {
        EXPECT_TRUE(socket().closeAndClean());
        EXPECT_FALSE(socket().getSocketLogined());
    }).join();
    next.accept();
    EXPECT_EQ(next.frame().first, kCookieRequest);
    EXPECT_EQ(socket().getPort(), next.port());
}

TEST_F(ClientSocketTest, ACloseDuringAConnectThatHangsMovesTheClientOn) {
    // A server whose queue of connections is full drops the client's opening packets: its connect hangs.
    const int stuck = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, which lets the system choose a free one; getsockname reads it back below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(stuck, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(stuck, 0), 0);
    ASSERT_EQ(::getsockname(stuck, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // This connection is left unaccepted and takes the one place that Linux grants a backlog of 0,
    // so the client's own attempt finds the queue full.
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&address), length), 0);
    const uint16_t stuckPort = ntohs(address.sin_port);

    socket().setRetryPause(1h);                       // only the close can move the client on
    GameConfig::sharedGameConfig().setCookieKey("");  // made on the main thread, as start-up makes it
    ServerConfig::sharedServerConfig().setGameServer(0, "", "", "127.0.0.1", stuckPort);
    ASSERT_EQ(ThreadManager::sharedThreadManager().socketThreadStart(), 0);
    // Were the address changed before this attempt began, the client could go straight to the
    // working peer and no connect would hang.
    ASSERT_TRUE(test::eventually([&] { return socket().getPort() == stuckPort; }));  // the attempt has begun
    ServerConfig::sharedServerConfig().setGameServer(0, "", "", "127.0.0.1", mPeer.port());
    std::thread([] { socket().closeAndClean(); }).join();
    ASSERT_TRUE(test::eventually([&] { return socket().getConnected() && socket().getPort() == mPeer.port(); }));
    mPeer.accept();
    ASSERT_TRUE(mHeard.until(std::string(kSocketConnected)));
    socket().stop();
    ::close(filler);
    ::close(stuck);
}

TEST_F(ClientSocketTest, ClosingAnIdleSocketStillReportsTheClose) {
    // No thread has been started here, yet the close succeeds and is announced like that of a live
    // connection.
    EXPECT_TRUE(socket().closeAndClean());
    ASSERT_TRUE(mHeard.until(std::string(kSocketClosed)));
    EXPECT_FALSE(socket().getConnected());
}

TEST(HttpReply, AnEmptyReplyOnlyLowersTheOverlayAndALongOneIsWalkedToItsEnd) {
    test::Heard heard{kRemoveLoading, "-20", kAlert};
    auto& socket = ClientSocket::sharedClientSocket();
    // An empty reply holds no frame to walk, so the only line is the one that lowers the overlay.
    socket.onHttpRequestCompleted("20", 200, false, "", "");
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    EXPECT_EQ(heard.lines(), std::vector<std::string>{"REMOVELOADINGEVENT"});

    heard.clear();
    std::string reply;
    constexpr int kFrames = 70;  // about 70,000 bytes, past what a 16-bit offset reaches
    // Each frame is a little over 1000 bytes, so a 16-bit offset would wrap near the 65th and the
    // walk would lose its place before the last. The number at the front of each text tells the
    // frames apart.
    for (int i = 0; i < kFrames; ++i) reply += text(std::to_string(i) + std::string(1000, '.'));
    ASSERT_GT(reply.size(), 65535u);
    socket.onHttpRequestCompleted("20", 200, false, "", reply);
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    ASSERT_EQ(heard.lines().size(), 1u + kFrames);  // the overlay, then every frame and no alert
    EXPECT_EQ(heard.lines().front(), "REMOVELOADINGEVENT");
    // Counting from 0, the last of the 70 frames is number 69.
    EXPECT_EQ(heard.lines().back(), "-20:" + std::to_string(kFrames - 1) + std::string(1000, '.'));
}

TEST(HttpReply, EachFrameIsTracedOnTheStandardOutputAsItIsWalked) {
    test::Heard heard{"-20"};
    // The capture has to start before the call, as it holds only what is printed from here on.
    testing::internal::CaptureStdout();
    ClientSocket::sharedClientSocket().onHttpRequestCompleted("20", 200, false, "",
                                                              text("a") + protocol::frame(-9, ""));
    const std::string printed = testing::internal::GetCapturedStdout();
    // The lengths are those of the bodies without their headers: 4 bytes for the packed "a" and 0
    // for the empty -9, which is traced although nobody decodes it.
    EXPECT_NE(printed.find("uBodyLen: 4 , uCmd: -20\nuBodyLen: 0 , uCmd: -9\n"), std::string::npos) << printed;
}

TEST(HttpReply, OnceTheSocketExistsEveryRequestOfTheGamesHttpClientHasItsTimeOuts) {
    EXPECT_TRUE(ClientSocket::sharedClientSocket().init());
    // The limits are read from the shared HTTP client and not from the socket, since they hold for
    // requests made elsewhere too.
    const auto timeouts = engine::http().timeouts();
    EXPECT_EQ(timeouts.connect, 4);
    EXPECT_EQ(timeouts.read, 10);
}

TEST(HttpReply, BeforeTheFirstLoginThePostCarriesAnEmptyKey) {
    const std::string body = "\x91\x14";
    // With an empty key three bytes go before the body, which follows unchanged: the 2 bytes here
    // make a post of 5.
    EXPECT_EQ(ClientSocket::formatSendData("", body), std::string("\x92\xa0\xa2", 3) + body);
}

TEST(ODSocket, AWriteToAResetConnectionFailsWithoutASignal) {
    test::Peer peer;
    EXPECT_EQ(ODSocket::Init(), 0);
    ODSocket socket;
    ASSERT_TRUE(socket.Create(AF_INET, SOCK_STREAM, 0));
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port()));
    peer.accept();
    peer.drop();
    const std::string chunk(65536, 'z');
    long result = 0;
    // The first writes may still succeed, as the system takes the bytes before it learns of the
    // reset, so the loop goes on until one fails. On a broken connection a plain write raises
    // SIGPIPE, which by default would end the whole test program instead of returning -1.
    for (int i = 0; i < 100 && result >= 0; ++i) result = socket.Send(chunk.data(), chunk.size(), 0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ODSocket::Clean(), 0);
}

}  // namespace
}  // namespace net
