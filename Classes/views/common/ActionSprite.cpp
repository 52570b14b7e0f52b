#include "views/common/ActionSprite.h"

#include <fmt/format.h>

#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"

namespace {

constexpr float kBarSeconds = 0.1f;
constexpr char kHitSound[] = "pd_hit{}.wav";
constexpr char kDeathSound[] = "pd_herodeath.wav";

}  // namespace

engine::Ref<AnimationSprite> AnimationSprite::create(const std::string& spriteName) {
    auto sprite = create();
    sprite->loadAnimations(spriteName);
    return sprite;
}

void AnimationSprite::loadAnimations(const std::string& spriteName) {
    // A copy: the table's map may be filled further while the sheet loads.
    const Rows rows = tables::BaseAnimationCfg::sharedBaseAnimationCfg().getBaseAnimationCfgBySpriteName(spriteName);
    loadAnimations(rows);
}

void AnimationSprite::loadAnimations(const Rows& rows) {
    if (!rows.empty()) engine::spriteFrameCache().addSpriteFramesWithFile(rows.begin()->second.plistFile);
    for (const auto& [name, row] : rows)
        mAnimations[row.animationName] = {row.frameName, row.frameCount, row.frameDelay};
}

engine::Ref<engine::Action> AnimationSprite::getAnimation(std::string_view name, bool loop) const {
    const auto found = mAnimations.find(std::string(name));
    if (found == mAnimations.end()) return nullptr;
    const Frames& frames = found->second;
    engine::Ref<engine::Action> animation = AnimationManager::createAnimate(frames.format, frames.count, frames.delay);
    return loop ? engine::forever(animation) : animation;
}

void AnimationSprite::run(std::string_view name, bool loop) {
    stopAllActions();
    if (auto animation = getAnimation(name, loop)) runAction(animation);
}

void ActionSprite::enter(ActionState state, engine::Action* action, bool stopFirst, std::string_view overlay,
                         bool loop) {
    if (stopFirst) stopAllActions();
    if (action) runAction(action);
    mState = state;
    if (overlay.empty()) return;
    if (auto* animated = childByTag<AnimationSprite>(kOverlayTag)) animated->run(overlay, loop);
}

void ActionSprite::idle() {
    enter(ActionState::Idle, mIdleAction, true, "idle", true);
    velocity = {0, 0};
}

void ActionSprite::attack() {
    enter(ActionState::Attack, mAttackAction, false, "attack", false);
}

void ActionSprite::walkWithDirection(engine::Vec2) {
    enter(ActionState::Walk, mWalkAction, false, "walk", true);
}

void ActionSprite::hurtWithDamage(float amount) {
    enter(ActionState::Hurt, mHurtAction, false, "underfire", false);
    AudioManager::sharedAudioManager().playEffect(fmt::format(kHitSound, engine::randomInt(0, 1)));
    hitPoints += amount;
}

void ActionSprite::knockout() {
    enter(ActionState::KnockedOut, mKnockedOutAction, true, {}, false);
    hitPoints = 0;
}

void ActionSprite::dead() {
    enter(ActionState::Dead, mDeadAction, true, {}, false);
    velocity = {0, 0};
}

BoundingBox ActionSprite::createBoundingBoxWithOrigin(engine::Vec2 origin, engine::Size size) const {
    return {{position() + origin, size}, {origin, size}};
}

void ActionSprite::transformBoxes() {
    hitBox.actual.origin = position() + hitBox.original.origin;
    const float facing = scaleX() == -1 ? -attackBox.original.size.width - hitBox.original.size.width : 0;
    attackBox.actual.origin =
        position() + engine::Vec2{attackBox.original.origin.x + facing, attackBox.original.origin.y};
}

void ActionSprite::setPosition(engine::Vec2 place) {
    Sprite::setPosition(place);
    transformBoxes();
}

void ActionSprite::update(float seconds) {
    if (mState == ActionState::Walk) desiredPosition = position() + velocity * seconds;
}

void ActionSprite::releaseAllSelfRetain() {
    mIdleAction = mAttackAction = mWalkAction = mHurtAction = mKnockedOutAction = mDeadAction = nullptr;
    mActivatedAction = mOnClickAction = mCurrentAction = mUnopenAction = nullptr;
}

void Role::initState(const std::string& spriteName) {
    auto& table = tables::BaseAnimationCfg::sharedBaseAnimationCfg();
    const AnimationSprite::Rows rows = table.getBaseAnimationCfgBySpriteName(spriteName);
    const AnimationSprite::Rows overlay = table.getBaseAnimationCfgBySpriteName(kOverlaySprite);
    initState(rows, overlay);
}

void Role::initState(const AnimationSprite::Rows& rows, const AnimationSprite::Rows& overlay) {
    auto animated = AnimationSprite::create();
    animated->loadAnimations(overlay);
    animated->setAnchor({0, 0});
    addChild(animated, 0, kOverlayTag);
    for (const auto& [name, row] : rows) {
        auto frames = [&row] { return AnimationManager::createAnimate(row.frameName, row.frameCount, row.frameDelay); };
        if (row.animationName == "idle") {
            setIdleAction(engine::forever(frames()));
        } else if (row.animationName == "walk") {
            setWalkAction(engine::forever(frames()));
        } else if (row.animationName == "attack") {
            setAttackAction(engine::sequence({frames(), engine::call([] {})}));
        } else if (row.animationName == "underfire") {
            setHurtAction(engine::sequence({frames(), engine::call([] {})}));
        }
    }
}

void Role::hurtWithDamage(float amount) {
    mDamageTaken += amount;
    ActionSprite::hurtWithDamage(amount);
    if (Node* bar = childByTag(kBarTag)) bar->runAction(engine::scaleTo(kBarSeconds, mDamageTaken / kFullBar, 1));
    if (auto* shown = childByTag<engine::Label>(kDamageTag))
        shown->setString(fmt::format("{}", static_cast<int>(amount)));
}

void Role::knockout() {
    ActionSprite::knockout();
    AudioManager::sharedAudioManager().playEffect(kDeathSound);
}
