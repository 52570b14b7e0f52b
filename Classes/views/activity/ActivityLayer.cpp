/*
 * Carries an activity from the server's list to an open panel. The scene asks for the list on
 * entering, and a later frame adds the strip of icons to the hall's layer. Entering the strip or
 * tapping an icon posts kClickActivityEvent with an activity id. The layer answers it by building
 * a panel at once or by sending a request whose numbered answer builds the panel. Panels built
 * from answers are tagged inside mLayer, so a repeated answer finds the one already standing. The
 * highlighted position is a static that the strip writes and its icons read.
 */
#include "views/activity/ActivityLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/core/Clock.h"
#include "services/script/FormulaUtils.h"
#include "views/activity/ActivityBaguaLayer.h"
#include "views/activity/ActivityCanbaiLayer.h"
#include "views/activity/ActivityMutiplePrizeLayer.h"
#include "views/activity/ActivityRules.h"
#include "views/activity/FlashSaleLayer.h"
#include "views/activity/FundLayer.h"
#include "views/activity/LoginPrizeLayer.h"
#include "views/activity/StoneToGold.h"
#include "views/common/PropNode.h"
#include "views/components/SceneManager.h"
#include "views/menu/MenuNode.h"

namespace {

const tables::baseActivity& rowOf(uint32_t activityId) {
    return tables::BaseActivity::sharedBaseActivity().getBaseActivityById(activityId);
}

// Returns the first entry with the id, or null when the player's list has none.
const playerActivity* runningOf(uint32_t activityId) {
    for (const playerActivity& entry : Player::sharedPlayer()->getPlayerActivity())
        if (entry.activityId == activityId) return &entry;
    return nullptr;
}

std::vector<uint32_t> stripOfPlayer() {
    return activity::stripIds(Player::sharedPlayer()->getPlayerActivity());
}

}  // namespace

// ---- an icon ----

engine::Ref<ActivityTableViewCell> ActivityTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityTableViewCell>("ActivityTableViewCell.ccbi", parent, add);
}

void ActivityTableViewCell::parts(LayoutParts& parts) {
    parts.member("mPropName", mPropName);
    parts.member("mPropNum", mPropNum);
    parts.member("mBubble", mBubble);
    parts.member("mClickEffectSprite", mClickEffectSprite);
    parts.member("mProp", mProp);
}

void ActivityTableViewCell::set(size_t position) {
    set(position, stripOfPlayer());
}

// A scrolled or reloaded cell hands its icon over to another activity, so visibility, bubble, mark
// and colour are each set both ways here; one set only when true would linger from the previous
// activity.
void ActivityTableViewCell::set(size_t position, const std::vector<uint32_t>& ids) {
    mPosition = position;
    // A place past the list shows nothing.
    setVisible(position < ids.size());
    if (position >= ids.size()) return;
    const uint32_t id = ids[position];
    const tables::baseActivity& row = rowOf(id);
    if (mProp) props::showPicture(mProp, row.activityIcon);
    if (mPropName) mPropName->setString(row.activityName);
    // An id can be missing from the player's current list; its count is then 0 and the bubble
    // stays hidden.
    const playerActivity* running = runningOf(id);
    const uint32_t count = running ? running->badgeCount : 0;
    const bool bubble = count >= 1;
    if (mBubble) mBubble->setVisible(bubble);
    if (mPropNum) {
        mPropNum->setVisible(bubble);
        // The old number may remain in the label while it is hidden, since it is rewritten before
        // it shows again.
        if (bubble) mPropNum->setString(formatText("%d", count));
    }
    if (engine::Node* mark = childByTag(kTimeLimitTag)) mark->setVisible(row.timeLimited == 1);
    onClick(position == ActivityTableViewDelegate::mSelectedCellTag);
}

// Changes the colour alone; the chosen position itself is kept in
// ActivityTableViewDelegate::mSelectedCellTag.
void ActivityTableViewCell::onClick(bool selected) {
    if (engine::Node* selection = childByTag(kSelectionTag)) selection->setColor(selected ? kSelected : kUnselected);
}

