/*
 * Lets the player pick a side of the war and then shows the fight at a gate with both member
 * lists. A click on a camp card is posted as kMoveToCampWithId; the camps panel catches it, runs
 * the move timeline if the player stands elsewhere, sends the join request at its end and hands
 * over to the buildings panel. Camp 1 is the own side and camp 2 the other, and getWarCampId()
 * turns these into the ids that requests carry. The panels read AllianceWarData and redraw when a
 * 690 or 700 message comes in. The gate-fight panel learns its camp from joinCampWithId().
 */
#include "views/alliancewar/AllianceWarCampsLayer.h"

#include <algorithm>

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Timers.h"
#include "net/protocol/requests/War.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TimeUtils.h"
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"
#include "views/alliancewar/WarPanel.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace {

constexpr engine::Color kGreen{0, 255, 0, 255};
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kWaiting{255, 127, 0, 255};
constexpr engine::Color kCounting{255, 0, 0, 255};
constexpr engine::Color kBoostColor{255, 255, 0, 255};
constexpr int kEndedTag = 0;
constexpr int kHeadTag = 3;
constexpr int kCardLogo = 1;
constexpr int kCardName = 2;
constexpr int kCardIcon = 3;
constexpr int kOwnListArea = 11;
constexpr int kOtherListArea = 12;
constexpr int kListSlot = 2;
constexpr int kPaidTag = 100;
constexpr int kBoughtTag = 101;
constexpr int kNoGate = 10;
constexpr int kRepairPriceTimes = 10;
constexpr int kFontSize = 10;
constexpr double kScoreWidth = 40;

AllianceWarData& war() {
    return *AllianceWarData::getIntance();
}
const playerRole& role() {
    return Player::sharedPlayer()->getPlayerRole();
}
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
// Camp 1 gives the own camp, any other number the other one. Inside each map, "self" and "other"
// tell the members' alliance, not whose camp it is.
const AllianceWarData::CampMap& campMap(int camp) {
    return camp == 1 ? war().getAllianceBattleMemberCampSelfMap() : war().getAllianceBattleMemberCampOtherMap();
}
size_t headCount(const AllianceWarData::CampMap& camp, const char* key) {
    const auto found = camp.find(key);
    return found == camp.end() ? 0 : found->second.size();
}
// Adds up the full values from the gate table, not the present ones: rows of 100, 100 and 200 give
// 400. Without gates the sum is 0, which durabilityPercent() turns into 0 percent.
int fullDurability(const AllianceWarData::DoorMap& doors) {
    int full = 0;
    for (const auto& [doorId, door] : doors)
        full += tables::BaseAllianceDoor::sharedBaseAllianceDoor().getBaseAllianceDoorById(doorId).durability;
    return full;
}
// A player who is not in the member map counts as not having bought the boost.
bool boughtBoost() {
    const auto& members = war().getAllianceBattleMemberMap();
    const auto found = members.find(role().playerId);
    return found != members.end() && found->second.encourageFlag == 1;
}
/// Opens the war buildings on the war screen, in war mode, showing `side`.
void openBuildings(engine::Node* screen, int side, bool warMode) {
    // The mode travels as value 1 or 0 and the side as kind; the caller's warMode decides, not
    // this helper.
    if (!screen) return;
    screens().open("allianceWarBuildings",
                   {.id = AllianceWarBuilderInfoLayer::kTag, .value = warMode ? 1 : 0, .kind = side, .parent = screen});
}

}  // namespace

namespace alliancewar {

// Copies one group's ids and sorts them by rising score, the lower id first on a tie. Ids 5, 9 and
// 7 with scores 30, 10 and 10 come out as 7, 9, 5. An unknown key gives an empty list.
std::vector<uint32_t> campMembers(int camp, const std::string& key) {
    std::vector<uint32_t> ids;
    const auto& map = campMap(camp);
    if (const auto found = map.find(key); found != map.end()) ids.assign(found->second.begin(), found->second.end());
    const auto& members = war().getAllianceBattleMemberMap();
    // An id without a member record sorts as score 0; fillCell() later leaves its row blank.
    const auto score = [&members](uint32_t id) {
        const auto found = members.find(id);
        return found == members.end() ? 0u : found->second.score;
    };
    std::ranges::stable_sort(
        ids, [&score](uint32_t a, uint32_t b) { return score(a) != score(b) ? score(a) < score(b) : a < b; });
    return ids;
}

// Looks under "self" in both camps, as the player belongs to the own alliance wherever they stand:
// in camp 1 they defend, in camp 2 they attack. 0 means neither camp holds them.
int playerCamp() {
    for (int camp : {1, 2}) {
        const auto& map = campMap(camp);
        const auto found = map.find("self");
        if (found != map.end() && found->second.contains(role().playerId)) return camp;
    }
    return 0;
}

}  // namespace alliancewar

