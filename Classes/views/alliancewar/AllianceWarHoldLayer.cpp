/*
 * Drives the steps of an alliance challenge from the shared war data. Button handlers switch the
 * view or send a request, and the onBack handlers change the view when the matching reply arrives;
 * the panel itself remembers little more than the alliance picked for a challenge. Texts and
 * buttons follow the first row of the battle list and the war state, while a per-frame update
 * rewrites the two countdowns. When the war moves on, handOver() swaps the panel for the camps or
 * the buildings.
 */
#include "views/alliancewar/AllianceWarHoldLayer.h"

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Timers.h"
#include "net/protocol/requests/War.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TimeUtils.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace {

constexpr engine::Color kOwnMarker{0, 255, 0, 255};
constexpr engine::Color kOtherMarker{255, 87, 183, 255};
// These tags serve twice in handOver(): as the id given to the opener, and to find out whether the
// panel came up.
constexpr int kCampsTag = 1002;
constexpr int kBuildingsTag = 1001;

AllianceWarData& war() {
    return *AllianceWarData::getIntance();
}
const playerRole& role() {
    return Player::sharedPlayer()->getPlayerRole();
}
// Position 1 in the alliance counts as its leader; that decides who may pick an opponent or answer
// a challenge.
bool isLeader() {
    return Player::sharedPlayer()->getAlliancePositionId() == 1;
}
/// Whether the player's alliance sent the current challenge.
bool playerChallenged() {
    // The first row is the current challenge. The empty check must come first, because front() on
    // an empty list is undefined.
    const auto& battles = war().getAllianceBattleRow();
    return !battles.empty() && battles.front().allianceId == role().allianceId;
}
/// Whether the current challenge was sent to the player's alliance.
bool playerDefends() {
    const auto& battles = war().getAllianceBattleRow();
    // Not simply the opposite of playerChallenged(): with an empty list, or a battle between two
    // other alliances, both are false.
    return !battles.empty() && battles.front().allianceIdEnemy == role().allianceId;
}
// Accepts null, so a part the layout does not have is skipped instead of crashing the caller.
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}
// Passes a null node on as null, so lookups can be nested, as for the challenge button inside a
// slot card, without a check at every level.
template <class T = engine::Node>
T* childOf(engine::Node* node, int tag) {
    return node ? node->childByTag<T>(tag) : nullptr;
}

}  // namespace

engine::Ref<AllianceWarHoldLayer> AllianceWarHoldLayer::createSelf(engine::Node* parent, bool add) {
    auto panel = loadScreen<AllianceWarHoldLayer>("AllianceWarHoldLayer.ccbi", parent, false);
    if (!panel) return panel;
    // Set before the panel is attached, so that a lookup by tag on the parent, like the one in
    // handOver(), can find it.
    panel->setTag(kTag);
    if (add && parent) parent->addChild(panel);
    return panel;
}

