#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

constexpr int kChannels = 16;

float clampVolume(float volume) {
    return std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

Audio::Audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo("playing no sound: {}", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logInfo("playing no sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    // A sound file that ends before its samples do is refused, not played in part.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    mDevice = true;
}

Audio::~Audio() {
    if (!mDevice) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (mMusic) Mix_FreeMusic(mMusic);
    for (const auto& [name, chunk] : mEffects) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string Audio::find(std::string_view name, const char* what) {
    std::string path = fileUtils().fullPathForFilename(name);
    if (path.empty() && mFailed.emplace(name).second) complain("missing {} {}", what, name);
    return path;
}

void Audio::playMusic(std::string_view name, bool loop) {
    stopMusic();
    const std::string path = find(name, "music");
    if (path.empty()) return;
    if (mDevice) {
        mMusic = Mix_LoadMUS(path.c_str());
        if (!mMusic) {
            if (mFailed.emplace(name).second) complain("cannot play music {}: {}", name, Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(mMusicVolume));
        if (Mix_PlayMusic(mMusic, loop ? -1 : 1) != 0) logWarning("cannot play music {}: {}", name, Mix_GetError());
    }
    mMusicOn = true;
}

void Audio::stopMusic() {
    mMusicOn = false;
    mMusicPaused = false;
    if (!mDevice || !mMusic) return;
    Mix_HaltMusic();
    Mix_FreeMusic(std::exchange(mMusic, nullptr));
}

void Audio::pauseMusic() {
    if (!mMusicOn) return;
    mMusicPaused = true;
    if (mDevice) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (!mMusicOn) return;
    mMusicPaused = false;
    if (mDevice) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    if (!mMusicOn || mMusicPaused) return false;
    return !mDevice || Mix_PlayingMusic() != 0;
}

Mix_Chunk* Audio::effect(std::string_view name) {
    if (const auto found = mEffects.find(name); found != mEffects.end()) return found->second;
    const std::string path = find(name, "sound");
    if (path.empty() || !mDevice) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (mFailed.emplace(name).second) complain("cannot play sound {}: {}", name, Mix_GetError());
        return nullptr;
    }
    mEffects.emplace(name, chunk);
    return chunk;
}

void Audio::preloadEffect(std::string_view name) {
    effect(name);
}

int Audio::playEffect(std::string_view name, bool loop) {
    Mix_Chunk* chunk = effect(name);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(mEffectsVolume));
    return channel;
}

bool Audio::isEffectPlaying(int id) const {
    return mDevice && id >= 0 && id < kChannels && Mix_Playing(id) != 0;
}

void Audio::stopEffect(int id) {
    if (mDevice && id >= 0 && id < kChannels) Mix_HaltChannel(id);
}

void Audio::stopAllEffects() {
    if (mDevice) Mix_HaltChannel(-1);
}

void Audio::pauseAllEffects() {
    if (mDevice) Mix_Pause(-1);
}

void Audio::resumeAllEffects() {
    if (mDevice) Mix_Resume(-1);
}

void Audio::unloadEffect(std::string_view name) {
    const auto found = mEffects.find(name);
    if (found == mEffects.end()) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    mEffects.erase(found);
}

void Audio::setMusicVolume(float volume) {
    mMusicVolume = clampVolume(volume);
    if (mDevice) Mix_VolumeMusic(mixerVolume(mMusicVolume));
}

void Audio::setEffectsVolume(float volume) {
    mEffectsVolume = clampVolume(volume);
    if (mDevice) Mix_Volume(-1, mixerVolume(mEffectsVolume));
}

Audio& audio() {
    return shared<Audio>();
}

}  // namespace engine
