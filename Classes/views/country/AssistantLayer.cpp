/*
 * Builds a popup with two lists: a horizontal bar of categories and, for the chosen category, a
 * vertical list of activities with a count, a reward and an action button. The lists do not call
 * each other: a tap on the bar posts kClickTop with a category id, and the activity list rebuilds
 * itself when it hears it. Each row joins the static counter table with the player's own record.
 * Its button sends a request, runs a menu or posts a buy event, and server replies then redraw the
 * pressed row or reload the list. Observers and touch priorities are taken through stage() on
 * entering.
 */
#include "views/country/AssistantLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Format.h"
#include "views/common/AssistantTopCell.h"
#include "views/common/PropNode.h"
#include "views/common/TopDownTable.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/country/AssistantRules.h"
#include "views/country/CountryScene.h"
#include "views/country/GoalLayer.h"
#include "views/menu/CircleMenuNode.h"

namespace {

constexpr char kPropBuy[] = "PropBuyEvent";
constexpr char kGoToPicture[] = "textbtn/qianwang.png";
constexpr char kBuyPicture[] = "textbtn/goumai.png";
constexpr char kClaimPicture[] = "textbtn/lingqux.png";
constexpr char kResourceBuy[] = "ResourceBuyEvent";
constexpr char kLocked[] = "该功能将在人物%d级时开启 ";
constexpr char kClaimable[] = "(可领取)";
constexpr int kPaodingMenu = 232;
constexpr int kAllianceMenu = 201;
constexpr int kAllianceScene = 202;
/// Prop ids above this are props; the others name a resource.
constexpr int kLastResourceId = 100;
constexpr float kNameY = 35;
constexpr float kNameAloneY = 28;
constexpr float kBarHeight = 56;
constexpr float kBelowLists = 50 + 60;
// These tags must match the nodes of the layout file: parts() declares them, and onLayoutLoaded()
// and onEnter() look the nodes up by them.
constexpr int kBackgroundTag = 1;
constexpr int kFlippedTag = 101;
constexpr int kScaledTag = 102;
constexpr int kAssistantBubbleTag = 2;
constexpr int kGoalBubbleTag = 3;

Player& player() {
    return *Player::sharedPlayer();
}

// The ordering of the list and the state of a row both take their static data from here, so they
// judge by the same columns. The values are positional and must follow the order of the fields of
// CounterRow.
assistant::CounterRow rowOf(uint32_t id) {
    const tables::baseCdNum& row = tables::BaseCdNum::sharedBaseCdNum().getBaseCdNumById(id);
    // The third column says whether the activity has a daily count.
    return {row.cdNumId, row.maxNum, row.value6, row.value8, row.menuTag, row.value11};
}

// A counter without a record reads as a default playerCdNum. The id is cut to 8 bits for the
// lookup, as it is in the requests, so counter ids have to stay at 255 or below: 300 would find
// the record of 44.
playerCdNum recordOf(uint32_t id) {
    const auto& counters = player().getPlayerCdNumMap();
    const auto found = counters.find(static_cast<uint8_t>(id));
    return found == counters.end() ? playerCdNum{} : found->second;
}

engine::Ref<engine::Sprite> lightBlue() {
    auto glow = engine::Sprite::create();
    glow->setAnchor({0.5, 0.5});
    glow->setScale(1.5);
    glow->runAction(AnimationManager::sharedAnimationManager().getAni("lightblue", true));
    return glow;
}

// Works like holdPriority() with a resting value: the node is left at `left`, not at its earlier
// priority. The weak reference matters because the activity list replaces its table when the
// category changes, while the undo for the old table is still queued; once that table is gone, its
// undo does nothing.
void withPriority(StageScope& stage, engine::TouchNode* node, int priority, int left) {
    if (!node) return;
    node->setTouchPriority(priority);
    stage.onLeave([weak = engine::Weak<engine::TouchNode>(node), left] {
        if (weak) weak->setTouchPriority(left);
    });
}

}  // namespace

// ---- the category bar ----

engine::Ref<AssistantTopTableViewDelegate> AssistantTopTableViewDelegate::create() {
    auto bar = engine::make<AssistantTopTableViewDelegate>();
    // The data has to come first, since initTableView() reloads the table at once and takes the
    // page number from the size of mCategories.
    bar->initTableViewData();
    bar->initTableView();
    return bar;
}

