/*
 * Shows the player's alliance and offers the actions that the player's post allows. onEnter uses
 * the stored record if the member map already holds the player, and otherwise asks with CCmd530
 * and waits for onBack530; both ways end in initAllianceInfo, which redraws everything from the
 * record and the current grants. The management handlers send nothing themselves: they put a
 * message box on the running scene and give it a code for its confirm button. The introduction is
 * different, as the editor's return key sends it directly with CCmd532.
 */
#include "views/alliance/AllianceInfoLayer.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/alliance/AllianceRules.h"
#include "views/alliance/AllianceScene.h"
#include "views/components/MessageBoxLayer.h"

namespace {

// The timer is started and stopped by this name, so a redraw can end a countdown begun by an
// earlier one.
constexpr const char* kCountdownTimer = "freshTime";
constexpr float kCountdownInterval = 0.5f;
constexpr engine::Scale9Sprite::Insets kBlankInsets{4, 4, 4, 4};
// The longest introduction the editor accepts, passed to setMaxLength.
constexpr int kIntroLength = 3000;
/// What the home menu and the editor are left with once the panel is gone.
constexpr int kLeftPriority = 1;
/// The message box's actions that send the management requests.
constexpr uint16_t kDissolveCode = 1004;
constexpr uint16_t kAccuseCode = 1005;
constexpr uint16_t kCancelDissolveCode = 1006;
constexpr uint16_t kLeaveCode = 1007;

Player& player() {
    return *Player::sharedPlayer();
}

// Reads the player's post at each call, so a promotion or demotion shows at the next
// initAllianceInfo.
bool hasGrant(uint32_t grant) {
    return tables::BaseAllianceGrant::sharedBaseAllianceGrant().hasGrant(grant, player().getAlliancePositionId());
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

/// A box on the running scene, to be filled and given the action of its confirm button.
engine::Ref<MessageBoxLayer> sceneBox(AllianceInfoLayer& panel) {
    // Created with false so that it is not attached to the panel; the running scene becomes its
    // parent instead.
    auto box = MessageBoxLayer::createSelf(&panel, false);
    if (!box) return nullptr;
    if (engine::Scene* scene = engine::director().runningScene()) scene->addChild(box);
    return box;
}

/// A two-button box with `text` whose confirm button carries out `code`.
void askText(AllianceInfoLayer& panel, uint16_t code, std::string_view text) {
    if (auto box = sceneBox(panel)) {
        box->setTypeAndString(MessageBoxLayer::kTwoButtons, text);
        box->setCodeAndId(code, 0);
    }
}

}  // namespace

engine::Ref<AllianceInfoLayer> AllianceInfoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceInfoLayer>("AllianceInfoLayer.ccbi", parent, add);
}

// The card binds its own nodes, among them the introNode that onLayoutLoaded needs. The countdown
// label has no name of its own here and is found by its tag.
void AllianceInfoLayer::parts(LayoutParts& parts) {
    mCard.bind(parts);
    parts.member("mHomeMenu", mHomeMenu);
    parts.child<engine::Label>("", {kCountdownTag});
    parts.handler("onAccuseMenu", &AllianceInfoLayer::onAccuseMenu);
    parts.handler("onCancelMenu", &AllianceInfoLayer::onCancelMenu);
    parts.handler("onChangeAllianceLogo", &AllianceInfoLayer::onChangeAllianceLogo);
    parts.handler("onDissolveMenu", &AllianceInfoLayer::onDissolveMenu);
    parts.handler("onLeaveMenu", &AllianceInfoLayer::onLeaveMenu);
    parts.handler("onTransfer", &AllianceInfoLayer::onTransfer);
    parts.handler("onReturnMenu", &AllianceInfoLayer::onReturnMenu);
}

// Lays an edit box over the introduction area, with the same size and its lower left corner at the
// area's origin. Without that area there is no editor, which is why later uses of mEditor check
// for null.
void AllianceInfoLayer::onLayoutLoaded() {
    if (!mCard.introNode) return;
    mEditor = engine::EditBox::create(mCard.introNode->contentSize(),
                                      engine::Scale9Sprite::create("btn/blank.png", kBlankInsets));
    // Single-line input lets the return key finish the text, and editBoxReturn relies on that to
    // send it.
    mEditor->setInputMode(engine::InputMode::SingleLine);
    mEditor->setInputFlag(engine::InputFlag::Sensitive);
    mEditor->setReturnKey(engine::ReturnKey::Send);
    mEditor->setMaxLength(kIntroLength);
    mEditor->setFont("Helvetica", 8);
    mEditor->setAnchor({0, 0});
    mEditor->setReturnHandler([this](engine::EditBox& box) { editBoxReturn(box); });
    mCard.introNode->addChild(mEditor);
}

void AllianceInfoLayer::onEnter() {
    Screen::onEnter();
    // The editor is listed beside the menu so that it too can be touched while the panel is modal.
    stage().modal(kTouchPriority, {mHomeMenu, mEditor}, kLeftPriority);
    stage().observe(&AllianceInfoLayer::onBack530, this);
    Player& p = player();
    // The player's own entry in the member map is the sign that the alliance data has arrived.
    // Without it the panel stays unfilled until the reply.
    if (!p.getAllianceMemberMap().contains(p.getPlayerRole().playerId)) {
        CCmd530{}.execute();
    } else {
        initAllianceInfo();
    }
}

