/*
 * Checks the way from the command line to the first screen: the host's options, the choice of
 * picture set and design size, the values passed to screens, and the launch itself. The launch
 * tests start the application in a scratch directory, step a frame so that a scene is running,
 * then post notifications or server messages and look for the panels that the game manager puts on
 * that scene. Each needs the writable path set before the launch, since the directories and the
 * database are made under it.
 */
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

#include "app/DesignResolution.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "data/model/Player.h"
#include "engine/audio/Audio.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/view/View.h"
#include "host/Options.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/System.h"
#include "platform/Device.h"
#include "services/config/Layout.h"
#include "services/utils/YavFileUtils.h"
#include "tests/app/Shell.h"
#include "tests/support/Openers.h"
#include "views/common/LevelUpEffectLayer.h"
#include "views/common/PrizeLayer.h"
#include "views/common/PropItemInfoNode.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/mission/MissionDayLayer.h"
#include "views/paoding/RobMaterialListLayer.h"
#include "views/recharge/RechargeLayer.h"

namespace {

// Puts a program name in front, as argv has one, so callers list the options alone. The text and
// the exit code are copied out just to callers that ask for them.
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
    // One fault a size: no separator, a width of zero, no height, letters for numbers, and a third
    // number. parse starts its code at 0 for each call, so a nonzero code belongs to that size.
    for (const char* size : {"640", "0x960", "640x", "axb", "640x960x2"}) {
        EXPECT_FALSE(parse({"--size", size}, &message, &code)) << size;
        EXPECT_NE(code, 0) << size;
    }
    EXPECT_FALSE(parse({"--no-such-option"}, &message, &code));
    EXPECT_NE(code, 0);
}

TEST(HostOptions, TheDataDirectoryDefaultsToTheUsersDataFolder) {
    // The first argument is the data folder and the second the home directory. An empty folder
    // counts as unset, just like a null one.
    EXPECT_EQ(defaultDataDir("/x/data", "/home/p"), "/x/data/yav");
    EXPECT_EQ(defaultDataDir("", "/home/p"), "/home/p/.local/share/yav");
    EXPECT_EQ(defaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/yav");
}

TEST(DesignResolution, ShowsEitherPictureSetAtTheDesignSizeWhateverTheWindow) {
    // The sharper set is drawn at twice the design size: its content scale must be 2 at every window, else its
    // pictures show at 2 x 320 / width (1.8 times too large at 360 wide). Widgets that scale their pictures by the
    // width and height factors then leave them at one.
    const struct {
        engine::Size frame;
        const char* dir;
        engine::Size design;
    } cases[] = {
        {{240, 320}, "resources-iphone", {320, 426}},
        {{320, 480}, "resources-iphone", {320, 480}},
        {{360, 640}, "resources-iphonehd", {320, 568}},
        {{480, 800}, "resources-iphonehd", {320, 533}},  // 800 is above 480: the fourth tier
        {{640, 960}, "resources-iphonehd", {320, 480}},
        {{720, 1280}, "resources-iphonehd", {320, 568}},  // 1280 is not above 1280: the second tier
        {{720, 1600}, "resources-iphonehd", {320, 711}},
        {{768, 1024}, "resources-iphonehd", {320, 426}},
        {{1080, 1920}, "resources-iphonehd", {320, 568}},
        {{1536, 2048}, "resources-iphonehd", {320, 426}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.frame.width)) + "x" +
                     std::to_string(static_cast<int>(c.frame.height)));
        const DesignResolution chosen = DesignResolution::forFrame(c.frame);
        // Compared as a string_view, since == on two char pointers would compare addresses and not
        // the text.
        const bool sharp = std::string_view(c.dir) == "resources-iphonehd";
        EXPECT_EQ(chosen.getActualResource().directory(), c.dir);
        // The height is 320 x frame height / frame width with the fraction dropped: 720 x 1280
        // gives 568.89, so 568, and 480 x 800 gives 533.33, so 533.
        EXPECT_EQ(chosen.getDesignResolutionSize(), c.design);
        // The resource is the picture set's own width at the frame's shape.
        const float pictures = sharp ? 640 : 320;
        EXPECT_FLOAT_EQ(chosen.getActualResource().size.width, pictures);
        EXPECT_FLOAT_EQ(chosen.getActualResource().size.height, c.frame.height * pictures / c.frame.width);
        EXPECT_FLOAT_EQ(chosen.getContentScaleFactor(), sharp ? 2 : 1);
        EXPECT_FLOAT_EQ(chosen.getContentWidthScaleFactor(), 1);
        // The design height is rounded down, so the height factor is one or a hair above.
        EXPECT_GE(chosen.getContentHeightScaleFactor(), 1);
        // Rounding down loses less than one unit of a height that is at least 426 here, so the
        // factor stays below 1 + 1/426, about 1.0023, well inside this bound.
        EXPECT_LT(chosen.getContentHeightScaleFactor(), 1.01f);
    }
}

