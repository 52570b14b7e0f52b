#pragma once

#include <deque>
#include <vector>

#include "engine/lists/ScrollView.h"

namespace engine {

class TableView;

/// One row (or column) of a table view. Cells that scroll out of view are kept for reuse.
class TableViewCell : public Node {
public:
    static Ref<TableViewCell> create() { return make<TableViewCell>(); }

    /// The row it shows, or -1 while it waits for reuse.
    int index() const { return mIndex; }

private:
    friend class TableView;
    int mIndex = -1;
};

/// Tells a table view its cells. Only the cells in view are asked for.
class TableViewDataSource {
public:
    virtual int numberOfCellsInTableView(TableView& table) = 0;
    /// The size of the cell at `index`; along the list, each cell may have its own.
    virtual Size tableCellSizeForIndex(TableView& table, int index) = 0;
    /// The cell for `index`: one from `table.dequeueCell()` if there is one, else a new one.
    virtual Ref<TableViewCell> tableCellAtIndex(TableView& table, int index) = 0;

protected:
    ~TableViewDataSource() = default;
};

/// Hears a table view's cells being tapped: a press let go without dragging.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView& /*table*/, TableViewCell& /*cell*/) {}

protected:
    ~TableViewDelegate() = default;
};

/// A list of cells, one after another across (left to right) or up the list. Up the list, cells fill from the bottom
/// unless top-down is asked for; cells that fill less than the window rest at its top either way, so that a short
/// bottom-up list reads from its last cell down to its first. Only the cells in view exist; the others wait in a queue
/// for reuse, so a list of any length costs what its window shows.
class TableView : public ScrollView {
public:
    enum class FillOrder { BottomUp, TopDown };

    explicit TableView(Size viewSize = {}, TableViewDataSource* source = nullptr);
    static Ref<TableView> create(TableViewDataSource* source, Size viewSize) {
        return make<TableView>(viewSize, source);
    }

    /// Neither is owned: each must outlive the table or be taken away first.
    void setDataSource(TableViewDataSource* source) { mSource = source; }
    void setTableDelegate(TableViewDelegate* delegate);

    /// Horizontal or vertical; `Both` is taken as vertical.
    void setDirection(Direction direction);
    FillOrder fillOrder() const { return mOrder; }
    void setFillOrder(FillOrder order);

    /// Asks the data source again for the number, the sizes and the cells in view. The offset is kept within the new
    /// ends; a table's first reload shows its first cell.
    void reloadData();
    /// The cell showing `index`, or null while it is out of view.
    TableViewCell* cellAtIndex(int index) const;
    /// A cell waiting for reuse, or null.
    Ref<TableViewCell> dequeueCell();
    /// Asks again for the one cell, if it is in view.
    void updateCellAtIndex(int index);

    int cellCount() const { return static_cast<int>(mStarts.size()) - 1; }
    /// Where the cell at `index` lies in the container.
    Rect cellRect(int index) const;
    /// The offset that puts the cell at `index` at the start of the window: its top edge, up the list, or its left.
    Vec2 offsetShowing(int index) const;

    /// The cells in view, for tests and for walking them.
    const std::vector<Ref<TableViewCell>>& cellsInView() const { return mUsed; }

protected:
    void onScrolled() override;
    void onTapped(Vec2 world) override;

private:
    bool isVertical() const { return direction() != Direction::Horizontal; }
    /// Below the first cell of a short bottom-up list, the room that lifts its cells to the window's top.
    float bottomGap() const;
    int indexAt(float along) const;
    void placeCells();
    void recycle(size_t slot);
    void showCell(int index);

    TableViewDataSource* mSource = nullptr;
    TableViewDelegate* mTableDelegate = nullptr;
    FillOrder mOrder = FillOrder::BottomUp;
    std::vector<float> mStarts{0};  // along the list, from the first cell; one more than the cells
    std::vector<Ref<TableViewCell>> mUsed;
    std::deque<Ref<TableViewCell>> mFree;
    bool mLoaded = false;
    bool mShownRows = false;  // a reload has shown at least one row
};

}  // namespace engine