void ActivityTableViewCell::onEnterFinished() {
    if (engine::Node* selection = childByTag(kSelectionTag)) fixContentScale(*selection, 1.0f);
}

// ---- the strip ----

engine::Ref<ActivityTableViewDelegate> ActivityTableViewDelegate::create() {
    // The constructor reads the ids, and init() depends on them to pick the start and to size the
    // pages.
    auto strip = engine::make<ActivityTableViewDelegate>();
    strip->init();
    return strip;
}

ActivityTableViewDelegate::ActivityTableViewDelegate() {
    initTableViewData();
}

void ActivityTableViewDelegate::initTableViewData() {
    mIds = stripOfPlayer();
}

void ActivityTableViewDelegate::init() {
    // An activity asked for that the strip lacks opens the first and highlights none.
    const activity::StripStart start = activity::stripStart(mIds, SceneManager::sharedSceneManager().getActivityId());
    mOpenFirst = start.open;
    // The list's size stands for no highlight: with 4 ids the places are 0 to 3, so a tag of 4
    // matches no icon. It is set before the table is built because the icons compare their place
    // with it.
    mSelectedCellTag = static_cast<uint32_t>(start.highlighted ? *start.highlighted : mIds.size());
    initTableView();
}

void ActivityTableViewDelegate::initTableView() {
    // Dropping the earlier table first keeps a second call from leaving two tables on top of each
    // other.
    if (mTable) removeChild(mTable);
    mTable = TableViewExt::create(this, {engine::winSize().width, kHeight});
    mTable->setDirection(engine::ScrollView::Direction::Horizontal);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->setTouchPriority(kTouchPriority);
    mTable->reloadData();
    mTable->setTableViewName(kTableName);
    // Clamped before the cast, because 65536 narrowed to 16 bits would become 0 pages.
    mTable->setPageNum(static_cast<uint16_t>(std::min<size_t>(mIds.size(), UINT16_MAX)));
}

// The offset is read before the reload and put back after it, so the strip does not depend on
// where reloadData() leaves the scroll. Without a table nothing happens.
void ActivityTableViewDelegate::reloadKeepingOffset() {
    if (!mTable) return;
    const engine::Vec2 offset = mTable->contentOffset();
    mTable->reloadData();
    mTable->setContentOffset(offset);
}

engine::Ref<engine::TableViewCell> ActivityTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // A reused cell already carries its icon as first child, while a fresh one is empty. A first
    // child of another type casts to null and is cleared away below.
    auto* icon =
        cell->children().empty() ? nullptr : dynamic_cast<ActivityTableViewCell*>(cell->children().front().get());
    if (!icon) {
        cell->removeAllChildren();
        // The icon is added to the cell, which keeps it alive once the returned Ref is gone and
        // just the raw pointer is left. If loading gives null, the cell is returned empty.
        icon = ActivityTableViewCell::createSelf(cell, true).get();
    }
    // The strip's own list, which a later activity list leaves as it is until a claim refreshes it: the icon at a
    // place is the activity that a tap there opens.
    if (icon && index >= 0) icon->set(static_cast<size_t>(index), mIds);
    return cell;
}

void ActivityTableViewDelegate::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    const int index = cell.index();
    // Tested while still signed: an index of -1 turned into size_t would be a huge position.
    if (index < 0 || index >= static_cast<int>(mIds.size())) return;
    AudioManager::sharedAudioManager().buttonEffect();
    engine::post(kClickActivityEvent, static_cast<int>(mIds[static_cast<size_t>(index)]));
    // Must be set before the reload. If place 0 was highlighted and place 2 is tapped, the reload
    // gives icon 0 its plain colour again and icon 2 the chosen one.
    mSelectedCellTag = static_cast<uint32_t>(index);
    reloadKeepingOffset();
}

