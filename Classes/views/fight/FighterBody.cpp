/*
 * Plays a fighter's part in a fight step as timed animations and reports when that part is over.
 * An attacker walks up and strikes, or stays in place and sends a shot; both ways lead to
 * hurtOther, whose burst posts kHurtOther. A struck figure runs hit, which ends in a report or in
 * the death sequence. The reports meet in actionOver, where the player's fight step state joins
 * attacker and target, whichever finishes first, before kActionOver goes out. Animation sets are
 * counted across figures, so holds and releases must stay balanced.
 */
#include "views/fight/FighterBody.h"

#include <algorithm>
#include <map>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"

namespace fight {
namespace {

constexpr char kHitSound[] = "music/effect/attack1.wav";
constexpr float kMoveTime = 0.264f;
constexpr float kReturnTime = 0.1f;
// Half of kMoveTime, so a shot is midway when the attacker's animation ends: it leaves 0.132 s
// before that moment and arrives 0.132 s after it.
constexpr float kProjectileLead = 0.132f;
/// A ranged figure shoots from a little below its middle.
constexpr float kRangedDrop = 15;
constexpr engine::Vec2 kProjectileReach{40, 0};
/// Where a sprite figure's blow lands in its parent, which has no mark for it.
constexpr engine::Vec2 kFixedHitPoint{100, 40};
constexpr int kHitMarkTag = 1002;
constexpr int kBarGroupTag = 2;
constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kRed{255, 0, 0};

AnimationManager& animations() {
    return AnimationManager::sharedAnimationManager();
}

/// How many living figures hold each animation set: figures of one kind share it, and the last to go drops it.
std::map<std::string, int>& holders() {
    static std::map<std::string, int> counts;
    return counts;
}

void hold(const std::string& set) {
    if (holders()[set]++ == 0) animations().loadAnimations(set);
}

// With two holders, the first release lowers the count to 1 and keeps the set; the second reaches
// 0, erases the entry and unloads. A set without an entry is ignored.
void release(const std::string& set) {
    auto found = holders().find(set);
    if (found == holders().end()) return;
    if (--found->second > 0) return;
    holders().erase(found);
    animations().unloadAnimations(set);
}

fightStepInfo& currentStep() {
    return Player::sharedPlayer()->getCurFightStepInfo();
}

std::string signedChange(int change) {
    return change > 0 ? formatText("+%d", change) : formatText("%d", change);
}

}  // namespace

engine::Ref<engine::Sprite> picture(std::string_view name) {
    auto sprite = engine::Sprite::create();
    showPicture(*sprite, name);
    return sprite;
}

void showPicture(engine::Sprite& sprite, std::string_view name) {
    if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(name)) {
        sprite.setSpriteFrame(frame);
    } else {
        sprite.initWithFile(name);
    }
}

// The first report stores its own side; the second finds the other side there and gives 0. That is
// 1000, 1, 0 when the attacker ends first and 1000, -1, 0 when the target does. Any other `who`
// leaves the state alone.
int step::afterReport(int state, int who) {
    if (who == 1) return state == kTargetDone ? kBothDone : kAttackerDone;
    if (who == -1) return state == kAttackerDone ? kBothDone : kTargetDone;
    return state;
}

const BodyTraits JustNode::kTraits{.bodyIsSelf = false,
                                   .critVariant = true,
                                   .scaleMeleeEffect = true,
                                   .hideAfterDeath = true,
                                   .hitAtParentMark = true,
                                   .showOnInit = true};

const BodyTraits JustSprite::kTraits{.bodyIsSelf = true,
                                     .critVariant = false,
                                     .scaleMeleeEffect = false,
                                     .hideAfterDeath = false,
                                     .hitAtParentMark = false,
                                     .showOnInit = false};

template <class Base>
FighterBody<Base>::FighterBody(const BodyTraits& traits) : mTraits(traits) {
    // The weapon layer stays empty: the figures' own pictures hold their weapons.
    auto weapon = engine::Sprite::create();
    weapon->setAnchor({0, 0});
    this->addChild(weapon, 0, kWeaponTag);
}

template <class Base>
FighterBody<Base>::~FighterBody() {
    unloadResource();
}

template <class Base>
engine::Sprite* FighterBody<Base>::body() {
    if (mTraits.bodyIsSelf) return dynamic_cast<engine::Sprite*>(static_cast<engine::Node*>(this));
    return this->template childByTag<engine::Sprite>(kBodyTag);
}

