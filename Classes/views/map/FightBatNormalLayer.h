// The sweep of a section: how many times, what it brings, how far it takes a mission on the section, and then what
// the server granted, on the back of the card.
#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/DVControlStepper.h"
#include "views/components/Screen.h"
#include "views/map/MapRules.h"

struct SCmd112;
struct SCmd120;
struct SCmd590;
struct SCmd600;

/// One line of the plan: the amount held, the amount a sweep adds, and a mark when it brings a new level.
class FightBatPrizeNode : public Screen<engine::Node> {
public:
    static constexpr int kLevelUpTag = 1;
    static engine::Ref<FightBatPrizeNode> createSelf(engine::Node* parent, bool add);
    /// Silver is held in 64 bits: a rich purse shows whole.
    void initData(uint64_t now, uint64_t gained, const std::string& icon, bool levelUp);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mLabelTTF1;
    engine::Ref<engine::Label> mLabelTTF2;
    engine::Ref<engine::Sprite> mIconSprite;
};

class FightBatNormalLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 1000;
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -192;
    static constexpr int kPlanTag = 1;
    static constexpr int kResultTag = 2;
    static constexpr int kStartTag = 1;

    static engine::Ref<FightBatNormalLayer> createSelf(engine::Node* parent, bool add);

    void close(engine::Node* sender);
    void continuebat(engine::Node* sender);
    void startBat(engine::Node* sender);
    void valueChanged(engine::Node* sender);
    void setTimes(int times);
    void checkFightTimes(bool flag);

    int times() const { return mTimes; }
    const maprules::Rewards& perSweep() const { return mPerSweep; }
    DVControlStepper* stepper() const { return mStepper; }
    engine::Label* missionLine() const { return mMissionDayLabelTTF; }
    FightBatPrizeNode* prizeNode(int n) const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack600(const SCmd600& prize);
    void onBack120(const SCmd120&);
    void onBack590(const SCmd590&);
    void onBack112(const SCmd112&);
    /// The mission line for `done` of `need`.
    std::string missionText(const maprules::Progress& progress, int done) const;
    std::optional<maprules::Progress> missionHere() const;
    void flip(engine::Node* in, engine::Node* out);

    engine::Ref<engine::Menu> mMenu1;
    engine::Ref<engine::Menu> mMenu2;
    engine::Ref<engine::Label> mTiLi1LabelTTF;
    engine::Ref<engine::Label> mTiLi2LabelTTF;
    engine::Ref<engine::Label> mMissionDayLabelTTF;
    engine::Ref<engine::Label> mFightTimesLabelTTF;
    engine::Ref<DVControlStepper> mStepper;
    maprules::Rewards mPerSweep;
    int mTimes = 0;
    uint8_t mSellFlag = 0;
};
