/*
 * Draws one side of a fight step: the hero figure with its bar, skill name and effect column, the
 * beauty portraits with their rings, and the beauty's cut-in. A step enters a side through
 * action(), which splits into heroAction() or bSkill(); timed actions then lead to the hurt, the
 * change of the bar and the report that the step is over. The sides talk through stage
 * notifications that carry the sending side, and each compares the sender with itself to know its
 * part. Many delayed callbacks read the player's current step again when they run, so that step
 * must stay in place until its pictures have ended.
 */
#include "views/fight/FightNode.h"

#include <cstdlib>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Particles.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "services/animation/AnimationManager.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/fight/FightPlan.h"

using engine::Ref;
using engine::Vec2;

namespace {

constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kRed{255, 0, 0};
// The fighterType that sends a fighter to a portrait instead of the figure, and its steps to
// bSkill().
constexpr int kBeautyKind = 2;
constexpr char kRingFrame[] = "fight/line.png";
constexpr char kHealSet[] = "transformdoor";
// This tag and the next are looked up among the figure node's own children, not among the side's.
constexpr int kEffectTag = 5;
constexpr int kNameTag = 6;

/// Z orders: a side rests at kSide and comes one above the other while its hurt is shown; the beauty's skill and a
/// healing glow play above the whole fight, the flying stars above the side, the effect column above its figure.
namespace z {
constexpr int kSide = 100;
constexpr int kSideInFront = kSide + 1;
constexpr int kAboveFight = 1000000;
constexpr int kStars = 200;
constexpr int kEffectColumn = 10;
}  // namespace z

// Returns a reference to the player's step as it stands at the moment of the call. Delayed callers
// such as onAddHp() and hurtStep() therefore show whatever step is current when they run, not the
// one passed to action().
const fightStepInfo& currentStep() {
    return Player::sharedPlayer()->getCurFightStepInfo();
}

/// The effect ids a skill brings; a skill the table lacks is reported and brings none.
std::vector<uint16_t> skillEffects(uint16_t skillId) {
    // The ids are the member names of the row's effects object, not its values. A key "12" gives
    // 12; a key that does not start with a number leaves end at its beginning and is skipped.
    std::vector<uint16_t> ids;
    if (skillId == 0) return ids;
    const tables::baseSkill& row = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(skillId);
    if (!row.effects.isObject()) return ids;
    for (const std::string& key : row.effects.getMemberNames()) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(key.c_str(), &end, 10);
        if (end != key.c_str()) ids.push_back(static_cast<uint16_t>(id));
    }
    return ids;
}

// When the image cannot be loaded the sprite keeps the texture it had, so a missing picture never
// blanks it.
void setTextureOf(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    if (engine::Texture* texture = engine::textureCache().addImage(file)) sprite->setTexture(texture);
}

}  // namespace

// FightEffectSprite

Ref<FightEffectSprite> FightEffectSprite::create() {
    auto column = engine::make<FightEffectSprite>();
    column->setAnchor({0, 0});
    return column;
}

// Sorts the step's effects against those the skill brings. The shown part is drawn by
// spriteWithEffects(); the ready part waits for reSpriteForReadyEffect(). Both lists are replaced,
// so nothing of an earlier step remains.
void FightEffectSprite::split(const std::vector<effectUseInfo>& effects, uint16_t skillId) {
    fight::EffectSplit parts = fight::splitEffects(effects, skillEffects(skillId));
    mShown = std::move(parts.shown);
    mReady = std::move(parts.ready);
}

void FightEffectSprite::setEffectsWhenAsPlayerActive(const fightStepInfo& step) {
    split(step.attackerEffects, step.skillId);
}

void FightEffectSprite::setEffectsWhenAsBeatyPass(const fightStepInfo& step) {
    split(step.targetEffects, step.skillId);
}

void FightEffectSprite::setEffectsWhenAsPlayerPass(const fightStepInfo& step) {
    // Here nothing is held back: without this clear, effects left waiting from an earlier split
    // would be added by the next reSpriteForReadyEffect().
    mReady.clear();
    mShown = step.targetEffects;
}

