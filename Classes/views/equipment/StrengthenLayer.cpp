/*
 * Runs the strengthen workshop for one item at a time, in one of two modes: below its level cap
 * the item is strengthened with a chosen material, at the cap it is made into another item by a
 * recipe. The pager tells the item, and initItem redraws the panel from the player model, setting
 * mMakeMode, the materials and the map of shortages. The button handlers read that state, so they
 * depend on initItem having run. They send request 171 or 174, and the replies show the gain and
 * lead back to initItem, for 174 by way of the pager.
 */
#include "views/equipment/StrengthenLayer.h"

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/Rewards.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/equipment/EquipmentPager.h"
#include "views/equipment/WorkshopRules.h"
#include "views/equipment/Workshops.h"

namespace {

using workshop::player;
using workshop::setText;
using workshop::show;
using workshop::sound;

// The guide shows the first text while no material is chosen, the second when too little of the
// chosen one is held.
constexpr char kChooseHint[] = "请选择材料";
constexpr char kShortHint[] = "材料不足";
constexpr uint8_t kQualityDefault = 1;
/// A shortage of a prop, as the server's refusal names it.
constexpr int64_t kPropShortage = 20;

engine::Color qualityColour(uint8_t quality) {
    switch (quality) {
        case 2:
            return {0, 255, 0};
        case 3:
            return {0, 0, 255};
        case 4:
            return {255, 0, 255};
        case 5:
            return {255, 127, 0};
        default:
            return {255, 255, 255};
    }
}

engine::Ref<engine::Action> blinking() {
    return engine::forever(engine::sequence({engine::fadeIn(0.5f), engine::fadeOut(1.5f)}));
}

// Called on the same labels whenever the panel is redrawn, so the running fade is stopped first,
// or the fades would pile up. Stopping may leave the node half faded, hence the full opacity
// before the new start.
void blink(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setOpacity(255);
    node->runAction(blinking());
}

uint32_t held(uint32_t propId) {
    return player().getPlayerPropNum(static_cast<uint16_t>(propId));
}

/// The count of a prop's last stack in the order of the player's prop ids, 0 when none is held: the make panel's
/// count of its material and of its recipe.
uint32_t lastStackCount(uint32_t propId) {
    // Each match overwrites the count: stacks of 5 and then 3 give 3, not 8.
    uint32_t count = 0;
    for (const auto& [id, stack] : player().getPlayerPropMap())
        if (stack.propId == propId) count = stack.propNum;
    return count;
}

/// The weight of an item's kind (its equipment position) in the strengthen formulas.
uint32_t kindWeight(const tables::baseItem& item) {
    // Weights are keyed by the part number as text; without a table or an entry the weight is 0.
    const Json::Value& weights = GameConfig::sharedGameConfig().getItemWeightsRow();
    return weights.isObject() ? weights.get(std::to_string(item.itemPart), 0).asUInt() : 0;
}

}  // namespace

engine::Ref<StrengthenLayer> StrengthenLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<StrengthenLayer>("StrengthenLayer.ccbi", parent, add);
}

