#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "engine/base/Shared.h"
#include "platform/DesktopBrowser.h"
#include "platform/Device.h"
#include "platform/JavaBridge.h"
#include "platform/Plugins.h"
#include "platform/ShareSDKManager.h"
#include "tests/platform/Fixture.h"

namespace {

using test::Posted;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Puts a stand-in xdg-open first on the search path, which writes each argument it was given on a line of its own.
class FakeBrowser {
public:
    FakeBrowser() : mPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const auto bin = test::scratchDir() / "bin";
        const auto script = test::writeFile("bin/xdg-open",
                                            "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.tmp\"\n"
                                            "mv \"$0.tmp\" \"$0.asked\"\n");
        ::chmod(script.c_str(), 0700);
        mAsked = script.string() + ".asked";
        ::setenv("PATH", (bin.string() + ":" + mPath).c_str(), 1);
    }
    ~FakeBrowser() { ::setenv("PATH", mPath.c_str(), 1); }

    /// The arguments of the next start, once it has happened.
    std::string asked() const {
        if (!test::eventually([&] { return std::filesystem::exists(mAsked); })) return "never started";
        std::string arguments = fileText(mAsked);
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
    const std::string address = "https://a.example/p?q=$(touch${IFS}pwned);`id`&r='1'|cat";
    ASSERT_TRUE(openInDesktopBrowser(address));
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
    engine::destroyShared();
    engine::fileUtils().setWritablePath(test::scratchDir().string());
    EXPECT_EQ(Device::getInstance()->getUUID(), id);
    EXPECT_EQ(Device::getInstance()->netState(), "wifi");
    EXPECT_EQ(Device::getInstance()->getLanguage(), "zh");
}

TEST_F(DeviceTest, AnIdAskedForBeforeTheWritableFolderExistsIsStillOneAndKept) {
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
    view.showWebView("file:///etc/passwd", 0, 0, 320.7f, 480.2f);
    view.showWebView("https://pay.example/A17", 0, 0, 320.7f, 480.2f);
    EXPECT_EQ(browser.asked(), "https://pay.example/A17\n");
}

TEST(VxWebView, ThePlatformTypeChoosesTheActivityClass) {
    const std::pair<int, std::string_view> cases[] = {
        {2, "com/dravon/game/nd91/Yav"}, {9, "com/dravon/game/nd91/Yav"}, {3, "com/dravon/game/mi/Yav"},
        {4, "com/dravon/game/Yav"},      {0, "com/dravon/game/Yav"},      {1, "com/dravon/game/Yav"},
    };
    VxWebView view;
    EXPECT_EQ(VxWebView::activityClass(), "com/dravon/game/Yav");
    for (const auto& [type, activity] : cases) {
        view.setPlatfromType(type);
        EXPECT_EQ(view.platformType(), type);
        EXPECT_EQ(VxWebView::activityClass(), activity) << type;
    }
}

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
    EXPECT_EQ(notifications.added, (std::vector<std::string>{"dinner", "evening", "noon"}));
    EXPECT_EQ(notifications.notifications()->size(), 3u);
}

class ShareTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        plugin::setDesktopAccount("veteran");
    }

    /// Delivers what the kit and the queue hold.
    void deliver() {
        engine::runMainThreadTasks();
        engine::runMainThreadTasks();
    }

    test::Heard heard{"AUTHORIZE_SUCCESS", "GET_USER_INFO_SUCCESS"};
    ShareSDKManager& share = *ShareSDKManager::sharedShareSDKManager();
};

TEST_F(ShareTest, AOneKeyLoginIsHeardLaterAlsoWhenTheNetworkWasAuthorisedAlready) {
    share.oneKeyLogin(share_platform::kQZone);
    EXPECT_TRUE(heard.posted.empty());
    deliver();
    EXPECT_EQ(heard.posted, (std::vector<Posted>{{"AUTHORIZE_SUCCESS", 6}}));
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

TEST(ShareUtils, WithoutTheJavaSideThereAreNoCredentials) {
    EXPECT_EQ(credentialWithType(share_platform::kQZone), nullptr);
}

}  // namespace
