/*
 * Runs the popup in which a party is held, eaten at or cancelled, switching between a hold panel
 * and an eat panel. The party record stored on the player decides which one shows: an allianceId
 * of 0 means no party, and initState turns the record into visible nodes and a countdown. onEnter
 * asks with CCmd670 when no party is stored, and onBack670 leads the reply into initState. hold
 * and cancel first open a confirm box, whose commit handler sends the request; eat does so only
 * when energy would be lost. The chosen kind is kept in mKind between choosePartyType and
 * onHoldCommit.
 */
#include "views/alliance/AllianceEatBuilderLayer.h"

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/TimeUtils.h"
#include "views/alliance/AllianceRules.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/TouchPriority.h"

namespace {

// One name starts and stops the countdown, so initState can stop a timer that an earlier call
// started.
constexpr const char* kUpdateTimer = "partyCountdown";
// The kinds whose panels are unmarked and given touch priority. A kind added to the layout must be
// added here too, or its mark stays on after another kind is chosen and its control gets no
// priority.
constexpr int kKinds[] = {1, 2, 3};

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// Fills the table on first use, when its map is still empty. party() does not do this itself, so
// createSelf calls parties() before the screen is loaded.
const tables::BaseAllianceParty::Map& parties() {
    auto& table = tables::BaseAllianceParty::sharedBaseAllianceParty();
    if (table.getBaseAlliancePartyMap().empty()) table.getBaseAllianceParty();
    return table.getBaseAlliancePartyMap();
}

/// The row of a kind; a kind that the table lacks reads through the table's own complaint.
const tables::baseAllianceParty& party(int kind) {
    return tables::BaseAllianceParty::sharedBaseAllianceParty().getBaseAlliancePartyById(static_cast<uint32_t>(kind));
}

/// Shows the kind's title or icon frame on `sprite`; a kind without pictures shows none.
void showFrame(engine::Sprite* sprite, int kind, bool icon) {
    // The sprite may be missing from the layout, so callers pass the result of a lookup without
    // checking it.
    if (!sprite) return;
    const auto name = alliance::partyPictureName(kind);
    sprite->setVisible(name.has_value());
    if (name)
        sprite->initWithSpriteFrameName(
            formatText(icon ? "alliance/party/%s_icon.png" : "alliance/party/%s.png", *name));
}

// The cap follows the player's VIP level and is worked out on each call, so a level gained while
// the popup is open counts at the next use.
uint16_t maxEnergy() {
    return static_cast<uint16_t>(FormulaUtils::maxEnergy(player().getPlayerRole().vipLevel));
}

// Parties the player may still hold, from the counter whose id is in the alliance constants. A
// negative rest is shown as none: -1 gives 0, while 2 stays 2.
int partiesLeft() {
    const int left = player().getCdRestTimes(static_cast<uint8_t>(alliance::constant(alliance::kPartyCounterKey)));
    return left < 0 ? 0 : left;
}

}  // namespace

engine::Ref<AllianceEatBuilderLayer> AllianceEatBuilderLayer::createSelf(engine::Node* parent, bool add) {
    parties();
    return loadScreen<AllianceEatBuilderLayer>("AllianceEatBuilderLayer.ccbi", parent, add);
}

