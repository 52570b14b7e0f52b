/*
 * Shows the player's beauties held by others as pages, and lets the one on show be fought for or
 * bought back. The delegate takes its ids from the relations in the player model and turns a page
 * number into an id, which it posts as kClickRescue. The layer listens for that id, fills the
 * detail panel and keeps it as the target of both buttons. The SCmd510 notification makes the
 * delegate rebuild its pages and the layer choose again between panel and empty notice.
 */
#include "views/beauty/BeautySaveLayer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Control.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/TextUtils.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyRequests.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/ScreenRegistry.h"

namespace {

// The page dots stand at a third of the window's height, over the list's foot.
constexpr float kPageBarHeight = 0.35f;
// The portrait stands between the dots and the list's top, this far from each, no larger than in the hall.
constexpr float kPortraitMargin = 8;
constexpr float kPortraitLargest = 0.78f;
constexpr float kCellHeight = 100;

/// Places a page's portrait in the middle of the list's width, above its dots and below its top: the hall's cell
/// stands for the whole window, the rescue list is lower and narrower.
void fitPortrait(engine::Sprite& portrait, engine::Size area) {
    // In a window 1000 high with a list 900 high, the room runs from 358 to 892. A portrait 1000
    // high is then scaled to 0.534, while one 600 high would reach 0.89 and is held at 0.78.
    const float bottom = engine::winSize().height * kPageBarHeight + kPortraitMargin;
    const float top = area.height - kPortraitMargin;
    const float height = portrait.contentSize().height;
    // A portrait without height would divide by zero, and a list too low leaves no room above the
    // dots; either way the portrait keeps its laid-out scale and place.
    if (height <= 0 || top <= bottom) return;
    portrait.setScale(std::min(kPortraitLargest, (top - bottom) / height));
    portrait.setPosition(area.width / 2, (bottom + top) / 2);
}

Player& player() {
    return *Player::sharedPlayer();
}

/// The beauty of a listed player beauty id: her record among the player's beauties names her, else her relation.
std::optional<uint8_t> beautyOf(uint64_t playerBeautyId) {
    const auto& beauties = player().getPlayerBeautyMap();
    if (const auto owned = beauties.find(playerBeautyId); owned != beauties.end()) return owned->second.beautyId;
    const auto& relations = player().getPlayerBeautyRelationMap();
    if (const auto held = relations.find(playerBeautyId); held != relations.end()) return held->second.beautyId;
    // Neither map knows the id: the empty result lets the caller skip showBeauty instead of asking
    // for a beauty 0.
    return std::nullopt;
}

// Both the pages and the choice of panel come from this one query, so they agree on whether there
// is anything to rescue.
std::vector<uint64_t> heldAway() {
    return beauty::rescueList(player().getPlayerBeautyRelationMap(), player().getPlayerRole().playerId);
}

}  // namespace

// The pages.

engine::Ref<BeautySaveTableViewDelegate> BeautySaveTableViewDelegate::createWithSize(engine::Size size) {
    // The order counts: initTableView reads mSize for the content size, and the ids are loaded
    // first so that the table has its rows from the start.
    auto delegate = engine::make<BeautySaveTableViewDelegate>();
    delegate->mSize = size;
    delegate->initTableViewData();
    delegate->initTableView();
    return delegate;
}

// Replaces the ids only. The table has to be reloaded afterwards, as onBack510 and
// BeautySaveLayer::onEnter do, or its cells still show the former list.
void BeautySaveTableViewDelegate::initTableViewData() {
    mList = heldAway();
}

