// The camps and the gate fight. While the fight is on every member stands in the own camp (defending its gates) or
// the other alliance's camp (attacking): the camps panel shows both with their head counts and gates and plays the
// player's move; the gate-fight panel shows the gate under attack in one camp, the members of both alliances there,
// the time to the next result and the camp's paid action.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/AllianceWar.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// Posted by a camp card with the camp (1 own, 2 other) that the player chose.
inline constexpr const char* kMoveToCampWithId = "MOVE_TO_CAMP_WITH_ID";

namespace alliancewar {

/// The members of one alliance ("self" or "other") in camp 1 or 2, by war score ascending, equal scores by id.
std::vector<uint32_t> campMembers(int camp, const std::string& key);
/// Where the player stands: 1 in the own camp, 2 in the other camp, 0 in neither.
int playerCamp();

}  // namespace alliancewar

/// A camp's card: the attackers and defenders standing there and what is left of the gates they fight for.
class AllianceWarCampNode : public Screen<engine::Node> {
public:
    static constexpr int kButtonPriority = -245;

    void initSelfCamp();
    void initOtherCamp();
    void choose(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void fill(int camp);

    engine::Ref<engine::ProgressTimer> mBar;
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mNumLabelTTF;
    engine::Ref<engine::Label> mValueLabelTTF;
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Sprite> mNaiJiuBgSprite;
};

/// The camps panel, tag 1002 on the war screen.
class AllianceWarCampsLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1002;

    static engine::Ref<AllianceWarCampsLayer> createSelf(engine::Node* parent, bool add);

    void close(engine::Node* sender);
    void onBack690(const SCmd690& message);
    void moveToCamp(int camp);
    int position() const { return mPosition; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onTimelineFinished(const std::string& name) override;

private:
    /// Opens the war buildings of `camp` in war mode in this panel's place.
    void handOver(int camp);

    int mPosition = 0;
    std::string mMoveTimeline;
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Node> mContextNode;
};

/// The members of one alliance in one camp.
class AllianceWarCampMemberTableViewDelegate : public Staged<engine::Node> {
public:
    static constexpr int kListPriority = -250;
    static constexpr int kStagePriority = -251;
    static constexpr int kRows = 10;

    static engine::Ref<AllianceWarCampMemberTableViewDelegate> create();
    void initTableView(engine::Size size);
    void initTableViewData(int camp, const std::string& key);
    const std::vector<uint32_t>& shown() const { return mIds; }
    CallbackList* list() const { return mList; }

protected:
    void onEnter() override;

private:
    void fillCell(engine::TableViewCell& cell, int row);

    int mCamp = 1;
    std::string mKey = "self";
    std::vector<uint32_t> mIds;
    engine::Ref<CallbackList> mList;
};

/// The gate-fight panel, tag 1007 on the war screen.
class AllianceWarInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1007;
    static constexpr int kTouchPriority = -250;
    static constexpr uint32_t kBoostTip = 78;
    static constexpr uint32_t kRepairTip = 79;
    static constexpr uint16_t kRepairAmount = 10;

    static engine::Ref<AllianceWarInfoLayer> createSelf(engine::Node* parent, bool add);

    /// Shows camp 1 (the own gates, repaired here) or 2 (the other side's, against which the boost is bought).
    void joinCampWithId(int camp);
    int camp() const { return mCamp; }
    uint64_t doorInstanceId() const { return mDoorId; }

    void close(engine::Node* sender);
    void ext(engine::Node* sender);
    void extMakeSure();
    void info(engine::Node* sender);
    void onBack700(const SCmd700& message);
    void onBack690(const SCmd690& message);
    void onWarOver();

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void update();
    void initCampMembers();

    int mCamp = 1;
    uint64_t mDoorId = 0;
    engine::Ref<engine::Label> mDoorNameLabelTTF;
    engine::Ref<engine::Label> mNaiJiuLabelTTF;
    engine::Ref<engine::Label> mNeedGoldLabelLabel;
    engine::Ref<engine::Label> mNextTimeLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItemImage> mExtMenuItem;
    engine::Ref<engine::MenuItemImage> mInfoMenuItem;
};