// The strings are the names by which the layout's nodes and button callbacks are matched to this
// class, so a rename has to be made on both sides. The rest of the class checks each bound node
// for null before using it.
void AllianceEatBuilderLayer::parts(LayoutParts& parts) {
    parts.member("mTopNode", mTopNode);
    parts.member("mCanGetLabelTTF", mCanGetLabelTTF);
    parts.member("mCanHoldTimesInfoLabelTTF", mCanHoldTimesInfoLabelTTF);
    parts.member("mCanHoldTimesLabelTTF", mCanHoldTimesLabelTTF);
    parts.member("mGoldLabelTTF", mGoldLabelTTF);
    parts.member("mNeedVipLabelTTF", mNeedVipLabelTTF);
    parts.member("mNeedGoldLabelTTF", mNeedGoldLabelTTF);
    parts.member("mPlayerNameLabelTTF", mPlayerNameLabelTTF);
    parts.member("mRestTimeLabelTTF", mRestTimeLabelTTF);
    parts.member("mTiliLabelTTF", mTiliLabelTTF);
    parts.member("mCloseMenu", mCloseMenu);
    parts.member("mEatMenu", mEatMenu);
    parts.member("mHoldMenu", mHoldMenu);
    parts.member("mHoldMenuItem", mHoldMenuItem);
    parts.member("mCancelMenuItem", mCancelMenuItem);
    parts.member("mEatMenuItem", mEatMenuItem);
    parts.member("mEatNode", mEatNode);
    parts.member("mHoldNode", mHoldNode);
    parts.member("mPinChangNode", mPinChangNode);
    parts.member("mYiPingChangNode", mYiPingChangNode);
    parts.member("mIconSprite", mIconSprite);
    parts.member("mGoldIconSprite", mGoldIconSprite);
    parts.member("mTitleSprite", mTitleSprite);
    parts.handler("back", &AllianceEatBuilderLayer::back);
    parts.handler("hold", &AllianceEatBuilderLayer::hold);
    parts.handler("eat", &AllianceEatBuilderLayer::eat);
    parts.handler("cancel", &AllianceEatBuilderLayer::cancel);
    parts.handler("choose", &AllianceEatBuilderLayer::choose);
}

// The panel's tag is the kind itself, which is also what choose reads back when a control is
// tapped. Callers must expect null for a kind without a panel.
engine::Node* AllianceEatBuilderLayer::kindPanel(int kind) const {
    return mHoldNode ? mHoldNode->childByTag(kind) : nullptr;
}

// Rewrites gold, energy and remaining parties from the player's current data. It runs when the
// layout is ready and again on each 670 message, because nothing here updates the labels in
// between.
void AllianceEatBuilderLayer::showFigures() {
    const Player& p = player();
    if (mGoldLabelTTF) mGoldLabelTTF->setString(formatText("%d", p.getPlayerResource().gold));
    if (mTiliLabelTTF) mTiliLabelTTF->setString(formatText("%d/%d", p.getPlayerEnergy(), maxEnergy()));
    if (mCanHoldTimesLabelTTF) mCanHoldTimesLabelTTF->setString(formatText("%d", partiesLeft()));
}

void AllianceEatBuilderLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mTopNode) mTopNode->initData(static_cast<uint16_t>(alliance::constant(alliance::kPartyHallKey)));
    showFigures();
    initPartyType();
}

// Fills each kind's panel from its table row and leaves kind 1 chosen. Running it again therefore
// drops the player's earlier choice.
void AllianceEatBuilderLayer::initPartyType() {
    for (const auto& [id, row] : parties()) {
        // The kinds come from the table; the layout has a panel for the kinds it knows only.
        engine::Node* panel = kindPanel(static_cast<int>(id));
        if (!panel) continue;
        showFrame(panel->childByTag<engine::Sprite>(kTitle), row.partyId, false);
        showFrame(panel->childByTag<engine::Sprite>(kIcon), row.partyId, true);
        if (auto* energy = panel->childByTag<engine::Label>(kEnergy))
            energy->setString(formatText("%d", row.energyAdd));
        // Whole minutes, rounded down: a value4 of 1800 shows 30, and 1830 shows 30 as well.
        if (auto* minutes = panel->childByTag<engine::Label>(kMinutes))
            minutes->setString(formatText("%d", row.value4 / 60));  // the party lasts value4 seconds
        // The marks are cleared here because choosePartyType, called after the loop, turns on the
        // one that belongs to the chosen kind.
        if (engine::Node* mark = panel->childByTag(kMark)) mark->setVisible(false);
    }
    choosePartyType(1);
}

