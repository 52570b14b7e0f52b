/*
 * Fills a grid of cards with the beauties of other players and turns a tap on one into a catch
 * fight or a question. A list arrives either through the panel's `initData` or through the
 * `SCmd513` message that the grid observes; both ways end in the grid's `initData`, which keeps
 * the list and draws it. `choose` later finds the beauty in the kept list by the card's tag, so
 * drawing and choosing must go on using the same rule: card tag n shows entry n - 1.
 */
#include "views/work/CatchHelperLayer.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/controls/Control.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TextUtils.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/work/WorkLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

template <class T>
T* cardChild(engine::Node* card, int tag) {
    // A missing card gives null just as a missing child does, so a caller needs one test for both.
    return card ? card->childByTag<T>(tag) : nullptr;
}

}  // namespace

// The grid.

engine::Ref<CatchBeatyNode> CatchBeatyNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CatchBeatyNode>("CatchBeatyNode.ccbi", parent, add);
}

// Paths are tags from the grid downwards: {3, kRate} is the rate label in the third card. The tags
// named here are the ones `initData` and `changeTouchPriority` look up, so the two must change
// together.
void CatchBeatyNode::parts(LayoutParts& parts) {
    parts.handler("choose", &CatchBeatyNode::choose);
    parts.child<engine::Label>("", {kPowerTag});
    for (int tag = 1; tag <= kCards; ++tag) {
        parts.child<engine::Sprite>("", {tag, kIcon});
        for (const int label : {kName, kRate, kOwner, kLevel, kNumber}) parts.child<engine::Label>("", {tag, label});
        parts.child<engine::Control>("", {tag, kChoose});
    }
}

void CatchBeatyNode::onLayoutLoaded() {
    // Computed once, when the layout is loaded; a later list does not refresh the player's power.
    const playerAddition& a = player().getPlayerAddition();
    if (auto* power = childByTag<engine::Label>(kPowerTag))
        power->setString(formatText("%d", FormulaUtils::getPower(a.hp, a.attack, a.defence, a.crit, a.uncrit, a.hit,
                                                                 a.unhit, a.block, a.unblock)));
}

void CatchBeatyNode::onEnter() {
    stage().observe(&CatchBeatyNode::onBack513, this);
}

void CatchBeatyNode::onBack513(const SCmd513& message) {
    initData(message.playerBeautyInfoRow);
}

void CatchBeatyNode::initData(const std::vector<playerBeautyInfo>& list) {
    // Kept as a copy because `choose` reads it long after the caller's list may be gone. A new
    // list replaces the old one whole.
    mList = list;
    for (int tag = 1; tag <= kCards; ++tag) {
        engine::Node* shown = card(tag);
        if (!shown) continue;
        // With five entries, card 5 is still filled (5 > 5 is false) and cards 6 to 8 are hidden.
        // An empty list hides them all, and entries past the eighth are kept but have no card.
        if (static_cast<size_t>(tag) > mList.size()) {
            shown->setVisible(false);
            continue;
        }
        // A shorter list before this one may have hidden the card.
        shown->setVisible(true);
        const playerBeautyInfo& entry = mList[static_cast<size_t>(tag) - 1];
        // The beauty's digits come before the owner's player id in her id.
        const auto beautyId = static_cast<uint8_t>(beauty::beautyIdOf(entry.playerBeautyId, entry.playerId));
        const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(beautyId);
        if (auto* icon = cardChild<engine::Sprite>(shown, kIcon))
            showPicture(*icon, BaseDataUtils::getBeautySIconNameByNo(row.imageNo));
        if (auto* name = cardChild<engine::Label>(shown, kName)) name->setString(row.beautyName);
        if (auto* rate = cardChild<engine::Label>(shown, kRate)) rate->setString(formatText("%d%%", entry.ratePercent));
        if (auto* owner = cardChild<engine::Label>(shown, kOwner))
            owner->setString(StringUtils::dropStringWithLength(entry.roleName, kOwnerNameLength, "..."));
        if (auto* level = cardChild<engine::Label>(shown, kLevel)) level->setString(formatText("%d", entry.roleLevel));
        if (auto* number = cardChild<engine::Label>(shown, kNumber)) number->setString(formatText("%d", entry.power));
    }
}