template <class Base>
void FighterBody<Base>::setUp(uint16_t npcId) {
    // The sets of the fighter shown before go back under their own names, before the names change.
    unloadResource();
    mNpc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId);
    mBodyName = formatText("%d", mNpc.figureNo);
    mWeaponName = formatText("w%d", mNpc.professionId);
    load();
}

// Takes one hold on the figure's set and one on its effect set: figure number 12 gives "12" and
// "e12". Unloading first keeps a repeated load() from counting this figure twice.
template <class Base>
void FighterBody<Base>::load() {
    unloadResource();
    hold(mBodyName);
    hold("e" + mBodyName);
    mLoaded = true;
    mNoWeapon = true;
}

template <class Base>
void FighterBody<Base>::unloadResource() {
    if (!mLoaded) return;
    mLoaded = false;
    release(mBodyName);
    release("e" + mBodyName);
}

template <class Base>
void FighterBody<Base>::initWithNpcId(uint16_t npcId) {
    setUp(npcId);
    idle();
}

template <class Base>
void FighterBody<Base>::initRole(const fighter& who) {
    setUp(who.npcId);
    mMaxHp = static_cast<int>(who.hpMax);
    if (auto* bar = this->childByTag(kHpBarTag)) bar->setScaleX(1);
    // The zero state matches no BodyState, so the idle() below starts the new fighter's animation
    // even if the figure was already idling as the one before.
    mState = {};
    idle();
    if (!mTraits.showOnInit) return;
    this->setVisible(true);
    if (engine::Sprite* sprite = body()) {
        const engine::Size size = this->contentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
    }
}

template <class Base>
void FighterBody<Base>::loop(const char* pose, BodyState state) {
    // Asked again for what it is doing already, the figure goes on without starting over.
    if (mState == state) return;
    if (engine::Sprite* sprite = body()) {
        sprite->stopAllActions();
        sprite->setVisible(true);
        sprite->runAction(animations().getAni(mBodyName + pose, true));
    }
    mState = state;
}

template <class Base>
void FighterBody<Base>::idle(engine::Node*) {
    loop("idle", BodyState::Idle);
}

template <class Base>
void FighterBody<Base>::run(engine::Node*) {
    loop("run", BodyState::Running);
}

template <class Base>
std::string FighterBody<Base>::attackName() const {
    return mBodyName + (mCrit ? "crit" : "attack");
}

// Needs mCrit to be set for the present step. A melee figure's crit also counts as in place, so
// playAttack is reached by plain blows only.
template <class Base>
bool FighterBody<Base>::inPlace() const {
    return mCrit || mNpc.attackType == 2;
}

template <class Base>
void FighterBody<Base>::showHpBarAndName(bool shown) {
    for (int tag : {kBarGroupTag, kHpBarTag, kNameTag}) {
        if (auto* child = this->childByTag(tag)) child->setVisible(shown);
    }
}

// Stopping the actions drops the callbacks queued in them, so an interrupted blow makes no report
// later. A melee approach may have hidden the bar and name and can no longer bring them back.
// Shots and bursts are children of the side and are not stopped here.
template <class Base>
void FighterBody<Base>::halt() {
    this->stopAllActions();
    if (engine::Sprite* sprite = body()) sprite->stopAllActions();
    showHpBarAndName(true);
    if (auto* label = this->template childByTag<engine::Label>(kHpLabelTag)) {
        label->stopAllActions();
        label->setVisible(false);
        if (label->userValue() != 0) label->setPosition(mLabelHome);
    }
    mState = {};
}