// The names are the layout's own, so a rename has to be made in both places. tabParts adds the
// handlers of the tab bar shared by the workshops.
void StrengthenLayer::parts(LayoutParts& parts) {
    parts.member("mGuilder", mGuilder);
    parts.member("mMaterial", mMaterial);
    parts.member("mMaterialName", mMaterialName);
    parts.member("mMaterialNeed", mMaterialNeed);
    parts.member("mNeedLabel", mNeedLabel);
    parts.member("mMaterialMake", mMaterialMake);
    parts.member("mMaterialMakeName", mMaterialMakeName);
    parts.member("mMaterialMakeNeed", mMaterialMakeNeed);
    parts.member("mNeedMakeLabel", mNeedMakeLabel);
    parts.member("mLevelCurrent", mLevelCurrent);
    parts.member("mLevelNext", mLevelNext);
    parts.member("mPlayerSilver", mPlayerSilver);
    parts.member("mSilverNeed", mSilverNeed);
    parts.member("mTopOrNot", mTopOrNot);
    parts.member("mChooseLayer", mChooseLayer);
    parts.member("mHideLayer", mHideLayer);
    parts.member("mMaterialMenu", mMaterialMenu);
    parts.member("mAddAttributeNode", mAddAttributeNode);
    parts.member("mMakeItemLayer", mMakeItemLayer);
    parts.member("mStrengthenLayer", mStrengthenLayer);
    parts.member("mMakeBtn", mMakeBtn);
    parts.member("mStrengthenBtn", mStrengthenBtn);
    parts.handler("onChooseMenu", &StrengthenLayer::onChooseMenu);
    parts.handler("onMaterialMenu", &StrengthenLayer::onMaterialMenu);
    parts.handler("onReturnMenu", &StrengthenLayer::onReturnMenu);
    tabParts(parts);
    parts.handler("onNothing", &StrengthenLayer::onNothing);
    parts.handler("onMakeBtn", &StrengthenLayer::onMakeBtn);
    parts.handler("onStrengthenBtn", &StrengthenLayer::onStrengthenBtn);
    parts.handler("onBackAni", &StrengthenLayer::onBackAni);
    parts.handler("onCallBack", &StrengthenLayer::onCallBack);
    parts.timeline("addFrame");
    parts.timeline("removeFrame");
    parts.timeline("addAttribute");
}

engine::Menu* StrengthenLayer::tabMenu() const {
    return mHideLayer ? mHideLayer->childByTag<engine::Menu>(kTabMenuTag) : nullptr;
}

StrengthenTableViewDelegate* StrengthenLayer::pager() const {
    engine::Node* holder = childByTag(kPagerHolderTag);
    return holder ? holder->childByTag<StrengthenTableViewDelegate>(kPagerTag) : nullptr;
}

// The map holds the id of the prop that runs short, not how many are missing; 0 or no entry means
// that no shortage is recorded.
int StrengthenLayer::shortage(int key) const {
    const auto found = mShortage.find(key);
    return found == mShortage.end() ? 0 : static_cast<int>(found->second);
}

void StrengthenLayer::onLayoutLoaded() {
    // The material slots and the choose and make-prop buttons follow the resource tier's scale.
    const ContentScaleFactors factors = contentScaleFactors();
    // Multiplies the scale already set, so a second run on the same nodes would scale them twice.
    const auto rescale = [&factors](engine::Node* node) {
        if (!node) return;
        node->setScaleX(node->scaleX() * factors.width);
        node->setScaleY(node->scaleY() * factors.height);
    };
    for (const int tag : {1, 2, 3})
        if (mMaterialMenu) rescale(mMaterialMenu->childByTag(tag));
    for (const int tag : {1, 2})
        if (engine::Menu* menu = tabMenu()) rescale(menu->childByTag(tag));
    workshop::highlightTab(tabMenu(), workshop::kStrengthenTab);
}

void StrengthenLayer::onEnter() {
    for (engine::Menu* menu : {mMaterialMenu.get(), tabMenu(), mStrengthenBtn.get(), mMakeBtn.get()})
        holdPriority(stage(), menu, kMenuPriority);
    // This observer has to stand before the pager is added below, or the first item told would be
    // missed.
    stage().observe("CLICK_ITEM_EVENT", [this](int64_t id) { initItem(static_cast<uint32_t>(id)); });
    stage().observe(&StrengthenLayer::onBack171, this);
    stage().observe(&StrengthenLayer::onBack174, this);
    stage().observe(SCmd260::kNotification, [this] { refresh(); });
    stage().observe(SCmd264::kNotification, [this] { refresh(); });
    // The dispatcher is given a pointer to a member of this layer, so leaving with the chooser
    // open must take it out again.
    stage().onLeave([this] {
        if (mChooserOpen) engine::touchDispatcher().remove(&mChooserTouch);
        mChooserOpen = false;
    });
    // The pager is made once; it turns to the selected item and tells it, which builds the panel.
    engine::Node* holder = childByTag(kPagerHolderTag);
    // On a later entry the pager is already there, and the item last told is only drawn again.
    if (holder && !pager()) {
        auto made = StrengthenTableViewDelegate::create();
        made->setAnchor({0.5, 0});
        made->setPosition(holder->contentSize().width / 2, 0);
        made->setRefused([this] { return refusedSinceRequest(); });
        holder->addChild(made, 0, kPagerTag);
    } else {
        refresh();
    }
}

