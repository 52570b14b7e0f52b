/*
 * Holds the helpers the workshop panels share, the tab bar that leads from one workshop to
 * another, and the registration of their layouts and scenes. A tapped tab goes through
 * TabBar::tapped to openTab, which turns the tab into a scene number and runs that scene; the
 * number must therefore be among those registered at the end. The tab bar's state comes from the
 * shared player's unlocked functions and the item on show. The sample data for the layouts is
 * written into that same shared player.
 */
#include "views/equipment/Workshops.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/equipment/ComposeDiamondLayer.h"
#include "views/equipment/EnchaseLayer.h"
#include "views/equipment/StrengthenLayer.h"
#include "views/equipment/UpgradeStarLayer.h"
#include "views/equipment/WorkshopRules.h"

namespace workshop {

Player& player() {
    return *Player::sharedPlayer();
}

void sound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

void setText(engine::Node* node, const std::string& text) {
    // The cast yields null for a null node as well as for one that is no label, and both are left
    // alone.
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

void show(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Each call adds a further light as a child of the item, so call it once for a given menu.
void highlightTab(engine::Menu* tabs, int tab) {
    engine::Node* item = tabs ? tabs->childByTag(tab) : nullptr;
    if (!item) return;
    auto light = engine::Sprite::create();
    light->setAnchor({0.5, 0.5});
    light->setScale(1.5);
    // A child's position is relative to its parent, so half the item's size centres the light on
    // it.
    light->setPosition(item->contentSize().width / 2, item->contentSize().height / 2);
    light->runAction(AnimationManager::sharedAnimationManager().getAni("lightblue", true));
    item->addChild(light);
}

void initBottomMenu(engine::Menu* tabs, std::optional<int> maxStarOfItem) {
    if (!tabs) return;
    const Tabs shown = workshop::tabs(player().getPlayFuncRow(), maxStarOfItem);
    // A menu may lack some of the tabs; those are passed over.
    for (int tab = kComposeTab; tab >= kStrengthenTab; --tab)
        if (engine::Node* item = tabs->childByTag(tab)) item->setVisible(shown.shown[tab - kStrengthenTab]);
    // Set at every rebuild, for the item on show: a star tab greyed for one item comes back for the next.
    if (auto* star = tabs->childByTag<engine::MenuItem>(kStarTab)) star->setEnabled(shown.starEnabled);
}

void openTab(int tab) {
    sound();
    // The star tab, 6, runs scene 77 + 6 = 83.
    screens().runScene(sceneOfTab(tab), true);
}

void TabBar::onStrengMenu(engine::Node*) {
    tapped(kStrengthenTab);
}

void TabBar::onEnchMenu(engine::Node*) {
    tapped(kEnchaseTab);
}

void TabBar::onStMenu(engine::Node*) {
    tapped(kStarTab);
}

void TabBar::onCompMenu(engine::Node*) {
    tapped(kComposeTab);
}

// The layout finds the handlers by these strings, so renaming one here without the layout breaks
// the binding.
void TabBar::tabParts(LayoutParts& parts) {
    parts.handler("onCompMenu", &TabBar::onCompMenu);
    parts.handler("onEnchMenu", &TabBar::onEnchMenu);
    parts.handler("onStMenu", &TabBar::onStMenu);
    parts.handler("onStrengMenu", &TabBar::onStrengMenu);
}

void TabBar::tapped(int tab) const {
    if (tab == mOwnTab) {
        // The workshop already open is not run again, which would rebuild its scene; the tap is
        // only heard. The other branch plays no sound here because openTab does so itself.
        sound();
    } else {
        openTab(tab);
    }
}

}  // namespace workshop

namespace {

/// A player with a strengthened sword and a robe, the sword on show, and the strengthen stones for it.
void sampleWorkshops() {
    Player& player = *Player::sharedPlayer();
    // These are the numbers sceneOfTab gives for tabs 4 to 7, so the samples show all four tabs.
    player.getPlayFuncRow() = {81, 82, 83, 84};
    auto& items = player.getPlayerItemMap();
    // Drops whatever items the shared player held, leaving just the two below.
    items.clear();
    playerItem sword{};
    sword.playerItemId = 1011;
    sword.itemId = 101;
    sword.attack = 40;
    sword.strengthenLevel = 3;
    sword.starLevel = 2;
    sword.diamondIds = {2001, 0, 0, 0, 0, 0};
    sword.boreTypes = {1, 0, 0, 0, 0, 0};
    sword.punchCount = 1;
    // The map is keyed by the player's item id, 1011, not by the item's own id, 101; the samples
    // below pass 1011 to their layers.
    items[sword.playerItemId] = sword;
    playerItem robe{};
    robe.playerItemId = 1021;
    robe.itemId = 102;
    robe.hp = 60;
    items[robe.playerItemId] = robe;
    player.setEquipmentSelected(sword.playerItemId);
    // Replaces all props. Each key repeats as the first value of its entry, and 20011 is the one
    // the compose sample opens with.
    player.getPlayerPropMap() = {{30011, {30011, 3001, 5}}, {20011, {20011, 2001, 4}}, {20021, {20021, 2002, 2}}};
    player.getPlayerResource().silver = 100000;
}

}  // namespace

// Each sample fills the shared player before it touches its layer, since the layer's calls that
// follow name ids which exist only after that.
void registerEquipment(ScreenRegistry& registry) {
    registry.layout<StrengthenLayer>("StrengthenLayer", {.sample = [](StrengthenLayer& layer) {
                                         sampleWorkshops();
                                         layer.initItem(1011);
                                         layer.chooseMaterial(0);
                                     }});
    registry.layout<ComposeDiamondLayer>("ComposeDiamondLayer", {.sample = [](ComposeDiamondLayer& layer) {
                                             sampleWorkshops();
                                             // The list is filled before initCompose picks a prop,
                                             // and skipped when the layer has none.
                                             if (auto* gems = layer.gemList()) gems->initTableViewData();
                                             layer.initCompose(20011);
                                         }});
    registry.layout<UpgradeStarLayer>("UpgradeStarLayer", {.sample = [](UpgradeStarLayer& layer) {
                                          sampleWorkshops();
                                          layer.initUpgradeStar(1011);
                                      }});
    registry.layout<EnchaseLayer>("EnchaseLayer", {.sample = [](EnchaseLayer& layer) {
                                      sampleWorkshops();
                                      layer.setEnchasedProp(1011);
                                  }});
    // The ids here have to agree with sceneOfTab, as openTab asks for scenes by that number.
    registry.scene(EnchaseScene::kSceneId, [] { return engine::Ref<BaseScene>(EnchaseScene::create()); });
    registry.scene(UpgradeStarScene::kSceneId, [] { return engine::Ref<BaseScene>(UpgradeStarScene::create()); });
    registry.scene(ComposeDiamondScene::kSceneId, [] { return engine::Ref<BaseScene>(ComposeDiamondScene::create()); });
    // Both numbers create the strengthen scene, so a request for 80 ends up there as well.
    for (const int id : {80, StrengthenScene::kSceneId})
        registry.scene(id, [] { return engine::Ref<BaseScene>(StrengthenScene::create()); });
}
