// The list of every screen: the engine's table view with pages that snap, named events, and the page dots under it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Sprite.h"
#include "views/components/Stage.h"

namespace dv {

/// The drag being tracked across all lists, which a cell reads to tell a tap on its button from the end of a drag.
struct TableViewTracker {
    engine::Vec2 start;
    engine::Vec2 current;
    bool tracking = false;
    float longest = 0;
};
TableViewTracker& tvh();

/// For a cell's button: false, forgetting the drag, when the press ends a drag of at least 30 points that stayed
/// within half the cell's width; then the button must not act.
bool isTapNotDrag(float cellWidth);

}  // namespace dv

/// The events of a list named N: N (the page turned to, an int), N + "|touchBegan", N + "|adjustAnimDelay" (the
/// snap's seconds, a float), N + "_CLICK" (a dot asks for its page, an int).
inline constexpr char kTouchBeganSuffix[] = "|touchBegan";
inline constexpr char kAdjustAnimDelaySuffix[] = "|adjustAnimDelay";
inline constexpr char kClickSuffix[] = "_CLICK";

class TableViewExt : public engine::TableView {
public:
    TableViewExt(engine::Size viewSize, engine::TableViewDataSource* source);
    /// Laid out once, with the cell size of a whole view. The caller sets the delegate.
    static engine::Ref<TableViewExt> create(engine::TableViewDataSource* source, engine::Size viewSize);
    /// The same, with the cells laid out in `container`.
    static engine::Ref<TableViewExt> create(engine::TableViewDataSource* source, engine::Size viewSize,
                                            engine::Ref<engine::Node> container);

    virtual std::string getTableViewName() const { return mName; }
    virtual void setTableViewName(std::string name) { mName = std::move(name); }
    /// Paging: only then does a release snap to a page.
    virtual bool getUnscheduleAllSelectorsFlag() const { return mPaging; }
    virtual void setUnscheduleAllSelectorsFlag(bool paging) { mPaging = paging; }
    virtual bool getMoveState() const { return mMoved; }
    virtual void setMoveState(bool moved) { mMoved = moved; }
    virtual uint16_t getPageIndex() const { return mPage; }
    virtual void setPageIndex(uint16_t page) { mPage = page; }
    virtual uint16_t getPageNum() const { return mPages; }
    virtual void setPageNum(uint16_t pages) { mPages = pages; }
    virtual bool getUpdatePosition() const { return mNearestCell; }
    virtual void setUpdatePosition(bool snap) { mNearestCell = snap; }
    virtual engine::Size getCellSize() const { return mCellSize; }
    virtual void setCellSize(engine::Size size) { mCellSize = size; }

    /// Shows `page` (from 1) of pages `pageSize` apart, at once for 0 seconds, and tells N.
    void moveToPage(uint16_t page, engine::Size pageSize, float seconds);
    /// The snap when a finger that travelled `dx` across lets go.
    void adjustScrollView(float dx);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    bool holds(int touch) const;
    void letGo(int touch);
    void snapFrom(float beganX);

    std::string mName = "TableViewExt";
    bool mPaging = false;
    bool mMoved = false;
    engine::Vec2 mBegan;
    /// Where the touch was at its last move inside the view; none before it moved.
    std::optional<engine::Vec2> mLastMoved;
    uint16_t mPage = 1;
    uint16_t mPages = 1;
    bool mNearestCell = false;
    engine::Size mCellSize;
    /// The fingers on the view, first first: the engine's list follows only one.
    std::vector<engine::Touch> mTouches;
};

/// The row of page dots under a paged list: the current page lit, a tap on a dot asks the list for that page. It hears
/// and speaks only through the list's name.
class TableViewBar : public Staged<engine::Sprite> {
public:
    static constexpr int kMenuTag = 1000;
    static constexpr int kHighlightTag = 0;

    static engine::Ref<TableViewBar> create(std::string name, int width, int pages);

