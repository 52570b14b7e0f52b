/*
 * Runs the beauty hall: a paged list of portraits with a detail panel over it. The list holds the
 * owned beauties first and the locked ones after them; each page change posts a notification with
 * the entry's id, and the layer answers by filling either the detail panel or the locked panel.
 * Buttons send requests for the beauty last shown, and the server's replies refresh the panel from
 * the shared player model. Two kinds of id run through the code: composed player beauty ids for
 * owned entries and plain table ids for locked ones. Pages count from 1, list indexes from 0.
 */
#include "views/beauty/BeautyLayer.h"

#include <algorithm>
#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/base/Random.h"
#include "engine/nodes/Particles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TextUtils.h"
#include "views/beauty/BeautyChangeLayer.h"
#include "views/beauty/BeautyMood.h"
#include "views/beauty/BeautyRequests.h"
#include "views/beauty/BeautyRules.h"
#include "views/common/GuilderNode.h"
#include "views/common/RichLabel.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"

namespace {

// The detail panel's children: the four parts hidden on a locked page, the intimacy panel's bonus rows and button.
constexpr int kHideParts = 4;
// Each bonus row is four children of the intimacy panel, found by adding an offset to the row
// number. Row 2 has its name at tag 2, the present value at 5, the arrow at 22 and the next value
// at 25.
constexpr int kBonusRows = 3;
constexpr int kNowValueOffset = 3;
constexpr int kArrowOffset = 20;
constexpr int kNextValueOffset = 23;
constexpr int kChanMianButtonPicture = 10;
constexpr int kSkillUnderline = 100;
// The locked panel's children.
constexpr int kLevelText = 4;
// The level and the intimacy condition each have a pair of marks, one for met and one for missing,
// and the code shows one of a pair while it hides the other.
constexpr int kLevelReached = 6;
constexpr int kLevelMissing = 16;
constexpr int kIntimacyMissing = 10;
constexpr int kIntimacyMet = 15;
constexpr int kConditionPlace = 14;
constexpr int kUnlockButton = 20;
constexpr int kUnlockCaption = 21;
// This child is not part of the layout: it is made for a locked page and removed by this tag
// before the next one is filled.
constexpr int kConditionText = 1000;

// The page dots sit a little above the bottom of the window.
constexpr float kPageBarHeight = 0.22f;
// The bar grows with the list: four pages make it 40 wide.
constexpr int kPageBarWidthPerPage = 10;
constexpr uint32_t kTipLastFighter = 7;
constexpr uint32_t kTipNewBeautyFight = 16;
constexpr uint32_t kTipNoneFighting = 29;
constexpr uint16_t kHallGuide = 74;
constexpr int kHomeScene = 10;
constexpr int kRescueScene = 32;

constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kSand{255, 174, 89};
constexpr engine::Color kDimmed{66, 66, 66};

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// Takes a table id. The cast keeps only the low eight bits, so a composed player beauty id must be
// resolved through ownedBeauty first, or it would quietly select another row.
const tables::baseBeauty& beautyRow(uint64_t beautyId) {
    return tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(static_cast<uint8_t>(beautyId));
}

// Handed to the list rules as their way to read the table. Ids outside 1 to 255 give empty facts
// instead of being cut down by the cast in beautyRow, and a negative next id becomes 0 before it
// turns unsigned.
beauty::RowFacts factsOf(uint64_t beautyId) {
    if (beautyId == 0 || beautyId > UINT8_MAX) return {};
    const tables::baseBeauty& row = beautyRow(beautyId);
    return {row.beautyType, row.maxLevel, static_cast<uint32_t>(std::max(row.nextBeautyId, 0)), row.openLevel};
}

// Returns a pointer into the player's own map, or null for an id the player does not hold. Use it
// at once and do not store it, since it lasts no longer than the entry.
const playerBeauty* ownedBeauty(uint64_t playerBeautyId) {
    const auto& beauties = player().getPlayerBeautyMap();
    const auto found = beauties.find(playerBeautyId);
    return found == beauties.end() ? nullptr : &found->second;
}

bool inLineUp(uint64_t playerBeautyId) {
    const auto& lineUp = player().getPlayerBeautyFight();
    return std::find(lineUp.begin(), lineUp.end(), playerBeautyId) != lineUp.end();
}

void setText(engine::Node* parent, int tag, std::string_view text) {
    if (auto* label = parent ? parent->childByTag<engine::Label>(tag) : nullptr) label->setString(text);
}

void setShown(engine::Node* parent, std::initializer_list<int> tags, bool shown) {
    if (!parent) return;
    for (const int tag : tags)
        if (engine::Node* child = parent->childByTag(tag)) child->setVisible(shown);
}

// Null both when no scene runs and when the running one is not a BaseScene, so callers need a
// single check.
BaseScene* runningBaseScene() {
    return dynamic_cast<BaseScene*>(engine::director().runningScene());
}

}  // namespace

// A portrait.

engine::Ref<BeautyTableViewCell> BeautyTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeautyTableViewCell>("BeautyTableViewCell.ccbi", parent, add);
}

void BeautyTableViewCell::parts(LayoutParts& parts) {
    parts.member("mBeautySprite", mBeautySprite);
    parts.timeline("show");
    parts.child<engine::Label>("", {kTalkTag});
}

// Takes the table id, not the composed id of an owned beauty.
void BeautyTableViewCell::showBeauty(uint64_t beautyId) {
    if (mBeautySprite) showPicture(*mBeautySprite, BaseDataUtils::getBeautyImgByNo(beautyRow(beautyId).imageNo));
}

void BeautyTableViewCell::say(std::string_view line) {
    if (auto* label = childByTag<engine::Label>(kTalkTag)) label->setString(line);
    run("show");
}

