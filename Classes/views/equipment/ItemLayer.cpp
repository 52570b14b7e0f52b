/*
 * Shows the selected equipment's detail and sends the player on to its workshops. Entering the
 * stage makes the layer modal and runs build, which reads the item from the player model, its
 * table row and the rules in role, and keeps the player item id in mItemId. The workshop buttons
 * go back to the table row through that id before they change scene. The selection in the player
 * model is left in place for the workshops and cleared on closing.
 */
#include "views/equipment/ItemLayer.h"

#include <string>

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GraySprite.h"
#include "views/common/RubyNode.h"
#include "views/components/Navigation.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/role/RoleRules.h"

namespace {

constexpr engine::Color kRed{255, 113, 69};
constexpr engine::Color kGreen{0, 255, 0};
constexpr uint16_t kStrengthenFunction = 81;
constexpr uint16_t kStarFunction = 83;

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// An id the player does not hold is looked up as item 0, so there is still a row to read.
const tables::baseItem& baseOf(uint32_t playerItemId) {
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(playerItemId);
    return tables::BaseItem::sharedBaseItem().getBaseItemById(found == items.end() ? 0 : found->second.itemId);
}

}  // namespace

engine::Ref<ItemLayer> ItemLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ItemLayer>("ItemLayer.ccbi", parent, add);
}

void ItemLayer::parts(LayoutParts& parts) {
    parts.member("mItemNode", mItemNode);
    parts.member("mPower", mPower);
    parts.member("item_strengthen_level", mStrengthenLevel);
    parts.member("item_upgradestar_level", mStarLevel);
    parts.member("item_desc", mDescription);
    parts.member("property_0", mProperty[0]);
    parts.member("property_1", mProperty[1]);
    parts.member("property_2", mProperty[2]);
    parts.member("propertyValue_0", mPropertyValue[0]);
    parts.member("propertyValue_1", mPropertyValue[1]);
    parts.member("propertyValue_2", mPropertyValue[2]);
    parts.member("mPropertyNode", mPropertyNode);
    parts.handler("onCloseMenu", &ItemLayer::onCloseMenu);
    parts.handler("onStrengthenMenu", &ItemLayer::onStrengthenMenu);
    parts.handler("onStarMenu", &ItemLayer::onStarMenu);
    parts.handler("onEnchaseMenu", &ItemLayer::onEnchaseMenu);
}

// Null when the layout has no such menu or the child is not a menu item; build tests for it.
engine::MenuItem* ItemLayer::button(int tag) const {
    auto* menu = childByTag(kMenuTag);
    return menu ? menu->childByTag<engine::MenuItem>(tag) : nullptr;
}

// The menu's priority, -129, lies just ahead of the modal layer's -128, so that the layer holding
// back touches does not hold back its own buttons.
void ItemLayer::onEnter() {
    auto* menu = childByTag<engine::Menu>(kMenuTag);
    stage().modal(kTouchPriority, {});
    if (menu) menu->setTouchPriority(kMenuPriority);
    build();
}