void AllianceWarHoldLayer::parts(LayoutParts& parts) {
    parts.member("mChangeButton", mChangeButton);
    parts.member("mCloseButton", mCloseButton);
    parts.member("mEnterButton", mEnterButton);
    parts.member("mIntoButton", mIntoButton);
    parts.member("mHoldWarExtLabelTTF", mHoldWarExtLabelTTF);
    parts.member("mMySocerLabelTTF", mMySocerLabelTTF);
    parts.member("mOtherBreakLabelTTF", mOtherBreakLabelTTF);
    parts.member("mOurBreakLabelTTF", mOurBreakLabelTTF);
    parts.member("mAcceptMenu", mAcceptMenu);
    parts.member("mAcceptNoWarNode", mAcceptNoWarNode);
    parts.member("mAcceptNode", mAcceptNode);
    parts.member("mAcceptResultNode", mAcceptResultNode);
    parts.member("mChooseNode", mChooseNode);
    parts.member("mHoldNode", mHoldNode);
    parts.member("mWaitResultNode", mWaitResultNode);
    parts.member("mWarResultNode", mWarResultNode);
    parts.handler("changeOtherAlliance", &AllianceWarHoldLayer::changeOtherAlliance);
    parts.handler("close", &AllianceWarHoldLayer::close);
    parts.handler("enter", &AllianceWarHoldLayer::enter);
    parts.handler("holdwar", &AllianceWarHoldLayer::holdwar);
    parts.handler("intoChoose", &AllianceWarHoldLayer::intoChoose);
    parts.handler("accept", &AllianceWarHoldLayer::accept);
    parts.handler("noAccept", &AllianceWarHoldLayer::noAccept);
    parts.handler("controlAcceptShow", &AllianceWarHoldLayer::controlAcceptShow);
    parts.handler("waitResultShown", &AllianceWarHoldLayer::waitResultShown);
    // These are the names later given to run(); a name used there belongs in this list too.
    for (const char* name : {"runin0", "runin1", "runin2", "runacceptshow", "result", "runwaitresult"})
        parts.timeline(name);
    // Slot cards are tagged 1 to kSlots, and their parts use the tags that fillAllianceInfoNode()
    // looks up: 0 the marker, 1 the logo, 2 to 5 the labels. The challenge button has tag 6, clear
    // of those.
    for (int slot = 1; slot <= kSlots; ++slot) {
        parts.child<engine::ControlButton>("mChooseNode", {slot, kChallengeButtonTag});
        for (int part : {0, 2, 3, 4, 5}) parts.child("mChooseNode", {slot, part});
        parts.child<engine::Sprite>("mChooseNode", {slot, 1});
    }
    for (int card : {1, 2}) parts.child<engine::Sprite>("mAcceptNode", {card, 1});
    parts.child<engine::Label>("mAcceptNoWarNode", {1});
    parts.child<engine::Label>("mAcceptResultNode", {1});
    parts.child("mWaitResultNode", {1});
    parts.child("mWaitResultNode", {2});
}

// Serves both the two sides of a battle and the candidate cards, which share the same part tags.
// Each part is optional, so a card without one is still filled with the rest.
void AllianceWarHoldLayer::fillAllianceInfoNode(engine::Node& card, const allianceInfoBattle& side) {
    if (auto* logo = childOf<engine::Sprite>(&card, 1))
        logo->initWithFile(BaseDataUtils::getAllianceLogById(side.allianceLogoId));
    if (auto* name = childOf<engine::Label>(&card, 2)) name->setString(side.allianceName);
    // The member limit follows from the alliance's level: 12 members at a level that allows 30
    // read "12/30".
    if (auto* members = childOf<engine::Label>(&card, 3))
        members->setString(formatText("%d/%d", side.memberNum, FormulaUtils::getMemberMaxNum(side.allianceLevel)));
    if (auto* first = childOf<engine::Label>(&card, 4)) first->setString(formatText("%d", side.cardValue));
    if (auto* second = childOf<engine::Label>(&card, 5)) second->setString(formatText("%d", side.cardValue2));
    // This sets only the marker's colour. Whether it is visible is up to the caller; onBack681()
    // decides that for the candidates.
    if (engine::Node* marker = childOf(&card, 0))
        marker->setColor(side.allianceId == role().allianceId ? kOwnMarker : kOtherMarker);
}

void AllianceWarHoldLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // The war itself shows once the panel's own battle list has come.
    fillFigures();
}

void AllianceWarHoldLayer::onEnter() {
    Screen::onEnter();
    stage().modal(kTouchPriority, {mEnterButton, mChangeButton, mIntoButton, mAcceptMenu, mCloseButton}, 0);
    // The challenge buttons sit inside the slot cards and have no member of their own, so they are
    // looked up and given the panel's priority one by one.
    for (int slot = 1; slot <= kSlots; ++slot)
        holdPriority(stage(), childOf<engine::ControlButton>(childOf(mChooseNode, slot), kChallengeButtonTag),
                     kTouchPriority, 0);
    // The observers must be in place before onEnterFinished() sends its requests, or a reply could
    // come with nobody listening.
    stage().observe(&AllianceWarHoldLayer::onBack681, this);
    stage().observe(&AllianceWarHoldLayer::onBack684, this);
    stage().observe(&AllianceWarHoldLayer::onBack680, this);
    stage().observe(&AllianceWarHoldLayer::onBack685, this);
    stage().observe(&AllianceWarHoldLayer::onBack690, this);
    stage().observe(&AllianceWarHoldLayer::onBack700, this);
}

void AllianceWarHoldLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // The countdowns are worked out from the clock on every frame, so no running counter has to be
    // kept in step.
    timers().everyFrame("update", [this](float) { update(); });
    CCmd680{}.execute();
    // The members are asked for only while the player is missing from the member map. The reply
    // ends in onBack690(), which shows the player's score.
    if (!war().getAllianceBattleMemberMap().contains(role().playerId)) CCmd690{}.execute();
}

const std::string& AllianceWarHoldLayer::stateText() const {
    // The function returns a reference, so the empty result needs a string that outlives the call;
    // a temporary would leave the caller with a dangling one.
    static const std::string none;
    return mHoldWarExtLabelTTF ? mHoldWarExtLabelTTF->string() : none;
}

// Brings the panel in line with the battle list. The state chooses the text, and in most cases the
// wording also depends on whether the player's alliance sent the challenge or is seeing it from
// the other side.
void AllianceWarHoldLayer::onBack680(const SCmd680&) {
    const auto& battles = war().getAllianceBattleRow();
    const auto setText = [this](const char* text) {
        if (mHoldWarExtLabelTTF) mHoldWarExtLabelTTF->setString(text);
    };
    if (battles.empty()) {
        // With no battle, the leader gets the same entrance as during a battle, while other
        // members get runin0. The early return also keeps front() below from touching an empty
        // list.
        run(isLeader() ? "runin1" : "runin0");
        setText(" ");
        return;
    }
    run("runin1");
    const allianceBattle& battle = battles.front();
    // Card 1 is the side that declared the war and card 2 the side that was challenged, whichever
    // of them is the player's. The marker colour tells the player which one is their own.
    if (engine::Node* card = childOf(mAcceptNode, 1)) fillAllianceInfoNode(*card, battle.declarerInfo);
    if (engine::Node* card = childOf(mAcceptNode, 2)) fillAllianceInfoNode(*card, battle.challengedInfo);
    const bool challenger = playerChallenged();
    switch (battle.allianceBattleState) {
        case 0:
            // While the answer is pending, the challenger reads that the other side has yet to
            // respond, and anyone else reads that the leader has yet to decide.
            setText(challenger ? " 等待对方响应中 " : " 等待宗主响应 ");
            break;
        case 1:
            setText(" 约架成功 ");
            break;
        case 2:
            setText(challenger ? " 对方怂了 " : " 大丈夫能屈能伸 ");
            break;
        case 3:
            setText(" 正在战斗中 ");
            // handOver() may take this panel off the screen, so the text is set first and nothing
            // after this call may use the panel.
            handOver("allianceWarCamps", kCampsTag, 0);
            break;
        case 4:
            setText(" 已结束 ");
            if (challenger) fillFigures();
            break;
        default:
            break;
    }
}

// The opener must have put its panel under the same parent by the time it returns, since the tag
// is looked up at once. The parent is fetched once and kept, because it is needed both for opening
// and for that lookup. A panel without a parent opens nothing.
void AllianceWarHoldLayer::handOver(const char* opener, int tag, int64_t warMode) {
    engine::Node* screen = parent();
    if (!screen) return;
    screens().open(opener, {.id = tag, .value = warMode, .parent = screen});
    // A panel that is not there to take over leaves this one in place.
    if (screen->childByTag(tag)) removeFromParent();
}

// Without a war this only asks for the candidates; the choice itself appears in onBack681() when
// they arrive. A finished war leads to the result, and the states in between to the acceptance
// view.
void AllianceWarHoldLayer::intoChoose(engine::Node*) {
    const int state = war().getWarState();
    if (state == AllianceWarData::kNoWar) {
        CCmd681{}.execute();
    } else if (state == AllianceWarData::kOver) {
        run("result");
    } else {
        run("runacceptshow");
    }
}

