/*
 * Drives the launcher through a running scene. The fixture supplies empty configuration and
 * animation rows, registers a login scene that counts its builds, and runs the launcher scene, so
 * each fixture test starts with the launcher already up. Tests then post notices, chiefly the
 * version-check reply, or call the layer's callbacks, and step the driver so that the effects
 * arrive. What they read back is the status label, the layer's addresses and the login count: one
 * means the launcher moved on, zero means it stayed.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Value.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/settings/Settings.h"
#include "net/ThreadManager.h"
#include "platform/PlatformIntergration.h"
#include "services/animation/AnimationManager.h"
#include "services/config/GameConfig.h"
#include "services/text/Catalogue.h"
#include "services/utils/YavFileUtils.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/LauncherLayer.h"
#include "views/entry/LauncherScene.h"

namespace {

/// The launcher on its own scene, with a login scene that only says it was built.
struct LauncherTest : testing::Test {
    // The rows, the platform type and the login scene are in place before the launcher runs, so
    // whatever it reads or opens during the three steps is already the test's own.
    LauncherTest() {
        GameConfig::sharedGameConfig().setStaticRows(
            {.configRow = [](const std::string&) { return Json::Value(Json::objectValue); }, .preloadRobProps = [] {}});
        AnimationManager::sharedAnimationManager().setRowSource(
            [](const std::string&) { return std::vector<AnimationRow>{}; });
        PlatformIntergration::getInstance()->setPlatformType(1);
        screens().scene(scene_id::kLogin, [this] {
            ++loginsBuilt;
            auto scene = engine::make<BaseScene>();
            scene->setSceneID(scene_id::kLogin);
            scene->init();
            return scene;
        });
        SceneManager::sharedSceneManager().runScene(scene_id::kLauncher, false);
        driver.step(3);
    }

    // Looked up afresh on the current scene, so it is null once a scene without such a child has
    // taken over.
    LauncherLayer* launcher() const {
        return dynamic_cast<LauncherLayer*>(driver.scene().childByTag(LauncherLayer::kTag));
    }
    // The fallback text keeps a missing label from passing for an empty one.
    std::string status() const {
        auto* label = dynamic_cast<engine::Label*>(driver.findMember("mProcessLabelTTF"));
        return label ? label->string() : "(no status label)";
    }
    // Posts the reply with every value a string, the state included. The version is fixed, which
    // is why the version file address expected further down ends in 1.0.5. The two steps let a
    // scene change happen before the test looks.
    void answer(std::string state, std::string zip = "http://127.0.0.1:1/pack.zip") {
        engine::post(platform_notice::kVersionCheckResult,
                     engine::Value::Dictionary{{"current_version", std::string("1.0.5")},
                                               {"zip_url", zip},
                                               {"state", state},
                                               {"passport", std::string("http://127.0.0.1:1/index.php")}});
        driver.step(2);
    }

    test::Driver driver;
    int loginsBuilt = 0;
};

TEST(Launcher, PreloadsTheSixCommonSheets) {
    EXPECT_EQ(LauncherScene::commonSheets(), (std::map<std::string, std::string>{{"bg", "plist"},
                                                                                 {"bg9", "plist"},
                                                                                 {"btn", "plist"},
                                                                                 {"ico", "plist"},
                                                                                 {"notify", "plist"},
                                                                                 {"tipview", "plist"}}));
}

// State 0 lets the launcher go on at once. The preload list is compared whole, so a sheet too many
// fails as well as one too few.
TEST_F(LauncherTest, PreloadsThenShowsTheLayerAndGoesToLoginWhenNothingIsNew) {
    // The loading thread had the six sheets, and nothing else.
    EXPECT_EQ(ThreadManager::sharedThreadManager().getPreloadList(), LauncherScene::commonSheets());
    // A frame found here shows that preloading reached the frame cache and did not stop at the
    // list.
    EXPECT_NE(engine::spriteFrameCache().findSpriteFrame("btn/blank.png"), nullptr);
    ASSERT_NE(launcher(), nullptr);
    answer("0");
    EXPECT_EQ(loginsBuilt, 1);
}

// The fixture has already brought the launcher up, so this notice is a repeat.
TEST_F(LauncherTest, ASecondResourceMessageAddsNoSecondLauncher) {
    engine::post(kLocalResourceLoaded);
    driver.step();
    int launchers = 0;
    // Counted by type, because a lookup by tag hands back a single child and would hide a second
    // launcher.
    for (const auto& child : driver.scene().children())
        launchers += dynamic_cast<LauncherLayer*>(child.get()) != nullptr;
    EXPECT_EQ(launchers, 1);
}

TEST_F(LauncherTest, AReplyThatAsksForAPackageOnlyWaitsOnTheOwnBuild) {
    ASSERT_NE(launcher(), nullptr);
    answer("2");
    EXPECT_EQ(loginsBuilt, 0);
    EXPECT_EQ(status(), "need install latest version!");
    EXPECT_EQ(launcher()->getPackageUrl(), "http://127.0.0.1:1/pack.zip");
}

TEST_F(LauncherTest, AReplyThatAsksForAPackageElsewhereGoesOnToLogin) {
    // Changed while the launcher is already running, so the layer has to consult the type when the
    // reply arrives and not only when it is built.
    PlatformIntergration::getInstance()->setPlatformType(4);
    answer("2");
    EXPECT_EQ(loginsBuilt, 1);
}

TEST_F(LauncherTest, AResourceUpdateAsksForTheVersionOfTheReplyAndReportsTheDownload) {
    LauncherLayer* layer = launcher();
    ASSERT_NE(layer, nullptr);
    answer("1");
    EXPECT_EQ(layer->getVersionFileUrl(), "http://127.0.0.1:1/index.php?ctl=ApiApp&met=returnVersion&version=1.0.5");
    EXPECT_FALSE(layer->getStoragePath().empty());

    // The callbacks are called by hand, so the texts are checked without waiting for a real
    // download to reach them.
    layer->onProgress(37);
    EXPECT_EQ(status(), "downloading 37%");
    layer->onError(LauncherLayer::kErrorNetwork);
    EXPECT_EQ(status(), "network error");
    // The text expected after an unpacking error is the same as after a network error, so the
    // label does not tell the two apart.
    layer->onError(LauncherLayer::kErrorUnpack);
    EXPECT_EQ(status(), "network error");
    EXPECT_EQ(loginsBuilt, 0);
    // This one arrives as an error too, yet it is the only one of the three after which the login
    // is built.
    layer->onError(LauncherLayer::kErrorNoNewVersion);
    EXPECT_EQ(status(), "no new version");
    driver.step(2);
    EXPECT_EQ(loginsBuilt, 1);
}

TEST_F(LauncherTest, OnWifiTheUpdateStartsWithoutAskingAndAFailedConnectionIsReported) {
    answer("1");
    EXPECT_EQ(driver.findText("确定"), nullptr) << "no question on wifi";
    // Polls for at most 100 waits of 0.1, about ten seconds of driver time, and stops at the first
    // match, since the moment the connection fails is not fixed. On a timeout the check after the
    // loop fails.
    for (int i = 0; i < 100 && status() != "network error"; ++i) driver.wait(0.1f);
    EXPECT_EQ(status(), "network error");
    EXPECT_EQ(loginsBuilt, 0);
}

TEST_F(LauncherTest, ANetworkErrorShowsAndStays) {
    engine::post("network_error");
    driver.step();
    EXPECT_EQ(status(), "网络出错了!请检查网络连接");
    EXPECT_EQ(loginsBuilt, 0);
}

TEST_F(LauncherTest, AnUpdatedConfigurationThatDoesNotParseGivesWayToThePackagedOne) {
    // Two parent_path calls turn .../update/config/func_guilder_row.json into .../update, so the
    // writeable path is the directory that holds config.
    YavFileUtils::sharedYavFileUtils().setWriteablePath(
        test::writeFile("update/config/func_guilder_row.json", "{ not json").parent_path().parent_path().string());
    answer("0");
    EXPECT_EQ(loginsBuilt, 1);
    EXPECT_TRUE(test::complained("update/config/func_guilder_row.json: the configuration file is not JSON"));
}

// The updated file is broken and the resource root is moved away, so the fallback of the test
// above has nothing to read. The status then carries the translated failure text together with the
// name of the step that failed.
TEST_F(LauncherTest, AConfigurationThatNothingCanReplaceIsShownAndTheLauncherStays) {
    YavFileUtils::sharedYavFileUtils().setWriteablePath(
        test::writeFile("update/config/func_guilder_row.json", "{ not json").parent_path().parent_path().string());
    (void)_("config load failed: %s");  // the catalogue is read while the package is there
    engine::fileUtils().setResourceRoot((test::scratchDir() / "no package").string());
    answer("0");
    EXPECT_EQ(loginsBuilt, 0);
    EXPECT_NE(status().find("配置读取失败"), std::string::npos) << status();
    EXPECT_NE(status().find("initFuncGuilderRow"), std::string::npos) << status();
    EXPECT_TRUE(test::complained("func_guilder_row.json: the configuration file is not JSON"));
}

}  // namespace