// The list.

engine::Ref<BeautyTableViewDelegate> BeautyTableViewDelegate::create() {
    // The order matters: the table view takes its page count and its first page from the list that
    // initTableViewData builds.
    auto delegate = engine::make<BeautyTableViewDelegate>();
    delegate->initTableViewData();
    delegate->initTableView();
    return delegate;
}

// Sets the rule that the rest of the list code relies on: the first mOwned entries are player
// beauty ids and those after them are table ids. With three beauties acquired and four entries,
// indexes 0 to 2 are owned and index 3 is locked. List and count have to be renewed together.
void BeautyTableViewDelegate::initTableViewData() {
    Player& model = player();
    const auto& acquired = model.getPlayerBeautyRow();
    mList = beauty::hallList(acquired, model.getPlayerBeautyMap(), model.getPlayerRole().playerId, factsOf);
    mOwned = acquired.size();
}

// Builds the table view anew, so it can be called again after the list has changed. With an empty
// list mTable stays null, which moveTo and cellOfPage check for.
void BeautyTableViewDelegate::initTableView() {
    if (mTable) mTable->removeFromParent();
    mTable = nullptr;
    if (mList.empty()) return;
    const engine::Size window = engine::winSize();
    mTable = TableViewExt::create(this, window);
    mTable->setUnscheduleAllSelectorsFlag(true);
    mTable->setDirection(engine::ScrollView::Direction::Horizontal);
    mTable->setTableDelegate(this);
    mTable->setPosition(0, 0);
    addChild(mTable);
    mTable->reloadData();
    mTable->setTableViewName(beauty::kHallListName);
    mTable->setPageNum(static_cast<uint16_t>(mList.size()));
    // Pages count from 1, so the number of owned beauties is also the page of the last one
    // acquired.
    const int newest = static_cast<int>(mOwned);
    placeBar(newest);
    if (mList.size() >= 2) mTable->moveToPage(static_cast<uint16_t>(newest), window, 0);
}

// The dots hang on the running scene and not on this node, so the previous bar is removed there by
// its tag before a new one goes in. A list of fewer than two pages has no bar.
void BeautyTableViewDelegate::placeBar(int page) {
    engine::Node* scene = engine::director().runningScene();
    if (!scene) return;
    scene->removeChildByTag(kBarTag);
    if (mList.size() < 2) return;
    const int pages = static_cast<int>(mList.size());
    auto bar = TableViewBar::create(beauty::kHallListName, kPageBarWidthPerPage * pages, pages);
    const engine::Size window = engine::winSize();
    bar->setPosition(window.width * 0.5f, window.height * kPageBarHeight);
    scene->addChild(bar, kBarZ, kBarTag);
    bar->onChangedOver(page);
}

engine::Size BeautyTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int) {
    return engine::winSize();
}

engine::Ref<engine::TableViewCell> BeautyTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    // Cells are reused as the list scrolls. A reused cell still carries its portrait under tag 1,
    // so the layout is loaded only for a cell that has none.
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    cell->setContentSize(engine::winSize());
    cell->setTag(index);
    auto* portrait = cell->childByTag<BeautyTableViewCell>(1);
    if (!portrait) {
        cell->removeAllChildren();
        engine::Ref<BeautyTableViewCell> made = BeautyTableViewCell::createSelf(cell.get(), false);
        if (!made) return cell;
        cell->addChild(made, 0, 1);
        portrait = made;
    }
    if (index < 0 || static_cast<size_t>(index) >= mList.size()) return cell;
    const uint64_t entry = mList[static_cast<size_t>(index)];
    const bool isOwned = static_cast<size_t>(index) < mOwned;
    const playerBeauty* owned = isOwned ? ownedBeauty(entry) : nullptr;
    if (isOwned && !owned) return cell;
    // An owned entry has to be translated to its table id through the player's map, while a locked
    // entry already is one.
    portrait->showBeauty(owned ? owned->beautyId : entry);
    // Empties the bubble, as a reused cell may still hold the line spoken on another page.
    portrait->say("");
    return cell;
}

void BeautyTableViewDelegate::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    tapped(cell.index());
}

// Searches the cells that the table holds at this moment by their index, which is one less than
// the page. The result is null for a page that has no cell there.
BeautyTableViewCell* BeautyTableViewDelegate::cellOfPage(int page) const {
    if (!mTable || page < 1) return nullptr;
    for (const auto& child : mTable->container()->children()) {
        auto* cell = dynamic_cast<engine::TableViewCell*>(child.get());
        if (cell && cell->index() == page - 1) return cell->childByTag<BeautyTableViewCell>(1);
    }
    return nullptr;
}

void BeautyTableViewDelegate::moveTo(int page, float seconds) {
    // The empty check also protects the clamp below, whose upper bound must not be less than 1.
    if (!mTable || mList.empty()) return;
    page = std::clamp(page, 1, static_cast<int>(mList.size()));
    mTable->moveToPage(static_cast<uint16_t>(page), engine::winSize(), seconds);
}

void BeautyTableViewDelegate::onEnter() {
    const std::string name = beauty::kHallListName;
    // The table's name is the notification for a changed page, and the name with a suffix is the
    // one for a click. The observers are in place before moveToFight, so a page change that it
    // brings about can reach them.
    stage().observe(name, [this](int page) { onPageIndexChanged(page); });
    stage().observe(name + kClickSuffix, [this](int page) { onBackClick(page); });
    stage().observe(beauty::kMoveToNewBeauty, [this] { moveToTheNewBeauty(); });
    stage().observe(beauty::kMoveToFightable, [this] { moveToTheBeautyFightable(); });
    moveToFight();
}

void BeautyTableViewDelegate::onBackClick(int page) {
    moveTo(page, 0);
}

