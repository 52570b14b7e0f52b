/*
 * Draws one side's gates with their durability, opens a popup for a single gate, and sends the
 * repair and encouragement requests. The panel's initData() takes the gate map of side 1 or 2 from
 * the shared AllianceWarData and hands each gate to the child node whose tag gateNodeTag()
 * derives. A clicked gate node climbs its parents to find the panel, then opens the gate fight or
 * the popup. Fresh figures come in through onBack690() and onBack700(), which read the shared data
 * again.
 */
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Timers.h"
#include "net/protocol/requests/War.h"
#include "services/animation/AnimationManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Format.h"
#include "services/utils/TimeUtils.h"
#include "views/alliancewar/WarPanel.h"
#include "views/common/GraySprite.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace alliancewar {

// A full durability of 0 or less gives 0 instead of a division by zero. The result is not clamped:
// 50 of 200 gives 25, and 250 of 200 would give 125.
float durabilityPercent(int current, int full) {
    return full > 0 ? static_cast<float>(current) * 100.0f / static_cast<float>(full) : 0.0f;
}

// The caller gets a reference to refill the bar through setPercentage(). Without a background the
// bar is still added, with its own width, anchor and position.
engine::Ref<engine::ProgressTimer> makeDurabilityBar(engine::Node& owner, engine::Node* back) {
    constexpr const char* kBarFrame = "bg/exp.png";
    constexpr engine::Color kBarColor{0, 255, 0, 255};
    constexpr float kBarScaleY = 2.0f;
    auto frame = engine::Sprite::createWithSpriteFrameName(kBarFrame);
    auto bar = engine::make<engine::ProgressTimer>(frame ? frame : engine::Sprite::create(kBarFrame));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setScaleY(kBarScaleY);
    // With the midpoint at the left and a change rate along x only, the bar grows from left to
    // right at full height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setColor(kBarColor);
    // The scale is the background's drawn width over the bar's own: 120 at scale 0.5 over a bar of
    // 30 gives 60 / 30 = 2. A bar without width is left unscaled, which avoids a division by zero.
    if (back) {
        bar->setAnchor(back->anchor());
        bar->setPosition(back->position());
        // As wide as the background it fills.
        if (const float width = bar->contentSize().width; width > 0)
            bar->setScaleX(back->contentSize().width * back->scaleX() / width);
    }
    owner.addChild(bar, 1);
    return bar;
}

// Takes the time since the "start" stamp off the rest time: 300 seconds stamped at 1000 leave 200
// when the clock shows 1100. Without a stamp no time counts as passed. The result turns negative
// once the time is over, so callers test for <= 0.
double startSecondsLeft() {
    const AllianceWarData& war = *AllianceWarData::getIntance();
    const auto& battles = war.getAllianceBattleRow();
    if (battles.empty()) return 0;
    const auto& arrived = war.getRestTimeHelperMap();
    const auto found = arrived.find("start");
    const double since = found == arrived.end() ? 0.0 : static_cast<double>(model::nowSeconds()) - found->second;
    return static_cast<double>(battles.front().startTimeRest) - since;
}

// Gate 11 gives tag 2 and gate 13 gives tag 4. Gate 9 gives 0 and gate 8 gives -1, which the
// panel's initData() has to skip.
int gateNodeTag(int doorId) {
    return doorId - 9;
}

}  // namespace alliancewar

namespace {

constexpr const char* kMarkerAnimation = "lightblue";
constexpr int kBounceTag = 77;
constexpr int kGreyTag = 88;
constexpr engine::Vec2 kBounce{0, 5};
constexpr float kBounceUp = 0.3f;
constexpr float kBounceDown = 0.24f;
constexpr int kLabelZ = 10;
constexpr int kCountdownGroup = 2;
constexpr int kCountdownLabel = 2;

AllianceWarData& war() {
    return *AllianceWarData::getIntance();
}
uint32_t ownAllianceId() {
    return Player::sharedPlayer()->getPlayerRole().allianceId;
}
const tables::baseAllianceDoor& doorRow(uint8_t doorId) {
    return tables::BaseAllianceDoor::sharedBaseAllianceDoor().getBaseAllianceDoorById(doorId);
}
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
/// The panel that holds a gate node, however deep the layout placed it.
AllianceWarBuilderInfoLayer* panelOf(engine::Node& node) {
    for (engine::Node* up = node.parent(); up; up = up->parent()) {
        if (auto* panel = dynamic_cast<AllianceWarBuilderInfoLayer*>(up)) return panel;
    }
    return nullptr;
}

}  // namespace

