#include <fstream>
#include <optional>
#include <sstream>

#include <sys/stat.h>

#include "engine/alert/Alert.h"
#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "platform/CredentialStore.h"
#include "platform/MyUserManager.h"
#include "platform/PlatformIntergrationUCAndroid.h"
#include "platform/Plugins.h"
#include "services/core/BuildSettings.h"
#include "tests/platform/Fixture.h"

namespace {

using test::Posted;

std::string entry(const engine::Value& dictionary, std::string_view key) {
    return dictionary[key].asString();
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

class StandInTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        plugin::setDesktopAccount("veteran");
    }

    test::Heard heard{platform_notice::kLoginPlatformSucceeded, platform_notice::kRelogin,
                      platform_notice::kBuySucceeded, platform_notice::kOpenUrlByWebView,
                      platform_notice::kGameExitMakeSure};
};

TEST_F(StandInTest, TheLoginAnswersLaterWithTheHostsAccountAndKeepsTheSessionOnlyInTheCredentialStore) {
    engine::setLogLevel(engine::LogLevel::Debug);
    testing::internal::CaptureStderr();
    PlatformIntergrationUCAndroid platform;
    EXPECT_EQ(platform.getPlatformType(), 9);
    EXPECT_FALSE(platform.isPlayerLogined());
    platform.login(0);
    EXPECT_TRUE(heard.posted.empty()) << "a platform never answers inside the call";
    const bool answered = heard.untilAny();
    const std::string log = testing::internal::GetCapturedStderr();
    engine::setLogLevel(engine::LogLevel::Error);
    ASSERT_TRUE(answered);

    ASSERT_EQ(heard.posted.size(), 1u);
    const Posted& login = heard.posted.front();
    EXPECT_EQ(login.name, "LOGIN_PLATFORM_SUCCESSED");
    const std::string session = entry(login.value, "platform_session");
    EXPECT_EQ(session.size(), 32u);
    EXPECT_EQ(entry(login.value, "platform_accout"), "veteran");
    EXPECT_EQ(entry(login.value, "platform_nickname"), "veteran");
    EXPECT_TRUE(platform.isPlayerLogined());

    EXPECT_EQ(engine::settings().getString("platform_accout"), "veteran");
    EXPECT_EQ(engine::settings().getString("platform_nickname"), "veteran");
    EXPECT_FALSE(engine::settings().has("platform_session"));
    EXPECT_EQ(fileText(engine::settings().file()).find(session), std::string::npos);
    EXPECT_EQ(credentialStore().get("platform_session"), session);
    EXPECT_EQ(modeOf(credentialStore().file()), 0600u);
    EXPECT_NE(log.find("platform login succeeded: veteran"), std::string::npos) << log;
    EXPECT_EQ(log.find(session), std::string::npos) << log;
}

TEST_F(StandInTest, ALoginWhileSignedInSwitchesToAFreshSession) {
    PlatformIntergrationUCAndroid platform;
    platform.login(0);
    ASSERT_TRUE(heard.untilAny());
    plugin::setDesktopAccount("rival");
    platform.login(0);
    ASSERT_TRUE(test::eventually([&] {
        engine::runMainThreadTasks();
        return heard.posted.size() == 2;
    }));
    EXPECT_EQ(entry(heard.posted[1].value, "platform_accout"), "rival");
    EXPECT_NE(entry(heard.posted[0].value, "platform_session"), entry(heard.posted[1].value, "platform_session"));
    EXPECT_EQ(credentialStore().get("platform_session"), entry(heard.posted[1].value, "platform_session"));
}

TEST_F(StandInTest, TheExitPageAndAPaymentAnswerLater) {
    PlatformIntergrationUCAndroid platform;
    platform.gameExitPage();
    platform.buyPackage({{"orderId", "A17"}, {"id", "3"}, {"name", "元宝"}, {"price", 6}});
    EXPECT_TRUE(heard.posted.empty());
    ASSERT_TRUE(test::eventually([&] {
        engine::runMainThreadTasks();
        return heard.posted.size() == 2;
    }));
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"GAME_EXIT_MAKESURE", {}},
                                                 {"BUY_SUCCESSED", engine::Value::Dictionary{{"orderId", "A17"}}}}));
}

