/*
 * Shows four cards, fills them from server messages and turns a tap on one into a purchase, a
 * fight or a message box. The dialog first draws itself with no candidates, subscribes to the
 * replies on entering and asks for candidates once the entrance is over. Each reply passes through
 * the dialog's initData, which hands one candidate to each card, while card 1 reads its state from
 * the tables and the player model. A card keeps a copy of its candidate, and select works from
 * that copy, so a card must be filled before a tap on it means anything.
 */
#include "views/beauty/BeatyCatchLayer.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/beauty/BeatyDanceLayer.h"
#include "views/beauty/BeautyRequests.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

int32_t playerPower() {
    // The nine values are passed by position, so their order here has to match the parameters of
    // getPower.
    const playerAddition& a = player().getPlayerAddition();
    return FormulaUtils::getPower(a.hp, a.attack, a.defence, a.crit, a.uncrit, a.hit, a.unhit, a.block, a.unblock);
}

uint8_t candidBeauty() {
    return static_cast<uint8_t>(beauty::constant("BEATY_FUN_TOUPAI_BEATY_ID"));
}

bool candidTaken() {
    // Whether the beauty is taken is read from the relation map on each call and not stored, so a
    // card redrawn after the model changes shows the new state.
    return player().getPlayerBeautyRelationMap().contains(player().appendFuckIdBeforePlayerId(candidBeauty()));
}

}  // namespace

// A card.

engine::Ref<BeatyCatchNode> BeatyCatchNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeatyCatchNode>("BeatyCatchNode.ccbi", parent, add);
}

void BeatyCatchNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mBeatyNameLabelTTF", mBeatyNameLabelTTF);
    parts.member("mFunXiaoLvLabelTTF", mFunXiaoLvLabelTTF);
    parts.member("mWorkXiaoLvLabelTTF", mWorkXiaoLvLabelTTF);
    parts.member("mGoldBuyNeedLabelTTF", mGoldBuyNeedLabelTTF);
    parts.member("mPlayerNameLabelTTF", mPlayerNameLabelTTF);
    parts.member("mPlayerLevelLabelTTF", mPlayerLevelLabelTTF);
    parts.member("mZhanliLabelTTF", mZhanliLabelTTF);
    parts.member("mPlayerBeatyNode", mPlayerBeatyNode);
    parts.member("mSystemBeatyNode", mSystemBeatyNode);
    parts.member("mBeatyIconSprite", mBeatyIconSprite);
    parts.member("mTouPaiIconSprite", mTouPaiIconSprite);
    parts.handler("select", &BeatyCatchNode::select);
    parts.child("mSystemBeatyNode", {1});
    parts.child("mSystemBeatyNode", {2});
}

void BeatyCatchNode::onEnter() {
    // The button is held at -130 while the dialog's own modal priority is -129. The two constants
    // are set in different classes and have to be changed together.
    holdPriority(stage(), mButton.get(), kTouchPriority, kLeftPriority);
}

// Switches between the two halves of the card. Kind 0 also fills in the candid beauty from the
// tables, whereas for a candidate it stops after the switch because initData writes the rest.
void BeatyCatchNode::initTemplate(int kind) {
    const bool candid = kind == 0;
    if (mSystemBeatyNode) mSystemBeatyNode->setVisible(candid);
    if (mTouPaiIconSprite) mTouPaiIconSprite->setVisible(candid);
    if (mPlayerBeatyNode) mPlayerBeatyNode->setVisible(!candid);
    if (!candid) return;
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(candidBeauty());
    if (mGoldBuyNeedLabelTTF)
        mGoldBuyNeedLabelTTF->setString(formatText("%d%s", FormulaUtils::buyBeautyGold(), _("/day")));
    if (mBeatyNameLabelTTF) mBeatyNameLabelTTF->setString(row.beautyName);
    // Both efficiency labels show the same table value, so a workEfficacy of 80 reads 80% in each.
    for (engine::Label* label : {mWorkXiaoLvLabelTTF.get(), mFunXiaoLvLabelTTF.get()})
        if (label) label->setString(formatText("%d%%", row.workEfficacy));
    if (mBeatyIconSprite) showPicture(*mBeatyIconSprite, BaseDataUtils::getBeautyIconNameByNo(row.imageNo));
    const bool taken = candidTaken();
    // The children tagged 1 and 2 are opposites: one is visible while the beauty can be had, the
    // other once she is taken.
    if (mSystemBeatyNode) {
        if (engine::Node* available = mSystemBeatyNode->childByTag(1)) available->setVisible(!taken);
        if (engine::Node* gone = mSystemBeatyNode->childByTag(2)) gone->setVisible(taken);
    }
}

