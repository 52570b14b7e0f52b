/*
 * Three small views built from layouts: a modal panel for a held beauty, a modal confirmation, and
 * a card with three alternative faces. Data comes in through initData, which also keeps the copy
 * that the button handlers later take their ids from, so it has to run before a button is pressed.
 * The handlers either execute a request or open another screen by name. The two modal panels
 * remove themselves once their request is executed, while the card stays where it is. The cards
 * share one static index that says which of them is current.
 */
#include "views/work/WorkPanels.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr float kZoomFrom = 0.1f;
constexpr float kZoomSeconds = 0.2f;
constexpr int kProtectLeftPriority = 0;

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

}  // namespace

// The release panel.

engine::Ref<WorkReleaseBeatyLayer> WorkReleaseBeatyLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorkReleaseBeatyLayer>("WorkReleaseBeatyLayer.ccbi", parent, add, kZOrder);
}

void WorkReleaseBeatyLayer::parts(LayoutParts& parts) {
    parts.member("mLookButton", mLookButton);
    parts.member("mCloseButton", mCloseButton);
    parts.member("mReleaseButton", mReleaseButton);
    parts.member("mBeatySprite", mBeatySprite);
    parts.member("mBeatyNameLabelTTF", mBeatyNameLabelTTF);
    parts.member("mOwenLabelTTF", mOwenLabelTTF);
    parts.member("mXiaoLvLabelTTF", mXiaoLvLabelTTF);
    parts.handler("close", &WorkReleaseBeatyLayer::close);
    parts.handler("releaseBeaty", &WorkReleaseBeatyLayer::releaseBeaty);
    parts.handler("look", &WorkReleaseBeatyLayer::look);
    // The body has no member of its own; onEnterFinished looks it up by this same tag.
    parts.child("", {kBodyTag});
}

void WorkReleaseBeatyLayer::onEnter() {
    // "look" is held at the panel's own priority too: below the panel's sheet it could never be pressed.
    stage().modal(kTouchPriority, {mCloseButton, mReleaseButton, mLookButton}, kLeftPriority);
}

void WorkReleaseBeatyLayer::onEnterFinished() {
    if (engine::Node* body = childByTag(kBodyTag)) {
        // The small scale has to be set before the action starts, so that the body grows from a
        // tenth of its size to full size in 0.2 seconds.
        body->setScale(kZoomFrom);
        body->runAction(engine::scaleTo(kZoomSeconds, 1));
    }
}

// The whole relation is copied because releaseBeaty needs its playerBeautyId and look its
// catcherId long after this call. Each label and the sprite is tested first, so a layout without
// one of them still fills the rest.
void WorkReleaseBeatyLayer::initData(const playerBeautyRelation& relation) {
    mRelation = relation;
    if (mOwenLabelTTF) mOwenLabelTTF->setString(relation.ownerName);
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(relation.beautyId);
    // The doubled percent sign prints a single one: a workEfficacy of 15 reads "15%".
    if (mXiaoLvLabelTTF) mXiaoLvLabelTTF->setString(formatText("%d%%", row.workEfficacy));
    if (mBeatySprite) showPicture(*mBeatySprite, BaseDataUtils::getBeautySIconNameByNo(row.imageNo));
    if (mBeatyNameLabelTTF) mBeatyNameLabelTTF->setString(row.beautyName);
}

void WorkReleaseBeatyLayer::close(engine::Node*) {
    buttonSound();
    removeFromParent();
}

// Uses the id stored by initData and takes the panel away at once, without looking at any result
// of the request.
void WorkReleaseBeatyLayer::releaseBeaty(engine::Node*) {
    buttonSound();
    CCmd511 request;
    request.playerBeautyId = mRelation.playerBeautyId;
    request.execute();
    removeFromParent();
}

void WorkReleaseBeatyLayer::look(engine::Node*) {
    // Opens the card of the catcher, not of the owner whose name the panel shows. It is parented
    // to the running scene, and this panel stays open.
    screens().open("playerRoleInfo", {.id = mRelation.catcherId, .parent = engine::director().runningScene()});
}

// The protection panel.

engine::Ref<WorkBaoHuOrNotLayer> WorkBaoHuOrNotLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorkBaoHuOrNotLayer>("WorkBaoHuOrNotLayer.ccbi", parent, add, kZOrder);
}

void WorkBaoHuOrNotLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mGoldLabelTTF", mGoldLabelTTF);
    parts.handler("close", &WorkBaoHuOrNotLayer::close);
    parts.handler("doit", &WorkBaoHuOrNotLayer::doit);
}

