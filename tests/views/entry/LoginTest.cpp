/*
 * Exercises the login screen from the server list to the game login: parsing and choosing servers,
 * sending the login request, and taking over accounts from platform, social and refused logins.
 * The fixture stores an account and a session before it builds the layer, which shows them from
 * the start. Tests then feed it lists or post notices and step the driver or empty the
 * notification queue. Results are read from labels, settings, the server configuration, the
 * requests the driver recorded and the alerts asked for. Settings, credentials and the manager
 * singletons are shared between the tests and the layer, so tests set the ones they depend on
 * first.
 */
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/alert/Alert.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/files/Value.h"
#include "engine/nodes/Label.h"
#include "engine/settings/Settings.h"
#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "platform/CredentialStore.h"
#include "platform/PlatformIntergration.h"
#include "platform/Plugins.h"
#include "platform/ShareSDKManager.h"
#include "services/config/ServerConfig.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/entry/LoginLayer.h"
#include "views/entry/PassportLayers.h"
#include "views/entry/ServerInfoNode.h"
#include "views/entry/ServerList.h"
#include "views/entry/ServerListTableViewDelegate.h"

namespace {

// The entries leave out different fields, so defaults come into play as well. Server 7 has an
// address but no type, server 8 is of type 4 with a stop tip and cannot be entered, and server 9
// is of type 2 and can.
constexpr char kThreeServers[] = R"([
    {"server_id": 7, "server_name": "青龙", "server_prefix": "一区", "socket_ip": "127.0.0.1", "socket_port": 7101},
    {"server_id": 8, "server_name": "白虎", "server_prefix": "二区", "server_type": 4, "server_stop_tip": "维护中"},
    {"server_id": 9, "server_name": "朱雀", "server_prefix": "三区", "server_type": 2}
])";

/// The game connection exists before the driver, so that the driver's record of requests stays the one they go to.
struct SocketFirst {
    // Creating the singleton is the whole effect wanted here, so the result is not kept.
    SocketFirst() { net::ClientSocket::sharedClientSocket(); }
};

// Base classes are constructed before members, so SocketFirst runs before the driver is made. As a
// member declared after the driver it would come too late.
struct LoginTest : testing::Test, SocketFirst {
    // Everything the layer shows or sends later is stored before createSelf. The session goes to
    // the credential store, apart from the account and nickname, which are plain settings.
    LoginTest() {
        PlatformIntergration::getInstance()->setPlatformType(1);
        engine::settings().setString("platform_accout", "li_bai");
        engine::settings().setString("platform_nickname", "青莲");
        credentialStore().set(credential::kPlatformSession, "s3cr3t");
        scene = &driver.newScene();
        layer = LoginLayer::createSelf(scene, true);
        driver.step();
    }
    // A member that is missing or is not a label gives "(none)", so a failed lookup cannot be
    // mistaken for an empty text.
    std::string label(std::string_view member) const {
        auto* shown = dynamic_cast<engine::Label*>(driver.findMember(member));
        return shown ? shown->string() : "(none)";
    }
    // The tag of a node is its server id. The whole tree under the list is searched because the
    // nodes sit inside table cells, not directly under the list. An id that is not listed gives
    // null.
    ServerInfoNode* serverNode(int id) const {
        return dynamic_cast<ServerInfoNode*>(findTagged(*layer->serverList(), id));
    }
    // Depth first: a child is tested before its own children and the first match wins, so a server
    // shown twice yields its earlier place in the tree. The type is checked along with the tag
    // because another node could carry the same number.
    static engine::Node* findTagged(engine::Node& node, int tag) {
        for (const auto& child : node.children()) {
            if (child->tag() == tag && dynamic_cast<ServerInfoNode*>(child.get())) return child.get();
            if (engine::Node* found = findTagged(*child, tag)) return found;
        }
        return nullptr;
    }
    engine::MenuItem* enter() const { return dynamic_cast<engine::MenuItem*>(driver.findMember("mEnterGameMenuItem")); }

    test::Driver driver;
    BaseScene* scene = nullptr;
    // Declared after the driver, so this reference is released before the driver is torn down.
    engine::Ref<LoginLayer> layer;
};

