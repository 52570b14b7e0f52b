#include <atomic>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/base/Log.h"
#include "engine/network/Http.h"
#include "engine/settings/Settings.h"
#include "platform/PlatformIntergration.h"
#include "services/core/BuildSettings.h"
#include "tests/platform/Fixture.h"

namespace {

using test::Posted;

/// The passport pages on a free loopback port: each answers with what the test set, and records the bodies asked.
class Passport {
public:
    Passport() {
        mServer.Post("/index.php", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard hold(mLock);
            asked.push_back(request.get_param_value("met") + " " + request.body);
            response.status = status;
            response.set_content(reply, "application/json");
        });
        const int port = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        EXPECT_TRUE(test::eventually([this] { return mServer.is_running(); }));
        address = "http://127.0.0.1:" + std::to_string(port);
        buildSettings().passportUrl = address;
    }

    ~Passport() {
        mServer.stop();
        mThread.join();
    }

    std::vector<std::string> bodies() {
        std::lock_guard hold(mLock);
        return asked;
    }

    std::string address;
    std::string reply;
    int status = 200;

private:
    std::mutex mLock;
    std::vector<std::string> asked;
    httplib::Server mServer;
    std::thread mThread;
};

/// The base platform with its pure operations filled, which tells when a passport answer has been handled.
class BasePlatform : public PlatformIntergration {
public:
    std::string getCrashServerURL() override { return {}; }
    LoginServerInfo getLoginServerInfo() override { return {}; }
    UpgradeServerInfo getUpgradeServerInfo() override { return {}; }
    std::string getMobileOSType() override { return "android"; }
    void openURL(const std::string&) override {}
    void onNeedCreateCharacterForm() override { ++roleFormsAsked; }

    void onVersionCheckRequestCompleted(engine::HttpClient& client, const engine::HttpResponse& response) override {
        EXPECT_EQ(&client, &engine::http()) << "the answer comes with the client that asked";
        PlatformIntergration::onVersionCheckRequestCompleted(client, response);
        ++answers;
    }
    void onServerListRequestCompleted(engine::HttpClient& client, const engine::HttpResponse& response) override {
        EXPECT_EQ(&client, &engine::http()) << "the answer comes with the client that asked";
        PlatformIntergration::onServerListRequestCompleted(client, response);
        ++answers;
    }

    /// Runs the main thread's tasks until `count` answers have been handled.
    [[nodiscard]] bool answered(int count = 1) {
        return test::eventually([&] {
            engine::runMainThreadTasks();
            return answers == count;
        });
    }

    int answers = 0;
    int roleFormsAsked = 0;
};

class PassportTest : public test::PlatformTest {
protected:
    Passport passport;
    BasePlatform platform;
    test::Heard heard{platform_notice::kVersionCheckResult, platform_notice::kVersionCheckFailure,
                      platform_notice::kFetchGameServerList};
};

TEST_F(PassportTest, ACompleteVersionReplyIsAnnouncedWithThePassportPage) {
    passport.reply = R"({"current_version":"1.0.5","zip_url":"http://cdn/1.0.5.zip","state":0})";
    platform.versionCheck("1.0.3");
    ASSERT_TRUE(platform.answered());
    const engine::Value::Dictionary expected{{"current_version", "1.0.5"},
                                             {"zip_url", "http://cdn/1.0.5.zip"},
                                             {"state", "0"},
                                             {"passport", passport.address + "/index.php"}};
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"NotificationVersionCheckResult", expected}}));
    EXPECT_EQ(passport.bodies(),
              (std::vector<std::string>{"version &app_id=101&client_version=1.0.3&package_version=1.0.4"}));
}

TEST_F(PassportTest, TheVersionIsEncodedInTheBodyAndAnEmptyOneIsThePackages) {
    passport.reply = "{}";
    platform.versionCheck("");
    platform.versionCheck("1.0.4-rc_2&state=2 版");
    ASSERT_TRUE(platform.answered(2));
    const auto bodies = passport.bodies();
    ASSERT_EQ(bodies.size(), 2u);
    std::vector<std::string> versions;
    for (const auto& body : bodies) versions.push_back(body.substr(body.find("client_version=")));
    std::ranges::sort(versions);
    EXPECT_EQ(versions,
              (std::vector<std::string>{"client_version=1.0.4&package_version=1.0.4",
                                        "client_version=1.0.4-rc_2%26state%3D2%20%E7%89%88&package_version=1.0.4"}));
}

TEST(PassportEncoding, KeepsOnlyLettersDigitsDotHyphenAndUnderscore) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09.-_", "AZaz09.-_"},
        {"a b+c", "a%20b%2Bc"},
        {"%&=?#/", "%25%26%3D%3F%23%2F"},
        {"\x01\xff", "%01%FF"},
    };
    for (const auto& [plain, encoded] : cases) EXPECT_EQ(passport::encodeValue(plain), encoded) << plain;
}

