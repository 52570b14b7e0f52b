#include <filesystem>

#include <gtest/gtest.h>

#include "app/DesignResolution.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "data/model/Player.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/Options.h"
#include "net/protocol/messages/Prize.h"
#include "services/utils/YavFileUtils.h"
#include "tests/app/Shell.h"
#include "views/common/PrizeLayer.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"

namespace {

std::optional<HostOptions> parse(std::vector<const char*> arguments, std::string* message = nullptr,
                                 int* code = nullptr) {
    arguments.insert(arguments.begin(), "yav");
    std::string text;
    int exitCode = 0;
    auto options = parseOptions(static_cast<int>(arguments.size()), arguments.data(), text, exitCode);
    if (message) *message = text;
    if (code) *code = exitCode;
    return options;
}

TEST(HostOptions, ReadsEveryOptionAndHandsThemOnThroughTheEnvironment) {
    const auto options = parse(
        {"--passport", "http://127.0.0.1:7100", "--account", "veteran", "--data-dir", "/tmp/d", "--size", "720x1280"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);
    EXPECT_EQ(
        options->environment(),
        (std::map<std::string, std::string>{
            {"YAV_ACCOUNT", "veteran"}, {"YAV_DATA_DIR", "/tmp/d"}, {"YAV_PASSPORT_URL", "http://127.0.0.1:7100"}}));
}

TEST(HostOptions, HelpAndFaultsEndTheProgram) {
    std::string message;
    int code = -1;
    EXPECT_FALSE(parse({"--help"}, &message, &code));
    EXPECT_EQ(code, 0);
    EXPECT_NE(message.find("--data-dir"), std::string::npos);
    for (const char* size : {"640", "0x960", "640x", "axb", "640x960x2"}) {
        EXPECT_FALSE(parse({"--size", size}, &message, &code)) << size;
        EXPECT_NE(code, 0) << size;
    }
    EXPECT_FALSE(parse({"--no-such-option"}, &message, &code));
    EXPECT_NE(code, 0);
}

TEST(HostOptions, TheDataDirectoryDefaultsToTheUsersDataFolder) {
    EXPECT_EQ(defaultDataDir("/x/data", "/home/p"), "/x/data/yav");
    EXPECT_EQ(defaultDataDir("", "/home/p"), "/home/p/.local/share/yav");
    EXPECT_EQ(defaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/yav");
}

TEST(DesignResolution, PicksTheTierByTheFramesHeight) {
    const struct {
        engine::Size frame;
        const char* dir;
        engine::Size resource;
        engine::Size design;
        float scale;
        float widthFactor;
    } cases[] = {
        // 1280 is not above 1280: the second tier, at the frame's own size, its factors halved.
        {{720, 1280}, "resources-iphonehd", {720, 1280}, {320, 568}, 2.25f, 2.25f / 2},
        {{1536, 2048}, "resources-iphonehd", {640, 2048 * (640.0f / 1536)}, {320, 426}, 2, 1},
        {{320, 480}, "resources-iphone", {320, 480}, {320, 480}, 1, 1},
        {{480, 800}, "resources-iphonehd", {480, 800}, {320, 533}, 1.5f, 0.75f},
    };
    for (const auto& c : cases) {
        const DesignResolution chosen = DesignResolution::forFrame(c.frame);
        EXPECT_EQ(chosen.getActualResource().directory(), c.dir) << c.frame.height;
        EXPECT_FLOAT_EQ(chosen.getActualResource().size.width, c.resource.width) << c.frame.height;
        EXPECT_FLOAT_EQ(chosen.getActualResource().size.height, c.resource.height) << c.frame.height;
        EXPECT_EQ(chosen.getDesignResolutionSize(), c.design) << c.frame.height;
        EXPECT_FLOAT_EQ(chosen.getContentScaleFactor(), c.scale) << c.frame.height;
        EXPECT_FLOAT_EQ(chosen.getContentWidthScaleFactor(), c.widthFactor) << c.frame.height;
    }
    const DesignResolution tall = DesignResolution::forFrame({720, 1280});
    EXPECT_FLOAT_EQ(tall.getContentHeightScaleFactor(), 1280.0f / 568 / 2);
}

TEST(EnterHelper, KeepsOneValuePerScreenUntilItIsRemoved) {
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), EnterHelper::kNoValue);
    EXPECT_TRUE(EnterHelper::setArgForNodeName("AllianceMissionLayer", 1));
    EXPECT_EQ(EnterHelper::getArgForNodeName("AllianceMissionLayer"), 1);  // reading leaves it
    EXPECT_EQ(EnterHelper::getArgForNodeName("AllianceMissionLayer"), 1);
    EnterHelper::setArgForNodeName("AllianceMissionLayer", 2);
    EXPECT_EQ(EnterHelper::getArgForNodeName("AllianceMissionLayer"), 2);
    EnterHelper::resetArgName("AllianceMissionLayer");
    EXPECT_EQ(EnterHelper::getArgForNodeName("AllianceMissionLayer"), EnterHelper::kNoValue);
    EnterHelper::setArgForNodeName("EliteLayer", 1);
    EnterHelper::resetEnterArgsMap();
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), EnterHelper::kNoValue);
}