TEST_F(StandInTest, ThePlatformsActionCodes) {
    PlatformIntergrationUCAndroid platform;
    MyUserManager& users = *MyUserManager::getInstance();
    auto* user = dynamic_cast<plugin::ProtocolUser*>(plugin::PluginManager::getInstance()->loadPlugin("UserUC"));
    ASSERT_NE(user, nullptr);
    users.onActionResult(user, plugin::kLoginFailed, "failed");
    users.onActionResult(user, plugin::kLogout, "bye");
    users.onActionResult(user, 7, "other");
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"RELOGIN", {}}, {"RELOGIN", {}}}));
    EXPECT_FALSE(engine::director().hasEnded());
    users.onActionResult(user, plugin::kExit, "exit");
    EXPECT_TRUE(engine::director().hasEnded());
}

/// A user plug-in whose account the test sets, and which counts what it was asked.
class RecordedUser : public plugin::ProtocolUser {
public:
    void configDeveloperInfo(const plugin::StringMap&) override {}
    bool isLogined() override { return logined; }
    void login() override { asked.push_back("login"); }
    void logout() override { asked.push_back("logout"); }
    void switchAccount() override { asked.push_back("switchAccount"); }
    std::string getSessionID() override { return "s-2"; }
    std::string getUID() override { return "u-2"; }
    std::string getNickname() override { return ""; }
    void gameExitPage() override { asked.push_back("gameExitPage"); }
    void gamePausePage() override {}
    void uploadUserInfo(const plugin::StringMap&) override {}

    bool logined = false;
    std::vector<std::string> asked;
};

TEST_F(StandInTest, LoginSwitchesAccountWhenSignedInAndAnAnswerOverwritesWhatWasKept) {
    plugin::PluginManager::getInstance()->registerPlugin("UserUC", [] { return std::make_unique<RecordedUser>(); });
    PlatformIntergration& platform = *PlatformIntergration::getInstance();
    EXPECT_EQ(platform.getPlatformType(), 9);
    auto& user = dynamic_cast<RecordedUser&>(*plugin::PluginManager::getInstance()->loadPlugin("UserUC"));
    platform.login(0);
    user.logined = true;
    EXPECT_TRUE(platform.isPlayerLogined());
    platform.login(0);
    platform.gameExitPage();
    EXPECT_EQ(user.asked, (std::vector<std::string>{"login", "switchAccount", "gameExitPage"}));

    engine::settings().setString("platform_nickname", "old");
    credentialStore().set("platform_session", "s-1");
    user.actionListener()->onActionResult(&user, plugin::kLoginSucceed, "");
    EXPECT_EQ(engine::settings().getString("platform_accout"), "u-2");
    EXPECT_EQ(engine::settings().getString("platform_nickname", "unset"), "");
    EXPECT_EQ(credentialStore().get("platform_session"), "s-2");
}

/// A payment plug-in that keeps what it was asked to pay, so that the test answers for it.
class RecordedPayment : public plugin::ProtocolIAP {
public:
    void configDeveloperInfo(const plugin::StringMap& info) override { configured = info; }
    void payForProduct(const plugin::StringMap& product) override { products.push_back(product); }

    plugin::StringMap configured;
    std::vector<plugin::StringMap> products;
};

class PaymentTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        plugin::PluginManager::getInstance()->registerPlugin("IAPOnlineUC",
                                                             [] { return std::make_unique<RecordedPayment>(); });
        platform.emplace();
    }

    RecordedPayment& payment() {
        return dynamic_cast<RecordedPayment&>(*plugin::PluginManager::getInstance()->loadPlugin("IAPOnlineUC"));
    }

    std::optional<PlatformIntergrationUCAndroid> platform;
};

TEST_F(PaymentTest, TheOrderBecomesThePayMap) {
    EXPECT_EQ(payment().configured, (plugin::StringMap{{"pluginName", "IAPOnlineUC"}}));
    platform->buyPackage({{"orderId", "A17"}, {"id", "3"}, {"name", "元宝"}, {"price", 60}, {"ext", ""}, {"vip", 2}});
    engine::settings().setInt("lastServerId", 5);
    platform->buyPackage({{"orderId", "A18"}, {"id", "4"}, {"name", "月卡"}, {"price", 30}, {"ext", "x=1"}});
    ASSERT_EQ(payment().products.size(), 2u);
    EXPECT_EQ(payment().products[0], (plugin::StringMap{
                                         {"productId", "3"},
                                         {"productName", "元宝"},
                                         {"productPrice", "60"},
                                         {"productDesc", "元宝"},
                                         {"payment_type", "1"},
                                         {"productOrder", "A17"},
                                         {"notifyUri", buildSettings().passportUrl + "/app/api/uc/callback.php"},
                                         {"username", "username"},
                                         {"serverId", "0"},
                                         {"orderId", "A17"},
                                         {"productExt", ""},
                                     }));
    EXPECT_EQ(payment().products[1].at("serverId"), "5");
    EXPECT_EQ(payment().products[1].at("productExt"), "x=1");
}

