// The war buildings: the gates of one side in a row, with their durability, the way to inspire the own side, to the
// fight reports, the help pages and the treasury, and, while the fight is on, into the gate fight. A gate shows the
// gate popup, from which a damaged gate is repaired.
#pragma once

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/AllianceWar.h"
#include "views/components/Screen.h"

namespace alliancewar {

/// The share of a gate's full durability that stands, in percent; 0 for a gate whose full durability is unknown.
float durabilityPercent(int current, int full);
/// The green bar of a durability, added to `owner` over the background `back` and as wide as it.
engine::Ref<engine::ProgressTimer> makeDurabilityBar(engine::Node& owner, engine::Node* back);
/// Seconds left of the current battle's countdown (field 6 of the battle row) since it arrived; 0 without a war.
double startSecondsLeft();
/// The tag of a gate's node in the panel: its gate id less 9; 0 or less for a gate id that has no node.
int gateNodeTag(int doorId);

}  // namespace alliancewar

/// One gate of the row: its picture, durability bar and figures, and the marker on the gate under attack.
class AllianceWarBuilderInfoNode : public Screen<engine::Node> {
public:
    static constexpr int kMarkerTag = 1000;
    static constexpr int kHiddenTag = 1500;
    static constexpr int kBarBackTag = 2000;
    static constexpr int kButtonPriority = -251;

    void initData(const allianceBattleDoor& door);
    void click(engine::Node* sender);

    const allianceBattleDoor& door() const { return mDoor; }
    engine::ProgressTimer* bar() const { return mBar; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;

private:
    allianceBattleDoor mDoor;
    engine::Vec2 mMarkerAt;
    engine::Ref<engine::ProgressTimer> mBar;
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Label> mInfoLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mValueLabelTTF;
};

/// The gate popup: a gate's name, durability and description, with the repair of a damaged one; or the treasury.
class AllianceWarDoorInfoNode : public Screen<engine::Layer> {
public:
    static constexpr int kButtonPriority = -260;
    static constexpr uint16_t kRepairAmount = 10;

    static engine::Ref<AllianceWarDoorInfoNode> createSelf(engine::Node* parent, bool add);

    void initData(const allianceBattleDoor& door);
    void initBaokuData();
    void close(engine::Node* sender);
    void xiufu(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void holdButtons();

    allianceBattleDoor mDoor;
    engine::Ref<engine::ControlButton> mCloseButton;
    engine::Ref<engine::ControlButton> mOtherCloseButton;
    engine::Ref<engine::ControlButton> mXiuFuButton;
    engine::Ref<engine::Label> mDescLabelTTF;
    engine::Ref<engine::Label> mNaiJiuLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mPriceGoldLabelTTF;
    engine::Ref<engine::Node> mXiuFuNode;
};

/// The war-buildings panel, tag 1001 on the war screen.
class AllianceWarBuilderInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1001;
    static constexpr int kTouchPriority = -250;
    static constexpr int kWarGroupTag = 10;
    static constexpr int kPeaceGroupTag = 11;
    static constexpr int kWarItems = 5;
    static constexpr float kMarkerScale = 1.5f;
    static constexpr int kGateFightTag = 1007;
    static constexpr int kFightInfoTag = 1003;
    static constexpr int kTreasuryTag = 1008;

    static engine::Ref<AllianceWarBuilderInfoLayer> createSelf(engine::Node* parent, bool add);

    /// War mode shows the war-time buttons; peace mode the waiting texts and, once accepted, the start countdown.
    void war(bool warMode);
    /// Shows the gates of side 1 (own) or 2 (other).
    void initData(int side);
    int side() const { return mSide; }
    bool warMode() const { return mWarMode; }

    void baoku(engine::Node* sender);
    void changeOther(engine::Node* sender);
    void changeSelf(engine::Node* sender);
    void close(engine::Node* sender);
    void goldup(engine::Node* sender);
    void help(engine::Node* sender);
    void join(engine::Node* sender);
    void yueliup(engine::Node* sender);

    void onBack690(const SCmd690& message);
    void onBack692(const SCmd692& message);
    void onBack700(const SCmd700& message);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void update();

    int mSide = 1;
    bool mWarMode = false;
    engine::Ref<engine::Sprite> mMarker;
    engine::Ref<engine::Label> mAllianceNameLabelTTF;
    engine::Ref<engine::Label> mBonusValueLabelTTF;
    engine::Ref<engine::Label> mNeedGoldLabelTTF;
    engine::Ref<engine::Label> mNeedYueLiLabelTTF;
    engine::Ref<engine::Menu> mMenu;
};
