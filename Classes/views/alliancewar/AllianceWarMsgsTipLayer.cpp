/*
 * Puts up a notice when the alliance war reaches a new state, at most once per player, battle and
 * state while the program runs. test() decides whether a notice is due and adds it to the running
 * scene. onTimelines() fills in both sides and, for a challenge or a started war, the text. A
 * finished war needs the gates' durability first, so that text waits: onEnterFinished() schedules
 * the request and onBack700() writes the outcome.
 */
#include "views/alliancewar/AllianceWarMsgsTipLayer.h"

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Timers.h"
#include "net/protocol/requests/War.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/RichLabel.h"
#include "views/components/EnterHelper.h"
#include "views/components/SceneManager.h"
#include "views/components/TouchPriority.h"

namespace {

// gotodo() leaves this name and value with EnterHelper for the scene it is about to run.
constexpr const char* kTiledLayerArg = "AllianceTiledLayer";
constexpr int kOpenWar = 2;
constexpr int kAllianceScene = 202;
constexpr float kFontSize = 8;
constexpr float kLineHeight = 10;

std::string tipText(uint32_t tipId) {
    return tables::BaseTip::sharedBaseTip().getBaseTipById(tipId).tipText;
}

std::string tipWithName(uint32_t tipId, const std::string& name) {
    // The name is escaped because the finished tip is read as markup.
    return tables::BaseTip::sharedBaseTip().buildBaseTipById(tipId, escapeMarkup(name)).tipText;
}

}  // namespace

// Called after each battle list the war screen receives, so it has to cope with being told the
// same state again and again.
void AllianceWarMsgsTipLayer::test() {
    const AllianceWarData& war = *AllianceWarData::getIntance();
    const int state = war.getWarState();
    // This return also protects front() below, which relies on any other state meaning that the
    // list has a row.
    if (state == AllianceWarData::kNoWar) return;
    const allianceBattle& battle = war.getAllianceBattleRow().front();
    const playerRole& role = Player::sharedPlayer()->getPlayerRole();
    // Player 7 in battle 12 at state 3 gives "7_12_3". The player's id is part of the key, so a
    // second player logging in during the same run still gets the notice.
    const std::string key = formatText("%d_%d_%d", role.playerId, battle.allianceBattleId, state);
    // insert() reports whether the key was new, so the check and the marking are one step. The
    // state is marked even if the test below decides against a notice.
    if (!mStateSet.insert(key).second) return;
    // An open challenge is announced only to the side that was challenged, since the other side
    // sent it. The fighting and the end are announced whichever side the player is on.
    const bool show = (state == 0 && battle.allianceIdEnemy == role.allianceId) ||
                      state == AllianceWarData::kFighting || state == AllianceWarData::kOver;
    if (!show) return;
    // The parent is the scene and not the war screen, so the notice stays when the war screen
    // clears its children.
    if (engine::Scene* scene = engine::director().runningScene()) createSelf(scene, true);
}

engine::Ref<AllianceWarMsgsTipLayer> AllianceWarMsgsTipLayer::createSelf(engine::Node* parent, bool add) {
    auto notice = loadScreen<AllianceWarMsgsTipLayer>("AllianceWarMsgsTipLayer.ccbi", parent, false);
    if (!notice) return notice;
    notice->setTag(kTag);
    if (add && parent) parent->addChild(notice);
    return notice;
}

void AllianceWarMsgsTipLayer::parts(LayoutParts& parts) {
    parts.member("mCancelButton", mCancelButton);
    parts.member("mGotoButton", mGotoButton);
    parts.member("mOtherIconSprite", mOtherIconSprite);
    parts.member("mSelfIconSprite", mSelfIconSprite);
    parts.member("mOtherNameLabelTTF", mOtherNameLabelTTF);
    parts.member("mSelfNameLabelTTF", mSelfNameLabelTTF);
    parts.member("mContextNode", mContextNode);
    parts.member("mNode", mNode);
    parts.handler("close", &AllianceWarMsgsTipLayer::close);
    parts.handler("goto", &AllianceWarMsgsTipLayer::gotodo);
}

void AllianceWarMsgsTipLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    const AllianceWarData& war = *AllianceWarData::getIntance();
    const allianceInfoBattle& own = war.getAllianceInfoBattleSelf();
    const allianceInfoBattle& other = war.getAllianceInfoBattleOther();
    // Logo 0 is no side at all (no war known): the layout's own pictures stay.
    if (mSelfIconSprite && own.allianceLogoId != 0)
        mSelfIconSprite->initWithFile(BaseDataUtils::getAllianceLogById(own.allianceLogoId));
    if (mOtherIconSprite && other.allianceLogoId != 0)
        mOtherIconSprite->initWithFile(BaseDataUtils::getAllianceLogById(other.allianceLogoId));
    if (mSelfNameLabelTTF) mSelfNameLabelTTF->setString(own.allianceName);
    if (mOtherNameLabelTTF) mOtherNameLabelTTF->setString(other.allianceName);
    // The finished war has no case here because its text depends on durability values that
    // onBack700() reads after a fresh reply.
    switch (war.getWarState()) {
        case 0:
            showText(tipWithName(kChallengeTip, other.allianceName));
            break;
        case AllianceWarData::kFighting:
            showText(tipText(kStartTip));
            break;
        default:
            break;
    }
}

void AllianceWarMsgsTipLayer::onEnter() {
    Screen::onEnter();
    // Run after the holds below give back what they found: both buttons end at priority 0.
    stage().onLeave([cancel = engine::Weak<engine::ControlButton>(mCancelButton),
                     go = engine::Weak<engine::ControlButton>(mGotoButton)] {
        // The references are weak, so this action does not keep the buttons alive and has to check
        // that they still exist.
        if (cancel) cancel->setTouchPriority(0);
        if (go) go->setTouchPriority(0);
    });
    holdPriority(stage(), mCancelButton, kButtonPriority);
    holdPriority(stage(), mGotoButton, kButtonPriority);
    stage().observe(&AllianceWarMsgsTipLayer::onBack700, this);
}

void AllianceWarMsgsTipLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // The observer from onEnter() is already listening at this point, so the reply to the delayed
    // request will be heard.
    if (AllianceWarData::getIntance()->getWarState() == AllianceWarData::kOver)
        timers().once("updateOnce", 0.01f, [this] { updateOnce(0); });
}

void AllianceWarMsgsTipLayer::updateOnce(float) {
    CCmd700{}.execute();
}

void AllianceWarMsgsTipLayer::onBack700(const SCmd700&) {
    const AllianceWarData& war = *AllianceWarData::getIntance();
    // Replies to the war screen's own refresh arrive here as well. Outside a finished war they are
    // ignored, so they cannot replace the challenge or start text.
    if (war.getWarState() != AllianceWarData::kOver) return;
    const int own = war.getSelfDoorNaiJiu();
    const int other = war.getOtherDoorNaiJiu();
    const std::string& otherName = war.getAllianceInfoBattleOther().allianceName;
    std::string text;
    // The parts add up. With 30 left on the own gate and 0 on the other, only the own-gate tip
    // appears; with both above 0, both tips are followed by a third; with both at 0, a single tip
    // stands alone.
    if (own > 0) text += tipWithName(kOwnStandsTip, otherName);
    if (other > 0) text += tipWithName(kOtherStandsTip, otherName);
    if (own > 0 && other > 0) text += tipText(kBothStandTip);
    if (own == 0 && other == 0) text += tipText(kBothDownTip);
    showText(text);
}

// Without the context node nothing is shown or remembered, so text() goes on returning the earlier
// value.
void AllianceWarMsgsTipLayer::showText(const std::string& text) {
    if (!mContextNode) return;
    // A later text replaces the one shown, so that a second "-700" does not pile one over the other.
    if (engine::Node* before = mContextNode->childByTag(kTextTag)) before->removeFromParent();
    const engine::Size area = mContextNode->contentSize();
    // The label takes the width of the area so that long tips wrap inside it, and it is placed at
    // the area's top edge.
    auto label = RichLabel::createWithSize(area.width, kFontSize, engine::Color{255, 255, 255, 255}, kLineHeight);
    label->appendChild(text);
    label->setPosition({0, area.height});
    mContextNode->addChild(label, 0, kTextTag);
    // Keeps the source text, markup included, because text() answers from here and not from the
    // label.
    mShownText = text;
}

std::string AllianceWarMsgsTipLayer::text() const {
    return mShownText;
}

void AllianceWarMsgsTipLayer::close(engine::Node*) {
    removeFromParent();
}

void AllianceWarMsgsTipLayer::gotodo(engine::Node*) {
    // The argument must be set before the scene is run, so that it is already there when the new
    // scene looks for it.
    EnterHelper::setArgForNodeName(kTiledLayerArg, kOpenWar);
    SceneManager::sharedSceneManager().runScene(kAllianceScene, true);
}