// ---- the camp card ----

void AllianceWarCampNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mNumLabelTTF", mNumLabelTTF);
    parts.member("mValueLabelTTF", mValueLabelTTF);
    parts.member("mIconSprite", mIconSprite);
    parts.member("mNaiJiuBgSprite", mNaiJiuBgSprite);
    parts.handler("choose", &AllianceWarCampNode::choose);
    parts.child("", {1});
    parts.child("", {2});
}

// The bar is added at z-order 1, so the figures are raised to 10 to stay readable on top of it.
void AllianceWarCampNode::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mBar = alliancewar::makeDurabilityBar(*this, mNaiJiuBgSprite);
    if (mValueLabelTTF) mValueLabelTTF->setZOrder(10);
}

void AllianceWarCampNode::onEnter() {
    Screen::onEnter();
    holdPriority(stage(), mButton.get(), kButtonPriority);
}

void AllianceWarCampNode::fill(int camp) {
    const auto& map = campMap(camp);
    // The attackers first: the other alliance's members in the own camp, the own alliance's in the other camp.
    const char* attackers = camp == 1 ? "other" : "self";
    const char* defenders = camp == 1 ? "self" : "other";
    if (mNumLabelTTF)
        mNumLabelTTF->setString(formatText("[ %d / %d ]", headCount(map, attackers), headCount(map, defenders)));
    // The present total comes ready from the war data, while the full one is added up from the
    // gate table. 300 of 400 sets the bar to 75 percent.
    const auto& doors = camp == 1 ? war().getAllianceBattleDoorSelfMap() : war().getAllianceBattleDoorOtherMap();
    const int current = camp == 1 ? war().getSelfDoorNaiJiu() : war().getOtherDoorNaiJiu();
    const int full = fullDurability(doors);
    if (mValueLabelTTF) mValueLabelTTF->setString(formatText(" %d / %d ", current, full));
    if (mBar) mBar->setPercentage(alliancewar::durabilityPercent(current, full));
    if (mIconSprite)
        mIconSprite->initWithSpriteFrameName(camp == 1 ? "alliance/war/self_camp.png" : "alliance/war/other_camp.png");
    // Every fill shows these two nodes, so onBack690() has to hide them after filling, not before,
    // when the war is over.
    setShown(childByTag(1), true);
    setShown(childByTag(2), true);
}

void AllianceWarCampNode::initSelfCamp() {
    fill(1);
}

void AllianceWarCampNode::initOtherCamp() {
    fill(2);
}

// The card's own tag is the camp number. After the war a click opens the fight reports and asks
// for the camp's records; before that it only posts the move and leaves the rest to the panel.
void AllianceWarCampNode::choose(engine::Node*) {
    const int camp = tag();
    if (war().getWarState() == AllianceWarData::kOver) {
        // The card sits inside mContextNode, so the panel is found by climbing instead of taking
        // the direct parent.
        engine::Node* panel = parent();
        while (panel && !dynamic_cast<AllianceWarCampsLayer*>(panel)) panel = panel->parent();
        screens().open("allianceWarFightInfo", {.value = camp, .kind = 1, .parent = panel});
        CCmd710 records;
        records.campId = static_cast<uint8_t>(war().getWarCampId(camp));
        records.execute();
        return;
    }
    engine::post(kMoveToCampWithId, camp);
}

// ---- the camps panel ----

engine::Ref<AllianceWarCampsLayer> AllianceWarCampsLayer::createSelf(engine::Node* parent, bool add) {
    return alliancewar::loadPanel<AllianceWarCampsLayer>("AllianceWarCampsLayer.ccbi", parent, add, kTag);
}

