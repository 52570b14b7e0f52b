/*
 * Passes music and effect requests on to the audio engine. The only state kept here is the set of
 * track paths; volumes and the playing state are asked of the engine each time.
 */
#include "services/audio/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/base/Shared.h"
#include "services/text/Format.h"

namespace {

/// The beauties' sounds are numbered from 10: the one excited sound, and six touch sounds from there.
constexpr int kBeautySound = 10;
constexpr int kTouchSounds = 6;

}  // namespace

AudioManager& AudioManager::sharedAudioManager() {
    return engine::shared<AudioManager>();
}

void AudioManager::runBackgroundMusic(const std::string& path) {
    // The comparison is with the path last asked for, not with what is sounding, so
    // `setCurrentAudio` also decides whether the next request starts a track.
    if (path == mCurrentAudio) return;
    mCurrentAudio = path;
    engine::audio().playMusic(path, true);
}

void AudioManager::pauseBackgroundMusic() {
    // The remembered path is left alone, so the same track can be resumed later.
    if (engine::audio().isMusicPlaying()) engine::audio().pauseMusic();
}

void AudioManager::resumeBackgroundMusic() {
    if (!engine::audio().isMusicPlaying()) engine::audio().resumeMusic();
}

void AudioManager::playEffect(const std::string& path) {
    engine::audio().playEffect(path);
}

void AudioManager::pauseAllEffects() {
    engine::audio().pauseAllEffects();
}

void AudioManager::resumeAllEffects() {
    engine::audio().resumeAllEffects();
}

float AudioManager::getMusicVol() const {
    return engine::audio().musicVolume();
}

float AudioManager::getEffectVol() const {
    return engine::audio().effectsVolume();
}

void AudioManager::setMusicVol(float volume) {
    engine::audio().setMusicVolume(volume);
}

void AudioManager::setEffectVol(float volume) {
    engine::audio().setEffectsVolume(volume);
}

void AudioManager::beautyExcitedEffect(int) {
    playEffect(formatText("music/effect/beauty/excited_%d.mp3", kBeautySound));
}

void AudioManager::beautyTouchEffect(int) {
    // The random part runs from 0 to 5, so a draw of 3 plays touch_13.mp3.
    playEffect(formatText("music/effect/beauty/touch_%d.mp3", kBeautySound + engine::randomInt(0, kTouchSounds - 1)));
}