// The first entry gives only an id and a name, so type 1, state 1 and port 0 are the defaults. The
// second argument is the id to look for, and 6 is in the list.
TEST(ServerListJson, ReadsEntriesWithTheirDefaultsAndFindsTheLastServer) {
    ServerList list = parseServerList(R"([{"server_id": 5, "server_name": "甲"}, {"server_id": 6}])", 6);
    ASSERT_EQ(list.servers.size(), 2u);
    EXPECT_EQ(list.servers[0].serverName, "甲");
    EXPECT_EQ(list.servers[0].serverType, 1);
    EXPECT_EQ(list.servers[0].serverState, 1);
    EXPECT_EQ(list.servers[0].socketPort, 0u);
    EXPECT_EQ(list.remembered.serverId, 6u);

    // An id that is not listed leaves the remembered server with id 0. Text that is not JSON, and
    // JSON that is an object instead of an array, both give an empty list.
    EXPECT_EQ(parseServerList(R"([{"server_id": 5}])", 4).remembered.serverId, 0u);
    EXPECT_TRUE(parseServerList("{ not json", 0).servers.empty());
    EXPECT_TRUE(parseServerList(R"({"server_id": 5})", 0).servers.empty());
}

TEST_F(LoginTest, ShowsTheStoredAccountAndPicksTheFirstServerWhenTheLastIsMissing) {
    EXPECT_EQ(label("mUserNameLabelTTF"), "青莲");
    EXPECT_EQ(label("mServerNameLabelTTF"), "请选择服务器");
    // No entry has id 99, so the choice falls on the first one, and the stored id moves from 99 to
    // 7.
    engine::settings().setInt("lastServerId", 99);
    layer->onServerList(kThreeServers);
    driver.step();
    EXPECT_EQ(label("mServerNameLabelTTF"), "青龙");
    EXPECT_EQ(ServerConfig::sharedServerConfig().getServerId(), 7);
    EXPECT_EQ(ServerConfig::sharedServerConfig().getSocketServerPort(), 7101);
    EXPECT_EQ(engine::settings().getInt("lastServerId"), 7);
    // The stored name joins prefix and name, with the prefix in brackets, while the label shows
    // the name alone.
    EXPECT_EQ(engine::settings().getString("theServerName"), "[一区]青龙");

    // Positions 0 and 1 share the top row; position 2 is alone below at the left.
    ServerInfoNode* first = serverNode(7);
    ServerInfoNode* second = serverNode(8);
    ServerInfoNode* third = serverNode(9);
    ASSERT_TRUE(first && second && third);
    // The two columns stand 120 apart, at 20 and 140. The y axis points up, so the lower row has
    // the smaller y.
    EXPECT_EQ(first->position().x, 20);
    EXPECT_EQ(second->position().x, 140);
    EXPECT_EQ(third->position().x, 20);
    EXPECT_EQ(first->position().y, second->position().y);
    EXPECT_LT(third->position().y, first->position().y);
    EXPECT_NE(dynamic_cast<ServerListTableViewCell*>(first->parent()), nullptr);
}

TEST_F(LoginTest, TheRememberedServerIsChosenAndListedAmongTheRecentOnes) {
    // This id is in the list, in third place, so a fallback to the first entry would show up as
    // the wrong name.
    engine::settings().setInt("lastServerId", 9);
    layer->onServerList(kThreeServers);
    driver.step();
    EXPECT_EQ(label("mServerNameLabelTTF"), "朱雀");
    int shown = 0;
    // The lookup is by id, so this checks that each server has a node somewhere in the list, the
    // chosen one included.
    for (int id : {7, 8, 9}) shown += serverNode(id) != nullptr;
    EXPECT_EQ(shown, 3);
}

// Server 8 is still picked and named, but it cannot be entered: the enter item goes dead and the
// panel opens for another choice.
TEST_F(LoginTest, ARememberedServerThatIsStoppingApologisesInTheEnginesAlert) {
    engine::settings().setInt("lastServerId", 8);
    layer->onServerList(kThreeServers);
    driver.step();
    EXPECT_EQ(label("mServerNameLabelTTF"), "白虎");
    EXPECT_FALSE(enter()->isEnabled());
    EXPECT_TRUE(layer->serverPanel()->isVisible());
    const auto alerts = engine::askedAlerts();
    // Stops the test here, because back() on an empty record would be undefined.
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), (engine::AlertRequest{"维护中", "抱歉 "}));
}

