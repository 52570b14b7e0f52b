/*
 * Builds the alliance shop popup from the shop table and keeps its score label current. On
 * loading, the popup creates the list, which splits the table's ids into pages and builds a
 * scrolling table with a bar of dots. The table asks the list for cells, each cell loads a page,
 * and the page hands its ids to the goods nodes. A tap on a good sends its own request, and a 260
 * message makes the popup read the score again.
 */
#include "views/teamwar/AllianceShopLayer.h"

#include "data/tables/CommonTables.h"
#include "engine/base/Log.h"
#include "net/protocol/requests/War.h"
#include "views/teamwar/TeamWarRules.h"

// A good.

engine::Ref<AllianceShopGoodsNode> AllianceShopGoodsNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceShopGoodsNode>("AllianceShopGoodsNode.ccbi", parent, add);
}

void AllianceShopGoodsNode::initData(uint16_t shopId) {
    const tables::baseAllianceShop& row =
        tables::BaseAllianceShop::sharedBaseAllianceShop().getBaseAllianceShopById(shopId);
    show(shopId, row.price, row.goods);
}

// The id comes from the last initData, by way of show(), so a node must have been filled before
// its button can name a good.
void AllianceShopGoodsNode::request() {
    CCmd695 request;
    request.allianceShopId =
        tables::BaseAllianceShop::sharedBaseAllianceShop().getBaseAllianceShopById(goodId()).allianceShopId;
    request.execute();
}

// A page.

engine::Ref<AllianceShopGoodsCell> AllianceShopGoodsCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceShopGoodsCell>("AllianceShopGoodsCell.ccbi", parent, add);
}

void AllianceShopGoodsCell::parts(LayoutParts& parts) {
    // These tags are the ones goods() looks up, and initData walks them from 1 to kGoodsPerPage,
    // so the list and that constant have to agree.
    for (const int tag : {1, 2, 3, 4, 5, 6}) parts.child<AllianceShopGoodsNode>("", {tag});
}

void AllianceShopGoodsCell::initData(const std::vector<uint16_t>& ids) {
    mIds = ids;
    // Tags start at 1 and ids at 0. With four ids, tags 1 to 4 take ids[0] to ids[3], and nodes 5
    // and 6 are hidden without being filled.
    for (int tag = 1; tag <= static_cast<int>(teamwar::kGoodsPerPage); ++tag) {
        AllianceShopGoodsNode* node = goods(tag);
        if (!node) continue;
        const bool shown = static_cast<size_t>(tag) <= ids.size();
        node->setVisible(shown);
        if (shown) node->initData(ids[static_cast<size_t>(tag - 1)]);
    }
}

// The pages.

engine::Ref<AllianceShopGoodsTableViewDelegate> AllianceShopGoodsTableViewDelegate::create() {
    auto list = engine::make<AllianceShopGoodsTableViewDelegate>();
    list->initTableViewData();
    return list;
}

void AllianceShopGoodsTableViewDelegate::initTableViewData() {
    auto& table = tables::BaseAllianceShop::sharedBaseAllianceShop();
    // The loop below walks only the map, so an empty map has the table fetched first; otherwise
    // the shop would come out with no pages.
    if (table.getBaseAllianceShopMap().empty()) table.getBaseAllianceShop();
    std::vector<uint16_t> ids;
    for (const auto& [id, row] : table.getBaseAllianceShopMap()) ids.push_back(row.allianceShopId);
    mPages = teamwar::pagesOf(ids);
}