TEST_F(PassportTest, AnIncompleteVersionReplyPostsNothingAndLogsWhy) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"current_version":"1.0.5","zip_url":"","state":0})", "no zip_url"},
        {R"({"current_version":"","zip_url":"http://cdn/a.zip","state":1})", "no current_version"},
        {R"({"current_version":"1.0.5","zip_url":"http://cdn/a.zip"})", "no state"},
        {R"({"current_version":"1.0.5","zip_url":"http://cdn/a.zip","state":999})", "no state"},
        {"<html>not json</html>", "ParseJsonMessage fail"},
        {"[1, 2]", "no current_version no zip_url no state"},
    };
    engine::setLogLevel(engine::LogLevel::Debug);
    int answers = 0;
    for (const auto& [reply, reason] : cases) {
        passport.reply = reply;
        testing::internal::CaptureStderr();
        platform.versionCheck("1.0.4");
        const bool handled = platform.answered(++answers);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(handled) << reply;
        EXPECT_NE(log.find(reason), std::string::npos) << reply << "\n" << log;
    }
    engine::setLogLevel(engine::LogLevel::Error);
    EXPECT_TRUE(heard.posted.empty());
}

TEST_F(PassportTest, AFailedVersionRequestIsAnnouncedAsAFailure) {
    passport.status = 500;
    platform.versionCheck("1.0.4");
    ASSERT_TRUE(platform.answered());
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"NotificationVersionCheckFailure", {}}}));
}

TEST_F(PassportTest, TheServerListIsForwardedUnchangedAndAFailurePostsNothing) {
    platform.setPlatformType(9);
    passport.reply = R"([{"server_id":1,"server_name":"一区"}])";
    platform.requestServerList();
    ASSERT_TRUE(platform.answered(1));
    passport.reply = "";
    platform.requestServerList();
    ASSERT_TRUE(platform.answered(2));
    passport.status = 503;
    platform.requestServerList();
    ASSERT_TRUE(platform.answered(3));

    EXPECT_EQ(heard.posted,
              (std::vector<Posted>{{"NotificationFetchGameServerList", R"([{"server_id":1,"server_name":"一区"}])"},
                                   {"NotificationFetchGameServerList", ""}}));
    EXPECT_EQ(passport.bodies().front(),
              "getAppServer &app_id=101&app_key=" + buildSettings().appKey + "&company_id=9&package_version=1.0.4");
}

TEST_F(PassportTest, TheRequestHoldsThePlatformUntilItsAnswerIsHandled) {
    passport.reply = R"({"current_version":"1.0.5","zip_url":"http://cdn/a.zip","state":0})";
    engine::Weak<BasePlatform> asked;
    {
        const auto asking = engine::make<BasePlatform>();
        asked = asking.get();
        asking->versionCheck("1.0.4");
    }
    EXPECT_NE(asked.get(), nullptr);
    ASSERT_TRUE(heard.untilAny());
    ASSERT_EQ(heard.posted.size(), 1u);
    EXPECT_EQ(heard.posted[0].name, "NotificationVersionCheckResult");
    EXPECT_TRUE(test::eventually([&] {
        engine::runMainThreadTasks();
        return asked.get() == nullptr;
    })) << "the platform goes once its answer is handled";
}

class PlatformBaseTest : public test::PlatformTest {
protected:
    BasePlatform platform;
};

TEST_F(PlatformBaseTest, ALoginToAGameServerRemembersTheTriedServerAndAsksForARoleWhenThereIsNone) {
    platform.onLoginedToServerSuccessed(false, false);
    EXPECT_FALSE(engine::settings().has("last_serverid"));
    EXPECT_EQ(platform.roleFormsAsked, 1);

    platform.onTryLoginToServer(12);
    EXPECT_EQ(platform.getPreviousTryLoginServerId(), 12);
    engine::post(platform_notice::kGameServerLoginResult, engine::Value::Dictionary{{"code", 2}, {"haverole", 1}});
    EXPECT_EQ(engine::settings().getInt("last_serverid"), 12);
    EXPECT_EQ(platform.getPreviousLoginedServerId(), 12);
    EXPECT_EQ(platform.getPreviousTryLoginServerId(), 0);
    EXPECT_EQ(platform.roleFormsAsked, 1);

    engine::post(platform_notice::kGameServerLoginResult, engine::Value::Dictionary{{"code", 3}});
    EXPECT_EQ(platform.roleFormsAsked, 1);
}

TEST_F(PlatformBaseTest, AServerListResultAsksForAnUpgradeOrWarnsOfAServerNotYetOpen) {
    test::Heard heard{platform_notice::kForceUpgradeNeeded, platform_notice::kServerPreOpenAlert,
                      platform_notice::kGameExitMakeSure, platform_notice::kBuyPackageResult,
                      platform_notice::kSessionExpired};
    const engine::Value::Dictionary preOpen{{"code", 3}, {"msg", "明日开服"}};
    engine::post(platform_notice::kFetchGameServerResult,
                 engine::Value::Dictionary{{"code", 2}, {"url", "http://a/b"}});
    engine::post(platform_notice::kFetchGameServerResult, preOpen);
    engine::post(platform_notice::kFetchGameServerResult, engine::Value::Dictionary{{"code", 1}});
    platform.gameExitPage();
    platform.onBuyPackageResult(true);
    platform.onOAuthLogout();
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"NotificationForceUpgradeNeeded", "http://a/b"},
                                                 {"NotificationServerPreOpenAlert", preOpen},
                                                 {"GAME_EXIT_MAKESURE", {}},
                                                 {"NotificationPlatformBuyPackageResult", 1},
                                                 {"NotificationPlatformSessionExpired", {}}}));
}

}  // namespace