class Launch : public shell::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // Start-up sets the search paths afresh: the silent track is named by its full path.
        AudioManager::sharedAudioManager().setBgAudio((test::scratchDir() / "music/backgroud/happybg1.wav").string());
    }
};

TEST_F(Launch, StartsOnceAndKeepsADatabaseThatIsThere) {
    const std::string writable = (test::scratchDir() / "data").string() + "/";
    engine::fileUtils().setWritablePath(writable);
    GameApplication& application = GameApplication::sharedApplication();
    EXPECT_TRUE(application.applicationDidFinishLaunching());

    const std::string dir = DesignResolution::sharedDesignResolution().getActualResource().directory();
    EXPECT_EQ(dir, "resources-iphone");  // the headless window is 320 x 480
    EXPECT_EQ(YavFileUtils::sharedYavFileUtils().getWriteablePath(), writable + dir + "/");
    EXPECT_TRUE(std::filesystem::is_directory(writable + dir));
    EXPECT_EQ(engine::fileUtils().searchPaths(),
              (std::vector<std::string>{writable + dir + "/", writable + "ccbi/", writable, dir + "/", "ccbi/"}));
    EXPECT_FLOAT_EQ(engine::director().frameInterval(), GameApplication::kFrameInterval);
    const auto database = std::filesystem::path(writable) / "yav_1.0.4.data";
    EXPECT_GT(std::filesystem::file_size(database), 0u);
    EXPECT_TRUE(byScript.empty());  // the launcher is the first screen: no script is needed for it

    std::filesystem::resize_file(database, 3);  // as though an update had written its own
    std::vector<std::string> foreground;
    observers.add(GameApplication::kComeToForeground, [&foreground] { foreground.push_back("again"); });
    EXPECT_TRUE(application.applicationDidFinishLaunching());
    application.contextRecreated();
    EXPECT_EQ(std::filesystem::file_size(database), 3u);
    EXPECT_TRUE(byScript.empty());
    EXPECT_EQ(foreground.size(), 1u);
}

TEST_F(Launch, TheGameManagersBoxesAreMessageBoxesOnTheRunningScene) {
    scenes({scene_id::kLauncher});
    engine::fileUtils().setWritablePath((test::scratchDir() / "data").string() + "/");
    GameApplication::sharedApplication().applicationDidFinishLaunching();
    app.step();

    engine::post("GAME_EXIT_MAKESURE");
    auto* box = engine::director().runningScene()->childByTag<MessageBoxLayer>(GameManager::kExitBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "确定要离开游戏吗?");
    EXPECT_EQ(box->shownForm(), MessageBoxLayer::kTwoButtons);
    app.step(10);
    box->getConfirmMenuItem()->activate();
    EXPECT_TRUE(engine::director().hasEnded());
}

TEST_F(Launch, APowerChangeAndAPrizePushShowTheirPanelsOnTheRunningScene) {
    scenes({scene_id::kLauncher});
    engine::fileUtils().setWritablePath((test::scratchDir() / "data").string() + "/");
    GameApplication::sharedApplication().applicationDidFinishLaunching();
    app.step();
    engine::Node& scene = *engine::director().runningScene();

    Player& player = *Player::sharedPlayer();
    player.getOldPlayerAddition() = playerAddition{.hp = 100, .attack = 10};
    player.getPlayerAddition() = playerAddition{.hp = 100, .attack = 15};
    engine::post("POWER_CHANGED");
    EXPECT_NE(scene.childByTag(dv::kChangePanelTag), nullptr);

    SCmd600 push;
    push.type = 0;
    push.prizeRow.resourceInfo.silver = 500;
    engine::post("-600", push);
    EXPECT_NE(scene.childByTag(dv::kPrizeTag), nullptr);
}

TEST_F(Launch, PausesInTheBackground) {
    GameApplication& application = GameApplication::sharedApplication();
    engine::fileUtils().setWritablePath((test::scratchDir() / "data").string() + "/");
    application.applicationDidFinishLaunching();
    app.goToBackground();
    EXPECT_TRUE(engine::director().isPaused());
    app.comeToForeground();
    EXPECT_FALSE(engine::director().isPaused());
}

}  // namespace
