/*
 * Fills a ring of menu icons, lines up the extra buttons beside it, and keeps a small count bubble
 * for two functions. The configured keys get a visibility each, the visibilities decide the slots,
 * and the slots decide which icon shows what; server messages run this whole chain again from the
 * player's data. A newly opened function arrives in two steps: showBlankFunction holds its slot
 * and reports the place, then showFunction makes the icon visible. The prize popups and the
 * practice popup can be opened by notification as well as by their handlers.
 */
#include "views/menu/CircleMenuNode.h"

#include <algorithm>

#include <fmt/format.h>
#include <json/value.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/timeline/Timeline.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/TeamWar.h"
#include "net/protocol/requests/Account.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/MenuIconNode.h"
#include "views/menu/MenuRules.h"

namespace {

constexpr char kLayout[] = "CircleMenuNode.ccbi";
constexpr char kPrizeState[] = "prizestate";
constexpr char kTipState[] = "tipstate";
constexpr char kHide[] = "hide";
constexpr char kGlowPicture[] = "bg/circle_effect.png";
constexpr float kGlowScale = 1.625f;
// In degrees: 1080 is three whole turns, so each round of the endless rotation ends at the angle
// where it began and the loop shows no jump.
constexpr float kGlowTurn = 1080;
constexpr float kGlowPeriod = 4.2f;
constexpr size_t kSevenDays = 7;
constexpr uint16_t kStoreFunction = 139;

Player& player() {
    return *Player::sharedPlayer();
}

engine::Node* runningScene() {
    return engine::director().runningScene();
}

void clickSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

}  // namespace

engine::Ref<CircleMenuNode> CircleMenuNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CircleMenuNode>(kLayout, parent, add);
}

void CircleMenuNode::parts(LayoutParts& parts) {
    parts.member("mGoalButton", mGoalButton);
    parts.member("mHideControlButton", mHideControlButton);
    parts.member("mStarButton", mStarButton);
    parts.member("mGoalNameLabelTTF", mGoalNameLabelTTF);
    parts.member("mTipMenu", mTipMenu);
    parts.member("mCircleTipMenuItem", mCircleTipMenuItem);
    parts.member("mExtNode", mExtNode);
    parts.member("mMenuNode", mMenuNode);
    parts.member("mTipNode", mTipNode);
    parts.handler("star", &CircleMenuNode::star);
    parts.handler("goal", &CircleMenuNode::goal);
    parts.handler("hide", &CircleMenuNode::hide);
    parts.handler("control", &CircleMenuNode::control);
    parts.timeline(kPrizeState);
    parts.timeline(kTipState);
    parts.timeline(kHide);
}

void CircleMenuNode::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // The slots and the extra buttons keep the width they were drawn at, scaled to the window both ways.
    if (mMenuNode) {
        for (const auto& child : mMenuNode->children()) fixContentScale(*child, child->scaleX());
    }
    if (mExtNode) {
        // Only the three holders are rescaled here. The anchors in the same node just lend their
        // positions to extNodeTest.
        for (const int tag : {kGoalHolder, kSevenDayHolder, kOnlinePrizeHolder}) {
            if (engine::Node* holder = mExtNode->childByTag(tag)) fixContentScale(*holder, holder->scaleX());
        }
    }
    // The icons inside have their timelines by now.
    extNodeTest();
}

void CircleMenuNode::onEnter() {
    // The refresh takes nothing from the message itself: initNode reads everything from the player
    // and the configuration. The lambda captures this, so the observers must not outlive the node.
    const auto refresh = [this] { initNode(); };
    stage().observe(&CircleMenuNode::onBack461, this);
    stage().observe(&CircleMenuNode::onBack451, this);
    // The button handlers ignore their sender, so a notification can call them with nullptr.
    stage().observe("ONLINEPRIZE", [this] { onOnlinePrizeMenu(nullptr); });
    stage().observe("COUNTRY", [this] { country(nullptr); });
    stage().observe("OFFLINEPRIZE", [this] { offline(nullptr); });
    stage().observe("SEVENBALL", &CircleMenuNode::showBlankFunction, this);
    stage().observe("FINISHCIRCLEMENUNODE", &CircleMenuNode::showFunction, this);
    stage().observe("DAZUO", [this] { dazuo(nullptr); });
    stage().observe(&CircleMenuNode::onBack116, this);
    for (const std::string_view name : {SCmd400::kNotification, SCmd720::kNotification, SCmd411::kNotification,
                                        SCmd241::kNotification, SCmd242::kNotification}) {
        stage().observe(name, refresh);
    }
    stage().observe("CircleMenuNode::initAllNode", [this] { initAllNode(); });
}