TEST_F(PaymentTest, EveryOutcomeEndsTheFlowAndAWebPageOpensAfterIt) {
    platform->buyPackage({{"orderId", "A17"}, {"id", "3"}, {"name", "元宝"}, {"price", 60}});
    const plugin::StringMap product = payment().products.at(0);
    auto* listener = payment().resultListener();
    ASSERT_NE(listener, nullptr);

    const engine::Value order = engine::Value::Dictionary{{"orderId", "A17"}};
    for (int code : {plugin::kPayFail, plugin::kPayCancel, plugin::kPayNetworkError, plugin::kPaySuccess}) {
        listener->onPayResult(code, "", product);
        EXPECT_EQ(heard.posted, (std::vector<Posted>{{"BUY_SUCCESSED", order}})) << code;
        heard.posted.clear();
    }

    listener->onPayResult(plugin::kPayWebPage, "https://pay.example/order/A17", product);
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"BUY_SUCCESSED", order}}));
    engine::runMainThreadTasks();
    EXPECT_EQ(heard.posted,
              (std::vector<Posted>{{"BUY_SUCCESSED", order}, {"OPENURLBYWEBVIEW", "https://pay.example/order/A17"}}));
}

TEST_F(PaymentTest, PurgingAWrapperEndsThePlugInManagerAndTheOtherWrapperLetsGoOfItsPlugIn) {
    platform->buyPackage({{"orderId", "A17"}, {"id", "3"}, {"name", "元宝"}, {"price", 60}});
    ASSERT_EQ(payment().products.size(), 1u);

    MyUserManager::purgeManager();
    EXPECT_FALSE(platform->isPlayerLogined());
    // The payment plug-in went with the manager: loading it again makes a new one, which nothing configured.
    platform->buyPackage({{"orderId", "A18"}, {"id", "3"}, {"name", "元宝"}, {"price", 60}});
    EXPECT_TRUE(payment().configured.empty());
    EXPECT_TRUE(payment().products.empty());

    MyPurchase::getInstance()->loadIAPPlugin({{"pluginName", "IAPOnlineUC"}});
    EXPECT_FALSE(payment().configured.empty());
    MyPurchase::purgePurchase();
    EXPECT_TRUE(payment().configured.empty());
    platform->buyPackage({{"orderId", "A19"}, {"id", "3"}, {"name", "元宝"}, {"price", 60}});
    EXPECT_TRUE(payment().products.empty());
}

TEST_F(StandInTest, APlugInThatIsMissingLeavesEveryForwarderIdle) {
    MyUserManager users;
    users.loadPlugin({{"pluginName", "UserNowhere"}});
    users.login();
    users.switchAccount();
    EXPECT_FALSE(users.isLogined());
    EXPECT_EQ(users.getSessionId(), "");
    EXPECT_EQ(users.getUID(), "");
    engine::runMainThreadTasks();
    EXPECT_TRUE(heard.posted.empty());

    MyPurchase purchase;
    purchase.loadIAPPlugin({{"pluginName", "UserUC"}});  // there, but not a payment plug-in
    purchase.pay({{"productOrder", "A1"}});
    engine::runMainThreadTasks();
    EXPECT_TRUE(heard.posted.empty());

    users.loadPlugin({});
    EXPECT_EQ(engine::askedAlerts().back().title, "warning");
}

/// A social or payment plug-in of the other platforms, which keeps its configuration and what it was asked.
class RecordedSocial : public plugin::ProtocolSocial {
public:
    void configDeveloperInfo(const plugin::StringMap& info) override { configured = info; }
    void setDebugMode(bool on) override { debug = on; }
    void submitScore(const std::string& board, long score) override {
        asked.push_back("score " + board + " " + std::to_string(score));
    }
    void showLeaderboard(const std::string& board) override { asked.push_back("board " + board); }
    void showAchievement() override { asked.push_back("achievements"); }
    void unlockAchievement(const plugin::StringMap& achievement) override {
        asked.push_back("unlock " + achievement.begin()->second);
    }

    plugin::StringMap configured;
    bool debug = false;
    std::vector<std::string> asked;
};

class RecordedDebugPayment : public RecordedPayment {
public:
    void setDebugMode(bool on) override { debug = on; }
    bool debug = false;
};