void AssistantTopTableViewDelegate::initTableViewData() {
    // The position in this vector is the cell index: tableCellAtIndex() and tableCellTouched()
    // both turn an index into a category id through it.
    mCategories.clear();
    for (const auto& [id, row] : tables::BaseCdNumTypeDetail::sharedBaseCdNumTypeDetail().getBaseCdNumTypeDetail())
        mCategories.push_back(row.cdNumTypeDetailId);
}

void AssistantTopTableViewDelegate::initTableView() {
    if (mTable) mTable->removeFromParent();
    mTable = TableViewExt::create(this, {engine::winSize().width, kBarHeight});
    mTable->setDirection(engine::ScrollView::Direction::Horizontal);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    mTable->setCellSize(kCellSize);
    addChild(mTable);
    mTable->reloadData();
    mTable->setTableViewName(kTableName);
    mTable->setPageNum(static_cast<uint16_t>(mCategories.size()));
}

engine::Ref<engine::TableViewCell> AssistantTopTableViewDelegate::tableCellAtIndex(engine::TableView& table,
                                                                                   int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // A recycled cell still carries the tab of its former index, so it is emptied before a new one
    // is built. An index out of range gives back the empty cell.
    cell->removeAllChildren();
    if (index < 0 || index >= static_cast<int>(mCategories.size())) return cell;
    if (auto tab = AssistantTopCell::createSelf(cell, true)) {
        tab->setPosition(kCellSize.width / 2, kCellSize.height / 2);
        tab->set(static_cast<uint8_t>(mCategories[static_cast<size_t>(index)]));
    }
    return cell;
}

void AssistantTopTableViewDelegate::refresh() {
    initTableViewData();
    // The reload keeps the offset.
    if (mTable) mTable->reloadData();
}

void AssistantTopTableViewDelegate::onEnter() {
    stage().observe(SCmd241::kNotification, [this] { refresh(); });
    stage().observe(SCmd242::kNotification, [this] { refresh(); });
    withPriority(stage(), mTable, kListPriority, 10);
    engine::Node* container = mTable ? mTable->container() : nullptr;
    // The mark is a child of the container, so it scrolls along with the tabs. It starts on the
    // first tab; a later stay that still finds its tag leaves it where the last tap put it.
    if (container && !container->childByTag(kHighlightTag)) {
        auto mark = engine::Sprite::createWithSpriteFrameName("icon/click_effect.png");
        const engine::Rect first = mTable->cellRect(0);
        mark->setPosition(first.origin.x + kCellSize.width / 2, first.origin.y + kCellSize.height / 2);
        fixContentScale(*mark, 1);
        container->addChild(mark, kHighlightTag, kHighlightTag);
    }
}

void AssistantTopTableViewDelegate::tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) {
    AudioManager::sharedAudioManager().buttonEffect();
    int index = -1;
    // The table hands over a cell without its index, so the index is found by comparing addresses.
    // If no cell matches, it stays -1 and the tap ends after its sound.
    for (int i = 0; i < table.cellCount(); ++i) {
        if (table.cellAtIndex(i) == &cell) index = i;
    }
    if (index < 0 || index >= static_cast<int>(mCategories.size())) return;
    mTapped = index;
    // The id is posted, not the index, because the activity list looks its category up by id. The
    // payload is an int, the type that the list's handler takes.
    engine::post(assistant::kClickTop, static_cast<int>(mCategories[static_cast<size_t>(index)]));
    if (engine::Node* mark = mTable->container()->childByTag(kHighlightTag)) {
        const engine::Rect rect = mTable->cellRect(index);
        mark->setPosition(rect.origin.x + kCellSize.width / 2, rect.origin.y + kCellSize.height / 2);
    }
}

// ---- an activity ----

engine::Ref<AssistantCell> AssistantCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AssistantCell>("AssistantCell.ccbi", parent, add);
}

void AssistantCell::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mName", mName);
    parts.member("mNum", mNum);
    parts.member("mDian", mDian);
    parts.member("mDot", mDot);
    parts.member("mGong", mGong);
    parts.member("mKe", mKe);
    parts.member("mDone", mDone);
    parts.member("mSprite", mSprite);
    parts.member("mUnopen", mUnopen);
    parts.handler("onGoToMenu", &AssistantCell::onGoToMenu);
    // No member is bound to the button itself: actionPicture() finds it in mMenu by this tag.
    parts.child<engine::MenuItemImage>("mMenu", {kActionTag});
}