// ---- the gate node ----

void AllianceWarBuilderInfoNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mSprite", mSprite);
    parts.member("mInfoLabelTTF", mInfoLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mValueLabelTTF", mValueLabelTTF);
    parts.handler("click", &AllianceWarBuilderInfoNode::click);
    for (int tag : {kMarkerTag, kHiddenTag, kBarBackTag}) parts.child("", {tag});
}

// Sets up what initData() relies on. The marker's place must be read before any bounce has moved
// it.
void AllianceWarBuilderInfoNode::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mBar = alliancewar::makeDurabilityBar(*this, childByTag(kBarBackTag));
    if (mValueLabelTTF) mValueLabelTTF->setZOrder(kLabelZ);
    if (engine::Node* marker = childByTag(kMarkerTag)) mMarkerAt = marker->position();
}

// Runs again on every update and change of side, so each part is set both ways: the marker is
// hidden before it may be shown, and bar, figures and button are switched on as well as off.
void AllianceWarBuilderInfoNode::initData(const allianceBattleDoor& door) {
    mDoor = door;
    const tables::baseAllianceDoor& row = doorRow(door.doorId);
    const int full = static_cast<int>(row.durability);
    if (mSprite) {
        // Drops the grey cover of an earlier fill, as the gate may have been repaired or the node
        // may now show the other side.
        mSprite->removeAllChildren();
        mSprite->initWithSpriteFrameName(formatText("alliance/war/war_door_%d.png", door.doorId));
    }
    if (mValueLabelTTF) mValueLabelTTF->setString(formatText("%d/%d", door.doorDurability, full));
    if (mBar) mBar->setPercentage(alliancewar::durabilityPercent(door.doorDurability, full));

    const int state = ::war().getWarState();
    if (engine::Node* marker = childByTag(kMarkerTag)) {
        // The bounce starts afresh from the marker's own place on every refill.
        marker->stopActionByTag(kBounceTag);
        marker->setPosition(mMarkerAt);
        marker->setScale(1.0);
        marker->setVisible(false);
        // Each side has its own gate under attack, so the alliance that owns this gate decides
        // which id is compared.
        const int fighting =
            door.allianceId == ownAllianceId() ? war().getFightingSelfDoorId() : war().getFightingOtherDoorId();
        if (fighting == door.doorId && state == AllianceWarData::kFighting) {
            using namespace engine;
            marker->setVisible(true);
            // Rises by 5 in 0.3 seconds and sinks back in 0.24, without end; the tag lets the next
            // fill stop it.
            marker->runAction(
                forever(sequence({moveTo(kBounceUp, mMarkerAt + kBounce), moveTo(kBounceDown, mMarkerAt)})),
                kBounceTag);
        }
    }
    setShown(childByTag(kHiddenTag), false);

    // A gate at 0 counts as broken only while the fight is on. In other states it keeps its bar,
    // its figures and an enabled button.
    const bool broken = door.doorDurability == 0 && state == AllianceWarData::kFighting;
    if (broken && mSprite) {
        auto grey = GraySprite::createWithSpriteFrameName(formatText("alliance/war/war_door_%d.png", door.doorId));
        grey->setAnchor({0, 0});
        mSprite->addChild(grey, 0, kGreyTag);
    }
    setShown(mBar, !broken);
    setShown(childByTag(kBarBackTag), !broken);
    setShown(mValueLabelTTF, !broken);
    if (mButton) {
        mButton->setEnabled(!broken);
        mButton->setTouchPriority(kButtonPriority);
    }
}