void BeautySaveTableViewDelegate::initTableView() {
    // The list fills the delegate, whose child 666 its page dots are. A page is the window's width across, as the
    // hall's, and 100 high; the dots stand over the window's middle.
    setContentSize(mSize);
    const engine::Size window = engine::winSize();
    // The callbacks read mList through this at the time they run, so a reload picks up a replaced
    // list without building the table anew.
    mTable = makeList(*this, {.count = [this] { return static_cast<int>(mList.size()); },
                              .cellSize = {window.width, kCellHeight},
                              .fill =
                                  [this](engine::TableViewCell& cell, int row) {
                                      // Cleared first, so that filling the same cell again does
                                      // not stack one portrait on another.
                                      cell.removeAllChildren();
                                      engine::Ref<BeautyTableViewCell> portrait =
                                          BeautyTableViewCell::createSelf(&cell, true);
                                      if (!portrait || static_cast<size_t>(row) >= mList.size()) return;
                                      if (const auto beautyId = beautyOf(mList[static_cast<size_t>(row)]))
                                          portrait->showBeauty(*beautyId);
                                      // Comes after showBeauty because the scale is worked out
                                      // from the sprite's content size, which has to be that of
                                      // the picture on show.
                                      if (engine::Sprite* figure = portrait->getBeautySprite())
                                          fitPortrait(*figure, mSize);
                                  },
                              .paged = true,
                              .name = beauty::kRescueListName,
                              .barHeight = window.height * kPageBarHeight,
                              .barX = window.width * 0.5f});
}

void BeautySaveTableViewDelegate::onEnter() {
    stage().observe(beauty::kRescueListName, [this](int page) { onPageIndexChanged(page); });
    stage().observe(SCmd510::kNotification, [this] { onBack510(); });
}

// Pages count from 1 and the list from 0: page 1 posts mList[0]. With three entries, pages 1 to 3
// are accepted and others are dropped, which also covers an empty list.
void BeautySaveTableViewDelegate::onPageIndexChanged(int page) {
    if (page < 1 || static_cast<size_t>(page) > mList.size()) return;
    engine::post(beauty::kClickRescue, mList[static_cast<size_t>(page) - 1]);
}

// The list may have become shorter and the page on show may be gone, so the table goes back to
// page 1 after the reload. An empty list has no page to go to.
void BeautySaveTableViewDelegate::onBack510() {
    initTableViewData();
    if (!mTable) return;
    mTable->reload();
    if (!mList.empty()) mTable->moveToPage(1, mTable->getCellSize(), 0);
}

// The tab.

engine::Ref<BeautySaveLayer> BeautySaveLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeautySaveLayer>("BeautySaveLayer.ccbi", parent, add);
}

// The strings are the names the layout uses, so renaming a C++ member must leave its string alone.
// The methods below test a bound member before using it, as it may be null.
void BeautySaveLayer::parts(LayoutParts& parts) {
    parts.member("mBeautyName", mBeautyName);
    parts.member("mCatcherName", mCatcherName);
    parts.member("mCatcherLevel", mCatcherLevel);
    parts.member("mCatcherPower", mCatcherPower);
    parts.member("mGoldUsed", mGoldUsed);
    parts.member("mMyPower", mMyPower);
    parts.member("mTableViewLayer", mTableViewLayer);
    parts.member("mInfoLayer", mInfoLayer);
    parts.member("mInfoEmptyLayer", mInfoEmptyLayer);
    parts.member("mHelpLayer", mHelpLayer);
    parts.member("mTipLabelTTF", mTipLabelTTF);
    parts.handler("onSaveBtn", &BeautySaveLayer::onSaveBtn);
    parts.handler("onBuyBackBtn", &BeautySaveLayer::onBuyBackBtn);
    parts.handler("onHelpBtn", &BeautySaveLayer::onHelpBtn);
}

// The delegate needs the size of mTableViewLayer, which is known only once the layout is loaded.
// Without that layer mDelegate stays null, and onEnter allows for it.
void BeautySaveLayer::onLayoutLoaded() {
    if (!mTableViewLayer) return;
    mDelegate = BeautySaveTableViewDelegate::createWithSize(mTableViewLayer->contentSize());
    mTableViewLayer->addChild(mDelegate);
}