void BeautyTableViewDelegate::onPageIndexChanged(int page) {
    if (page < 1 || static_cast<size_t>(page) > mList.size()) return;
    const uint64_t entry = mList[static_cast<size_t>(page) - 1];
    // The two notifications carry different kinds of id, and the hall's handlers depend on that.
    // With three owned, page 3 posts a player beauty id and page 4 a table id.
    if (static_cast<size_t>(page) > mOwned) {
        engine::post(beauty::kClickUnopened, entry);
    } else {
        engine::post(beauty::kClickBeauty, entry);
    }
}

void BeautyTableViewDelegate::moveToTheNewBeauty() {
    // The first locked page follows the last owned one. When nothing is locked the list stays
    // where it is.
    if (mList.size() > mOwned) moveTo(static_cast<int>(mOwned) + 1, 1);
}

void BeautyTableViewDelegate::moveToTheBeautyFightable() {
    // Goes to the beauty acquired last. With none owned, moveTo raises page 0 to page 1.
    moveTo(static_cast<int>(mOwned), 1);
}

void BeautyTableViewDelegate::moveToFight() {
    Player& model = player();
    const int page = beauty::startPage(mList.size(), mOwned, model.getPlayerBeautyMap(), model.getPlayerRole().playerId,
                                       model.getPlayerRole().roleLevel, factsOf);
    // Without a start page the list stays where initTableView left it. Otherwise the bar is built
    // again as well, so that its dot agrees with the page.
    if (page <= 0) return;
    moveTo(page, 0);
    placeBar(page);
}

// The row counts from 0, and locked portraits do not speak. The line is picked at random from the
// beauty's talks; if the table gives no array the count is 0.
void BeautyTableViewDelegate::tapped(int row) {
    if (row < 0 || static_cast<size_t>(row) >= mOwned) return;
    const playerBeauty* owned = ownedBeauty(mList[static_cast<size_t>(row)]);
    if (!owned) return;
    const Json::Value& talks =
        tables::BaseBeautyTalk::sharedBaseBeautyTalk().getBaseBeautyTalkById(owned->beautyId).talks;
    const size_t count = talks.isArray() ? talks.size() : 0;
    const std::optional<size_t> line = beauty::pickLine(count, engine::randomFloat(0, 1));
    if (!line) return;
    // Row 2 is page 3. If that page has no cell at the moment the line is not shown, but the voice
    // still plays.
    if (BeautyTableViewCell* cell = cellOfPage(row + 1))
        cell->say(talks[static_cast<Json::ArrayIndex>(*line)].asString());
    AudioManager::sharedAudioManager().beautyTouchEffect(owned->beautyId);
}

// The hall.

engine::Ref<BeautyLayer> BeautyLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeautyLayer>("BeautyLayer.ccbi", parent, add);
}

void BeautyLayer::parts(LayoutParts& parts) {
    parts.member("mFightingIcon", mFightingIcon);
    parts.member("mCatchedIcon", mCatchedIcon);
    parts.member("mCurtainLayer", mCurtainLayer);
    parts.member("mChanMianLayer", mChanMianLayer);
    parts.member("mChanmianBtn", mChanmianBtn);
    parts.member("mSkillImage", mSkillImage);
    parts.member("mFightLabel", mFightLabel);
    parts.member("mChanMianNum", mChanMianNum);
    parts.member("mHeartNum", mHeartNum);
    parts.member("mNameBMFont", mNameBMFont);
    parts.member("mSkillName", mSkillName);
    parts.member("mBeautyMoodLabel", mBeautyMoodLabel);
    parts.member("mBeautyMoonLabelTTFNow", mBeautyMoonLabelTTFNow);
    parts.member("mCancelFightingMenu", mCancelFightingMenu);
    parts.member("mHideLayer", mHideLayer);
    parts.member("mFightNum", mFightNum);
    parts.member("mIconLightSprite", mIconLightSprite);
    parts.member("mName", mName);
    parts.member("mChooseBtn", mChooseBtn);
    parts.handler("onBackYavDian", &BeautyLayer::onBackYavDian);
    parts.handler("onChanMianMenu", &BeautyLayer::onChanMianMenu);
    parts.handler("onChooseMenu", &BeautyLayer::onChooseMenu);
    parts.handler("onReturnMenu", &BeautyLayer::onReturnMenu);
    parts.handler("onSaveBeatyMenu", &BeautyLayer::onSaveBeatyMenu);
    parts.handler("onSkillMenu", &BeautyLayer::onSkillMenu);
    parts.handler("onCancelFighting", &BeautyLayer::onCancelFighting);
    // Lets the layout call showLayer itself, the same method that ends the wait in show.
    parts.handler("onCallBack", &BeautyLayer::showLayer);
    parts.timeline("open");
    parts.timeline("close");
    parts.child("", {kCurtainTag});
    parts.child("", {kBackdropTag});
    for (int tag = 1; tag <= kHideParts; ++tag) parts.child("mHideLayer", {tag});
    for (int tag = 1; tag <= kBonusRows; ++tag) {
        parts.child<engine::Label>("mChanMianLayer", {tag});
        parts.child<engine::Label>("mChanMianLayer", {tag + kNowValueOffset});
        parts.child("mChanMianLayer", {tag + kArrowOffset});
        parts.child<engine::Label>("mChanMianLayer", {tag + kNextValueOffset});
    }
    parts.child("mChanMianLayer", {kChanMianButtonPicture});
    parts.child("mChanMianLayer", {kSkillUnderline});
    for (int tag : {1, 2, 3, 5, 6, 7, kIntimacyMissing, kConditionPlace, kIntimacyMet, kLevelMissing, kUnlockButton})
        parts.child("mCurtainLayer", {tag});
    parts.child<engine::Label>("mCurtainLayer", {kLevelText});
    parts.child<engine::Label>("mCurtainLayer", {kUnlockCaption});
}

