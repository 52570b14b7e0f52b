/*
 * Plays one music track at a time and up to 16 effects at once through SDL_mixer. A name is
 * resolved to a path and its file checked for a cut end before the mixer loads it; loaded effects
 * stay cached by name until they are unloaded, while music is loaded anew for each play. If no
 * device opens, calls still resolve names, complain about bad files and keep the music state, but
 * make no sound.
 */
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
    // NaN passes through clamp unchanged and has no meaningful rounding to an integer, so it
    // counts as silence.
    return std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    // The cast to unsigned keeps a byte of 0x80 or more from being sign-extended over the bytes
    // already gathered. The caller makes sure that `at + count` lies within `bytes`.
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

/// The length of the MPEG audio frame whose header starts `bytes`, or 0 if it is none or its length is not written.
size_t mpegFrameLength(std::string_view bytes) {
    if (bytes.size() < 4) return 0;
    const uint32_t header = bigEndian(bytes, 0, 4);
    const uint32_t version = header >> 19 & 3, layer = header >> 17 & 3, rate = header >> 12 & 15,
                   sampling = header >> 10 & 3, padding = header >> 9 & 1;
    // Refuses a header without the eleven sync bits or with a reserved version, layer or sampling
    // rate. Bit rate 0 means "free", which leaves the length unwritten, and 15 is invalid; past
    // this check, `rate - 1` is a valid column.
    if ((header >> 21) != 0x7FF || version == 1 || layer == 0 || rate == 0 || rate == 15 || sampling == 3) return 0;
    static constexpr int kRates[5][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 and 2.5, layer I
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2 and 2.5, layers II and III
    };
    static constexpr int kSampling[4][3] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const bool first = version == 3;
    // The layer field counts backwards: 3 is layer I, 2 is layer II and 1 is layer III.
    const int table = first ? 3 - static_cast<int>(layer) : layer == 3 ? 3 : 4;
    const size_t bits = static_cast<size_t>(kRates[table][rate - 1]) * 1000;
    const size_t samples = static_cast<size_t>(kSampling[version][sampling]);
    if (layer == 3) return (12 * bits / samples + padding) * 4;
    return (layer == 1 && !first ? 72 : 144) * bits / samples + padding;
}

/// Whether an MP3 or Ogg file ends part of the way through its last frame or page, as a file cut short does. Decoders
/// play such a file up to the cut and call it good; what cannot be told apart from a whole file passes.
bool isCutSound(std::string_view bytes) {
    if (bytes.starts_with("OggS")) {
        // Page by page, each saying its length; the last one marks the end of the stream.
        for (size_t at = 0; at < bytes.size();) {
            if (bytes.compare(at, 4, "OggS") != 0) return false;
            // A page header has 27 fixed bytes, the last of which counts the segment sizes that
            // follow; the sizes add up to the length of the body.
            if (bytes.size() - at < 27) return true;
            const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
            if (bytes.size() - at < 27 + segments) return true;
            size_t length = 27 + segments;
            for (size_t i = 0; i < segments; ++i) length += static_cast<uint8_t>(bytes[at + 27 + i]);
            if (length > bytes.size() - at) return true;
            // The file ends exactly on a page, so only the end-of-stream flag, 4, tells a whole
            // file from one cut between pages.
            if (at + length == bytes.size()) return (bytes[at + 5] & 4) == 0;
            at += length;
        }
        return false;
    }
    size_t at = 0;
    if (bytes.starts_with("ID3") && bytes.size() >= 10) {
        // Tag sizes carry seven bits a byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the frames
        // start at 267 with the tag's header, or at 277 if it has a footer too.
        const auto syncsafe = [&](size_t n) { return static_cast<size_t>(bytes[6 + n] & 0x7F) << (7 * (3 - n)); };
        at = 10 + syncsafe(0) + syncsafe(1) + syncsafe(2) + syncsafe(3) + ((bytes[5] & 0x10) ? 10 : 0);
    }
    // A tag may claim more bytes than the file has, and substr throws when it starts past the end,
    // hence the min.
    if (mpegFrameLength(bytes.substr(std::min(at, bytes.size()))) == 0) return false;  // not an MP3 that can be walked
    while (at < bytes.size()) {
        const size_t length = mpegFrameLength(bytes.substr(at));
        if (length == 0) return false;  // a tag or other trailer after the frames
        if (length > bytes.size() - at) return true;
        at += length;
    }
    return false;
}

}  // namespace

