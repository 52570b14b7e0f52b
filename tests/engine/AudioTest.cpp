/*
 * Plays small sounds, built in memory and written to a scratch directory, through the real mixer,
 * and compares what Audio reports with what SDL_mixer itself says. Besides playing, pausing and
 * volumes, the tests look at sounds that are missing or cut short and at a machine without an
 * audio device, where the game has to go on.
 */
#include <cmath>
#include <cstdlib>
#include <limits>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/files/FileUtils.h"
#include "tests/support/Support.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A tenth of a second of a quiet tone, as 16-bit mono PCM.
std::string toneWav() {
    // 2205 samples of two bytes make 4410 bytes of sound after a header of 44.
    constexpr uint32_t kRate = 22050, kSamples = kRate / 10;
    std::string wav;
    auto put = [&](uint32_t value, int bytes) {
        // Lowest byte first, as WAV files want it, whatever the byte order of the machine.
        for (int byte = 0; byte < bytes; ++byte) wav += static_cast<char>(value >> (8 * byte) & 0xff);
    };
    wav += "RIFF";
    // The size counts what follows it: 36 bytes of header, then the samples.
    put(36 + kSamples * 2, 4);
    wav += "WAVEfmt ";
    // The format block: its length of 16 bytes, PCM, one channel, the rate, bytes per second,
    // bytes per sample and bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(kSamples * 2, 4);
    for (uint32_t n = 0; n < kSamples; ++n) put(static_cast<uint16_t>(3000 * std::sin(n * 0.1)), 2);
    return wav;
}

// Silent MPEG 1 layer III frames of 128 kbit/s at 44.1 kHz, 417 bytes each, after a tag that says nothing.
std::string silentMp3(int frames) {
    // The length is given because the text contains zero bytes, at the first of which it would
    // otherwise end.
    std::string mp3("ID3\x04\0\0\0\0\0\0", 10);
    for (int i = 0; i < frames; ++i) mp3 += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    return mp3;
}

class AudioTest : public testing::Test {
protected:
    // Sounds are then found by the same relative names under which the tests write them.
    void SetUp() override { fileUtils().setResourceRoot(test::scratchDir()); }
};

TEST_F(AudioTest, MusicLoopsPausesAndResumesAtItsVolume) {
    Audio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.setMusicVolume(0.5f);
    test::writeFile("sound/music.wav", toneWav());
    audio.playMusic("sound/music.wav");
    EXPECT_TRUE(audio.isMusicPlaying());
    // A volume of -1 asks the mixer without changing anything; half of its maximum shows that a
    // volume set before the music started is applied to it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // The music is paused and not ended: isMusicPlaying alone is false in both cases.
    EXPECT_TRUE(Mix_PausedMusic());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();  // nothing to resume
    EXPECT_FALSE(audio.isMusicPlaying());
}

// The id of an effect is also the mixer's channel number, so the test can put its questions to
// SDL_mixer directly.
TEST_F(AudioTest, EffectsPlayFromTheirPreloadAtTheEffectsVolume) {
    Audio audio;
    test::writeFile("sound/click.wav", toneWav());
    const std::string click = "sound/click.wav";
    audio.preloadEffect(click);
    fs::remove(test::scratchDir() / click);  // played from memory from now on
    audio.setEffectsVolume(0.25f);
    const int id = audio.playEffect(click, true);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    EXPECT_EQ(Mix_Volume(id, -1), MIX_MAX_VOLUME / 4);
    // The mixer marks a pause with the milliseconds since start, so one in the first millisecond would not show.
    ASSERT_TRUE(test::eventually([] { return SDL_GetTicks64() > 0; }));
    audio.pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(id));
    audio.resumeAllEffects();
    EXPECT_FALSE(Mix_Paused(id));
    audio.stopEffect(id);
    EXPECT_FALSE(audio.isEffectPlaying(id));

    const int again = audio.playEffect(click, true);
    // Unloading also stops the effect where it is still playing, since the mixer must not read
    // samples that have been freed. The next play has to go back to the file, which was removed
    // above.
    audio.unloadEffect(click);
    EXPECT_FALSE(audio.isEffectPlaying(again));
    EXPECT_EQ(audio.playEffect(click), -1);  // now it is missing
    EXPECT_TRUE(test::complained("click.wav"));
}