void AssistantCell::actionPicture(const char* picture) {
    auto* item = mMenu ? mMenu->childByTag<engine::MenuItemImage>(kActionTag) : nullptr;
    if (!item) return;
    const std::string_view file = picture;
    // Being a string_view, `file` is compared by its text and not by address, so a caller may pass
    // a literal equal to one of the constants. A path other than the go-to and buy pictures gets
    // the claim caption.
    const std::string_view caption = file == kGoToPicture ? "前往" : file == kBuyPicture ? "购买" : "领取";
    engine::Label* label = nullptr;
    // The last label among the button's children is the one used. A button without a label keeps
    // its look when the picture file is missing.
    for (const auto& child : item->children()) {
        if (auto* found = dynamic_cast<engine::Label*>(child.get())) label = found;
    }
    // The button's picture with its word on it, where the pack has one; else the layout's button with the word.
    if (engine::fileUtils().isFileExist(file)) {
        item->setNormalSpriteFrame(file);
        if (label) label->setVisible(false);
    } else if (label) {
        label->setString(caption);
        label->setVisible(true);
    }
}

// Fills the whole row and may run again on a row that is already showing, as refillTapped() does.
// Each state therefore sets what it hides as well as what it shows, and the name's text and height
// are set anew every time.
void AssistantCell::set(uint32_t counterId) {
    using assistant::RowState;
    const tables::baseCdNum& row = tables::BaseCdNum::sharedBaseCdNum().getBaseCdNumById(counterId);
    const playerCdNum record = recordOf(counterId);
    const bool opened = player().isFuncOpened(row.value8);
    // Only the PrizeDue case sets this. Without the reset, a row refilled after its prize was
    // claimed would go on sending CCmd242.
    mClaimable = false;
    if (mMenu) mMenu->setTouchPriority(kMenuPriority);
    if (mName) mName->setString(row.cdNumName);
    if (mNum) mNum->setString(formatText("%d/%d", record.usedNum, record.maxNum));
    // A maximum of 0 means that there is no count to show: such a row gets the go-to picture
    // whatever value11 says, and skips the switch over the states below.
    const bool counted = row.maxNum != 0;
    actionPicture(!counted || row.value11 == assistant::kGoTo ? "textbtn/qianwang.png"
                  : row.value11 == assistant::kBuy            ? "textbtn/goumai.png"
                                                              : "textbtn/lingqux.png");
    const auto show = [](std::initializer_list<engine::Node*> nodes, bool shown) {
        for (engine::Node* node : nodes) {
            if (node) node->setVisible(shown);
        }
    };
    const auto paint = [](std::initializer_list<engine::Node*> nodes, engine::Color color) {
        for (engine::Node* node : nodes) {
            if (node) node->setColor(color);
        }
    };
    const std::string lockedText =
        formatText(kLocked, tables::BaseFun::sharedBaseFun().getBaseFunById(row.value8).openLevel);
    const RowState state = assistant::rowState(rowOf(counterId), record, opened);
    if (!counted) {
        // With the count and reward hidden, the name stands alone and moves from height 35 to 28.
        // Counted rows set it back to 35, except when locked.
        if (mName) mName->setPositionY(kNameAloneY);
        show({mNum, mGong, mDian, mDot, mKe, mDone}, false);
        show({mUnopen}, !opened);
        show({mMenu}, opened);
        paint({mName}, opened ? assistant::kActive : assistant::kInactive);
        if (!opened && mName) mName->setString(lockedText);
    } else {
        if (mName) mName->setPositionY(kNameY);
        // Shown for every counted row before the switch; Locked is the one state that hides them
        // again, so the other cases need not mention them.
        show({mNum, mGong, mDian, mDot}, true);
        switch (state) {
            case RowState::Locked:
                show({mUnopen}, true);
                show({mDone, mMenu, mKe, mNum, mGong, mDian, mDot}, false);
                if (mName) {
                    mName->setPositionY(kNameAloneY);
                    mName->setString(lockedText);
                }
                paint({mName, mNum, mGong, mDian, mDot}, assistant::kInactive);
                break;
            case RowState::InProgress:
                show({mUnopen, mDone}, false);
                show({mMenu}, true);
                paint({mName, mNum}, assistant::kActive);
                paint({mGong, mDian, mDot}, assistant::kInactive);
                // In a claim row the note stands right behind the name, whose text is already set,
                // so its width is final. A name at x 20 that is 60 wide puts the note at 80, which
                // is the end of the text when the name is anchored at its left edge.
                show({mKe}, row.value11 == assistant::kClaim);
                if (row.value11 == assistant::kClaim && mKe && mName) {
                    mKe->setString(kClaimable);
                    mKe->setPosition(mName->position().x + mName->contentSize().width, mName->position().y);
                }
                break;
            // The colours swap here: the name and count turn inactive while the reward turns
            // active, and the note moves behind the reward.
            case RowState::PrizeDue:
                show({mUnopen, mDone}, false);
                show({mMenu, mKe}, true);
                paint({mName, mNum}, assistant::kInactive);
                paint({mGong, mDian, mDot}, assistant::kActive);
                if (mKe && mGong) {
                    mKe->setString(kClaimable);
                    mKe->setPosition(mGong->position().x + mGong->contentSize().width, mGong->position().y);
                }
                // Replaces the picture chosen from value11 above, because a press now claims the
                // prize instead of doing what the row otherwise does.
                actionPicture(kClaimPicture);
                mClaimable = true;
                break;
            // A row that has a maximum but that rowState() calls not counted is drawn as done too,
            // without a button.
            case RowState::Finished:
            case RowState::NotCounted:
                show({mUnopen, mMenu, mKe}, false);
                show({mDone}, true);
                paint({mName, mNum, mGong, mDian, mDot}, assistant::kInactive);
                break;
        }
    }
    // onGoToMenu() acts on these copies and does not read the static table again, so they have to
    // be set on every fill.
    mMenuId = row.menuTag;
    // value10 serves twice: as the id that a buy row posts, and as the id of the menu entry whose
    // icon the row shows.
    mPropId = row.value10;
    mFunType = row.value11;
    mCdNumId = row.cdNumId;
    const std::string& icon = tables::BaseMenu::sharedBaseMenu().getBaseMenuById(row.value10).icon;
    if (mSprite) mSprite->setVisible(!icon.empty());
    if (!icon.empty()) props::showPicture(mSprite, icon);
    // Worked out from the static row's maximum and value4; how often the player has used the
    // activity does not enter into it.
    if (mDian) mDian->setString(formatText("%d", FormulaUtils::getCountryMoneyPrize(record.maxNum, row.value4)));
}