template <class Base>
void FighterBody<Base>::attack(engine::Vec2 vector, int /*targetHpChange*/) {
    using namespace engine;
    const fightStepInfo& step = currentStep();
    // 1000 is neither side's report, so a state left by the step before can't make the first
    // report of this one look like the second.
    Player::sharedPlayer()->setFightStepState(step::kStarted);
    Sprite* sprite = body();
    if (sprite) sprite->stopAllActions();
    mStart = this->position();
    mState = BodyState::Acting;
    // The kind must have a crit variant, the NPC row must ask for it, and the step must have a
    // hitResult of 3 or a skill. A JustSprite therefore never plays one.
    mCrit = mTraits.critVariant && mNpc.critAnimation == 1 && (step.hitResult == 3 || step.skillId != 0);
    if (!inPlace()) {
        this->runAction(sequence(
            {call([this] { showHpBarAndName(false); }), moveBy(kMoveTime, vector), call([this] { playAttack(); })}));
        return;
    }
    const std::string name = attackName();
    const float length = animations().getAniTime(name);
    if (sprite) {
        sprite->runAction(sequence({animations().getAni(name, false), call([this] { actionOver(1); })}));
    } else {
        this->runAction(sequence({delay(length), call([this] { actionOver(1); })}));
    }
    Node* side = parentSide();
    if (!side) return;
    auto shot = Sprite::create();
    Vec2 from = this->position();
    if (mNpc.attackType == 2) from.y -= kRangedDrop;
    shot->setPosition(from);
    shot->setAnchor(this->anchor());
    shot->setScale(effectScale);
    const std::string effect = "e" + mBodyName;
    Ref<Action> picture =
        mCrit ? sequence({animations().getAni(effect + "criteffect", false),
                          animations().getAni(effect + "attackeffect", false)})
              : sequence({delay(length - kProjectileLead), animations().getAni(effect + "attackeffect", false)});
    // The shot is a child of the side and can outlast this figure, so its callback goes through a
    // weak reference instead of `this`.
    engine::Weak<FighterBody> self(this);
    shot->runAction(picture);
    // For an animation of 1 s the shot leaves at 0.868 s, arrives at 1.132 s, where it calls
    // hurtOther, and is removed at 1.264 s. The attacker's own report comes at 1 s, before the
    // blow lands.
    shot->runAction(
        sequence({delay(length - kProjectileLead), moveBy(kMoveTime, vector + kProjectileReach), call([self] {
                      if (auto* body = self.get()) body->hurtOther();
                  }),
                  delay(kProjectileLead), removeSelf()}));
    side->addChild(shot, 0, kTransientTag);
}

template <class Base>
void FighterBody<Base>::playAttack() {
    using namespace engine;
    const std::string name = attackName();
    const float length = animations().getAniTime(name);
    // For a getAniExtBefore of 5 this is 5 * 0.044 + 0.1 = 0.32 s. The strike picture and
    // hurtOther both wait for it, so that they start together.
    const float hitAt = animations().getAniExtBefore(name) * kHitFrame + 0.1f;
    auto strike = Sprite::create();
    const Size size = this->contentSize();
    strike->setPosition(size.width / 2, size.height / 2);
    if (mTraits.scaleMeleeEffect) strike->setScale(effectScale);
    strike->runAction(sequence({delay(hitAt), animations().getAni("e" + name + "effect", false), removeSelf()}));
    this->addChild(strike, 0, kTransientTag);
    Ref<Action> back = sequence(
        {moveTo(kReturnTime, mStart), call([this] { actionOver(1); }), call([this] { showHpBarAndName(true); })});
    Sprite* sprite = body();
    // When the body is the figure itself, the animation and the way back form one sequence.
    // Otherwise the child plays while the figure waits the same length, because it is the figure
    // that moves back.
    if (mTraits.bodyIsSelf && sprite) {
        sprite->runAction(sequence({animations().getAni(name, false), back}));
    } else {
        if (sprite) sprite->runAction(animations().getAni(name, false));
        this->runAction(sequence({delay(length), back}));
    }
    this->runAction(sequence({delay(hitAt), call([this] { hurtOther(); })}));
}

template <class Base>
void FighterBody<Base>::hurtOther() {
    using namespace engine;
    Node* side = parentSide();
    if (!side) return;
    Vec2 at = kFixedHitPoint;
    if (mTraits.hitAtParentMark) {
        if (Node* mark = side->childByTag(kHitMarkTag)) at = mark->position();
    }
    const std::string effect = "e" + mBodyName + "underfireeffect";
    auto burst = Sprite::create();
    burst->setPosition(at);
    burst->setScale(effectScale);
    engine::Weak<FighterBody> self(this);
    // The notification goes out just before the burst's picture starts; a getAniExtBefore of 4
    // delays both by 4 * 0.044 = 0.176 s.
    burst->runAction(sequence({delay(animations().getAniExtBefore(effect) * kHitFrame), call([self] {
                                   if (auto* body = self.get()) body->hurtOtherNotify();
                               }),
                               animations().getAni(effect, false), removeSelf()}));
    side->addChild(burst, 0, kTransientTag);
}

template <class Base>
void FighterBody<Base>::hurtOtherNotify() {
    AudioManager::sharedAudioManager().playEffect(kHitSound);
    engine::post(kHurtOther, SideRef{parentSide()});
}