void AllianceWarCampsLayer::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mContextNode", mContextNode);
    parts.handler("close", &AllianceWarCampsLayer::close);
    for (const char* name : {"fang", "gong", "tofang", "togong"}) parts.timeline(name);
    parts.child("mContextNode", {kEndedTag});
    parts.child<AllianceWarCampNode>("mContextNode", {1});
    parts.child<AllianceWarCampNode>("mContextNode", {2});
    parts.child<engine::Sprite>("mContextNode", {kHeadTag, 0});
}

// The head picture follows the gender in the npc row of the player's role. hasRow() is asked
// first, so a role without a row keeps the layout's picture. The closing call fills the cards from
// data already held.
void AllianceWarCampsLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    engine::Node* head = mContextNode ? mContextNode->childByTag(kHeadTag) : nullptr;
    auto& npcs = tables::BaseNpc::sharedBaseNpc();
    if (auto* picture = head ? head->childByTag<engine::Sprite>(0) : nullptr; picture && npcs.hasRow(role().npcId)) {
        const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(role().npcId);
        picture->initWithFile(BaseDataUtils::getRoleIconByGender(npc.gender));
    }
    onBack690({});
}

void AllianceWarCampsLayer::onEnter() {
    Screen::onEnter();
    stage().observe(&AllianceWarCampsLayer::onBack690, this);
    stage().observe(kMoveToCampWithId, [this](const engine::Payload& payload) {
        if (const int* camp = payload.get<int>()) moveToCamp(*camp);
    });
}

void AllianceWarCampsLayer::close(engine::Node*) {}

// Fills both cards first and then corrects them for a finished war, since fill() shows the very
// nodes hidden below. The message is not read, which lets onTimelines() pass an empty one.
void AllianceWarCampsLayer::onBack690(const SCmd690&) {
    if (!mContextNode) return;
    auto* own = mContextNode->childByTag<AllianceWarCampNode>(1);
    auto* other = mContextNode->childByTag<AllianceWarCampNode>(2);
    if (own) own->initSelfCamp();
    if (other) other->initOtherCamp();
    if (war().getWarState() == AllianceWarData::kOver) {
        setShown(mContextNode->childByTag(kEndedTag), true);
        for (engine::Node* card : {static_cast<engine::Node*>(own), static_cast<engine::Node*>(other)}) {
            if (!card) continue;
            setShown(card->childByTag(1), false);
            setShown(card->childByTag(2), false);
        }
        return;
    }
    setShown(mContextNode->childByTag(kEndedTag), false);
    // Only a player who stands in a camp has a place there: made-up members of the alliance are no sign of one.
    const int position = alliancewar::playerCamp();
    if (position == 0) return;
    // A move once begun must run to its end, because onTimelineFinished() sends the join from
    // there. The resting pose is therefore set only while no move has started.
    if (mMoveTimeline.empty()) run(position == 1 ? "fang" : "gong");
    mPosition = position;
}

// Numbers other than 1 and 2 are dropped. A player already in the chosen camp goes straight on
// without a join request; otherwise onTimelineFinished() does the rest.
void AllianceWarCampsLayer::moveToCamp(int camp) {
    if (camp != 1 && camp != 2) return;
    if (camp == mPosition) {
        handOver(camp);
        return;
    }
    mMoveTimeline = camp == 1 ? "tofang" : "togong";
    run(mMoveTimeline);
}

// The name check lets only the two moves through, so the end of "fang" or "gong" sends no join.
void AllianceWarCampsLayer::onTimelineFinished(const std::string& name) {
    if (name != "tofang" && name != "togong") return;
    const int camp = name == "tofang" ? 1 : 2;
    CCmd691 join;
    join.campId = static_cast<uint8_t>(war().getWarCampId(camp));
    // The buildings panel is opened before the join goes out. The request is a local object
    // already filled in, so the removal of this panel does not touch it.
    handOver(camp);
    join.execute();
}

// self keeps the panel alive through its own removal, and parent() is read while there still is
// one.
void AllianceWarCampsLayer::handOver(int camp) {
    engine::Ref<AllianceWarCampsLayer> self(this);
    openBuildings(parent(), camp, true);
    removeFromParent();
}

// ---- the camp-member list ----

