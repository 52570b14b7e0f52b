/*
 * Shows the goals with the player's progress, as a popup for one goal and as a page with a
 * sideways list of them all. Both join the rows of the goal table with the player's records by
 * goal id and hand the result to GoalWinLayer, the panel that draws one goal and sends CCmd401 for
 * its prize. When SCmd400 arrives, the popup and the page read the player's records again.
 * GoalLayer::test finds the goal that comes next, which the popup uses to go on after a claim.
 */
#include "views/country/GoalLayer.h"

#include <json/reader.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/requests/Activities.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"
#include "views/common/RichLabel.h"
#include "views/common/RubyNode.h"
#include "views/country/AssistantLayer.h"
#include "views/menu/CircleMenuNode.h"

namespace {

constexpr char kFrameGroup[] = "frame";
constexpr char kFillGoalPanel[] = "FILLGOALWINLAYERDATA";
constexpr char kDescriptionIndent[] = "    ";
constexpr float kPrizeFontSize = 10;
constexpr float kPrizeLineHeight = 14;
constexpr int kAssistantBubbleTag = 2;
constexpr int kGoalBubbleTag = 3;
/// White, on the dark strip that the panel lays under the prize line.
constexpr engine::Color kPrizeColor{255, 255, 255};

Player& player() {
    return *Player::sharedPlayer();
}

// Returns null when the player has no record of the goal. The result points to one static copy
// shared by all calls, so the next call that finds a record overwrites it; copy the record to keep
// it, as GoalWinLayer::fillData does.
const playerGoal* recordOf(uint32_t goalId) {
    static playerGoal found;
    for (const playerGoal& record : player().getPlayerGoalRow()) {
        if (record.goalId == goalId) {
            found = record;
            return &found;
        }
    }
    return nullptr;
}

/// The goal rows in ascending id that the current goal is looked for in: the cache, the whole table when it is empty.
const tables::BaseGoal::Map& goalRows() {
    auto& table = tables::BaseGoal::sharedBaseGoal();
    // A cache with some rows in it is taken as it stands; initTableViewData asks for the whole
    // table instead.
    return table.getBaseGoalMap().empty() ? table.getBaseGoal() : table.getBaseGoalMap();
}

engine::Ref<engine::Sprite> lightBlue() {
    auto glow = engine::Sprite::create();
    glow->setAnchor({0.5, 0.5});
    glow->setScale(1.5);
    glow->runAction(AnimationManager::sharedAnimationManager().getAni("lightblue", true));
    return glow;
}

}  // namespace

// ---- the rules ----

namespace goals {

// Flattens the prize object into at most kPrizeSlots icons. Under "p" lie prop ids with their
// counts; every other key is itself the prize's letter. So {"g": 500, "p": {"1001": 2}} gives
// letter g with count 500, then an empty letter with prop 1001 and count 2. The empty letter is
// what tells fillRow to draw a prop.
std::vector<PrizeIcon> prizeIcons(const Json::Value& prizes) {
    std::vector<PrizeIcon> icons;
    if (!prizes.isObject()) return icons;
    for (const std::string& key : prizes.getMemberNames()) {
        const Json::Value& value = prizes[key];
        if (key == "p") {
            // A "p" that is not an object is passed over, and the keys after it still count.
            if (!value.isObject()) continue;
            for (const std::string& prop : value.getMemberNames()) {
                if (icons.size() >= kPrizeSlots) return icons;
                icons.push_back({"", static_cast<uint32_t>(std::strtoul(prop.c_str(), nullptr, 10)),
                                 tables::jsonUInt(value[prop], "base_goal text4")});
            }
        } else {
            if (icons.size() >= kPrizeSlots) return icons;
            icons.push_back({key, 0, tables::jsonUInt(value, "base_goal text4")});
        }
    }
    return icons;
}

// Finds the first goal whose prize is waiting and gives its page, counted from 1. With rows 5, 6
// and 7 and only goal 6 reached, the result is 2. Page 1 is also the answer when none is reached
// or there are no rows, so the caller may subtract 1 without going below 0.
int firstPage(const std::vector<tables::baseGoal>& rows, const std::map<uint32_t, playerGoal>& records) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto found = records.find(rows[i].goalId);
        if (found != records.end() && found->second.goalState == kReached) return static_cast<int>(i) + 1;
    }
    return 1;
}

}  // namespace goals

// ---- the panel ----

