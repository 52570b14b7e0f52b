/*
 * Builds frame animations from the animation table and plays them as the states of a fighter.
 * `AnimationSprite` keeps finished animations by name and runs copies of them; `ActionSprite`
 * sends every state change through `enter`, which runs the state's action on the fighter and the
 * matching animation on its overlay child. `Role` fills in those actions, either from table rows
 * with an overlay or, in the older set-up, from fixed hero frames. The actions have to be set
 * before a state is entered, as a missing one is skipped while the state still changes. Leaving
 * the stage drops them all.
 */
#include "views/common/ActionSprite.h"

#include <set>

#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"

namespace {

constexpr float kBarSeconds = 0.1f;
constexpr char kHitSound[] = "pd_hit%d.wav";
constexpr char kDeathSound[] = "pd_herodeath.wav";

// The hero of the older set-up: its frames and body measures.
constexpr char kHeroAttack[] = "hero_attack_00_%02d.png";
constexpr char kHeroWalk[] = "hero_walk_%02d.png";
constexpr char kHeroHurt[] = "hero_hurt_%02d.png";
constexpr char kHeroKnockout[] = "hero_knockout_%02d.png";
constexpr float kHeroCenterToBottom = 39;
constexpr float kHeroCenterToSides = 29;
constexpr float kHeroHitPoints = 100;
constexpr float kHeroDamage = 20;
constexpr float kHeroWalkSpeed = 80;
constexpr float kKnockoutBlinkSeconds = 2;
constexpr int kKnockoutBlinks = 10;

/// The frames named by `format` with 0 to `count` - 1, from the frame cache.
engine::Ref<engine::FrameAnimation> heroFrames(const char* format, int count, float delay) {
    auto animation = engine::make<engine::Animation>();
    animation->secondsPerFrame = delay;
    for (int i = 0; i < count; ++i) {
        // A frame that the cache lacks is left out, which makes the animation shorter instead of
        // putting a null frame in it.
        if (engine::SpriteFrame* frame = engine::spriteFrameCache().spriteFrameByName(formatText(format, i)))
            animation->frames.emplace_back(frame);
    }
    return engine::animate(animation);
}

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
    // The sheet has to be in the cache before the loop asks for frames by name. The check also
    // keeps `begin()` from being read on an empty map.
    if (!rows.empty()) engine::spriteFrameCache().addSpriteFramesWithFile(rows.begin()->second.plistFile);
    // Stored under the row's animation name, not the key of `rows`; a later row with the same name
    // replaces the earlier one. Animations from previous loads stay.
    for (const auto& [name, row] : rows)
        mAnimations[row.animationName] = AnimationManager::createAnimate(row.frameName, row.frameCount, row.frameDelay);
}

engine::Ref<engine::Action> AnimationSprite::getAnimation(std::string_view name, bool loop) const {
    const auto found = mAnimations.find(std::string(name));
    if (found == mAnimations.end()) return nullptr;
    // The stored animation serves as a pattern and only copies are run, so one name can be played
    // again and again.
    engine::Ref<engine::Action> animation = found->second->copy();
    return loop ? engine::forever(animation) : animation;
}

void AnimationSprite::run(std::string_view name, bool loop) {
    // Happens before the lookup, so an unknown name still stops what was playing.
    stopAllActions();
    if (auto animation = getAnimation(name, loop)) runAction(animation);
}

// Without `stopFirst` the new action joins those already running on the fighter. The overlay is
// different: its `run` stops its previous animation each time. An empty `overlay` leaves the
// overlay child playing whatever it was playing, as in `knockout` and `dead`.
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
    mVelocity = {0, 0};
}

void ActionSprite::attack() {
    enter(ActionState::Attack, mAttackAction, false, "attack", false);
}

// Changes only the look and the state. The movement comes from `mVelocity`, which is set
// separately and read by `update`.
void ActionSprite::walkWithDirection(engine::Vec2) {
    enter(ActionState::Walk, mWalkAction, false, "walk", true);
}

