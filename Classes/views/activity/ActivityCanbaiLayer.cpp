/*
 * Runs the worship screen as one panel that swaps a prop list for a details view, passing data
 * between its pieces through Player and named events. A row's button either posts the prop id on
 * kCellEvent or, after a question, opens the friend picker, which posts the same event; the panel
 * answers by showing that prop ready to confirm. The chosen friend ids live in Player: pressing a
 * row's button empties them, friend rows toggle them, and the panel reads them to fill names and
 * build CCmd429. From then on the replies pick the view: 429 and 428 redraw from Player's worship
 * queue, while 418 and 430 return to the list.
 */
#include "views/activity/ActivityCanbaiLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/ArrayUtils.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TimeUtils.h"
#include "views/activity/ActivityRules.h"
#include "views/common/GraySprite.h"
#include "views/common/PropNode.h"
#include "views/common/RichLabel.h"
#include "views/common/TopDownTable.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/TouchPriority.h"

namespace {

constexpr float kHintWidth = 250;
constexpr float kHintFont = 8;
constexpr float kHintLine = 14;
constexpr float kWorshipHeaderHeight = 110;
constexpr float kWorshipRowHeight = 60;
constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kGrey{166, 166, 166};
constexpr engine::Color kRed{255, 0, 0};
constexpr engine::Color kOrange{255, 127, 0};

void click() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// Takes null, so callers can pass unbound layout members and failed tag lookups straight in.
void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The entry must be a JSON object or null. For a missing key the const operator[] gives JSON null
// instead of inserting the key, so it is jsonUInt that decides what an absent field becomes.
uint32_t number(const Json::Value& entry, const char* key) {
    return tables::jsonUInt(entry[key], "base_activity params");
}

/// Opens the tip on the running scene with its text filled by `args`.
template <class... Args>
void tipBox(uint32_t tipId, const Args&... args) {
    // With no scene running there is nowhere to put the box, and the tip is dropped.
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    if (auto box = MessageBoxLayer::createSelf(scene, true))
        box->initWithBaseTip(tables::BaseTip::sharedBaseTip().buildBaseTipById(tipId, args...));
}

// Gives null for an id that is not, or is no longer, in the friend list. The pointer reaches into
// Player's own entry, so use it at once and do not keep it across a refresh of the friends.
const playerFriend* friendOf(uint32_t id) {
    const auto& friends = Player::sharedPlayer()->getPlayerFriendList();
    const auto found = friends.find(id);
    return found == friends.end() ? nullptr : &found->second;
}

}  // namespace

namespace worship {

// The content is keyed by the prop id in decimal: prop 12 is looked up under "12". The isObject
// test has to come first, because JsonCpp's isMember expects an object or null. The result points
// into the table's data and is not the caller's to free.
const Json::Value* entryOf(uint32_t propId) {
    const Json::Value& content = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(kActivityId).params;
    const std::string key = std::to_string(propId);
    if (!content.isObject() || !content.isMember(key) || !content[key].isObject()) return nullptr;
    return &content[key];
}

int left() {
    return Player::sharedPlayer()->getCdRestTimes(kCounter);
}

}  // namespace worship

// ---- the header of the prop list ----

void ActivityCanbaiTopCell::parts(LayoutParts& parts) {
    parts.member("mDesc", mDesc);
    parts.member("mNum", mNum);
    parts.member("mTitle", mTitle);
}

void ActivityCanbaiTopCell::onEnter() {
    // Read on each entry to the stage, so a rebuilt header shows the current count; a count below
    // zero is shown as 0.
    if (mNum) mNum->setString(formatText("%d", std::max(0, worship::left())));
}

// ---- a worship prop ----

engine::Ref<ActivityCanbaiCell> ActivityCanbaiCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityCanbaiCell>("ActivityCanbaiCell.ccbi", parent, add);
}