Audio::Audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo("playing no sound: {}", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logInfo("playing no sound: {}", Mix_GetError());
        // The destructor does nothing without a device, so the subsystem has to be given back
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    // A sound file that ends before its samples do is refused, not played in part.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // Set last: the other methods take it to mean that the mixer is open and its channels exist.
    mDevice = true;
}

Audio::~Audio() {
    if (!mDevice) return;
    // Playback stops first, then the music and chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (mMusic) Mix_FreeMusic(mMusic);
    for (const auto& [name, chunk] : mEffects) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Gives an empty path for a missing or cut file. `mFailed` remembers names, so each is complained
// about once however often it is asked for; a file that cannot be read here keeps its path, and
// the loader decides.
std::string Audio::find(std::string_view name, const char* what) {
    std::string path = fileUtils().fullPathForFilename(name);
    if (path.empty()) {
        if (mFailed.emplace(name).second) complain("missing {} {}", what, name);
    } else if (const auto bytes = fileUtils().readFile(path); bytes && isCutSound(*bytes)) {
        if (mFailed.emplace(name).second) complain("cannot play {} {}: the file ends within a frame", what, name);
        path.clear();
    }
    return path;
}

void Audio::playMusic(std::string_view name, bool loop) {
    // The old track stops even if the new one turns out to be missing or unplayable.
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
    // Also reached without a device, so that isMusicPlaying() answers as if the track were heard.
    mMusicOn = true;
}

void Audio::stopMusic() {
    mMusicOn = false;
    mMusicPaused = false;
    if (!mDevice || !mMusic) return;
    Mix_HaltMusic();
    // The exchange leaves null behind, so neither a second stop nor the destructor frees the track
    // again.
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
    // The mixer counts paused music as playing, hence the flag above; it is asked here because a
    // track that ran out by itself leaves `mMusicOn` set.
    return !mDevice || Mix_PlayingMusic() != 0;
}

Mix_Chunk* Audio::effect(std::string_view name) {
    if (const auto found = mEffects.find(name); found != mEffects.end()) return found->second;
    // The file is looked for before the device is checked, so a missing sound is reported on a
    // silent machine too. Failures are not cached, and the next call tries again.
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
    // Noted before loading, so a sound that is missing or cannot be heard is listed as well.
    if (mNoting) mNoted.emplace_back(name);
    Mix_Chunk* chunk = effect(name);
    if (!chunk) return -1;
    // Here the count is of repeats after the first play, so 0 plays once, where music takes 1. The
    // result is -1 if all channels are busy.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(mEffectsVolume));
    return channel;
}

bool Audio::isEffectPlaying(int id) const {
    // An id is a channel number, so it stands for whatever that channel plays now, which may be a
    // later sound.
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
    // Channels playing the chunk are halted before its memory goes. Without a device nothing is
    // ever cached, so this point is not reached.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    mEffects.erase(found);
}

void Audio::noteEffects(bool on) {
    mNoting = on;
    // Cleared when switched off as well as on, so the names must be read before noting ends.
    mNoted.clear();
}

void Audio::setMusicVolume(float volume) {
    // Kept even without a device or a track; playMusic() applies it to the next one.
    mMusicVolume = clampVolume(volume);
    if (mDevice) Mix_VolumeMusic(mixerVolume(mMusicVolume));
}

void Audio::setEffectsVolume(float volume) {
    mEffectsVolume = clampVolume(volume);
    // Reaches sounds already playing, on every channel; later ones take the stored volume as they
    // start.
    if (mDevice) Mix_Volume(-1, mixerVolume(mEffectsVolume));
}

Audio& audio() {
    return shared<Audio>();
}

}  // namespace engine