void CircleMenuNode::initAllNode() {
    initNode();
}

void CircleMenuNode::onBack451(const SCmd451&) {
    initNode();
}

void CircleMenuNode::onBack461(const SCmd461&) {
    initNode();
}

// Which icons show, and where.

bool CircleMenuNode::showOrNot(std::string_view key) const {
    return menus::showOrNot(player(), key);
}

// Rebuilds the ring from nothing. A configuration that is not an array gives no keys and so an
// empty ring, and entries that are not strings are skipped.
void CircleMenuNode::initNode() {
    mKeys.clear();
    const Json::Value& configured = GameConfig::sharedGameConfig().getCircleMenuNode();
    if (configured.isArray()) {
        for (const Json::Value& key : configured) {
            if (key.isString()) mKeys.push_back(key.asString());
        }
    }
    // Values stored by setShowOrNotValue are dropped here, kReserved among them; showOrNot alone
    // decides again between shown and hidden.
    mVisibility.clear();
    for (const std::string& key : mKeys) mVisibility[key] = showOrNot(key) ? menus::kShown : menus::kHidden;
    showOrNotNode();
    extNodeTest();
}

// Changes one key and lays out the whole ring again, since one icon more or less can move the
// others. The extra buttons are not touched.
void CircleMenuNode::setShowOrNotValue(std::string_view key, int value) {
    mVisibility.insert_or_assign(std::string(key), value);
    showOrNotNode();
}

MenuIconNode* CircleMenuNode::slot(int tag) const {
    return mMenuNode ? mMenuNode->childByTag<MenuIconNode>(tag) : nullptr;
}

// Returns 0 for a key without a slot; the ring's slots count from 1.
int CircleMenuNode::slotOf(std::string_view key) const {
    const auto found = mSlots.find(std::string(key));
    return found == mSlots.end() ? 0 : found->second;
}

int CircleMenuNode::valueOf(std::string_view key) const {
    const auto found = mVisibility.find(key);
    return found == mVisibility.end() ? menus::kHidden : found->second;
}

void CircleMenuNode::showOrNotNode() {
    mSlots = menus::layOutSlots(mKeys, mVisibility);
    // One element more than there are slots, so that a tag serves directly as the index. Tags from
    // layOutSlots must therefore lie within 0 to kSlots.
    std::vector<bool> taken(menus::kSlots + 1, false);
    for (const auto& [key, tag] : mSlots) {
        taken[tag] = true;
        MenuIconNode* icon = slot(tag);
        if (!icon) continue;
        icon->setVisible(true);
        icon->initNode(key);
        // A reserved icon is filled but invisible: it holds its slot, and showBlankFunction can
        // already read its position. This comes after initNode so that the reservation has the
        // last word.
        icon->setVisible(valueOf(key) != menus::kReserved);
    }
    // Slots left over from an earlier, fuller layout would otherwise go on showing their old
    // icons.
    for (int tag = 1; tag <= menus::kSlots; ++tag) {
        if (taken[tag]) continue;
        if (MenuIconNode* icon = slot(tag)) icon->setVisible(false);
    }
}

// Each call adds another sprite, so the caller has to empty the holder first, as extNodeTest does.
// A null holder is ignored.
void CircleMenuNode::addGlow(engine::Node* holder) {
    if (!holder) return;
    auto glow = engine::Sprite::create(kGlowPicture);
    glow->setAnchor({0.5f, 0.5f});
    glow->setPosition({holder->contentSize().width / 2, holder->contentSize().height / 2});
    glow->setScaleX(-kGlowScale);
    glow->setScaleY(kGlowScale);
    glow->runAction(engine::forever(engine::rotateBy(kGlowPeriod, kGlowTurn)));
    holder->addChild(glow);
}

