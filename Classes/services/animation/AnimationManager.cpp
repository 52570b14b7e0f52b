/*
 * Turns rows of the animation table into frame animations that are built once and played as
 * copies. Loading a sprite reads its rows through the wired row source, puts their sheets into the
 * sprite frame cache, then stores each animation under its key and its timing and anchor under
 * that key plus a suffix. Unloading takes the animations out but leaves the numbers. The static
 * builders touch none of this state, though the frame builders need the sheets loaded beforehand.
 */
#include "services/animation/AnimationManager.h"

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "services/text/Format.h"

namespace {

/// Frame names longer than this come only from broken data.
constexpr size_t kMaxFrameName = 99;

}  // namespace

AnimationManager& AnimationManager::sharedAnimationManager() {
    return engine::shared<AnimationManager>();
}

void AnimationManager::purge() {
    // Asking only for a manager that already exists keeps a purge from creating one. The row
    // source stays wired, so sprites can be loaded again straight away.
    AnimationManager* manager = engine::sharedIfCreated<AnimationManager>();
    if (!manager) return;
    manager->mAnimations.clear();
    manager->mValues.clear();
    manager->mLoadedSprites.clear();
}

engine::Ref<engine::Animation> AnimationManager::createAnimation(const std::string& format, int count, float delay) {
    auto animation = engine::make<engine::Animation>();
    animation->secondsPerFrame = delay;
    for (int i = 1; i <= count; ++i) {
        std::string name = formatText(format, i);
        if (name.size() > kMaxFrameName) name.resize(kMaxFrameName);
        // A frame missing from the loaded sheets is skipped without a message, so the animation
        // may hold fewer than `count` frames, or none.
        if (engine::SpriteFrame* frame = engine::spriteFrameCache().spriteFrameByName(name))
            animation->frames.emplace_back(frame);
    }
    return animation;
}

engine::Ref<engine::FrameAnimation> AnimationManager::createAnimate(const std::string& format, int count, float delay) {
    return engine::animate(createAnimation(format, count, delay));
}

engine::Ref<engine::Action> AnimationManager::createAnim(const std::string& format, int count, float delay) {
    return engine::forever(createAnimate(format, count, delay));
}

engine::Ref<engine::Action> AnimationManager::createPopSequence(engine::Vec2 a, engine::Vec2 b, float duration) {
    using namespace engine;
    // With a duration of 0.4 the node arrives in 0.4 s, rests 0.5 s and leaves in 0.2 s, so it is
    // removed after 1.1 s.
    return sequence({show(), parallel({moveTo(duration, a), fadeIn(duration)}), delay(0.5f),
                     parallel({moveTo(duration * 0.5f, b), fadeOut(duration * 0.5f)}), removeSelf()});
}

engine::Ref<engine::Action> AnimationManager::popWin(engine::Vec2 point, float duration) {
    using namespace engine;
    // The growth takes 0.2 s whatever `duration` is, and starts from the scale the node has at
    // that moment.
    return sequence({show(), parallel({moveTo(duration, point), fadeIn(duration), scaleTo(0.2f, 1)})});
}

std::vector<AnimationRow> AnimationManager::rows(const std::string& spriteName) const {
    // Without a source the callers see an empty list: a load returns 0, an unload changes nothing
    // and a preload list gains nothing.
    if (!mRows) {
        engine::complain("animations of {}: the animation table is not reachable", spriteName);
        return {};
    }
    return mRows(spriteName);
}

float AnimationManager::value(const std::string& key) const {
    auto found = mValues.find(key);
    return found == mValues.end() ? 0.0f : found->second;
}

int AnimationManager::loadAnimations(const std::string& spriteName) {
    const std::vector<AnimationRow> list = rows(spriteName);
    if (list.empty()) return 0;
    mLoadedSprites.emplace(list.front().spriteName, list.front().plistFile);
    // Every sheet goes in before the first animation is built, because the frames are looked up by
    // name in this cache.
    for (const auto& row : list) engine::spriteFrameCache().addSpriteFramesWithFile(row.plistFile);
    for (const auto& row : list) {
        const std::string key = row.spriteName + row.animationName;
        if (mAnimations.contains(key)) continue;
        // Only the low eight bits of the count are used: 260 becomes 4.
        const unsigned count = static_cast<uint8_t>(row.frameCount);
        mAnimations.emplace(key, createAnimate(row.frameName, static_cast<int>(count), row.frameDelay));
        mValues[key + "_before"] = row.beforeTime;
        mValues[key + "_after"] = row.afterTime;
        mValues[key + "_anchorx"] = row.anchorX;
        mValues[key + "_anchory"] = row.anchorY;
        // The length follows the table's count, not the frames found: 8 frames of 0.1 s give 0.8 s
        // even if one was missing.
        mValues[key + "_time"] = static_cast<float>(count) * row.frameDelay;
    }
    return static_cast<int>(list.size());
}

void AnimationManager::unloadAnimations(const std::string& spriteName) {
    if (mKeptSprites.contains(spriteName)) return;
    const std::vector<AnimationRow> list = rows(spriteName);
    // The cache counts as empty only when it holds neither animations nor values.
    if (list.empty() || mLoadedSprites.empty() || (mAnimations.empty() && mValues.empty())) return;
    // Loads are not counted, so one unload undoes any number of loads of the same sprite.
    auto loaded = mLoadedSprites.find(list.front().spriteName);
    if (loaded == mLoadedSprites.end()) return;
    mLoadedSprites.erase(loaded);
    for (const auto& row : list) mAnimations.erase(row.spriteName + row.animationName);
    engine::spriteFrameCache().removeSpriteFramesFromFile(list.front().plistFile);
    // Only what the cache holds under the sheet's own name goes at once; its picture goes with the other unused
    // ones, so that one still shown stays cached.
    engine::textureCache().removeTextureForKey(list.front().plistFile);
    engine::textureCache().removeUnusedTextures();
}

engine::Ref<engine::Action> AnimationManager::getAni(const std::string& key, bool loop) {
    auto found = mAnimations.find(key);
    if (found == mAnimations.end()) return engine::delay(0);
    engine::Ref<engine::Action> copy = found->second->copy();
    return loop ? engine::forever(copy) : copy;
}

void AnimationManager::getPlistPath(std::map<std::string, std::string>& preload, const std::string& spriteName, bool) {
    for (const auto& row : rows(spriteName)) {
        if (row.plistFile.empty()) continue;
        std::string name = row.plistFile;
        // The 6 is the length of ".plist"; rows that share a sheet end up as one entry.
        if (const size_t dot = name.find(".plist"); dot != std::string::npos) name.erase(dot, 6);
        preload[name] = "plist";
    }
}