    void reload(int width, int pages);
    void onChangedOver(int page);
    /// Asks for the page, with the button sound.
    void select(int page);
    /// A dot's handler: asks for the page of the dot's tag.
    void select(engine::Node* sender);

    /// Takes a touch and lets it go unchanged; nothing hands the bar touches, the dots' menu takes the taps.
    virtual bool onTouchBegan(const engine::Touch&) { return true; }
    virtual void onTouchEnded(const engine::Touch&) {}

    const std::string& name() const { return mName; }
    int pageCount() const { return mPages; }
    int width() const { return mWidth; }

protected:
    void onEnter() override;

private:
    std::string mName = "BAR_NULL_NAME";
    int mWidth = 0;
    int mPages = 0;
};

/// A list from callbacks: `makeList(*mListArea, {.count = [this] { return rows(); }, .cellSize = {265, 55},
/// .fill = [this](engine::TableViewCell& cell, int row) { ... }, .order = kTopDown})`.
struct ListSpec {
    std::function<int()> count;
    /// The size of every row, unless `rowSize` says otherwise.
    engine::Size cellSize;
    /// Fills a cell for `row`: a new one, or one that showed another row before.
    std::function<void(engine::TableViewCell& cell, int row)> fill;
    std::function<void(int row)> tapped;
    /// A new cell, where a screen has a cell class of its own; else a plain one.
    std::function<engine::Ref<engine::TableViewCell>()> newCell;
    /// One page per cell, across, snapping, with its dots when there are two or more pages (`barForOnePage`: one or
    /// more); N names its events.
    bool paged = false;
    std::string name;
    bool across = false;
    /// Up the list, row 0 sits at the bottom as the engine fills it; a list "filled from the top" says `kTopDown`.
    engine::TableView::FillOrder order = engine::TableView::FillOrder::BottomUp;
    /// The size of one row, where rows differ (a taller first row); empty: every row is `cellSize`.
    std::function<engine::Size(int row)> rowSize;
    /// The list's touch priority, where a screen gives one; else the table view's own.
    std::optional<int> touchPriority;
    /// The height of the page dots, where a screen places them; else a share of the list's height.
    std::optional<float> barHeight;
    /// The middle of the page dots across, where a screen places them; else the middle of the list's width.
    std::optional<float> barX;
    /// The space between two page dots, where a screen gives one (the bar is that times one less than the pages
    /// wide); else the bar is ten points a page wide.
    std::optional<int> barGap;
    /// The dots' z-order among the list's siblings, where a screen gives one; else above the list.
    std::optional<int> barZ;
    /// Dots for a single page too, where a screen shows them so; else only from two pages on.
    bool barForOnePage = false;
};
inline constexpr auto kTopDown = engine::TableView::FillOrder::TopDown;

/// The list that `makeList` builds: it is its own data source and delegate.
class CallbackList : public Staged<TableViewExt>, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    CallbackList(engine::Size viewSize, ListSpec spec);

    int numberOfCellsInTableView(engine::TableView&) override;
    engine::Size tableCellSizeForIndex(engine::TableView&, int index) override { return sizeOfRow(index); }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell& cell) override;

    /// Asks again for the count, the sizes and the cells, and sets up the pages and dots. The content offset stays
    /// where it was (within the new ends), so a list refilled after a reply keeps the rows the player scrolled to; the
    /// first reload shows the first row.
    void reload();
    TableViewBar* bar() const;
    engine::Size sizeOfRow(int row) const { return mSpec.rowSize ? mSpec.rowSize(row) : mSpec.cellSize; }

protected:
    /// A dot asks for its page.
    void onEnter() override;

private:
    ListSpec mSpec;
};

/// Fills `area` with a list of its size, replacing one made there before.
engine::Ref<CallbackList> makeList(engine::Node& area, ListSpec spec);

/// The arrows beside a strip of tabs: from tab `current` of `count` to the one beside it (`step` -1 or 1), the strip
/// scrolled to bring it in; the tab to choose, or none past either end.
std::optional<int> stepTab(CallbackList& table, int current, int step, int count);