void StrengthenLayer::onEnterFinished() {
    const uint16_t step = player().getFuncId();
    // Guide steps and the spot of their tip: step 83 puts it at (127, 28). Any other step adds no
    // guide here.
    const std::map<uint16_t, engine::Vec2> tips = {{82, {79, 28}}, {83, {127, 28}}, {84, {176, 28}}};
    const auto tip = tips.find(step);
    engine::Node* scene = engine::director().runningScene();
    auto* base = dynamic_cast<BaseScene*>(scene);
    if (tip == tips.end() || !base) return;
    // Made without a parent and then added to the scene, not to this layer: chooseMaterial and
    // onStrengthenBtn look for it there by its tag.
    engine::Ref<GuilderNode> guide = GuilderNode::createSelf(nullptr, false);
    if (!guide) return;
    guide->setPosition(0, 0);
    scene->addChild(guide, GuilderNode::kSceneZOrder, GuilderNode::kSceneTag);
    base->setGuilderNode(guide);
    if (TipsNode* tips = guide->getMTipsNode()) {
        tips->setPosition(tip->second);
        if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(_("clickhere"));
    }
}

// An id of 0 means that no item has been told yet, and there is nothing to draw again.
void StrengthenLayer::refresh() {
    if (mItemId != 0) initItem(mItemId);
}

void StrengthenLayer::clearPanel() {
    // An item without a recipe makes nothing: nothing of the item shown before stays to be made by mistake.
    mMakeMaterials = Json::Value();
    mMakePropId = 0;
    // Without these entries shortage answers 0, so taps open no box for the item shown before.
    mShortage.erase(kShortMakeProp);
    mShortage.erase(kShortMaterial);
    for (engine::Node* node : {static_cast<engine::Node*>(mMaterial.get()), static_cast<engine::Node*>(mMaterialName),
                               static_cast<engine::Node*>(mNeedLabel), static_cast<engine::Node*>(mMaterialNeed),
                               static_cast<engine::Node*>(mMaterialMake), static_cast<engine::Node*>(mMaterialMakeName),
                               static_cast<engine::Node*>(mMaterialMakeNeed),
                               static_cast<engine::Node*>(mNeedMakeLabel), static_cast<engine::Node*>(mSilverNeed)})
        show(node, false);
    show(mGuilder, false);
    if (engine::Menu* menu = tabMenu()) show(menu->childByTag(2), false);
    show(mStrengthenLayer, false);
    show(mStrengthenBtn, false);
    show(mMakeItemLayer, true);
    // Blanks the made item's name, tag 3, and the attribute's name, value and next value, tags 4
    // to 6.
    if (mMakeItemLayer)
        for (const int tag : {3, 4, 5, 6}) setText(mMakeItemLayer->childByTag(tag), "");
    show(mMakeBtn, true);
    // Stays disabled until initItem runs to its end for another item; the early return after
    // clearPanel keeps it so.
    if (mMakeBtn) mMakeBtn->setEnabled(false);
}

void StrengthenLayer::showMaterial(RubyNode* icon, engine::Label* name, uint32_t propId, uint32_t count) {
    if (propId == 0) {
        // A way that needs no material: its slot stays empty.
        if (icon) icon->initEmpty();
        if (name) name->setString("");
        return;
    }
    const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (icon) {
        icon->initData(propId, count);
        if (auto* label = icon->getRubyNameLabelTTF()) label->setVisible(false);
        if (auto* number = icon->getRubyNumLabelTTF()) number->setString(std::to_string(count));
    }
    if (name) {
        name->setString(row.name);
        name->setColor(qualityColour(row.quality == 0 ? kQualityDefault : row.quality));
    }
}