TEST_F(LoginTest, AnEmptyListChoosesNothingAndOnlyEnablesTheEnterItem) {
    ASSERT_NE(enter(), nullptr);
    // Disabled by hand first, so that finding it enabled afterwards shows that the empty list did
    // it.
    enter()->setEnabled(false);
    layer->onServerList("[]");
    driver.step();
    EXPECT_TRUE(enter()->isEnabled());
    EXPECT_EQ(label("mServerNameLabelTTF"), "请选择服务器");
}

TEST_F(LoginTest, AStoppedServerShowsItsTipAndCannotBeEntered) {
    layer->onServerList(kThreeServers);
    driver.step();
    ASSERT_NE(serverNode(8), nullptr);
    // Chosen on its node this time, not through the remembered id.
    serverNode(8)->select(nullptr);
    driver.step();
    EXPECT_FALSE(enter()->isEnabled());
    ASSERT_FALSE(engine::askedAlerts().empty());
    EXPECT_EQ(engine::askedAlerts().back(), (engine::AlertRequest{"维护中", "抱歉 "}));
    EXPECT_TRUE(layer->serverPanel()->isVisible());
    // Choosing server 9 undoes both effects, the dead enter item and the open panel, so the block
    // belongs to the chosen server and does not stick to the layer.
    serverNode(9)->select(nullptr);
    driver.step();
    EXPECT_TRUE(enter()->isEnabled());
    EXPECT_FALSE(layer->serverPanel()->isVisible());
}

TEST_F(LoginTest, EnterSendsTheGameLoginWithTheStoredSessionAndANeverChosenShareAsZero) {
    layer->onServerList(kThreeServers);
    driver.step();
    // Cleared once the list has been handled, so the record holds only what the tap sends and
    // index 0 is the login.
    driver.clearSent();
    // The level is raised to Debug around the tap alone and put back to Error, so the trace is
    // captured and later tests stay quiet.
    engine::setLogLevel(engine::LogLevel::Debug);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(driver.tap("进入游戏"));
    const std::string traced = testing::internal::GetCapturedStderr();
    engine::setLogLevel(engine::LogLevel::Error);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{100});
    // The trace lists what was sent, all but the session id, a secret.
    EXPECT_NE(traced.find("account li_bai type 1"), std::string::npos) << traced;
    EXPECT_EQ(traced.find("s3cr3t"), std::string::npos) << traced;
    // The expected request is filled in field by field and packed, so the comparison covers the
    // packed bytes and one differing field is enough to fail it.
    CCmd100 expected;
    expected.playerAccount = "li_bai";
    expected.sessionId = "s3cr3t";
    expected.playerAccountType = 1;
    // Read back from the layer instead of written down, hence the check that it is not empty: two
    // empty ids would agree with each other.
    expected.deviceUuid = layer->getDeviceUUID();
    EXPECT_FALSE(expected.deviceUuid.empty());
    expected.companyId = 1;
    expected.platformType = 0;
    expected.appRefererId = 1011000;
    expected.appVersion = "";
    expected.deviceResolution = "320*480";
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
}

TEST_F(LoginTest, EnterSendsNothingWithoutAPlatformLoginOrAnAccountTheGameMayTakeAsGuest) {
    struct Case {
        company_type platform;
        std::string account;
        bool allowGuests;
        bool sends;
    };
    // Platform type 4 sends nothing even with an account and guests allowed. On type 1 an empty
    // account sends nothing while guests are barred, and sends request 100 once they are allowed.
    for (const Case& c : {Case{4, "li_bai", true, false}, Case{1, "", false, false}, Case{1, "", true, true}}) {
        SCOPED_TRACE(testing::Message() << c.platform << " '" << c.account << "' " << c.allowGuests);
        PlatformIntergration::getInstance()->setPlatformType(c.platform);
        PlatformIntergration::getInstance()->setAllowTempAccout(c.allowGuests);
        layer->setAccout(c.account);
        // Seven is there to be overwritten: on platform type 1 the account type must be 0 after
        // login(), also in the case that sends nothing.
        layer->setAccountType(7);
        driver.clearSent();
        layer->login(nullptr);
        EXPECT_EQ(driver.sentNumbers(), c.sends ? std::vector<int>{100} : std::vector<int>{});
        if (c.platform == 1) {
            EXPECT_EQ(layer->getAccountType(), 0);
        }
    }
    // The flag lives in a singleton and outlasts this test, so it is left at true for the tests
    // that follow.
    PlatformIntergration::getInstance()->setAllowTempAccout(true);
}