engine::Ref<AllianceWarCampMemberTableViewDelegate> AllianceWarCampMemberTableViewDelegate::create() {
    return engine::make<AllianceWarCampMemberTableViewDelegate>();
}

// Makes the list, with kRows rows to the height given. Its callbacks read mIds at the time of the
// call, so new ids need a reload() but no new list.
void AllianceWarCampMemberTableViewDelegate::initTableView(engine::Size size) {
    setContentSize(size);
    mList = makeList(*this, {.count = [this] { return static_cast<int>(mIds.size()); },
                             .cellSize = {size.width, size.height / kRows},
                             .fill = [this](engine::TableViewCell& cell, int row) { fillCell(cell, row); },
                             .tapped = [](int) {},
                             // Up the list, as the rows count: the highest score on top.
                             .touchPriority = kListPriority});
}

// Camp and key are kept so that the 690 observer can gather the same group again. The list is not
// reloaded here; the callers do that.
void AllianceWarCampMemberTableViewDelegate::initTableViewData(int camp, const std::string& key) {
    mCamp = camp;
    mKey = key;
    mIds = alliancewar::campMembers(camp, key);
}

void AllianceWarCampMemberTableViewDelegate::onEnter() {
    Staged::onEnter();
    if (mList) holdPriority(stage(), mList.get(), kStagePriority);
    // New member data can change scores as well as who stands in the camp, so the ids are gathered
    // and sorted anew before the reload.
    stage().observe(SCmd690::kNotification, [this] {
        initTableViewData(mCamp, mKey);
        if (mList) mList->reload();
    });
}

// A cell may still hold the labels of an earlier fill, so they go first. A row beyond the ids or a
// member without a record leaves the cell blank.
void AllianceWarCampMemberTableViewDelegate::fillCell(engine::TableViewCell& cell, int row) {
    cell.removeAllChildren();
    if (row < 0 || static_cast<size_t>(row) >= mIds.size()) return;
    const auto& members = war().getAllianceBattleMemberMap();
    const auto found = members.find(mIds[static_cast<size_t>(row)]);
    if (found == members.end()) return;
    const allianceBattleMember& member = found->second;
    const engine::Size size = contentSize();
    const float y = size.height / 40;
    const engine::Color colour = member.playerId == role().playerId ? kGreen : kWhite;
    const auto add = [&](const std::string& text, engine::Vec2 anchor, double x) {
        auto label = engine::Label::create(text, "Helvetica", kFontSize);
        label->setAnchor(anchor);
        label->setPosition(x, y);
        label->setColor(colour);
        cell.addChild(label);
        return label;
    };
    auto name = add(formatText("Lv%d. %s", member.roleLevel, member.roleName), {0, 0.5}, 5);
    // The icon follows the name, whose label add() returned for its width: a name 80 wide puts it
    // at 5 + 80 + 2 = 87.
    if (member.encourageFlag == 1) {
        auto boost = engine::Sprite::createWithSpriteFrameName("alliance/war/attack_add_icon.png");
        if (boost) {
            boost->setScale(0.3);
            boost->setColor(kBoostColor);
            boost->setAnchor({0, 0.5});
            boost->setPosition(5 + name->contentSize().width + 2, y);
            cell.addChild(boost);
        }
    }
    // The kills stand clear of the score, which ends at 93 % of the width.
    add(formatText(_("%dkill"), member.killNum), {1, 0.5}, size.width * 0.93 - kScoreWidth);
    // Anchored at the right, so scores of different lengths line up. At a width of 200 the score
    // ends at 186 and the kills end 40 further left, at 146.
    add(formatText("%d", member.score), {1, 0.5}, size.width * 0.93);
}

// ---- the gate-fight panel ----

engine::Ref<AllianceWarInfoLayer> AllianceWarInfoLayer::createSelf(engine::Node* parent, bool add) {
    return alliancewar::loadPanel<AllianceWarInfoLayer>("AllianceWarInfoLayer.ccbi", parent, add, kTag);
}

