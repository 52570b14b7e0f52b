// The alliance's bounty missions: the mission hall with its three tabs (publish, the alliance's missions, the
// history), a row of the mission list, and the detail popup of one mission.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

class AllianceBuilderTopNode;
class DotNumSprite;
struct SCmd660;
struct SCmd661;
struct SCmd662;
struct SCmd664;
struct SCmd665;
struct SCmd666;
struct SCmd667;

namespace bounty {
/// The tag of the detail popup on the running scene: its openers never open a second one.
inline constexpr int kTipTag = 1122332211;
/// The hand-over name of the mission hall; 2 opens it on the mission list.
inline constexpr char kHallArg[] = "AllianceMissionLayer";
}  // namespace bounty

/// The detail of one mission, over the running scene.
class AllianceMissionTipLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -310;
    /// What its menu is left at when the popup leaves the stage.
    static constexpr int kLeftPriority = 10;
    static constexpr uint32_t kCancelTip = 61;

    static engine::Ref<AllianceMissionTipLayer> createSelf(engine::Node* parent, bool add);
    /// Opens the detail of `id` on the running scene, unless one is open.
    static void openFor(uint32_t id);

    void initData(uint32_t id);
    uint32_t missionId() const { return mId; }

    void close(engine::Node* sender);
    void getMission(engine::Node* sender);
    void getPrize(engine::Node* sender);
    void cancelMission(engine::Node* sender);
    void qianwang(engine::Node* sender);

    void onBack660(const SCmd660&);
    void onBack662(const SCmd662&);
    void onBack664(const SCmd664&);
    void onBack666(const SCmd666&);
    /// The giving up, confirmed with `button` of the box.
    void onCancelMission(engine::Node* button);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void closeSelf();
    double timeLeft() const;
    void countDown();

    engine::Ref<engine::Label> mMoneyLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mProcessLabelTTF;
    engine::Ref<engine::Label> mRestTimeLabelTTF;
    engine::Ref<engine::Label> mTimeTypeLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItem> mCancelMenuItem;
    engine::Ref<engine::MenuItem> mCloseMenuItem;
    engine::Ref<engine::MenuItem> mGetMissionMenuItem;
    engine::Ref<engine::MenuItem> mGetPrizeMenuItem;
    engine::Ref<engine::MenuItem> mQianWangMenuItem;
    engine::Ref<engine::Node> mMissionDescNode;
    engine::Ref<engine::Node> mMissionNode;
    engine::Ref<engine::Sprite> mMissonIconSprite;
    uint32_t mId = 0;
    /// One ask for the details of each mission shown: a reply with no progress asks no more.
    std::vector<uint32_t> mAsked;
};

/// One row of the mission list.
class AllianceMissionNode : public Screen<engine::Node> {
public:
    static engine::Ref<AllianceMissionNode> createSelf(engine::Node* parent, bool add);
    void initData(uint32_t id);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mAllianceMoney;
    engine::Ref<engine::Label> mPlayerName;
    engine::Ref<engine::Label> mPrize;
    engine::Ref<engine::Sprite> mMissionSprite;
    uint32_t mId = 0;
};

/// A cell of the mission list, which holds one row.
class AllianceMissionTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<AllianceMissionTableViewCell> create() { return engine::make<AllianceMissionTableViewCell>(); }
};

/// The list of the alliance's missions, in the hall's content area.
class AllianceMissionTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kListPriority = -201;
    static engine::Ref<AllianceMissionTableViewDelegate> create();
    AllianceMissionTableViewDelegate();
    void initTableView(engine::Size size);
    void initTableViewData();
    void onBack660(const SCmd660&);
    void onBack665(const SCmd665&);
    const std::vector<uint32_t>& ids() const { return mIds; }

protected:
    void onEnter() override;

private:
    void tapped(int row);
    std::vector<uint32_t> mIds;
    engine::Size mSize;
    engine::Ref<CallbackList> mTable;
    engine::Ref<engine::Label> mEmptyLabel;
};

/// The mission hall.
class AllianceMissionLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -200;
    /// What its menus are left at when the hall leaves the stage.
    static constexpr int kLeftPriority = 10;
    static constexpr uint32_t kPublishedTip = 56;
    static constexpr uint32_t kNoneLeftTip = 57;
    static constexpr uint32_t kPublishTip = 59;
    static constexpr uint32_t kOwnMissionTip = 60;
    enum Tab { kPublishTab = 1, kMissionsTab = 2, kHistoryTab = 3 };
    enum SlotPart { kSlotControl = 0, kSlotMark = 1, kSlotPrize = 3 };

    static engine::Ref<AllianceMissionLayer> createSelf(engine::Node* parent, bool add);

    void back(engine::Node* sender);
    void publish(engine::Node* sender);
    void missions(engine::Node* sender);
    void history(engine::Node* sender);
    void publishMission(engine::Node* sender);
    void onPublishBtn(engine::Node* sender);

    void initNum();
    void checkCount();
    void onFreshResouce();
    /// The publishing, confirmed with `button` of the box: the kept quality goes to the server.
    void publishCallBack(engine::Node* button);
    void onBack661(const SCmd661&);
    void onBack667(const SCmd667& message);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void initPublishNode();
    void moveMarker(engine::Node* item);
    engine::Node* slot(int tag) const;
    engine::Node* tab(int tag) const;
    uint32_t slotMission(int tag) const;

    engine::Ref<AllianceBuilderTopNode> mTopNode;
    engine::Ref<engine::Label> mAllianceMoneyLabelTTF;
    engine::Ref<engine::Label> mMoneyLabelTTF;
    engine::Ref<engine::Label> mNeedMoneyLabelTTF;
    engine::Ref<engine::Label> mNumLeft;
    engine::Ref<engine::Label> mPropNum;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Menu> mPublishMenu;
    engine::Ref<engine::MenuItem> mPublishMenuItem;
    engine::Ref<engine::Node> mContextNode;
    engine::Ref<engine::Node> mPublishNode;
    engine::Ref<engine::Sprite> mMarker;
    engine::Ref<DotNumSprite> mPublishBadge;
    engine::Ref<DotNumSprite> mMissionsBadge;
    uint8_t mSlot = 1;
    uint8_t mQuality = 0;
};

class ScreenRegistry;
void registerBounty(ScreenRegistry& registry);