TEST(DesignResolution, TheLayoutFunctionsScaleByItsFactorsAndAPurgeChoosesAgain) {
    DesignResolution& design = DesignResolution::sharedDesignResolution();
    design.setContentWidthScaleFactor(0.5f);
    design.setContentHeightScaleFactor(2);
    // A choice made aside leaves the game's factors alone.
    DesignResolution::forFrame({720, 1280}).setContentWidthScaleFactor(3);
    const auto node = engine::make<engine::Node>();
    // Scales are multiplied by the factors and positions divided by them. A scale of 2 gives 2 x
    // 0.5 = 1 across and 2 x 2 = 4 down; the position below gives 10 / 0.5 = 20 and 10 / 2 = 5.
    fixContentScale(*node, 2);
    EXPECT_FLOAT_EQ(node->scaleX(), 1);
    EXPECT_FLOAT_EQ(node->scaleY(), 4);
    EXPECT_EQ(fixContentPosition({10, 10}), (engine::Size{20, 5}));

    DesignResolution::purge();
    // Fetched again after the purge, and the earlier reference is not used past this point. With
    // the width factor back at 1, a scale of 2 stays 2.
    const DesignResolution& again = DesignResolution::sharedDesignResolution();
    EXPECT_FLOAT_EQ(again.getContentWidthScaleFactor(), 1);
    fixContentWidthScale(*node, 2);
    EXPECT_FLOAT_EQ(node->scaleX(), 2);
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
    // Clears the whole map, where resetArgName above removes one name. The values are reached
    // through static calls, so whatever is left behind would be seen by later code in the same
    // process.
    EnterHelper::resetEnterArgsMap();
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), EnterHelper::kNoValue);
}

class Launch : public shell::Shell {
protected:
    void SetUp() override {
        // The base goes first because it names the background track by a relative path, which the
        // next statement has to override.
        Shell::SetUp();
        // Start-up sets the search paths afresh: the silent track is named by its full path.
        AudioManager::sharedAudioManager().setBgAudio((test::scratchDir() / "music/backgroud/happybg1.wav").string());
    }

