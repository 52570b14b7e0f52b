/*
 * Builds the store scene: a strip of category tabs, the goods of the chosen category and the menu
 * around them. The parts are tied together by kClickTopEvent. On entering, StoreLayer subscribes
 * to it and then creates the strip, which posts the first tab's shop type id; initBottomTable
 * answers by making the goods list on first use and refilling it for each type that follows. Each
 * row opens the buy dialog for its prop, and the gold shown is read again from Player when SCmd264
 * arrives.
 */
#include "views/store/StoreLayer.h"

#include <algorithm>
#include <map>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/Timeline.h"
#include "net/protocol/messages/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/AssistantTopCell.h"
#include "views/common/GuilderNode.h"
#include "views/common/PropNode.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/store/GoldBuyLayer.h"
#include "views/store/StoreRules.h"

namespace {

constexpr int kHomeScene = 10;
constexpr int kDecorTag = 100;
constexpr float kTopHeight = 60;
constexpr float kBottomHeight = 50;

std::vector<store::ShopCategory> categories() {
    std::vector<store::ShopCategory> all;
    // In the table, value3 is the place of the tab and value4 tells whether it is shown.
    for (const auto& [id, row] : tables::BaseShopType::sharedBaseShopType().getBaseShopType())
        all.push_back({row.shopTypeId, row.value3, row.value4});
    return all;
}

}  // namespace

namespace store {

std::vector<uint32_t> tabOrder(const std::vector<ShopCategory>& byId) {
    std::map<uint16_t, uint32_t> byOrder;
    std::vector<uint16_t> orders;
    for (const ShopCategory& category : byId) {
        if (category.shown != 1) continue;
        byOrder[category.order] = category.id;
        // Repeated order values are kept here while the map holds one id for each, so there are as
        // many tabs as shown categories. Ids 1, 2 and 3 with orders 2, 1 and 2 give orders 1, 2, 2
        // after sorting and the map 1 to 2, 2 to 3, hence the tabs 2, 3, 3.
        orders.push_back(category.order);
    }
    std::ranges::sort(orders);
    std::vector<uint32_t> tabs;
    for (const uint16_t order : orders) tabs.push_back(byOrder[order]);
    return tabs;
}

}  // namespace store

// ---- a row of goods ----

engine::Ref<BottomTableViewCell> BottomTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BottomTableViewCell>("BottomTableViewCell.ccbi", parent, add);
}

void BottomTableViewCell::parts(LayoutParts& parts) {
    parts.member("mPropNode", mPropNode);
    parts.member("mPropDesc", mPropDesc);
    parts.member("mPropName", mPropName);
    parts.member("mPropPrice", mPropPrice);
    parts.handler("onBuyMenu", &BottomTableViewCell::onBuyMenu);
}

void BottomTableViewCell::set(uint16_t propId) {
    mPropId = propId;
    const tables::baseProp prop = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (mPropNode) mPropNode->initPicture(propId);
    if (mPropName) mPropName->setString(prop.name);
    if (mPropDesc) mPropDesc->setString(prop.storeDescription);
    const store::UnitPrice price = store::unitPrice(prop);
    // Exactly one of the two marks is left visible, so a row that showed the other currency before
    // is put right as well.
    if (engine::Node* gold = childByTag(kGoldMarkTag)) gold->setVisible(price.gold);
    if (engine::Node* silver = childByTag(kSilverMarkTag)) silver->setVisible(!price.gold);
    if (mPropPrice) mPropPrice->setString(std::to_string(price.amount));
}

void BottomTableViewCell::onBuyMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    // The dialog goes on the running scene and not on this row, because filling the table cell
    // again removes the row with all its children.
    if (auto dialog = GoldBuyLayer::createSelf(scene, true)) {
        dialog->initData(mPropId);
        dialog->enter({160, 240});
    }
}

// ---- the tab strip ----

engine::Ref<TopTableViewDelegate> TopTableViewDelegate::create() {
    auto strip = engine::make<TopTableViewDelegate>();
    strip->initTableViewData();
    strip->initTableView();
    return strip;
}

void TopTableViewDelegate::initTableViewData() {
    mEntries = store::tabOrder(categories());
    // Choosing the first tab from here is what brings up the first goods. With no shown category
    // nothing is posted, and the goods list is not created.
    if (!mEntries.empty()) engine::post(kClickTopEvent, static_cast<int>(mEntries.front()));
}