void AssistantCell::onGoToMenu(engine::Node*) {
    // The cell lies in the list's table: cell, container, table, list.
    engine::Node* up = parent();
    for (int level = 0; level < 3 && up; ++level) up = up->parent();
    // Tells the list which row was pressed, so that refillTapped() can redraw that one when the
    // reply comes. For a row that lies elsewhere the cast gives null, and the press goes on
    // without it.
    if (auto* list = dynamic_cast<AssistantTableViewDelegate*>(up)) list->setNum(mRow);
    AudioManager::sharedAudioManager().buttonEffect();
    // A due prize goes before the row's own function, so a go-to or buy row claims here as well
    // and does nothing else on that press.
    if (mClaimable) {
        CCmd242 request;
        request.cdNumId = static_cast<uint8_t>(mCdNumId);
        request.execute();
        return;
    }
    engine::Scene* scene = engine::director().runningScene();
    SceneManager& scenes = SceneManager::sharedSceneManager();
    switch (mFunType) {
        case assistant::kGoTo:
            if (scene && scene->childByTag(kCleanUpTag)) scene->removeChildByTag(kCleanUpTag);
            if (mMenuId == kPaodingMenu) scenes.setPaodingId(2);
            if (mMenuId == kAllianceMenu) {
                if (player().getPlayerRole().allianceId != 0) {
                    scenes.setAllianceId(2);
                    scenes.runScene(kAllianceScene, true);
                } else if (auto box = MessageBoxLayer::createSelf(scene, true)) {
                    box->initWithTipId(kNoAllianceTip);
                }
            }
            scenes.runMenu(mMenuId);
            break;
        case assistant::kBuy:
            // Id 101 and up is posted as it is. Id 100 and below is first turned into a resource
            // letter, and one that has no letter posts nothing.
            if (mPropId > kLastResourceId) {
                engine::post(kPropBuy, mPropId);
            } else if (const std::string_view letter = assistant::resourceLetter(mPropId); !letter.empty()) {
                // The gold-buy dialog asks for a resource letter, not the row's number.
                engine::post(kResourceBuy, std::string(letter));
            }
            break;
        case assistant::kClaim: {
            CCmd241 request;
            request.cdNumId = static_cast<uint8_t>(mCdNumId);
            request.execute();
            break;
        }
        default:
            break;
    }
}

