/*
 * Tests the scrolling lists: which rows a table puts in its window, how it reuses cells, how
 * drags, flicks and timed offsets move it, and how clipping cuts off both drawing and touches.
 * Rows is data source and delegate in one, and records the cells it made and the taps it heard.
 * addTable sets up a table and loads it, and rowAt turns a world point into a row index, so many
 * checks compare places on the screen with rows. Changing the row count has an effect on a loaded
 * table only after reloadData.
 */
#include <map>

#include <gtest/gtest.h>

#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/scene/Director.h"
#include "tests/engine/Widgets.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;

/// Rows of 40 points (row 3 of 80), each a coloured block; counts the cells it makes and hears taps.
struct Rows : TableViewDataSource, TableViewDelegate {
    int count = 100;
    int made = 0;
    std::vector<int> tapped;

    int numberOfCellsInTableView(TableView&) override { return count; }
    // Because row 3 is twice as high, a later row does not start at index * 40 but 40 points
    // further on: row 4 starts at 200, row 26 at 1080.
    Size tableCellSizeForIndex(TableView&, int index) override { return {200, index == 3 ? 80.0f : 40.0f}; }
    Ref<TableViewCell> tableCellAtIndex(TableView& table, int index) override {
        // A cell out of use is taken before a new one is made, so made counts only what
        // dequeueCell could not supply. The tag is set in both cases, as a reused cell still has
        // that of its former row.
        Ref<TableViewCell> cell = table.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(solid(10, 10, kRed), 0, 1);
            ++made;
        }
        cell->setTag(index);
        return cell;
    }
    void tableCellTouched(TableView&, TableViewCell& cell) override { tapped.push_back(cell.index()); }
};

class ListsTest : public Drawing {
protected:
    /// A table of 200 x 200 points from (60, 140) to (260, 340).
    Ref<TableView> addTable(TableView::FillOrder order = TableView::FillOrder::BottomUp) {
        auto table = mScene->addChild(TableView::create(&mRows, {200, 200}));
        table->setPosition(60, 140);
        table->setFillOrder(order);
        table->setTableDelegate(&mRows);
        table->reloadData();
        return table;
    }

    /// The row under a world point, or -1.
    int rowAt(const TableView& table, Vec2 world) {
        // Only cells in view are asked, so a point in an empty part of the window gives -1.
        for (const auto& cell : table.cellsInView()) {
            if (cell->containsWorldPoint(world)) return cell->index();
        }
        return -1;
    }

    Rows mRows;
};

TEST_F(ListsTest, CellsFillBottomUpUnlessTopDownIsAsked) {
    struct Case {
        TableView::FillOrder order;
        int bottomRow, topRow;
    };
    // Bottom-up, row 0 covers y 140 to 180 and row 3 covers 260 to 340, so 150 and 330 hit rows 0
    // and 3. Top-down, row 0 covers 300 to 340 and row 3 covers 140 to 220.
    const Case cases[] = {{TableView::FillOrder::BottomUp, 0, 3}, {TableView::FillOrder::TopDown, 3, 0}};
    for (const auto& [order, bottomRow, topRow] : cases) {
        auto table = addTable(order);
        EXPECT_EQ(rowAt(*table, {160, 150}), bottomRow);
        EXPECT_EQ(rowAt(*table, {160, 330}), topRow);
        table->removeFromParent();
    }

    // Fewer cells than the window holds: they start at the top either way, bottom-up ones last row first.
    mRows.count = 2;
    for (const auto& [order, bottomRow, topRow] : cases) {
        auto table = addTable(order);
        // Two rows fill only y 260 to 340 of the window. A topRow of 0 marks the top-down case,
        // where row 0 is the upper one; bottom-up it is row 1.
        EXPECT_EQ(rowAt(*table, {160, 330}), topRow == 0 ? 0 : 1);
        EXPECT_EQ(rowAt(*table, {160, 290}), topRow == 0 ? 1 : 0);
        EXPECT_EQ(rowAt(*table, {160, 150}), -1);
        table->setContentOffset(table->offsetShowing(0));
        EXPECT_NE(table->cellAtIndex(0), nullptr) << "and stay in view";
        table->removeFromParent();
    }
}