void BeautyLayer::onLayoutLoaded() {
    if (!mChanMianLayer || !mSkillImage) return;
    // The underline keeps its own x and is set 29 below the skill picture, which can be done only
    // once the layout has bound both.
    if (engine::Node* underline = mChanMianLayer->childByTag(kSkillUnderline))
        underline->setPositionY(mSkillImage->position().y - 29);
}

// Null until onBack140 has added the list, so callers have to check.
BeautyTableViewDelegate* BeautyLayer::list() const {
    return childByTag<BeautyTableViewDelegate>(kListTag);
}

// The guide is a sibling of this layer under the common parent, and it can be missing:
// onChanMianMenu removes it for good.
engine::Node* BeautyLayer::guideNode() const {
    return parent() ? parent()->childByTag(kGuideTag) : nullptr;
}

void BeautyLayer::onEnter() {
    const std::string name = beauty::kHallListName;
    stage().observe(name + kAdjustAnimDelaySuffix, [this](float delay) { show(delay); });
    stage().observe(name + kTouchBeganSuffix, [this] { hide(); });
    // These observers must be registered before the list is added further down. The list reports
    // its pages through them, and the panel would miss a page reported earlier.
    stage().observe(beauty::kClickBeauty, [this](uint64_t id) { onRefreshBeauty(id); });
    stage().observe(beauty::kClickUnopened, [this](uint64_t id) { onRefreshBeautyUnopened(id); });
    stage().observe(&BeautyLayer::onBack140, this);
    stage().observe(&BeautyLayer::onBack141, this);
    stage().observe(&BeautyLayer::onBack142, this);
    stage().observe(&BeautyLayer::onBack143, this);
    stage().observe(&BeautyLayer::onBack144, this);
    stage().observe(&BeautyLayer::onBack264, this);
    // The timers' callbacks use this layer, so none may be left to fire after it has gone.
    stage().onLeave([this] { timers().clear(); });
    // With beauties already in the model the list is built at once by running the reply's handler
    // directly. Otherwise the request goes out and the same handler runs when the answer comes.
    if (!player().getPlayerBeautyMap().empty()) {
        onBack140({});
    } else {
        CCmd140{}.execute();
    }
    // The list is added at -1, so the backdrop has to lie lower to stay behind it.
    if (engine::Node* backdrop = childByTag(kBackdropTag)) backdrop->setZOrder(-2);
    blink();
}

void BeautyLayer::blink() {
    if (!mChanMianLayer) return;
    // The arrows have tags 21 to 23 and the next values 24 to 26, so one run covers both groups.
    // Old actions are stopped first, because this is called again each time the panel returns and
    // the fades would otherwise pile up. One cycle takes two seconds.
    for (int tag = kArrowOffset + 1; tag <= kNextValueOffset + kBonusRows; ++tag) {
        engine::Node* child = mChanMianLayer->childByTag(tag);
        if (!child) continue;
        child->stopAllActions();
        child->runAction(engine::forever(engine::sequence({engine::fadeIn(0.5f), engine::fadeOut(1.5f)})));
    }
}

void BeautyLayer::onBack140(const SCmd140&) {
    // A second reply leaves the existing list alone; newopened is what rebuilds it.
    if (childByTag(kListTag)) return;
    addChild(BeautyTableViewDelegate::create(), -1, kListTag);
}

// Runs when a touch on the list begins, so the panel is out of the way while the pages move. show
// brings it back after the snap.
void BeautyLayer::hide() {
    if (mHideLayer) mHideLayer->setVisible(false);
    if (engine::Node* guide = guideNode()) guide->setVisible(false);
}

void BeautyLayer::show(float delay) {
    // Each snap waits out its own delay, even while an earlier one still waits.
    runAction(engine::sequence({engine::delay(std::max(delay, 0.f)), engine::call([this] { showLayer(nullptr); })}));
}

void BeautyLayer::showLayer(engine::Node*) {
    if (mHideLayer) mHideLayer->setVisible(true);
    BeautyTableViewDelegate* delegate = list();
    // The guide returns only on the first page, and only once the list has its table view.
    if (engine::Node* guide = guideNode())
        if (delegate && delegate->getTableView() && delegate->getTableView()->getPageIndex() == 1)
            guide->setVisible(true);
    blink();
}

void BeautyLayer::showMood(int64_t charm) {
    const beauty::Mood mood = beauty::moodOf(charm);
    if (mBeautyMoonLabelTTFNow) mBeautyMoonLabelTTFNow->setString(std::to_string(charm));
    if (mBeautyMoodLabel) {
        mBeautyMoodLabel->setString(_(mood.key));
        mBeautyMoodLabel->setColor(mood.colour);
    }
}