// ---- the activity list ----

engine::Ref<AssistantTableViewDelegate> AssistantTableViewDelegate::create() {
    auto list = engine::make<AssistantTableViewDelegate>();
    list->initTableViewData();
    list->initTableView();
    return list;
}

// mCounters is in drawing order, so a row index has meaning only for the list made here. After
// this call the table must be rebuilt or reloaded, as create(), change() and onBack242() do.
void AssistantTableViewDelegate::initTableViewData() {
    const auto& category =
        tables::BaseCdNumTypeDetail::sharedBaseCdNumTypeDetail().getBaseCdNumTypeDetailById(mCategory);
    mCounters = assistant::orderedCounters(category.cdNumIds, rowOf, player().getPlayerCdNumMap(),
                                           [](uint16_t funId) { return player().isFuncOpened(funId); });
}

void AssistantTableViewDelegate::initTableView() {
    if (mTable) mTable->removeFromParent();
    const engine::Size window = engine::winSize();
    // kBelowLists is 50 + 60 = 110, so a window 480 high leaves 370 for the table.
    mTable = TableViewExt::create(this, {window.width, window.height - kBelowLists});
    addTopDownTable(*this, *mTable, this);
    mTable->setTableViewName(kTableName);
    mTable->setPageNum(static_cast<uint16_t>(mCounters.size()));
    // A table made during a stay needs its priority at once, since onEnter() has already run. From
    // create() the list is not on the stage yet: taking something then would make StageScope
    // complain, and onEnter() does it later.
    if (isOnStage()) withPriority(stage(), mTable, kListPriority, 10);
}

engine::Size AssistantTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int) {
    return {engine::winSize().width, kRowHeight};
}

engine::Ref<engine::TableViewCell> AssistantTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    cell->removeAllChildren();
    if (index < 0 || index >= static_cast<int>(mCounters.size())) return cell;
    if (auto row = AssistantCell::createSelf(cell, true)) {
        // The row keeps its index so that a press can pass it to setNum().
        row->setRow(index);
        row->set(mCounters[static_cast<size_t>(index)]);
    }
    return cell;
}

// Works on its own copy of the ids, so the caller's vector keeps its order.
std::vector<uint32_t> AssistantTableViewDelegate::changeOrder(std::vector<uint32_t> counterIds) const {
    assistant::changeOrder(counterIds, rowOf);
    return counterIds;
}

void AssistantTableViewDelegate::change(int categoryId) {
    // The order matters: initTableViewData() reads mCategory, and initTableView() sizes the new
    // table by the mCounters that it made.
    mCategory = categoryId;
    initTableViewData();
    initTableView();
}

void AssistantTableViewDelegate::refillTapped() {
    // mNum is not reset when the category changes, so it may lie past the end of a shorter list:
    // after a press on row 7, a category of 5 activities stops here. If it is still in range, the
    // row is merely drawn again with its own data.
    if (!mTable || mNum < 0 || mNum >= static_cast<int>(mCounters.size())) return;
    engine::TableViewCell* cell = mTable->cellAtIndex(mNum);
    // A row that has no cell now needs no work, because tableCellAtIndex() reads the current
    // records when it builds the cell.
    if (!cell) return;
    for (const auto& child : cell->children()) {
        if (auto* row = dynamic_cast<AssistantCell*>(child.get())) row->set(mCounters[static_cast<size_t>(mNum)]);
    }
}

void AssistantTableViewDelegate::onBack241(const SCmd241&) {
    // The pressed row is redrawn where it stands, without sorting. Its new state can move it only
    // when onBack242() or a change of category works out the order again.
    refillTapped();
}

void AssistantTableViewDelegate::onBack242(const SCmd242&) {
    initTableViewData();
    // The reload keeps the offset.
    if (mTable) mTable->reloadData();
}

void AssistantTableViewDelegate::onBack264(const SCmd264&) {
    refillTapped();
}

