#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

/// Background music and sound effects, by names found through the search paths. Main thread only.
///
/// A machine without a sound device is not an error: everything goes on quietly, and the music keeps its state as if
/// it played. A missing or unreadable sound file is one complaint with its name, however often it is asked for.
class Audio {
public:
    Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    bool hasDevice() const { return mDevice; }

    /// Replaces the music that plays.
    void playMusic(std::string_view name, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// Playing and not paused.
    bool isMusicPlaying() const;

    /// Loads an effect ahead of its first use.
    void preloadEffect(std::string_view name);
    /// Returns the effect's id for `stopEffect`, or -1 when nothing plays.
    int playEffect(std::string_view name, bool loop = false);
    bool isEffectPlaying(int id) const;
    void stopEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// Stops the effect where it plays and forgets it.
    void unloadEffect(std::string_view name);

    /// From now on, notes the name of every effect asked for, in order, whether or not it plays, so that a test can
    /// hear what a tap played. Off, as in a player's game, nothing is noted.
    void noteEffects(bool on);
    /// The effects asked for since noting began or since the last `clearNotedEffects`.
    const std::vector<std::string>& notedEffects() const { return mNoted; }
    void clearNotedEffects() { mNoted.clear(); }

    /// From 0 to 1; other values are clamped.
    float musicVolume() const { return mMusicVolume; }
    void setMusicVolume(float volume);
    float effectsVolume() const { return mEffectsVolume; }
    void setEffectsVolume(float volume);

private:
    Mix_Chunk* effect(std::string_view name);
    /// The full path of a sound, or "" after a complaint.
    std::string find(std::string_view name, const char* what);

    bool mDevice = false;
    _Mix_Music* mMusic = nullptr;
    bool mMusicOn = false;
    bool mMusicPaused = false;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
    std::map<std::string, Mix_Chunk*, std::less<>> mEffects;
    std::set<std::string, std::less<>> mFailed;
    bool mNoting = false;
    std::vector<std::string> mNoted;
};

/// The game's audio, created on first use.
Audio& audio();

}  // namespace engine