void ActivityCanbaiCell::parts(LayoutParts& parts) {
    parts.member("mPropNode", mPropNode);
    parts.member("mButton", mButton);
    parts.member("mNum", mNum);
    parts.member("mPropDesc", mPropDesc);
    parts.member("mPropName", mPropName);
    parts.member("mPropTip", mPropTip);
    parts.member("mNeed", mNeed);
    parts.handler("onButton", &ActivityCanbaiCell::onButton);
}

void ActivityCanbaiCell::onLayoutLoaded() {
    if (engine::Label* caption = mPropNode ? mPropNode->getRubyNameLabelTTF() : nullptr)
        caption->setColor(kCaptionColor);
}

// The hint sits where the layout placed mPropTip and carries kHintTag, by which the next set()
// finds and removes it.
void ActivityCanbaiCell::addHint(const std::string& text) {
    auto hint = RichLabel::createWithSize(kHintWidth, kHintFont, engine::kWhite, kHintLine);
    hint->appendChild(text);
    if (mPropTip) hint->setPosition(mPropTip->position());
    addChild(hint, 1, kHintTag);
}

// Can be called again on the same row. Old hints go first, in a loop, because one row may hold
// several under the same tag: one for the level and one for each wait.
void ActivityCanbaiCell::set(uint32_t propId) {
    while (childByTag(kHintTag)) removeChildByTag(kHintTag);
    mPropId = propId;
    const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (mPropNode) mPropNode->initData(propId, 0);
    if (mPropName) mPropName->setString(prop.name);
    if (mPropDesc) mPropDesc->setString(prop.description);
    const Json::Value* entry = worship::entryOf(propId);
    // A prop without an entry reads its fields from JSON null, so the lines below need no second
    // branch for it.
    const Json::Value& offer = entry ? *entry : Json::Value::nullSingleton();
    mRoleLevelFriend = number(offer, "role_level_friend");
    const uint32_t levelSelf = number(offer, "role_level_self");
    // The needed level itself is enough: with 30 needed, level 29 disables the button and adds the
    // hint, while level 30 leaves it enabled.
    const bool tooLow = Player::sharedPlayer()->getPlayerRole().roleLevel < levelSelf;
    if (mButton) mButton->setEnabled(!tooLow);
    if (tooLow) addHint(tables::BaseTip::sharedBaseTip().buildBaseTipById(kLevelTip, levelSelf).tipText);
    // Type 1 is a worship done without friends. Hiding mNeed here is more than looks, since
    // onButton reads its visibility to choose between the direct route and the friend picker.
    const bool alone = number(offer, "type") == 1;
    showNode(mNeed.get(), !alone);
    showNode(mNum.get(), !alone);
    for (const canBaiProp& record : Player::sharedPlayer()->getCanbaiPrize()) {
        // A record with cdTime 0 has no wait left. This loop runs after the level check and can
        // only disable the button, so a waiting prop stays disabled even when the level is
        // reached.
        if (record.propId != propId || record.cdTime == 0) continue;
        if (mButton) mButton->setEnabled(false);
        addHint(activity::waitText(record.cdTime, _("day")));
    }
}

// Prepares the state shared with the picker before choosing a route. The level must be published
// first, since the picker's rows read it as they are built, and the chosen friends are emptied so
// that nobody picked for an earlier prop is sent with this one.
void ActivityCanbaiCell::onButton(engine::Node*) {
    click();
    if (worship::left() == 0) return tipBox(kNoWorshipTip);
    ActivityCanbaiFriendLayer::RoleLevelFriend = mRoleLevelFriend;
    Player::sharedPlayer()->setCanbaiFriendList({});
    // A visible mNeed means that friends are needed, so the player is asked before the picker
    // opens. The callback uses this row, which therefore has to exist when the answer comes.
    if (mNeed && mNeed->isVisible()) {
        confirm(kInviteTip, {mRoleLevelFriend}, [this] { friendlist(); });
        return;
    }
    // Events carry an int; the panel's show() turns it back into the unsigned prop id.
    engine::post(worship::kCellEvent, static_cast<int>(mPropId));
}