// Fills the detail panel for an owned beauty and expects her player beauty id. It also serves as
// the refresh after replies, which is why it reads everything from the model again.
void BeautyLayer::onRefreshBeauty(uint64_t playerBeautyId) {
    Player& model = player();
    const uint16_t guide = model.getFuncId();
    engine::Node* curtain = childByTag(kCurtainTag);
    // The curtain is up on a locked page; "open" is played only if it is visible, so going from
    // one owned beauty to another does not replay it.
    if (curtain && curtain->isVisible()) run("open");
    if (mHeartNum) mHeartNum->setString(std::to_string(model.getPlayerPropNum(beauty::kFlowerProp)));
    // The buttons act on this id when they send their requests.
    mSelectedId = playerBeautyId;
    const playerBeauty* owned = ownedBeauty(playerBeautyId);
    if (!owned) return;  // nothing to show of a beauty the player does not hold
    setShown(mHideLayer, {1, 2, 3, 4}, true);
    if (mCurtainLayer) mCurtainLayer->setVisible(false);
    if (mChanMianLayer) mChanMianLayer->setVisible(true);
    const tables::baseBeauty& row = beautyRow(owned->beautyId);
    if (mNameBMFont) mNameBMFont->setString(StringUtils::relineString(row.beautyName));
    if (mSkillImage) {
        // This method runs on each page change and refresh, so the old pulse is stopped before a
        // new one starts. A cycle lasts two seconds: one to dim, half a second to brighten and
        // half a second at full opacity.
        mSkillImage->stopAllActions();
        mSkillImage->runAction(engine::forever(
            engine::sequence({engine::fadeTo(1, 125), engine::fadeTo(0.5f, 255), engine::fadeTo(0.5f, 255)})));
    }
    // Shows the charm as the formula gives it from the stored value and its time, whereas
    // onBack143 shows the stored value itself.
    showMood(FormulaUtils::getBeautyExp(owned->beautyExp, owned->beautyExpTime));
    const uint32_t level = owned->chanMianNum;
    if (mChanMianNum) mChanMianNum->setString(formatText("%d/%d", level, row.maxLevel));

    for (int k = 1; k <= kBonusRows; ++k) {
        setText(mChanMianLayer, k, "");
        setText(mChanMianLayer, k + kNowValueOffset, "");
    }
    // The arrows and next values are hidden first and shown again row by row, so rows that this
    // beauty does not use stay empty.
    setShown(mChanMianLayer, {21, 22, 23, 24, 25, 26}, false);
    auto& table = tables::BaseBeauty::sharedBaseBeauty();
    // No intimacy yet: the first level's bonuses as the next ones. At her highest: no next level. Otherwise the
    // bonuses now and at the next level, side by side.
    const bool none = level == 0;
    const bool atMax = level == row.maxLevel;
    const bool nextColumn = none || !atMax;
    const auto now = table.getBaseBeautyAddition(owned->beautyId, static_cast<uint16_t>(none ? 1 : level));
    // Level 0 reads level 1 once and uses it as the next step; at the top level no further level
    // is read. At level 3, for example, the two reads are levels 3 and 4.
    const auto next =
        none || atMax ? now : table.getBaseBeautyAddition(owned->beautyId, static_cast<uint16_t>(level + 1));
    // The two sets of bonuses are walked in step and paired by position, not by name, so both
    // levels must list the same bonuses in the same order. If the next level has fewer, the
    // missing value shows as 0.
    auto nextValue = next.begin();
    int k = 1;
    // Three rows of bonuses: a beauty with more shows the first three.
    for (auto bonus = now.begin(); bonus != now.end() && k <= kBonusRows; ++bonus, ++k) {
        setText(mChanMianLayer, k, _(bonus->first.c_str()));
        setText(mChanMianLayer, k + kNowValueOffset, none ? "0" : std::to_string(bonus->second));
        if (nextColumn) {
            setShown(mChanMianLayer, {k + kArrowOffset, k + kNextValueOffset}, true);
            const uint32_t shown = none ? bonus->second : (nextValue != next.end() ? nextValue->second : 0);
            setText(mChanMianLayer, k + kNextValueOffset, std::to_string(shown));
        }
        if (nextValue != next.end()) ++nextValue;
    }

    const tables::baseSkill& skill = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(row.skillId);
    if (mSkillImage) showPicture(*mSkillImage, BaseDataUtils::getSkillIconNameByNo(skill.iconNo));
    if (mSkillName) mSkillName->setString(skill.name);

    if (mChanmianBtn) mChanmianBtn->setEnabled(!atMax);
    if (engine::Node* picture = mChanMianLayer ? mChanMianLayer->childByTag(kChanMianButtonPicture) : nullptr)
        picture->setColor(atMax ? kDimmed : engine::kWhite);

    // While this guide step is active and she has no intimacy yet, the panel and the guide are put
    // away until showLayer brings them back.
    if (guide == kHallGuide && level == 0) {
        run("open");
        if (mHideLayer) mHideLayer->setVisible(false);
        if (engine::Node* node = guideNode()) node->setVisible(false);
    }

    const auto& relations = model.getPlayerBeautyRelationMap();
    const auto relation = relations.find(playerBeautyId);
    // A beauty without a relation gives holder 0, which is not the player's id, so the caught icon
    // shows for her as well.
    const uint32_t holder = relation == relations.end() ? 0 : relation->second.catcherId;
    if (mCatchedIcon) mCatchedIcon->setVisible(holder != model.getPlayerRole().playerId);

    if (mFightingIcon) showPicture(*mFightingIcon, BaseDataUtils::getBeautyCircleIconByNo(row.imageNo));
    const bool fighting = inLineUp(playerBeautyId);
    if (mFightLabel) mFightLabel->setString(_(fighting ? "cancelfight" : "clickfight"));
    // A beauty in the line-up has a full icon and the text for taking her out; one outside it has
    // a faint icon and the text for putting her in.
    if (mFightingIcon) mFightingIcon->setOpacity(fighting ? 255 : 100);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{mFightingIcon, mCancelFightingMenu, mFightLabel, mFightNum})
        if (node) node->setVisible(true);
    if (mFightNum)
        mFightNum->setString(formatText("(%d/%d)", model.getPlayerBeautyFight().size(),
                                        FormulaUtils::getBeautyFightMaxNum(model.getPlayerRole().roleLevel)));
}