// Safe to repeat: each call sets the visibility of the menu items, the timer and the introduction
// anew instead of relying on what the last call left.
void AllianceInfoLayer::initAllianceInfo() {
    const allianceInfo& rec = player().getPlayerAlliance();
    const bool manage = hasGrant(alliance::kGrantManage);
    const bool editIntro = hasGrant(alliance::kGrantIntro);
    mCard.show(rec, 1);
    if (mCard.logo) mCard.logo->initWithFile(BaseDataUtils::getAllianceLogById(rec.allianceLogoId));
    if (mHomeMenu) {
        const auto show = [this](int tag, bool visible) {
            if (engine::Node* item = mHomeMenu->childByTag(tag)) item->setVisible(visible);
        };
        // The three management items first follow the grant, then the two dissolve items are
        // narrowed by the state. A manager sees the dissolve item in state 1 and the cancel item
        // in any other state; a player without the grant sees accuse and quit instead.
        for (const int tag : {kLeaveItem, kDissolveItem, kCancelDissolveItem}) show(tag, manage);
        show(kLogoItem, false);
        show(kAccuseItem, !manage);
        show(kQuitItem, !manage);
        if (manage) {
            show(kDissolveItem, rec.allianceState == 1);
            show(kCancelDissolveItem, rec.allianceState != 1);
        }
    }
    // State 1 has no countdown, so the label is hidden and a timer left from a former state is
    // stopped. In other states the label is refreshed twice a second.
    if (rec.allianceState == 1) {
        if (engine::Label* label = countdown()) label->setVisible(false);
        timers().stop(kCountdownTimer);
    } else {
        timers().every(kCountdownTimer, kCountdownInterval, [this] { freshTime(kCountdownInterval); });
    }
    // The introduction shows in one of two ways: in the editor for those who may change it, or as
    // the card's plain text with the editor hidden.
    if (editIntro) {
        if (mEditor) {
            // The prompt is the box's text, to be written over.
            mEditor->setText(rec.intro.empty() ? _("editallianceintro") : rec.intro);
            mEditor->setVisible(true);
        }
        return;
    }
    if (mEditor) mEditor->setVisible(false);
    mCard.showIntro(rec.intro);
}

engine::Label* AllianceInfoLayer::countdown() const {
    return childByTag<engine::Label>(kCountdownTag);
}

// The elapsed time is not used; showCountdown gets only the panel and the label's tag, so a late
// tick adds no error here.
void AllianceInfoLayer::freshTime(float) {
    alliance::showCountdown(*this, kCountdownTag);
}

void AllianceInfoLayer::onBack530(const SCmd530&) {
    initAllianceInfo();
}

// Sends the text as it stands in the box. No 532 reply is observed here, so the editor keeps
// showing what was typed.
void AllianceInfoLayer::editBoxReturn(engine::EditBox& box) {
    CCmd532 request;
    request.intro = box.text();
    request.execute();
}

void AllianceInfoLayer::editBoxEditingDidEnd(engine::EditBox&) {}

// Takes its wording from a row of the tip table, not from the text catalogue, and so fills the box
// itself instead of going through askText.
void AllianceInfoLayer::onLeaveMenu(engine::Node*) {
    buttonSound();
    if (auto box = sceneBox(*this)) {
        const tables::baseTip tip = tables::BaseTip::sharedBaseTip().getBaseTipById(kLeaveTip);
        box->initWithBaseTip(tip);
        box->setCodeAndId(kLeaveCode, 0);
    }
}

void AllianceInfoLayer::onDissolveMenu(engine::Node*) {
    buttonSound();
    askText(*this, kDissolveCode, _("dissolve_alliance_tip"));
}

// Cancel here means calling off a dissolution, as the code given to the box shows; closing the
// panel is onReturnMenu's part.
void AllianceInfoLayer::onCancelMenu(engine::Node*) {
    buttonSound();
    askText(*this, kCancelDissolveCode, _("cancel_accuse_alliance_tip"));
}

// The post is read at the moment of the press. A deputy is asked to confirm, any other member
// except the leader gets a tip, and for the leader nothing opens.
void AllianceInfoLayer::onAccuseMenu(engine::Node*) {
    buttonSound();
    const uint8_t position = player().getAlliancePositionId();
    if (position == alliance::kDeputy) {
        askText(*this, kAccuseCode, _("accuse_alliance_tip"));
    } else if (position != alliance::kLeader) {
        if (auto box = MessageBoxLayer::createSelf(this, true)) box->initWithTipId(kNotDeputyTip);
    }
}

// Shows a tip and gives the box no code, so no logo request starts from here.
void AllianceInfoLayer::onChangeAllianceLogo(engine::Node*) {
    buttonSound();
    if (auto box = sceneBox(*this)) box->initWithTipId(kLogoTip);
}

void AllianceInfoLayer::onTransfer(engine::Node*) {}

void AllianceInfoLayer::onReturnMenu(engine::Node*) {
    removeFromParent();
}