// Stacks icons upward from the column's present height, which the content size keeps between
// calls. With two icons 20 high in an empty column, the first sits at y 0, the second at y 20, and
// the height ends at 40. The width is that of the last icon.
void FightEffectSprite::append(const std::vector<effectUseInfo>& effects) {
    engine::Size size = contentSize();
    for (const effectUseInfo& effect : effects) {
        const tables::baseEffect& row = tables::BaseEffect::sharedBaseEffect().getBaseEffectById(effect.effectId);
        auto icon = fight::picture(BaseDataUtils::getFightEffectIconByEffectNo(row.iconNo, effect.direction));
        icon->setAnchor({0, 0});
        icon->setPosition(0, size.height);
        addChild(icon);
        size = {icon->contentSize().width, size.height + icon->contentSize().height};
    }
    setContentSize(size);
}

void FightEffectSprite::spriteWithEffects() {
    removeAllChildren();
    // append() starts at the content height, so without this reset the new icons would float above
    // the place of the removed ones.
    setContentSize({0, 0});
    append(mShown);
}

// Adds the waiting effects on top of the icons already drawn, without rebuilding them. They then
// move to mShown, so a later spriteWithEffects() draws them too, and a second call finds nothing
// waiting.
void FightEffectSprite::reSpriteForReadyEffect() {
    if (mReady.empty()) return;
    append(mReady);
    mShown.insert(mShown.end(), mReady.begin(), mReady.end());
    mReady.clear();
}

// BeatyActionProgressTimer

BeatyActionProgressTimer::BeatyActionProgressTimer(Ref<engine::Sprite> sprite) : ProgressTimer(std::move(sprite)) {
    setType(Type::Radial);
    setMidpoint({0.5f, 0.5f});
    // An empty ring stands at kFrom rather than at a fixed zero; runTo() and jumpTo() map their
    // progress onto the same range.
    setPercentage(kFrom);
}

Ref<BeatyActionProgressTimer> BeatyActionProgressTimer::create(Ref<engine::Sprite> sprite) {
    return engine::make<BeatyActionProgressTimer>(std::move(sprite));
}

// Progress is a fraction of the way from kFrom to kTo: 0 is the empty ring, 0.5 the middle of the
// range, 1 the full ring. The ring moves there from wherever it stands now.
void BeatyActionProgressTimer::runTo(float progress, float duration) {
    runAction(engine::progressTo(duration, kFrom + progress * (kTo - kFrom)));
}

void BeatyActionProgressTimer::jumpTo(float progress) {
    // A runTo() still under way would go on setting the percentage and undo the jump, so it is
    // stopped first.
    stopAllActions();
    setPercentage(kFrom + progress * (kTo - kFrom));
}

// JustBeautyNode

Ref<JustBeautyNode> JustBeautyNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<JustBeautyNode>("JustBeautyNode.ccbi", parent, add);
}

void JustBeautyNode::parts(LayoutParts& parts) {
    parts.member("mBgSprite", mBgSprite);
    parts.member("mBeautySprite", mBeautySprite);
    parts.member("mNameLableTTF", mNameLableTTF);
}

void JustBeautyNode::onLayoutLoaded() {
    mRing = BeatyActionProgressTimer::create(fight::picture(kRingFrame));
    mRing->setAnchor({0, 0});
    if (mBgSprite) mBgSprite->addChild(mRing);
}

void JustBeautyNode::onEnter() {
    Screen::onEnter();
    stage().observe(fight::kNextBeautyFight, [this] { onNextFight(); });
}

void JustBeautyNode::onEnterFinished() {
    Screen::onEnterFinished();
    // The side tagged 2 shows the name flipped, as initFightRound() does with that side's effect
    // column. The scale is assigned, not multiplied, so entering the stage again does not turn it
    // back.
    if (parent() && parent()->tag() == 2 && mNameLableTTF) mNameLableTTF->setScaleX(-1);
}

void JustBeautyNode::initNode(uint16_t beautyId) {
    const tables::baseBeauty& row =
        tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(static_cast<uint8_t>(beautyId));
    mBeautyId = beautyId;
    if (mNameLableTTF) mNameLableTTF->setString(row.beautyName);
    setTextureOf(mBeautySprite, BaseDataUtils::getBeautyIconNameByNo(row.imageNo));
    mPeriod = row.skillInterval;
    // Ring and turn count start over together, as in clean(); resetting one alone would make the
    // next progress disagree with the picture.
    mLastTurn = 0;
    if (mRing) mRing->jumpTo(0);
}

