#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "engine/base/Ref.h"
#include "engine/base/Shared.h"
#include "platform/DesktopBrowser.h"
#include "platform/Device.h"
#include "platform/JavaBridge.h"
#include "platform/Plugins.h"
#include "platform/ShareSDKManager.h"
#include "services/core/BuildSettings.h"
#include "tests/platform/Fixture.h"

namespace {

using test::Posted;

// Reads the whole file, newlines included. A file that cannot be opened gives an empty string, not
// an error.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Puts a stand-in xdg-open first on the search path, which writes each argument it was given on a line of its own.
class FakeBrowser {
public:
    // PATH is copied before it is changed, because the pointer from getenv need not survive
    // setenv; the destructor puts the copy back.
    FakeBrowser() : mPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const auto bin = test::scratchDir() / "bin";
        // The arguments go to a temporary name that is then renamed, so the ".asked" file appears
        // complete in one step. Written directly, it could be seen by asked() while still half
        // filled.
        const auto script = test::writeFile("bin/xdg-open",
                                            "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.tmp\"\n"
                                            "mv \"$0.tmp\" \"$0.asked\"\n");
        ::chmod(script.c_str(), 0700);
        // Matches "$0.asked" in the script: when started through PATH, $0 is the script's own full
        // path.
        mAsked = script.string() + ".asked";
        ::setenv("PATH", (bin.string() + ":" + mPath).c_str(), 1);
    }
    ~FakeBrowser() { ::setenv("PATH", mPath.c_str(), 1); }

    /// The arguments of the next start, once it has happened.
    std::string asked() const {
        // The browser runs as a process of its own, so its file has to be waited for. The text
        // returned on a timeout equals no expected address, so the comparison fails with a
        // readable reason.
        if (!test::eventually([&] { return std::filesystem::exists(mAsked); })) return "never started";
        std::string arguments = fileText(mAsked);
        // Clearing the record lets one object wait for several starts in turn; otherwise the next
        // call would return the old address at once.
        std::filesystem::remove(mAsked);
        return arguments;
    }

private:
    std::string mPath;
    std::string mAsked;
};

TEST(DesktopBrowser, OpensOnlyWebAddresses) {
    const std::pair<std::string_view, bool> cases[] = {
        {"http://127.0.0.1:7100/feedback", true},
        {"HTTPS://pay.example/order?id=1&x=2", true},
        {"https://a.example/$(touch${IFS}x);`id`", true},  // handed over as one argument, never read by a shell
        {"http://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {" http://a.example", false},
        {"http://a.example/ b", false},
        {"http://a.example/\nb", false},
        {"ftp://a.example", false},
        {"", false},
    };
    for (const auto& [address, web] : cases) EXPECT_EQ(isWebAddress(address), web) << address;
}

TEST(DesktopBrowser, StartsXdgOpenWithTheAddressAsItsOneArgument) {
    FakeBrowser browser;
    EXPECT_FALSE(openInDesktopBrowser("file:///etc/passwd"));
    // ${IFS} gives a shell its blank without one standing in the address, so the text passes the
    // check for blanks and would still run as a command if a shell read it.
    const std::string address = "https://a.example/p?q=$(touch${IFS}pwned);`id`&r='1'|cat";
    ASSERT_TRUE(openInDesktopBrowser(address));
    // The script writes one line per argument, so a single trailing newline shows that the address
    // arrived unsplit.
    EXPECT_EQ(browser.asked(), address + "\n");
    EXPECT_FALSE(std::filesystem::exists(test::scratchDir() / "pwned"));
}

class DeviceTest : public test::PlatformTest {};

TEST_F(DeviceTest, WithoutTheJavaSideTheDeviceIdIsMadeOnceAndKept) {
    ASSERT_FALSE(javabridge::hasJavaVM());
    const std::string id = Device::getInstance()->getUUID();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Device::getInstance()->getUUID(), id);
    // Acts as a restart: the writable path is set again, and the same id must then come from what
    // was kept in that folder.
    engine::destroyShared();
    engine::fileUtils().setWritablePath(test::scratchDir().string());
    EXPECT_EQ(Device::getInstance()->getUUID(), id);
    EXPECT_EQ(Device::getInstance()->netState(), "wifi");
    EXPECT_EQ(Device::getInstance()->getLanguage(), "zh");
}

TEST_F(DeviceTest, AnIdAskedForBeforeTheWritableFolderExistsIsStillOneAndKept) {
    // Two levels deep and created by nothing in this test, so keeping the id has to make the
    // folders too.
    const auto folder = test::scratchDir() / "not/yet";
    engine::fileUtils().setWritablePath(folder.string());
    const std::string id = Device::getInstance()->getUUID();
    EXPECT_EQ(Device::getInstance()->getUUID(), id);
    engine::destroyShared();
    engine::fileUtils().setWritablePath(folder.string());
    EXPECT_EQ(Device::getInstance()->getUUID(), id);  // read back from the folder made for it
}