// Fills the locked panel and expects a table id. The panel's children are shared by all locked
// beauties, so each branch has to set the marks, the button and the conditions again, or those of
// the page before would remain.
void BeautyLayer::onRefreshBeautyUnopened(uint64_t beautyId) {
    if (mHideLayer) mHideLayer->setZOrder(1);
    engine::Node* curtain = childByTag(kCurtainTag);
    if (curtain && !curtain->isVisible()) run("close");
    mUnopenedId = beautyId;
    if (mChanMianLayer) mChanMianLayer->setVisible(false);
    if (mCurtainLayer) mCurtainLayer->setVisible(true);
    setShown(mHideLayer, {1, 2, 3, 4}, false);
    Player& model = player();
    const uint16_t roleLevel = model.getPlayerRole().roleLevel;
    engine::Node* panel = mCurtainLayer;
    // The coloured condition text is made at run time, so the one of the page before must go
    // first; the branches that need none then leave the panel without it.
    if (panel) panel->removeChildByTag(kConditionText);
    const tables::baseBeauty& row = beautyRow(beautyId);
    // This beauty has a level condition but none about a previous beauty, and her page offers no
    // unlock button.
    if (beautyId == beauty::kSpecialBeauty) {
        setShown(panel, {1, 2, 3, 4, 5, 7, kConditionPlace, kIntimacyMissing}, true);
        setText(panel, kLevelText, std::to_string(row.openLevel));
        setShown(panel, {kLevelReached}, roleLevel >= row.openLevel);
        setShown(panel, {kLevelMissing}, roleLevel < row.openLevel);
        setShown(panel, {kIntimacyMet, kUnlockButton, kUnlockCaption}, false);
    } else {
        // The beauty with the id one lower has to reach her highest level first; for beauty 5 that
        // is beauty 4.
        const tables::baseBeauty& previous = beautyRow(beautyId - 1);
        std::optional<uint32_t> level;
        for (const auto& [id, owned] : model.getPlayerBeautyMap()) {
            if (owned.beautyId == beautyId - 1) {
                level = owned.chanMianNum;
                break;
            }
        }
        // A previous beauty the player does not own leaves the level unset, which counts as not
        // reached.
        const bool intimate = level && *level == previous.maxLevel;
        const bool levelled = roleLevel >= row.openLevel;
        if (levelled && intimate) {
            setShown(panel, {1, 2, 3, 4, 5, 6, 7, kIntimacyMissing, kConditionPlace, kIntimacyMet, kLevelMissing},
                     false);
            setShown(panel, {kUnlockButton, kUnlockCaption}, true);
        } else {
            // With the previous beauty at her highest level but the role at level 30 where 35 is
            // needed, the intimacy mark shows as met and the level mark as missing. The
            // placeholder is hidden because it only lends its position to the text made below.
            setShown(panel, {kUnlockButton, kUnlockCaption, kConditionPlace}, false);
            setShown(panel, {1, 2, 3, 4, 5, 7}, true);
            setShown(panel, {kIntimacyMet}, intimate);
            setShown(panel, {kIntimacyMissing}, !intimate);
            setShown(panel, {kLevelMissing}, !levelled);
            setShown(panel, {kLevelReached}, levelled);
            setText(panel, kLevelText, std::to_string(row.openLevel));
            engine::Node* place = panel ? panel->childByTag(kConditionPlace) : nullptr;
            if (panel && place) {
                engine::Ref<RichLabel> condition = RichLabel::createWithSize(120, 12, engine::kWhite, 14);
                condition->appendLabel(previous.beautyName, kGreen, 20);
                condition->appendLabel(_("chanmianleiji"), kSand, 20);
                condition->appendLabel(std::to_string(previous.maxLevel), kGreen, 20);
                condition->appendLabel(_("ci"), kSand, 20);
                condition->setPosition(place->position());
                panel->addChild(condition, 0, kConditionText);
            }
        }
    }
    // A locked beauty cannot fight or be caught, so the controls that onRefreshBeauty shows for an
    // owned one are taken away again.
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{mCatchedIcon, mFightingIcon, mCancelFightingMenu, mFightLabel, mFightNum})
        if (node) node->setVisible(false);
}

// Decides what a press on the fight controls means. With toggle set, a beauty in the line-up is
// taken out; otherwise she goes into a free place, takes over the single place, or the change
// dialog asks whom to replace. With room for three and three fighting, the dialog opens.
void BeautyLayer::placeInBattle(bool toggle) {
    buttonSound();
    Player& model = player();
    const auto& lineUp = model.getPlayerBeautyFight();
    const int32_t most = FormulaUtils::getBeautyFightMaxNum(model.getPlayerRole().roleLevel);
    if (toggle && inLineUp(mSelectedId)) {
        // The only beauty of a player with a single place may not be taken out, since that would
        // leave the line-up empty; a tip says so instead.
        if (model.getPlayerBeautyMap().size() == 1 && most == 1) {
            if (auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true))
                box->initWithBaseTip(tables::BaseTip::sharedBaseTip().buildBaseTipById(kTipLastFighter));
            return;
        }
        beauty::sendLineUp(mSelectedId, 0, 0);
        return;
    }
    // The size is made signed, because comparing it unsigned would turn a negative limit into a
    // huge one.
    if (static_cast<int64_t>(lineUp.size()) < most) {
        beauty::sendLineUp(mSelectedId, 1, 0);
    } else if (most == 1 && !lineUp.empty()) {
        beauty::sendLineUp(mSelectedId, 1, lineUp.front());
    } else if (engine::Node* scene = engine::director().runningScene()) {
        if (auto dialog = BeautyChangeLayer::createSelf(scene, true)) dialog->setPlayerBeautyId(mSelectedId);
    }
}

void BeautyLayer::onCancelFighting(engine::Node*) {
    placeInBattle(true);
}

void BeautyLayer::onChooseMenu(engine::Node*) {
    placeInBattle(false);
}