void AllianceWarInfoLayer::parts(LayoutParts& parts) {
    parts.member("mDoorNameLabelTTF", mDoorNameLabelTTF);
    parts.member("mNaiJiuLabelTTF", mNaiJiuLabelTTF);
    parts.member("mNeedGoldLabelLabel", mNeedGoldLabelLabel);
    parts.member("mNextTimeLabelTTF", mNextTimeLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mExtMenuItem", mExtMenuItem);
    parts.member("mInfoMenuItem", mInfoMenuItem);
    parts.handler("close", &AllianceWarInfoLayer::close);
    parts.handler("ext", &AllianceWarInfoLayer::ext);
    parts.handler("info", &AllianceWarInfoLayer::info);
    for (int card : {1, 2}) {
        parts.child<engine::Sprite>("", {card, kCardLogo});
        parts.child<engine::Label>("", {card, kCardName});
        parts.child<engine::Sprite>("", {card, kCardIcon});
    }
    for (int area : {kOwnListArea, kOtherListArea}) parts.child("", {area, kListSlot});
    parts.child("", {kPaidTag});
    parts.child("", {kBoughtTag});
}

// Sets what does not depend on the camp: card 1 is the own alliance, card 2 the other.
// joinCampWithId() adds the attack and defence icons.
void AllianceWarInfoLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    const allianceInfoBattle* sides[] = {&war().getAllianceInfoBattleSelf(), &war().getAllianceInfoBattleOther()};
    for (int card : {1, 2}) {
        engine::Node* node = childByTag(card);
        if (!node) continue;
        const allianceInfoBattle& side = *sides[card - 1];
        if (side.allianceId == 0) continue;  // no war: the layout's own card stands
        if (auto* logo = node->childByTag<engine::Sprite>(kCardLogo))
            logo->initWithFile(BaseDataUtils::getAllianceLogById(side.allianceLogoId));
        if (auto* name = node->childByTag<engine::Label>(kCardName)) name->setString(side.allianceName);
    }
}

void AllianceWarInfoLayer::onEnter() {
    Screen::onEnter();
    // The steps taken on leaving run last first: the menu's 0 is set after the modal hold gives back what it found.
    stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
        if (menu) menu->setTouchPriority(0);
    });
    stage().modal(kTouchPriority, {mMenu});
    stage().observe(&AllianceWarInfoLayer::onBack700, this);
    stage().observe(&AllianceWarInfoLayer::onBack690, this);
    stage().observe(kAllianceWarOver, [this] { onWarOver(); });
    timers().everyFrame("update", [this](float) { update(); });
    // The timer calls into this object, so it is stopped as the panel leaves the stage.
    stage().onLeave([this] { timers().stop("update"); });
}

// Redraws all that depends on the camp. It runs again on each onBack700(), so it must bear being
// repeated for the same camp.
void AllianceWarInfoLayer::joinCampWithId(int camp) {
    mCamp = camp;
    const auto& doors = camp == 1 ? war().getAllianceBattleDoorSelfMap() : war().getAllianceBattleDoorOtherMap();
    int shown = kNoGate;
    // Takes the first gate in map order with durability left. With gate 11 at 0 and gate 12 next
    // at 40 of 100, gate 12 is shown as (40/100).
    for (const auto& [doorId, door] : doors) {
        if (door.doorDurability != 0) {
            shown = doorId;
            break;
        }
    }
    // A side with no gate to show shows none, and names none to repair.
    mDoorId = 0;
    // The blanks overwrite the texts of a gate shown earlier.
    std::string name = " ";
    std::string durability = " ";
    if (const auto found = doors.find(static_cast<uint8_t>(shown)); found != doors.end()) {
        const auto& row = tables::BaseAllianceDoor::sharedBaseAllianceDoor().getBaseAllianceDoorById(found->first);
        mDoorId = found->second.allianceDoorId;
        name = row.doorName;
        durability = formatText("(%d/%d)", found->second.doorDurability, row.durability);
    }
    if (mDoorNameLabelTTF) mDoorNameLabelTTF->setString(name);
    if (mNaiJiuLabelTTF) mNaiJiuLabelTTF->setString(durability);
    // In the own camp the button repairs, in the other it buys the boost. Picture and price here,
    // the question in ext() and the request in extMakeSure() all branch on the camp and have to
    // agree.
    if (mExtMenuItem)
        mExtMenuItem->setNormalSpriteFrame(camp == 1 ? "alliance/war/repair.png" : "alliance/war/attack_add.png");
    if (mNeedGoldLabelLabel)
        mNeedGoldLabelLabel->setString(formatText(
            "%d", camp == 1 ? FormulaUtils::repairDoorGold(kRepairPriceTimes) : FormulaUtils::enhanceDamageGold()));
    const char* defence = "alliance/war/defance_icon.png";
    const char* attack = "alliance/war/attack_icon.png";
    // The alliance whose camp it is defends: for camp 1, card 1 gets the defence icon and card 2
    // the attack icon, and for camp 2 the reverse.
    for (int card : {1, 2}) {
        engine::Node* node = childByTag(card);
        if (auto* icon = node ? node->childByTag<engine::Sprite>(kCardIcon) : nullptr)
            icon->initWithSpriteFrameName(camp == card ? defence : attack);
    }
    const bool bought = boughtBoost();
    setShown(childByTag(kPaidTag), !bought);
    setShown(mNeedGoldLabelLabel, !bought);
    setShown(childByTag(kBoughtTag), bought);
    initCampMembers();
}