TEST_F(DeviceTest, WithoutTheJavaSideThePackageAndTheWebViewGoToTheBrowser) {
    FakeBrowser browser;
    Device::getInstance()->updatePackage("http://127.0.0.1:7100/yav.apk");
    EXPECT_EQ(browser.asked(), "http://127.0.0.1:7100/yav.apk\n");
    VxWebView view;
    view.removeWebView();
    // A refused address must start nothing; otherwise the record read below could hold it in place
    // of the payment address.
    view.showWebView("file:///etc/passwd", 0, 0, 320.7f, 480.2f);
    view.showWebView("https://pay.example/A17", 0, 0, 320.7f, 480.2f);
    EXPECT_EQ(browser.asked(), "https://pay.example/A17\n");
}

TEST(VxWebView, ThePlatformTypeChoosesTheActivityClass) {
    // Types 2 and 9 share one class, 3 has its own, and the rest fall back to the plain one.
    // Ending with 1 leaves the plain class chosen for later tests in the process.
    const std::pair<int, std::string_view> cases[] = {
        {2, "com/dravon/game/nd91/Yav"}, {9, "com/dravon/game/nd91/Yav"}, {3, "com/dravon/game/mi/Yav"},
        {4, "com/dravon/game/Yav"},      {0, "com/dravon/game/Yav"},      {1, "com/dravon/game/Yav"},
    };
    VxWebView view;
    // activityClass() is static yet follows the type set through an object, so the choice outlives
    // the view. This line relies on no earlier test having left another class chosen.
    EXPECT_EQ(VxWebView::activityClass(), "com/dravon/game/Yav");
    for (const auto& [type, activity] : cases) {
        view.setPlatfromType(type);
        EXPECT_EQ(view.platformType(), type);
        EXPECT_EQ(VxWebView::activityClass(), activity) << type;
    }
}

// Notes each name before passing it to the real add(), which shows that initData() goes through
// the virtual method once per key.
class CountedNotifications : public LocalNotificationImplAndroid {
public:
    bool add(const std::string& name) override {
        added.push_back(name);
        return LocalNotificationImplAndroid::add(name);
    }
    std::vector<std::string> added;
};

TEST(LocalNotification, EveryKeyOfTheDictionaryIsAddedInItsOrder) {
    CountedNotifications notifications;
    notifications.initData(nullptr);
    EXPECT_TRUE(notifications.added.empty());
    EXPECT_EQ(notifications.notifications(), nullptr);
    notifications.initData(std::make_shared<const engine::Value::Dictionary>(
        engine::Value::Dictionary{{"noon", 12}, {"evening", 18}, {"dinner", 19}}));
    // Dictionary order is by key, not as written: noon, evening, dinner comes back as dinner,
    // evening, noon.
    EXPECT_EQ(notifications.added, (std::vector<std::string>{"dinner", "evening", "noon"}));
    EXPECT_EQ(notifications.notifications()->size(), 3u);
}

class ShareTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // This account name comes back as both "uid" and "name" in the credentials checked below.
        plugin::setDesktopAccount("veteran");
    }

    /// Delivers what the kit and the queue hold.
    void deliver() {
        // Two passes, because a task run in the first can queue another. A first login needs both;
        // a repeated one is heard after a single pass.
        engine::runMainThreadTasks();
        engine::runMainThreadTasks();
    }

    // Only these two names are recorded, so an empty list says nothing about other notifications.
    test::Heard heard{"AUTHORIZE_SUCCESS", "GET_USER_INFO_SUCCESS"};
    ShareSDKManager& share = *ShareSDKManager::sharedShareSDKManager();
};

TEST_F(ShareTest, AOneKeyLoginIsHeardLaterAlsoWhenTheNetworkWasAuthorisedAlready) {
    share.oneKeyLogin(share_platform::kQZone);
    EXPECT_TRUE(heard.posted.empty());
    deliver();
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"AUTHORIZE_SUCCESS", 6}}));
    // Kept to compare after the second login: a new authorisation would show as a changed token.
    const auto token = share.credentialWithType(share_platform::kQZone)->at("token");

    share.oneKeyLogin(share_platform::kQZone);
    EXPECT_EQ(heard.posted.size(), 1u) << "queued, not posted inside the call";
    engine::runMainThreadTasks();
    EXPECT_EQ(heard.posted.size(), 2u);
    EXPECT_EQ(share.credentialWithType(share_platform::kQZone)->at("token"), token) << "not authorised anew";
}

TEST_F(ShareTest, TheUserInformationGivesTheCredentialsOfTheAuthorisedAccount) {
    EXPECT_EQ(share.credentialWithType(share_platform::kSinaWeibo), nullptr);
    share.oneKeyLogin(share_platform::kSinaWeibo);
    deliver();
    share.getUserInfo(share_platform::kSinaWeibo);
    deliver();
    // The authorisation carries the network's number, while the user information carries no value
    // that Heard recognises, so its entry stays empty.
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"AUTHORIZE_SUCCESS", 1}, {"GET_USER_INFO_SUCCESS", {}}}));
    const auto credential = share.credentialWithType(share_platform::kSinaWeibo);
    ASSERT_NE(credential, nullptr);
    EXPECT_EQ(credential->at("uid"), engine::Value("veteran"));
    EXPECT_EQ(credential->at("name"), engine::Value("veteran"));
    EXPECT_EQ(credential->at("token").asString().size(), 32u);
}

