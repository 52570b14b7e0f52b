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
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(engine::audio().isMusicPlaying());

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
    EXPECT_TRUE(test::complained("music/effect/msg.mp3"));
}

TEST_F(Tracks, VolumesGoToTheEngine) {
    audio.setMusicVol(0.3f);
    audio.setEffectVol(2);
    EXPECT_FLOAT_EQ(audio.getMusicVol(), 0.3f);
    EXPECT_FLOAT_EQ(audio.getEffectVol(), 1.0f);
}

}  // namespace