TEST_F(ListsTest, AReloadKeepsTheOffsetButAListThatWasEmptyOpensAtItsFirstRow) {
    // As a list opened before its reply came: empty first, then filled.
    mRows.count = 0;
    auto table = addTable(TableView::FillOrder::TopDown);
    mRows.count = 100;
    table->reloadData();
    EXPECT_EQ(rowAt(*table, {160, 330}), 0);

    // As a list made bottom-up and turned top-down before it is shown.
    auto turned = mScene->addChild(TableView::create(&mRows, {200, 200}));
    turned->setPosition(60, 140);
    turned->reloadData();
    turned->setFillOrder(TableView::FillOrder::TopDown);
    EXPECT_EQ(rowAt(*turned, {160, 330}), 0);
    turned->removeFromParent();

    // Scrolled on, a refill keeps the rows in view, each in the cell that showed it.
    table->setContentOffset(table->offsetShowing(20));
    const int shown = rowAt(*table, {160, 330});
    EXPECT_GT(shown, 10);
    // Remembers which cell showed which row. After the reload, a row that was not in view before
    // finds a null entry in the map, so the comparison fails for it too.
    std::map<int, TableViewCell*> cells;
    for (const auto& cell : table->cellsInView()) cells[cell->index()] = cell.get();
    ASSERT_GT(cells.size(), 1u);
    table->reloadData();
    EXPECT_EQ(rowAt(*table, {160, 330}), shown);
    for (const auto& cell : table->cellsInView()) EXPECT_EQ(cell.get(), cells[cell->index()]) << cell->index();
}

TEST_F(ListsTest, TheTreeIsListContainerCellAndACellOutOfViewIsNone) {
    auto table = addTable();
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), table->container());
    EXPECT_EQ(table->container()->parent(), table.get());
    EXPECT_EQ(table->cellAtIndex(50), nullptr);

    // Rows 0, 1 and 2 of 40 and row 3 of 80 fill the window; row 4 starts just above it.
    EXPECT_EQ(table->cellsInView().size(), 4u);
    EXPECT_EQ(table->cellRect(4), (Rect{{0, 200}, {200, 40}}));
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
    // Row 4 starts at 3 * 40 + 80 = 200, exactly the height of the window. Moving the content down
    // by a single point is enough to bring it into view.
    table->setContentOffset({0, -1});
    EXPECT_NE(table->cellAtIndex(4), nullptr);

    table->setContentOffset(table->offsetShowing(50));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    ASSERT_NE(table->cellAtIndex(50), nullptr);
    // This point is one below the window's top edge, so offsetShowing has put row 50 at the upper
    // end.
    EXPECT_EQ(rowAt(*table, {160, 339}), 50);
}

TEST_F(ListsTest, CellsAreReusedSoOnlyThoseInViewAreEverMade) {
    mRows.count = 10000;
    auto table = addTable();
    for (int frame = 0; frame < 200; ++frame) {
        // Steps of 37 against rows of 40 make the window cut the rows at changing places. A window
        // of 200 touches at most 6 such rows, so the limit of 7 leaves one cell to spare.
        table->setContentOffset(table->contentOffset() - Vec2{0, 37});
        for (const auto& cell : table->cellsInView()) EXPECT_EQ(cell->tag(), cell->index());
    }
    EXPECT_LE(mRows.made, 7);
    EXPECT_LE(table->container()->children().size(), 7u);

    // A reload asks again for the cells in view, and keeps the offset within the new ends.
    mRows.count = 20;
    table->reloadData();
    // Twenty rows are 20 * 40 + 40 = 840 high, so the lowest offset is 200 - 840 = -640. The 200
    // frames had scrolled to -7400, far past that, and the reload brings the table to the new end,
    // where row 19 is.
    EXPECT_EQ(table->contentOffset(), table->minContainerOffset());
    EXPECT_NE(table->cellAtIndex(19), nullptr);
    EXPECT_LE(mRows.made, 7);
}

TEST_F(ListsTest, ADragPastTheEndSpringsBackExactly) {
    auto table = addTable();
    mApp->touch(1, 0, {160, 200});
    mApp->touch(1, 1, {160, 260});
    mApp->touch(1, 1, {160, 300});
    // The finger has gone up 100 points, from y 200 to 300, while the table was already at its
    // end. The content follows, but by less than that.
    const float pulled = table->contentOffset().y;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 100) << "past the end the list lags behind the finger";
    mApp->touch(1, 2, {160, 300});
    mApp->step(20);
    EXPECT_EQ(table->contentOffset(), (Vec2{0, 0}));
    EXPECT_FALSE(table->isMoving());

    // Without bouncing it stops at the end.
    table->setBounceable(false);
    mApp->drag({160, 200}, {160, 300});
    EXPECT_EQ(table->contentOffset(), (Vec2{0, 0}));
}

