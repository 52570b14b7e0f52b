/*
 * Shows the gold packages as a list and starts an order from the tapped row. Opening the panel
 * builds a fresh list each time it enters the stage; the list chooses its packages by platform and
 * fills reused rows from the goods table. A tap goes either to the confirming popup or straight to
 * RechargeHelper, whose begin notice comes back to the panel and closes the order guard. The guard
 * opens again on the platform's success notice or after a short timer, whichever is first.
 */
#include "views/recharge/RechargeLayer.h"

#include <map>

#include <fmt/format.h>

#include "data/tables/Tables.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "engine/timeline/Timeline.h"
#include "platform/PlatformIntergration.h"
#include "services/audio/AudioManager.h"
#include "views/common/TopDownTable.h"
#include "views/components/BaseScene.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/recharge/RechargeHelper.h"

namespace {

/// The packages' pictures.
constexpr char kSheet[] = "ui_scene/recharge.plist";
constexpr char kOrderTimer[] = "rechargeOrder";

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

/// The platform of the app store's own payment, which confirms before it pays.
bool appStorePayment() {
    PlatformIntergration* platform = PlatformIntergration::getInstance();
    return platform && platform->getMobileOSType() == "ios" && platform->getPlatformType() == 1;
}

}  // namespace

// The map both sorts by gold and drops doubles. Rows visited as id 3 with 500 gold, id 5 with 100
// and id 8 with 500 give {5, 8}: the second 500 overwrites the first.
std::vector<uint32_t> rechargeItems(bool appStore) {
    const uint8_t type = appStore ? 1 : 0;
    std::map<int32_t, uint32_t> byGold;
    // The table keeps every row it read before: the type is checked again.
    for (const auto& [id, row] : tables::BaseGoods::sharedBaseGoods().getBaseGoods(type))
        if (row.text6 == std::to_string(type)) byGold[row.gold] = id;
    std::vector<uint32_t> items;
    for (const auto& [gold, id] : byGold) items.push_back(id);
    return items;
}

// ---- a row ----

engine::Ref<RechargeTableViewCell> RechargeTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RechargeTableViewCell>("RechargeTableViewCell.ccbi", parent, add);
}

void RechargeTableViewCell::parts(LayoutParts& parts) {
    parts.member("mGoldNum", mGoldNum);
    parts.member("mRMBNum", mRMBNum);
    parts.member("mSprite", mSprite);
    parts.member("mClickEffectSprite", mClickEffectSprite);
    parts.handler("onRechargeBtn", &RechargeTableViewCell::onRechargeBtn);
}

void RechargeTableViewCell::onEnter() {
    auto* menu = childByTag<engine::Menu>(kMenuTag);
    if (!menu) return;
    menu->setTouchPriority(kMenuPriority);
    // The menu is held weakly because this callback runs when the row leaves the stage and must
    // not keep the menu alive or touch one already gone.
    stage().onLeave([menu = engine::Weak<engine::Menu>(menu)] {
        if (menu) menu->setTouchPriority(10);
    });
}

void RechargeTableViewCell::set(int goodsId) {
    mGoodsId = goodsId;
    const tables::baseGoods& row =
        tables::BaseGoods::sharedBaseGoods().getBaseGoodsById(static_cast<uint32_t>(goodsId));
    if (mRMBNum) mRMBNum->setString(fmt::format("¥ {}", row.price));
    // The label adds the bonus, so 100 gold with a bonus of 20 reads 120, while the list is sorted
    // by the plain gold amount.
    if (mGoldNum) mGoldNum->setString(fmt::format("{} 黄金 ", row.gold + row.bonusGold));
    if (mSprite) mSprite->initWithSpriteFrameName(fmt::format("recharge/{}.png", row.iconNo));
}

void RechargeTableViewCell::onRechargeBtn(engine::Node*) {
    buttonSound();
    PlatformIntergration* platform = PlatformIntergration::getInstance();
    // When the popup opens, this tap places no order: the package id is passed on and the method
    // ends before buyPackage.
    if (appStorePayment() && platform && !platform->isRoot()) {
        screens().open("makeSureFirstRecharge", {.id = mGoodsId});
        return;
    }
    RechargeHelper::sharedPlayer()->buyPackage(mGoodsId);
}

// ---- the list ----

RechargeTableViewDelegate::RechargeTableViewDelegate() {
    // The items are loaded in the constructor, before create() builds the table, because
    // initTableView takes the page number from their count.
    initTableViewData();
}

engine::Ref<RechargeTableViewDelegate> RechargeTableViewDelegate::create() {
    auto list = engine::make<RechargeTableViewDelegate>();
    list->initTableView();
    return list;
}

void RechargeTableViewDelegate::initTableViewData() {
    mItems = rechargeItems(appStorePayment());
}

engine::Size RechargeTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int) {
    return {engine::winSize().width, kRowHeight};
}

void RechargeTableViewDelegate::initTableView() {
    if (mTable) removeChild(mTable);
    const engine::Size window = engine::winSize();
    mTable = TableViewExt::create(this, {window.width, window.height * kHeightShare});
    addTopDownTable(*this, *mTable, this);
    mTable->setTableViewName(kRechargeTableName);
    mTable->setPageNum(static_cast<uint16_t>(mItems.size()));
}