void TopTableViewDelegate::initTableView() {
    buildStrip({.kind = "store", .name = "TABLEVIEWEXT_UP_EVENT", .touchPriority = -128});
}

// ---- the goods ----

engine::Ref<BottomTableViewDelegate> BottomTableViewDelegate::create(engine::Size viewSize) {
    auto goods = engine::make<BottomTableViewDelegate>();
    goods->mViewSize = viewSize;
    goods->setContentSize(viewSize);
    // Until the first tab is chosen: the category shown first.
    for (const auto& [id, row] : tables::BaseShopType::sharedBaseShopType().getBaseShopType()) {
        // There is no break, so of several shown categories with order 1 the last one counts, the
        // same choice tabOrder makes. If none fits, the type stays 0.
        if (row.value4 == 1 && row.value3 == 1) goods->mPropTypeId = static_cast<uint8_t>(row.shopTypeId);
    }
    goods->initTableViewData();
    goods->initTableView();
    return goods;
}

void BottomTableViewDelegate::initTableViewData() {
    engine::logInfo(" initViewData");
    // Cleared before the row is checked, so a type without a list of props leaves the goods empty
    // instead of showing those of the previous tab.
    mEntries.clear();
    const tables::baseShopType& row = tables::BaseShopType::sharedBaseShopType().getBaseShopTypeById(mPropTypeId);
    if (!row.propIds.isArray()) return;
    for (const Json::Value& id : row.propIds) {
        // Entries that are not unsigned integers are skipped: 3001, "x", -1, 3002 gives two rows.
        // Ids must also fit 16 bits, since the row filler narrows them.
        if (id.isUInt()) mEntries.push_back(id.asUInt());
    }
}

void BottomTableViewDelegate::initTableView() {
    // kRowHeight carries only the height, 62; its width of 0 is replaced by the width of the view.
    const engine::Size rowSize{mViewSize.width, kRowHeight.height};
    mTable = makeList(*this, {.count = [this] { return static_cast<int>(mEntries.size()); },
                              .cellSize = rowSize,
                              .fill =
                                  [this](engine::TableViewCell& cell, int row) {
                                      // A table cell may be filled more than once, so the goods
                                      // row from the previous fill has to go first or the two
                                      // would lie on top of each other.
                                      cell.removeAllChildren();
                                      if (auto goods = BottomTableViewCell::createSelf(&cell, true))
                                          goods->set(static_cast<uint16_t>(mEntries[static_cast<size_t>(row)]));
                                  },
                              .order = kTopDown});
    mTable->setTableViewName("TABLEVIEWEXT_BOTTOM_EVENT");
    // The number is taken once, when the list is built, so after new entries are loaded
    // initTableView has to run again; the count callback reads mEntries afresh.
    mTable->setPageNum(static_cast<uint16_t>(mEntries.size()));
}

// ---- the store ----

engine::Ref<StoreLayer> StoreLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<StoreLayer>("StoreLayer.ccbi", parent, add);
}

void StoreLayer::parts(LayoutParts& parts) {
    parts.member("mPlayerGold", mPlayerGold);
    parts.member("mBottomTable", mBottomTable);
    parts.member("mTopTable", mTopTable);
    parts.handler("onRechargeMenu", &StoreLayer::onRechargeMenu);
    parts.handler("onReturnMenu", &StoreLayer::onReturnMenu);
    parts.handler("onLeftMenu", &StoreLayer::onLeftMenu);
    parts.handler("onRightMenu", &StoreLayer::onRightMenu);
    parts.handler("onSecretMenu", &StoreLayer::onSecretMenu);
}

void StoreLayer::onLayoutLoaded() {
    if (engine::Node* decor = childByTag(kDecorTag)) fixContentScale(*decor, 1);
}

// The strip and the goods list share kListTag, each under its own container. The result is null
// until onEnter has added the strip.
TopTableViewDelegate* StoreLayer::tabs() const {
    return mTopTable ? mTopTable->childByTag<TopTableViewDelegate>(kListTag) : nullptr;
}

BottomTableViewDelegate* StoreLayer::goods() const {
    return mBottomTable ? mBottomTable->childByTag<BottomTableViewDelegate>(kListTag) : nullptr;
}

