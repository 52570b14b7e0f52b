// The daily missions: three rows, the details of one, the day's count and the time to the next free refresh.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/DailyMission.h"
#include "services/utils/Countdown.h"
#include "views/components/Screen.h"

// Forward declarations are enough here, because the handlers below name these messages only as
// const references. Code that reads their fields needs the full definitions.
struct SCmd240;
struct SCmd250;
struct SCmd590;

/// One row: a daily mission's name, icon, state and progress, and its menu of actions.
class MissionDayItemNode : public Screen<engine::Node> {
public:
    /// The light plate under a dark name.
    static constexpr int kNamePlateTag = 5;

    static engine::Ref<MissionDayItemNode> createSelf(engine::Node* parent, bool add);

    // This comes before moreInfo, which picks its menu by the state of the mission given here. The
    // layout sample keeps that order.
    void initWithPlayerMissionDay(const playerMissionDay& mission);
    /// Opens the action menu of the row's state, or closes it when open.
    void moreInfo();
    void setTouchPriority(int priority);
    // The reference is to the row's own record, so it must not be kept longer than the row.
    const playerMissionDay& mission() const { return mMission; }

    void jieshou(engine::Node* sender);
    void fangqi(engine::Node* sender);
    void lingjiang(engine::Node* sender);
    void quxiao(engine::Node* sender);
    void zhixing(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelineFinished(const std::string& name) override;

private:
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mProLabelTTF;
    engine::Ref<engine::Label> mStateLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItem> mFangQiMenuItem;
    engine::Ref<engine::MenuItem> mJieShouMenuItem;
    engine::Ref<engine::MenuItem> mQuXiaoMenuItem;
    engine::Ref<engine::MenuItem> mZhiXingMenuItem;
    engine::Ref<engine::Sprite> mIconLightSprite;
    engine::Ref<engine::Sprite> mIconSprite;
    // Held by value, so the row doesn't lean on the list it was filled from. In the layout sample
    // that list is a temporary, gone before moreInfo runs.
    playerMissionDay mMission;
    int mTouchPriority = 0;
};

// The panel keeps its countdown and loaded flag as plain values and reaches its rows by tag,
// without holding references to them. Messages 590, 240 and 250 have a handler each.
class MissionDayLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kReleasedPriority = 10;
    static constexpr int kRows = 3;
    static constexpr int kMoreTagBase = 10;
    static constexpr int kGuideTag = 9999;

    // A caller that passes false for add attaches the result itself and tests it for null first,
    // as the missionDay opener does.
    static engine::Ref<MissionDayLayer> createSelf(engine::Node* parent, bool add);

    void moreInfo(const playerMissionDay& mission);
    void onRefresh(engine::Node* sender);
    void onMoreInfo(engine::Node* sender);
    void onPanelClose(engine::Node* sender);

    // A value of this kind is what missions::refreshGoldFlag judges: above zero it gives 1,
    // otherwise 0.
    double countdown() const { return mCountdown.left(); }
    bool loaded() const { return mLoaded; }
    // The tag is k itself, so no other direct child of the layer may carry a row's number.
    MissionDayItemNode* row(int k) const { return childByTag<MissionDayItemNode>(k); }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack590(const SCmd590&);
    void onBack240(const SCmd240&);
    void onBack250(const SCmd250&);
    void showCounter(bool recolour);
    void showCountdown();

    engine::Ref<engine::ControlButton> mMissionBtnRefresh;
    engine::Ref<engine::Sprite> mNpcSprite;
    engine::Ref<engine::Label> mMissionDescLabelTTF;
    engine::Ref<engine::Label> mMissionLeftLabelTTF;
    engine::Ref<engine::Label> mMissionNameLabelTTF;
    engine::Ref<engine::Label> mMissionNameLabelTTF1;
    engine::Ref<engine::Label> mMissionTimeLeft;
    engine::Ref<engine::Label> mPrizeNameLabelTTF;
    engine::Ref<engine::Label> mPrizeValueLabelTTF;
    engine::Ref<engine::Node> mMissionContainerLayer;
    engine::Ref<engine::Menu> mMissionPanelCloseMenu;
    engine::Ref<engine::MenuItem> mMenuItemImageClose;
    Countdown mCountdown;
    bool mLoaded = false;
};