void CircleMenuNode::extNodeTest() {
    if (!mExtNode) return;
    engine::Node* goalHolder = mExtNode->childByTag(kGoalHolder);
    engine::Node* sevenHolder = mExtNode->childByTag(kSevenDayHolder);
    engine::Node* onlineHolder = mExtNode->childByTag(kOnlinePrizeHolder);
    // Old glows go before new ones are added; without this they would pile up with each refresh,
    // and a button would still glow after its reason had passed. The online button gets no glow.
    for (engine::Node* holder : {goalHolder, sevenHolder}) {
        if (engine::Node* effect = holder ? holder->childByTag(kEffectTag) : nullptr) effect->removeAllChildren();
    }
    std::vector<engine::Node*> listed;

    const auto current = menus::currentGoal(player());
    if (goalHolder) {
        goalHolder->setVisible(current.has_value());
        if (current) {
            listed.push_back(goalHolder);
            const auto& row = tables::BaseGoal::sharedBaseGoal().getBaseGoalById(current->goalId);
            if (auto* name = goalHolder->childByTag<engine::Label>(kContentTag)) name->setString(row.goalName);
            if (current->state == 2) addGlow(goalHolder->childByTag(kEffectTag));
        }
    }

    if (sevenHolder) {
        const auto& days = player().getSevenPrize();
        const bool claimable = std::ranges::any_of(days, [](const activityPrize& day) { return day.prizeState == 1; });
        // With seven days on record and none in prizeState 1 the button disappears. With three on
        // record and none in that state it shows without a glow.
        const bool shown = claimable || days.size() < kSevenDays;
        sevenHolder->setVisible(shown);
        if (shown) listed.push_back(sevenHolder);
        if (claimable) addGlow(sevenHolder->childByTag(kEffectTag));
    }

    if (onlineHolder) {
        // Asked afresh instead of read from mVisibility, so setShowOrNotValue has no effect on
        // this button.
        const bool shown = showOrNot("onlineprize");
        onlineHolder->setVisible(shown);
        if (shown) {
            listed.push_back(onlineHolder);
            if (auto* icon = onlineHolder->childByTag<MenuIconNode>(kContentTag)) icon->initNode("onlineprize");
        }
    }

    // The buttons that show close ranks on the anchors, in this order.
    for (size_t i = 0; i < listed.size(); ++i) {
        // If there is no current goal but the other two show, the seven-day button takes
        // kFirstAnchor and the online button the tag after it. A button whose anchor is missing
        // stays where it is.
        if (engine::Node* anchor = mExtNode->childByTag(kFirstAnchor + static_cast<int>(i))) {
            listed[i]->setPosition(anchor->position());
        }
    }
}

// Below kFoldingLevel the flag makes no difference. From that level on, true does the same as hide
// and false the same as control.
void CircleMenuNode::onHideOtherNode(bool flag) {
    if (player().getPlayerRole().roleLevel < kFoldingLevel) {
        run(kHide);
    } else {
        run(flag ? kTipState : kPrizeState);
    }
}

// Buttons and notifications.

void CircleMenuNode::openPrizePopup(std::string_view name, int tag) {
    clickSound();
    engine::Node* scene = runningScene();
    if (!scene) return;
    // A popup that is already open plays its entrance again instead of being opened a second time.
    // It is found only as a direct child of the running scene under this tag.
    if (engine::Node* open = scene->childByTag(tag)) {
        if (engine::TimelineManager* timelines = engine::timelinesOf(open)) timelines->play("in");
        return;
    }
    screens().open(name, {.id = tag});
}

void CircleMenuNode::onOnlinePrizeMenu(engine::Node*) {
    openPrizePopup("onlinePrize", kOnlinePrizeTag);
}

void CircleMenuNode::offline(engine::Node*) {
    openPrizePopup("offlinePrize", kOfflinePrizeTag);
}

