// One side of the battlefield (the hero, up to four beauties, the effect column, the skill banner, the HP bar), the
// beauties' portraits with their charge rings, the skill cut-in, and the column of buff icons.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/actions/Frames.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Fight.h"
#include "views/common/EffectSprite.h"
#include "views/components/Screen.h"
#include "views/fight/FighterBody.h"

namespace fight {
inline constexpr char kNextBeautyFight[] = "NEXT_BEAUTY_FIGHT";
inline constexpr char kBeautyAttackStart[] = "BEAUTY_ATTACK_START";
inline constexpr char kStepOver[] = "STEP_OVER";
}  // namespace fight

/// The buff and debuff icons of a hero, from the current step; a skill's own effects show when it strikes.
class FightEffectSprite : public engine::Sprite {
public:
    static engine::Ref<FightEffectSprite> create();

    void setEffectsWhenAsPlayerActive(const fightStepInfo& step);
    void setEffectsWhenAsBeatyPass(const fightStepInfo& step);
    void setEffectsWhenAsPlayerPass(const fightStepInfo& step);
    void spriteWithEffects();
    void reSpriteForReadyEffect();

    const std::vector<effectUseInfo>& shown() const { return mShown; }
    const std::vector<effectUseInfo>& ready() const { return mReady; }

private:
    void split(const std::vector<effectUseInfo>& effects, uint16_t skillId);
    void append(const std::vector<effectUseInfo>& effects);

    std::vector<effectUseInfo> mShown;
    std::vector<effectUseInfo> mReady;
};

/// A radial ring over "fight/line.png" that shows 20 to 95 percent of its sweep.
class BeatyActionProgressTimer : public engine::ProgressTimer {
public:
    static constexpr float kFrom = 20;
    static constexpr float kTo = 95;
    explicit BeatyActionProgressTimer(engine::Ref<engine::Sprite> sprite);
    static engine::Ref<BeatyActionProgressTimer> create(engine::Ref<engine::Sprite> sprite);
    void runTo(float progress, float duration);
    void jumpTo(float progress);
};

/// A beauty's portrait beside her hero, with the ring that fills until she acts.
class JustBeautyNode : public Screen<engine::Node> {
public:
    static engine::Ref<JustBeautyNode> createSelf(engine::Node* parent, bool add);
    void initNode(uint16_t beautyId);
    void onNextFight();
    void clean(engine::Node* sender = nullptr);

    uint16_t beautyId() const { return mBeautyId; }
    uint16_t period() const { return mPeriod; }
    BeatyActionProgressTimer* ring() const { return mRing; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Sprite> mBgSprite;
    engine::Ref<engine::Sprite> mBeautySprite;
    engine::Ref<engine::Label> mNameLableTTF;
    engine::Ref<BeatyActionProgressTimer> mRing;
    uint16_t mBeautyId = 0;
    uint16_t mPeriod = 999;
    uint16_t mLastTurn = 0;
};

/// The full-screen cut-in of a beauty's skill; "BEAUTY_ATTACK_START" follows its end.
class BeatySkillLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<BeatySkillLayer> createSelf(engine::Node* parent, bool add);
    void initData(uint8_t beautyId, uint16_t skillId, int group);
    /// Stops a cut-in under way, without its "BEAUTY_ATTACK_START".
    void cancel();

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onTimelineFinished(const std::string& name) override;

private:
    engine::Ref<engine::Sprite> mNameSprite;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Node> mLightScale9Sprite;
};

/// Where the two kinds of side differ.
struct SideTraits {
    const char* figureMember;  ///< the hero figure's member name
    bool fixedMove;            ///< the hero's attack move is (160, 0), not the vector between children 1000 and 1003
};

/// One side of the battlefield, tagged with its group (1 left, 2 right, mirrored by the layout).
class FightSide : public Screen<engine::Node> {
public:
    static constexpr int kStandTag = 30;
    static constexpr int kMoveFromTag = 1000;
    static constexpr int kMoveToTag = 1003;
    static constexpr int kParticleFromTag = 1001;
    static constexpr int kParticleToTag = 1002;
    static constexpr size_t kBeautySlots = 4;

    void initFightRound(const std::vector<fighter>& fighters, uint32_t ownerId, bool force);
    void appendBeauty(const fighter& beauty);
    void clearBeauty();
    void action(const fightStepInfo& step, const fighter& attacker, const fighter& target);
    void buffEffectChange(int role, int kind);
    void onHurt(const fight::SideRef& sender);
    void onActionOver(const fight::SideRef& sender);
    /// Stops what the side is playing and puts it back at rest: a playback cut short leaves nothing in flight.
    void halt();

    fight::Figure* figure() const { return mFigure; }
    engine::Node* figureNode() const { return mFigure ? &mFigure->node() : nullptr; }
    FightEffectSprite* effectColumn() const { return mEffectColumn; }
    engine::Label* hpChangeLabel() const { return mHpChangeLabelTTF; }
    engine::Sprite* skillBanner() const { return mAttNameSprite; }
    uint32_t currentOwnerId() const { return mCurrentOwnerId; }
    const std::map<uint32_t, size_t>& beautySlots() const { return mBeautySlots; }

protected:
    explicit FightSide(const SideTraits& traits) : mTraits(traits) {}
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void heroAction(const fightStepInfo& step);
    /// The hero's strike after its skill's banner: the skill's held-back effects join the column.
    void onAttackActionBegin();
    void bSkill(const fightStepInfo& step, const fighter& beauty, const fighter& target);
    void onBSkillBegin();
    void hurtStep(const engine::Node* attackingSide);
    void onAddHp();
    void floatNumber(const std::string& text, engine::Color color);
    void setBar(int hp);
    void completeStep();
    engine::Vec2 attackVector() const;
    engine::Vec2 childPosition(int tag, engine::Vec2 otherwise) const;
    EffectSprite* figureEffect() const;

    const SideTraits& mTraits;
    engine::Ref<engine::Node> mFigureNode;
    fight::Figure* mFigure = nullptr;
    engine::Ref<engine::Label> mHpChangeLabelTTF;
    engine::Ref<engine::Sprite> mAttNameSprite;
    engine::Ref<engine::Sprite> mHpBar;
    engine::Ref<EffectSprite> mEffectTextSprite;
    engine::Ref<engine::Node> mSkillNode, mWeaponNode, mBeaty1, mBeaty2;
    engine::Ref<FightEffectSprite> mEffectColumn;
    uint32_t mCurrentOwnerId = 0;
    std::map<uint32_t, size_t> mBeautySlots;
    std::map<int, engine::Vec2> mPortraitScales;  // by slot, as the layout made them
};

/// The side of the fight scene, with a `JustNode` hero.
class FightNode : public FightSide {
public:
    static const SideTraits kTraits;
    FightNode() : FightSide(kTraits) {}
    static engine::Ref<FightNode> createSelf(engine::Node* parent, bool add);
};

/// The side of the second playback, with a `JustSprite` hero.
class JustFightSprite : public FightSide {
public:
    static const SideTraits kTraits;
    JustFightSprite() : FightSide(kTraits) {}
    static engine::Ref<JustFightSprite> createSelf(engine::Node* parent, bool add);
};