// Redraws the panel for one item and may be called as often as needed: page turns, material
// choices and replies lead here. The id is stored before the lookup; when the player does not hold
// the item, the panel keeps what it showed.
void StrengthenLayer::initItem(uint32_t playerItemId) {
    mItemId = playerItemId;
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(playerItemId);
    if (found == items.end()) return;
    const playerItem item = found->second;
    const auto& base = tables::BaseItem::sharedBaseItem().getBaseItemById(item.itemId);
    const int c = item.strengthenLevel;
    // canStrengthen is used as the highest level, not as a flag.
    const int max = base.canStrengthen;
    const int shown = workshop::shownLevel(base.itemLevel, c);
    // With a cap of 20, level 19 still strengthens and level 20 makes. A cap of 0 goes straight to
    // making.
    mMakeMode = c >= max;

    if (!mMakeMode) {
        mMaterials = tables::BaseItemStrengthen::sharedBaseItemStrengthen()
                         .getBaseItemStrengthenById(base.itemLevel)
                         .strengthenCost;
    } else {
        const auto& make = tables::BaseItemMake::sharedBaseItemMake().getBaseItemMakeById(item.itemId);
        // At the cap and without a recipe, only the tab bar is still set up. Returning here skips
        // the enabling of the make button at the end.
        if (make.recipePropId == 0) {
            clearPanel();
            workshop::initBottomMenu(tabMenu(), base.maxStar);
            return;
        }
        mMakeMaterials = make.materials;
        mMakePropId = make.recipePropId;
    }

    // The chooser's three slots.
    for (int i = 0; i < 3 && mChooseLayer; ++i) {
        // A list shorter than three gives a null entry: prop 0, need 0, no shortage and an empty
        // slot.
        const Json::Value entry = mMaterials.isArray() ? mMaterials.get(i, Json::Value()) : Json::Value();
        const uint32_t prop = entry.isObject() ? entry["prop_id"].asUInt() : 0;
        const uint32_t need = entry.isObject() ? entry["prop_num"].asUInt() : 0;
        const uint32_t have = held(prop);
        // Slot i uses the tags i + 1 for the icon, i + 4 for the name, i + 7 for the need and i +
        // 10 for the count held; the second slot has 2, 5, 8 and 11.
        showMaterial(mChooseLayer->childByTag<RubyNode>(i + 1), mChooseLayer->childByTag<engine::Label>(i + 4), prop,
                     have);
        setText(mChooseLayer->childByTag(i + 7), std::to_string(need));
        setText(mChooseLayer->childByTag(i + 10), std::to_string(have));
        // Holding 3 of 5 shows the child tagged i + 16 in place of the two at i + 10 and i + 13,
        // and stores the prop as the slot's shortage.
        const bool short_ = have < need;
        show(mChooseLayer->childByTag(i + 16), short_);
        show(mChooseLayer->childByTag(i + 10), !short_);
        show(mChooseLayer->childByTag(i + 13), !short_);
        mShortage[kShortSlot + i] = short_ ? prop : 0;
    }

    if (mPlayerSilver) mPlayerSilver->setString(std::to_string(player().getPlayerResource().silver));
    if (mAddAttributeNode) {
        show(mAddAttributeNode->childByTag(1), true);
        show(mAddAttributeNode->childByTag(2), true);
    }
    const uint32_t w = kindWeight(base);
    const std::array<engine::Node*, 4> materialGroup = {mMaterial.get(), mMaterialName.get(), mNeedLabel.get(),
                                                        mMaterialNeed.get()};
    const std::array<engine::Node*, 4> makeGroup = {mMaterialMake.get(), mMaterialMakeName.get(),
                                                    mMaterialMakeNeed.get(), mNeedMakeLabel.get()};
    engine::Menu* tabs = tabMenu();

    if (mMakeMode) {
        show(mGuilder, false);
        for (engine::Node* node : materialGroup) show(node, true);
        for (engine::Node* node : makeGroup) show(node, true);
        if (tabs) show(tabs->childByTag(2), true);
        // The first material of the recipe, by the reader's order of its members.
        uint32_t prop = 0;
        uint32_t need = 0;
        if (mMakeMaterials.isObject() && !mMakeMaterials.empty()) {
            // The member's name gives the prop id and its value the amount; a name that yields no
            // id falls back to 0, an empty slot.
            prop = propIdOf(mMakeMaterials.getMemberNames().front()).value_or(0);
            need = mMakeMaterials[mMakeMaterials.getMemberNames().front()].asUInt();
        }
        const uint32_t have = lastStackCount(prop);
        showMaterial(mMaterial, mMaterialName, prop, have);
        if (mMaterialNeed) mMaterialNeed->setString(std::to_string(need));
        mShortage[kShortMaterial] = have < need ? prop : 0;
        const uint32_t recipes = lastStackCount(mMakePropId);
        showMaterial(mMaterialMake, mMaterialMakeName, mMakePropId, recipes);
        if (mMaterialMakeNeed) mMaterialMakeNeed->setString("1");
        // One recipe is enough, so only a count of 0 is a shortage; onNothing reads it.
        mShortage[kShortMakeProp] = recipes == 0 ? mMakePropId : 0;
        show(mSilverNeed, false);
        show(mMakeItemLayer, true);
        show(mStrengthenLayer, false);
        show(mStrengthenBtn, false);
        if (mMakeItemLayer) {
            setText(mMakeItemLayer->childByTag(1), base.itemName);
            // value1 of the make row is the id of the item that comes out.
            const auto& next = tables::BaseItem::sharedBaseItem().getBaseItemById(
                tables::BaseItemMake::sharedBaseItemMake().getBaseItemMakeById(item.itemId).value1);
            setText(mMakeItemLayer->childByTag(3), next.itemName);
            blink(mMakeItemLayer->childByTag(3));
            blink(mMakeItemLayer->childByTag(6));
        }
    } else {
        for (engine::Node* node : makeGroup) show(node, false);
        if (tabs) show(tabs->childByTag(2), false);
        if (mStrengthenLayer) setText(mStrengthenLayer->childByTag(11), base.itemName);
        if (mLevelCurrent) {
            mLevelCurrent->setString(fmt::format("Lv.{}", shown));
            // The label is hidden only when both levels are 0; level 0 with a shown level above 0
            // stays visible.
            mLevelCurrent->setVisible(!(c == 0 && shown == 0));
        }
        // mChosen is a slot number, not a prop id, and initItem does not reset it: after a page
        // turn the same slot is read from the new item's list.
        if (mChosen < 0) {
            if (mGuilder) {
                mGuilder->setVisible(true);
                if (engine::Label* label = mGuilder->getGuilderLabelTTF()) label->setString(kChooseHint);
                mGuilder->run("right");
            }
            for (engine::Node* node : materialGroup) show(node, false);
            if (mStrengthenLayer) {
                show(mStrengthenLayer->childByTag(12), false);
                show(mStrengthenLayer->childByTag(21), false);
                show(mStrengthenLayer->childByTag(3), false);
            }
            show(mLevelNext, false);
            if (c == 0 && tabs)
                if (auto* first = tabs->childByTag<engine::MenuItem>(1)) first->setEnabled(true);
            if (mSilverNeed) mSilverNeed->setString("0");
        } else {
            // Being const matters: reading a missing member of a const Json value gives null and
            // adds nothing.
            const Json::Value entry = mMaterials.isArray() ? mMaterials.get(mChosen, Json::Value()) : Json::Value();
            const uint32_t prop = entry.isObject() ? entry["prop_id"].asUInt() : 0;
            const uint32_t need = entry.isObject() ? entry["prop_num"].asUInt() : 0;
            // The first stack of the prop, in the order of the player's prop ids.
            uint32_t have = 0;
            for (const auto& [id, stack] : player().getPlayerPropMap()) {
                if (stack.propId != prop) continue;
                have = stack.propNum;
                break;
            }
            if (have < need) {
                if (mGuilder) {
                    mGuilder->setVisible(true);
                    if (engine::Label* label = mGuilder->getGuilderLabelTTF()) label->setString(kShortHint);
                    mGuilder->run("right");
                }
                mShortage[kShortMaterial] = prop;
            } else {
                mShortage[kShortMaterial] = 0;
                if (mStrengthenBtn) mStrengthenBtn->setEnabled(true);
                show(mGuilder, false);
            }
            for (engine::Node* node : materialGroup) show(node, true);
            showMaterial(mMaterial, mMaterialName, prop, have);
            if (mMaterialNeed) mMaterialNeed->setString(std::to_string(need));
            if (mStrengthenLayer) {
                show(mStrengthenLayer->childByTag(12), true);
                show(mStrengthenLayer->childByTag(21), true);
                show(mStrengthenLayer->childByTag(3), true);
                blink(mStrengthenLayer->childByTag(3));
            }
            if (mLevelNext) {
                // shown is the level on display, c the item's own: the label adds 1 to shown,
                // while the cost and the preview add 1 to c.
                mLevelNext->setString(fmt::format("Lv.{}", shown + 1));
                mLevelNext->setVisible(true);
                blink(mLevelNext);
            }
            auto& multiples = GameConfig::sharedGameConfig().getResourceFormulaMultiple();
            const auto multiple = multiples.find("strengthen_silver_multiple");
            const uint32_t m = multiple == multiples.end() ? 10 : multiple->second;
            const int32_t cost =
                FormulaUtils::strengthenSilverSpend(base.itemLevel, static_cast<uint32_t>(c + 1), w, m);
            // A negative amount is raised to 0 first, since converting a negative double to an
            // unsigned type is undefined.
            const uint32_t off = entry.isObject() && entry["silver"].isNumeric()
                                     ? static_cast<uint32_t>(std::max(0.0, entry["silver"].asDouble()))
                                     : 0;
            const int32_t reduction = FormulaUtils::strengthenPropReduceSilver(static_cast<uint32_t>(cost), off);
            if (mSilverNeed) mSilverNeed->setString(std::to_string(cost - reduction));
        }
        if (mStrengthenLayer) {
            show(mStrengthenLayer->childByTag(7), true);
            show(mStrengthenLayer->childByTag(8), true);
        }
        show(mSilverNeed, true);
        show(mMakeItemLayer, false);
        show(mStrengthenLayer, true);
        show(mStrengthenBtn, true);
    }

    // The make button stands where the strengthen button does, in the make panel only.
    show(mMakeBtn, mMakeMode);
    // Has to follow the setting of mMakeMode, which decides the panel preview writes to and how it
    // finds the next value.
    preview(item);
    workshop::initBottomMenu(tabMenu(), base.maxStar);
    // Undoes the disabling done by clearPanel and onBack174, so that the next item can be made.
    if (mMakeBtn) mMakeBtn->setEnabled(true);
}

