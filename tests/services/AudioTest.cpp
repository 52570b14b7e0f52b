/*
 * Checks the shared AudioManager's music, effects and volumes against what the shared
 * engine::audio() reports. The fixture writes silent sound files into a scratch package and points
 * four music tracks at them before a test body runs. The tests then call the manager and read the
 * outcome from its getters, from the engine's playing state, from the list of noted effects or
 * from logged complaints.
 */
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "services/audio/AudioManager.h"
#include "tests/services/Files.h"

namespace {

class Tracks : public testing::Test {
protected:
    void SetUp() override {
        // The mixer reads music by its name's extension, and the tracks of the sample pack are not ours to build.
        for (const char* track : {"happybg1", "war1", "mingqilianyi", "xxz"})
            test::writeFile(std::string("pack/music/backgroud/") + track + ".wav", test::silentWav());
        test::usePackage(test::scratchDir() / "pack");
        // These two checks need a manager that still holds its defaults, so the .wav paths set
        // below must not carry over from one test to the next.
        EXPECT_EQ(audio.getBgAudio(), "music/backgroud/happybg1.mp3");
        EXPECT_EQ(audio.getFightAudio(), "music/backgroud/war1.mp3");
        audio.setBgAudio("music/backgroud/happybg1.wav");
        audio.setFightAudio("music/backgroud/war1.wav");
        audio.setBeautyAudio("music/backgroud/mingqilianyi.wav");
        audio.setCountryAudio("music/backgroud/xxz.wav");
    }
    AudioManager& audio = AudioManager::sharedAudioManager();
};

TEST_F(Tracks, AskingForTheCurrentTrackChangesNothing) {
    EXPECT_EQ(audio.getCurrentAudio(), "");
    audio.runBgMusic();
    EXPECT_EQ(audio.getCurrentAudio(), "music/backgroud/happybg1.wav");
    EXPECT_TRUE(engine::audio().isMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.runBgMusic();  // not restarted, so still paused
    EXPECT_FALSE(engine::audio().isMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(engine::audio().isMusicPlaying());
    // Resuming music that already plays must leave it playing.
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(engine::audio().isMusicPlaying());

    // The pause belongs to the old track: asking for a different one has to start it playing,
    // where asking for the same one above left it paused.
    audio.pauseBackgroundMusic();
    audio.runFightMusic();  // another track starts, playing
    EXPECT_EQ(audio.getCurrentAudio(), "music/backgroud/war1.wav");
    EXPECT_TRUE(engine::audio().isMusicPlaying());
    audio.runCountryMusic();
    audio.runBeautyMusic();
    EXPECT_EQ(audio.getCurrentAudio(), "music/backgroud/mingqilianyi.wav");
}

TEST_F(Tracks, EffectsAreFoundThroughTheSearchPaths) {
    for (int touch = 10; touch <= 15; ++touch)
        test::writeFile("pack/music/effect/beauty/touch_" + std::to_string(touch) + ".mp3", test::silentWav());
    test::writeFile("pack/music/effect/click.mp3", test::silentWav());
    test::usePackage(test::scratchDir() / "pack");
    audio.buttonEffect();
    for (int i = 0; i < 20; ++i) audio.beautyTouchEffect(i);  // each of touch_10 to touch_15 exists: no complaint
    audio.message();
    // No file was written for this effect, so the lookup has to fail with a complaint that names
    // the path.
    EXPECT_TRUE(test::complained("music/effect/msg.mp3"));
}

TEST_F(Tracks, EachNamedEffectPlaysItsOwnFile) {
    engine::audio().noteEffects(true);
    const std::pair<void (AudioManager::*)(), const char*> effects[] = {
        {&AudioManager::buttonEffect, "music/effect/click.mp3"},
        {&AudioManager::levelUpEffect, "music/effect/palace_up.mp3"},
        {&AudioManager::pickUpSilverEffect, "music/effect/pickup_coin.mp3"},
        {&AudioManager::strengthenEffect, "music/effect/qianghua.mp3"},
        {&AudioManager::makeItem, "music/effect/makeitem.mp3"},
        {&AudioManager::skillUp, "music/effect/skillup.mp3"},
        {&AudioManager::techUp, "music/effect/techup.mp3"},
        {&AudioManager::message, "music/effect/msg.mp3"},
        {&AudioManager::guanzhiup, "music/effect/guanzhiup.mp3"},
        {&AudioManager::getmoney, "music/effect/getmoney.mp3"},
    };
    // Collects all 17 files the test can ask for: one excited sound, six touches and the ten named
    // effects.
    std::vector<std::string> files{"music/effect/beauty/excited_10.mp3"};
    for (int n = 10; n <= 15; ++n) files.push_back("music/effect/beauty/touch_" + std::to_string(n) + ".mp3");
    for (const auto& [play, file] : effects) files.emplace_back(file);
    for (const auto& file : files) test::writeFile("pack/" + file, test::silentWav());
    test::usePackage(test::scratchDir() / "pack");
    for (const auto& [play, file] : effects) {
        engine::audio().clearNotedEffects();
        // Through the manager itself: the undefined-behaviour sanitizer takes a member-pointer call through the
        // fixture's reference for one on a null fixture.
        std::invoke(play, AudioManager::sharedAudioManager());
        // Comparing the whole list also catches an effect that plays twice or brings a second
        // sound along.
        EXPECT_EQ(engine::audio().notedEffects(), std::vector<std::string>{file});
    }
    engine::audio().clearNotedEffects();
    audio.beautyExcitedEffect(3);
    EXPECT_EQ(engine::audio().notedEffects(), std::vector<std::string>{"music/effect/beauty/excited_10.mp3"});

    // Whatever the beauty, a touch is one of six sounds, and in time each of them.
    std::set<std::string> touches;
    // If the six sounds are picked evenly, the chance that 300 touches miss one of them is about 6
    // * (5/6)^300, or 1e-23, so the set comparison below does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        engine::audio().clearNotedEffects();
        audio.beautyTouchEffect(i % 40);
        // An ASSERT, because front() below is undefined on an empty list.
        ASSERT_EQ(engine::audio().notedEffects().size(), 1u);
        touches.insert(engine::audio().notedEffects().front());
    }
    std::set<std::string> expected;
    for (int n = 10; n <= 15; ++n) expected.insert("music/effect/beauty/touch_" + std::to_string(n) + ".mp3");
    EXPECT_EQ(touches, expected);
    // The engine's audio object outlives this test, so noting is switched off again.
    engine::audio().noteEffects(false);
}

TEST_F(Tracks, VolumesGoToTheEngine) {
    audio.setMusicVol(0.3f);
    // Above the range on purpose: 2 has to come back as 1.0 below, while 0.3 passes through
    // unchanged.
    audio.setEffectVol(2);
    EXPECT_FLOAT_EQ(audio.getMusicVol(), 0.3f);
    EXPECT_FLOAT_EQ(audio.getEffectVol(), 1.0f);
}

}  // namespace