void JustBeautyNode::onNextFight() {
    // Portraits that clearBeauty() has hidden still hear the notification, and are left out here.
    if (!isVisible() || !mRing) return;
    const int turn = currentStep().turn;
    // A beauty without a period has no place on her ring: it stays where it is.
    if (auto progress = fight::ringProgress(turn, mLastTurn, mPeriod)) mRing->runTo(*progress, 0.2f);
}

// Called from bSkill() once the beauty has acted. The current turn becomes the new start of her
// count: if she acts in turn 3, the ring is emptied and the next progress is reckoned from 3.
void JustBeautyNode::clean(engine::Node*) {
    mLastTurn = static_cast<uint16_t>(currentStep().turn);
    if (mRing) mRing->jumpTo(0);
}

// BeatySkillLayer

Ref<BeatySkillLayer> BeatySkillLayer::createSelf(engine::Node* parent, bool add) {
    // Added or not, the cut-in plays above the whole fight.
    return loadScreen<BeatySkillLayer>("BeatySkillLayer.ccbi", parent, add, z::kAboveFight);
}

void BeatySkillLayer::parts(LayoutParts& parts) {
    parts.member("mNameSprite", mNameSprite);
    parts.member("mSprite", mSprite);
    parts.member("mLightScale9Sprite", mLightScale9Sprite);
    parts.timeline("1");
}

void BeatySkillLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    setZOrder(z::kAboveFight);
    // The layer stays hidden until initData() has given it its pictures.
    setVisible(false);
}

// Fills the cut-in for one beauty and shows it; the timeline is not started here. Group 1 keeps
// the layout as drawn, any other group mirrors it.
void BeatySkillLayer::initData(uint8_t beautyId, uint16_t skillId, int group) {
    // A skill the table lacks is reported; the cut-in still plays, with the name it showed last.
    const tables::baseSkill& skill = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(skillId);
    if (skill.skillId != 0)
        setTextureOf(mNameSprite, BaseDataUtils::getSkillNameByNo(static_cast<uint16_t>(skill.iconNo)));
    const tables::baseBeauty& beauty = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(beautyId);
    setTextureOf(mSprite, BaseDataUtils::getBeautyImgByNo(beauty.imageNo));
    const bool left = group == 1;
    setScaleX(left ? 1 : -1);
    // Mirrored with the layer, the name is flipped back so that it still reads left to right.
    if (mNameSprite) mNameSprite->setFlippedX(!left);
    setVisible(true);
}

// Ends the cut-in without posting kBeautyAttackStart itself, so cancelling does not ask for the
// step to be played.
void BeatySkillLayer::cancel() {
    if (engine::TimelineManager* timelines = getAnimationManager()) timelines->stop();
    setVisible(false);
}

void BeatySkillLayer::onTimelineFinished(const std::string& name) {
    // The name must match the timeline declared in parts(): its end is what lets the waiting step
    // begin.
    if (name != "1") return;
    setVisible(false);
    engine::post(fight::kBeautyAttackStart);
}

// FightSide

const SideTraits FightNode::kTraits{.figureMember = "mNode", .fixedMove = false};
// The two kinds of side share their code and differ in these traits: the layout member that holds
// the figure, and whether movements use built-in offsets or the positions of marker nodes in the
// layout.
const SideTraits JustFightSprite::kTraits{.figureMember = "mSprite", .fixedMove = true};

Ref<FightNode> FightNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FightNode>("FightNode.ccbi", parent, add);
}

Ref<JustFightSprite> JustFightSprite::createSelf(engine::Node* parent, bool add) {
    return loadScreen<JustFightSprite>("JustFightSprite.ccbi", parent, add);
}

void FightSide::parts(LayoutParts& parts) {
    parts.member(mTraits.figureMember, mFigureNode);
    parts.member("mHpChangeLabelTTF", mHpChangeLabelTTF);
    parts.member("mAttNameSprite", mAttNameSprite);
    parts.member("mHpBar", mHpBar);
    parts.member("mEffectTextSprite", mEffectTextSprite);
    parts.member("mSkillNode", mSkillNode);
    parts.member("mWeaponNode", mWeaponNode);
    parts.member("mBeaty1", mBeaty1);
    parts.member("mBeaty2", mBeaty2);
}