void WorkBaoHuOrNotLayer::onEnter() {
    // The modal call below is given no priority for afterwards, unlike the release panel's, so the
    // menu is put back to 0 here when the panel leaves the stage.
    stage().onLeave([this] {
        if (mMenu) mMenu->setTouchPriority(kProtectLeftPriority);
    });
    stage().modal(kTouchPriority, {mMenu});
}

void WorkBaoHuOrNotLayer::close(engine::Node*) {
    buttonSound();
    removeFromParent();
}

void WorkBaoHuOrNotLayer::doit(engine::Node*) {
    buttonSound();
    // Nothing is filled in on this request; the price is not sent along from here.
    CCmd514().execute();
    removeFromParent();
}

// The own beauty's card.

engine::Ref<WorkMySelfBeatyInfoNode> WorkMySelfBeatyInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorkMySelfBeatyInfoNode>("WorkMySelfBeatyInfoNode.ccbi", parent, add);
}

void WorkMySelfBeatyInfoNode::parts(LayoutParts& parts) {
    parts.member("mBuyButton", mBuyButton);
    parts.member("mFightButton", mFightButton);
    parts.member("mSaveButton", mSaveButton);
    parts.handler("buy", &WorkMySelfBeatyInfoNode::buy);
    parts.handler("fight", &WorkMySelfBeatyInfoNode::fight);
    parts.handler("save", &WorkMySelfBeatyInfoNode::save);
    parts.timeline("hide");
    // Each face holds its own pair of labels, addressed by face tag and then label tag: {2, 1} is
    // the name on the taken face.
    for (const int panel : {kFree, kAtHome, kTaken}) {
        parts.child<engine::Label>("", {panel, kNameTag});
        parts.child<engine::Label>("", {panel, kEfficiencyTag});
    }
}

void WorkMySelfBeatyInfoNode::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // The index is static, so loading any one card clears the current choice for all of them.
    sCurrentIndex = -1;
}

void WorkMySelfBeatyInfoNode::onEnter() {
    // Both notices reach every card on the stage; onHide sorts out by tag whether it is meant.
    stage().observe("SHOW", [this] { onShow(); });
    stage().observe("HIDE", [this] { onHide(); });
}

// Face tags equal the State values, so state 2 shows face 2 and hides 0 and 1; a value outside 0
// to 2 would hide all three. The labels are filled on the hidden faces too.
void WorkMySelfBeatyInfoNode::initData(const tables::baseBeauty& row, int state) {
    mRow = row;
    for (const int panel : {kFree, kAtHome, kTaken}) {
        engine::Node* face = childByTag(panel);
        if (!face) continue;
        face->setVisible(panel == state);
        if (auto* name = face->childByTag<engine::Label>(kNameTag)) name->setString(row.beautyName);
        if (auto* rate = face->childByTag<engine::Label>(kEfficiencyTag))
            rate->setString(formatText("%d%%", row.workEfficacy));
    }
    // Refilling the current card ends its being current, so a following "HIDE" plays nothing on
    // it.
    if (tag() == sCurrentIndex) sCurrentIndex = -1;
}

uint64_t WorkMySelfBeatyInfoNode::playerBeautyId() const {
    // Built from the beauty and the player's own id, so it stays the same whoever holds her. It is
    // meaningful only after initData has set mRow.
    return beauty::composeId(mRow.beautyId, Player::sharedPlayer()->getPlayerRole().playerId);
}

void WorkMySelfBeatyInfoNode::onShow() {}

void WorkMySelfBeatyInfoNode::onHide() {
    // Only the current card goes on. The index is cleared before the timeline runs, so a second
    // "HIDE" finds no current card.
    if (tag() != sCurrentIndex) return;
    sCurrentIndex = -1;
    run("hide");
}

void WorkMySelfBeatyInfoNode::fight(engine::Node*) {
    buttonSound();
    screens().open("fight", {.id = static_cast<int64_t>(playerBeautyId()),
                             .value = 0,
                             .kind = kRescueFight,
                             .parent = engine::director().runningScene()});
}

// The card does not change its face here; that takes another initData with the new state.
void WorkMySelfBeatyInfoNode::buy(engine::Node*) {
    buttonSound();
    CCmd512 request;
    request.playerBeautyId = playerBeautyId();
    request.execute();
}

void WorkMySelfBeatyInfoNode::save(engine::Node*) {
    buttonSound();
}