// Previews one attribute: the first of attack, hp and defence with a base value other than 0. An
// item with both attack and hp shows attack. Without any of the three nothing is written and
// mLastGain keeps its former value.
void StrengthenLayer::preview(const playerItem& item) {
    const auto& base = tables::BaseItem::sharedBaseItem().getBaseItemById(item.itemId);
    const int c = item.strengthenLevel;
    const uint32_t L = static_cast<uint32_t>(workshop::formulaLevel(base.itemLevel));
    const uint32_t w = kindWeight(base);
    struct Main {
        const char* key;
        int32_t baseValue;
        uint32_t owned;
        int32_t (*formula)(uint32_t, uint32_t, uint32_t);
    };
    const Main mains[] = {{"attack", base.value20, item.attack, &FormulaUtils::strengthenAdditionAttack},
                          {"hp", base.value19, item.hp, &FormulaUtils::strengthenAdditionHp},
                          {"defence", base.value21, item.defence, &FormulaUtils::strengthenAdditionDefence}};
    const Main* main = nullptr;
    for (const Main& candidate : mains)
        if (candidate.baseValue != 0 && !main) main = &candidate;
    if (!main) return;
    if (mAddAttributeNode)
        if (auto* icon = mAddAttributeNode->childByTag<engine::Sprite>(1))
            showPicture(*icon, fmt::format("attribute/{}.png", main->key));
    const int percent = FormulaUtils::starAdditionPer();
    // The star bonus is applied to both the present and the next value, so their difference is the
    // gain with stars included.
    const auto f = [&](uint32_t x) { return workshop::starred(x, percent, item.starLevel); };
    const uint32_t current = f(static_cast<uint32_t>(main->formula(L, static_cast<uint32_t>(c), w)));
    uint32_t next = 0;
    if (mMakeMode) {
        const auto& make = tables::BaseItemMake::sharedBaseItemMake().getBaseItemMakeById(item.itemId);
        const auto& nextRow = tables::BaseItem::sharedBaseItem().getBaseItemById(make.value1);
        // Compared as strings: key is a plain char pointer, and comparing pointers would not
        // compare the text.
        const int32_t nextBase = main->key == std::string("attack") ? nextRow.value20
                                 : main->key == std::string("hp")   ? nextRow.value19
                                                                    : nextRow.value21;
        next = f(static_cast<uint32_t>(nextBase));
    } else {
        next = f(static_cast<uint32_t>(main->formula(L, static_cast<uint32_t>(c + 1), w)));
    }
    // A drop wraps around and comes right again in the cast below: from 100 to 90 the gain is
    // 4294967286, and 150 owned plus that reads 140.
    const uint32_t gain = next - current;
    engine::Node* panel = mMakeMode ? mMakeItemLayer.get() : mStrengthenLayer.get();
    // The make panel has name, value and next value at tags 4 to 6, the strengthen panel at 1 to
    // 3. With 150 owned, 120 now and 135 next, the last one reads 165.
    const int first = mMakeMode ? 4 : 1;
    if (panel) {
        setText(panel->childByTag(first), _(main->key));
        setText(panel->childByTag(first + 1), std::to_string(main->owned));
        setText(panel->childByTag(first + 2), std::to_string(static_cast<int32_t>(main->owned + gain)));
    }
    // Kept for the buttons, which copy it into mSentGain when they send.
    mLastGain = gain;
}

