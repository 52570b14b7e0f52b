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

constexpr const char* kCountdownTimer = "freshTime";
constexpr engine::Scale9Sprite::Insets kBlankInsets{4, 4, 4, 4};
constexpr int kIntroLength = 3000;

Player& player() {
    return *Player::sharedPlayer();
}

bool hasGrant(uint32_t grant) {
    return tables::BaseAllianceGrant::sharedBaseAllianceGrant().hasGrant(grant, player().getAlliancePositionId());
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

}  // namespace

engine::Ref<AllianceInfoLayer> AllianceInfoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceInfoLayer>("AllianceInfoLayer.ccbi", parent, add);
}

void AllianceInfoLayer::parts(LayoutParts& parts) {
    mCard.bind(parts);
    parts.member("mHomeMenu", mHomeMenu);
    parts.member("mBox", mBox);
    parts.child<engine::Label>("mBox", {kCountdownTag});
    parts.handler("onAccuseMenu", &AllianceInfoLayer::onAccuseMenu);
    parts.handler("onCancelMenu", &AllianceInfoLayer::onCancelMenu);
    parts.handler("onChangeAllianceLogo", &AllianceInfoLayer::onChangeAllianceLogo);
    parts.handler("onDissolveMenu", &AllianceInfoLayer::onDissolveMenu);
    parts.handler("onLeaveMenu", &AllianceInfoLayer::onLeaveMenu);
    parts.handler("onTransfer", &AllianceInfoLayer::onTransfer);
    parts.handler("onReturnMenu", &AllianceInfoLayer::onReturnMenu);
}

void AllianceInfoLayer::onLayoutLoaded() {
    if (!mCard.introNode) return;
    mEditor = engine::EditBox::create(mCard.introNode->contentSize(),
                                      engine::Scale9Sprite::create("btn/blank.png", kBlankInsets));
    mEditor->setInputFlag(engine::InputFlag::Sensitive);
    mEditor->setReturnKey(engine::ReturnKey::Send);
    mEditor->setMaxLength(kIntroLength);
    mEditor->setFont("Helvetica", 8);
    mEditor->setPlaceholderFontColor(alliance::kGrey);
    mEditor->setAnchor({0, 0});
    mEditor->setReturnHandler([this](engine::EditBox& box) { editBoxReturn(box); });
    mCard.introNode->addChild(mEditor);
}

void AllianceInfoLayer::onEnter() {
    Screen::onEnter();
    stage().modal(kTouchPriority, {mHomeMenu, mEditor});
    stage().observe(&AllianceInfoLayer::onBack530, this);
    Player& p = player();
    if (!p.getAllianceMemberMap().contains(p.getPlayerRole().playerId)) {
        CCmd530{}.execute();
    } else {
        initAllianceInfo();
    }
}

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
        for (const int tag : {kLeaveItem, kDissolveItem, kCancelDissolveItem}) show(tag, manage);
        show(kLogoItem, false);
        show(kAccuseItem, !manage);
        show(kQuitItem, !manage);
        if (manage) {
            show(kDissolveItem, rec.allianceState == 1);
            show(kCancelDissolveItem, rec.allianceState != 1);
        }
    }
    if (rec.allianceState == 1) {
        if (engine::Label* label = countdown()) label->setVisible(false);
        timers().stop(kCountdownTimer);
    } else {
        timers().every(kCountdownTimer, 0.5f, [this] { freshTime(); });
    }
    if (editIntro) {
        if (mEditor) {
            // The prompt stays a placeholder: an untouched box sends no prompt as the introduction.
            mEditor->setText(rec.intro);
            mEditor->setPlaceholder(_("editallianceintro"));
            mEditor->setVisible(true);
        }
        return;
    }
    if (mEditor) mEditor->setVisible(false);
    mCard.showIntro(rec.intro);
}

engine::Label* AllianceInfoLayer::countdown() const {
    return mBox ? mBox->childByTag<engine::Label>(kCountdownTag) : nullptr;
}

void AllianceInfoLayer::freshTime() {
    if (mBox) alliance::showCountdown(*mBox, kCountdownTag);
}

void AllianceInfoLayer::onBack530(const SCmd530&) {
    initAllianceInfo();
}

void AllianceInfoLayer::editBoxReturn(engine::EditBox& box) {
    CCmd532 request;
    request.intro = box.text();
    request.execute();
}

void AllianceInfoLayer::onLeaveMenu(engine::Node*) {
    buttonSound();
    confirm(kLeaveTip, {}, [] { CCmd553{}.execute(); });
}

void AllianceInfoLayer::onDissolveMenu(engine::Node*) {
    buttonSound();
    confirmText(*this, _("dissolve_alliance_tip"), [] { CCmd535{}.execute(); });
}

void AllianceInfoLayer::onCancelMenu(engine::Node*) {
    buttonSound();
    confirmText(*this, _("cancel_accuse_alliance_tip"), [] { CCmd536{}.execute(); });
}

void AllianceInfoLayer::onAccuseMenu(engine::Node*) {
    buttonSound();
    const uint8_t position = player().getAlliancePositionId();
    if (position == alliance::kDeputy) {
        confirmText(*this, _("accuse_alliance_tip"), [] { CCmd533{}.execute(); });
    } else if (position != alliance::kLeader) {
        if (auto box = MessageBoxLayer::createSelf(this, true)) box->initWithTipId(kNotDeputyTip);
    }
}

void AllianceInfoLayer::onChangeAllianceLogo(engine::Node*) {
    buttonSound();
    if (auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true)) box->initWithTipId(kLogoTip);
}

void AllianceInfoLayer::onTransfer(engine::Node*) {}

void AllianceInfoLayer::onReturnMenu(engine::Node*) {
    removeFromParent();
}