// Makes `kind` the one that hold will ask about, moves the mark to its panel and shows either its
// price or the VIP level it needs. The choice is stored even when the level is too low; the
// disabled hold item is what stops the player then.
void AllianceEatBuilderLayer::choosePartyType(uint8_t kind) {
    mKind = kind;
    const Player& p = player();
    // The VIP table's value for this level is read as the highest kind the player may hold.
    const int allowed = tables::BaseVipFun::sharedBaseVipFun().getValueByVipLevel(
        static_cast<uint32_t>(alliance::constant(alliance::kPartyVipKey)), p.getPlayerRole().vipLevel);
    const tables::baseAllianceParty& row = party(kind);
    for (const int other : kKinds) {
        if (engine::Node* panel = kindPanel(other))
            if (engine::Node* mark = panel->childByTag(kMark)) mark->setVisible(false);
    }
    if (engine::Node* panel = kindPanel(kind))
        if (engine::Node* mark = panel->childByTag(kMark)) mark->setVisible(true);
    // With an allowed value of 2, kinds 1 and 2 enable the hold item and show the price, while
    // kind 3 disables it and shows the needed VIP level instead.
    const bool may = static_cast<int>(kind) <= allowed;
    if (mHoldMenuItem) mHoldMenuItem->setEnabled(may);
    if (mGoldIconSprite) mGoldIconSprite->setVisible(may);
    if (mNeedGoldLabelTTF) mNeedGoldLabelTTF->setVisible(may);
    if (mNeedVipLabelTTF) mNeedVipLabelTTF->setVisible(!may);
    // The needed level is looked up only when it will be shown: neededVipLevel searches the
    // function's vipValue for this kind, and the level's row supplies the name in the text.
    if (!may && mNeedVipLabelTTF) {
        const auto& fun = tables::BaseVipFun::sharedBaseVipFun().getBaseVipFunById(
            static_cast<uint32_t>(alliance::constant(alliance::kPartyVipKey)));
        const int level = alliance::neededVipLevel(fun.vipValue, kind);
        const auto& vip = tables::BaseVipLevel::sharedBaseVipLevel().getBaseVipLevelById(static_cast<uint32_t>(level));
        mNeedVipLabelTTF->setString(formatText(_("needVipLevel%d(%s)tohold"), level, vip.name));
    }
    if (mNeedGoldLabelTTF) mNeedGoldLabelTTF->setString(formatText("%d", row.holdValue));
}

// The sender is the control inside a kind's panel, so the kind is the tag of its parent. A sender
// without a parent leaves the marks cleared and mKind as it was.
void AllianceEatBuilderLayer::choose(engine::Node* sender) {
    buttonSound();
    for (const int other : kKinds) {
        if (engine::Node* panel = kindPanel(other))
            if (engine::Node* mark = panel->childByTag(kMark)) mark->setVisible(false);
    }
    if (sender && sender->parent()) choosePartyType(static_cast<uint8_t>(sender->parent()->tag()));
}

void AllianceEatBuilderLayer::onEnter() {
    Screen::onEnter();
    // The kinds' controls and the three menus are gathered in one list so that they all get the
    // same priorities below. A missing panel or control is simply left out.
    std::vector<engine::TouchNode*> controls;
    for (const int kind : kKinds) {
        if (engine::Node* panel = kindPanel(kind))
            if (auto* control = panel->childByTag<engine::TouchNode>(kControl)) controls.push_back(control);
    }
    stage().modal(kTouchPriority, {});
    // The menus and the kinds hear their touches before the sheet; off the stage they all drop to the same low one.
    for (engine::TouchNode* node :
         {static_cast<engine::TouchNode*>(mCloseMenu.get()), static_cast<engine::TouchNode*>(mHoldMenu.get()),
          static_cast<engine::TouchNode*>(mEatMenu.get())})
        if (node) controls.push_back(node);
    for (engine::TouchNode* node : controls) holdPriority(stage(), node, kTouchPriority, kLeftPriority);
    // The observers are registered before the request below goes out, so its reply finds them in
    // place.
    stage().observe(&AllianceEatBuilderLayer::onBack670, this);
    stage().observe(&AllianceEatBuilderLayer::onBack672, this);
    // No stored party may just mean that none has been received yet, so the server is asked. A
    // stored one is shown at once without a request.
    if (player().getPlayerAlliancePartyInfo().allianceId == 0) {
        CCmd670{}.execute();
    } else {
        initState();
    }
}