void BeatyCatchNode::initData(const playerBeautyInfo& candidate) {
    // The switch to the candidate half comes first; the lines below write only the contents.
    initTemplate(1);
    mCandidate = candidate;
    const auto beautyId = static_cast<uint8_t>(beauty::beautyIdOf(candidate.playerBeautyId, candidate.playerId));
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(beautyId);
    if (mBeatyIconSprite) showPicture(*mBeatyIconSprite, BaseDataUtils::getBeautyIconNameByNo(row.imageNo));
    if (mBeatyNameLabelTTF) mBeatyNameLabelTTF->setString(row.beautyName);
    for (engine::Label* label : {mWorkXiaoLvLabelTTF.get(), mFunXiaoLvLabelTTF.get()})
        if (label) label->setString(formatText("%d%%", row.workEfficacy));
    if (mZhanliLabelTTF) mZhanliLabelTTF->setString(std::to_string(candidate.power));
    if (mPlayerNameLabelTTF) mPlayerNameLabelTTF->setString(candidate.roleName);
    if (mPlayerLevelLabelTTF) {
        mPlayerLevelLabelTTF->setString(formatText(_("(Lv.%d)"), candidate.roleLevel));
        // The level is placed where the name ends, so the name must be set before its width is
        // read. A name at x 100 that is 60 wide puts the level at x 160.
        if (mPlayerNameLabelTTF)
            mPlayerLevelLabelTTF->setPosition(
                mPlayerNameLabelTTF->position().x + mPlayerNameLabelTTF->contentSize().width,
                mPlayerNameLabelTTF->position().y);
    }
}

void BeatyCatchNode::select(engine::Node*) {
    // Climbs from the card to the dialog that holds it. The result is null if no ancestor is a
    // BeatyCatchLayer, which is why it is tested before the removal below.
    engine::Node* dialog = parent();
    while (dialog && !dynamic_cast<BeatyCatchLayer*>(dialog)) dialog = dialog->parent();
    engine::Node* scene = engine::director().runningScene();
    if (tag() == kCandidCard) {
        if (!candidTaken()) {
            // The price in the question comes from the same formula as the one on the card. The
            // request goes out only from the callback, and with a null sender, so send147 posts no
            // message box removal.
            confirm(kTipCandid, {FormulaUtils::buyBeautyGold()}, [this] { send147(nullptr); });
            return;
        }
        engine::Node* gone = mSystemBeatyNode ? mSystemBeatyNode->childByTag(2) : nullptr;
        if (!gone) return;
        // A tap on a taken beauty only pulses the taken sign, to 1.05 and back within 0.3 seconds.
        // Stopping the running actions and resetting the scale lets a second tap in mid-pulse
        // start again from full size.
        gone->stopAllActions();
        gone->setScale(1);
        gone->runAction(engine::sequence({engine::scaleTo(0.2f, 1.05f), engine::scaleTo(0.1f, 1)}));
        return;
    }
    // With tries left, the tap opens the fight at once. With none left, it opens a message box
    // that carries the candidate's ids.
    const int left = player().getCdRestTimes(static_cast<uint8_t>(beauty::constant("BEATY_CATCH_CDNUM_ID")));
    if (left != 0) {
        // Only the fight request's own field is narrower: it carries the low 32 bits of the candidate's id.
        screens().open("fight", {.id = static_cast<int64_t>(mCandidate.playerBeautyId),
                                 .value = mCandidate.playerId,
                                 .kind = kFightType,
                                 .parent = scene});
        // The card is a descendant of the dialog, so removing the dialog may destroy the card too.
        // The candidate's ids are therefore read before this point and the method returns right
        // after it.
        if (dialog) dialog->removeFromParent();
        return;
    }
    engine::Ref<MessageBoxLayer> box = MessageBoxLayer::createSelf(scene, true);
    if (!box) return;
    box->setTypeAndString(MessageBoxLayer::kTwoButtons, "");
    box->setCodeAndId(kCatchCode, mCandidate.playerId);
    box->setPlayerBeautyId(mCandidate.playerBeautyId);
    box->setRemoveNode(dialog);
    box->addBodyTip(_("catch_tip"), 120);
}