void StrengthenLayer::openShortage(uint32_t propId, int zOrder) {
    screens().open(
        "notEnough",
        {.id = propId, .value = kPropShortage, .parent = engine::director().runningScene(), .zOrder = zOrder});
}

// The same button serves both modes: in make mode it opens the box for a missing recipe material,
// or does nothing after the click; otherwise it opens and closes the chooser.
void StrengthenLayer::onChooseMenu(engine::Node*) {
    sound();
    if (mMakeMode) {
        if (shortage(kShortMaterial) != 0) openShortage(static_cast<uint32_t>(shortage(kShortMaterial)), 1000);
        return;
    }
    if (!mChooserOpen) {
        if (mChooseLayer) {
            mChooseLayer->setZOrder(1);
            mChooseLayer->setVisible(true);
        }
        run("addFrame");
        mChooserTouch.owner = this;
        engine::touchDispatcher().add(&mChooserTouch, kChooserPriority, true);
        // Must match the dispatcher's state: closeChooser and the leave handler remove the touch
        // only while this is set.
        mChooserOpen = true;
    } else {
        closeChooser();
    }
}

// Does nothing when the chooser is closed, so callers need not ask. The layer is not hidden here
// but in onCallBack, which leaves it visible for the removeFrame timeline.
void StrengthenLayer::closeChooser() {
    if (!mChooserOpen) return;
    run("removeFrame");
    engine::touchDispatcher().remove(&mChooserTouch);
    mChooserOpen = false;
}