// Slots count from 1 and candidates from 0. With three candidates, slots 1 to 3 take entries 0 to
// 2 and slot 4 is hidden; with none, all four are hidden.
void AllianceWarHoldLayer::onBack681(const SCmd681&) {
    run("runin2");
    const auto& candidates = war().getAllianceInfoBattleRow();
    const auto& enemies = war().getAllianceIdEnemyRow();
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::Node* card = childOf(mChooseNode, slot);
        if (!card) continue;
        const size_t index = static_cast<size_t>(slot - 1);
        card->setVisible(index < candidates.size());
        if (index >= candidates.size()) continue;
        fillAllianceInfoNode(*card, candidates[index]);
        // The marker on a candidate appears only if its id is in the enemy list, so it has to be
        // set again for every new set of candidates, in both directions.
        const bool enemy = std::ranges::find(enemies, candidates[index].allianceId) != enemies.end();
        setShown(childOf(card, 0), enemy);
    }
}

void AllianceWarHoldLayer::changeOtherAlliance(engine::Node*) {
    CCmd683{}.execute();
}

// The button's parent is the slot card, whose tag is the slot number. Pressing the button in card
// 2 therefore picks candidate 1, counted from 0.
void AllianceWarHoldLayer::holdwar(engine::Node* sender) {
    if (war().getWarState() == AllianceWarData::kOver || !sender || !sender->parent()) return;
    const int slot = sender->parent()->tag();
    const auto& candidates = war().getAllianceInfoBattleRow();
    if (slot < 1 || static_cast<size_t>(slot) > candidates.size()) return;  // the list shrank since it was shown
    const allianceInfoBattle& chosen = candidates[static_cast<size_t>(slot - 1)];
    // The id is copied because the list may be replaced while the confirmation is open; a kept
    // index or reference could then mean another alliance or nothing at all.
    mChosenAllianceId = chosen.allianceId;
    // The tip is read as markup, so the name is escaped; otherwise special characters in an
    // alliance's name would be taken as formatting.
    confirm(kChallengeTip, {escapeMarkup(chosen.allianceName)}, [this] { holdwarMakeSure(); });
}

void AllianceWarHoldLayer::holdwarMakeSure() {
    CCmd684 request;
    // Uses the id remembered when the box was opened, not the current list, so the challenge goes
    // to the alliance the player confirmed.
    request.allianceId = mChosenAllianceId;
    request.execute();
}

// Once the challenge is out, the waiting notice is the one left showing of the four answer parts;
// the challenger has nothing to accept.
void AllianceWarHoldLayer::onBack684(const SCmd684&) {
    run("runacceptshow");
    setShown(mAcceptMenu, false);
    setShown(mAcceptResultNode, false);
    setShown(mWaitResultNode, true);
    setShown(mAcceptNoWarNode, false);
}

void AllianceWarHoldLayer::accept(engine::Node*) {
    // Nothing is sent until the player confirms. The opponent's name comes from the war data and
    // is escaped for the same reason as in holdwar().
    confirm(kAcceptTip, {escapeMarkup(war().getAllianceInfoBattleOther().allianceName)}, [this] { acceptMakeSure(); });
}

void AllianceWarHoldLayer::acceptMakeSure() {
    CCmd685 request;
    // The answer uses the battle-state numbers that onBack680() reads: 1 is an accepted challenge,
    // 2 a refused one.
    request.allianceBattleState = 1;
    request.execute();
}

void AllianceWarHoldLayer::noAccept(engine::Node*) {
    confirm(kRefuseTip, {}, [this] { noAcceptMakeSure(); });
}

void AllianceWarHoldLayer::noAcceptMakeSure() {
    CCmd685 request;
    request.allianceBattleState = 2;
    request.execute();
}

void AllianceWarHoldLayer::onBack685(const SCmd685&) {
    // The menu goes away with the reply, so the answer cannot be given a second time from here.
    setShown(mAcceptMenu, false);
    setShown(mAcceptResultNode, true);
    run("runacceptshow");
}

