#include "views/common/TableViewExt.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Notifications.h"
#include "engine/base/Shared.h"
#include "engine/controls/Menu.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "views/common/Paging.h"
#include "views/common/TopDownTable.h"
#include "views/components/Pictures.h"

namespace {

constexpr float kShortestDrag = 30;
constexpr float kNearestCellSeconds = 0.3f;
constexpr char kDot[] = "icon/jindu.png";
constexpr char kLitDot[] = "icon/jindudian.png";
constexpr float kHiddenHighlightY = -100;

// Where a list puts its dots: tag 666 at z 1000, centred, near the bottom.
constexpr int kBarTag = 666;
constexpr int kBarZ = 1000;
constexpr float kBarHeightShare = 0.15f;
constexpr int kBarWidthPerPage = 10;

/// The bar's dots, one for each page. A long list's bar reaches far beyond the window; the dots beside the window
/// are left out of the drawing by their places alone, so that a frame costs what it shows.
class PageDots final : public engine::Menu {
protected:
    void drawTree(engine::Renderer& renderer, const engine::DrawState& state) override {
        const engine::Rect sight = state.toWorld.inverse().apply(renderer.sight());
        auto child = children().begin();
        const auto inSight = [&sight](const engine::Node& dot) {
            const engine::Size size = dot.contentSize();
            // Far enough for any anchor, turn or scale a dot may have.
            const float reach = (size.width + size.height) * std::max(std::abs(dot.scaleX()), std::abs(dot.scaleY()));
            const engine::Vec2 at = dot.position();
            return at.x + reach >= sight.minX() && at.x - reach <= sight.maxX() && at.y + reach >= sight.minY() &&
                   at.y - reach <= sight.maxY();
        };
        for (; child != children().end() && (*child)->zOrder() < 0; ++child)
            if (inSight(**child)) (*child)->visit(renderer, state);
        draw(renderer, state);
        for (; child != children().end(); ++child)
            if (inSight(**child)) (*child)->visit(renderer, state);
    }
};

}  // namespace

namespace dv {

TableViewTracker& tvh() {
    return engine::shared<TableViewTracker>();
}

bool isTapNotDrag(float cellWidth) {
    TableViewTracker& tracker = tvh();
    if (tracker.tracking && tracker.longest >= kShortestDrag && tracker.longest < cellWidth * 0.5f) {
        tracker = {};
        return false;
    }
    return true;
}

}  // namespace dv

TableViewExt::TableViewExt(engine::Size viewSize, engine::TableViewDataSource* source)
    : TableView(viewSize, source), mCellSize(viewSize) {
    dv::tvh() = {};
}

engine::Ref<TableViewExt> TableViewExt::create(engine::TableViewDataSource* source, engine::Size viewSize) {
    return create(source, viewSize, nullptr);
}

engine::Ref<TableViewExt> TableViewExt::create(engine::TableViewDataSource* source, engine::Size viewSize,
                                               engine::Ref<engine::Node> container) {
    auto view = engine::make<TableViewExt>(viewSize, source);
    if (container) view->setContainer(std::move(container));
    view->reloadData();
    return view;
}

bool TableViewExt::holds(int touch) const {
    return std::any_of(mTouches.begin(), mTouches.end(), [touch](const engine::Touch& t) { return t.id == touch; });
}

void TableViewExt::letGo(int touch) {
    std::erase_if(mTouches, [touch](const engine::Touch& t) { return t.id == touch; });
}

bool TableViewExt::onTouchBegan(const engine::Touch& touch) {
    const bool taken = TableView::onTouchBegan(touch);
    // The engine's list follows one finger; the others are held here too, to know when two are down.
    const bool held = taken || (!mTouches.empty() && engine::touchReaches(*this, touch.location));
    if (!held) return false;
    mTouches.push_back(touch);
    mMoved = false;
    mBegan = mTouches.size() > 1 ? mTouches.front().location : touch.location;
    return true;
}

void TableViewExt::onTouchMoved(const engine::Touch& touch) {
    dv::TableViewTracker& tracker = dv::tvh();
    if (touch.location == touch.start) tracker = {};
    if (!tracker.tracking) {
        tracker.start = touch.location;
        tracker.tracking = true;
    }
    tracker.current = touch.location;
    const engine::Vec2 travel = tracker.current - tracker.start;
    tracker.longest = std::max(tracker.longest, std::hypot(travel.x, travel.y));

    if (holds(touch.id)) {
        for (auto& held : mTouches) {
            if (held.id == touch.id) held = touch;
        }
        const engine::Touch& first = mTouches.front();
        // Both the finger and the view's box in world space.
        if (containsWorldPoint(first.location)) {
            mLastMoved = first.location;
            if (!mMoved && touch.location != touch.start) engine::post(mName + kTouchBeganSuffix);
            if (touch.location != touch.start) mMoved = true;
        }
    }
    TableView::onTouchMoved(touch);
}