    /// Starts the game on the first screen and gives the scene that runs.
    engine::Node& launchOnFirstScreen() {
        // The order matters: the launcher scene must be registered and the writable path set
        // before the launch uses them, and the step after it brings the scene on stage, so that
        // runningScene has something to give.
        scenes({scene_id::kLauncher});
        engine::fileUtils().setWritablePath((test::scratchDir() / "data").string() + "/");
        GameApplication::sharedApplication().applicationDidFinishLaunching();
        app.step();
        return *engine::director().runningScene();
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
    // Earlier paths win, so files in the writable directories are found ahead of those in the
    // package, and the directory for the chosen picture set ahead of the shared ones.
    EXPECT_EQ(engine::fileUtils().searchPaths(),
              (std::vector<std::string>{writable + dir + "/", writable + "ccbi/", writable, dir + "/", "ccbi/"}));
    EXPECT_FLOAT_EQ(engine::director().frameInterval(), GameApplication::kFrameInterval);
    const auto database = std::filesystem::path(writable) / "yav_1.0.4.data";
    EXPECT_GT(std::filesystem::file_size(database), 0u);
    EXPECT_TRUE(byScript.empty());  // the launcher is the first screen: no script is needed for it

    // Three bytes serve as a mark: if the second launch below wrote the database again, the size
    // would no longer be 3.
    std::filesystem::resize_file(database, 3);  // as though an update had written its own
    // A context made again has none of the pictures of the one before: each is uploaded again when next drawn, and
    // that is so by the time the foreground is told of.
    const engine::Ref<engine::Texture> picture = engine::textureCache().addImage("btn.png");
    ASSERT_NE(picture, nullptr);
    // Asking for the handle gets the picture uploaded for the current renderer. Without it the
    // picture would not be uploaded in the first place, and the false expected at the end would
    // prove nothing.
    ASSERT_NE(picture->handle(engine::currentView()->renderer().sdl()), nullptr);
    std::vector<bool> uploadedWhenTold;
    observers.add(GameApplication::kComeToForeground,
                  [&uploadedWhenTold, &picture] { uploadedWhenTold.push_back(picture->isUploaded()); });
    EXPECT_TRUE(application.applicationDidFinishLaunching());
    application.contextRecreated();
    EXPECT_EQ(std::filesystem::file_size(database), 3u);
    EXPECT_TRUE(byScript.empty());
    // One entry means that the foreground was announced once over both calls, and false that the
    // old upload had been forgotten by then.
    EXPECT_EQ(uploadedWhenTold, std::vector<bool>{false});
}

TEST_F(Launch, GoesOnInTheWritableDirectoryWhenTheGamesOwnCannotBeMade) {
    const std::string writable = (test::scratchDir() / "data").string() + "/";
    engine::fileUtils().setWritablePath(writable);
    // A plain file of that name keeps the directory from being created. The launch must still
    // succeed, with the writable directory itself as the game's path and the database placed
    // there.
    test::writeFile("data/resources-iphone", "a file where the directory would go");
    EXPECT_TRUE(GameApplication::sharedApplication().applicationDidFinishLaunching());
    EXPECT_EQ(YavFileUtils::sharedYavFileUtils().getWriteablePath(), writable);
    EXPECT_GT(std::filesystem::file_size(std::filesystem::path(writable) / "yav_1.0.4.data"), 0u);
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
    // The old and the new values differ in attack alone, 10 against 15, so there is a change for
    // the panel to show.
    player.getOldPlayerAddition() = playerAddition{.hp = 100, .attack = 10};
    player.getPlayerAddition() = playerAddition{.hp = 100, .attack = 15};
    engine::post("POWER_CHANGED");
    EXPECT_NE(scene.childByTag(dv::kChangePanelTag), nullptr);

    SCmd600 push;
    // The server's messages are posted under their number with a minus sign, SCmd600 as \"-600\".
    // Type 0 shows the prize as a panel; type 9, used further down, tells it in words.
    push.type = 0;
    push.prizeRow.resourceInfo.silver = 500;
    engine::post("-600", push);
    EXPECT_NE(scene.childByTag(dv::kPrizeTag), nullptr);
}

TEST_F(Launch, TheNotEnoughBoxIsOpenedWithTheServersMessage) {
    scenes({scene_id::kLauncher});
    engine::fileUtils().setWritablePath((test::scratchDir() / "data").string() + "/");
    GameApplication::sharedApplication().applicationDidFinishLaunching();
    app.step();
    std::vector<OpenArgs> asked;
    // Takes the place of the box's opener while this object lives and keeps the arguments, so the
    // test can read how the message was passed on without building the box.
    test::ScopedOpener notEnough("notEnough", [&asked](const OpenArgs& args) { asked.push_back(args); });
    engine::director().runningScene()->setTag(81);  // the strengthen scene takes every shortage to that box
    SCmd1 shortage;
    shortage.code = 20;
    shortage.content = "强化石不足";
    shortage.id = 3001;
    engine::post("-1", shortage);
    ASSERT_EQ(asked.size(), 1u);
    // The message's id goes through as the id, its code as the value and its content as the text.
    EXPECT_EQ(asked[0].id, 3001);
    EXPECT_EQ(asked[0].value, 20);
    EXPECT_EQ(asked[0].text, "强化石不足");
    EXPECT_EQ(asked[0].zOrder, 65400);
}

TEST_F(Launch, AnEnergyCardOfferedForLackOfEnergyOpensItsPanelAtTheCentre) {
    scenes({scene_id::kLauncher});
    engine::fileUtils().setWritablePath((test::scratchDir() / "data").string() + "/");
    GameApplication::sharedApplication().applicationDidFinishLaunching();
    app.step();
    // Two energy cards in the bag. The map's key and the row's playerPropId have to agree, here
    // both 77.
    Player::sharedPlayer()->getPlayerPropMap()[77] = playerProp{.playerPropId = 77, .propId = 9008, .propNum = 2};
    engine::Node& scene = *engine::director().runningScene();
    // A box that a screen had open already: pressing the card's box closes that box alone.
    const engine::Ref<MessageBoxLayer> earlier = MessageBoxLayer::createSelf(&scene, true);
    ASSERT_NE(earlier, nullptr);
    earlier->setTypeAndString(MessageBoxLayer::kTwoButtons, "确定要出售吗?");
    SCmd1 tired;
    tired.code = 3;
    engine::post("-1", tired);
    MessageBoxLayer* box = nullptr;
    // Both boxes are of the same class and on the same scene, so the new one is found by leaving
    // out the earlier one.
    for (const auto& child : scene.children()) {
        if (auto* found = dynamic_cast<MessageBoxLayer*>(child.get()); found && found != earlier.get()) box = found;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "体力不足,是否使用体力卡?");
    // Holds the box after the scene lets go of it; a bare pointer could not be asked for its
    // parent once the box is closed.
    const engine::Ref<MessageBoxLayer> pressed(box);
    app.step(10);
    box->getConfirmMenuItem()->activate();
    app.step();
    EXPECT_EQ(pressed->parent(), nullptr);
    EXPECT_EQ(earlier->parent(), &scene);
    PropItemInfoNode* panel = nullptr;
    for (const auto& child : scene.children()) {
        if (auto* found = dynamic_cast<PropItemInfoNode*>(child.get())) panel = found;
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nameLabel()->string(), "体力卡");
    EXPECT_EQ(panel->position(), (engine::Vec2{engine::winSize().width / 2, engine::winSize().height / 2}));
}

TEST_F(Launch, TheGameManagersScreensOpenOnTheRunningSceneAtTheirPlaces) {
    engine::Node& scene = launchOnFirstScreen();
    // The type arrives as an empty type_identity argument, which lets the call deduce T for the
    // lambda. The dynamic_cast picks the children of that class, or of one derived from it, in the
    // scene's own order.
    const auto shown = [&scene]<class T>(std::type_identity<T>) {
        std::vector<const engine::Node*> found;
        for (const auto& child : scene.children()) {
            if (dynamic_cast<const T*>(child.get())) found.push_back(child.get());
        }
        return found;
    };
    engine::post("RECHARGE");
    engine::post("RECHARGE");  // the open screen comes to the front again
    engine::post("MENU_ID_MISSION_DAY");
    engine::post("ROBMATERIAL");
    engine::post("LEVEL_UP", 0);
    const auto recharge = shown(std::type_identity<RechargeLayer>{});
    ASSERT_EQ(recharge.size(), 1u);
    EXPECT_EQ(recharge[0]->tag(), 123);  // its z order is the panel's own once it is on the stage
    const auto daily = shown(std::type_identity<MissionDayLayer>{});
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0]->zOrder(), 1000);
    EXPECT_EQ(shown(std::type_identity<RobMaterialListLayer>{}).size(), 1u);
    const auto effect = shown(std::type_identity<LevelUpEffectLayer>{});
    ASSERT_EQ(effect.size(), 1u);
    EXPECT_EQ(effect[0]->zOrder(), GameManager::kLevelUpZ);
    EXPECT_EQ(effect[0]->tag(), GameManager::kLevelUpTag);
}