void FightSide::onLayoutLoaded() {
    // The layout hands over a plain node, and the cast finds its figure interface. If it fails the
    // complaint is logged and mFigure stays null, which the methods below check before using it.
    mFigure = dynamic_cast<fight::Figure*>(mFigureNode.get());
    if (mFigureNode && !mFigure)
        engine::complain("{}: {} is not a fighter's figure", classNameOf(*this), mTraits.figureMember);
    mEffectColumn = FightEffectSprite::create();
    if (mFigureNode) mFigureNode->addChild(mEffectColumn, z::kEffectColumn);
    // The portraits' resting scales are noted before any pulse changes them, so that halt() can
    // bring them back. Slots count from 1 because they double as child tags.
    for (int slot = 1; slot <= static_cast<int>(kBeautySlots); ++slot) {
        if (const engine::Node* portrait = childByTag(slot))
            mPortraitScales[slot] = {portrait->scaleX(), portrait->scaleY()};
    }
}

namespace {

/// Stops everything that runs in a subtree and takes away what was in flight.
void stopTree(engine::Node& node) {
    node.stopAllActions();
    // Removing a child inside the loop would change the list being walked, so transient children
    // are gathered first and taken away afterwards.
    std::vector<engine::Node*> gone;
    for (const auto& child : node.children()) {
        if (child->tag() == fight::kTransientTag) gone.push_back(child.get());
        stopTree(*child);
    }
    for (engine::Node* child : gone) child->removeFromParent();
}

}  // namespace

// Brings the side to rest in the middle of a step. Stopping the actions also drops the callbacks
// waiting in them, such as the delayed kStepOver, so an abandoned step does not report its end
// later. What those actions would have restored is then put back by hand.
void FightSide::halt() {
    stopTree(*this);
    // A pulse cut short leaves a portrait somewhere between its own size and 1.5 times that, hence
    // the return to the recorded scale.
    for (const auto& [slot, scale] : mPortraitScales) {
        if (engine::Node* portrait = childByTag(slot)) {
            portrait->setScaleX(scale.x);
            portrait->setScaleY(scale.y);
        }
    }
    if (mAttNameSprite) {
        mAttNameSprite->setVisible(false);
        // Size goes back to 1 but the sign is kept, so a mirrored name stays mirrored.
        mAttNameSprite->setScaleX(mAttNameSprite->scaleX() < 0 ? -1.0f : 1.0f);
        mAttNameSprite->setScaleY(1);
    }
    if (mFigure) mFigure->halt();
    setZOrder(z::kSide);
}

void FightSide::onEnter() {
    Screen::onEnter();
    // Both sides hear both notifications, whoever sent them; the handlers tell the roles apart by
    // the sender.
    stage().observe(fight::kHurtOther, [this](const fight::SideRef& sender) { onHurt(sender); });
    stage().observe(fight::kActionOver, [this](const fight::SideRef& sender) { onActionOver(sender); });
}

// Sets up the side for its fighters. If the owner is the one already shown, nothing is touched
// unless force is set, so figure, portraits and rings carry over to the next round.
void FightSide::initFightRound(const std::vector<fighter>& fighters, uint32_t ownerId, bool force) {
    if (!force && ownerId == mCurrentOwnerId) return;
    mCurrentOwnerId = ownerId;
    clearBeauty();
    if (tag() == 2 && mEffectColumn) mEffectColumn->setScaleX(-1);
    for (const fighter& each : fighters) {
        // The list mixes the hero with his beauties: beauties take portraits in the order they
        // come, and any other fighter goes to the figure.
        if (each.fighterType == kBeautyKind) {
            appendBeauty(each);
            continue;
        }
        if (!mFigure) continue;
        mFigure->initRole(each);
        engine::Node& node = mFigure->node();
        if (mEffectColumn) mEffectColumn->setPosition(50, 20);
        if (auto* name = node.childByTag<engine::Label>(kNameTag)) {
            // A fighter named Ann at level 12 reads "Ann Lv12", in green for fighterType 1 and in
            // red otherwise.
            name->setString(formatText("%s Lv%d", each.name, int{each.level}));
            name->setColor(each.fighterType == 1 ? kGreen : kRed);
        }
        // Puts the figure back on its stand marker; a layout without that marker leaves it where
        // it is.
        node.setPosition(childPosition(kStandTag, node.position()));
    }
}

