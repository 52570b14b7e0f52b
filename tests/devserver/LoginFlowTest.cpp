// The client's login against the stand-in server, over real loopback sockets and HTTP.
#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "net/Login.h"
#include "net/ThreadManager.h"
#include "net/protocol/requests/Account.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "tests/net/Heard.h"

namespace net {
namespace {

using namespace std::chrono_literals;

/// What the client hears of the login pushes, in the order the server sends them.
const std::vector<std::string> kLoginPushes = {
    "-110", "-120", "-150", "-130", "-134", "-140", "-145", "-160", "-170", "-200", "-210", "-240", "-250", "-260",
    "-390", "-400", "-410", "-411", "-414", "-116", "-450", "-460", "-470", "-490", "-510", "-590", "-720", "-190"};

// These names join the login pushes with the answers the steps before them draw. SetUp registers
// one observer for each, so a name left out here would never reach `mHeard` by an observer, and a
// wait for it in `until` would run out.
std::vector<std::string> heardNames() {
    std::vector<std::string> names = kLoginPushes;
    names.insert(names.end(), {"-1", "-100", "-102", "-103", "-113", "-900", "needActive", "needArms"});
    return names;
}

// `head` is taken by value, so a braced list can be passed and extended in place. The result is
// one expected sequence, the test's own answers followed by the pushes.
std::vector<std::string> concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Only the account varies between tests; the other fields stay fixed, so differences in what is
// heard come from the account and from whether a socket is connected.
CCmd100 loginRequest(const std::string& account) {
    CCmd100 request;
    request.playerAccount = account;
    request.playerAccountType = 1;
    request.deviceUuid = "device-1";
    request.companyId = 1;
    request.appRefererId = 1011000;
    request.deviceResolution = "640*960";
    return request;
}

// Everything the client hears ends up in `mHeard`, in the order of delivery: named notifications,
// numbers it can't decode, and alert texts. Tests compare the whole list, so an extra, missing or
// misplaced entry fails them, an unexpected alert included.
class LoginFlowTest : public testing::Test {
protected:
    // The server starts first because its URL and port are read for the client's configuration.
    // The configuration and the socket are shared by the whole process, so they are set again for
    // each test.
    void SetUp() override {
        mServer.start();
        ServerConfig::sharedServerConfig().setGameServer(1, "", mServer.gameUrl(), "127.0.0.1", mServer.port());
        GameConfig::sharedGameConfig().setCookieKey("");
        // An hour outlasts any test, so the client doesn't reconnect by itself while a test waits
        // to see a dropped connection.
        socket().setRetryPause(1h);
        socket().init();
        for (const auto& name : heardNames()) {
            // `name` is captured by copy because the loop's reference is gone by the time the
            // observer runs.
            mObservers.add(name, [this, name](const engine::Payload&) { mHeard.push_back(name); });
        }
        // A number the client doesn't decode still arrives, in its place, through the script's handler.
        setScriptHandler([this](int16_t number, const std::string&) { mHeard.push_back(std::to_string(number)); });
        mObservers.add(kAlert, [this](const engine::Payload& payload) {
            if (const auto* text = payload.get<std::string>(); text && !text->starts_with("unknow cmdId"))
                mHeard.push_back(*text);
        });
    }

    static ClientSocket& socket() { return ClientSocket::sharedClientSocket(); }

    // Starting the thread doesn't mean that the connection is up, so the helper polls for it.
    // Tests that skip this call send their requests by HTTP.
    void connectSocket() {
        ASSERT_EQ(ThreadManager::sharedThreadManager().socketThreadStart(), 0);
        ASSERT_TRUE(test::eventually([] { return socket().getConnected(); }));
    }

    /// Delivers what is queued until `name` has been heard `times` times.
    [[nodiscard]] bool until(const std::string& name, size_t times = 1) {
        // Each try first delivers the queue, since `mHeard` grows only through the handlers. The
        // count covers the whole test so far, not just what came after this call.
        return test::eventually([&] {
            MTNotificationQueue::sharedNotificationQueue().postNotifications();
            return static_cast<size_t>(std::ranges::count(mHeard, name)) >= times;
        });
    }