// Worked out afresh from the clock and the moment the record was received, not counted down, so
// slow or skipped frames do not make the countdown drift.
int64_t AllianceEatBuilderLayer::partyLeft() const {
    const playerAlliancePartyInfo& info = player().getPlayerAlliancePartyInfo();
    return alliance::secondsLeft(info.restTime, info.receivedTime, model::nowSeconds());
}

// Clears the stored record first, because initState reads it: with no allianceId left it takes the
// hold branch and returns, which also ends the recursion between the two methods.
void AllianceEatBuilderLayer::partyOver() {
    player().setPlayerAlliancePartyInfo({});
    initState();
}

// Brings the panels in line with the stored party. It can be called repeatedly, from entering,
// from each 670 message and from the countdown's end.
void AllianceEatBuilderLayer::initState() {
    // Stopped before anything else, so a repeated call or a party that has gone leaves no old
    // countdown running.
    timers().stop(kUpdateTimer);
    const playerAlliancePartyInfo& info = player().getPlayerAlliancePartyInfo();
    // Without a party, the hold panel shows together with the number of parties left, and none of
    // the party's details are read.
    if (info.allianceId == 0) {
        if (mHoldNode) mHoldNode->setVisible(true);
        if (mEatNode) mEatNode->setVisible(false);
        if (mCanHoldTimesInfoLabelTTF) mCanHoldTimesInfoLabelTTF->setVisible(true);
        if (mCanHoldTimesLabelTTF) mCanHoldTimesLabelTTF->setVisible(true);
        return;
    }
    if (mHoldNode) mHoldNode->setVisible(false);
    if (mEatNode) mEatNode->setVisible(true);
    if (mCanHoldTimesInfoLabelTTF) mCanHoldTimesInfoLabelTTF->setVisible(false);
    if (mCanHoldTimesLabelTTF) mCanHoldTimesLabelTTF->setVisible(false);
    if (mPlayerNameLabelTTF) mPlayerNameLabelTTF->setString(info.roleName);
    if (mCanGetLabelTTF) mCanGetLabelTTF->setString(formatText("+ %d", party(info.partyId).energyAdd));
    showFrame(mTitleSprite, info.partyId, false);
    showFrame(mIconSprite, info.partyId, true);
    if (partyLeft() > 0) {
        if (mRestTimeLabelTTF) mRestTimeLabelTTF->setString(TimeUtils::getRestCountTimeString(partyLeft()));
        // The label is rewritten each frame while time remains. At zero the timer is stopped
        // before partyOver rebuilds the screen, so the party ends once.
        timers().everyFrame(kUpdateTimer, [this](float) {
            if (partyLeft() > 0) {
                if (mRestTimeLabelTTF) mRestTimeLabelTTF->setString(TimeUtils::getRestCountTimeString(partyLeft()));
            } else {
                timers().stop(kUpdateTimer);
                partyOver();
            }
        });
    } else {
        // Over on arrival: back to the hold panel, without asking the server; the cleared state is untasted.
        partyOver();
    }
    // Eating and cancelling share one place. Before tasting, the eat item shows for the host too.
    // Afterwards the host sees the cancel item, and others see the eat item greyed out.
    const bool tasted = info.tasteFlag != 0;
    if (mPinChangNode) mPinChangNode->setVisible(!tasted);
    if (mYiPingChangNode) mYiPingChangNode->setVisible(tasted);
    if (!tasted) {
        if (mEatMenuItem) {
            mEatMenuItem->setVisible(true);
            mEatMenuItem->setEnabled(true);
        }
        if (mCancelMenuItem) mCancelMenuItem->setVisible(false);
        return;
    }
    // The host is the player whose id the party record carries.
    const bool host = info.playerId == player().getPlayerRole().playerId;
    if (mCancelMenuItem) mCancelMenuItem->setVisible(host);
    if (mEatMenuItem) {
        mEatMenuItem->setVisible(!host);
        mEatMenuItem->setEnabled(false);
    }
}

