/*
 * Lets the player choose whom to rob of one material, prop_id. Entering the layer requests the
 * offered players; the replies redraw the rows from Player's rob list, which is the state that the
 * handlers share. A rob button carries its target's player id, a much stronger target is confirmed
 * first, and then the fight screen opens. The fight's outcome is stored when it arrives and told
 * in a message box the next time the layer enters.
 */
#include "views/paoding/PlayerListLayer.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/requests/Alliance.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace {

constexpr engine::Color kRateUpColour{220, 20, 60, 255};
constexpr float kRateUpTime = 2;
// Ratio of the target's power to the player's own above which a confirmation comes before the
// fight.
constexpr double kAskAbove = 1.3;
constexpr uint32_t kRobbedTip = 3;
constexpr uint32_t kWonNothingTip = 4;
constexpr uint32_t kLostTip = 5;

// Tags of the children in each row, counting up from 1 to 6 for the rob button; they have to match
// the tags in the layout.
enum RowChild { kPortrait = 1, kName, kLevel, kPower, kRate, kRobButton };

Player& player() {
    return *Player::sharedPlayer();
}

// Passes a null node through as null, so lookups can be chained without a check at each level.
template <class T>
T* childOf(engine::Node* node, int tag) {
    return node ? node->childByTag<T>(tag) : nullptr;
}

}  // namespace

namespace paoding {

// The upper bounds are inclusive: 30 is low, 31 and 59 are normal, 60 and 79 are larger, 80 is
// great. The words are catalogue keys, which initLayer looks up with _().
std::string_view rateWord(uint8_t rate) {
    if (rate <= 30) return "low";
    if (rate <= 59) return "normal";
    if (rate <= 79) return "larger";
    return "great";
}

// Divides as doubles, since integer division would drop the fraction. Against an own power of
// 1000, a target of 1300 isn't asked about and one of 1301 is. An own power of 0 asks for any
// target above 0.
bool asksFirst(uint32_t targetPower, uint32_t ownPower) {
    return static_cast<double>(targetPower) / static_cast<double>(ownPower) > kAskAbove;
}

int robsLeft() {
    return player().getCdRestTimes(kRobCounter);
}

// A win counts as a robbery only if the first prize holds a prop, and the count told is that of
// its first prop. Later prizes and props don't affect the result.
RobResult robResult(bool won, const std::vector<fightPrize>& prizes) {
    if (!won) return {kLostTip};
    if (!prizes.empty() && !prizes.front().prizeInfo.propInfoRow.empty())
        return {kRobbedTip, prizes.front().prizeInfo.propInfoRow.front().propNum};
    return {kWonNothingTip};
}

}  // namespace paoding

// Shared by the whole class and set by the opener before the layer exists; it stays set while
// fights come and go.
uint32_t PlayerListLayer::prop_id = 0;

engine::Ref<PlayerListLayer> PlayerListLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PlayerListLayer>("PlayerListLayer.ccbi", parent, add);
}

void PlayerListLayer::parts(LayoutParts& parts) {
    parts.member("mRateUpBtn", mRateUpBtn);
    parts.member("mRefreshBtn", mRefreshBtn);
    parts.member("mEmptyLabel", mEmptyLabel);
    parts.member("mNode", mNode);
    parts.member("mMyPower", mMyPower);
    parts.member("mNum", mNum);
    parts.member("mGoldUsed", mGoldUsed);
    parts.member("mPlayerGold", mPlayerGold);
    parts.handler("onRateUpBtn", &PlayerListLayer::onRateUpBtn);
    parts.handler("onRefreshBtn", &PlayerListLayer::onRefreshBtn);
    parts.handler("onReturnMenu", &PlayerListLayer::onReturnMenu);
    parts.handler("onRobBtn", &PlayerListLayer::onRobBtn);
    parts.child<engine::Menu>("", {kMenuTag});
    parts.child<engine::MenuItem>("mRateUpBtn", {kRateUpItemTag});
    for (const int tag : {kRaisedTag, kRaiseTag}) parts.child("mNode", {tag});
    parts.child<engine::Label>("mNode", {kRaiseCostTag});
    // Three rows, tagged 1 to 3 under mNode, each with the children of RowChild.
    for (const int index : {1, 2, 3}) {
        parts.child<engine::Sprite>("mNode", {index, kPortrait});
        for (const int label : {kName, kLevel, kPower, kRate}) parts.child<engine::Label>("mNode", {index, label});
        parts.child<engine::ControlButton>("mNode", {index, kRobButton});
    }
}