void CircleMenuNode::country(engine::Node*) {
    clickSound();
    if (player().getPlayerRole().countryId == 0) {
        screens().open("countrySelect");
    } else {
        screens().runScene(scene_id::kCountry, true);
    }
}

void CircleMenuNode::dazuo(engine::Node*) {
    // Set before the request goes out, so that the answer finds it set however soon it comes.
    mPracticeAsked = true;
    CCmd116().execute();
}

void CircleMenuNode::onBack116(const SCmd116& message) {
    // Only the answer to the ring's own question opens the practice popup.
    if (!mPracticeAsked) return;
    // Two requests before the first answer still open one popup: the first answer clears the flag
    // and the second is ignored.
    mPracticeAsked = false;
    screens().open("practice",
                   {.id = message.exp, .value = message.expTime, .kind = static_cast<int64_t>(message.expTimeRest)});
}

void CircleMenuNode::star(engine::Node*) {
    screens().open("sevenDays");
}

void CircleMenuNode::goal(engine::Node*) {
    // The goal is looked up at the moment of the press, not remembered from the last refresh;
    // without a current goal nothing opens.
    if (const auto current = menus::currentGoal(player())) screens().open("goal", {.id = current->goalId});
}

void CircleMenuNode::control(engine::Node*) {
    run(kPrizeState);
}

void CircleMenuNode::hide(engine::Node*) {
    run(kTipState);
}

// The new function's two steps.

void CircleMenuNode::showBlankFunction(int function) {
    engine::Vec2 place;
    const std::string_view key = menus::ringKey(static_cast<uint16_t>(function));
    if (!key.empty()) {
        // The value must be set before the slot is looked up, because this call lays the ring out
        // anew and gives the key its place. The store's icon is shown at once, without the
        // reserved stage.
        setShowOrNotValue(key, function == kStoreFunction ? menus::kShown : menus::kReserved);
        if (MenuIconNode* icon = slot(slotOf(key)); icon && mMenuNode) {
            place = mMenuNode->convertToWorldSpace(icon->position());
        } else if (mMenuNode) {
            // A key the ring does not list has no slot: its icon lands on the middle of the ring.
            place = mMenuNode->convertToWorldSpace(
                {mMenuNode->contentSize().width / 2, mMenuNode->contentSize().height / 2});
        }
    }
    // Sent in every case, so the listener is also answered for a function without a ring key; the
    // place then keeps its initial value.
    engine::post("CircleMenuNodeShowOver", place);
}

// The second step replaces the reservation with kShown. It also works without the first, as the
// value is added if the key has none.
void CircleMenuNode::showFunction(int function) {
    const std::string_view key = menus::ringKey(static_cast<uint16_t>(function));
    if (!key.empty()) setShowOrNotValue(key, menus::kShown);
}

// The bubble.

engine::Ref<BubbleNode> BubbleNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BubbleNode>("BubbleNode.ccbi", parent, add);
}

void BubbleNode::parts(LayoutParts& parts) {
    parts.member("mNumLabelTTF", mNumLabelTTF);
}

void BubbleNode::onEnter() {
    const auto recount = [this] { initNode(); };
    for (const std::string_view name : {SCmd401::kNotification, SCmd241::kNotification, SCmd242::kNotification}) {
        stage().observe(name, recount);
    }
}

// Counts at once, so the bubble is right before the first message arrives.
void BubbleNode::setFunName(std::string_view name) {
    mFunName = name;
    initNode();
}

// Any other name leaves the bubble's visibility and number as they are.
void BubbleNode::initNode() {
    if (mFunName == "assistant") {
        initAssistantNum();
    } else if (mFunName == "goal") {
        initGoalNum();
    }
}

void BubbleNode::initAssistantNum() {
    showCount(menus::claimableCounters(player()));
}

void BubbleNode::initGoalNum() {
    showCount(menus::goalsToCollect(player()));
}

// At 0 the bubble hides and keeps its old text, which the next positive count overwrites.
void BubbleNode::showCount(int count) {
    setVisible(count > 0);
    if (count > 0 && mNumLabelTTF) mNumLabelTTF->setString(fmt::format("{}", count));
}