// The figures are refreshed along with the panels, since the remaining parties, gold or energy may
// have changed with the party.
void AllianceEatBuilderLayer::onBack670(const SCmd670&) {
    initState();
    showFigures();
}

void AllianceEatBuilderLayer::back(engine::Node*) {
    buttonSound();
    removeFromParent();
}

// Only asks, quoting the price of the chosen kind; the request waits for onHoldCommit.
void AllianceEatBuilderLayer::hold(engine::Node*) {
    buttonSound();
    ask(kHoldTip, {party(mKind).holdValue}, &AllianceEatBuilderLayer::onHoldCommit);
}

// The callback captures `then` by value, because it runs when the button is pressed, long after
// this call and its parameters are gone.
void AllianceEatBuilderLayer::ask(uint32_t tipId, std::initializer_list<FormatArg> args,
                                  void (AllianceEatBuilderLayer::*then)(engine::Node*)) {
    // The confirm button is the hall's own: it plays nothing and closes the box itself.
    pointConfirm(::confirm(*this, tipId, args, {}).get(), *this,
                 [this, then](engine::Node* button) { (this->*then)(button); });
}

// Sends the kind held in mKind at the moment of confirming. No reply to 671 is observed here; the
// panels change when a 670 message arrives.
void AllianceEatBuilderLayer::onHoldCommit(engine::Node* button) {
    engine::post(kRemoveMessageBox, MessageBoxItem{button});
    CCmd671 request;
    request.partyId = mKind;
    request.execute();
}

// Eats straight away if the energy fits, otherwise asks first.
void AllianceEatBuilderLayer::eat(engine::Node*) {
    buttonSound();
    const playerAlliancePartyInfo& info = player().getPlayerAlliancePartyInfo();
    // The countdown may have cleared the party, and kind 0 must not reach the table lookup below.
    if (info.partyId == 0) return;
    const int gain = party(info.partyId).energyAdd;
    const int energy = player().getPlayerEnergy();
    const uint16_t max = maxEnergy();
    if (alliance::eatingOverflows(max, energy, gain)) {
        // The third figure is the energy that would be lost: with a maximum of 100, 90 in hand and
        // a gain of 20, it is 20 + 90 - 100 = 10.
        ask(kOverflowTip, {energy, gain, gain + energy - max}, &AllianceEatBuilderLayer::onConfirmEat);
        return;
    }
    CCmd672{}.execute();
}

void AllianceEatBuilderLayer::cancel(engine::Node*) {
    buttonSound();
    ask(kCancelTip, {}, &AllianceEatBuilderLayer::onCancelCommit);
}

void AllianceEatBuilderLayer::onConfirmEat(engine::Node* button) {
    CCmd672{}.execute();
    engine::post(kRemoveMessageBox, MessageBoxItem{button});
}

// As with holding, the panels are not touched here; they wait for the next 670 message.
void AllianceEatBuilderLayer::onCancelCommit(engine::Node* button) {
    engine::post(kRemoveMessageBox, MessageBoxItem{button});
    CCmd673{}.execute();
}

// Tells the player how much energy the meal gave, using the stored party's kind because the reply
// itself is not read. If the party has been cleared meanwhile, no box is shown.
void AllianceEatBuilderLayer::onBack672(const SCmd672&) {
    const playerAlliancePartyInfo& info = player().getPlayerAlliancePartyInfo();
    if (info.partyId == 0) return;
    auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true);
    if (box)
        box->initWithBaseTip(
            tables::BaseTip::sharedBaseTip().buildBaseTipById(kEatenTip, party(info.partyId).energyAdd));
}