// Runs when the question is accepted: it has the message box removed, then opens the picker. The
// prop id may be set after creation because the picker reads it only when the request is made.
void ActivityCanbaiCell::friendlist() {
    engine::post(kRemoveMessageBox);
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    if (auto picker = ActivityCanbaiFriendLayer::createSelf(scene, true)) picker->setPropId(mPropId);
}

// ---- the prop list ----

engine::Ref<ActivityCanbaiDelegate> ActivityCanbaiDelegate::create() {
    return engine::make<ActivityCanbaiDelegate>();
}

// Collects the ids before building the table, which takes its rows from them.
ActivityCanbaiDelegate::ActivityCanbaiDelegate() {
    // The 0 stands in for the header, so that a table index is also an index into mIds: row 1
    // shows mIds[1].
    mIds = {0};
    const Json::Value& content =
        tables::BaseActivity::sharedBaseActivity().getBaseActivityById(worship::kActivityId).params;
    if (content.isObject()) {
        // JsonCpp returns the names in string order, and they are walked backwards: the keys "8",
        // "9" and "10" come as 10, 8, 9 and are listed as 9, 8, 10. The row takes the entry's
        // prop_id while entryOf() searches by key, so the two must agree.
        const std::vector<std::string> keys = content.getMemberNames();
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            if (content[*key].isObject()) mIds.push_back(number(content[*key], "prop_id"));
    }
    const engine::Size window = engine::winSize();
    // Leaves out a fixed 66 and 15% of the window height: at a height of 480 the table gets 480 -
    // 66 - 72 = 342.
    buildTable(kTableName, window.height - 66 - 0.15f * window.height);
}

engine::Size ActivityCanbaiDelegate::tableCellSizeForIndex(engine::TableView&, int index) {
    return {engine::winSize().width, index == 0 ? kWorshipHeaderHeight : kWorshipRowHeight};
}

engine::Ref<engine::TableViewCell> ActivityCanbaiDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // A recycled cell may have held the header or another prop, so its content is dropped and
    // loaded anew for this index.
    cell->removeAllChildren();
    if (index == 0) {
        if (auto top = loadScreen<ActivityCanbaiTopCell>("ActivityCanbaiTopCell.ccbi", nullptr, false))
            cell->addChild(top, 1, 1);
    } else if (auto row = ActivityCanbaiCell::createSelf(nullptr, false)) {
        if (index < static_cast<int>(mIds.size())) row->set(mIds[static_cast<size_t>(index)]);
        cell->addChild(row, 1, 1);
    }
    return cell;
}

// ---- a friend ----

void ActivityCanbaiFriendCell::parts(LayoutParts& parts) {
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mAllianceName", mAllianceName);
    parts.member("mMemberLevel", mMemberLevel);
    parts.member("mMemberTime", mMemberTime);
    parts.member("mMenu", mMenu);
    parts.member("mChooseMenuItem", mChooseMenuItem);
    parts.member("mIconSprite", mIconSprite);
    parts.handler("onChooseMenu", &ActivityCanbaiFriendCell::onChooseMenu);
}