void FightSide::appendBeauty(const fighter& beauty) {
    // The next free slot follows from how many are taken: with none taken the first beauty gets
    // the portrait tagged 1, the next the one tagged 2.
    const size_t slot = mBeautySlots.size() + 1;
    // Four portraits stand beside a hero; a further beauty fights without one.
    if (slot > kBeautySlots) return;
    auto* portrait = childByTag<JustBeautyNode>(static_cast<int>(slot));
    // Without a portrait the beauty is not entered in mBeautySlots, and bSkill() then plays her
    // step without pictures.
    if (!portrait) return;
    mBeautySlots[beauty.fighterId] = slot;
    portrait->initNode(beauty.npcId);
    portrait->setVisible(true);
}

void FightSide::clearBeauty() {
    mBeautySlots.clear();
    for (int slot = 1; slot <= static_cast<int>(kBeautySlots); ++slot) {
        // Hiding also silences the portrait, since onNextFight() passes over invisible ones.
        if (auto* portrait = childByTag(slot)) portrait->setVisible(false);
    }
}

Vec2 FightSide::childPosition(int tag, Vec2 otherwise) const {
    const engine::Node* child = childByTag(tag);
    return child ? child->position() : otherwise;
}

// How far the figure moves to strike. With markers it is their difference: from (100, 50) to (300,
// 50) gives (200, 0).
Vec2 FightSide::attackVector() const {
    if (mTraits.fixedMove) return {160, 0};
    return childPosition(kMoveToTag, {}) - childPosition(kMoveFromTag, {});
}

EffectSprite* FightSide::figureEffect() const {
    engine::Node* node = figureNode();
    return node ? node->childByTag<EffectSprite>(kEffectTag) : nullptr;
}

void FightSide::action(const fightStepInfo& step, const fighter& attacker, const fighter& target) {
    if (attacker.fighterType == kBeautyKind) {
        bSkill(step, attacker, target);
    } else {
        heroAction(step);
    }
}

// Reports both 1 and -1 to the figure, for steps in which the other side is not hurt. The paths
// that call hurtOther() report just the 1 themselves.
void FightSide::completeStep() {
    if (!mFigure) return;
    mFigure->actionOver(1);
    mFigure->actionOver(-1);
}

void FightSide::heroAction(const fightStepInfo& step) {
    using namespace engine;
    if (!mFigure) return completeStep();
    if (step.skillId == 0) {
        // A plain attack has no name to show, so the picture of an earlier skill is cleared.
        if (mAttNameSprite) mAttNameSprite->setSpriteFrame(nullptr);
        mFigure->attack(attackVector(), step.targetHpChange);
        return;
    }
    const tables::baseSkill& skill = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(step.skillId);
    if (mAttNameSprite) {
        setTextureOf(mAttNameSprite, BaseDataUtils::getSkillNameByNo(static_cast<uint16_t>(skill.iconNo)));
        // scaleTo() sets absolute scales, so the sign must be carried along or a mirrored name
        // would flip during its pulse.
        const float sign = mAttNameSprite->scaleX() < 0 ? -1.0f : 1.0f;
        mAttNameSprite->runAction(
            sequence({show(), delay(0.264f), scaleTo(0.264f, 1.2f * sign, 1.2f), scaleTo(0.132f, sign, 1.0f), hide()}));
    }
    // 0.66 s is the length of the name's sequence, 0.264 + 0.264 + 0.132, so the attack begins as
    // the name disappears. Change the two together.
    runAction(sequence({delay(0.66f), call([this] { onAttackActionBegin(); })}));
}

void FightSide::onAttackActionBegin() {
    // The effects held back by the split join the column just as the blow starts. Role -1 ignores
    // the kind, so the 0 has no meaning here.
    buffEffectChange(-1, 0);
    if (mFigure) mFigure->attack(attackVector(), 0);
}