void StoreLayer::onEnter() {
    // The subscription has to stand before the strip is created below, because creating it posts
    // the first tab, and without a listener the goods would stay empty.
    stage().observe(kClickTopEvent, &StoreLayer::initBottomTable, this);
    stage().observe(&StoreLayer::onBack264, this);
    // Entering again keeps the strip that is already there, and with it the current tab.
    if (mTopTable && !tabs()) {
        auto strip = TopTableViewDelegate::create();
        strip->setTag(kListTag);
        mTopTable->addChild(strip);
    }
    showGold();
    auto* menu = childByTag<engine::Menu>(kMenuTag);
    if (menu) {
        menu->setTouchPriority(kMenuPriority);
        // The entry to the secret shop shows only once the player has opened function 139; this is
        // checked on each entry, not while the store stays open.
        if (engine::Node* secret = menu->childByTag(kSecretTag))
            secret->setVisible(Player::sharedPlayer()->isFuncOpened(kSecretFunction));
    }
}

void StoreLayer::showGold() {
    if (mPlayerGold) mPlayerGold->setString(std::to_string(Player::sharedPlayer()->getPlayerResource().gold));
}

void StoreLayer::initBottomTable(int shopTypeId) {
    if (!mBottomTable) return;
    if (!goods()) {
        const engine::Size window = engine::winSize();
        // The list takes the full width and what the top and bottom bars leave of the height: in a
        // window 480 high, 480 - 60 - 50 = 370.
        auto list = BottomTableViewDelegate::create({window.width, window.height - kTopHeight - kBottomHeight});
        list->setTag(kListTag);
        list->setAnchor({0, 0});
        list->setPosition(0, 0);
        mBottomTable->addChild(list);
    }
    // Never null here: the container was checked above and the list was added under its tag if it
    // was missing.
    BottomTableViewDelegate* list = goods();
    // The type has to be set before the data is loaded, and the data before the table is built, as
    // each step reads the result of the one before. Types are kept in 8 bits, so ids must lie
    // between 0 and 255.
    list->setPropTypeId(static_cast<uint8_t>(shopTypeId & 0xff));
    list->initTableViewData();
    list->initTableView();
}

void StoreLayer::onLeftMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (TopTableViewDelegate* strip = tabs()) strip->step(-1);
}

void StoreLayer::onRightMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (TopTableViewDelegate* strip = tabs()) strip->step(1);
}

void StoreLayer::onSecretMenu(engine::Node*) {
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    // The guide is optional: if the running scene is not a BaseScene or has no guide node, only
    // the tip is left out and the secret scene is still pushed.
    if (auto* guide = scene ? dynamic_cast<GuilderNode*>(scene->getGuilderNode()) : nullptr) {
        const Json::Value& step = GameConfig::sharedGameConfig().getFuncGuilderRow()["139"]["3"];
        const engine::Size window = engine::winSize();
        if (TipsNode* tips = guide->getMTipsNode()) {
            // The configured x and y are fractions of the window, so 0.5 in a window 320 wide puts
            // the tip at 160.
            tips->setPosition(step["x"].asFloat() * window.width, step["y"].asFloat() * window.height);
            if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(step["content"].asString());
        }
    }
    SceneManager::sharedSceneManager().pushScene(scene_id::kSecret, true);
}

void StoreLayer::onRechargeMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    // If a node with the recharge tag is already on the scene, its "in" timeline is played again
    // instead of opening a second one.
    if (engine::Node* open = scene->childByTag(kRechargeTag)) {
        if (auto* timelines = engine::timelinesOf(open)) timelines->play("in");
        return;
    }
    screens().open("recharge", {.parent = scene});
}

void StoreLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    screens().runScene(kHomeScene, true);
}

void StoreLayer::onBack264(const SCmd264&) {
    // The amount comes from Player and not from the message, so Player must already hold the new
    // gold when this runs.
    showGold();
}

// ---- the scene ----

engine::Ref<StoreScene> StoreScene::create() {
    return createScene<StoreScene>(kSceneId);
}

bool StoreScene::init() {
    BaseScene::init();
    // Created without being attached, so a layout that fails to load makes init return false
    // before anything is added to the scene.
    auto layer = StoreLayer::createSelf(this, false);
    if (!layer) return false;
    addChild(layer);
    return true;
}