void AllianceShopGoodsTableViewDelegate::initTableView(engine::Node& sizeNode, engine::Node* barNode) {
    // A second call replaces the earlier table, and the bar is replaced by its tag further down,
    // so neither piles up.
    if (mTable) mTable->removeFromParent();
    // The size is stored before the table is made, because tableCellSizeForIndex answers with it
    // and one page therefore fills the whole view.
    mCellSize = sizeNode.contentSize();
    mTable = engine::make<TableViewExt>(mCellSize, this);
    mTable->setDirection(engine::ScrollView::Direction::Horizontal);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->reloadData();
    mTable->setTableViewName(kName);
    mTable->setPageNum(static_cast<uint16_t>(mPages.size()));
    mTable->setUnscheduleAllSelectorsFlag(true);

    removeChildByTag(kBarTag);
    const int pages = static_cast<int>(mPages.size());
    // The bar carries the same name as the table, and onEnter listens under that name plus the
    // click suffix. Three pages give a bar 30 wide.
    auto bar = TableViewBar::create(kName, kBarWidthPerPage * pages, pages);
    addChild(bar, kBarZ, kBarTag);
    // No pages, no dot to light.
    if (pages == 0) bar->childByTag(TableViewBar::kHighlightTag)->setVisible(false);
    if (barNode) bar->setPosition(barNode->position());
    if (auto* dots = bar->childByTag<engine::Menu>(TableViewBar::kMenuTag)) dots->setTouchPriority(kTouchPriority);
    mTable->setTouchPriority(kTouchPriority);
}

void AllianceShopGoodsTableViewDelegate::onEnter() {
    stage().observe(std::string(kName) + kClickSuffix, &AllianceShopGoodsTableViewDelegate::onTableViewBarClick, this);
}

void AllianceShopGoodsTableViewDelegate::onTableViewBarClick(int page) {
    // A click can only move a table that initTableView has built, and the offset is counted in
    // whole pages of mCellSize.
    if (mTable) mTable->moveToPage(static_cast<uint16_t>(page), mCellSize, 0);
}

engine::Ref<engine::TableViewCell> AllianceShopGoodsTableViewDelegate::tableCellAtIndex(engine::TableView& table,
                                                                                        int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::make<AllianceShopGoodsTableViewCell>();
    // A dequeued cell may still hold the page it showed before, so it is emptied before the new
    // page goes in.
    cell->removeAllChildren();
    // An index outside the pages gives back an empty cell rather than reading past the end of
    // mPages.
    if (index < 0 || static_cast<size_t>(index) >= mPages.size()) return cell;
    if (auto page = AllianceShopGoodsCell::createSelf(cell.get(), true))
        page->initData(mPages[static_cast<size_t>(index)]);
    return cell;
}

void AllianceShopGoodsTableViewDelegate::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    engine::logInfo("cell touched at index: {}", cell.index());
}

// The popup.

engine::Ref<AllianceShopLayer> AllianceShopLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceShopLayer>("AllianceShopLayer.ccbi", parent, add);
}

void AllianceShopLayer::parts(LayoutParts& parts) {
    parts.member("mSocerLabelTTF", mSocerLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mTabelViewBarNode", mTabelViewBarNode);
    parts.member("mTabelViewNode", mTabelViewNode);
    parts.handler("back", &AllianceShopLayer::back);
}

void AllianceShopLayer::onLayoutLoaded() {
    mDelegate = AllianceShopGoodsTableViewDelegate::create();
    // Without this marker node the list has no size to take, so it is still added but holds no
    // table. The position goes through world space because the marker's coordinates belong to its
    // own parent, not to this layer.
    if (mTabelViewNode) {
        mDelegate->initTableView(*mTabelViewNode, mTabelViewBarNode);
        // The pages stand where the layout marks them, and the dots where it marks them among the pages.
        mDelegate->setPosition(convertToNodeSpace(mTabelViewNode->convertToWorldSpace({0, 0})));
    }
    addChild(mDelegate);
}

void AllianceShopLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // No props message has been heard at this point, so a score that was never held leaves the
    // layout's text alone.
    showShopScore(mSocerLabelTTF, teamwar::kAllianceShopScoreProp, false);
}

void AllianceShopLayer::onEnter() {
    stage().modal(kTouchPriority, {mMenu}, kLeftPriority);
    stage().observe(&AllianceShopLayer::onBack260, this);
}

// The message itself is not read; it only signals that the held count should be looked up again,
// and that a missing count now means 0.
void AllianceShopLayer::onBack260(const SCmd260&) {
    showShopScore(mSocerLabelTTF, teamwar::kAllianceShopScoreProp, true);
}

void AllianceShopLayer::back(engine::Node*) {
    removeFromParent();
}