// Fills a row that may have shown another friend before, which is why both branches of the level
// check set the button, text and colour again.
void ActivityCanbaiFriendCell::set(uint32_t friendId, uint32_t levelNeeded) {
    mFriendId = friendId;
    const playerFriend* found = friendOf(friendId);
    if (!found) return;
    const playerFriend& mate = *found;
    const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(mate.npcId);
    if (mIconSprite) props::showPicture(mIconSprite, BaseDataUtils::getNpcIconByGender(npc.gender));
    if (mNameLabelTTF) mNameLabelTTF->setString(mate.roleName);
    // Puts the level right behind the name. It must follow the setString above, as the name's
    // width depends on its text: a name at x 40 and 60 wide puts the level at x 100.
    if (mMemberLevel && mNameLabelTTF)
        mMemberLevel->setPositionX(mNameLabelTTF->position().x + mNameLabelTTF->contentSize().width);
    engine::Node* unchosen = childByTag(kUnchosenTag);
    // Removes the grey box left by an earlier friend; otherwise boxes would pile up as the row is
    // reused, or stay behind for a friend who may be chosen.
    if (unchosen) unchosen->removeAllChildren();
    // A friend exactly at the needed level can assist; one level below cannot.
    if (mate.roleLevel < levelNeeded) {
        if (mMemberLevel) {
            mMemberLevel->setString(_("(协助等级不足)"));
            mMemberLevel->setColor(kRed);
        }
        if (mChooseMenuItem) mChooseMenuItem->setEnabled(false);
        if (unchosen) {
            auto box = GraySprite::createWithSpriteFrameName("btn/btn_chk_1.png");
            box->setPosition(unchosen->contentSize().width / 2, unchosen->contentSize().height / 2);
            unchosen->addChild(box);
        }
    } else {
        if (mChooseMenuItem) mChooseMenuItem->setEnabled(true);
        if (mMemberLevel) {
            mMemberLevel->setString(formatText(_("(Lv.%d)"), mate.roleLevel));
            mMemberLevel->setColor(kOrange);
        }
    }
    if (mAllianceName) mAllianceName->setString(mate.allianceName);
    // The mark comes from Player's list and not from the row, so a choice survives scrolling and a
    // reload of the table.
    const bool chosen = ArrayUtils::inArray(friendId, Player::sharedPlayer()->getCanbaiFriendList());
    showNode(childByTag(kChosenTag), chosen);
    showNode(unchosen, !chosen);
    if (mMenu) mMenu->setTouchPriority(kMenuPriority);
    if (mMemberTime) {
        // Being online is decided by the online map; offlineSeconds matters only for a friend who
        // is missing from it.
        const bool online = Player::sharedPlayer()->getOnlinePlayerMap().contains(friendId);
        mMemberTime->setString(online ? "当前在线" : TimeUtils::getTimeOfOffline(mate.offlineSeconds));
        mMemberTime->setColor(online ? kGreen : kGrey);
    }
}

void ActivityCanbaiFriendCell::onChooseMenu(engine::Node*) {
    click();
    onBackTouch();
}

// Toggles this friend, from the check button as well as from a touch on the row. It edits a copy
// of the chosen list and stores it whole at the end.
void ActivityCanbaiFriendCell::onBackTouch() {
    Player& player = *Player::sharedPlayer();
    std::vector<uint32_t> chosen = player.getCanbaiFriendList();
    if (const auto found = std::find(chosen.begin(), chosen.end(), mFriendId); found != chosen.end()) {
        chosen.erase(found);
        showNode(childByTag(kUnchosenTag), true);
        showNode(childByTag(kChosenTag), false);
    } else {
        const int64_t limit = FormulaUtils::getCanBaiFriendMaxNum();
        // Only adding is limited. With a limit of 3 and three friends chosen, a fourth opens the
        // tip and returns before the marks or the stored list change; removing one still works.
        if (static_cast<int64_t>(chosen.size()) >= limit) return tipBox(kLimitTip, limit);
        showNode(childByTag(kUnchosenTag), false);
        showNode(childByTag(kChosenTag), true);
        chosen.push_back(mFriendId);
    }
    player.setCanbaiFriendList(std::move(chosen));
}

// ---- the friend list ----

engine::Ref<ActivityCanbaiFriendDelegate> ActivityCanbaiFriendDelegate::create() {
    // The ids must be gathered before init(), which builds the table over them and takes the page
    // number from their count.
    auto list = engine::make<ActivityCanbaiFriendDelegate>();
    list->initTableViewData();
    list->init();
    return list;
}

void ActivityCanbaiFriendDelegate::initTableViewData() {
    // Cleared first because each friend reply runs this again; without it every friend would be
    // listed twice.
    mIds.clear();
    for (const auto& [id, mate] : Player::sharedPlayer()->getPlayerFriendList()) mIds.push_back(id);
}

