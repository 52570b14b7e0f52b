// The main-mission tracker of the home screen: collapsed, the current main mission's name, head and state; opened,
// its giver's words page by page with the rewards, and on the last tap the mission's next step.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "data/tables/Records.h"
#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Missions.h"
#include "views/common/GuilderNode.h"
#include "views/components/Screen.h"

struct SCmd201;
struct SCmd202;

class MissionTraceLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kPointerTag = 100;
    static constexpr int kPointerFromTag = 101;
    static constexpr int kPointerToTag = 102;
    static constexpr int kPointerZ = 100000;
    static constexpr int kRewardHeadingTag = 100;
    static constexpr int kTrackerTag = 1;
    /// The lowest bottom-left corner of the collapsed tracker while the menu strip's function panel is open, and
    /// while its own mission panel is.
    static constexpr int kOverStripPanelTag = 11;
    static constexpr int kOverMissionPanelTag = 12;
    /// The highest the hint may reach while the tracker stands on the strip's panel under a ring that stays open.
    static constexpr int kHintCeilingTag = 13;
    /// The mission whose guide moves the pointer.
    static constexpr uint32_t kMovingGuideMission = 1020;
    static constexpr char kMissionCubCome[] = "MISSION_CUB_COME";
    static constexpr char kMainMissionClose[] = "onMainMissionClose";
    static constexpr char kMissionFuncId[] = "mission_func_id";

    static engine::Ref<MissionTraceLayer> createSelf(engine::Node* owner, bool add);

    void initMissionData();
    void initData(uint32_t playerMissionId);
    void changeMissionPanel(uint32_t playerMissionId);
    void onNextStep();
    void checkGuilder();
    void setGuilder(bool on, bool moving);
    void run(std::string_view name);

    void onMission(engine::Node* sender);
    void onMainMissionMenu(engine::Node* sender);
    void onMissionPanelClose(engine::Node* sender);
    void onShowMissionDone(engine::Node*) {}
    void onHideMissionDone(engine::Node*) {}

    bool panelOpen() const { return mPanelOpen; }
    bool sending() const { return mSending; }
    int page() const { return mPage; }
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onMainMissionMenuEvent(engine::Node* item);
    void onMissionCubComeEvent();
    void onBack201(const SCmd201& reply);
    void onBack202(const SCmd202& reply);
    void takeTouches(bool on);
    void pointAt();
    void closePanel();
    void stackPanels(int first, int second, int third);
    /// Puts the collapsed tracker on its place under the home ring, or higher, on top of what has opened beneath it;
    /// the pointer's way goes with it.
    void placeTracker(bool glide);
    void showHint();
    /// How far the hint's top stands above the collapsed tracker's top.
    float hintAbove(const engine::Node& tracker) const;
    const playerMission* mission(uint32_t playerMissionId) const;
    tables::baseMissionStep step(uint32_t missionId) const;
    void send(bool accept);

    engine::Ref<TipsNode> mTipsNode;
    engine::Ref<TipsNode> mMissionTipsNode;
    engine::Ref<engine::ControlButton> mMissionBtn;
    engine::Ref<engine::Label> mMissionNameLabel;
    engine::Ref<engine::Label> mMissionStateLabel;
    engine::Ref<engine::Label> mMissionNameIconLabel;
    engine::Ref<engine::Label> mMissionNpcNameLabel;
    engine::Ref<engine::Label> mMissionNpcTalkLabel;
    engine::Ref<engine::Menu> mMissionPanelCloseMenu;
    engine::Ref<engine::Menu> mMissionTraceMenu;
    engine::Ref<engine::MenuItemImage> mMainMissionMenuItemImage;
    engine::Ref<engine::Sprite> mMissionNpcSprite;
    engine::Ref<engine::Sprite> mMissionStateIconSprite;
    engine::Ref<engine::Sprite> mHeadBgSprite;
    engine::Ref<engine::Sprite> mIconLightSprite;
    engine::Ref<engine::Node> mPanelNode;
    engine::Ref<engine::Node> mBgLayer;

    uint32_t mPlayerMissionId = 0;
    uint32_t mMissionId = 0;
    uint8_t mState = 0;
    tables::baseMission mMission;
    std::map<int, std::pair<std::string, std::string>> mPages;
    int mPage = 0;
    bool mPanelOpen = false;
    bool mEnabled = true;
    bool mSending = false;
    bool mTakingTouches = false;
    bool mStripPanelOpen = false;
    bool mStripHeard = false;
    /// The hint shows while the mission panel is closed and the tracker stands where it has room above it.
    bool mHintWanted = true;
    bool mHintRoom = true;
    /// The collapsed tracker's own place, its top-left corner, as the layout gave it.
    engine::Vec2 mTrackerPlace;
};