void ItemLayer::build() {
    // The disabled pictures are greyed copies made here; a button that is not a MenuItemImage is
    // passed over. Only the star button is switched by setEnabled below.
    const std::pair<int, const char*> greyed[] = {{kStrengthenButton, "menu/2/strengthen.png"},
                                                  {kEnchaseButton, "menu/2/inlay.png"},
                                                  {kStarButton, "menu/2/upgrade.png"}};
    for (const auto& [tag, picture] : greyed)
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(button(tag)))
            item->setDisabledImage(GraySprite::createWithSpriteFrame(pictureSprite(picture)->spriteFrame()));

    const uint32_t selected = player().getEquipmentSelected();
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(selected);
    // A copy, with a default item in its place when the selection is not held, so the rest of
    // build runs without testing for it.
    const playerItem item = found == items.end() ? playerItem{} : found->second;
    if (mPower)
        mPower->setString(
            std::to_string(FormulaUtils::getPower(item.hp, item.attack, item.defence, item.crit, item.uncrit, item.hit,
                                                  item.unhit, item.block, item.unblock)));
    mItemId = item.playerItemId;
    if (mItemNode) mItemNode->initWeaponInfo(item.itemId, item.strengthenLevel);
    const auto& base = tables::BaseItem::sharedBaseItem().getBaseItemById(item.itemId);

    if (mStrengthenLevel)
        mStrengthenLevel->setString(role::strengthenLine(player().isFuncOpened(kStrengthenFunction),
                                                         item.strengthenLevel, base.canStrengthen, _("largest"),
                                                         _("notOpen")));
    if (mStarLevel)
        mStarLevel->setString(role::starLine(player().isFuncOpened(kStarFunction), item.starLevel, base.maxStar,
                                             FormulaUtils::starAdditionPer(), _("largest"), _("notOpen")));

    // Relies on shownAttributes giving at most three entries, the size of both label arrays.
    // Labels past the last entry are not touched and stay as the layout left them.
    const auto shown = role::shownAttributes(item);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (mProperty[i]) {
            mProperty[i]->setString(_(shown[i].key));
            mProperty[i]->setVisible(true);
        }
        if (mPropertyValue[i]) {
            mPropertyValue[i]->setString(std::to_string(shown[i].value));
            mPropertyValue[i]->setVisible(true);
        }
    }
    if (mDescription) mDescription->setString("    " + base.text7);

    auto& props = tables::BaseProp::sharedBaseProp();
    // Socket 3, for example, uses the gem tagged 23, the text 13 and the value 33. Without the
    // property node the loop does not run at all.
    for (int s = 1; mPropertyNode && s <= kSockets; ++s) {
        auto* gem = mPropertyNode->childByTag<RubyNode>(kSocketGem + s);
        auto* text = mPropertyNode->childByTag<engine::Label>(kSocketText + s);
        auto* value = mPropertyNode->childByTag<engine::Label>(kSocketValue + s);
        // Hidden first for each socket; only a gem with a bonus shows it again below.
        if (value) value->setVisible(false);
        switch (role::socketState(s, base.holeNum, item.diamondIds, item.boreTypes)) {
            case role::Socket::Disabled:
                if (text) {
                    text->setColor(kRed);
                    text->setString(_("disable"));
                }
                if (gem) gem->run("disable");
                break;
            case role::Socket::Gem: {
                const uint16_t gemId = role::gemAt(s, item.diamondIds);
                const auto& row = props.getBasePropById(gemId);
                if (gem) {
                    gem->run("normal");
                    // The socket's own text label carries the gem's name, so the name and count
                    // inside the RubyNode are hidden.
                    if (auto* name = gem->getRubyNameLabelTTF()) name->setVisible(false);
                    if (auto* count = gem->getRubyNumLabelTTF()) count->setVisible(false);
                    if (auto* icon = gem->getRubySprite())
                        showPicture(*icon, BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(row.iconNo)));
                }
                if (text) text->setString(row.name);
                // The gem's bonuses by name: the first one shows.
                const auto bonuses = tables::BaseDiamond::sharedBaseDiamond().getBaseDiamondPropertyById(gemId);
                // A bonus of 25 reads +25; a gem without bonuses leaves the value hidden.
                if (value && !bonuses.empty()) {
                    value->setString(fmt::format("+{}", bonuses.begin()->second));
                    value->setVisible(true);
                }
                break;
            }
            // An open socket can take a gem, a punchable one needs its bore first; both read
            // green, where a disabled one reads red.
            case role::Socket::Open:
                if (text) {
                    text->setColor(kGreen);
                    text->setString(_("enchaseable"));
                }
                if (gem) gem->run("none");
                break;
            case role::Socket::Punchable:
                if (text) {
                    text->setColor(kGreen);
                    text->setString(_("punchable"));
                }
                if (gem) gem->run("punch");
                break;
        }
    }

    const auto buttons = role::workshopButtons(player().getPlayFuncRow(), base.maxStar);
    if (auto* item4 = button(kStrengthenButton)) item4->setVisible(buttons.strengthen);
    if (auto* item5 = button(kEnchaseButton)) item5->setVisible(buttons.enchase);
    if (auto* item6 = button(kStarButton)) {
        item6->setVisible(buttons.star);
        // The star button can be visible yet disabled, and then shows the grey picture set above.
        item6->setEnabled(buttons.starEnabled);
    }
}

// The click sounds even when the item cannot be strengthened, and the tap then does nothing more.
// The selection stays set, so the strengthen pager opens on this item.
void ItemLayer::onStrengthenMenu(engine::Node*) {
    buttonSound();
    if (baseOf(mItemId).canStrengthen != 0) screens().runScene(scene_id::kStrengthen, true);
}

void ItemLayer::onEnchaseMenu(engine::Node*) {
    buttonSound();
    if (baseOf(mItemId).holeNum != 0) screens().runScene(scene_id::kEnchase, true);
}

void ItemLayer::onStarMenu(engine::Node*) {
    buttonSound();
    if (baseOf(mItemId).maxStar != 0) screens().runScene(scene_id::kUpgradeStar, true);
}

void ItemLayer::onCloseMenu(engine::Node*) {
    buttonSound();
    // Cleared on both ways out, so that the selection does not outlive the detail.
    player().setEquipmentSelected(0);
    // Alone in its own scene, the detail closes by going back to where the player came from.
    if (dynamic_cast<ItemScene*>(parent())) return goBack();
    // Comes last, since the layer may be destroyed by its own removal.
    removeFromParent(true);
}

// ---- ItemScene ----

engine::Ref<ItemScene> ItemScene::create() {
    return createScene<ItemScene>(kSceneId);
}

bool ItemScene::init() {
    BaseScene::init();
    // The scene's init reports failure when the layer cannot be loaded.
    return ItemLayer::createSelf(this, true) != nullptr;
}