// The cards' buttons are not in the menu that the panel hands to `stage().modal`, so the panel
// passes their priority on through here, on entering and on leaving.
void CatchBeatyNode::changeTouchPriority(int priority) {
    for (int tag = 1; tag <= kCards; ++tag)
        if (auto* button = cardChild<engine::Control>(card(tag), kChoose)) button->setTouchPriority(priority);
}

// The sender is the card's button, and its parent is the card whose tag picks the entry.
void CatchBeatyNode::choose(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    const engine::Node* shown = sender ? sender->parent() : nullptr;
    if (!shown || shown->tag() < 1 || static_cast<size_t>(shown->tag()) > mList.size()) return;
    // A copy, since what follows opens other screens and may remove this grid; a reference would
    // dangle once the list was replaced.
    const playerBeautyInfo entry = mList[static_cast<size_t>(shown->tag()) - 1];
    engine::Node* scene = engine::director().runningScene();
    // The reference keeps the node around the grid alive for the rest of the method, whatever
    // removes it from the scene.
    engine::Ref<engine::Node> panel(parent());
    // Any count but zero goes straight to the fight; zero falls through to the message box.
    if (player().getCdRestTimes(static_cast<uint8_t>(work::constant("BEATY_CATCH_CDNUM_ID"))) != 0) {
        // Only the fight request's own field is narrower: it carries the low 32 bits of the beauty's id.
        screens().open("fight", {.id = static_cast<int64_t>(static_cast<uint32_t>(entry.playerBeautyId)),
                                 .value = entry.playerId,
                                 .kind = kCatchFight,
                                 .parent = scene});
        // The fight hangs on the scene and not on the panel, so it stays when the panel goes.
        // Nothing of the grid is touched after this.
        if (panel) panel->removeFromParent();
        return;
    }
    engine::Ref<MessageBoxLayer> box = MessageBoxLayer::createSelf(scene, true);
    if (!box) return;
    box->setTypeAndString(MessageBoxLayer::kTwoButtons, "");
    box->setCodeAndId(kCatchCode, entry.playerId);
    box->setPlayerBeautyId(static_cast<uint32_t>(entry.playerBeautyId));
    // Unlike the fight branch, this one leaves the panel on the stage and hands it to the box.
    box->setRemoveNode(panel);
    box->addBodyTip(_("catch_tip"), 120);
}

// The panel.

engine::Ref<CatchHelperLayer> CatchHelperLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CatchHelperLayer>("CatchHelperLayer.ccbi", parent, add, kZOrder);
}

void CatchHelperLayer::parts(LayoutParts& parts) {
    parts.member("mCatchBeatyNode", mCatchBeatyNode);
    parts.member("mMenu", mMenu);
    parts.handler("close", &CatchHelperLayer::close);
}

void CatchHelperLayer::initData(const std::vector<playerBeautyInfo>& list) {
    if (mCatchBeatyNode) mCatchBeatyNode->initData(list);
}

void CatchHelperLayer::onEnter() {
    // The modal call below is given the menu alone, so the cards need their own step back to
    // `kLeftPriority`.
    stage().onLeave([this] {
        if (mCatchBeatyNode) mCatchBeatyNode->changeTouchPriority(kLeftPriority);
    });
    stage().modal(kTouchPriority, {mMenu}, kLeftPriority);
    if (mCatchBeatyNode) mCatchBeatyNode->changeTouchPriority(kTouchPriority);
}

void CatchHelperLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Comes last, as the removal may drop the last reference to the panel.
    removeFromParent();
}
