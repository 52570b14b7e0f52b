/*
 * Lets the player choose which beauty of the line-up gives way to a newcomer, and sends the
 * exchange. setPlayerBeautyId fills the slots and both sides; a tap on a filled slot stores it,
 * moves the marker and refills the left side, while the right side keeps the newcomer. Confirming
 * turns the stored slot into a player beauty id, sends it and closes the dialog without waiting
 * for the reply. Slots count from 1 and double as the tags of buttons and frames, whereas the
 * line-up is indexed from 0.
 */
#include "views/beauty/BeautyChangeLayer.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "services/script/FormulaUtils.h"
#include "services/utils/BaseDataUtils.h"
#include "views/beauty/BeautyRequests.h"
#include "views/beauty/BeautySkill.h"
#include "views/common/RichLabel.h"
#include "views/components/Pictures.h"
#include "views/components/TouchPriority.h"

namespace {

const std::vector<uint64_t>& lineUp() {
    return Player::sharedPlayer()->getPlayerBeautyFight();
}

}  // namespace

engine::Ref<BeautyChangeLayer> BeautyChangeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BeautyChangeLayer>("BeautyChangeLayer.ccbi", parent, add);
}

void BeautyChangeLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mSpriteLeft", mSpriteLeft);
    parts.member("mSpriteRight", mSpriteRight);
    parts.member("mNameLeft", mNameLeft);
    parts.member("mNameRight", mNameRight);
    parts.member("mDescLeft", mDescLeft);
    parts.member("mDescRight", mDescRight);
    parts.handler("onCancelMenu", &BeautyChangeLayer::onCancelMenu);
    parts.handler("onChooseMenu", &BeautyChangeLayer::onChooseMenu);
    parts.handler("onConfirmMenu", &BeautyChangeLayer::onConfirmMenu);
    for (int slot = 1; slot <= kSlots; ++slot) {
        parts.child("", {kPanelTag, slot});
        parts.child<engine::MenuItemSprite>("mMenu", {slot});
    }
}

void BeautyChangeLayer::onEnter() {
    stage().modal(kTouchPriority, {});
    holdPriority(stage(), mMenu.get(), kMenuPriority);
}

// Call this after the layout is loaded and the line-up is in the model: both are read here, and a
// later change of the line-up does not redraw the slots.
void BeautyChangeLayer::setPlayerBeautyId(uint64_t playerBeautyId) {
    mNewcomer = playerBeautyId;
    mSelected = 1;
    engine::Node* panel = childByTag(kPanelTag);
    const auto& beauties = Player::sharedPlayer()->getPlayerBeautyMap();
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto* button = mMenu ? mMenu->childByTag<engine::MenuItemSprite>(slot) : nullptr;
        const bool filled = static_cast<size_t>(slot) <= lineUp().size();
        if (button) {
            // The end iterator stands for an unfilled slot as well as for a line-up id without an
            // owned beauty, and both get the placeholder picture. With two in the line-up, slots 1
            // and 2 read entries 0 and 1, and slot 3 shows the placeholder with its frame hidden.
            const auto owned = filled ? beauties.find(lineUp()[static_cast<size_t>(slot) - 1]) : beauties.end();
            button->setNormalImage(
                owned != beauties.end()
                    ? pictureSprite(BaseDataUtils::getBeautySIconNameByNo(
                          tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(owned->second.beautyId).imageNo))
                    : pictureSprite("icon/elite_unopen.png"));
        }
        if (engine::Node* frame = panel ? panel->childByTag(slot) : nullptr) frame->setVisible(filled);
    }
    if (panel && !panel->childByTag(kMarkerTag)) {
        engine::Ref<engine::Sprite> marker = pictureSprite("icon/click_effect.png");
        // The marker starts on the first button, in step with mSelected.
        if (engine::Node* first = mMenu ? mMenu->childByTag(1) : nullptr) marker->setPosition(first->position());
        panel->addChild(marker, kMarkerTag, kMarkerTag);
    }
    if (!lineUp().empty()) fillSide(lineUp().front(), mNameLeft, mSpriteLeft, mDescLeft, kLeftEffectTag);
    fillSide(mNewcomer, mNameRight, mSpriteRight, mDescRight, kRightEffectTag);
}

void BeautyChangeLayer::fillSide(uint64_t playerBeautyId, engine::Label* name, engine::Sprite* icon,
                                 engine::Node* anchor, int tag) {
    const auto& beauties = Player::sharedPlayer()->getPlayerBeautyMap();
    const auto owned = beauties.find(playerBeautyId);
    if (owned == beauties.end()) return;
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(owned->second.beautyId);
    if (name) name->setString(row.beautyName);
    if (icon) showPicture(*icon, BaseDataUtils::getBeautySIconNameByNo(row.imageNo));
    engine::Node* panel = childByTag(kPanelTag);
    if (!panel) return;
    // The old effect text goes before the return below; otherwise a beauty without an effect text
    // would keep the one of the beauty shown before her.
    panel->removeChildByTag(tag);
    // The raw charm, not the charm formula's.
    const uint32_t charm = owned->second.beautyExp;
    const tables::baseSkill& skill = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(row.skillId);
    const std::optional<std::string> text = beauty::lastEffectText(skill, charm, FormulaUtils::beautyMoodNext(charm));
    if (!text) return;
    engine::Ref<RichLabel> label = RichLabel::createWithSize(80, 10, engine::kWhite, 14);
    label->appendChild(*text);
    // The position is copied without conversion, so the text meets its anchor when the anchor's
    // parent shares the panel's coordinates.
    if (anchor) label->setPosition(anchor->position());
    panel->addChild(label, 200, tag);
}

void BeautyChangeLayer::onChooseMenu(engine::Node* sender) {
    if (!sender) return;
    const int slot = sender->tag();
    // Taps on unfilled slots are ignored, so mSelected keeps pointing at a real entry: with two in
    // the line-up, slot 3 does nothing.
    if (slot < 1 || static_cast<size_t>(slot) > lineUp().size()) return;
    mSelected = slot;
    if (engine::Node* panel = childByTag(kPanelTag))
        if (engine::Node* marker = panel->childByTag(kMarkerTag)) marker->setPosition(sender->position());
    fillSide(lineUp()[static_cast<size_t>(slot) - 1], mNameLeft, mSpriteLeft, mDescLeft, kLeftEffectTag);
}

void BeautyChangeLayer::onConfirmMenu(engine::Node*) {
    const auto& entries = lineUp();
    // An empty line-up has no one to replace: the newcomer is placed alone.
    const uint64_t replaced =
        static_cast<size_t>(mSelected) <= entries.size() ? entries[static_cast<size_t>(mSelected) - 1] : 0;
    // The 1 asks to put the newcomer in, as in the hall's own requests, and a replaced id of 0
    // means that no one leaves. Slot 2 of three sends entry 1 as the one replaced.
    beauty::sendLineUp(mNewcomer, 1, replaced);
    removeFromParent();
}

void BeautyChangeLayer::onCancelMenu(engine::Node*) {
    removeFromParent();
}