void ActivityTableViewDelegate::onEnter() {
    // The ids are read again before the cells are asked for, since the cells are filled from mIds.
    auto refresh = [this] {
        initTableViewData();
        reloadKeepingOffset();
    };
    stage().observe("-418", refresh);
    stage().observe("-423", refresh);
    stage().observe("-426", refresh);
    // Posted on entering rather than from init(), which runs before the strip has been added to
    // the hall. An empty list opens nothing.
    if (!mIds.empty() && mOpenFirst < mIds.size())
        engine::post(kClickActivityEvent, static_cast<int>(mIds[mOpenFirst]));
}

// ---- the hall's layer ----

engine::Ref<ActivityLayer> ActivityLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityLayer>("ActivityLayer.ccbi", parent, add);
}

void ActivityLayer::parts(LayoutParts& parts) {
    parts.member("mTable", mTable);
    parts.member("mLayer", mLayer);
    parts.member("mBottomMenu", mBottomMenu);
    parts.handler("onReturn", &ActivityLayer::onReturn);
    parts.handler("onReturnBtn", &ActivityLayer::onReturnBtn);
}

// Subscribes to the icon event by name and to the six server answers by handler, so change() can
// send a request and return without waiting.
void ActivityLayer::onEnter() {
    stage().observe(kClickActivityEvent, &ActivityLayer::change, this);
    stage().observe(&ActivityLayer::onBack411, this);
    stage().observe(&ActivityLayer::onBack412, this);
    stage().observe(&ActivityLayer::onBack413, this);
    stage().observe(&ActivityLayer::onBack417, this);
    stage().observe(&ActivityLayer::onBack427, this);
    stage().observe(&ActivityLayer::onBack428, this);
    if (auto* menu = childByTag<engine::Menu>(kMenuTag)) menu->setTouchPriority(kMenuPriority);
}

void ActivityLayer::onEnterFinished() {
    LuaFunc::activityEvent(ActivityScene::kSceneId);
}

void ActivityLayer::onReturn(engine::Node* sender) {
    SceneManager::sharedSceneManager().runMenuByEvent(sender);
}

void ActivityLayer::onReturnBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    SceneManager::sharedSceneManager().runScene(scene_id::kHome, true);
}

// The table row's layerType decides the route. Two types build their panel here; for the others
// the current panel stays in place until an answer arrives.
void ActivityLayer::change(int activityId) {
    if (!mLayer) return;
    const uint32_t id = static_cast<uint32_t>(activityId);
    const uint8_t type = rowOf(id).layerType;
    if (type == activity::kMultipleType) {
        // These two panels get no tag to be found by, so the area is emptied without a check and a
        // repeated tap builds the panel afresh.
        mLayer->removeAllChildren();
        if (auto panel = ActivityMutiplePrizeLayer::createSelf(nullptr, false)) {
            // The id has to be set before addChild(), because the panel fills itself on entering
            // and skips that while its id is 0.
            panel->setActivityId(activityId);
            mLayer->addChild(panel);
        }
        return;
    }
    if (type == activity::kGiftCodeType) {
        mLayer->removeAllChildren();
        ActivityExchange::createSelf(mLayer, true);
        return;
    }
    CCmd411 request;
    request.activityId = static_cast<uint16_t>(id);
    request.execute();
}

// More than a lookup: when the tag is not found, the whole area is emptied. If panel 427 is
// standing and 413 is asked for, 427 is removed and null returned, leaving room for the caller's
// panel. Null also comes back without an mLayer, which is why callers test it again.
engine::Node* ActivityLayer::existingPanel(int tag) {
    if (!mLayer) return nullptr;
    if (engine::Node* panel = mLayer->childByTag(tag)) return panel;
    mLayer->removeAllChildren();
    return nullptr;
}

void ActivityLayer::onBack411(const SCmd411& message) {
    // An answer for an activity of another type leaves the area untouched, so this test comes
    // before existingPanel().
    if (rowOf(message.activityId).layerType != activity::kLoginPrizeType) return;
    // Set before the panel is looked for or made, so the static names this activity in both cases.
    LoginPrizeLayer::activityId = message.activityId;
    if (existingPanel(message.activityId) || !mLayer) return;
    if (auto panel = LoginPrizeLayer::createSelf(nullptr, false)) mLayer->addChild(panel, 0, message.activityId);
}

