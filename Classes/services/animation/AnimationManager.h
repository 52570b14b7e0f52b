#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Geometry.h"

/// One animation of a sprite, as the animation table gives it.
struct AnimationRow {
    std::string spriteName;
    std::string animationName;
    std::string plistFile;
    std::string frameName;  // a printf pattern with one integer, the frame's number from 1
    unsigned frameCount = 0;
    float frameDelay = 0;
    float beforeTime = 0;
    float afterTime = 0;
    float anchorX = 0;
    float anchorY = 0;
};

/// Builds the shared frame animations of the animation table and keeps them, with their timing and anchor, by the
/// sprite's name followed by the animation's ("light" and "blue" give "lightblue"). Hands out copies to play.
/// Main thread only.
class AnimationManager {
public:
    /// The rows of a sprite in the order of their animation names: the static tables, which live above this layer,
    /// are wired in at start-up.
    using RowSource = std::function<std::vector<AnimationRow>(const std::string& spriteName)>;

    static AnimationManager& sharedAnimationManager();
    /// Lets go of every cached animation and value and forgets which sprites were loaded, as a manager made afresh.
    static void purge();

    void setRowSource(RowSource source) { mRows = std::move(source); }

    /// The frames named by `format` with 1 to `count`, from the loaded sheets, each shown `delay` seconds.
    static engine::Ref<engine::Animation> createAnimation(const std::string& format, int count, float delay);
    static engine::Ref<engine::FrameAnimation> createAnimate(const std::string& format, int count, float delay);
    static engine::Ref<engine::Action> createAnim(const std::string& format, int count, float delay);
    /// Shows the node, brings it to `a` fading in, waits half a second, takes it on to `b` fading out, removes it.
    static engine::Ref<engine::Action> createPopSequence(engine::Vec2 a, engine::Vec2 b, float duration);
    /// Shows the node and brings it to `point`, fading in and growing to full size.
    static engine::Ref<engine::Action> popWin(engine::Vec2 point, float duration);

    /// Loads the sprite's sheets and the animations not cached yet; returns the number of rows.
    int loadAnimations(const std::string& spriteName);
    /// Drops the sprite's animations and its sheet, unless the sprite is one of those kept for the whole game. The
    /// timing and anchor values stay.
    void unloadAnimations(const std::string& spriteName);

    /// A copy of the cached animation to run, for ever when `loop`; an animation not cached gives a delay of no
    /// length, whatever `loop` says.
    engine::Ref<engine::Action> getAni(const std::string& key, bool loop);
    float getAniExtBefore(const std::string& key) const { return value(key + "_before"); }
    float getAniExtAfter(const std::string& key) const { return value(key + "_after"); }
    float getAniTime(const std::string& key) const { return value(key + "_time"); }
    engine::Vec2 getAnchorPoint(const std::string& key) const {
        return {value(key + "_anchorx"), value(key + "_anchory")};
    }

    /// Adds the sheets of the sprite's rows to a preload list (name without ".plist" → "plist").
    void getPlistPath(std::map<std::string, std::string>& preload, const std::string& spriteName, bool = false);

    bool hasAnimation(const std::string& key) const { return mAnimations.contains(key); }

private:
    std::vector<AnimationRow> rows(const std::string& spriteName) const;
    float value(const std::string& key) const;

    RowSource mRows;
    std::unordered_map<std::string, engine::Ref<engine::FrameAnimation>> mAnimations;
    std::unordered_map<std::string, float> mValues;
    std::map<std::string, std::string> mLoadedSprites;
    const std::set<std::string> mKeptSprites = {"1", "2", "3", "4", "5", "6", "e1", "e2", "e3", "e4", "e5", "e6"};
};