void TableViewExt::onTouchEnded(const engine::Touch& touch) {
    if (!holds(touch.id)) return TableView::onTouchEnded(touch);
    const bool alone = mTouches.size() == 1;
    letGo(touch.id);
    TableView::onTouchEnded(touch);
    if (!isVisible()) return;  // a hidden list neither snaps nor tells
    if (alone) {
        snapFrom(mBegan.x);
    } else {
        engine::post(mName + kAdjustAnimDelaySuffix, 0.f);
    }
    if (mNearestCell) {
        setContentOffset(contentOffset());  // ends the glide
        if (direction() == Direction::Horizontal) {
            setContentOffsetInDuration(paging::nearestCell(contentOffset(), mCellSize.width), kNearestCellSeconds);
        }
    }
}

void TableViewExt::onTouchCancelled(const engine::Touch& touch) {
    const bool held = holds(touch.id);
    letGo(touch.id);
    TableView::onTouchCancelled(touch);
    // A finger taken away before it moved turns no page.
    if (held) snapFrom(mBegan.x);
}

void TableViewExt::snapFrom(float beganX) {
    if (!mLastMoved) return;
    const float dx = mLastMoved->x - beganX;
    mLastMoved.reset();
    adjustScrollView(dx);
}

void TableViewExt::adjustScrollView(float dx) {
    if (!mPaging || direction() != Direction::Horizontal) return;
    const paging::Snap snap = paging::snapPage(
        {viewSize().width, mCellSize.width, contentOffset(), dx, mPage, std::max<uint16_t>(mPages, 1)});
    engine::post(mName + kAdjustAnimDelaySuffix, snap.seconds);
    if (snap.seconds == 0) return;
    if (snap.page != mPage) {
        mPage = snap.page;
        engine::post(mName, static_cast<int>(mPage));
    }
    setContentOffset(contentOffset());  // ends the glide
    setContentOffsetInDuration(snap.target, snap.seconds);
}

void TableViewExt::moveToPage(uint16_t page, engine::Size pageSize, float seconds) {
    mPage = page;
    const engine::Vec2 target = paging::pageOffset(page, pageSize, direction() == Direction::Horizontal);
    if (seconds == 0) {
        setContentOffset(target);
    } else {
        setContentOffsetInDuration(target, seconds);
    }
    engine::post(mName, static_cast<int>(mPage));
}

engine::Ref<TableViewBar> TableViewBar::create(std::string name, int width, int pages) {
    auto bar = engine::make<TableViewBar>();
    bar->reload(width, pages);
    bar->mName = std::move(name);
    bar->mWidth = width;
    return bar;
}

void TableViewBar::reload(int width, int pages) {
    removeAllChildren();
    const double step = pages > 1 ? static_cast<double>(width) / (pages - 1) : 0;
    const double first = pages > 1 ? width * -0.5 : 0;
    auto menu = engine::make<PageDots>();
    menu->setPosition(0, 0);
    addChild(menu, 0, kMenuTag);
    for (int page = 1; page <= pages; ++page) {
        auto dot = engine::MenuItemImage::create(kDot, {}, {}, [this](engine::Node* sender) { select(sender); });
        dot->setTag(page);
        dot->setPosition(static_cast<float>(first + (page - 1) * step), 0);
        menu->addChild(dot);
    }
    auto highlight = pictureSprite(kLitDot);
    highlight->setAnchor({0.5, 0.5});
    addChild(highlight, 0, kHighlightTag);
    if (engine::Node* dot = menu->childByTag(1)) highlight->setPosition(dot->position());
    mPages = pages;
}

void TableViewBar::onChangedOver(int page) {
    engine::Node* highlight = childByTag(kHighlightTag);
    if (!highlight) return;
    engine::Node* menu = childByTag(kMenuTag);
    engine::Node* dot = menu ? menu->childByTag(page) : nullptr;
    highlight->setPosition(dot ? dot->position() : engine::Vec2{0, kHiddenHighlightY});
}

void TableViewBar::select(int page) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::post(mName + kClickSuffix, page);
}

void TableViewBar::select(engine::Node* sender) {
    if (sender) select(sender->tag());
}

void TableViewBar::onEnter() {
    stage().observe(mName, &TableViewBar::onChangedOver, this);
}

