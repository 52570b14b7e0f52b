#include "engine/lists/TableView.h"

#include <algorithm>

namespace engine {

TableView::TableView(Size viewSize, TableViewDataSource* source) : ScrollView(viewSize), mSource(source) {
    ScrollView::setDirection(Direction::Vertical);
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
    mTableDelegate = delegate;
    setDelegate(delegate);
}

void TableView::setDirection(Direction direction) {
    ScrollView::setDirection(direction == Direction::Both ? Direction::Vertical : direction);
    // An offset along the other way means nothing along this one: the list starts again at its first row.
    mShownRows = false;
    if (mLoaded) reloadData();
}

void TableView::setFillOrder(FillOrder order) {
    // Nor does an offset from the other end: the first row shows again.
    if (order != mOrder) mShownRows = false;
    mOrder = order;
    if (mLoaded) reloadData();
}

void TableView::reloadData() {
    // The cells on show wait first, in the order of their rows: a refill that leaves the same rows in view hands
    // each row back the cell that showed it, which a data source may keep filled.
    std::vector<Ref<TableViewCell>> shown = std::move(mUsed);
    mUsed.clear();
    std::ranges::sort(shown, {}, [](const Ref<TableViewCell>& cell) { return cell->mIndex; });
    for (auto cell = shown.rbegin(); cell != shown.rend(); ++cell) {
        (*cell)->mIndex = -1;
        container()->removeChild(*cell);
        mFree.push_front(std::move(*cell));
    }
    const int count = mSource ? std::max(0, mSource->numberOfCellsInTableView(*this)) : 0;
    mStarts.assign(1, 0);
    mStarts.reserve(count + 1);
    const bool vertical = isVertical();
    float across = 0;
    for (int index = 0; index < count; ++index) {
        const Size size = mSource->tableCellSizeForIndex(*this, index);
        mStarts.push_back(mStarts.back() + std::max(0.0f, vertical ? size.height : size.width));
        across = std::max(across, vertical ? size.width : size.height);
    }
    // The container is at least the window, so that top-down cells start at the window's top.
    const Size view = viewSize();
    setContainerSize(vertical ? Size{std::max(across, view.width), std::max(mStarts.back(), view.height)}
                              : Size{std::max(mStarts.back(), view.width), std::max(across, view.height)});

    mLoaded = true;
    // The first rows shown start at the first row; a list that was empty had no place of the player's to keep.
    const bool first = count > 0 && !std::exchange(mShownRows, true);
    const Vec2 offset =
        first ? (vertical && mOrder == FillOrder::TopDown ? minContainerOffset() : Vec2{}) : clamped(contentOffset());
    setContentOffset(offset);
    placeCells();
}

Rect TableView::cellRect(int index) const {
    if (index < 0 || index >= cellCount()) return {};
    const float start = mStarts[index], length = mStarts[index + 1] - start;
    const Size container = containerSize();
    if (!isVertical()) return {{start, 0}, {length, container.height}};
    const float y = mOrder == FillOrder::BottomUp ? bottomGap() + start : container.height - start - length;
    return {{0, y}, {container.width, length}};
}

float TableView::bottomGap() const {
    if (!isVertical() || mOrder != FillOrder::BottomUp) return 0;
    return std::max(0.0f, containerSize().height - mStarts.back());
}

Vec2 TableView::offsetShowing(int index) const {
    const Rect rect = cellRect(index);
    if (!isVertical()) return clamped({-rect.minX(), contentOffset().y});
    return clamped({contentOffset().x, viewSize().height - rect.maxY()});
}

int TableView::indexAt(float along) const {
    const auto after = std::upper_bound(mStarts.begin(), mStarts.end(), along);
    const int index = static_cast<int>(after - mStarts.begin()) - 1;
    return std::clamp(index, 0, std::max(0, cellCount() - 1));
}

TableViewCell* TableView::cellAtIndex(int index) const {
    const auto found = std::ranges::find_if(mUsed, [index](const auto& cell) { return cell->mIndex == index; });
    return found == mUsed.end() ? nullptr : found->get();
}

Ref<TableViewCell> TableView::dequeueCell() {
    if (mFree.empty()) return nullptr;
    Ref<TableViewCell> cell = std::move(mFree.front());
    mFree.pop_front();
    return cell;
}

void TableView::updateCellAtIndex(int index) {
    const auto found = std::ranges::find_if(mUsed, [index](const auto& cell) { return cell->mIndex == index; });
    if (found == mUsed.end()) return;
    recycle(found - mUsed.begin());
    showCell(index);
}

void TableView::recycle(size_t slot) {
    Ref<TableViewCell> cell = std::move(mUsed[slot]);
    mUsed.erase(mUsed.begin() + static_cast<ptrdiff_t>(slot));
    cell->mIndex = -1;
    container()->removeChild(cell);
    mFree.push_back(std::move(cell));
}

void TableView::showCell(int index) {
    if (!mSource) return;
    const Ref<TableViewCell> cell = mSource->tableCellAtIndex(*this, index);
    if (!cell) return;
    std::erase(mFree, cell);  // a data source may hand back a waiting cell without dequeuing it
    const Rect rect = cellRect(index);
    cell->mIndex = index;
    cell->setPosition(rect.origin);
    cell->setContentSize(rect.size);
    if (cell->parent() != container()) {
        cell->removeFromParent();
        container()->addChild(cell);
    }
    mUsed.push_back(cell);
}

void TableView::placeCells() {
    const int count = cellCount();
    if (count == 0) return;

    // The window along the list, measured from the first cell.
    const Vec2 offset = contentOffset();
    const Size view = viewSize();
    float low = 0, high = 0;
    if (!isVertical()) {
        low = -offset.x, high = low + view.width;
    } else if (mOrder == FillOrder::BottomUp) {
        low = -offset.y - bottomGap(), high = low + view.height;
    } else {
        high = containerSize().height + offset.y, low = high - view.height;
    }
    const int first = indexAt(low);
    int last = indexAt(high);
    while (last > first && mStarts[last] >= high) --last;
    const bool any = mStarts[first + 1] > low && mStarts[first] < high;

    for (size_t slot = mUsed.size(); slot-- > 0;) {
        const int index = mUsed[slot]->mIndex;
        if (!any || index < first || index > last) recycle(slot);
    }
    if (!any) return;
    for (int index = first; index <= last; ++index) {
        if (!cellAtIndex(index)) showCell(index);
    }
}

void TableView::onScrolled() {
    placeCells();
    ScrollView::onScrolled();
}

void TableView::onTapped(Vec2 world) {
    if (!mTableDelegate) return;
    for (const Ref<TableViewCell>& cell : mUsed) {
        if (!cell->containsWorldPoint(world)) continue;
        const Ref<TableViewCell> tapped = cell;
        mTableDelegate->tableCellTouched(*this, *tapped);
        return;
    }
}

}  // namespace engine