TEST_F(AudioTest, VolumesStayBetweenZeroAndOne) {
    Audio audio;
    // Not a number needs a case of its own: comparisons with it are false, so a plain clamp would
    // let it through. It counts as silence.
    for (const auto& [given, kept] :
         {std::pair{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        audio.setMusicVolume(given);
        audio.setEffectsVolume(given);
        EXPECT_EQ(audio.musicVolume(), kept);
        EXPECT_EQ(audio.effectsVolume(), kept);
    }
}

// The list holds what was asked for and not what was heard, so a missing sound has its place in
// it. Clearing empties the list but leaves the noting on; turning it off keeps later effects out.
TEST_F(AudioTest, EffectsAreNotedInOrderOnlyWhileNotingIsOn) {
    Audio audio;
    test::writeFile("sound/click.wav", toneWav());
    audio.playEffect("sound/click.wav");
    EXPECT_TRUE(audio.notedEffects().empty()) << "a player's game notes nothing";
    audio.noteEffects(true);
    audio.playEffect("sound/click.wav");
    audio.playEffect("sound/none.wav");  // asked for, though it cannot play
    audio.playEffect("sound/click.wav");
    EXPECT_EQ(audio.notedEffects(), (std::vector<std::string>{"sound/click.wav", "sound/none.wav", "sound/click.wav"}));
    EXPECT_TRUE(test::complained("sound/none.wav"));
    audio.clearNotedEffects();
    EXPECT_TRUE(audio.notedEffects().empty());
    audio.noteEffects(false);
    audio.playEffect("sound/click.wav");
    EXPECT_TRUE(audio.notedEffects().empty());
}

TEST_F(AudioTest, AMissingOrBrokenSoundIsOneComplaintWithItsName) {
    Audio audio;
    // 20 bytes end right after the length of the format block, before the format itself.
    test::writeFile("broken.wav", toneWav().substr(0, 20));
    test::writeFile("broken.ogg", "OggS but not really");
    test::writeFile("cut.wav", toneWav().substr(0, 2000));  // the header promises more samples than follow
    // 3000 bytes are the tag of 10, seven whole frames of 417 and 71 bytes of the eighth.
    test::writeFile("cut.mp3", silentMp3(20).substr(0, 3000));
    test::writeFile("whole.mp3", silentMp3(20));
    // The uncut file plays, so the refusal of cut.mp3 below is due to the cut and not to the way
    // these frames are made.
    EXPECT_GE(audio.playEffect("whole.mp3"), 0);
    // The second round asks for the same sounds again and must add no further complaints; a game
    // would otherwise fill its log with one bad file.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(audio.playEffect("absent.wav"), -1);
        EXPECT_EQ(audio.playEffect("broken.wav"), -1);
        EXPECT_EQ(audio.playEffect("cut.wav"), -1);
        EXPECT_EQ(audio.playEffect("cut.mp3"), -1);
        audio.playMusic("cut.mp3");
        EXPECT_FALSE(audio.isMusicPlaying());
        audio.playMusic("absent.mp3");
        audio.playMusic("broken.ogg");
        EXPECT_FALSE(audio.isMusicPlaying());
    }
    EXPECT_TRUE(test::complained("cut.wav"));
    EXPECT_TRUE(test::complained("sound cut.mp3: the file ends within a frame"));  // once, for the music too
    for (const char* name : {"missing sound", "cannot play sound", "missing music", "cannot play music"}) {
        EXPECT_TRUE(test::complained(name)) << name;
        // The first question has taken the complaint away, so another one could only come from the
        // second round.
        EXPECT_FALSE(test::complained(name)) << name << " twice";
    }
}

// Without a device effects give -1, while the music still keeps its state of playing or paused, so
// that code asking for it behaves as usual.
TEST_F(AudioTest, WithNoDeviceAtAllEverythingGoesOnQuietly) {
    const std::string driver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio audio;
    // The driver is chosen when Audio is constructed, so the setting can be put back at once and
    // later tests get the usual one.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_FALSE(audio.hasDevice());

    test::writeFile("tone.wav", toneWav());
    audio.preloadEffect("tone.wav");
    EXPECT_EQ(audio.playEffect("tone.wav"), -1);
    audio.stopAllEffects();
    audio.setMusicVolume(0.5f);
    audio.playMusic("tone.wav");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("absent.wav");
    EXPECT_TRUE(test::complained("absent.wav"));  // a missing file is still a fault of the content
}

}  // namespace
}  // namespace engine