void StrengthenLayer::onMaterialMenu(engine::Node* sender) {
    if (!sender) return;
    sound();
    chooseMaterial(sender->tag() - 1);
}

// The order counts: the choice is stored, then initItem works out the shortage for it, and only
// then is shortage read.
void StrengthenLayer::chooseMaterial(int index) {
    mChosen = static_cast<int16_t>(index);
    closeChooser();
    initItem(mItemId);
    engine::Node* scene = engine::director().runningScene();
    // One shortage box at a time, whoever opened it: the box carries its tag.
    if (mChosen >= 0 && !mMakeMode && shortage(kShortMaterial) != 0 && scene && !scene->childByTag(kShortageTag))
        openShortage(static_cast<uint32_t>(shortage(kShortMaterial)), kShortageTag);
    if (auto* guide = scene ? scene->childByTag(GuilderNode::kSceneTag) : nullptr) {
        guide->setVisible(shortage(kShortMaterial) == 0);
        const Json::Value& rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
        const Json::Value tip = rows.isObject() && rows["81"].isObject() ? rows["81"]["2"] : Json::Value();
        auto* tips = dynamic_cast<GuilderNode*>(guide) ? static_cast<GuilderNode*>(guide)->getMTipsNode() : nullptr;
        if (tips && tip.isObject()) {
            const auto size = engine::winSize();
            // x and y are shares of the window: 0.5 in a 320-point width is 160.
            tips->setPosition(tip["x"].asDouble() * size.width, tip["y"].asDouble() * size.height);
        }
    }
}