void ActivityCanbaiFriendDelegate::init() {
    mTable = TableViewExt::create(this, kViewSize);
    addTopDownTable(*this, *mTable, this, {.touchPriority = kTouchPriority});
    mTable->setContentOffset(mTable->minContainerOffset());
    mTable->setTableViewName(kTableName);
    // Capped before the narrowing cast: 70000 friends give 65535, where a bare cast would wrap to
    // 4464.
    mTable->setPageNum(static_cast<uint16_t>(std::min<size_t>(mIds.size(), UINT16_MAX)));
}

void ActivityCanbaiFriendDelegate::onEnter() {
    // The handler is registered before the request goes out, so that the reply finds it in place.
    stage().observe(&ActivityCanbaiFriendDelegate::onBack520, this);
    CCmd520{}.execute();
}

void ActivityCanbaiFriendDelegate::onBack520(const SCmd520&) {
    if (!mTable) return;
    // The ids are rebuilt before reloadData(), because both the row count and the rows are read
    // from them. The offset is then set as it was when the list opened.
    initTableViewData();
    mTable->reloadData();
    mTable->setContentOffset(mTable->minContainerOffset());
}

engine::Ref<engine::TableViewCell> ActivityCanbaiFriendDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // Unlike the prop list, this one keeps the row inside a recycled cell and merely refills it. A
    // new row is loaded when the cell is empty or its first child is of another type; the cell, as
    // its parent, then keeps it alive.
    auto* row =
        cell->children().empty() ? nullptr : dynamic_cast<ActivityCanbaiFriendCell*>(cell->children().front().get());
    if (!row) {
        cell->removeAllChildren();
        row = loadScreen<ActivityCanbaiFriendCell>("ActivityCanbaiFriendCell.ccbi", cell, true).get();
    }
    if (row && index >= 0 && index < static_cast<int>(mIds.size()))
        row->set(mIds[static_cast<size_t>(index)], ActivityCanbaiFriendLayer::RoleLevelFriend);
    return cell;
}

// Handles a touch on the row outside its check button. Disabling that button does not stop such a
// touch, so the level is tested again here before toggling.
void ActivityCanbaiFriendDelegate::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    const int index = cell.index();
    if (index < 0 || index >= static_cast<int>(mIds.size())) return;
    const playerFriend* mate = friendOf(mIds[static_cast<size_t>(index)]);
    if (!mate || mate->roleLevel < ActivityCanbaiFriendLayer::RoleLevelFriend) return;
    auto* row =
        cell.children().empty() ? nullptr : dynamic_cast<ActivityCanbaiFriendCell*>(cell.children().front().get());
    if (row) row->onBackTouch();
    // Posted after the toggle, since the picker answers by checking whether any friend is chosen
    // now.
    engine::post(worship::kTouchFriendCell, index);
}

// ---- the friend picker ----

engine::Ref<ActivityCanbaiFriendLayer> ActivityCanbaiFriendLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityCanbaiFriendLayer>("ActivityCanbaiFriendLayer.ccbi", parent, add);
}

void ActivityCanbaiFriendLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mTip", mTip);
    parts.handler("onCloseMenu", &ActivityCanbaiFriendLayer::onCloseMenu);
    parts.handler("onRequestMenu", &ActivityCanbaiFriendLayer::onRequestMenu);
}

// Looks the list up by tag, first the holder and then tag 2 inside it, so it gives null until
// onTimelines() has added the list or when the layout has no holder.
ActivityCanbaiFriendDelegate* ActivityCanbaiFriendLayer::list() const {
    engine::Node* holder = childByTag(kListHolderTag);
    return holder ? holder->childByTag<ActivityCanbaiFriendDelegate>(kListHolderTag + 1) : nullptr;
}

void ActivityCanbaiFriendLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // The sheet goes into the frame cache before the list is created, because friend rows ask for
    // frames by name.
    engine::spriteFrameCache().addSpriteFramesWithFile("btn.plist");
    if (engine::Node* holder = childByTag(kListHolderTag)) {
        auto friends = ActivityCanbaiFriendDelegate::create();
        // The holder's child with tag 1 marks where the list belongs.
        if (engine::Node* place = holder->childByTag(1)) friends->setPosition(place->position());
        holder->addChild(friends, 1, kListHolderTag + 1);
    }
    showTip();
}