engine::Ref<GoalWinLayer> GoalWinLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GoalWinLayer>("GoalWinLayer.ccbi", parent, add);
}

void GoalWinLayer::parts(LayoutParts& parts) {
    parts.member("mGetPirzeButton", mGetPirzeButton);
    parts.member("mDescTitleLabelTTF", mDescTitleLabelTTF);
    parts.member("mInfoLabelTTF", mInfoLabelTTF);
    parts.member("mKaiqiLabelTTF", mKaiqiLabelTTF);
    parts.member("mPrizeDescLabelTTF", mPrizeDescLabelTTF);
    parts.member("mPrizeTitleLabelTTF", mPrizeTitleLabelTTF);
    parts.member("mProcessLabelTTF", mProcessLabelTTF);
    parts.member("mWeiKaiqiLabelTTF", mWeiKaiqiLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mFunSprite", mFunSprite);
    parts.handler("prize", &GoalWinLayer::prize);
    parts.handler("close", &GoalWinLayer::close);
    parts.child<RubyNode>("", {goals::kFirstPrizeSlot});
    parts.child<RubyNode>("", {goals::kFirstPrizeSlot + 1});
}

void GoalWinLayer::onEnter() {
    Screen::onEnter();
    // The cast to the common base lets one loop treat the menu and the button alike. Each is held
    // weakly by its leave callback, as it may be gone by then.
    for (engine::TouchNode* node :
         {static_cast<engine::TouchNode*>(mMenu.get()), static_cast<engine::TouchNode*>(mGetPirzeButton.get())}) {
        if (!node) continue;
        node->setTouchPriority(kMenuPriority);
        stage().onLeave([weak = engine::Weak<engine::TouchNode>(node)] {
            if (weak) weak->setTouchPriority(10);
        });
    }
}

void GoalWinLayer::fillRow(const tables::baseGoal& row, uint32_t progress) {
    // This one id picks both the icon, through the menu table, and which of the two labels shows,
    // through isFuncOpened.
    const uint16_t function = row.value7;
    const auto& menu = tables::BaseMenu::sharedBaseMenu().getBaseMenuById(function);
    // The menu's icon: a frame of a loaded sheet, else the loose picture of that name.
    if (mFunSprite && !menu.icon.empty()) {
        if (engine::spriteFrameCache().findSpriteFrame(menu.icon)) {
            mFunSprite->initWithSpriteFrameName(menu.icon);
        } else {
            mFunSprite->initWithFile(menu.icon);
        }
    }
    if (mDescTitleLabelTTF) mDescTitleLabelTTF->setString(row.goalName);
    if (mInfoLabelTTF) mInfoLabelTTF->setString(kDescriptionIndent + row.text2);
    const bool open = player().isFuncOpened(function);
    if (mKaiqiLabelTTF) mKaiqiLabelTTF->setVisible(open);
    if (mWeiKaiqiLabelTTF) mWeiKaiqiLabelTTF->setVisible(!open);
    if (mPrizeDescLabelTTF) {
        // The label serves as a holder: its own text is blanked and the rich text becomes its
        // child, starting at its top edge. The children are removed first because a panel can be
        // filled more than once, and the texts would pile up.
        mPrizeDescLabelTTF->setString(" ");
        mPrizeDescLabelTTF->removeAllChildren();
        auto text = RichLabel::createWithSize(mPrizeDescLabelTTF->contentSize().width, kPrizeFontSize, kPrizeColor,
                                              kPrizeLineHeight);
        // The prize text is the table's format: filled by the checked formatter, never used as a format raw.
        text->appendChild(formatText(row.text3, row.targetNum, progress));
        text->setPosition(0, mPrizeDescLabelTTF->contentSize().height);
        mPrizeDescLabelTTF->addChild(text);
    }
    // Hides every slot before filling, so that a goal with one prize does not keep the second icon
    // of the goal shown before.
    for (int slot = 0; slot < goals::kPrizeSlots; ++slot) {
        if (engine::Node* icon = childByTag(goals::kFirstPrizeSlot + slot)) icon->setVisible(false);
    }
    Json::Value prizes;
    Json::Reader().parse(row.text4, prizes);
    // Text that does not yield an object gives no icons, and the slots stay hidden.
    const std::vector<goals::PrizeIcon> icons = goals::prizeIcons(prizes);
    for (size_t i = 0; i < icons.size(); ++i) {
        auto* slot = childByTag<RubyNode>(goals::kFirstPrizeSlot + static_cast<int>(i));
        if (!slot) continue;
        if (icons[i].letter.empty()) {
            slot->initData(icons[i].propId, icons[i].count);
        } else {
            slot->initData(icons[i].letter, icons[i].count);
        }
        slot->run("normal_add_bg");
        slot->setVisible(true);
    }
}

// Fills the panel for a goal without a record: progress is 0, so a target of 10 reads "(0/10)",
// and the prize button is hidden. The stored record is cleared before anything else, so that
// prize() cannot send the record of an earlier goal. An id of 0 hides the whole panel.
void GoalWinLayer::fillData(uint32_t goalId) {
    mRecord = {};
    if (goalId == 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const auto& row = tables::BaseGoal::sharedBaseGoal().getBaseGoalById(goalId);
    fillRow(row, 0);
    if (mProcessLabelTTF) {
        mProcessLabelTTF->setString(formatText("(0/%d)", row.targetNum));
        mProcessLabelTTF->setColor(kBelow);
    }
    if (mGetPirzeButton) mGetPirzeButton->setVisible(false);
}

// Fills the panel from a record and keeps a copy of it for prize(). The other overload may have
// hidden the panel, hence the call to show it.
void GoalWinLayer::fillData(const playerGoal& record) {
    mRecord = record;
    setVisible(true);
    const auto& row = tables::BaseGoal::sharedBaseGoal().getBaseGoalById(record.goalId);
    fillRow(row, record.progress);
    if (mProcessLabelTTF) {
        mProcessLabelTTF->setString(formatText("(%d/%d)", record.progress, row.targetNum));
        // The colour follows the numbers: with a target of 10, 3 is drawn in kBelow and 10 in
        // kReachedColor. The button below follows the record's state instead, so a claimed goal
        // keeps the reached colour but has no button.
        mProcessLabelTTF->setColor(record.progress < row.targetNum ? kBelow : kReachedColor);
    }
    if (mGetPirzeButton) mGetPirzeButton->setVisible(record.goalState == goals::kReached);
}

// Does nothing after a fill by bare id, as the record is then empty. The request names the
// player's record by playerGoalId, not the goal by goalId. The panel itself is left as it is; the
// popup and the page catch up when SCmd400 arrives.
void GoalWinLayer::prize(engine::Node*) {
    if (mRecord.goalId == 0) return;
    CCmd401 request;
    request.playerGoalId = mRecord.playerGoalId;
    request.execute();
}

void GoalWinLayer::close(engine::Node*) {
    engine::Node* holder = parent();
    // Inside the goal list the panel's holder is a live cell of the list: closing there does nothing.
    if (!holder || dynamic_cast<GoalTableViewCell*>(holder)) return;
    // Takes out the parent, not just the panel, so the popup around it closes as a whole. The
    // panel may go with it, so nothing may touch its members after this line.
    holder->removeFromParent();
}

// ---- the popup ----

engine::Ref<GoalLayer> GoalLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GoalLayer>("GoalLayer.ccbi", parent, add);
}

void GoalLayer::parts(LayoutParts& parts) {
    parts.member("mGoalWinLayer", mGoalWinLayer);
}

// Returns the id of the next goal whether or not a popup is shown; 0 means that none is left, and
// then no popup opens.
uint32_t GoalLayer::test(bool show) {
    uint32_t state = 0;
    const uint32_t goalId = test(state, false);
    if (show && goalId != 0) {
        if (auto popup = createSelf(engine::director().runningScene(), true)) popup->fillData(goalId);
    }
    return goalId;
}

// Walks the goals in ascending id and stops at the first one not yet claimed. A goal without a
// record counts as such, with state 0: if goal 1 is claimed and goal 2 has no record, the result
// is 2 and the state 0. When all are claimed it returns 0 and leaves the state as the caller set
// it.
uint32_t GoalLayer::test(uint32_t& state, bool) {
    std::map<uint32_t, uint32_t> states;
    for (const playerGoal& record : player().getPlayerGoalRow()) states[record.goalId] = record.goalState;
    for (const auto& [id, row] : goalRows()) {
        const auto found = states.find(row.goalId);
        if (found == states.end()) {
            state = 0;
            return row.goalId;
        }
        if (found->second != goals::kClaimed) {
            state = found->second;
            return row.goalId;
        }
    }
    return 0;
}

void GoalLayer::onEnter() {
    Screen::onEnter();
    stage().touches(this, kTouchPriority, true);
    stage().observe(&GoalLayer::onBack400, this);
}

// A touch outside the panel closes the popup. The touch is claimed either way, so the one that
// closes the popup is taken as well.
bool GoalLayer::onTouchBegan(const engine::Touch& touch) {
    if (mGoalWinLayer && !mGoalWinLayer->containsWorldPoint(touch.location)) removeFromParent();
    return true;
}

void GoalLayer::fillData(uint32_t goalId) {
    // Stored even when the panel is missing or the goal has no record yet, since onBack400 looks
    // the goal up again by this id.
    mGoalId = goalId;
    if (!mGoalWinLayer) return;
    if (const playerGoal* record = recordOf(goalId)) {
        mGoalWinLayer->fillData(*record);
    } else {
        mGoalWinLayer->fillData(goalId);
    }
}

void GoalLayer::onBack400(const SCmd400&) {
    if (mGoalId == 0) return;
    const playerGoal* record = recordOf(mGoalId);
    // The popup stays until its own goal is claimed; a reply that changes other goals passes by
    // here.
    if (!record || record->goalState != goals::kClaimed) return;
    // Removal may drop the last other reference to the popup, and this one keeps it alive until
    // the method ends.
    engine::Ref<GoalLayer> keep(this);
    removeFromParent();
    test(true);
}

// ---- the list ----

engine::Ref<GoalTableViewDelegate> GoalTableViewDelegate::create() {
    auto list = engine::make<GoalTableViewDelegate>();
    list->initTableViewData();
    return list;
}

// Takes a fresh copy of the records and the rows. It runs when the list is created and again on
// each SCmd400 the page hears, so both containers are emptied first.
void GoalTableViewDelegate::initTableViewData() {
    mRecords.clear();
    mRows.clear();
    for (const playerGoal& record : player().getPlayerGoalRow()) mRecords[record.goalId] = record;
    // Every goal, whatever rows the cache holds so far.
    for (const auto& [id, row] : tables::BaseGoal::sharedBaseGoal().getBaseGoal()) mRows.push_back(row);
    // firstPage counts from 1 and mCurrent from 0.
    mCurrent = goals::firstPage(mRows, mRecords) - 1;
    AnimationManager::sharedAnimationManager().loadAnimations(kFrameGroup);
}

// Builds the table anew, dropping an earlier one. The data must be in place before, since the page
// count and the starting offset come from mRows and mCurrent. On a window 568 high the list moves
// up by (568 - 480) / 2 = 44, from 80 to 124.
void GoalTableViewDelegate::initTableView() {
    if (mTable) mTable->removeFromParent();
    mTable = TableViewExt::create(this, kViewSize);
    mTable->setClipping(false);
    mTable->setDirection(engine::ScrollView::Direction::Horizontal);
    // 80 up on a window 480 high; a taller or shorter window moves it by half the difference, keeping it as far from
    // the window's middle.
    mTable->setPosition(kViewPosition.x, kViewPosition.y + (engine::winSize().height - kDesignHeight) / 2);
    mTable->setTableDelegate(this);
    mTable->setCellSize(kCellSize);
    addChild(mTable);
    // The reload comes before the offset is set, because it pulls an offset that lies past the
    // list's ends back within them.
    mTable->reloadData();
    mTable->setUnscheduleAllSelectorsFlag(true);
    mTable->setTableViewName(kTableName);
    mTable->setPageNum(static_cast<uint16_t>(mRows.size()));
    // The current goal's page stands in the middle of the list, 35 in from its left: for the first and the last goal
    // that is past the list's ends, where the pages snap to as well. Pages count from 1.
    mTable->setContentOffset({kFirstOffset - static_cast<float>(mCurrent) * kCellSize.width, 0}, true);
    // Must name the same page as the offset above. With mCurrent at 2, the offset is 35 less two
    // cell widths and the page index is 3.
    mTable->setPageIndex(static_cast<uint16_t>(mCurrent + 1));
}

engine::Ref<engine::TableViewCell> GoalTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = GoalTableViewCell::create();
    // A reused cell still holds the panel of another goal. It is emptied here and gets a new
    // panel, so nothing of the old goal shows through.
    cell->removeAllChildren();
    if (index < 0 || index >= static_cast<int>(mRows.size())) return cell;
    // The cell is the panel's parent, and that is how GoalWinLayer::close knows that it sits in
    // the list and must not remove its holder.
    auto panel = GoalWinLayer::createSelf(cell, true);
    if (!panel) return cell;
    const uint32_t goalId = mRows[static_cast<size_t>(index)].goalId;
    if (const auto found = mRecords.find(goalId); found != mRecords.end()) {
        panel->fillData(found->second);
    } else {
        panel->fillData(goalId);
    }
    // Needed for the anchor set next to count; only then does the panel's middle, and not its
    // corner, land on the centre of the cell.
    panel->setIgnoresAnchor(false);
    panel->setAnchor({0.5, 0.5});
    panel->setPosition(kCellSize.width / 2, kCellSize.height / 2);
    panel->setTag(kPanelTag);
    return cell;
}