TEST_F(Launch, AnArenaPrizeIsToldInWordsWithTheRankAndAShortPropThatTheShopSellsOffersToBuy) {
    engine::Node& scene = launchOnFirstScreen();
    const auto texts = [&scene] {
        std::vector<std::string> found;
        for (const auto& child : scene.children()) {
            if (auto* box = dynamic_cast<MessageBoxLayer*>(child.get())) found.push_back(box->text());
        }
        return found;
    };
    // The rank comes in a message of its own ahead of the prize, and has to be remembered: the
    // prize's text below names rank 3, which the prize message does not carry.
    SCmd451 rank;
    rank.arenaRankId = 3;
    engine::post("-451", rank);
    SCmd600 prize;
    prize.type = 9;
    prize.prizeRow.resourceInfo.silver = 500;
    // Two of prop 9008 on top of 500 silver: the text lists the silver first, then the prop by its
    // name and count, as 体力卡*2.
    prize.prizeRow.propInfoRow = {{9008, 2}};
    engine::post("-600", prize);
    SCmd1 shortage;
    // The same code 20 went to the notEnough opener on the scene tagged 81. On the first screen,
    // with a prop that the shop sells, it becomes an offer to buy.
    shortage.code = 20;
    shortage.id = 9008;  // the shop sells it
    engine::post("-1", shortage);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"竞技场排名第 3,获得奖励:银两*500、体力卡*2", "体力卡不足,是否花费黄金购买?"}));
}

TEST_F(Launch, HandsTheScheduledNotificationsOfThePackageToTheDevice) {
    // Makes sure that nothing was handed over before the launch, so that what is found afterwards
    // comes from it.
    ASSERT_EQ(LocalNotification::getInstance()->notifications(), nullptr);
    launchOnFirstScreen();
    const engine::Value::Dictionary* notifications = LocalNotification::getInstance()->notifications();
    ASSERT_NE(notifications, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, notification] : *notifications) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"energy", "evening"}));
}

TEST_F(Launch, PausesInTheBackground) {
    GameApplication& application = GameApplication::sharedApplication();
    engine::fileUtils().setWritablePath((test::scratchDir() / "data").string() + "/");
    application.applicationDidFinishLaunching();
    // The music has to be playing first, or the silence expected in the background would prove
    // nothing. The return must undo both effects, the paused director and the stopped music.
    ASSERT_TRUE(engine::audio().isMusicPlaying());
    app.goToBackground();
    EXPECT_TRUE(engine::director().isPaused());
    EXPECT_FALSE(engine::audio().isMusicPlaying());
    app.comeToForeground();
    EXPECT_FALSE(engine::director().isPaused());
    EXPECT_TRUE(engine::audio().isMusicPlaying());
}

}  // namespace