// Plays a beauty's step in one of three ways. A skill whose target shares her position heals her
// own side with a glow; a skill on another position sends stars at the opponent; without a skill
// the portrait just pulses. The step's end is reported by the last action of the chosen way.
void FightSide::bSkill(const fightStepInfo& step, const fighter& beauty, const fighter& target) {
    using namespace engine;
    auto found = mBeautySlots.find(beauty.fighterId);
    Node* portrait = found == mBeautySlots.end() ? nullptr : childByTag(static_cast<int>(found->second));
    // A beauty without a portrait here still has her step played to its end, without the pictures.
    if (!portrait || !mFigure) {
        if (step.skillId != 0 && target.position == beauty.position) onAddHp();
        if (step.skillId != 0 && target.position != beauty.position && mFigure) {
            mFigure->hurtOther();
            mFigure->actionOver(1);
            return;
        }
        return completeStep();
    }
    // Sizes are given as multiples of the current scale, whose sign may be negative, so the
    // portrait keeps its size and direction.
    const float s = portrait->scaleX();
    if (step.skillId != 0 && target.position == beauty.position) {
        portrait->runAction(sequence({delay(0.2f), scaleTo(0.176f, 1.5f * s), delay(0.044f), scaleTo(0.044f, s)}));
        // The set is loaded before getAni() asks for an animation by name.
        AnimationManager::sharedAnimationManager().loadAnimations(kHealSet);
        Node& figure = mFigure->node();
        auto glow = Sprite::create();
        glow->setColor(kGreen);
        glow->setPosition(figure.position());
        glow->setAnchor(figure.anchor());
        glow->setScaleX(figure.scaleX());
        glow->setScaleY(figure.scaleY());
        // The glow hangs on the figure's parent and its callback comes later, so it holds the side
        // weakly and does nothing if the side has gone.
        Weak<FightSide> self(this);
        glow->runAction(sequence(
            {delay(0.376f), repeat(AnimationManager::sharedAnimationManager().getAni("transformdooridle", false), 2),
             call([self] {
                 if (FightSide* side = self.get()) {
                     side->onAddHp();
                     side->completeStep();
                 }
             }),
             removeSelf()}));
        if (figure.parent()) figure.parent()->addChild(glow, z::kAboveFight, fight::kTransientTag);
    } else if (step.skillId != 0) {
        engine::logInfo("beaty skill att ..... ");
        portrait->runAction(sequence({delay(0.2f), scaleTo(0.176f, 1.5f * s), delay(0.088f), scaleTo(0.088f, s)}));
        // The stars leave after 0.464 s, while the portrait is still shrinking: its pulse lasts
        // 0.2 + 0.176 + 0.088 + 0.088 = 0.552 s.
        runAction(sequence({delay(0.2f), delay(0.264f), call([this] { onBSkillBegin(); })}));
    } else {
        portrait->runAction(sequence(
            {delay(0.2f), scaleTo(0.176f, 1.5f), delay(0.044f), scaleTo(0.044f, 1), call([this] { completeStep(); })}));
    }
    // The ring is emptied 0.464 s into the step in each of the three ways. The portrait is held
    // weakly, as it may be gone by then.
    Weak<Node> held(portrait);
    runAction(sequence({delay(0.464f), call([held] {
                            if (auto* node = dynamic_cast<JustBeautyNode*>(held.get())) node->clean();
                        })}));
}

// Sends two star emitters to the same point. The first arrives after 0.22 s and is mere show; the
// second takes 0.264 s with fixed offsets or 0.308 s with markers, and its arrival is the hit.
void FightSide::onBSkillBegin() {
    using namespace engine;
    const Vec2 from = mTraits.fixedMove ? Vec2{-100, 110} : childPosition(kParticleFromTag, {});
    const Vec2 secondFrom = mTraits.fixedMove ? Vec2{-60, 150} : from;
    const Vec2 to = mTraits.fixedMove ? Vec2{80, 40} : childPosition(kParticleToTag, {});
    const float secondTime = mTraits.fixedMove ? 0.264f : 0.308f;
    auto first = make<ParticleEmitter>(ParticleEmitter::Preset::Flower);
    first->setTexture(textureCache().addImage("particle/stars.png"));
    first->setPosition(from);
    first->runAction(sequence({moveTo(0.22f, to), removeSelf()}));
    // The transient tag lets halt() remove emitters still in flight, and their callbacks with
    // them.
    addChild(first, z::kStars, fight::kTransientTag);
    auto second = make<ParticleEmitter>(ParticleEmitter::Preset::Flower);
    second->setPosition(secondFrom);
    Weak<FightSide> self(this);
    second->runAction(sequence({moveTo(secondTime, to), call([self] {
                                    if (FightSide* side = self.get(); side && side->mFigure) {
                                        side->mFigure->hurtOther();
                                        side->mFigure->actionOver(1);
                                    }
                                }),
                                removeSelf()}));
    addChild(second, z::kStars, fight::kTransientTag);
}