// Builds both lists anew on each call, so the slots are emptied first; otherwise a second list
// would lie over the first.
void AllianceWarInfoLayer::initCampMembers() {
    for (const auto& [areaTag, key] : {std::pair{kOwnListArea, "self"}, std::pair{kOtherListArea, "other"}}) {
        engine::Node* area = childByTag(areaTag);
        engine::Node* slot = area ? area->childByTag(kListSlot) : nullptr;
        if (!slot) continue;
        slot->removeAllChildren();
        auto list = AllianceWarCampMemberTableViewDelegate::create();
        // The order counts: this makes the list, the next call gathers the ids, and the reload
        // then draws them.
        list->initTableView(area->contentSize());
        list->initTableViewData(mCamp, key);
        if (list->list()) list->list()->reload();
        slot->addChild(list);
    }
}

// At 0 or less the countdown has run out and the label waits for the result. Both branches set the
// colour, as new data can bring a positive time back.
void AllianceWarInfoLayer::update() {
    if (war().getAllianceBattleRow().empty() || !mNextTimeLabelTTF) return;
    const double left = alliancewar::startSecondsLeft();
    if (left <= 0) {
        mNextTimeLabelTTF->setString(_("waitForResult"));
        mNextTimeLabelTTF->setColor(kWaiting);
    } else {
        mNextTimeLabelTTF->setString(TimeUtils::getRestCountTimeString(left));
        mNextTimeLabelTTF->setColor(kCounting);
    }
}

// The gate in view may have fallen, so the gate is chosen again for the same camp.
void AllianceWarInfoLayer::onBack700(const SCmd700&) {
    joinCampWithId(mCamp);
}

void AllianceWarInfoLayer::onBack690(const SCmd690&) {}

void AllianceWarInfoLayer::ext(engine::Node*) {
    confirm(mCamp == 1 ? kRepairTip : kBoostTip, {}, [this] { extMakeSure(); });
}

// Runs once the player has confirmed. In camp 1 it asks to repair the gate that joinCampWithId()
// last showed, with mDoorId at 0 if there was none; in the other camp it asks for the boost.
void AllianceWarInfoLayer::extMakeSure() {
    if (mCamp == 1) {
        CCmd701 repair;
        repair.allianceDoorId = mDoorId;
        repair.doorDurabilityRepair = kRepairAmount;
        repair.execute();
    } else {
        CCmd693{}.execute();
    }
}

void AllianceWarInfoLayer::info(engine::Node*) {
    screens().open("allianceWarFightInfo", {.value = mCamp, .parent = parent()});
}

// The buildings open on the side of this camp, and in war mode only in the fighting state.
void AllianceWarInfoLayer::close(engine::Node*) {
    engine::Ref<AllianceWarInfoLayer> self(this);
    openBuildings(parent(), mCamp, war().getWarState() == AllianceWarData::kFighting);
    removeFromParent();
}

// The parent is taken before the removal, which clears it, and self carries the object through.
// The camps panel then opens in place of this one and shows the war as ended.
void AllianceWarInfoLayer::onWarOver() {
    engine::Ref<AllianceWarInfoLayer> self(this);
    engine::Node* screen = parent();
    removeFromParent();
    if (screen) screens().open("allianceWarCamps", {.id = AllianceWarCampsLayer::kTag, .parent = screen});
}
