// Worship, activity 109: the player picks a worship prop, invites friends of a needed level to assist, and sends the
// worship; the server runs it as a queue that the friends answer, and when it is finished the player takes the prize.
#pragma once

#include <cstdint>
#include <vector>

#include <json/value.h>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Friend.h"
#include "views/activity/ActivityList.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

class PropNode;

namespace worship {
inline constexpr uint16_t kActivityId = 109;
inline constexpr uint8_t kCounter = 16;
// Carries the prop id as an int. Prop rows post it for a worship without friends and the picker
// posts it once friends are chosen; the panel observes it and shows the prop.
inline constexpr char kCellEvent[] = "CANBAICELL";
// Carries the touched row's index. The picker takes it as a bare signal and reads the chosen
// friends from Player.
inline constexpr char kTouchFriendCell[] = "TOUCHFRIENDCELL";
/// The entry of a worship prop in the activity's content; null when it has none.
const Json::Value* entryOf(uint32_t propId);
/// The worships left today.
int left();
}  // namespace worship

// The header row of the prop list, showing how many worships are left. It refreshes on entering
// the stage and not while it stays there.
class ActivityCanbaiTopCell : public Screen<engine::Node> {
protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> mDesc;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Label> mTitle;
};

// One prop of the list. set() decides whether the button works and which hints explain it;
// onButton() then starts the worship, by way of the friend picker when friends are needed.
class ActivityCanbaiCell : public Screen<engine::Node> {
public:
    static constexpr int kHintTag = 999;
    // Opened when no worships are left.
    static constexpr uint32_t kNoWorshipTip = 46;
    // The question asked before the friend picker opens, filled with the level that friends need.
    static constexpr uint32_t kInviteTip = 9;
    // Its text is written into the row as a hint, filled with the level the player needs, and is
    // not opened as a box.
    static constexpr uint32_t kLevelTip = 51;

    static engine::Ref<ActivityCanbaiCell> createSelf(engine::Node* parent, bool add);
    void set(uint32_t propId);
    void onButton(engine::Node* sender);
    void friendlist();
    uint32_t propId() const { return mPropId; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;

private:
    /// The prop's caption under its icon, light to read on the row's dark ground.
    static constexpr engine::Color kCaptionColor{0xf6, 0xe3, 0xb0};

    void addHint(const std::string& text);

    engine::Ref<PropNode> mPropNode;
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Label> mPropDesc;
    engine::Ref<engine::Label> mPropName;
    // Gives the hint its position; the hint text itself goes into a separate RichLabel.
    engine::Ref<engine::Label> mPropTip;
    // Visible when the prop needs friends. onButton() tests this visibility, so hiding it for
    // another reason would also change the route taken.
    engine::Ref<engine::Sprite> mNeed;
    uint32_t mPropId = 0;
    // The level that assisting friends need, kept from set() until onButton() hands it to the
    // picker.
    uint32_t mRoleLevelFriend = 0;
};

/// The prop list: the header, then the worship props from the content's last entry to its first.
class ActivityCanbaiDelegate : public activity::PanelList {
public:
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_BOTTOM_EVENT";
    static engine::Ref<ActivityCanbaiDelegate> create();
    ActivityCanbaiDelegate();

    uint8_t getPropTypeId() const { return mPropTypeId; }
    void setPropTypeId(uint8_t id) { mPropTypeId = id; }

    engine::Size tableCellSizeForIndex(engine::TableView&, int index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

private:
    uint8_t mPropTypeId = 0;
};

// One friend in the picker. The row keeps just the friend's id; whether the friend is chosen is
// stored in Player, so rows can be recycled freely.
class ActivityCanbaiFriendCell : public Screen<engine::Node> {
public:
    // The layout holds two mark nodes under these tags, and set() and onBackTouch() show one while
    // hiding the other.
    static constexpr int kUnchosenTag = 1;
    static constexpr int kChosenTag = 2;
    static constexpr uint32_t kLimitTip = 10;
    static constexpr int kMenuPriority = -130;