void StrengthenLayer::onStrengthenBtn(engine::Node*) {
    engine::Node* scene = engine::director().runningScene();
    if (scene) scene->removeChildByTag(GuilderNode::kSceneTag);
    sound();
    if (mChosen >= 0) {
        CCmd171 request;
        request.playerItemId = mItemId;
        request.typeId = mChosen;
        // Fixed at sending, since a refresh before the reply would overwrite mLastGain with a new
        // preview.
        mSentGain = mLastGain;
        sendRequest(request);
        return;
    }
    // Without a chosen material nothing is sent; a toast says so, one at a time by its tag.
    if (!scene || scene->childByTag(kToastTag)) return;
    auto toast = MessageBoxLayer::createSelf(nullptr, false);
    if (!toast) return;
    toast->setTypeAndString(MessageBoxLayer::kToast, _("choosematerial"));
    scene->addChild(toast, 1000, kToastTag);
    toast->run("showandhide");
}

void StrengthenLayer::onMakeBtn(engine::Node*) {
    sound();
    CCmd174 request;
    request.propId = static_cast<int16_t>(mMakePropId);
    mSentGain = mLastGain;
    sendRequest(request);
}

// Opens the box for a missing recipe; with one held, only the click is heard.
void StrengthenLayer::onNothing(engine::Node*) {
    sound();
    if (shortage(kShortMakeProp) != 0) openShortage(static_cast<uint32_t>(shortage(kShortMakeProp)), 1000);
}

// Shows mSentGain rather than mLastGain, which initItem then works out anew for the item's next
// step. The redraw also runs after a refusal.
void StrengthenLayer::onBack171(const SCmd171&) {
    if (!refusedSinceRequest()) {
        AudioManager::sharedAudioManager().strengthenEffect();
        if (mAddAttributeNode)
            setText(mAddAttributeNode->childByTag(2), fmt::format("+{}", static_cast<int32_t>(mSentGain)));
        run("addAttribute");
    }
    mRefresh = true;
    initItem(mItemId);
}

// initItem is not called here. The pager hears the same reply, rebuilds its list and tells an
// item, which brings the panel back; the sound of a make is also the pager's.
void StrengthenLayer::onBack174(const SCmd174&) {
    mRefresh = false;
    if (!refusedSinceRequest()) {
        if (mAddAttributeNode)
            setText(mAddAttributeNode->childByTag(2), fmt::format("+{}", static_cast<int32_t>(mSentGain)));
        run("addAttribute");
    }
    // Keeps a second make from being sent while the picture still flashes; the next full initItem
    // enables the button again.
    if (mMakeBtn) mMakeBtn->setEnabled(false);
}

void StrengthenLayer::onBackAni(engine::Node*) {}

void StrengthenLayer::onCallBack(engine::Node*) {
    show(mChooseLayer, false);
}

void StrengthenLayer::onReturnMenu(engine::Node*) {
    sound();
    closeChooser();
    screens().runScene(scene_id::kHome, true);
}

// ---- StrengthenScene ----

void StrengthenScene::onEnter() {
    BaseScene::onEnter();
    prepare();  // the panel waits for the entry to finish, once the scene's guide tip is hidden
}

void StrengthenScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    // A guide already on the scene is hidden before the panel is brought in; the panel may add its
    // own once it has entered.
    if (engine::Node* guide = childByTag(GuilderNode::kSceneTag)) guide->setVisible(false);
    showOrAsk();
}
