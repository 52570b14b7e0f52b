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
    for (const int tag : {1, 2, 3, 4, 5, 6}) parts.child<AllianceShopGoodsNode>("", {tag});
}

void AllianceShopGoodsCell::initData(const std::vector<uint16_t>& ids) {
    mIds = ids;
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
    if (table.getBaseAllianceShopMap().empty()) table.getBaseAllianceShop();
    std::vector<uint16_t> ids;
    for (const auto& [id, row] : table.getBaseAllianceShopMap()) ids.push_back(row.allianceShopId);
    mPages = teamwar::pagesOf(ids);
}

void AllianceShopGoodsTableViewDelegate::initTableView(engine::Node& sizeNode, engine::Node* barNode) {
    if (mArea) mArea->removeFromParent();
    mArea = engine::make<engine::Node>();
    mArea->setContentSize(sizeNode.contentSize());
    mArea->setPosition(sizeNode.position());
    addChild(mArea);
    // The dots stand where the layout marks them, measured from the foot of the pages.
    const float barHeight = barNode ? static_cast<float>(barNode->position().y - sizeNode.position().y) : 0.f;
    mList = makeList(*mArea, {.count = [this] { return static_cast<int>(mPages.size()); },
                              .cellSize = sizeNode.contentSize(),
                              .fill =
                                  [this](engine::TableViewCell& cell, int index) {
                                      cell.removeAllChildren();
                                      if (index < 0 || static_cast<size_t>(index) >= mPages.size()) return;
                                      if (auto page = AllianceShopGoodsCell::createSelf(&cell, true))
                                          page->initData(mPages[static_cast<size_t>(index)]);
                                  },
                              .tapped = [](int index) { engine::logInfo("cell touched at index: {}", index); },
                              .paged = true,
                              .name = kName,
                              .touchPriority = kTouchPriority,
                              .barHeight = barHeight});
    if (TableViewBar* bar = mList->bar()) {
        if (auto* dots = bar->childByTag<engine::Menu>(TableViewBar::kMenuTag)) dots->setTouchPriority(kTouchPriority);
    }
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
    if (mTabelViewNode) mDelegate->initTableView(*mTabelViewNode, mTabelViewBarNode);
    if (engine::Node* frame = mTabelViewNode ? mTabelViewNode->parent() : nullptr)
        frame->addChild(mDelegate);
    else
        addChild(mDelegate);
}

void AllianceShopLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    showShopScore(mSocerLabelTTF, teamwar::kAllianceShopScoreProp, false);
}

void AllianceShopLayer::onEnter() {
    stage().modal(kTouchPriority, {mMenu});
    // Set after the popup's own claim, so that at the same priority the pages are asked first.
    if (CallbackList* pages = mDelegate ? mDelegate->list() : nullptr) pages->setTouchPriority(kTouchPriority - 1);
    stage().observe(&AllianceShopLayer::onBack260, this);
}

void AllianceShopLayer::onBack260(const SCmd260&) {
    showShopScore(mSocerLabelTTF, teamwar::kAllianceShopScoreProp, true);
}

void AllianceShopLayer::back(engine::Node*) {
    removeFromParent();
}