void AllianceWarHoldLayer::controlAcceptShow(engine::Node*) {
    // All four parts are hidden first and at most one is shown again below, so nothing stays over
    // from an earlier state. The cast gives the list a single pointer type, which the loop over a
    // braced list requires.
    for (engine::Node* node : {static_cast<engine::Node*>(mAcceptMenu.get()), mWaitResultNode.get(),
                               mAcceptResultNode.get(), mAcceptNoWarNode.get()})
        setShown(node, false);
    const auto& battles = war().getAllianceBattleRow();
    if (battles.empty()) return;
    switch (battles.front().allianceBattleState) {
        case 0:
            // While the challenge is open, the defender's leader gets the accept and refuse menu.
            // The defender's other members and the whole challenging side get the waiting notice,
            // and an alliance that is on neither side gets nothing.
            if (playerDefends()) {
                setShown(isLeader() ? static_cast<engine::Node*>(mAcceptMenu.get()) : mWaitResultNode.get(), true);
            } else if (playerChallenged()) {
                setShown(mWaitResultNode, true);
            }
            break;
        case 1:
            setShown(mAcceptResultNode, true);
            break;
        case 2:
            setShown(mAcceptNoWarNode, true);
            break;
        default:
            break;
    }
}

void AllianceWarHoldLayer::waitResultShown(engine::Node*) {
    if (war().getAllianceBattleRow().empty()) return;
    const bool challenger = playerChallenged();
    setShown(childOf(mWaitResultNode, 1), challenger);
    setShown(childOf(mWaitResultNode, 2), challenger);
}

// A finished war leads to the camps and any other state to the buildings, which receive 1 while
// the war is being fought and 0 otherwise.
void AllianceWarHoldLayer::enter(engine::Node*) {
    const int state = war().getWarState();
    if (state == AllianceWarData::kOver) {
        handOver("allianceWarCamps", kCampsTag, 0);
    } else {
        handOver("allianceWarBuildings", kBuildingsTag, state == AllianceWarData::kFighting ? 1 : 0);
    }
}

void AllianceWarHoldLayer::close(engine::Node* sender) {
    // The way out depends on the parent: under the war screen the whole screen closes, and under
    // any other node just this panel goes.
    if (auto* screen = dynamic_cast<AllianceWarLayer*>(parent())) return screen->returnfun(sender);
    removeFromParent();
}

void AllianceWarHoldLayer::fillFigures() {
    // Reads what the war data holds at the moment, so it can run before any reply has come and
    // must run again after one that changes the figures.
    const AllianceWarData& data = war();
    if (mOtherBreakLabelTTF) mOtherBreakLabelTTF->setString(formatText("%d", data.otherDoorBreakValue()));
    if (mOurBreakLabelTTF) mOurBreakLabelTTF->setString(formatText("%d", data.selfDoorBreakValue()));
    if (mMySocerLabelTTF) mMySocerLabelTTF->setString(formatText("%d", data.playerSocer()));
}

void AllianceWarHoldLayer::onBack690(const SCmd690&) {
    // This reply refreshes only the player's own score; the two break values wait for onBack700().
    if (mMySocerLabelTTF) mMySocerLabelTTF->setString(formatText("%d", war().playerSocer()));
}

void AllianceWarHoldLayer::onBack700(const SCmd700&) {
    fillFigures();
}

// The time left is the rest the server sent minus the seconds since it arrived. With a rest of 600
// that arrived at second 1000, second 1045 shows 555. Without a battle the labels keep their last
// text.
void AllianceWarHoldLayer::update() {
    const auto& battles = war().getAllianceBattleRow();
    if (battles.empty()) return;
    const allianceBattle& battle = battles.front();
    const auto& arrived = war().getRestTimeHelperMap();
    const auto since = [&](const char* key) {
        const auto found = arrived.find(key);
        // Without a recorded arrival time nothing is subtracted, so the label shows the full rest
        // as it was sent.
        return found == arrived.end() ? 0.0 : static_cast<double>(model::nowSeconds()) - found->second;
    };
    const double protect = static_cast<double>(battle.protectTimeRest) - since("protect");
    const double start = static_cast<double>(battle.startTimeRest) - since("start");
    // The protection countdown belongs to the refused challenge and the start countdown to the
    // accepted one, matching what controlAcceptShow() shows for states 2 and 1. Both are written
    // even while hidden, so they are current when they appear.
    if (auto* label = childOf<engine::Label>(mAcceptNoWarNode, 1))
        label->setString(TimeUtils::getRestCountTimeString(protect));
    if (auto* label = childOf<engine::Label>(mAcceptResultNode, 1))
        label->setString(TimeUtils::getRestCountTimeString(start));
}