TEST_F(LoginTest, OnlyAServerOtherThanTheConfiguredOneClosesTheGameConnection) {
    struct Case {
        uint32_t chosen;
        bool closes;
    };
    // The order of the cases matters, because each choice becomes the configured server for the
    // next. Choosing 1 again closes nothing, the first 2 closes the connection, and the second 2
    // is already configured and closes nothing.
    ServerConfig::sharedServerConfig().setGameServerInfo(gameServer{.serverId = 1, .serverName = "甲"});
    // 65537 is another server, though the configuration keeps only its lower sixteen bits, the id of server 1.
    for (const Case& c : {Case{1, false}, Case{65537, true}, Case{2, true}, Case{2, false}}) {
        SCOPED_TRACE(c.chosen);
        int closed = 0;
        // Declared after the counter its callback refers to, so it is destroyed before that
        // counter.
        engine::Observers heard;
        heard.add(net::kSocketClosed, [&closed] { ++closed; });
        const gameServer server{.serverId = c.chosen, .serverName = "乙"};
        engine::post(kSelectServer, server);
        // Hands out what has been queued before the count is read. A close notice still waiting in
        // the queue would go uncounted.
        MTNotificationQueue::sharedNotificationQueue().postNotifications();
        EXPECT_EQ(closed, c.closes ? 1 : 0);
    }
}

TEST_F(LoginTest, APlatformLoginWithoutNicknameShowsTheAccount) {
    // The nickname key is absent here, and the account takes its place both on the label and in
    // the settings. The share id travels as text, "6", and is read back as the number 6.
    engine::post(platform_notice::kLoginPlatformSucceeded,
                 engine::Value::Dictionary{{"platform_accout", std::string("du_fu")},
                                           {"platform_session", std::string("t0ken")},
                                           {"platform_share_id", std::string("6")}});
    driver.step();
    EXPECT_EQ(label("mUserNameLabelTTF"), "du_fu");
    EXPECT_EQ(engine::settings().getString("platform_nickname"), "du_fu");
    EXPECT_EQ(layer->getAccout(), "du_fu");
    EXPECT_EQ(layer->getSessionId(), "t0ken");
    EXPECT_EQ(layer->getPlatformShareId(), 6);
    EXPECT_EQ(layer->getAccountType(), 1);

    // A platform without nicknames gives an empty one, and the account stands in for it as well.
    engine::post(platform_notice::kLoginPlatformSucceeded,
                 engine::Value::Dictionary{{"platform_accout", std::string("wang_wei")},
                                           {"platform_nickname", std::string()},
                                           {"platform_share_id", std::string("6")}});
    driver.step();
    EXPECT_EQ(label("mUserNameLabelTTF"), "wang_wei");
    EXPECT_EQ(engine::settings().getString("platform_nickname"), "wang_wei");
}

TEST_F(LoginTest, ThePanelHangsFromTheTopLeftAndItsListStandsFortyPointsIn) {
    layer->onServerList(kThreeServers);
    driver.step();
    const engine::Size area = layer->listArea();
    const engine::Size window = layer->serverPanel()->contentSize();
    ASSERT_FALSE(layer->serverPanel()->children().empty());
    // The first child is the background. With its anchor at (0, 1) its position is its top left
    // corner, 40 below the top of the panel.
    const engine::Node& back = *layer->serverPanel()->children().front();
    EXPECT_EQ(back.anchor(), (engine::Vec2{0, 1}));
    EXPECT_EQ(back.position(), (engine::Vec2{0, window.height - 40}));
    EXPECT_EQ(back.contentSize(), area);

    ASSERT_FALSE(layer->serverList()->children().empty());
    const engine::Node& list = *layer->serverList()->children().front();
    EXPECT_EQ(list.contentSize(), (engine::Size{area.width, area.height - 40}));
    // Position minus anchor times size gives the lower left corner whatever anchor the list uses.
    // With a panel 480 high and an area 300 high, the list is 260 high, its corner lies at y = 160
    // and its top at 420.
    const engine::Vec2 corner{list.position().x - list.anchor().x * list.contentSize().width,
                              list.position().y - list.anchor().y * list.contentSize().height};
    EXPECT_EQ(corner, (engine::Vec2{40, window.height - 20 - area.height}));
}