void ActionSprite::hurtWithDamage(float amount) {
    enter(ActionState::Hurt, mHurtAction, false, "underfire", false);
    AudioManager::sharedAudioManager().playEffect(formatText(kHitSound, engine::randomInt(0, 1)));
    mHitPoints += amount;
}

void ActionSprite::knockout() {
    enter(ActionState::KnockedOut, mKnockedOutAction, true, {}, false);
    mHitPoints = 0;
}

void ActionSprite::dead() {
    enter(ActionState::Dead, mDeadAction, true, {}, false);
    mVelocity = {0, 0};
}

// `origin` is relative to the sprite. At position (200, 100), an origin of (-29, -39) gives an
// actual origin of (171, 61), while the original form keeps (-29, -39) for later moves.
BoundingBox ActionSprite::createBoundingBoxWithOrigin(engine::Vec2 origin, engine::Size size) const {
    return {{position() + origin, size}, {origin, size}};
}

// Only the origins are recomputed, from the original boxes, so repeated calls do not add up. The
// sizes stay as they were set.
void ActionSprite::transformBoxes() {
    mHitBox.actual.origin = position() + mHitBox.original.origin;
    // Facing left shifts the attack box by its own width plus the body's. With the hero's measures
    // that is -20 - 58 = -78, so a box at 29 to 49 moves to -49 to -29, its mirror image. This
    // works out because the box starts at half the body's width. Only a scale of exactly -1 counts
    // as facing left.
    const float facing = scaleX() == -1 ? -mAttackBox.original.size.width - mHitBox.original.size.width : 0;
    mAttackBox.actual.origin =
        position() + engine::Vec2{mAttackBox.original.origin.x + facing, mAttackBox.original.origin.y};
}

// Keeps the boxes with the sprite on every move. After a turn without a move, `transformBoxes` has
// to be called for the attack box to change sides.
void ActionSprite::setPosition(engine::Vec2 place) {
    Sprite::setPosition(place);
    transformBoxes();
}

// Only proposes a place: the caller reads `getDesiredPosition` and moves the fighter itself. From
// x = 100 at 80 points a second, half a second gives 140. In other states the last proposal stays.
void ActionSprite::update(float seconds) {
    if (mState == ActionState::Walk) mDesiredPosition = position() + mVelocity * seconds;
}

// Runs from `onExit`, so a fighter that comes back on stage needs its actions set again; until
// then its states change without an action.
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
    // The overlay is built whole before it becomes a child under the tag by which `enter` looks it
    // up.
    auto animated = AnimationSprite::create();
    animated->loadAnimations(overlay);
    animated->setAnchor({0, 0});
    addChild(animated, 0, kOverlayTag);
    for (const auto& [name, row] : rows) {
        // Called only in the matching branches, so a row with any other animation name builds
        // nothing.
        auto frames = [&row] { return AnimationManager::createAnimate(row.frameName, row.frameCount, row.frameDelay); };
        if (row.animationName == "idle") {
            setIdleAction(engine::forever(frames()));
        } else if (row.animationName == "walk") {
            setWalkAction(engine::forever(frames()));
        } else if (row.animationName == "attack") {
            // The closing call is empty, so attack and hurt play once and leave the state as it
            // is; the caller brings the fighter back to idle.
            setAttackAction(engine::sequence({frames(), engine::call([] {})}));
        } else if (row.animationName == "underfire") {
            setHurtAction(engine::sequence({frames(), engine::call([] {})}));
        }
    }
}

void Role::hurtWithDamage(float amount) {
    mDamageTaken += amount;
    ActionSprite::hurtWithDamage(amount);
    // The bar shows the sum of all hits, so the total must be raised first: two hits of 1250 take
    // it to 0.25 and then to 0.5 of its width. The label below shows just the latest hit, cut to a
    // whole number.
    if (Node* bar = childByTag(kBarTag)) bar->runAction(engine::scaleTo(kBarSeconds, mDamageTaken / kFullBar, 1));
    if (auto* shown = childByTag<engine::Label>(kDamageTag))
        shown->setString(formatText("%d", static_cast<int>(amount)));
}

