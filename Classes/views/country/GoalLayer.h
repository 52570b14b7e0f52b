// Goals: one goal's panel, the popup of the current goal, and the page that lists every goal across.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/tables/Records.h"
#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/input/Touch.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Goal.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

struct SCmd400;

namespace goals {
/// A reached goal whose prize waits, and one whose prize was taken.
inline constexpr uint32_t kReached = 2;
inline constexpr uint32_t kClaimed = 3;
/// The prize icons' slots in the panel.
inline constexpr int kFirstPrizeSlot = 11;
inline constexpr int kPrizeSlots = 2;

/// One prize icon: a resource letter with its count, or a prop (letter empty) with its count.
struct PrizeIcon {
    std::string letter;
    uint32_t propId = 0;
    uint32_t count = 0;
};
/// The first two icons of a prize list, in the reader's order of its keys; "p" holds props by id.
std::vector<PrizeIcon> prizeIcons(const Json::Value& prizes);

/// The page of the goal list (from 1) that opens first: the first goal whose prize waits, else the first.
int firstPage(const std::vector<tables::baseGoal>& rows, const std::map<uint32_t, playerGoal>& records);
}  // namespace goals

/// One goal: its icon, title, description, progress, prize and the claim button.
class GoalWinLayer : public Screen<engine::Layer> {
public:
    static constexpr int kMenuPriority = -240;
    static constexpr engine::Color kBelow{255, 0, 0};
    static constexpr engine::Color kReachedColor{0, 255, 0};

    static engine::Ref<GoalWinLayer> createSelf(engine::Node* parent, bool add);

    /// A goal the player has no record of.
    void fillData(uint32_t goalId);
    /// A goal with the player's record.
    void fillData(const playerGoal& record);
    void prize(engine::Node* sender);
    void close(engine::Node* sender);
    const playerGoal& shown() const { return mRecord; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void fillRow(const tables::baseGoal& row, uint32_t progress);

    engine::Ref<engine::ControlButton> mGetPirzeButton;
    engine::Ref<engine::Label> mDescTitleLabelTTF;
    engine::Ref<engine::Label> mInfoLabelTTF;
    engine::Ref<engine::Label> mKaiqiLabelTTF;
    engine::Ref<engine::Label> mPrizeDescLabelTTF;
    engine::Ref<engine::Label> mPrizeTitleLabelTTF;
    engine::Ref<engine::Label> mProcessLabelTTF;
    engine::Ref<engine::Label> mWeiKaiqiLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Sprite> mFunSprite;
    playerGoal mRecord;
};

/// The popup of the player's current goal.
class GoalLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -200;

    static engine::Ref<GoalLayer> createSelf(engine::Node* parent, bool add);
    /// The current goal: the first in ascending id without a record or not yet claimed; 0 when all are claimed. With
    /// `show`, opens the popup on it on the running scene.
    static uint32_t test(bool show);
    /// The same search; a goal found writes the player's state of it (0 without a record) into `state`.
    static uint32_t test(uint32_t& state, bool unused);

    void fillData(uint32_t goalId);
    void onBack400(const SCmd400& reply);
    uint32_t goalId() const { return mGoalId; }
    GoalWinLayer* panel() const { return mGoalWinLayer; }

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<GoalWinLayer> mGoalWinLayer;
    uint32_t mGoalId = 0;
};

class GoalTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<GoalTableViewCell> create() { return engine::make<GoalTableViewCell>(); }
};

/// Every goal, one panel a page, across.
class GoalTableViewDelegate : public Staged<engine::Layer>,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate {
public:
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_GOAL";
    static constexpr engine::Size kViewSize{300, 400};
    static constexpr engine::Size kCellSize{230, 300};
    static constexpr engine::Vec2 kViewPosition{10, 80};  ///< on a window kDesignHeight high
    static constexpr float kDesignHeight = 480;
    static constexpr float kFirstOffset = 35;
    static constexpr int kPanelTag = 1;
    static constexpr int kListPriority = -201;

    static engine::Ref<GoalTableViewDelegate> create();
    void initTableView();
    void initTableViewData();
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(engine::Ref<TableViewExt> table) { mTable = std::move(table); }
    int currentIndex() const { return mCurrent; }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mRows.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return kCellSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}

protected:
    void onEnter() override;

private:
    std::vector<tables::baseGoal> mRows;
    std::map<uint32_t, playerGoal> mRecords;
    int mCurrent = 0;
    engine::Ref<TableViewExt> mTable;
};

/// The goal page of the country scene and of the daily assistant.
class GoalNode : public Screen<engine::Node>, public engine::TouchHandler {
public:
    static constexpr int kTouchPriority = -200;
    static constexpr int kListZ = 1000;
    static constexpr engine::Vec2 kListPosition{0, 30};

    static engine::Ref<GoalNode> createSelf(engine::Node* parent, bool add);

    void onGoal(engine::Node* sender);
    void onBack400(const SCmd400& reply);
    GoalTableViewDelegate* list() const { return mList; }

    bool onTouchBegan(const engine::Touch&) override { return true; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    engine::Ref<GoalWinLayer> mGoalWinPanel;
    engine::Ref<engine::MenuItem> mMenuItemImage;
    engine::Ref<GoalTableViewDelegate> mList;
};