CallbackList::CallbackList(engine::Size viewSize, ListSpec spec)
    : Staged<TableViewExt>(viewSize, this), mSpec(std::move(spec)) {
    setTableDelegate(this);
    const bool across = mSpec.paged || mSpec.across;
    setDirection(across ? Direction::Horizontal : Direction::Vertical);
    setFillOrder(mSpec.order);
    if (mSpec.touchPriority) setTouchPriority(*mSpec.touchPriority);
    if (mSpec.paged) {
        setUnscheduleAllSelectorsFlag(true);
        if (!mSpec.name.empty()) setTableViewName(mSpec.name);
        if (mSpec.cellSize.width <= 0) mSpec.cellSize = viewSize;
    }
    setCellSize(mSpec.cellSize);
}

void CallbackList::onEnter() {
    if (!mSpec.paged) return;
    stage().observe(getTableViewName() + kClickSuffix,
                    [this](int page) { moveToPage(static_cast<uint16_t>(page), getCellSize(), 0); });
}

int CallbackList::numberOfCellsInTableView(engine::TableView&) {
    return mSpec.count ? std::max(mSpec.count(), 0) : 0;
}

engine::Ref<engine::TableViewCell> CallbackList::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = mSpec.newCell ? mSpec.newCell() : engine::TableViewCell::create();
    cell->setContentSize(sizeOfRow(index));
    if (mSpec.paged) cell->setTag(index);
    if (mSpec.fill) mSpec.fill(*cell, index);
    return cell;
}

void CallbackList::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    if (mSpec.tapped) mSpec.tapped(cell.index());
}

TableViewBar* CallbackList::bar() const {
    return parent() ? parent()->childByTag<TableViewBar>(kBarTag) : nullptr;
}

void CallbackList::reload() {
    reloadData();
    if (!mSpec.paged) return;
    const int pages = numberOfCellsInTableView(*this);
    setPageNum(static_cast<uint16_t>(std::max(pages, 1)));
    engine::Node* area = parent();
    if (!area) return;
    if (getPageIndex() > getPageNum()) setPageIndex(getPageNum());
    const int width = mSpec.barGap ? *mSpec.barGap * (pages - 1) : kBarWidthPerPage * pages;
    const engine::Vec2 at{mSpec.barX.value_or(area->contentSize().width * 0.5f),
                          mSpec.barHeight.value_or(area->contentSize().height * kBarHeightShare)};
    // A refill that leaves as many pages keeps its dots: only the lit one may move.
    TableViewBar* kept = bar();
    const int fewestPages = mSpec.barForOnePage ? 1 : 2;
    if (pages >= fewestPages && kept && kept->pageCount() == pages && kept->width() == width &&
        kept->name() == getTableViewName() && kept->position() == at) {
        kept->onChangedOver(getPageIndex());
        return;
    }
    area->removeChildByTag(kBarTag);
    if (pages < fewestPages) return;
    auto made = TableViewBar::create(getTableViewName(), width, pages);
    made->setPosition(at);
    area->addChild(made, mSpec.barZ.value_or(kBarZ), kBarTag);
    made->onChangedOver(getPageIndex());
}

engine::Ref<CallbackList> makeList(engine::Node& area, ListSpec spec) {
    for (const auto& child : std::vector(area.children())) {
        if (dynamic_cast<CallbackList*>(child.get())) child->removeFromParent();
    }
    const bool paged = spec.paged;
    auto list = engine::make<CallbackList>(area.contentSize(), std::move(spec));
    area.addChild(list);
    list->reload();
    if (paged) list->moveToPage(1, area.contentSize(), 0);
    return list;
}

std::optional<int> stepTab(CallbackList& table, int current, int step, int count) {
    constexpr float kStep = 0.1875f;
    const int next = current + step;
    if (next < 0 || next > count - 1) return std::nullopt;
    const engine::Vec2 offset = table.contentOffset();
    const float width = engine::winSize().width;
    if (!table.cellAtIndex(next)) {
        table.setContentOffset({offset.x - step * kStep * width, offset.y});
    } else if (const float x = table.cellRect(next).origin.x + offset.x; step < 0 && x < 0) {
        table.setContentOffset({offset.x - x / 320 * width, offset.y});
    } else if (const float q = x + kStep * width - table.viewSize().width; step > 0 && q > 0) {
        table.setContentOffset({offset.x - q / 320 * width, offset.y});
    }
    // The tab is chosen even where the strip, dragged far, still leaves it out of view.
    return next;
}

void addTopDownTable(engine::Node& parent, engine::TableView& table, engine::TableViewDelegate* delegate,
                     TopDownPlace place) {
    table.setDirection(engine::ScrollView::Direction::Vertical);
    table.setFillOrder(engine::TableView::FillOrder::TopDown);
    table.setPosition(place.at);
    table.setTableDelegate(delegate);
    parent.addChild(&table);
    if (place.touchPriority) table.setTouchPriority(*place.touchPriority);
    table.reloadData();
}