// An own gate reacts whether or not it is under attack, a gate of the other side only when it is.
// The gate under attack leads to the gate fight in the fighting state; otherwise the popup opens.
void AllianceWarBuilderInfoNode::click(engine::Node*) {
    AllianceWarBuilderInfoLayer* panel = panelOf(*this);
    if (!panel) return;
    const bool own = mDoor.allianceId == ownAllianceId();
    const int fightingId = own ? war().getFightingSelfDoorId() : war().getFightingOtherDoorId();
    const bool fighting = fightingId == mDoor.doorId;
    if (!own && !fighting) return;
    if (fighting && war().getWarState() == AllianceWarData::kFighting) {
        engine::Node* screen = panel->parent();
        if (!screen) return;
        // The fight is put on the panel's parent, so it outlives the removal of the panel below.
        screens().open("allianceWarGateFight",
                       {.id = AllianceWarBuilderInfoLayer::kGateFightTag, .value = own ? 1 : 2, .parent = screen});
        // A gate fight that did not open keeps the gates in view.
        if (screen->childByTag(AllianceWarBuilderInfoLayer::kGateFightTag)) panel->removeFromParent();
        return;
    }
    // The popup is a child of the panel and goes with it. It is filled after loading, because
    // initData() writes into the labels the layout provides.
    if (auto popup = AllianceWarDoorInfoNode::createSelf(panel, true)) popup->initData(mDoor);
}

// ---- the gate popup ----

engine::Ref<AllianceWarDoorInfoNode> AllianceWarDoorInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceWarDoorInfoNode>("AllianceWarDoorInfoNode.ccbi", parent, add);
}

void AllianceWarDoorInfoNode::parts(LayoutParts& parts) {
    parts.member("mCloseButton", mCloseButton);
    parts.member("mOtherCloseButton", mOtherCloseButton);
    parts.member("mXiuFuButton", mXiuFuButton);
    parts.member("mDescLabelTTF", mDescLabelTTF);
    parts.member("mNaiJiuLabelTTF", mNaiJiuLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mPriceGoldLabelTTF", mPriceGoldLabelTTF);
    parts.member("mXiuFuNode", mXiuFuNode);
    parts.handler("close", &AllianceWarDoorInfoNode::close);
    parts.handler("xiufu", &AllianceWarDoorInfoNode::xiufu);
}

void AllianceWarDoorInfoNode::onEnter() {
    Screen::onEnter();
    // The popup stands over the panel and its gates, whose touches come at -250 and -251.
    stage().modal(kButtonPriority, {mCloseButton, mOtherCloseButton, mXiuFuButton});
}

void AllianceWarDoorInfoNode::holdButtons() {
    for (engine::ControlButton* button : {mCloseButton.get(), mOtherCloseButton.get(), mXiuFuButton.get()}) {
        if (button) button->setTouchPriority(kButtonPriority);
    }
}

void AllianceWarDoorInfoNode::initData(const allianceBattleDoor& door) {
    mDoor = door;
    const tables::baseAllianceDoor& row = doorRow(door.doorId);
    if (mNameLabelTTF) {
        mNameLabelTTF->setAnchor({1, 0.5});
        mNameLabelTTF->setString(row.doorName);
    }
    if (mNaiJiuLabelTTF) mNaiJiuLabelTTF->setString(formatText("%d/%d", door.doorDurability, row.durability));
    if (mDescLabelTTF) mDescLabelTTF->setString(row.doorDesc);
    // Any difference from the full value counts as damage: the repair group shows at 90 of 100 and
    // hides at 100. The close button makes room for it, standing at 60 in a parent 200 wide, or in
    // the middle at 100 without it.
    const bool damaged = door.doorDurability != row.durability;
    setShown(mXiuFuNode, damaged);
    if (mCloseButton && mCloseButton->parent())
        mCloseButton->setPositionX(mCloseButton->parent()->contentSize().width * (damaged ? 0.3 : 0.5));
    holdButtons();
}

// No gate is stored for the treasury, so mDoor keeps its defaults and the labels keep the layout's
// texts.
void AllianceWarDoorInfoNode::initBaokuData() {
    holdButtons();
}

// The request names the gate by allianceDoorId from its record, not by the doorId that picks the
// table row. One click asks for kRepairAmount, which is 10.
void AllianceWarDoorInfoNode::xiufu(engine::Node*) {
    CCmd701 request;
    request.allianceDoorId = mDoor.allianceDoorId;
    request.doorDurabilityRepair = kRepairAmount;
    request.execute();
}

void AllianceWarDoorInfoNode::close(engine::Node*) {
    removeFromParent();
}

// ---- the panel ----

engine::Ref<AllianceWarBuilderInfoLayer> AllianceWarBuilderInfoLayer::createSelf(engine::Node* parent, bool add) {
    return alliancewar::loadPanel<AllianceWarBuilderInfoLayer>("AllianceWarBuilderInfoLayer.ccbi", parent, add, kTag);
}

void AllianceWarBuilderInfoLayer::parts(LayoutParts& parts) {
    parts.member("mAllianceNameLabelTTF", mAllianceNameLabelTTF);
    parts.member("mBonusValueLabelTTF", mBonusValueLabelTTF);
    parts.member("mNeedGoldLabelTTF", mNeedGoldLabelTTF);
    parts.member("mNeedYueLiLabelTTF", mNeedYueLiLabelTTF);
    parts.member("mMenu", mMenu);
    parts.handler("baoku", &AllianceWarBuilderInfoLayer::baoku);
    parts.handler("changeOther", &AllianceWarBuilderInfoLayer::changeOther);
    parts.handler("changeSelf", &AllianceWarBuilderInfoLayer::changeSelf);
    parts.handler("close", &AllianceWarBuilderInfoLayer::close);
    parts.handler("goldup", &AllianceWarBuilderInfoLayer::goldup);
    parts.handler("help", &AllianceWarBuilderInfoLayer::help);
    parts.handler("join", &AllianceWarBuilderInfoLayer::join);
    parts.handler("yueliup", &AllianceWarBuilderInfoLayer::yueliup);
    parts.child("", {kWarGroupTag});
    parts.child("", {kPeaceGroupTag, 1});
    parts.child<engine::Label>("", {kPeaceGroupTag, kCountdownGroup, kCountdownLabel});
    for (int item = 1; item <= kWarItems; ++item) parts.child("mMenu", {item});
}

void AllianceWarBuilderInfoLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mMarker = engine::make<engine::Sprite>();
    mMarker->setAnchor({0.5, 0.5});
    mMarker->setScale(kMarkerScale);
    if (mNeedYueLiLabelTTF) mNeedYueLiLabelTTF->setString(formatText("%d", FormulaUtils::encourageBattleYueli()));
    if (mNeedGoldLabelTTF) mNeedGoldLabelTTF->setString(formatText("%d", FormulaUtils::encourageBattleGold()));
    if (mAllianceNameLabelTTF)
        mAllianceNameLabelTTF->setString(Player::sharedPlayer()->getPlayerAlliance().allianceName);
    // The message is not read, so an empty one is enough to fill the bonus from data already held.
    onBack690({});
}