engine::Ref<engine::TableViewCell> RechargeTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    // The cast gives null both for an empty queue and for a cell of another type, so one test
    // covers the two cases. A reused row still shows its former package, which is why set() runs
    // below for new and reused rows alike.
    if (!dynamic_cast<RechargeTableViewCell*>(cell.get())) cell = RechargeTableViewCell::createSelf(nullptr, false);
    auto* row = dynamic_cast<RechargeTableViewCell*>(cell.get());
    if (row && index >= 0 && index < static_cast<int>(mItems.size())) row->set(static_cast<int>(mItems[index]));
    return cell ? cell : engine::TableViewCell::create();
}

// ---- the panel ----

RechargeLayer::RechargeLayer() {
    // The guard is static and outlives each panel, so a new panel clears whatever an earlier one
    // left set.
    RechargeHelper::isOrdering() = false;
    // These live with the panel, not with its time on the stage.
    mOrders.add(kBeginOrder, [this] { beginOrder(); });
    mOrders.add(platform_notice::kBuySucceeded, [this] { endOrder(); });
}

RechargeLayer::~RechargeLayer() {
    mOrders.clear();
}

engine::Ref<RechargeLayer> RechargeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RechargeLayer>("RechargeLayer.ccbi", parent, add);
}

void RechargeLayer::open(engine::Node* parent, int zOrder) {
    if (!parent) parent = engine::director().runningScene();
    if (!parent) return;
    // A panel already on this parent is found by its tag and replays its entry timeline, so a
    // second one is not stacked over it.
    if (engine::Node* open = parent->childByTag(kTag)) {
        if (engine::TimelineManager* timelines = engine::timelinesOf(open)) timelines->play("in");
        return;
    }
    // The panel is created without a parent so that it is added here just once, with the tag that
    // the next call searches for.
    if (auto panel = createSelf(nullptr, false)) parent->addChild(panel, zOrder, kTag);
}

void RechargeLayer::parts(LayoutParts& parts) {
    parts.member("mDetailBtn", mDetailBtn);
    parts.member("mTableViewNode", mTableViewNode);
    parts.member("mTabelLayer", mTabelLayer);
    parts.handler("onCloseBtn", &RechargeLayer::onCloseBtn);
    parts.handler("onDetailBtn", &RechargeLayer::onDetailBtn);
    parts.handler("onBackIn", &RechargeLayer::onBackIn);
    parts.timeline("in");
}

// The list is the last child of its layer. The result is null before onEnter has filled the layer,
// so callers test it.
RechargeTableViewDelegate* RechargeLayer::list() const {
    if (!mTabelLayer || mTabelLayer->children().empty()) return nullptr;
    return dynamic_cast<RechargeTableViewDelegate*>(mTabelLayer->children().back().get());
}

void RechargeLayer::onEnter() {
    // The sheet must be loaded before the list is built, since each row picks its picture by frame
    // name.
    engine::spriteFrameCache().addSpriteFramesWithFile(kSheet);
    if (mTabelLayer) {
        mTabelLayer->removeAllChildren();
        mTabelLayer->addChild(RechargeTableViewDelegate::create());
    }
    stage().touches(&mBlocker, kTouchPriority, true);
    if (RechargeTableViewDelegate* table = list()) holdPriority(stage(), table->getTableView(), kTouchPriority);
    holdPriority(stage(), mDetailBtn.get(), kButtonPriority);
    if (engine::Node* box = childByTag(1)) holdPriority(stage(), box->childByTag<engine::Menu>(1), kButtonPriority);
    // Once the panel has a parent, this replaces the z-order that was passed to open().
    if (parent()) setZOrder(kZOrder);
}

void RechargeLayer::beginOrder() {
    RechargeHelper::isOrdering() = true;
    // The timer frees the guard when no success notice comes. After an order at second 0, a tap at
    // second 1 is refused and one at second 4 is accepted. The callback captures nothing, as the
    // guard is static.
    timers().once(kOrderTimer, kOrderSeconds, [] { RechargeHelper::isOrdering() = false; });
}

void RechargeLayer::endOrder() {
    RechargeHelper::isOrdering() = false;
    // A timer left running would free the guard of the next order too early: with success at
    // second 1 and a new order at second 2, the old timer would still fire at second 3.
    timers().stop(kOrderTimer);
}

void RechargeLayer::onDetailBtn(engine::Node*) {
    buttonSound();
    // Opened from the first-recharge screen: the scene it came from is the one asked for.
    engine::Scene* scene = engine::director().runningScene();
    if (scene && scene->tag() == kFirstRechargeScene) {
        removeFromParent(true);
        return;
    }
    screens().runMenu(kFirstRechargeScene);
}

void RechargeLayer::onCloseBtn(engine::Node*) {
    buttonSound();
    removeFromParent(true);
}

void RechargeLayer::onBackIn(engine::Node*) {
    removeFromParent(true);
}