    void set(uint32_t friendId, uint32_t levelNeeded);
    void onChooseMenu(engine::Node* sender);
    void onBackTouch();
    uint32_t friendId() const { return mFriendId; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mAllianceName;
    engine::Ref<engine::Label> mMemberLevel;
    engine::Ref<engine::Label> mMemberTime;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::MenuItem> mChooseMenuItem;
    engine::Ref<engine::Sprite> mIconSprite;
    uint32_t mFriendId = 0;
};

// The picker's list, serving as both data source and delegate of its own table. Make it through
// create(), which gathers the ids and then builds the table; a directly constructed list has no
// table.
class ActivityCanbaiFriendDelegate : public Staged<engine::Layer>,
                                     public engine::TableViewDataSource,
                                     public engine::TableViewDelegate {
public:
    // With rows 60 high, the 310 of height shows five whole rows (300) and 10 of a sixth.
    static constexpr engine::Size kViewSize{266, 310};
    static constexpr engine::Size kRowSize{265, 60};
    static constexpr int kTouchPriority = -131;
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_CANBAIFRIEND_EVENT";

    static engine::Ref<ActivityCanbaiFriendDelegate> create();
    void initTableViewData();
    // Null until init() has run. The list keeps ownership.
    TableViewExt* getTableView() const { return mTable; }
    const std::vector<uint32_t>& rows() const { return mIds; }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mIds.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return kRowSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

protected:
    void onEnter() override;

private:
    void onBack520(const SCmd520& message);
    void init();

    // The friend ids by row index, in the order of Player's friend list. They change when SCmd520
    // arrives, so an index must not be kept beyond that.
    std::vector<uint32_t> mIds;
    engine::Ref<TableViewExt> mTable;
};

/// The friend picker over the running scene.
class ActivityCanbaiFriendLayer : public Screen<engine::Layer> {
public:
    static constexpr int kPriority = -2920;
    /// The priority that the menu and the list take when the picker leaves the stage.
    static constexpr int kLeftPriority = 1;
    // The tag of the node that holds the list; the list itself is added inside it under the next
    // tag, 2.
    static constexpr int kListHolderTag = 1;
    /// The assisting level of the prop being prepared.
    static inline uint32_t RoleLevelFriend = 0;

    static engine::Ref<ActivityCanbaiFriendLayer> createSelf(engine::Node* parent, bool add);

    uint32_t getPropId() const { return mPropId; }
    void setPropId(uint32_t id) { mPropId = id; }
    void refreshBtnState();
    void onCloseMenu(engine::Node* sender);
    void onRequestMenu(engine::Node* sender);
    ActivityCanbaiFriendDelegate* list() const;

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    /// The tip of no friends, shown while the player has none.
    void showTip();

    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Label> mTip;
    // The prop the friends are chosen for. Whoever opens the picker must set it, as it is what the
    // request posts.
    uint32_t mPropId = 0;
};

// Holds the prop list and the details view as two layers and shows one at a time. Details come
// from the player's picks through show(), or from the server's queue through initCanbaiLayer().
class ActivityCanbaiLayer : public Screen<engine::Layer> {
public:
    static constexpr int kAssistTag = 1;
    static constexpr int kFirstNameTag = 2;
    // Tags 2 to 4 make three name places; further friends are not shown by name, though
    // onConfirmBtn() still sends them all.
    static constexpr int kLastNameTag = 4;
    static constexpr int kScaledTag = 100;

    static engine::Ref<ActivityCanbaiLayer> createSelf(engine::Node* parent, bool add);

    void show(int propId);
    void initLayer();
    void initTableView();
    void initCanbaiLayer(uint32_t propId);

    void onCancelBtn(engine::Node* sender);
    void onCancelmBtn(engine::Node* sender);
    void onConfirmBtn(engine::Node* sender);
    void onPrizeBtn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void onBack418(const SCmd418& message);
    void onBack428(const SCmd428& message);
    void onBack429(const SCmd429& message);
    void onBack430(const SCmd430& message);
    void showList();
    void showProp(uint32_t propId);

    // Leaves the details before confirming, without a request; mCancelmBtn is shown instead once
    // the worship is waiting, and does send one.
    engine::Ref<engine::ControlButton> mCancelBtn;
    engine::Ref<engine::ControlButton> mCancelmBtn;
    engine::Ref<engine::ControlButton> mConfirmBtn;
    engine::Ref<engine::ControlButton> mPrizeBtn;
    engine::Ref<engine::Label> mPropDesc;
    engine::Ref<engine::Label> mName;
    engine::Ref<engine::Label> mFriendName;
    engine::Ref<engine::Label> mDesc;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Layer> mCanbaiLayer;
    engine::Ref<engine::Layer> mTableLayer;
    // The prop on view, set by showProp(). onConfirmBtn() sends it and the answer to that request
    // draws it again, so it has to be set before confirming.
    uint32_t mPropId = 0;
};