TEST_F(LoginTest, TheHillsLieUnderTheLayoutAndThePanelOverIt) {
    const auto& children = layer->children();
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ(children[0]->tag(), 100);
    EXPECT_EQ(children[1]->tag(), 101);
    EXPECT_EQ(children.back().get(), layer->serverPanel());
    // Child order decides what lies on top only among equal z-orders, so the order checked above
    // means something only while each child stays at 0.
    for (const auto& child : children) EXPECT_EQ(child->zOrder(), 0) << child->tag();
}

/// Every way the login learns the social platform also tells the passport chooser, which opens on it next time.
TEST_F(LoginTest, ThePassportChooserFollowsTheSocialPlatformOfEachLogin) {
    // The first way is the stored setting, followed below by a platform notice and a refusal from
    // the game server.
    engine::settings().setString("platform_share_id", "22");
    // Starts from another value, so that 22 can only have come from the new layer.
    PassportChooseLayer::curPlatformType = 10000;
    // A second layer is needed because the fixture's own was built before the setting changed.
    auto again = LoginLayer::createSelf(scene, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPlatformShareId(), 22);
    EXPECT_EQ(PassportChooseLayer::curPlatformType, 22);

    engine::post(
        platform_notice::kLoginPlatformSucceeded,
        engine::Value::Dictionary{{"platform_accout", std::string("du_fu")}, {"platform_share_id", std::string("6")}});
    driver.step();
    EXPECT_EQ(PassportChooseLayer::curPlatformType, 6);
    EXPECT_EQ(engine::settings().getString("platform_share_id"), "6");

    // The game server refuses the account: message 1 with code 30 names the platform to log in with again.
    SCmd1 refused;
    refused.commandId = -1;
    refused.code = SCmd1::kAccountFailedCode;
    refused.id = 24;
    const std::string body = wire::pack(refused);
    wire::MessageDecoder<SCmd1> decoder;
    // The message is decoded on another thread and joined at once, so it is queued before this
    // thread empties the queue. The join also keeps the locals captured by reference alive for as
    // long as the thread uses them.
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    // Set before the queue is emptied, since handling the refusal is what sets off the login that
    // picks this account up.
    plugin::setDesktopAccount("wang_wei");
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    EXPECT_EQ(PassportChooseLayer::curPlatformType, 24);
    EXPECT_EQ(engine::settings().getString("platform_share_id"), "24");
    // The flag stands while the new login is outstanding and is cleared once the replacing account
    // has arrived.
    EXPECT_TRUE(engine::settings().getBool("needSocialRelogin"));
    // ... and the platform login starts again, whose account then replaces the refused one.
    driver.step(2);
    EXPECT_EQ(layer->getAccout(), "wang_wei");
    EXPECT_FALSE(engine::settings().getBool("needSocialRelogin"));
}

TEST_F(LoginTest, AOneKeySocialLoginBecomesTheAccountAMomentLater) {
    plugin::setDesktopAccount("du_fu");
    // Info is enough for the line that names the account. The level goes back to Error once the
    // output has been captured.
    engine::setLogLevel(engine::LogLevel::Info);
    testing::internal::CaptureStderr();
    ShareSDKManager::sharedShareSDKManager()->oneKeyLogin(share_platform::kQQ);
    driver.step(3);
    EXPECT_EQ(layer->getAccout(), "li_bai") << "applied a moment after the user information";
    // Lets the delayed takeover run. The three steps before it still leave li_bai as the account.
    driver.wait(0.1f);
    const std::string logged = testing::internal::GetCapturedStderr();
    engine::setLogLevel(engine::LogLevel::Error);
    EXPECT_EQ(layer->getAccout(), "du_fu");
    EXPECT_EQ(layer->getPlatformShareId(), share_platform::kQQ);
    EXPECT_EQ(label("mUserNameLabelTTF"), "du_fu");
    EXPECT_EQ(engine::settings().getString("platform_accout"), "du_fu");
    EXPECT_EQ(engine::settings().getString("platform_share_id"), "24");
    EXPECT_EQ(PassportChooseLayer::curPlatformType, share_platform::kQQ);
    // The token has no fixed value, so only its length and its agreement with the credential store
    // are checked.
    EXPECT_EQ(layer->getSessionId().size(), 32u);
    EXPECT_EQ(credentialStore().get(credential::kPlatformSession), layer->getSessionId());
    // The log names the account, its name and platform, and keeps the token out.
    EXPECT_NE(logged.find("uid du_fu name du_fu platform 24"), std::string::npos) << logged;
    EXPECT_EQ(logged.find(layer->getSessionId()), std::string::npos) << logged;
}

}  // namespace