TEST_F(ShareTest, AFailedAuthorisationQueuesNothing) {
    share.oneKeyLogin(99);  // a network the kit was not configured for
    share.getUserInfo(share_platform::kQQ);
    deliver();
    EXPECT_TRUE(heard.posted.empty());
    EXPECT_EQ(share.credentialWithType(99), nullptr);
}

/// Keeps what the manager configures and answers nothing.
class RecordingKit final : public ShareKit {
public:
    void open(const std::string& appKey, bool useAppTrusteeship) override {
        opened = appKey + (useAppTrusteeship ? " trusteeship" : "");
    }
    void setPlatformConfig(int platform, const engine::Value::Dictionary& config) override {
        std::string line = std::to_string(platform);
        // Keys come in dictionary order, which is why app_key precedes app_secret and redirect_uri
        // in the expected lines.
        for (const auto& [key, value] : config) line += " " + key + "=" + value.asString();
        configs.push_back(line);
    }
    bool hasAutorized(int) override { return false; }
    void authorize(int, AuthHandler) override {}
    void cancelAuthorize(int) override {}
    void getUserInfo(int, UserInfoHandler) override {}
    void showShareMenu(const std::vector<int>&, const engine::Value::Dictionary&, ShareHandler) override {}
    void showShareView(int, const engine::Value::Dictionary&, ShareHandler) override {}
    std::shared_ptr<engine::Value::Dictionary> getCredentialWithType(int) override { return nullptr; }

    std::string opened;
    std::vector<std::string> configs;  ///< "platform key=value ...", in the order configured
};

TEST_F(ShareTest, EachNetworkIsConfiguredWithItsOwnKeysInTheKitsOrder) {
    BuildSettings& build = buildSettings();
    build.passportUrl = "https://passport.example";
    build.shareAppKey = "1a2b3c4d5e6";
    // Every key and secret differs, so one handed to the wrong network shows up in the comparison.
    build.weiboAppKey = "111111111";
    build.weiboAppSecret = "sina-secret";
    build.tencentWeiboAppKey = "222222222";
    build.tencentWeiboAppSecret = "tencent-secret";
    build.wechatAppId = "wx0123456789abcdef";
    build.qqAppId = "333333333";
    build.qqAppKey = "qzone-key";
    auto kit = std::make_unique<RecordingKit>();
    // Taken before the move, since the manager owns the kit afterwards; the reference is good only
    // while the manager keeps that kit.
    RecordingKit& recorded = *kit;
    share.setKit(std::move(kit));
    share.setUseAppTrusteeship(true);
    ASSERT_TRUE(share.init());
    // init() turns trusteeship off again even though it was just switched on, and the kit is
    // opened without it: "opened" lacks the " trusteeship" suffix.
    EXPECT_FALSE(share.getUseAppTrusteeship());
    EXPECT_EQ(recorded.opened, "1a2b3c4d5e6");
    // Networks 22 and 23 share the WeChat id. Networks 24 and 6 share the QQ id, but only 6 also
    // gets the key, and it is configured last.
    EXPECT_EQ(recorded.configs, (std::vector<std::string>{
                                    "1 app_key=111111111 app_secret=sina-secret "
                                    "redirect_uri=https://passport.example/app/api/libweibo/callback.php",
                                    "2 app_key=222222222 app_secret=tencent-secret "
                                    "redirect_uri=https://passport.example/app/api/qqweibo/demo.php",
                                    "22 app_id=wx0123456789abcdef",
                                    "23 app_id=wx0123456789abcdef",
                                    "24 app_id=333333333",
                                    "6 app_id=333333333 app_key=qzone-key",
                                }));
}

TEST(PlatformObjects, TheManagerDeviceNotificationsAndWebViewAreEngineObjects) {
    // The inner parentheses keep the macro from splitting its argument at the template's comma.
    EXPECT_TRUE((std::is_base_of_v<engine::Object, ShareSDKManager>));
    EXPECT_TRUE((std::is_base_of_v<engine::Object, Device>));
    EXPECT_TRUE((std::is_base_of_v<engine::Object, LocalNotification>));
    EXPECT_TRUE((std::is_base_of_v<engine::Object, VxWebView>));
}

TEST(ShareUtils, WithoutTheJavaSideThereAreNoCredentials) {
    // This is the free function that asks the Java side, not the manager's method of the same
    // name, which answers from its kit.
    EXPECT_EQ(credentialWithType(share_platform::kQZone), nullptr);
}

}  // namespace