// The line-up has changed. The guide that confirmFight put up has done its work; the scene's
// reference is cleared along with the node, because confirmFight adds no new guide while the scene
// still has one.
void BeautyLayer::onBack141(const SCmd141&) {
    onRefreshBeauty(mSelectedId);
    if (BaseScene* scene = runningBaseScene(); scene && scene->getGuilderNode()) {
        scene->getGuilderNode()->removeFromParent();
        scene->setGuilderNode(nullptr);
    }
}

void BeautyLayer::onChanMianMenu(engine::Node*) {
    // The guide is removed here and not just hidden, so showLayer cannot bring it back.
    if (parent()) parent()->removeChildByTag(kGuideTag);
    buttonSound();
    beauty::sendForBeauty<CCmd142>(mSelectedId);
}

void BeautyLayer::onBack142(const SCmd142&) {
    onRefreshBeauty(mSelectedId);
    showFlowers();
}

void BeautyLayer::showFlowers() {
    engine::Node* start = mHideLayer ? mHideLayer->childByTag(1) : nullptr;
    engine::Ref<engine::Sprite> flower = pictureSprite("icon/flower_icon.png");
    // The start position belongs to the panel's coordinates, while the flower is a child of this
    // layer, so it is converted by way of world coordinates.
    if (start) flower->setPosition(convertToNodeSpace(start->parent()->convertToWorldSpace(start->position())));
    addChild(flower);
    const engine::Size window = engine::winSize();
    // The flower's own action holds this callback. A strong reference in it would make the flower
    // and its action keep each other alive.
    engine::Weak<engine::Sprite> weak(flower.get());
    flower->runAction(engine::sequence(
        {engine::parallel({engine::moveTo(1, {window.width * 0.5f, window.height * 2 / 3}), engine::scaleTo(1, 0.3f)}),
         engine::call([this, weak] {
             if (weak) weak->removeFromParent();
             explosion();
         })}));
}

void BeautyLayer::explosion() {
    AudioManager::sharedAudioManager().beautyExcitedEffect(0);
    // One shower at a time: another flower that arrives while petals fall plays the sound but
    // neither adds a second emitter nor restarts the timer.
    if (childByTag(kFlowerShowerTag)) return;
    // Petals that fall for three seconds: life 3 s give or take 1, speed 130 give or take 30, no gravity, pale
    // colours tinted blue by up to a tenth.
    auto shower =
        engine::make<engine::ParticleEmitter>(engine::ParticleEmitter::Snow{.life = 3,
                                                                            .lifeVariance = 1,
                                                                            .speed = 130,
                                                                            .speedVariance = 30,
                                                                            .gravity = {0, 0},
                                                                            .startColor = {0.9f, 0.9f, 0.9f, 1},
                                                                            .startColorVariance = {0, 0, 0.1f, 0}});
    shower->setTexture(engine::textureCache().addImage("particle/flower.png"));
    const engine::Size window = engine::winSize();
    shower->setPosition(window.width * 0.5f, window.height);
    addChild(shower, 10, kFlowerShowerTag);
    timers().once("removeflower", 3, [this] { removeflower(); });
}

void BeautyLayer::removeflower() {
    removeChildByTag(kFlowerShowerTag);
    const playerBeauty* owned = ownedBeauty(mSelectedId);
    // Her reaching the highest level may open the way to the next beauty, so the list moves to the
    // first locked page. This is skipped if the locked page shown last was the special beauty's,
    // who does not depend on another's intimacy.
    if (owned && owned->chanMianNum == beautyRow(owned->beautyId).maxLevel && mUnopenedId != beauty::kSpecialBeauty)
        engine::post(beauty::kMoveToNewBeauty);
}

void BeautyLayer::onBack264(const SCmd264&) {
    if (mHeartNum) mHeartNum->setString(std::to_string(player().getPlayerPropNum(beauty::kFlowerProp)));
}

void BeautyLayer::onBack143(const SCmd143&) {
    const playerBeauty* owned = ownedBeauty(mSelectedId);
    if (!owned) return;
    // The raw charm, as the popup's touch left it; past the last band the word stays.
    const int64_t charm = owned->beautyExp;
    if (mBeautyMoonLabelTTFNow) mBeautyMoonLabelTTFNow->setString(std::to_string(charm));
    if (const auto mood = beauty::moodAfterTouch(charm); mood && mBeautyMoodLabel) {
        mBeautyMoodLabel->setString(_(mood->key));
        mBeautyMoodLabel->setColor(mood->colour);
    }
}

void BeautyLayer::onSkillMenu(engine::Node*) {
    if (engine::Node* guide = guideNode()) guide->setVisible(false);
    buttonSound();
    // The popup is created unattached and filled first, then added to the scene, so it lies above
    // the whole scene and not inside this layer.
    engine::Ref<BeautyMood> popup = BeautyMood::createSelf(this, false);
    engine::Node* scene = engine::director().runningScene();
    if (!popup || !scene) return;
    popup->initData(mSelectedId);
    scene->addChild(popup, kCharmPopupZ);
}

void BeautyLayer::onBackYavDian(engine::Node*) {
    buttonSound();
    // Unlocking goes by the table id of the locked page shown last, since the player has no id of
    // her yet.
    beauty::sendForBeautyKind<CCmd144>(static_cast<uint8_t>(mUnopenedId));
}

void BeautyLayer::onBack144(const SCmd144&) {
    mJustUnlocked = true;
    BeautyTableViewDelegate* delegate = list();
    const std::vector<uint64_t> none;
    const auto& entries = delegate ? delegate->getTableViewData() : none;
    // Her place is looked up by table id while the list is still the old one; after the rebuild
    // she stands there under her player beauty id. If she is not found, the index equals the
    // list's size and newopened ignores it.
    mListIndex = static_cast<size_t>(std::find(entries.begin(), entries.end(), mUnopenedId) - entries.begin());
    run("open");
    // The rebuild waits 0.6 seconds after "open" has started.
    timers().once("newopened", 0.6f, [this] { newopened(); });
}