TEST_F(ListsTest, AFlickGlidesOnAndStopsWithinTheEnds) {
    auto table = addTable();
    mApp->drag({160, 330}, {160, 150}, 3);
    const float released = table->contentOffset().y;
    EXPECT_LT(released, 0);
    mApp->step();
    EXPECT_LT(table->contentOffset().y, released);
    mApp->step(100);
    EXPECT_FALSE(table->isMoving());
    // Holds wherever the glide stops: clamping changes nothing in an offset that lies within the
    // ends.
    EXPECT_EQ(table->contentOffset(), table->clamped(table->contentOffset()));
}

TEST_F(ListsTest, ATapOnACellIsHeardButADragIsNot) {
    auto table = addTable();
    mApp->tap({160, 165});
    mApp->tap({160, 300});
    EXPECT_EQ(mRows.tapped, (std::vector<int>{0, 3}));
    // The touch starts on row 0 but moves 45 points, so it counts as a scroll and row 0 is not
    // reported again.
    mApp->drag({160, 165}, {160, 120});
    EXPECT_EQ(mRows.tapped, (std::vector<int>{0, 3}));
    // Outside the window there is no list.
    mApp->tap({160, 100});
    EXPECT_EQ(mRows.tapped, (std::vector<int>{0, 3}));
}

TEST_F(ListsTest, ATimedOffsetEndsOnItsTargetAfterItsTime) {
    auto table = addTable();
    table->setContentOffsetInDuration({0, -1000}, 0.5);
    mApp->step(5);
    const float halfway = table->contentOffset().y;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -1000);
    mApp->step(5);
    EXPECT_EQ(table->contentOffset(), (Vec2{0, -1000}));
    EXPECT_FALSE(table->isMoving());
    // At -1000 the window shows the content from 1000 to 1200. Row 0 is long gone, and row 26,
    // from 1080 to 1120, is in view.
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(26), nullptr);
}

TEST_F(ListsTest, AHorizontalTableRunsLeftToRightAndDragsAcross) {
    struct Columns : TableViewDataSource {
        int numberOfCellsInTableView(TableView&) override { return 10; }
        Size tableCellSizeForIndex(TableView&, int) override { return {50, 200}; }
        Ref<TableViewCell> tableCellAtIndex(TableView& table, int) override {
            Ref<TableViewCell> cell = table.dequeueCell();
            return cell ? cell : TableViewCell::create();
        }
    } columns;
    auto table = mScene->addChild(TableView::create(&columns, {200, 200}));
    table->setPosition(60, 140);
    table->setDirection(ScrollView::Direction::Horizontal);
    table->reloadData();
    // Columns of 50 points start at x 60, so column 0 covers 60 to 110 and column 3 covers 210 to
    // 260.
    EXPECT_EQ(rowAt(*table, {65, 240}), 0);
    EXPECT_EQ(rowAt(*table, {255, 240}), 3);

    // The finger also rises 60 points, which a horizontal table ignores. Going more than 50 points
    // to the left takes column 0 out of view.
    mApp->drag({250, 240}, {150, 300});
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_LT(table->contentOffset().x, -50);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // The table was given the address of columns, a local of this test, so it leaves the scene
    // before that object is gone.
    table->removeFromParent();
}

TEST_F(ListsTest, ClippingHidesWhatLiesOutsideTheWindowAlsoFromTouches) {
    // The window covers y 140 to 240, while the container of 300 points reaches up to 440. A point
    // at y 290 is thus on the content but outside the window.
    auto list = mScene->addChild(ScrollView::create({200, 100}));
    list->setPosition(60, 140);
    list->setContainerSize({200, 300});
    auto block = list->container()->addChild(solid(200, 300, kGreen));
    block->setAnchor({0, 0});
    auto menu = list->container()->addChild(Menu::create());
    int chosen = 0;
    menu->addChild(MenuItemSprite::create(solid(200, 50, kBlue), nullptr, nullptr, [&](Node*) { ++chosen; }))
        ->setPosition(100, 150);  // above the window, at y 290

    EXPECT_TRUE(near(picture().atWorld({160, 200}), kGreen));
    EXPECT_TRUE(near(picture().atWorld({160, 290}), kBackdrop));
    mApp->tap({160, 290});
    EXPECT_EQ(chosen, 0);

    // With clipping off, the same point shows the item and takes the tap, which proves that
    // clipping alone had kept both away.
    list->setClipping(false);
    EXPECT_TRUE(near(picture().atWorld({160, 290}), kBlue));
    mApp->tap({160, 290});
    EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace engine