void ActivityCanbaiFriendLayer::showTip() {
    if (mTip) mTip->setVisible(Player::sharedPlayer()->getPlayerFriendList().empty());
}

void ActivityCanbaiFriendLayer::onEnter() {
    stage().observe(worship::kTouchFriendCell, [this] { refreshBtnState(); });
    // The list asks for the friends as it opens: the tip follows what comes back.
    stage().observe(SCmd520::kNotification, [this] { showTip(); });
    // The menu item with tag 1 is the request button. It starts disabled because the prop row
    // emptied the chosen friends before the picker opened; refreshBtnState() enables it once one
    // is chosen.
    if (auto* request = mMenu ? mMenu->childByTag<engine::MenuItem>(1) : nullptr) request->setEnabled(false);
    stage().modal(kPriority, {mMenu.get()}, kLeftPriority);
    // The table is not among the menus handed to modal() above, so its touch priority is held
    // separately, with the same two values.
    if (ActivityCanbaiFriendDelegate* friends = list())
        holdPriority(stage(), friends->getTableView(), kPriority, kLeftPriority);
}

// Runs after each touched row: the first choice enables the request, and taking back the last one
// disables it again.
void ActivityCanbaiFriendLayer::refreshBtnState() {
    if (auto* request = mMenu ? mMenu->childByTag<engine::MenuItem>(1) : nullptr)
        request->setEnabled(!Player::sharedPlayer()->getCanbaiFriendList().empty());
}

// Posts before leaving the parent, because removal may release the picker and mPropId is still
// needed. With nobody chosen it just closes.
void ActivityCanbaiFriendLayer::onRequestMenu(engine::Node*) {
    click();
    if (!Player::sharedPlayer()->getCanbaiFriendList().empty())
        engine::post(worship::kCellEvent, static_cast<int>(mPropId));
    removeFromParent();
}

// Sends nothing and leaves the chosen friends in Player; the next press on a prop row that gets
// past the count check clears them.
void ActivityCanbaiFriendLayer::onCloseMenu(engine::Node*) {
    click();
    removeFromParent();
}

// ---- the panel ----

engine::Ref<ActivityCanbaiLayer> ActivityCanbaiLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ActivityCanbaiLayer>("ActivityCanbaiLayer.ccbi", parent, add);
}

void ActivityCanbaiLayer::parts(LayoutParts& parts) {
    parts.member("mCancelBtn", mCancelBtn);
    parts.member("mCancelmBtn", mCancelmBtn);
    parts.member("mConfirmBtn", mConfirmBtn);
    parts.member("mPrizeBtn", mPrizeBtn);
    parts.member("mPropDesc", mPropDesc);
    parts.member("mName", mName);
    parts.member("mFriendName", mFriendName);
    parts.member("mDesc", mDesc);
    parts.member("mNum", mNum);
    parts.member("mSprite", mSprite);
    parts.member("mCanbaiLayer", mCanbaiLayer);
    parts.member("mTableLayer", mTableLayer);
    parts.handler("onCancelBtn", &ActivityCanbaiLayer::onCancelBtn);
    parts.handler("onCancelmBtn", &ActivityCanbaiLayer::onCancelmBtn);
    parts.handler("onConfirmBtn", &ActivityCanbaiLayer::onConfirmBtn);
    parts.handler("onPrizeBtn", &ActivityCanbaiLayer::onPrizeBtn);
}

void ActivityCanbaiLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (engine::Node* scaled = childByTag(kScaledTag)) fixContentScale(*scaled, 1.0f);
}

// Observes first and then draws from the queue Player already holds, so a worship begun earlier
// appears as soon as the panel opens.
void ActivityCanbaiLayer::onEnter() {
    stage().observe(worship::kCellEvent, &ActivityCanbaiLayer::show, this);
    stage().observe(&ActivityCanbaiLayer::onBack430, this);
    stage().observe(&ActivityCanbaiLayer::onBack418, this);
    stage().observe(&ActivityCanbaiLayer::onBack429, this);
    stage().observe(&ActivityCanbaiLayer::onBack428, this);
    initLayer();
}