void PlayerListLayer::onLayoutLoaded() {
    if (mEmptyLabel) mEmptyLabel->setVisible(false);
}

engine::Node* PlayerListLayer::row(int index) const {
    return childOf<engine::Node>(mNode, index);
}

engine::Node* PlayerListLayer::rateUpItem() const {
    return childOf<engine::Node>(mRateUpBtn, kRateUpItemTag);
}

// Observers are in place before the request goes out, so the reply finds its handler.
void PlayerListLayer::onEnter() {
    stage().observe(&PlayerListLayer::onBack620, this);
    stage().observe(&PlayerListLayer::onBack621, this);
    stage().observe(&PlayerListLayer::onBack500, this);
    CCmd620 request;
    // The request holds the id in sixteen signed bits, so a material's id must not exceed 32767.
    request.propId = static_cast<int16_t>(prop_id);
    request.execute();
    // True once onBack500 has stored a fight's outcome: coming back from the fight enters the
    // layer again, and the result is told here.
    if (mFought) addMessageBox();
    stage().modal(kTouchPriority, {});
    holdPriority(stage(), childByTag<engine::Menu>(kMenuTag), kControlPriority);
    for (int index = 1; index <= kRows; ++index)
        holdPriority(stage(), childOf<engine::ControlButton>(row(index), kRobButton), kControlPriority);
    holdPriority(stage(), mRateUpBtn.get(), kControlPriority);
    holdPriority(stage(), mRefreshBtn.get(), kControlPriority);
}

// The message decides only between the rows and the empty label, and whether the rate counts as
// raised. The rows themselves come from Player's rob list, which must already hold the offer when
// initLayer reads it.
void PlayerListLayer::onBack620(const SCmd620& message) {
    const bool empty = message.playerRecommendRow.empty();
    if (mEmptyLabel) mEmptyLabel->setVisible(empty);
    if (mNode) mNode->setVisible(!empty);
    if (!empty) initLayer();
    showRaised(message.useGoldFlag != 0);
}

// Raised and not raised exclude each other: either the raised mark shows and the button is
// disabled, or the offer and its cost show and the button works.
void PlayerListLayer::showRaised(bool raised) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(rateUpItem())) item->setEnabled(!raised);
    if (engine::Node* node = childOf<engine::Node>(mNode, kRaisedTag)) node->setVisible(raised);
    for (const int tag : {kRaiseTag, kRaiseCostTag}) {
        if (engine::Node* node = childOf<engine::Node>(mNode, tag)) node->setVisible(!raised);
    }
}

// Redraws everything from the current Player data, so it can be called after each change. Row 1
// shows targets[0]; with two targets, row 3 is hidden and its old contents are left alone.
void PlayerListLayer::initLayer() {
    if (mMyPower) mMyPower->setString(std::to_string(player().getPlayerPower()));
    if (mNum) mNum->setString(std::to_string(paoding::robsLeft()));
    if (mPlayerGold) mPlayerGold->setString(std::to_string(player().getPlayerResource().gold));
    const auto& targets = player().getRobList();
    for (int index = 1; index <= kRows; ++index) {
        engine::Node* line = row(index);
        if (!line) continue;
        const bool shown = static_cast<size_t>(index) <= targets.size();
        line->setVisible(shown);
        if (!shown) continue;
        const playerRecommend& target = targets[static_cast<size_t>(index - 1)];
        if (auto* portrait = childOf<engine::Sprite>(line, kPortrait)) {
            const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(target.npcId);
            showPicture(*portrait, BaseDataUtils::getNpcWholeNameByGender(npc.gender));
        }
        if (auto* name = childOf<engine::Label>(line, kName)) name->setString(target.roleName);
        if (auto* level = childOf<engine::Label>(line, kLevel)) level->setString(formatText("Lv.%d", target.roleLevel));
        if (auto* power = childOf<engine::Label>(line, kPower)) power->setString(std::to_string(target.power));
        if (auto* rate = childOf<engine::Label>(line, kRate)) rate->setString(_(paoding::rateWord(target.robRate)));
        // onRobBtn reads the player id back from the button, so the button needs no row number.
        if (engine::Node* button = childOf<engine::Node>(line, kRobButton)) button->setUserValue(target.playerId);
    }
    if (mGoldUsed) mGoldUsed->setString(std::to_string(static_cast<int>(FormulaUtils::getRefreshSilver())));
    if (auto* cost = childOf<engine::Label>(mNode, kRaiseCostTag))
        cost->setString(std::to_string(static_cast<int>(FormulaUtils::addRobRateGold())));
}