void GoalTableViewDelegate::onEnter() {
    if (!mTable) return;
    mTable->setTouchPriority(kListPriority);
    stage().onLeave([table = engine::Weak<TableViewExt>(mTable)] {
        if (table) table->setTouchPriority(10);
    });
}

// ---- the page ----

engine::Ref<GoalNode> GoalNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<GoalNode>("GoalNode.ccbi", parent, add);
}

void GoalNode::parts(LayoutParts& parts) {
    parts.member("mGoalWinPanel", mGoalWinPanel);
    parts.member("mMenuItemImage", mMenuItemImage);
    parts.handler("onGoal", &GoalNode::onGoal);
    parts.child("", {1, 2});
    parts.child<BubbleNode>("", {kAssistantBubbleTag});
    parts.child<BubbleNode>("", {kGoalBubbleTag});
}

// The list is built here rather than in the layout. Its data is loaded by create(), which
// therefore has to come before initTableView.
void GoalNode::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mList = GoalTableViewDelegate::create();
    addChild(mList, kListZ);
    mList->initTableView();
    mList->setVisible(true);
    mList->setPosition(kListPosition);
    if (mGoalWinPanel) mGoalWinPanel->setVisible(false);
    // Tag 2 is used on two levels: this one lies under the child with tag 1, while the assistant's
    // bubble is a direct child of the page with tag 2.
    if (engine::Node* holder = childByTag(1) ? childByTag(1)->childByTag(2) : nullptr) {
        auto glow = lightBlue();
        glow->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
        holder->addChild(glow);
    }
}