void Role::knockout() {
    ActionSprite::knockout();
    AudioManager::sharedAudioManager().playEffect(kDeathSound);
}

void Role::runActionWithName(const std::string& name) {
    if (auto found = mAnimations.find(name); found != mAnimations.end())
        runAction(engine::forever(found->second->copy()));
}

engine::Ref<Role> Role::create(const std::string& spriteName) {
    const AnimationSprite::Rows rows =
        tables::BaseAnimationCfg::sharedBaseAnimationCfg().getBaseAnimationCfgBySpriteName(spriteName);
    // A set, so that a sheet shared by several rows is added and removed once.
    std::set<std::string> sheets;
    for (const auto& [name, row] : rows) sheets.insert(row.plistFile);
    for (const std::string& sheet : sheets) engine::spriteFrameCache().addSpriteFramesWithFile(sheet);
    auto role = engine::make<Role>();
    // Has to stand between adding and removing the sheets, because the frames are looked up by
    // name while the actions are built.
    role->fillState(rows);
    for (const std::string& sheet : sheets) engine::spriteFrameCache().removeSpriteFramesFromFile(sheet);
    return role;
}

void Role::fillState(const std::string& spriteName) {
    fillState(tables::BaseAnimationCfg::sharedBaseAnimationCfg().getBaseAnimationCfgBySpriteName(spriteName));
}

// Takes nothing but the idle row; the other actions and the measures come from `fillFixedState`.
void Role::fillState(const AnimationSprite::Rows& rows) {
    for (const auto& [name, row] : rows) {
        if (row.animationName == "idle")
            setIdleAction(
                engine::forever(AnimationManager::createAnimate(row.frameName, row.frameCount, row.frameDelay)));
    }
    fillFixedState();
}

void Role::initState(const Animations& animations) {
    if (auto found = animations.find("idle"); found != animations.end())
        setIdleAction(engine::forever(found->second->copy()));
    fillFixedState();
}

// Attack and hurt end by calling `idle`, which stops the remaining actions and resets the state,
// unlike the table set-up. The calls hold a bare `this`, so these actions belong on this role
// alone. Three attack frames at 1/24 second last 0.125 seconds.
void Role::fillFixedState() {
    setAttackAction(engine::sequence({heroFrames(kHeroAttack, 3, 1.0f / 24), engine::call([this] { idle(); })}));
    setWalkAction(engine::forever(heroFrames(kHeroWalk, 8, 1.0f / 12)));
    setHurtAction(engine::sequence({heroFrames(kHeroHurt, 3, 1.0f / 12), engine::call([this] { idle(); })}));
    // Plays once, then blinks, with no call back to idle: a knocked-out hero stays in that state.
    setKnockedOutAction(engine::sequence(
        {heroFrames(kHeroKnockout, 5, 1.0f / 12), engine::blink(kKnockoutBlinkSeconds, kKnockoutBlinks)}));
    setCenterToBottom(kHeroCenterToBottom);
    setCenterToSides(kHeroCenterToSides);
    setHitPoints(kHeroHitPoints);
    setDamage(kHeroDamage);
    setWalkSpeed(kHeroWalkSpeed);
    // The hit box is centred on the sprite, 58 wide and 78 high. The attack box begins at its
    // right edge and reaches 20 further, from 10 below the centre to 10 above.
    setHitbox(createBoundingBoxWithOrigin({-kHeroCenterToSides, -kHeroCenterToBottom},
                                          {kHeroCenterToSides * 2, kHeroCenterToBottom * 2}));
    setAttackBox(createBoundingBoxWithOrigin({kHeroCenterToSides, -10}, {20, 20}));
}