void AssistantTableViewDelegate::onBack122(const SCmd122&) {
    refillTapped();
}

void AssistantTableViewDelegate::onEnter() {
    stage().observe(&AssistantTableViewDelegate::onBack241, this);
    stage().observe(&AssistantTableViewDelegate::onBack242, this);
    stage().observe(&AssistantTableViewDelegate::onBack264, this);
    stage().observe(&AssistantTableViewDelegate::onBack122, this);
    stage().observe(assistant::kClickTop, [this](int categoryId) { change(categoryId); });
    // The table was made in create(), before there was a stage, so its priority is taken here at
    // the start of each stay.
    withPriority(stage(), mTable, kListPriority, 10);
}

// ---- the popup ----

engine::Ref<AssistantLayer> AssistantLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AssistantLayer>("AssistantLayer.ccbi", parent, add);
}

void AssistantLayer::parts(LayoutParts& parts) {
    parts.member("mBottomTable", mBottomTable);
    parts.member("mTopTable", mTopTable);
    parts.member("mMenu", mMenu);
    parts.handler("close", &AssistantLayer::close);
    parts.handler("goal", &AssistantLayer::goal);
    parts.handler("onRemove", &AssistantLayer::onRemove);
    parts.child("mMenu", {kGoalButtonTag});
    parts.child("", {kBackgroundTag, kFlippedTag});
    parts.child("", {kBackgroundTag, kScaledTag});
    parts.child<BubbleNode>("", {kAssistantBubbleTag});
    parts.child<BubbleNode>("", {kGoalBubbleTag});
}

void AssistantLayer::onLayoutLoaded() {
    engine::Node* background = childByTag(kBackgroundTag);
    if (!background) return;
    const ContentScaleFactors factors = contentScaleFactors();
    if (engine::Node* flipped = background->childByTag(kFlippedTag)) {
        flipped->setScaleX(factors.width);
        // The minus sign turns the picture upside down while it keeps its scaled size: a height
        // factor of 1.2 becomes -1.2.
        flipped->setScaleY(-factors.height);
    }
    if (engine::Node* scaled = background->childByTag(kScaledTag)) fixContentScale(*scaled, 1);
}

void AssistantLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mGoal = GoalNode::createSelf(this, true);
    // The page is built ahead and taken off again at once, so it stays out of sight until goal()
    // adds it.
    if (mGoal) mGoal->removeFromParent(false);
    if (engine::Node* button = mMenu ? mMenu->childByTag(kGoalButtonTag) : nullptr) {
        auto glow = lightBlue();
        // Half of the button's size is its middle in its own coordinates, and as a child the glow
        // moves with the button.
        glow->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
        button->addChild(glow);
    }
}

void AssistantLayer::onEnter() {
    Screen::onEnter();
    // The popup can enter the stage more than once, because close() keeps it when it is a page of
    // the country scene. The tag check stops a second stay from laying another list over the
    // first; the same holds for the bottom list.
    if (mTopTable && !mTopTable->childByTag(assistant::kListTag))
        mTopTable->addChild(AssistantTopTableViewDelegate::create(), 1, assistant::kListTag);
    if (mBottomTable && !mBottomTable->childByTag(assistant::kListTag))
        mBottomTable->addChild(AssistantTableViewDelegate::create(), 1, assistant::kListTag);
    stage().touches(this, kTouchPriority, true);
    withPriority(stage(), mMenu, kMenuPriority, 10);
    if (auto* bubble = childByTag<BubbleNode>(kAssistantBubbleTag)) bubble->setFunName("assistant");
    if (auto* bubble = childByTag<BubbleNode>(kGoalBubbleTag)) bubble->setFunName("goal");
}

void AssistantLayer::goal(engine::Node*) {
    // A second press while the page is showing adds nothing, since the page has a parent by then;
    // only the sound plays again.
    if (mGoal && !mGoal->parent()) addChild(mGoal, 0);
    AudioManager::sharedAudioManager().buttonEffect();
}

void AssistantLayer::close(engine::Node*) {
    // A page of the country scene leaves the stage and is kept for when it is chosen again.
    if (dynamic_cast<CountryScene*>(parent())) {
        removeFromParent(false);
        return;
    }
    removeFromParent();
}

// parts() binds this and close() under separate handler names, so a layout may use either for the
// same way out.
void AssistantLayer::onRemove(engine::Node* sender) {
    close(sender);
}