void GoalNode::onEnter() {
    Screen::onEnter();
    stage().observe(&GoalNode::onBack400, this);
    stage().observe(kFillGoalPanel, [] {});
    stage().touches(this, kTouchPriority, true);
    if (auto* bubble = childByTag<BubbleNode>(kAssistantBubbleTag)) bubble->setFunName("assistant");
    if (auto* bubble = childByTag<BubbleNode>(kGoalBubbleTag)) bubble->setFunName("goal");
    // The menu has no member of its own and is reached through its item. On leaving it is set to
    // 100, not to the 10 that the panel and the list use.
    if (auto* menu = mMenuItemImage ? dynamic_cast<engine::Menu*>(mMenuItemImage->parent()) : nullptr) {
        menu->setTouchPriority(kTouchPriority);
        stage().onLeave([weak = engine::Weak<engine::Menu>(menu)] {
            if (weak) weak->setTouchPriority(100);
        });
    }
}

void GoalNode::onBack400(const SCmd400&) {
    if (!mList) return;
    // The data is renewed before the reload, since the cells built then read it. mCurrent is
    // worked out again too, but the table is not moved to it.
    mList->initTableViewData();
    TableViewExt* table = mList->getTableView();
    if (!table) return;
    // The reload would pull an offset past the list's ends back within them: the page the player looks at stays.
    const engine::Vec2 offset = table->contentOffset();
    table->reloadData();
    table->setContentOffset(offset, true);
}

void GoalNode::onGoal(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Holds the page through its own removal, as the parent may have the last other reference.
    engine::Ref<GoalNode> keep(this);
    engine::Node* holder = parent();
    if (!holder) return;
    // Tag 0 closes what holds the page (the assistant; a scene is no one's child and stays); otherwise the page itself
    // is only taken out, and its owner keeps it for later.
    if (sender && sender->tag() == 0) {
        if (auto* assistant = dynamic_cast<AssistantLayer*>(holder)) {
            assistant->close(sender);
        } else {
            holder->removeFromParent();
        }
        return;
    }
    // Taken out without cleanup, so that CountryScene::setCurLayer can add the same page again
    // when its item is next chosen. A call without a sender ends here as well.
    removeFromParent(false);
}