TEST_F(StandInTest, TheOtherPlatformsPlugInsAnswerOnlyToTheirOwnMode) {
    auto& manager = *plugin::PluginManager::getInstance();
    manager.registerPlugin("SocialNd91", [] { return std::make_unique<RecordedSocial>(); });
    manager.registerPlugin("IAPOnlineQH360", [] { return std::make_unique<RecordedDebugPayment>(); });
    manager.registerPlugin("IAPOnlineNd91", [] { return std::make_unique<RecordedDebugPayment>(); });

    buildSettings().nd91AppId = "nd-id";
    buildSettings().nd91AppKey = "nd-key";
    const plugin::StringMap nd91Info{{"Nd91AppId", "nd-id"}, {"Nd91AppKey", "nd-key"}, {"Nd91Orientation", "portrait"}};
    MySocialManager& social = *MySocialManager::getInstance();
    social.loadPlugins();
    auto& nd91 = dynamic_cast<RecordedSocial&>(*manager.loadPlugin("SocialNd91"));
    EXPECT_TRUE(nd91.debug);
    EXPECT_EQ(nd91.configured, nd91Info);
    for (auto mode : {MySocialManager::kNoSocial, MySocialManager::kNd91}) {
        social.submitScore(mode, "level", 12);
        social.showLeaderboard(mode, "level");
        social.showAchievement(mode);
        social.unlockAchievement(mode, {{"id", "first"}});
    }
    EXPECT_EQ(nd91.asked, (std::vector<std::string>{"score level 12", "board level", "achievements", "unlock first"}));
    nd91.listener()->onSocialResult(3, "已提交");
    EXPECT_EQ(engine::askedAlerts().back(), (engine::AlertRequest{"已提交", "Social code 3"}));

    MyIAPOLManager& payments = *MyIAPOLManager::getInstance();
    payments.loadPlugins();
    auto& qh360 = dynamic_cast<RecordedDebugPayment&>(*manager.loadPlugin("IAPOnlineQH360"));
    auto& nd91Pay = dynamic_cast<RecordedDebugPayment&>(*manager.loadPlugin("IAPOnlineNd91"));
    EXPECT_EQ(qh360.configured, (plugin::StringMap{{"QHAppName", "HelloPlugins"}, {"QHExchangeRate", "1"}}));
    EXPECT_EQ(nd91Pay.configured, nd91Info);
    EXPECT_TRUE(qh360.debug && nd91Pay.debug);
    for (int mode : {0, 1, 2, 3}) payments.payByMode({{"productName", std::to_string(mode)}}, mode);
    EXPECT_EQ(qh360.products, (std::vector<plugin::StringMap>{{{"productName", "1"}}}));
    EXPECT_EQ(nd91Pay.products, (std::vector<plugin::StringMap>{{{"productName", "2"}}}));
    ASSERT_EQ(qh360.resultListener(), nd91Pay.resultListener());
    qh360.resultListener()->onPayResult(0, "支付成功", {{"productName", "元宝"}, {"productPrice", "6"}});
    EXPECT_EQ(engine::askedAlerts().back(), (engine::AlertRequest{"商品名称:元宝\n商品价格:6\n商品描述:", "支付成功"}));

    MyIAPOLManager::purgeManager();
    EXPECT_EQ(manager.loaded("IAPOnlineQH360"), nullptr);
    EXPECT_EQ(manager.loaded("IAPOnlineNd91"), nullptr);
}

class CredentialStoreTest : public test::PlatformTest {};

TEST_F(CredentialStoreTest, IsAFileOnlyItsOwnerMayReadEvenWhenItWasFoundOpen) {
    const auto file = test::writeFile("credentials.txt", "s platform_session=old\n");
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(credentialStore().file(), file);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(credentialStore().get("platform_session"), "old");
    EXPECT_TRUE(credentialStore().set("platform_session", "new"));
    EXPECT_EQ(modeOf(file), 0600u);
    engine::destroyShared();
    engine::fileUtils().setWritablePath(test::scratchDir().string());
    EXPECT_EQ(credentialStore().get("platform_session"), "new");
}

TEST_F(CredentialStoreTest, ASessionKeptAmongThePlainSettingsMovesInUnderTheSameKey) {
    engine::settings().setString("platform_session", "kept-in-the-clear");
    engine::settings().setString("platform_accout", "veteran");
    EXPECT_EQ(credentialStore().get("platform_session"), "kept-in-the-clear");
    EXPECT_FALSE(engine::settings().has("platform_session"));
    EXPECT_EQ(fileText(engine::settings().file()).find("kept-in-the-clear"), std::string::npos);
    EXPECT_EQ(engine::settings().getString("platform_accout"), "veteran");
}

}  // namespace
