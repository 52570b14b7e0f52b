#pragma once

#include <string>

// The named effects: X(operation, file).
#define YAV_EFFECTS(X)                                    \
    X(buttonEffect, "music/effect/click.mp3")             \
    X(levelUpEffect, "music/effect/palace_up.mp3")        \
    X(pickUpSilverEffect, "music/effect/pickup_coin.mp3") \
    X(strengthenEffect, "music/effect/qianghua.mp3")      \
    X(makeItem, "music/effect/makeitem.mp3")              \
    X(skillUp, "music/effect/skillup.mp3")                \
    X(techUp, "music/effect/techup.mp3")                  \
    X(message, "music/effect/msg.mp3")                    \
    X(guanzhiup, "music/effect/guanzhiup.mp3")            \
    X(getmoney, "music/effect/getmoney.mp3")

/// Chooses the looping background track and plays the named effects. It remembers the current track, so that asking
/// for it again does not start it anew. Main thread only.
class AudioManager {
public:
    static AudioManager& sharedAudioManager();

    /// Starts `path` as the looping background track unless it is the current one (also while paused: only
    /// `resumeBackgroundMusic` resumes it).
    void runBackgroundMusic(const std::string& path);
    void runBgMusic() { runBackgroundMusic(mBgAudio); }
    void runFightMusic() { runBackgroundMusic(mFightAudio); }
    void runBeautyMusic() { runBackgroundMusic(mBeautyAudio); }
    void runCountryMusic() { runBackgroundMusic(mCountryAudio); }

    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    void playEffect(const std::string& path);
    /// The engine can only stop effects; they are short, so a pause ends them and a resume has nothing to go on with.
    void pauseAllEffects();
    void resumeAllEffects() {}

    /// The engine's volumes, 0 to 1. Setting one stores nothing: the settings screen keeps the stored values.
    float getMusicVol() const;
    float getEffectVol() const;
    void setMusicVol(float volume);
    void setEffectVol(float volume);

#define YAV_EFFECT(name, file) \
    void name() {              \
        playEffect(file);      \
    }
    YAV_EFFECTS(YAV_EFFECT)
#undef YAV_EFFECT
    /// The beauty's number is not used: every beauty sounds alike.
    void beautyExcitedEffect(int beauty);
    /// One of touch_10 to touch_15, at random.
    void beautyTouchEffect(int beauty);

    const std::string& getCurrentAudio() const {
        return mCurrentAudio;
    }
    void setCurrentAudio(std::string path) {
        mCurrentAudio = std::move(path);
    }
    const std::string& getBgAudio() const {
        return mBgAudio;
    }
    void setBgAudio(std::string path) {
        mBgAudio = std::move(path);
    }
    const std::string& getFightAudio() const {
        return mFightAudio;
    }
    void setFightAudio(std::string path) {
        mFightAudio = std::move(path);
    }
    const std::string& getBeautyAudio() const {
        return mBeautyAudio;
    }
    void setBeautyAudio(std::string path) {
        mBeautyAudio = std::move(path);
    }
    const std::string& getCountryAudio() const {
        return mCountryAudio;
    }
    void setCountryAudio(std::string path) {
        mCountryAudio = std::move(path);
    }

    void loadData() {}

private:
    std::string mCurrentAudio;
    std::string mBgAudio = "music/backgroud/happybg1.mp3";
    std::string mFightAudio = "music/backgroud/war1.mp3";
    std::string mBeautyAudio = "music/backgroud/mingqilianyi.mp3";
    std::string mCountryAudio = "music/backgroud/xxz.mp3";
};