void PlayerListLayer::onRefreshBtn(engine::Node*) {
    CCmd622 request;
    request.propId = static_cast<int16_t>(prop_id);
    request.execute();
}

void PlayerListLayer::onRateUpBtn(engine::Node*) {
    CCmd621{}.execute();
}

void PlayerListLayer::onBack621(const SCmd621& message) {
    const engine::Size window = engine::winSize();
    auto text = engine::Label::create(_("rateup"), "Helvetica-Bold", 14);
    text->setColor(kRateUpColour);
    text->setPosition(window.width / 2, window.height / 2);
    addChild(text);
    text->runAction(AnimationManager::createPopSequence({window.width / 2, window.height / 2 + 20},
                                                        {window.width / 2, window.height / 2 + 40}, kRateUpTime));
    showRaised(true);
    // Works on a copy, adds the same raise to each target and stores the list before initLayer
    // draws from it. A rate of 25 raised by 10 becomes 35, and its word goes from low to normal.
    auto targets = player().getRobList();
    for (playerRecommend& target : targets) target.robRate = static_cast<uint8_t>(target.robRate + message.robRateAdd);
    player().setRobList(targets);
    initLayer();
}

void PlayerListLayer::onRobBtn(engine::Node* sender) {
    if (!sender) return;
    // Kept in a member because the fight may start only later, from the confirmation's callback.
    mTargetId = static_cast<uint32_t>(sender->userValue());
    // Stays 0 if the id isn't in the rob list; the ratio then can't exceed the limit and the fight
    // starts without a question.
    uint32_t targetPower = 0;
    for (const playerRecommend& target : player().getRobList()) {
        if (target.playerId == mTargetId) targetPower = target.power;
    }
    if (paoding::asksFirst(targetPower, player().getPlayerPower())) {
        // The fight starts only from the callback; until then this handler has nothing more to do.
        confirm(kAsksFirstTip, {}, [this] { startFight(); });
        return;
    }
    startFight();
}

// Starts the fight without the power check, then tells the message box to go.
void PlayerListLayer::rob(engine::Node* sender) {
    startFight();
    engine::post("REMOVE_MESSAGE_BOX", sender);
}

// Opens on the running scene and not on this layer. The options carry the material as id and the
// target as value; onRobBtn must have set mTargetId before.
void PlayerListLayer::startFight() {
    screens().open("fight", {.id = prop_id,
                             .value = mTargetId,
                             .kind = paoding::kRobFightType,
                             .parent = engine::director().runningScene()});
}

// Only stores the outcome; onEnter shows it when the layer comes back.
void PlayerListLayer::onBack500(const SCmd500& message) {
    mPrizes = message.fightPrize;
    mFought = true;
    // Each fight tells its own outcome: a loss after a win is a loss.
    mWon = message.winnerGroup == 1;
}

void PlayerListLayer::addMessageBox() {
    const paoding::RobResult result = paoding::robResult(mWon, mPrizes);
    // A copy, so that filling in the text leaves the shared table's entry with its placeholders.
    tables::baseTip tip = tables::BaseTip::sharedBaseTip().getBaseTipById(result.tipId);
    const std::string name = tables::BaseProp::sharedBaseProp().getBasePropById(prop_id).name;
    // These are the values of kRobbedTip and kWonNothingTip and have to change with them. The
    // first text takes the prop's name and count, the second only the name; the text for a loss is
    // used as it stands.
    if (result.tipId == 3) {
        tip.tipText = formatText(tip.tipText, name, result.count);
    } else if (result.tipId == 4) {
        tip.tipText = formatText(tip.tipText, name);
    }
    // Created unattached and added below to this layer at kResultZ, so the box goes away together
    // with the layer.
    auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), false);
    if (!box) return;
    box->initWithBaseTip(tip);
    if (tip.tipType != 0) box->run("out");
    addChild(box, kResultZ);
}

void PlayerListLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}