void BeatyCatchNode::send147(engine::Node* sender) {
    beauty::sendForBeautyKind<CCmd147>(candidBeauty());
    if (sender) engine::post(kRemoveMessageBox, MessageBoxItem{sender});
}

// The dialog.

engine::Ref<BeatyCatchLayer> BeatyCatchLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeatyCatchLayer>("BeatyCatchLayer.ccbi", parent, add, kZOrder);
}

void BeatyCatchLayer::parts(LayoutParts& parts) {
    parts.member("mZhanliLabelTTF", mZhanliLabelTTF);
    parts.member("mNeedSilverLabelTTF", mNeedSilverLabelTTF);
    parts.member("mBeatyNode", mBeatyNode);
    parts.member("mChangeControlButton", mChangeControlButton);
    parts.member("mMenu", mMenu);
    parts.handler("back", &BeatyCatchLayer::back);
    parts.handler("change", &BeatyCatchLayer::change);
    for (int tag = 1; tag <= kCards; ++tag) parts.child<BeatyCatchNode>("mBeatyNode", {tag});
}

void BeatyCatchLayer::onLayoutLoaded() {
    // The silver price and the player's power are written once, when the layout loads, and a new
    // set of candidates does not refresh them. The empty list then draws the candid card and hides
    // the other three until a reply comes.
    if (mNeedSilverLabelTTF) mNeedSilverLabelTTF->setString(std::to_string(FormulaUtils::refreshBeautySilver()));
    if (mZhanliLabelTTF) mZhanliLabelTTF->setString(std::to_string(playerPower()));
    initData({});
}

BeatyCatchNode* BeatyCatchLayer::card(int tag) const {
    return mBeatyNode ? mBeatyNode->childByTag<BeatyCatchNode>(tag) : nullptr;
}

void BeatyCatchLayer::onEnter() {
    stage().modal(kTouchPriority, {mChangeControlButton, mMenu}, BeatyCatchNode::kLeftPriority);
    stage().observe(&BeatyCatchLayer::onBack513, this);
    stage().observe(&BeatyCatchLayer::onBack147, this);
}

void BeatyCatchLayer::onEnterFinished() {
    // Sent after onEnter has registered the observers, so the reply finds onBack513 listening.
    CCmd513().execute();
}

void BeatyCatchLayer::initData(const std::vector<playerBeautyInfo>& candidates) {
    mCandidates = candidates;
    if (BeatyCatchNode* candid = card(BeatyCatchNode::kCandidCard)) candid->initTemplate(0);
    // Candidates start at tag 2, since tag 1 belongs to the candid beauty. Two candidates fill
    // cards 2 and 3 and leave tag at 4, so the last loop hides card 4; a fourth candidate would
    // meet tag 5 and end the loop.
    int tag = BeatyCatchNode::kCandidCard + 1;
    for (const playerBeautyInfo& candidate : mCandidates) {
        if (tag > kCards) break;  // three candidates at most
        BeatyCatchNode* shown = card(tag++);
        if (!shown) continue;
        shown->initData(candidate);
        shown->setVisible(true);
        // Each filled card starts at a tenth of its size and grows to full size in 0.2 seconds,
        // again on every new set.
        shown->setScale(0.1);
        shown->runAction(engine::scaleTo(0.2f, 1));
    }
    for (; tag <= kCards; ++tag)
        if (BeatyCatchNode* hidden = card(tag)) hidden->setVisible(false);
}

void BeatyCatchLayer::onBack513(const SCmd513& message) {
    initData(message.playerBeautyInfoRow);
}

void BeatyCatchLayer::onBack147(const SCmd147&) {
    // The message itself is not read. The card looks in the relation map again, so the map must
    // already hold the new relation for the taken sign to appear.
    if (BeatyCatchNode* candid = card(BeatyCatchNode::kCandidCard)) candid->initTemplate(0);
}

void BeatyCatchLayer::change(engine::Node*) {
    // Only sends the request; the cards change when an SCmd513 message reaches onBack513.
    CCmd518().execute();
}

void BeatyCatchLayer::back(engine::Node*) {
    removeFromParent();
}
