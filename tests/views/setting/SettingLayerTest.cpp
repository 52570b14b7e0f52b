/*
 * Works the settings popup by direct calls and by the player's own touches, and checks what
 * reaches the audio manager, the settings file, the observers and the server. Requests are read
 * from the driver, and the contact reply is posted by hand. The settings and the platform type are
 * shared by the whole process, so the fixture restores the type and removes the switch around each
 * test. Several checks open the settings file a second time, to see what was written and not what
 * is in memory.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/input/Touch.h"
#include "engine/settings/Settings.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Missions.h"
#include "platform/PlatformIntergration.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/setting/SettingLayer.h"

namespace {

class SettingLayerTest : public testing::Test {
protected:
    SettingLayerTest() {
        // Where a restart finds them.
        std::filesystem::create_directories(engine::settings().file().parent_path());
        // Removed before each test too, so the switch starts as never stored, whatever ran
        // earlier.
        engine::settings().remove(kShowOtherPlayer);
        platformType = PlatformIntergration::getInstance()->getPlatformType();
    }
    ~SettingLayerTest() override {
        engine::settings().remove(kShowOtherPlayer);
        PlatformIntergration::getInstance()->setPlatformType(platformType);
    }

    // One reply for several tests, which look for these very texts on the screen.
    static SCmd220 contact() {
        SCmd220 reply;
        reply.contactQq = "800012345";
        reply.contactPhone = "400-820-1234";
        reply.contactOfficialWebsite = "www.taoyuan.example";
        return reply;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    int platformType = 0;
};

TEST_F(SettingLayerTest, EachOpeningAsksForTheContactsAndTheSlidersKeepTheVolumes) {
    AudioManager& audio = AudioManager::sharedAudioManager();
    audio.setMusicVol(0.3f);
    // Any type but the built-in one would do here: on the built-in platform the QQ number isn't
    // shown.
    PlatformIntergration::getInstance()->setPlatformType(1);
    screens().open("setting");
    driver.step();
    SettingLayer* layer = nullptr;
    // Opening by name gives no pointer back, so the popup is looked for among the scene's
    // children.
    for (const auto& child : scene.children())
        if (auto* found = dynamic_cast<SettingLayer*>(child.get())) layer = found;
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->zOrder(), SettingLayer::kZOrder);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{220});
    ASSERT_TRUE(layer->slider(SettingLayer::kMusicTag));
    ASSERT_TRUE(layer->slider(SettingLayer::kEffectTag));
    // The slider counts in tenths of the volume: 0.3 stands at 3, and setting it to 5 below gives
    // 0.5.
    EXPECT_FLOAT_EQ(layer->slider(SettingLayer::kMusicTag)->value(), 3);

    engine::post(SCmd220::kNotification, contact());
    driver.step();
    EXPECT_TRUE(driver.shows("800012345"));
    EXPECT_TRUE(driver.shows("400-820-1234"));
    EXPECT_TRUE(driver.shows("www.taoyuan.example"));
    // The contacts are also kept in static fields, which is why they can be read after the popup
    // has closed.
    EXPECT_EQ(SettingLayer::setting_contact_phone, "400-820-1234");

    layer->slider(SettingLayer::kMusicTag)->setValue(5);
    layer->slider(SettingLayer::kEffectTag)->setValue(10);
    EXPECT_FLOAT_EQ(audio.getMusicVol(), 0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectVol(), 1.0f);
    // Kept where a restart reads them.
    engine::Settings reread(engine::settings().file());
    EXPECT_FLOAT_EQ(reread.getFloat("musicVol"), 0.5f);
    EXPECT_FLOAT_EQ(reread.getFloat("effectVol"), 1.0f);

    layer->onMissionPanelClose(nullptr);
    driver.step();
    EXPECT_EQ(SettingLayer::setting_contact_qq, "800012345") << "the contacts outlive the popup";
}

TEST_F(SettingLayerTest, ClosingTakesThePopupOffBeforeItsClickAndLeavesItsControlsAtRest) {
    auto layer = SettingLayer::createSelf(&scene, true);
    driver.step();
    // Forgets earlier sounds, so the click of the close button is the one left to find.
    driver.clearSounds();
    std::vector<engine::TouchNode*> controls;
    for (const char* name : {"mMissionPanelCloseMenu", "mAccountButtom", "mFanKuiButtom", "mShowOtherPlayerButton"})
        controls.push_back(dynamic_cast<engine::TouchNode*>(layer->boundMember(name)));
    controls.push_back(layer->slider(SettingLayer::kMusicTag));
    controls.push_back(layer->slider(SettingLayer::kEffectTag));
    for (engine::TouchNode* control : controls) {
        ASSERT_TRUE(control);
        EXPECT_EQ(control->touchPriority(), SettingLayer::kTouchPriority);
    }

    // 99 can't be mistaken for a real count: if the exit callback never runs, the check for 0
    // fails.
    size_t soundsWhenGone = 99;
    layer->atExit([&] { soundsWhenGone = driver.sounds().size(); });
    layer->onMissionPanelClose(nullptr);
    EXPECT_EQ(layer->parent(), nullptr);
    EXPECT_EQ(soundsWhenGone, 0u) << "the popup is gone before its click sounds";
    EXPECT_EQ(driver.sounds(), std::vector<std::string>{"music/effect/click.mp3"});
    // Closing also puts the touch priority of all six controls back to the resting value.
    for (engine::TouchNode* control : controls) EXPECT_EQ(control->touchPriority(), SettingLayer::kRestingPriority);
}

TEST_F(SettingLayerTest, ThePlayersTouchesWorkTheControlsAndNothingBelowHearsThem) {
    struct Below : engine::TouchHandler {
        int heard = 0;
        // The comma operator counts the touch and then returns true, so this handler claims every
        // touch it hears.
        bool onTouchBegan(const engine::Touch&) override { return ++heard, true; }
    } below;
    engine::touchDispatcher().add(&below, 0, true);
    AudioManager& audio = AudioManager::sharedAudioManager();
    audio.setMusicVol(0);
    auto layer = SettingLayer::createSelf(&scene, true);
    driver.step();

    // Dragged from its left end to its right end, the music slider turns the music up all the way.
    const engine::Rect track = layer->slider(SettingLayer::kMusicTag)->worldBox();
    const float y = track.origin.y + track.size.height / 2;
    // One unit in from each end keeps both points inside the track, so the volume ends close to 1;
    // the tolerance of 0.02 allows for that.
    driver.drag({track.origin.x + 1, y}, {track.origin.x + track.size.width - 1, y});
    EXPECT_NEAR(audio.getMusicVol(), 1, 0.02f);
    EXPECT_NEAR(engine::Settings(engine::settings().file()).getFloat("musicVol"), audio.getMusicVol(), 1e-4f);

    ASSERT_TRUE(driver.tapMember("mShowOtherPlayerButton"));
    EXPECT_FALSE(layer->boundMember("mCheckedPlayerShowSprite")->isVisible());
    driver.tapAt({5, 5});
    EXPECT_EQ(below.heard, 0) << "the popup swallows every touch";

    // The same point is tapped again without the popup. Now the handler hears it, so the 0 above
    // was the popup's doing and not a handler that never works.
    layer->removeFromParent();
    driver.tapAt({5, 5});
    EXPECT_EQ(below.heard, 1);
    // The handler is a local object and has to leave the dispatcher before it goes out of scope.
    engine::touchDispatcher().remove(&below);
}

TEST_F(SettingLayerTest, TheOtherPlayersSwitchStartsOnAndIsStoredAndToldWhenFlipped) {
    std::vector<bool> told;
    engine::Observers heard;
    // told is declared before the observers, so it outlives the callback that writes to it.
    heard.add(kShowOtherPlayer, [&told](bool show) { told.push_back(show); });
    auto layer = SettingLayer::createSelf(&scene, true);
    driver.step();
    engine::Node* tick = layer->boundMember("mCheckedPlayerShowSprite");
    EXPECT_TRUE(tick->isVisible()) << "never stored reads as shown";

    layer->showOtherPlayer(nullptr);
    EXPECT_FALSE(tick->isVisible());
    // The fallback is true, so only a stored false can pass here.
    EXPECT_FALSE(engine::Settings(engine::settings().file()).getBool(kShowOtherPlayer, true));
    layer->showOtherPlayer(nullptr);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));

    // Stored before the second popup is built, which has to read it and start with the tick
    // hidden.
    engine::settings().setBool(kShowOtherPlayer, false);
    auto again = SettingLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_FALSE(again->boundMember("mCheckedPlayerShowSprite")->isVisible());
}

TEST_F(SettingLayerTest, TheBuiltInPlatformShowsNoQQAndTheButtonsPostTheirRequests) {
    GameConfig::sharedGameConfig().initConstantsMap();
    PlatformIntergration::getInstance()->setPlatformType(SettingLayer::kBuiltInPlatform);
    auto layer = SettingLayer::createSelf(&scene, true);
    driver.step();
    engine::post(SCmd220::kNotification, contact());
    driver.step();
    EXPECT_FALSE(driver.shows("800012345"));
    // The popup shows this text in place of the number, although the reply carried one.
    EXPECT_TRUE(driver.shows("暂无"));

    std::vector<std::string> heard;
    engine::Observers observers;
    observers.add(platform_notice::kOpenUrlByWebView, [&heard](const std::string& url) { heard.push_back(url); });
    observers.add(platform_notice::kRelogin, [&heard] { heard.push_back("relogin"); });
    ASSERT_TRUE(driver.tap("意见反馈"));
    ASSERT_TRUE(driver.tap("切换账号"));
    // Both buttons write into one list, so the places checked below also prove the order of the
    // taps. Stopping here on a wrong size keeps the indexing in range.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "http://127.0.0.1:7100/feedback");
    EXPECT_EQ(heard[1], "relogin");

    std::vector<int> ran;
    // The runner records the scene id instead of running the scene, so the popup under test stays
    // where it is.
    screens().setSceneRunner([&ran](int id, bool) { ran.push_back(id); });
    layer->onChangeUser(nullptr);
    EXPECT_EQ(ran, std::vector<int>{scene_id::kLogin}) << "changing the user goes back to the login scene";
}

}  // namespace