void ActivityLayer::onBack412(const SCmd412& message) {
    if (existingPanel(message.activityId) || !mLayer) return;
    // The activity id is also the panel's tag, so an answer for a different id replaces the panel,
    // and one for the same id returns above with the static unchanged.
    FlashSaleLayer::ActivityId = message.activityId;
    if (auto panel = FlashSaleLayer::createSelf(nullptr, false)) mLayer->addChild(panel, 0, message.activityId);
}

void ActivityLayer::onBack413(const SCmd413& message) {
    // Unlike the other answers, this one also updates a panel that already stands. Casting a null
    // result gives null again, which leads to building a new panel.
    auto* panel = dynamic_cast<FundLayer*>(existingPanel(kFundTag));
    if (!panel && mLayer) {
        auto made = FundLayer::createSelf(nullptr, false);
        if (made) mLayer->addChild(made, 0, kFundTag);
        panel = made.get();
    }
    // The pool is divided by 10000 for the panel: 250000 in the message becomes 25.
    if (panel) panel->setPool(message.pool / 10000);
}

void ActivityLayer::onBack417(const SCmd417&) {
    if (existingPanel(kStoneToGoldTag) || !mLayer) return;
    if (auto panel = StoneToGold::createSelf(nullptr, false)) mLayer->addChild(panel, 0, kStoneToGoldTag);
}

void ActivityLayer::onBack427(const SCmd427& message) {
    if (existingPanel(kBaguaTag) || !mLayer) return;
    auto panel = ActivityBaguaLayer::createSelf(nullptr, false);
    if (!panel) return;
    // The prize row is handed over before the panel joins the area, and initLayer() follows once
    // it has, so the row is in place for both steps.
    panel->setPrize(message.yaoJiangPrizeRow);
    mLayer->addChild(panel, 0, kBaguaTag);
    panel->initLayer();
}

void ActivityLayer::onBack428(const SCmd428&) {
    if (existingPanel(kWorshipTag) || !mLayer) return;
    if (auto panel = ActivityCanbaiLayer::createSelf(nullptr, false)) mLayer->addChild(panel, 0, kWorshipTag);
}

// ---- the scene ----

engine::Ref<ActivityScene> ActivityScene::create() {
    return createScene<ActivityScene>(kSceneId);
}

bool ActivityScene::init() {
    mListArrived = false;
    // The answer's handler just raises mListArrived; the strip is built from this per-frame call.
    timers().everyFrame("activityStrip", [this](float) { update(); });
    BaseScene::init();
    return true;
}

ActivityLayer* ActivityScene::layer() const {
    return childByTag<ActivityLayer>(kLayerTag);
}

void ActivityScene::onEnter() {
    BaseScene::onEnter();
    engine::spriteFrameCache().addSpriteFramesWithFile(kSheet);
    stage().observe(&ActivityScene::onBack410, this);
    // Clears the activity asked for, so that the next visit's strip does not start on this visit's
    // choice.
    stage().onLeave([] { SceneManager::sharedSceneManager().setActivityId(0); });
    // A scene entered again keeps the layer it already has.
    if (!layer()) {
        if (auto made = ActivityLayer::createSelf(nullptr, false)) addChild(made, 0, kLayerTag);
    }
    // Sent last, when the handler for the answer is registered and the layer that will hold the
    // strip is there.
    CCmd410{}.execute();
}

void ActivityScene::onBack410(const SCmd410&) {
    mListArrived = true;
    mReveivedTime = static_cast<uint32_t>(gameclock::wallSeconds());
}

// Each arrival is handled once, as the flag is lowered first. A later list finds the strip by its
// tag and does not build a second one.
void ActivityScene::update() {
    if (!mListArrived) return;
    mListArrived = false;
    ActivityLayer* hall = layer();
    engine::Node* holder = hall ? hall->table() : nullptr;
    if (holder && !holder->childByTag(ActivityLayer::kStripTag))
        holder->addChild(ActivityTableViewDelegate::create(), 0, ActivityLayer::kStripTag);
}