void BeautySaveLayer::onEnter() {
    stage().observe(SCmd510::kNotification, [this] { showPanel(); });
    // Registered before the move to page 1 at the end of this method, so that an id posted in
    // answer to it finds its listener.
    stage().observe(beauty::kClickRescue, [this](uint64_t id) { initLayer(id); });
    // The relations of the login may be all there is: the panel follows the model from the start.
    if (mDelegate) {
        mDelegate->initTableViewData();
        if (CallbackList* table = mDelegate->getTableView()) table->reload();
    }
    showPanel();
    CallbackList* table = mDelegate ? mDelegate->getTableView() : nullptr;
    // showPanel has just set the notice from the relations, so a hidden notice means there is a
    // first page. The call above therefore has to come first.
    if (table && mInfoEmptyLayer && !mInfoEmptyLayer->isVisible()) table->moveToPage(1, table->getCellSize(), 0);
}

void BeautySaveLayer::showPanel() {
    const bool empty = heldAway().empty();
    if (mInfoEmptyLayer) mInfoEmptyLayer->setVisible(empty);
    if (mInfoLayer) mInfoLayer->setVisible(!empty);
}

// The player's power and the price are refreshed on each call, the beauty's and catcher's labels
// only when the relation is found; otherwise these keep their text.
void BeautySaveLayer::initLayer(uint64_t playerBeautyId) {
    const playerAddition& a = player().getPlayerAddition();
    if (mMyPower)
        mMyPower->setString(std::to_string(
            FormulaUtils::getPower(a.hp, a.attack, a.defence, a.crit, a.uncrit, a.hit, a.unhit, a.block, a.unblock)));
    // Both buttons act on this id. It starts at 0, which they take as nothing selected and ignore.
    mSelectedId = playerBeautyId;
    const auto& relations = player().getPlayerBeautyRelationMap();
    const auto held = relations.find(playerBeautyId);
    if (held != relations.end()) {
        const playerBeautyRelation& relation = held->second;
        const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(relation.beautyId);
        if (mBeautyName) mBeautyName->setString(StringUtils::relineString(row.beautyName));
        if (mCatcherName) mCatcherName->setString(relation.catcherName);
        if (mCatcherLevel) mCatcherLevel->setString(formatText(_("(Lv.%d)"), relation.catcherLevel));
        if (mCatcherPower) mCatcherPower->setString(std::to_string(relation.catcherPower));
    }
    // Asked from the same formula as the amount in onBuyBackBtn's confirmation, so label and
    // question follow one rule.
    if (mGoldUsed) mGoldUsed->setString(std::to_string(FormulaUtils::redeemBeautyGold()));
}

void BeautySaveLayer::onSaveBtn(engine::Node*) {
    if (mSelectedId == 0) return;
    // The fight is attached to the running scene, not to this tab; kRescueFight tells it the kind
    // and the id says which beauty is at stake.
    screens().open("fight", {.id = static_cast<int64_t>(mSelectedId),
                             .value = 0,
                             .kind = kRescueFight,
                             .parent = engine::director().runningScene()});
}

void BeautySaveLayer::onBuyBackBtn(engine::Node*) {
    if (mSelectedId == 0) return;
    // The callback reads mSelectedId when it runs, not when the button was pressed.
    confirm(kTipBuyBack, {FormulaUtils::redeemBeautyGold()}, [this] { buyBack(nullptr); });
}

// Only sends the request; neither the model nor the pages change here. They are read again when
// the SCmd510 notification arrives.
void BeautySaveLayer::buyBack(engine::Node*) {
    beauty::sendForBeauty<CCmd512>(mSelectedId);
}

void BeautySaveLayer::onHelpBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    // A button is highlighted while it is held down, and at no other event.
    auto* control = dynamic_cast<engine::Control*>(sender);
    // The help stays up while the button is held and goes at the first event without the
    // highlight. A sender that is not a Control casts to null and hides it too.
    if (mHelpLayer) mHelpLayer->setVisible(control && control->isHighlighted());
}