void ActivityCanbaiLayer::onBack418(const SCmd418&) {
    showList();
}

void ActivityCanbaiLayer::onBack428(const SCmd428&) {
    initLayer();
}

// Keeps the prop that was on view when the worship was confirmed, and takes its state and friends
// from the queue.
void ActivityCanbaiLayer::onBack429(const SCmd429&) {
    initCanbaiLayer(mPropId);
}

void ActivityCanbaiLayer::onBack430(const SCmd430&) {
    showList();
}

// Builds the list anew each time, so levels, waits and the remaining count are read again.
void ActivityCanbaiLayer::showList() {
    showNode(mTableLayer.get(), true);
    showNode(mCanbaiLayer.get(), false);
    initTableView();
}

// Without a queue the player still has to pick a prop; otherwise the first queue alone decides
// what is shown.
void ActivityCanbaiLayer::initLayer() {
    const auto& queues = Player::sharedPlayer()->getCanbaiQueue();
    if (queues.empty()) return showList();
    showNode(mTableLayer.get(), false);
    showNode(mCanbaiLayer.get(), true);
    initCanbaiLayer(queues.front().propId);
}

void ActivityCanbaiLayer::initTableView() {
    if (!mTableLayer) return;
    // The old table is removed first so that two lists never lie on top of each other.
    mTableLayer->removeAllChildren();
    mTableLayer->addChild(ActivityCanbaiDelegate::create());
}

void ActivityCanbaiLayer::showProp(uint32_t propId) {
    mPropId = propId;
    const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (mNum) mNum->setString(formatText("%d", std::max(0, worship::left())));
    if (mName) mName->setString(prop.name);
    if (mSprite) props::showPicture(mSprite, BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(prop.iconNo)));
    if (mPropDesc) mPropDesc->setString(prop.description);
}

// Shows a picked prop before anything is sent: confirm and the local cancel are visible, prize and
// the cancel that asks the server are hidden.
void ActivityCanbaiLayer::show(int propId) {
    showProp(static_cast<uint32_t>(propId));
    for (engine::Node* node : {static_cast<engine::Node*>(mCanbaiLayer), static_cast<engine::Node*>(mConfirmBtn),
                               static_cast<engine::Node*>(mCancelBtn)})
        showNode(node, true);
    for (engine::Node* node : {static_cast<engine::Node*>(mTableLayer), static_cast<engine::Node*>(mPrizeBtn),
                               static_cast<engine::Node*>(mCancelmBtn)})
        showNode(node, false);
    const Json::Value* entry = worship::entryOf(mPropId);
    // A prop without an entry counts as one that needs friends.
    const bool alone = entry && number(*entry, "type") == 1;
    showNode(mCanbaiLayer ? mCanbaiLayer->childByTag(kAssistTag) : nullptr, !alone);
    showNode(mFriendName.get(), !alone);
    if (!alone && mFriendName) mFriendName->setString(_("kong"));
    // As many of the chosen friends as there are name places.
    int slot = kFirstNameTag;
    // A place is used up only by an id that is still a friend. With ids 5, 6, 7 chosen and 6 no
    // longer a friend, 5 takes tag 2, 7 takes tag 3, and tag 4 is hidden below.
    for (const uint32_t id : Player::sharedPlayer()->getCanbaiFriendList()) {
        const playerFriend* mate = friendOf(id);
        if (!mate || slot > kLastNameTag) continue;
        auto* name = mCanbaiLayer ? mCanbaiLayer->childByTag<engine::Label>(slot++) : nullptr;
        if (!name) continue;
        name->setString(mate->roleName);
        name->setColor(engine::kWhite);
        name->setVisible(true);
    }
    // Hides the places left over, which may still hold names from the prop shown before.
    for (; slot <= kLastNameTag; ++slot) showNode(mCanbaiLayer ? mCanbaiLayer->childByTag(slot) : nullptr, false);
}