void AllianceWarBuilderInfoLayer::onEnter() {
    Screen::onEnter();
    // Steps taken on leaving run last first: the menu's 0 is set after the modal hold gives back what it found.
    stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
        if (menu) menu->setTouchPriority(0);
    });
    stage().modal(kTouchPriority, {mMenu});
    stage().observe(&AllianceWarBuilderInfoLayer::onBack690, this);
    stage().observe(&AllianceWarBuilderInfoLayer::onBack692, this);
    stage().observe(&AllianceWarBuilderInfoLayer::onBack700, this);
}

// Asks for the member data only if none is held, so reopening the panel later sends nothing.
void AllianceWarBuilderInfoLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // The leading :: is needed in this class, whose own war(bool) hides the file's war().
    if (::war().getAllianceBattleMemberMap().empty()) CCmd690{}.execute();
}

void AllianceWarBuilderInfoLayer::war(bool warMode) {
    timers().stop("update");
    for (int item = 1; item <= kWarItems; ++item) setShown(mMenu ? mMenu->childByTag(item) : nullptr, warMode);
    setShown(childByTag(kWarGroupTag), warMode);
    engine::Node* peace = childByTag(kPeaceGroupTag);
    setShown(peace, !warMode);
    if (warMode) {
        mWarMode = true;
        return;
    }
    const auto& battles = ::war().getAllianceBattleRow();
    if (battles.empty() || !peace) return;
    // State 1 counts as an accepted challenge: the node under tag 1 gives way to the countdown,
    // and only then does the timer start.
    const bool accepted = battles.front().allianceBattleState == 1;
    setShown(peace->childByTag(1), !accepted);
    setShown(peace->childByTag(kCountdownGroup), accepted);
    if (accepted) timers().everyFrame("update", [this](float) { update(); });
}

// Runs on each frame of the countdown. At 0 or less it calls war(true), which stops this very
// timer and brings up the war-time buttons.
void AllianceWarBuilderInfoLayer::update() {
    if (::war().getAllianceBattleRow().empty()) return;
    const double left = alliancewar::startSecondsLeft();
    engine::Node* group = childByTag(kPeaceGroupTag);
    group = group ? group->childByTag(kCountdownGroup) : nullptr;
    if (auto* label = group ? group->childByTag<engine::Label>(kCountdownLabel) : nullptr)
        label->setString(TimeUtils::getRestCountTimeString(left));
    if (left <= 0) war(true);
}

