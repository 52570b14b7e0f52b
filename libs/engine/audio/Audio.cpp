#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"

namespace fs = std::filesystem;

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

bool Audio::isReadable(const fs::path& path, const char* what) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) return true;
    if (mFailed.insert(path.string()).second) complain("missing {} {}", what, path.string());
    return false;
}

void Audio::playMusic(const fs::path& path, bool loop) {
    stopMusic();
    if (!isReadable(path, "music")) return;
    if (mDevice) {
        mMusic = Mix_LoadMUS(path.c_str());
        if (!mMusic) {
            if (mFailed.insert(path.string()).second)
                complain("cannot play music {}: {}", path.string(), Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(mMusicVolume));
        if (Mix_PlayMusic(mMusic, loop ? -1 : 1) != 0)
            logWarning("cannot play music {}: {}", path.string(), Mix_GetError());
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

Mix_Chunk* Audio::effect(const fs::path& path) {
    if (const auto found = mEffects.find(path.string()); found != mEffects.end()) return found->second;
    if (!isReadable(path, "sound") || !mDevice) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (mFailed.insert(path.string()).second) complain("cannot play sound {}: {}", path.string(), Mix_GetError());
        return nullptr;
    }
    mEffects.emplace(path.string(), chunk);
    return chunk;
}

void Audio::preloadEffect(const fs::path& path) {
    effect(path);
}

int Audio::playEffect(const fs::path& path, bool loop) {
    Mix_Chunk* chunk = effect(path);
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

void Audio::unloadEffect(const fs::path& path) {
    const auto found = mEffects.find(path.string());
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