// Shows a worship that has been sent, unlike show(), which prepares one. The first queue supplies
// the state and the friends' names.
void ActivityCanbaiLayer::initCanbaiLayer(uint32_t propId) {
    showProp(propId);
    showNode(mPrizeBtn.get(), false);
    showNode(mConfirmBtn.get(), true);
    const auto& queues = Player::sharedPlayer()->getCanbaiQueue();
    engine::Node* assist = mCanbaiLayer ? mCanbaiLayer->childByTag(kAssistTag) : nullptr;
    // A queue that is not there yet waits, with no friends to show.
    static const canBaiQueue kWaiting{};
    const canBaiQueue& queue = queues.empty() ? kWaiting : queues.front();
    // A non-zero state is a finished worship: the prize button alone remains, and the friends'
    // part appears only if the queue has friends.
    if (queue.queueState != 0) {
        showNode(mPrizeBtn.get(), true);
        for (engine::Node* node : {static_cast<engine::Node*>(mCancelmBtn), static_cast<engine::Node*>(mCancelBtn),
                                   static_cast<engine::Node*>(mConfirmBtn)})
            showNode(node, false);
        const bool helped = !queue.canBaiFriendRow.empty();
        showNode(assist, helped);
        showNode(mFriendName.get(), helped);
        if (helped && mFriendName) mFriendName->setString("协助参拜成功！ ");
    } else {
        showNode(mPrizeBtn.get(), false);
        // While waiting, the one button offered is the cancel that sends CCmd430.
        showNode(mCancelmBtn.get(), true);
        showNode(mCancelBtn.get(), false);
        showNode(mConfirmBtn.get(), false);
        showNode(assist, true);
        showNode(mFriendName.get(), true);
        if (mFriendName) mFriendName->setString(_("requesting"));
    }
    int slot = kFirstNameTag;
    for (const canBaiFriend& mate : queue.canBaiFriendRow) {
        if (slot > kLastNameTag) break;
        auto* name = mCanbaiLayer ? mCanbaiLayer->childByTag<engine::Label>(slot++) : nullptr;
        if (!name) continue;
        name->setString(mate.roleName);
        // Green marks a friend whose assistState is 1 and grey any other: states 1, 0, 1 colour
        // tags 2, 3 and 4 green, grey, green.
        name->setColor(mate.assistState == 1 ? kGreen : kGrey);
        name->setVisible(true);
    }
    for (; slot <= kLastNameTag; ++slot) showNode(mCanbaiLayer ? mCanbaiLayer->childByTag(slot) : nullptr, false);
}

// Sends the prop and friends but leaves the view alone; it changes when SCmd429 arrives.
void ActivityCanbaiLayer::onConfirmBtn(engine::Node*) {
    click();
    std::string friends;
    // Joins the ids with commas: 5 and 8 become "5,8". A worship without friends sends an empty
    // string.
    for (const uint32_t id : Player::sharedPlayer()->getCanbaiFriendList())
        friends += (friends.empty() ? "" : ",") + std::to_string(id);
    CCmd429 request;
    // The id is narrowed to 16 bits for the message, so prop ids must not exceed 65535.
    request.propId = static_cast<uint16_t>(mPropId);
    request.playerIdFriends = friends;
    request.execute();
}

// Drops a worship that was not confirmed yet, so no request is needed.
void ActivityCanbaiLayer::onCancelBtn(engine::Node*) {
    click();
    showList();
}

// Cancels a worship already sent. The list returns only when SCmd430 arrives.
void ActivityCanbaiLayer::onCancelmBtn(engine::Node*) {
    click();
    CCmd430{}.execute();
}

void ActivityCanbaiLayer::onPrizeBtn(engine::Node*) {
    click();
    const auto& queues = Player::sharedPlayer()->getCanbaiQueue();
    // Without a queue there is nothing to collect.
    if (queues.empty()) return;
    CCmd418 request;
    request.activityId = worship::kActivityId;
    // The prize is asked for by the prop of the first queue, not by mPropId, so it matches the
    // worship the queue holds.
    request.id = queues.front().propId;
    request.execute();
}