    /// The new player's whole way in: login, a name, the role, the weapon, then the game.
    void newPlayer(const std::string& account) {
        loginRequest(account).execute();
        ASSERT_TRUE(until("-100"));
        CCmd103 name;
        name.nameGender = 1;
        name.execute();
        ASSERT_TRUE(until("-103"));
        CCmd102 role;
        role.npcGender = 1;
        role.roleName = "李云";
        role.playerAccount = account;
        role.playerAccountType = 1;
        role.execute();
        // The login already left one "-100", so waiting for a single one would return at once,
        // before the role's answer had arrived.
        ASSERT_TRUE(until("-100", 2));
        CCmd113 weapon;
        weapon.itemId = 1001;
        weapon.execute();
        ASSERT_TRUE(until("-113"));
        // "-190" closes `kLoginPushes`, so once it is heard the whole sequence can be compared.
        CCmd101().execute();
        ASSERT_TRUE(until("-190"));
    }

    devserver::DevServer mServer;
    engine::Observers mObservers;
    std::vector<std::string> mHeard;
};

TEST_F(LoginFlowTest, ANewPlayerCreatesARoleChoosesAWeaponAndEntersOverTheSocket) {
    connectSocket();
    newPlayer("player1");
    // The first result authenticates the socket (104 is answered by the filler 900); the rest travels on it.
    EXPECT_EQ(mHeard,
              concat({"needActive", "-100", "-900", "-103", "-102", "-110", "needArms", "-100", "-113"}, kLoginPushes));
    EXPECT_TRUE(socket().getSocketLogined());
    EXPECT_EQ(mServer.connections("player1"), 1u);
}

TEST_F(LoginFlowTest, AWeaponChosenAgainAfterItsAnswerWasLostIsAnsweredAndNotGivenTwice) {
    newPlayer("player3");
    CCmd113 again;
    // A different item from the first choice, 1001, so the single row checked below shows which of
    // the two was kept.
    again.itemId = 1101;
    again.execute();
    ASSERT_TRUE(until("-113", 2));
    // The assertions in this callback leave only the callback when they fail; the first one keeps
    // a null account or role from being read.
    mServer.inspect([](devserver::World& world) {
        const devserver::Account* account = world.byName("player3");
        ASSERT_TRUE(account && account->role);
        ASSERT_EQ(account->role->items.playerItemRow.size(), 1u);
        EXPECT_EQ(account->role->items.playerItemRow.front().itemId, 1001u);
    });
}

TEST_F(LoginFlowTest, ANewPlayerGetsThroughByHttpAloneWhenThereIsNoSocket) {
    newPlayer("player2");
    // The same sequence as over the socket but without "-900", which answers the socket's
    // authentication.
    EXPECT_EQ(mHeard, concat({"needActive", "-100", "-103", "-102", "-110", "needArms", "-100", "-113"}, kLoginPushes));
    mServer.inspect([](devserver::World& world) {
        const devserver::Account* account = world.byName("player2");
        ASSERT_TRUE(account && account->role);
        EXPECT_EQ(account->role->role.roleName, "李云");
        EXPECT_EQ(account->role->role.roleState, 101);
        EXPECT_TRUE(account->role->hasWeapon);
    });
}

TEST_F(LoginFlowTest, AVeteranEntersAtOnceWithEveryListFilled) {
    connectSocket();
    loginRequest("veteran1").execute();
    ASSERT_TRUE(until("-190"));
    // A player who has a role hears one "-100" and neither "needActive" nor "needArms".
    EXPECT_EQ(mHeard, concat({"-100", "-900"}, kLoginPushes));
    EXPECT_EQ(GameConfig::sharedGameConfig().getLogined(), true);
    mServer.inspect([](devserver::World& world) {
        const devserver::Role& role = *world.byName("veteran1")->role;
        EXPECT_GT(role.functions.funIds.size(), 1u);  // one id alone would read as newly opened
        EXPECT_FALSE(role.items.playerItemRow.empty());
        EXPECT_EQ(role.dailyMissions.playerMissionDayRow.size(), 3u);
    });
}

TEST_F(LoginFlowTest, ALaterConnectionAuthenticatesItselfWithTheStoredKeyAndReceivesPushes) {
    loginRequest("veteran2").execute();  // by HTTP: the socket isn't running yet
    ASSERT_TRUE(until("-190"));
    connectSocket();
    ASSERT_TRUE(until("-900"));
    // The server counts the connection on its own side, so the test polls for it instead of
    // reading it once.
    ASSERT_TRUE(test::eventually([&] { return mServer.connections("veteran2") == 1; }));
    SCmd103 pushed;
    pushed.roleName = "x";
    EXPECT_TRUE(mServer.push("veteran2", pushed));
    // One "-103" is enough here: a veteran's login draws none, so it can only be the pushed one.
    EXPECT_TRUE(until("-103"));
    EXPECT_EQ(mServer.drop("veteran2"), 1u);
    EXPECT_TRUE(test::eventually([] { return !socket().getConnected(); }));
}

}  // namespace
}  // namespace net