void BeautyLayer::newopened() {
    BeautyTableViewDelegate* delegate = list();
    if (!delegate) return;
    delegate->initTableViewData();
    delegate->initTableView();
    // A beauty who was not in the list, or whose page is gone, shows nothing.
    const auto& entries = delegate->getTableViewData();
    // The second check makes sure that the entry is now an owned one, because onRefreshBeauty
    // needs a player beauty id. If she stood at index 3 and four are now owned, entry 3 is shown.
    if (mListIndex < entries.size() && mListIndex < delegate->ownedCount()) onRefreshBeauty(entries[mListIndex]);
}

void BeautyLayer::onReturnMenu(engine::Node*) {
    buttonSound();
    Player& model = player();
    if (mJustUnlocked) {
        // Cleared before anything else, so the question about the new beauty is asked once; a
        // later press takes the ordinary way out.
        mJustUnlocked = false;
        const auto& acquired = model.getPlayerBeautyRow();
        if (acquired.empty() || inLineUp(acquired.back())) return leave();
        const playerBeauty* newest = ownedBeauty(acquired.back());
        const std::string name = newest ? beautyRow(newest->beautyId).beautyName : std::string();
        auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true);
        if (!box) return;
        box->initWithBaseTip(tables::BaseTip::sharedBaseTip().buildBaseTipById(kTipNewBeautyFight, name));
        // The box belongs to the scene and may outlive this layer, so its handlers hold a weak
        // reference and do nothing once the layer is gone.
        engine::Weak<BeautyLayer> self(this);
        if (auto* confirmItem = box->getConfirmMenuItem())
            confirmItem->setHandler([self](engine::Node* sender) {
                if (self) self->confirmFight(sender);
            });
        if (auto* cancelItem = box->getCancelMenuItem())
            cancelItem->setHandler([self](engine::Node* sender) {
                if (self) self->cancalFight(sender);
            });
        return;
    }
    // With no one in the line-up the player is warned first, and confirming leaves all the same.
    if (model.getPlayerBeautyFight().empty()) {
        auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true);
        if (!box) return;
        box->initWithTipId(kTipNoneFighting);
        engine::Weak<BeautyLayer> self(this);
        if (auto* confirmItem = box->getConfirmMenuItem())
            confirmItem->setHandler([self](engine::Node* sender) {
                if (self) self->out(sender);
            });
        return;
    }
    leave();
}

// Keeps the player in the hall: the list moves to the newest beauty, the box closes, and a guide
// points at the fight icon unless the scene already has one.
void BeautyLayer::confirmFight(engine::Node* sender) {
    engine::post(beauty::kMoveToFightable);
    engine::post(kRemoveMessageBox, MessageBoxItem{sender});
    BaseScene* scene = runningBaseScene();
    if (!scene || scene->getGuilderNode()) return;
    engine::Ref<GuilderNode> guide = GuilderNode::createSelf(scene, true);
    if (!guide) return;
    if (TipsNode* tips = guide->getMTipsNode()) {
        // The bubble stands where the icon stands, whatever node holds each.
        if (mFightingIcon && mFightingIcon->parent() && tips->parent())
            tips->setPosition(tips->parent()->convertToNodeSpace(
                mFightingIcon->parent()->convertToWorldSpace(mFightingIcon->position())));
        if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString("点击出战");
    }
    scene->setGuilderNode(guide);
}

void BeautyLayer::cancalFight(engine::Node*) {
    SceneManager::sharedSceneManager().runScene(kHomeScene, true);
}

void BeautyLayer::out(engine::Node* sender) {
    engine::post(kRemoveMessageBox, MessageBoxItem{sender});
    SceneManager::sharedSceneManager().runScene(kHomeScene, true);
}

void BeautyLayer::leave() {
    SceneManager& scenes = SceneManager::sharedSceneManager();
    // A hall that was pushed over another scene returns to that one, while a hall opened directly
    // goes to the home scene.
    if (scenes.isRunningScenePushed()) {
        engine::director().popScene();
    } else {
        scenes.runScene(kHomeScene, true);
    }
}

void BeautyLayer::onSaveBeatyMenu(engine::Node*) {
    // This scene id is one of the hub's three tabs that registerBeauty registers.
    SceneManager::sharedSceneManager().runScene(kRescueScene, true);
}

// The scene.

engine::Ref<BeautyScene> BeautyScene::create() {
    return createScene<BeautyScene>(kSceneId);
}

bool BeautyScene::init() {
    BaseScene::init();
    AudioManager::sharedAudioManager().runBeautyMusic();
    return true;
}

void BeautyScene::onEnter() {
    BaseScene::onEnter();
    // A scene enters again when one pushed over it is popped, and without this flag a second hall
    // would be laid over the first.
    if (mBuilt) return;
    mBuilt = true;
    BeautyLayer::createSelf(this, true);
}

void BeautyScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    engine::Node* guide = getGuilderNode();
    if (!guide) return;
    // The guide stays hidden at first; its text and size are prepared here so that it is ready
    // when it is shown.
    guide->setVisible(false);
    if (auto* node = dynamic_cast<GuilderNode*>(guide))
        if (TipsNode* tips = node->getMTipsNode())
            if (engine::Label* label = tips->getGuilderLabelTTF()) {
                label->setString(_("chanmianaddition"));
                label->setFontSize(18);
                label->setDimensions({180, 80});
            }
}
