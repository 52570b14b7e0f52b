// The work hall, the beauty hub's third tab: one beauty work at a time, picked from the work table, counted down,
// then collected or cancelled; the beauties the player holds sit in its slots and raise its efficiency, which
// shortens every work.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Work.h"
#include "views/components/Screen.h"

class RubyNode;

namespace work {
/// A constant of "config/constants.json" as an integer; 0 when it is absent.
int constant(const char* key);
}  // namespace work

/// One slot of the hall: a held beauty (state 1), open and empty (2) or locked until a level (4).
class WorkPlayerBeatyInfoNode : public Screen<engine::Node> {
public:
    enum State { kOccupied = 1, kOpen = 2, kLocked = 4 };
    static constexpr int kLevelTag = 4;
    static constexpr int kLevelLabelTag = 2;

    static engine::Ref<WorkPlayerBeatyInfoNode> createSelf(engine::Node* parent, bool add);
    void initData(int state, int level);
    void initData(const playerBeautyRelation& relation);
    void initTouPaiData(const playerBeautyRelation& relation);
    void select(engine::Node* sender);

    int state() const { return mState; }
    const playerBeautyRelation& relation() const { return mRelation; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Node> mNoneNode;
    engine::Ref<engine::Node> mOwenNode;
    engine::Ref<engine::Node> mLevelNode;
    playerBeautyRelation mRelation;
    int mState = kOpen;
};

class WorkLayer : public Screen<engine::Layer> {
public:
    static constexpr int kGuideTag = 3113;
    static constexpr uint32_t kTipCancel = 8;
    static constexpr uint32_t kGuideMission = 1385;

    static engine::Ref<WorkLayer> createSelf(engine::Node* parent, bool add);

    void resetCreateNode();
    void resetBeatyNode();
    void resetXiaolv();
    int efficiency() const { return mEfficiency; }
    WorkPlayerBeatyInfoNode* slot(int tag) const;

    void cancel(engine::Node* sender);
    void onCancelCreate(engine::Node* sender);
    void created(engine::Node* sender);
    void getMaked(engine::Node* sender);
    void help(engine::Node* sender);
    void helpclose(engine::Node* sender);
    void onHelpBtn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void onBack490(const SCmd490&);
    void onBack491(const SCmd491&);
    void onBack492(const SCmd492&);
    void onBack493(const SCmd493&);
    void onBack510();
    void backToCreate();
    void update();

    engine::Ref<RubyNode> mMakedRubyNode;
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mStateLabelTTF;
    engine::Ref<engine::Label> mTipLabelTTF;
    engine::Ref<engine::Label> mXiaolvLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItem> mCancelMenuItem;
    engine::Ref<engine::MenuItem> mCreateMenuItem;
    engine::Ref<engine::MenuItem> mGetMenuItem;
    engine::Ref<engine::Node> mCatchBeatyNode;
    engine::Ref<engine::Node> mCreateNode;
    engine::Ref<engine::Node> mHelpNode;
    playerWork mWork;
    int mEfficiency = 100;
};
