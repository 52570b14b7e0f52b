// The daily assistant: the player's daily activities by category, with their counts, their country-money prizes and
// one button each that goes to the activity, buys more uses or claims; and the goal page inside it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

// Declared here only by name: a source that follows goalPage() into the page needs GoalNode's full
// definition.
class GoalNode;
// The four replies are passed by reference alone, so these names are enough here. A handler that
// reads a reply's fields must include the message's header.
struct SCmd122;
struct SCmd241;
struct SCmd242;
struct SCmd264;

namespace assistant {
// Posted with an int. The layout sample posts 1, the same value
// AssistantTableViewDelegate::mCategory starts with.
inline constexpr char kClickTop[] = "CLICK_ASSISTANT_TOP_EVENT";
inline constexpr int kListTag = 666;
inline constexpr engine::Color kActive{255, 255, 255};
inline constexpr engine::Color kInactive{166, 166, 166};
}  // namespace assistant

/// The category bar across the top.
class AssistantTopTableViewDelegate : public Staged<engine::Layer>,
                                      public engine::TableViewDataSource,
                                      public engine::TableViewDelegate {
public:
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_ACTIVITY_EVENT";
    static constexpr engine::Size kCellSize{60, 56};
    // One of a ladder of touch priorities: the popup -192, both lists -193, a cell's menu -194,
    // the popup's own menu -195. Moving one alone can change which of them gets a tap, so keep
    // their order.
    static constexpr int kListPriority = -193;
    static constexpr int kHighlightTag = 100;

    static engine::Ref<AssistantTopTableViewDelegate> create();
    void initTableView();
    void initTableViewData();
    // The pointer is borrowed from mTable, which keeps the reference; it is null while no table
    // has been set.
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(TableViewExt* table) { mTable = table; }
    const std::vector<uint32_t>& getTableViewData() const { return mCategories; }
    // Replaces the categories and nothing else. The cell count is read from this vector, so a
    // table already showing must be reloaded before its cells match the new data.
    void setTableViewData(std::vector<uint32_t> categories) { mCategories = std::move(categories); }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mCategories.size()); }
    // The index is ignored because all categories are equally wide: 5 of them take 5 x 60 = 300
    // across the bar.
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return kCellSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

protected:
    void onEnter() override;

private:
    void refresh();

    std::vector<uint32_t> mCategories;
    engine::Ref<TableViewExt> mTable;
    int mTapped = 0;
};

/// One activity.
class AssistantCell : public Screen<engine::Node> {
public:
    static constexpr int kActionTag = 1;
    static constexpr int kMenuPriority = -194;
    static constexpr int kCleanUpTag = 567;
    static constexpr uint32_t kNoAllianceTip = 11;

    static engine::Ref<AssistantCell> createSelf(engine::Node* parent, bool add);
    // Takes a counter's id, not a list row; the row is kept separately through setRow(). The
    // layout sample fills the player's open functions and counters first, then calls this with 25.
    void set(uint32_t counterId);
    void onGoToMenu(engine::Node* sender);

    virtual int getMenuId() const { return mMenuId; }
    virtual void setMenuId(int id) { mMenuId = id; }
    virtual int getPropId() const { return mPropId; }
    virtual void setPropId(int id) { mPropId = id; }
    virtual int getFunType() const { return mFunType; }
    virtual void setFunType(int type) { mFunType = type; }
    virtual int getCdNumId() const { return mCdNumId; }
    virtual void setCdNumId(int id) { mCdNumId = id; }
    // Read-only from outside: unlike the ids above it has no setter, and it is false on a new
    // cell.
    bool claimable() const { return mClaimable; }
    /// The list row this cell shows.
    int row() const { return mRow; }
    // A cell that was never given a row reads as 0, which is also the first row, so the row must
    // be set before anything relies on it.
    void setRow(int row) { mRow = row; }

protected:
    void parts(LayoutParts& parts) override;

private:
    void actionPicture(const char* picture);

    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Label> mName;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Label> mDian;
    engine::Ref<engine::Label> mDot;
    engine::Ref<engine::Label> mGong;
    engine::Ref<engine::Label> mKe;
    engine::Ref<engine::Sprite> mDone;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Sprite> mUnopen;
    int mMenuId = 0;
    int mPropId = 0;
    int mFunType = 0;
    int mCdNumId = 0;
    int mRow = 0;
    bool mClaimable = false;
};

/// The activity list of the chosen category.
class AssistantTableViewDelegate : public Staged<engine::Layer>,
                                   public engine::TableViewDataSource,
                                   public engine::TableViewDelegate {
public:
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_ASSISTANT_EVENT";
    static constexpr float kRowHeight = 55;
    static constexpr int kListPriority = -193;

    static engine::Ref<AssistantTableViewDelegate> create();
    void initTableView();
    void initTableViewData();
    /// The counters in ascending order value; counters of equal order keep their order.
    std::vector<uint32_t> changeOrder(std::vector<uint32_t> counterIds) const;
    // Takes a category id, whereas setNum() takes a row of the list; the two are not
    // interchangeable.
    void change(int categoryId);
    int getNum() const { return mNum; }
    // Remembers a row of the list between calls. The reply handlers are given only the reply and
    // refillTapped() takes no argument, so neither is told the row by its caller.
    void setNum(int row) { mNum = row; }
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(TableViewExt* table) { mTable = table; }
    const std::vector<uint32_t>& getTableViewData() const { return mCounters; }
    // Swaps in the new counters without touching the table or mCategory. Rows already on screen
    // stay as they are until the table is reloaded.
    void setTableViewData(std::vector<uint32_t> counters) { mCounters = std::move(counters); }
    int category() const { return mCategory; }
    void onBack241(const SCmd241& reply);
    void onBack242(const SCmd242& reply);
    void onBack264(const SCmd264& reply);
    void onBack122(const SCmd122& reply);

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mCounters.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    // A tap on the row itself does nothing, unlike in the category bar; a row's action runs
    // through AssistantCell::onGoToMenu().
    void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}

protected:
    void onEnter() override;

private:
    void refillTapped();

    std::vector<uint32_t> mCounters;
    int mCategory = 1;
    int mNum = 0;
    engine::Ref<TableViewExt> mTable;
};

// The popup itself. The "assistant" opener finds one already open by looking for this type among
// the parent's direct children, so it must stay a direct child of that parent; wrapped in another
// node it would be missed and a second copy could open.
class AssistantLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kMenuPriority = -195;
    static constexpr int kGoalButtonTag = 1;

    // The opener passes true for `add` and does not attach the popup itself. It tests the result
    // for null before setting the tag that later stops a second opening.
    static engine::Ref<AssistantLayer> createSelf(engine::Node* parent, bool add);
    void close(engine::Node* sender);
    void goal(engine::Node* sender);
    void onRemove(engine::Node* sender);
    // Borrowed from mGoal and null while no goal page is held, so test it before use.
    GoalNode* goalPage() const { return mGoal; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    engine::Ref<engine::Node> mBottomTable;
    engine::Ref<engine::Node> mTopTable;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<GoalNode> mGoal;
};
