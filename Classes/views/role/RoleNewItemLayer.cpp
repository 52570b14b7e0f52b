#include "views/role/RoleNewItemLayer.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "services/audio/AudioManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/role/RoleLayer.h"

namespace {

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

}  // namespace

// ---- RoleNewItemLayer ----

engine::Ref<RoleNewItemLayer> RoleNewItemLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RoleNewItemLayer>("RoleNewItemLayer.ccbi", parent, add);
}

void RoleNewItemLayer::parts(LayoutParts& parts) {
    parts.handler("onEnterBtn", &RoleNewItemLayer::onEnterBtn);
}

void RoleNewItemLayer::onEnter() {
    stage().modal(kTouchPriority, {});
    holdPriority(stage(), childByTag<engine::Menu>(kMenuTag), kMenuPriority);
    initData();
}

void RoleNewItemLayer::initData() {
    Player& player = *Player::sharedPlayer();
    const auto& items = player.getPlayerItemMap();
    int cell = 0;
    for (const uint32_t id : player.getPlayerNewItem()) {
        // The i-th new item goes to cell i. The popup has six cells; the tag after them is its menu.
        if (++cell > kCells) break;
        const auto found = items.find(id);
        // An id that the item list doesn't hold reads as item 0, whose missing row the table reports.
        const uint16_t itemId = found == items.end() ? 0 : found->second.itemId;
        const auto& row = tables::BaseItem::sharedBaseItem().getBaseItemById(itemId);
        if (auto* slot = childByTag<ItemCell>(cell)) slot->initData(id, row.itemPart, row.value4);
    }
}

void RoleNewItemLayer::onEnterBtn(engine::Node*) {
    // The new items stay listed: the role screen flies them into their slots.
    engine::Ref<RoleNewItemLayer> self(this);
    removeFromParent(true);
    screens().runMenu(kRoleMenu);
}

// ---- SkillBoxLayer ----

engine::Ref<SkillBoxLayer> SkillBoxLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SkillBoxLayer>("SkillBoxLayer.ccbi", parent, add);
}

void SkillBoxLayer::parts(LayoutParts& parts) {
    parts.member("mConfirmButton", mConfirmButton);
    parts.member("mSkillNameLabelTTF", mSkillNameLabelTTF);
    parts.member("mSkillDescLabelTTF", mSkillDescLabelTTF);
    parts.member("mSkillSprite", mSkillSprite);
    parts.member("mSkillNode", mSkillNode);
    parts.member("mRate", mRate);
    parts.handler("onClose", &SkillBoxLayer::onClose);
    parts.handler("onBackRemove", &SkillBoxLayer::onBackRemove);
    parts.timeline("in");
}

void SkillBoxLayer::onEnter() {
    // The box swallows every touch; its button is served first all the same.
    stage().modal(kTouchPriority, {mConfirmButton.get()});
}

void SkillBoxLayer::onClose(engine::Node*) {
    buttonSound();
    run("in");
}

void SkillBoxLayer::onBackRemove(engine::Node*) {
    removeFromParent(true);
}