void AllianceWarBuilderInfoLayer::initData(int side) {
    mSide = side;
    const bool own = side == 1;
    const auto& doors = own ? ::war().getAllianceBattleDoorSelfMap() : ::war().getAllianceBattleDoorOtherMap();
    for (const auto& [doorId, door] : doors) {
        const int tag = alliancewar::gateNodeTag(doorId);
        if (tag <= 0) continue;  // no node stands for it, and -1 would be any untagged child
        if (auto* node = childByTag<AllianceWarBuilderInfoNode>(tag)) node->initData(door);
    }
    const std::string& name =
        own ? ::war().getAllianceInfoBattleSelf().allianceName : ::war().getAllianceInfoBattleOther().allianceName;
    // An empty own name leaves the label alone, so the name set in onTimelines() stays until the
    // war data has one. For the other side even an empty name is written, as the own name would be
    // wrong there.
    if (mAllianceNameLabelTTF && (!own || !name.empty())) mAllianceNameLabelTTF->setString(name);
    engine::Node* item = mMenu ? mMenu->childByTag(side) : nullptr;
    if (!mMarker || !item) return;
    // One marker serves both side buttons, which carry the side numbers as tags. It must leave its
    // old parent before it can join another, and mMarker keeps it alive in between.
    mMarker->removeFromParent(false);
    mMarker->stopAllActions();
    mMarker->setPosition(item->contentSize().width * 0.5, item->contentSize().height * 0.5);
    item->addChild(mMarker);
    mMarker->runAction(AnimationManager::sharedAnimationManager().getAni(kMarkerAnimation, true));
}

// A player missing from the member map leaves the label as it is. The doubled percent sign prints
// one, so a rate of 12 shows as +12%.
void AllianceWarBuilderInfoLayer::onBack690(const SCmd690&) {
    const auto& members = ::war().getAllianceBattleMemberMap();
    const auto found = members.find(Player::sharedPlayer()->getPlayerRole().playerId);
    if (found != members.end() && mBonusValueLabelTTF)
        mBonusValueLabelTTF->setString(formatText("+%d%%", found->second.encourageRate));
}

void AllianceWarBuilderInfoLayer::onBack692(const SCmd692&) {}

// Refilling the side in view is enough, as a change of side reads the gate maps afresh.
void AllianceWarBuilderInfoLayer::onBack700(const SCmd700&) {
    initData(mSide);
}

void AllianceWarBuilderInfoLayer::changeSelf(engine::Node*) {
    initData(1);
}

void AllianceWarBuilderInfoLayer::changeOther(engine::Node*) {
    initData(2);
}

// Type 1 goes with the yueli price and type 2 in goldup() with the gold price, the two written in
// onTimelines().
void AllianceWarBuilderInfoLayer::yueliup(engine::Node*) {
    CCmd692 request;
    request.encourageType = 1;
    request.execute();
}

void AllianceWarBuilderInfoLayer::goldup(engine::Node*) {
    CCmd692 request;
    request.encourageType = 2;
    request.execute();
}

void AllianceWarBuilderInfoLayer::join(engine::Node*) {
    screens().open("allianceWarFightInfo", {.id = kFightInfoTag, .value = mSide, .parent = parent()});
}

void AllianceWarBuilderInfoLayer::help(engine::Node*) {
    screens().open("allianceWarHelp", {.parent = parent()});
}

// Loaded without being added, because addChild() below has to give it the tag.
void AllianceWarBuilderInfoLayer::baoku(engine::Node*) {
    auto popup = AllianceWarDoorInfoNode::createSelf(parent(), false);
    if (!popup || !parent()) return;
    // Tagged among the war screen's panels, so that a cleared war takes it away with them.
    parent()->addChild(popup, 0, kTreasuryTag);
    popup->initBaokuData();
}

// The parent is read before the removal, which clears it. Removal may also drop the last other
// reference, so self keeps the object alive until the method ends.
void AllianceWarBuilderInfoLayer::close(engine::Node*) {
    engine::Ref<AllianceWarBuilderInfoLayer> self(this);
    if (engine::Node* screen = parent()) screens().open("allianceWarHold", {.parent = screen});
    removeFromParent();
}