template <class Base>
void FighterBody<Base>::showChange(const std::string& text, engine::Color color) {
    using namespace engine;
    auto* label = this->template childByTag<Label>(kHpLabelTag);
    if (!label) return;
    label->stopAllActions();
    if (label->userValue() == 0) {
        // Remember where the number starts, once: it floats up from there every time.
        label->setUserValue(1);
        mLabelHome = label->position();
    }
    label->setPosition(mLabelHome);
    label->setString(text);
    label->setColor(color);
    const Vec2 home = mLabelHome;
    label->runAction(sequence({show(), moveBy(0.22f, {0, 20}), delay(0.5f), hide(), moveTo(0, home)}));
}

// `after` follows the flinch animation, or runs at once when there is no body sprite, so the
// report it carries is still made. The bar shows 250 of 1000 HP as 0.25 and stays within 0 and 1.
// A change of 0 is drawn in red.
template <class Base>
void FighterBody<Base>::hit(int change, int hp, engine::Action* after) {
    using namespace engine;
    // Both stops come before any new action: in a sprite figure the body and the figure are one
    // node, and a later stop would end what had just been started.
    this->stopAllActions();
    Sprite* sprite = body();
    if (sprite) sprite->stopAllActions();
    showChange(signedChange(change), change > 0 ? kGreen : kRed);
    // A fighter without a maximum shows no bar change rather than dividing by nothing.
    if (auto* bar = this->childByTag(kHpBarTag); bar && mMaxHp > 0)
        bar->setScaleX(std::clamp(static_cast<float>(hp) / static_cast<float>(mMaxHp), 0.0f, 1.0f));
    Ref<Action> then(after);
    if (sprite) {
        sprite->runAction(sequence({animations().getAni(mBodyName + "underfire", false), then}));
    } else {
        this->runAction(then);
    }
    if (hp > 0) this->runAction(sequence({moveBy(0.132f, {-15, 0}), moveBy(0.088f, {15, 0})}));
    mState = BodyState::Acting;
}

template <class Base>
void FighterBody<Base>::underfire() {
    using namespace engine;
    const fightStepInfo step = currentStep();
    hit(step.targetHpChange, step.targetHp,
        step.targetHp > 0 ? call([this] { actionOver(-1); }) : call([this] { dead(); }));
}

template <class Base>
void FighterBody<Base>::du() {
    using namespace engine;
    const fightStepInfo step = currentStep();
    if (step.attackerHp > 0) {
        hit(step.startHpChange, step.attackerHp, call([] { engine::post(kDuOver); }));
    } else {
        // A fatal turn-start change makes this figure report for both sides: actionOver(1) here,
        // and actionOver(-1) from dead(). Together they bring the state to 0, and kActionOver is
        // posted.
        hit(step.startHpChange, step.attackerHp, call([this] {
                dead();
                actionOver(1);
            }));
    }
}

template <class Base>
void FighterBody<Base>::dead() {
    using namespace engine;
    Sprite* sprite = body();
    mState = BodyState::Dead;
    if (!sprite) {
        actionOver(-1);
        return;
    }
    sprite->stopAllActions();
    const Vec2 home = this->position();
    sprite->runAction(
        sequence({blink(0.2f, 2), moveBy(0.05f, {0, 20}), hide(), moveTo(0, home), call([this] { actionOver(-1); })}));
    // Blinking for 0.2 s and rising for 0.05 s make 0.25 s, so the bar and name vanish along with
    // the body sprite.
    if (mTraits.hideAfterDeath) this->runAction(sequence({delay(0.25f), hide()}));
}

template <class Base>
void FighterBody<Base>::actionOver(int who) {
    if (who == 2) {
        engine::post(kDuOver, SideRef{parentSide()});
        return;
    }
    Player& player = *Player::sharedPlayer();
    const int state = step::afterReport(player.getFightStepState(), who);
    player.setFightStepState(state);
    const fightStepInfo& step = player.getCurFightStepInfo();
    // The Dead check matters after a fatal du(): the report of -1 looks at targetHp, which can be
    // above 0 although this figure is the dead attacker. Idling comes before the notification, so
    // it can't replace an animation that a listener starts.
    if ((who == 1 ? step.attackerHp : step.targetHp) > 0 && mState != BodyState::Dead) idle();
    if (state == step::kBothDone) engine::post(kActionOver, SideRef{parentSide()});
}

// The member bodies are in this file and the header declares just these two as extern, so a figure
// on another Base needs its own line here to link.
template class FighterBody<Screen<engine::Node>>;
template class FighterBody<engine::Sprite>;

}  // namespace fight