// Role 1 draws the effects of the acting fighter, role 0 those of the target, and -1 adds the ones
// held back. A pair not listed, such as role 1 with kind 2, leaves the column unchanged.
void FightSide::buffEffectChange(int role, int kind) {
    if (!mEffectColumn) return;
    const fightStepInfo& step = currentStep();
    if (role == 1 && (kind == 1 || kind == 3)) {
        mEffectColumn->setEffectsWhenAsPlayerActive(step);
        mEffectColumn->spriteWithEffects();
    } else if (role == 0 && (kind == 1 || kind == 2 || kind == 3)) {
        mEffectColumn->setEffectsWhenAsBeatyPass(step);
        mEffectColumn->spriteWithEffects();
    } else if (role == -1) {
        mEffectColumn->reSpriteForReadyEffect();
    }
}

void FightSide::onActionOver(const fight::SideRef& sender) {
    // Both sides receive this, so without the check each action's end would post kStepOver twice.
    if (sender.side != this) return;
    runAction(engine::sequence({engine::delay(0.1f), engine::call([] { engine::post(fight::kStepOver); })}));
}

// The sender is the attacker. Its own side comes to the front, while the other side plays the blow
// it takes and drops back to the resting order.
void FightSide::onHurt(const fight::SideRef& sender) {
    if (sender.side == this) {
        hurtStep(this);
        setZOrder(z::kSideInFront);
    } else {
        hurtStep(sender.side);
        if (mFigure) mFigure->underfire();
        setZOrder(z::kSide);
    }
}

void FightSide::setBar(int hp) {
    const int most = mFigure ? mFigure->maxHp() : 0;
    // A maximum of zero, or no figure, leaves the bar alone and avoids dividing by zero.
    if (!mHpBar || most <= 0) return;
    // 30 of 120 gives a scale of 0.25; a negative hp gives an empty bar and one above the maximum
    // a full bar.
    mHpBar->setScaleX(std::clamp(static_cast<float>(hp) / static_cast<float>(most), 0.0f, 1.0f));
}

void FightSide::floatNumber(const std::string& text, engine::Color color) {
    if (mFigure) mFigure->showChange(text, color);
}

void FightSide::hurtStep(const engine::Node* attackingSide) {
    const fightStepInfo& step = currentStep();
    if (parent()) parent()->runAction(engine::shake(0.3f, 5));
    engine::logInfo("action:{}", step.hitResult);
    EffectSprite* effect = figureEffect();
    // On the side that was hit, result 1 plays the dodge and 2 the block; its bar is not touched
    // here. Past this branch the code deals with the attacker.
    if (attackingSide != this) {
        if (effect && step.hitResult == 1) effect->run(EffectSprite::kDodgeTimeline);
        if (effect && step.hitResult == 2) effect->run(EffectSprite::kBlockTimeline);
        return;
    }
    if (step.hitResult == 2) {
        setBar(step.attackerHp);
        // A blocked blow can cost the attacker health. The part in startHpChange is taken off the
        // number: a change of -50 with -20 at the start floats "-30". The bar takes the final
        // attackerHp directly.
        floatNumber(formatText("%d", step.attackerHpChange - step.startHpChange), kRed);
    } else if (step.hitResult == 3 && effect) {
        effect->run(EffectSprite::kCriticalTimeline);
    }
}

// Shows the target's change on this side, so it is meant for the side the target stands on;
// bSkill() calls it for skills on her own position. The bar is set from the resulting hp rather
// than added to, so a repeated call does not count the change twice.
void FightSide::onAddHp() {
    const fightStepInfo& step = currentStep();
    if (step.targetHpChange == 0) return;
    setBar(step.targetHp);
    if (step.targetHpChange > 0) {
        // The plus sign is written out because %d prints a sign for negative numbers alone.
        floatNumber(formatText("+%d", step.targetHpChange), kGreen);
    } else {
        floatNumber(formatText("%d", step.targetHpChange), kRed);
    }
}
