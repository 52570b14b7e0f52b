/*
 * Runs the star-upgrade panel for one equipment item. An item event sets the current id and
 * rebuilds the panel from the player model and the tables; the other paths back to a fresh panel
 * go through rebuild(), which reuses that id. The button sends a request, and its reply locks the
 * button and the pager list, then plays two orb flights in sequence. The rebuild at the end of the
 * second flight unlocks them, so a path that locks the panel has to end in a rebuild. Nothing here
 * changes the item itself: star levels and prop counts are read from the model each time.
 */
#include "views/equipment/UpgradeStarLayer.h"

#include <array>
#include <map>

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "views/common/GuilderNode.h"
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

constexpr char kItemEvent[] = "CLICK_UPGRADESTAR_INIT";
constexpr char kFly[] = "FLY";
constexpr engine::Color kWarning{220, 20, 60};
// First of eight consecutive child tags, 201 to 208, given to the orbs of the second flight.
constexpr int kFirstRefreshOrb = 201;

// A rebuild calls this again on labels that are already blinking, so the old endless action is
// stopped and full opacity restored first; otherwise the actions would pile up on the node. It
// also ends anything else running on that node. One cycle lasts 2 seconds.
void blink(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setOpacity(255);
    node->runAction(engine::forever(engine::sequence({engine::fadeIn(0.5f), engine::fadeOut(1.5f)})));
}

/// The row of a star level; the table reports a missing one (the top star's next), whose default row has level 0.
bool hasStarRow(int star) {
    // Callers pass the level after the current one, so an item at star 4 is asked about as 5.
    return tables::BaseItemStarProp::sharedBaseItemStarProp()
               .getBaseItemStarPropById(static_cast<uint32_t>(star))
               .starLevel != 0;
}

// A cubic curve with both control points on the same spot, which bends the path towards that one
// point.
engine::Ref<engine::Action> curve(float seconds, engine::Vec2 control, engine::Vec2 end) {
    return engine::bezierTo(seconds, {control, control, end});
}

}  // namespace

engine::Ref<UpgradeStarLayer> UpgradeStarLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<UpgradeStarLayer>("UpgradeStarLayer.ccbi", parent, add);
}

// The strings are the names the layout uses for its nodes and callbacks, so renaming one here
// without the layout breaks the binding.
void UpgradeStarLayer::parts(LayoutParts& parts) {
    parts.member("mPlayerSpirit", mPlayerSpirit);
    parts.member("mPlayerSpiritNum", mPlayerSpiritNum);
    parts.member("mSpiritUsed", mSpiritUsed);
    parts.member("mSpiritUsedNum", mSpiritUsedNum);
    parts.member("mUsed", mUsed);
    parts.member("mTopOrNot", mTopOrNot);
    parts.member("mHideLayer", mHideLayer);
    parts.member("mAddAttributeNode", mAddAttributeNode);
    parts.member("mDragonLeft", mDragonLeft);
    parts.member("mDragonRight", mDragonRight);
    parts.member("mBombSprite", mBombSprite);
    parts.member("mLevel", mLevel);
    parts.handler("onUpgradeStarBtn", &UpgradeStarLayer::onUpgradeStarBtn);
    parts.handler("onReturnMenu", &UpgradeStarLayer::onReturnMenu);
    tabParts(parts);
    parts.handler("callbackinit", &UpgradeStarLayer::callbackinit);
}

engine::Menu* UpgradeStarLayer::upgradeMenu() const {
    return mHideLayer ? mHideLayer->childByTag<engine::Menu>(kUpgradeMenuTag) : nullptr;
}

// Looked up by tag each time instead of being kept; null until onEnter has put the pager into its
// holder.
UpgradeStarTableViewDelegate* UpgradeStarLayer::pager() const {
    engine::Node* holder = childByTag(kPagerHolderTag);
    return holder ? holder->childByTag<UpgradeStarTableViewDelegate>(kPagerTag) : nullptr;
}

void UpgradeStarLayer::onLayoutLoaded() {
    workshop::highlightTab(mHideLayer ? mHideLayer->childByTag<engine::Menu>(kTabMenuTag) : nullptr,
                           workshop::kStarTab);
}

// The observers have to be registered before the pager is created or turned, because the pager
// announces its item through the event heard here and the first build depends on it.
void UpgradeStarLayer::onEnter() {
    stage().observe(kItemEvent, [this](int64_t id) { initUpgradeStar(static_cast<uint32_t>(id)); });
    stage().observe(&UpgradeStarLayer::onBack175, this);
    stage().observe(kFly, [this] { fly(); });
    // Only the number of held props is rewritten, for the prop the last build chose; the rest of
    // the panel stays as it is.
    stage().observe(SCmd264::kNotification, [this] {
        if (mPlayerSpiritNum) mPlayerSpiritNum->setString(std::to_string(player().getPlayerPropNum(mSpiritPropId)));
    });
    if (mHideLayer) holdPriority(stage(), mHideLayer->childByTag<engine::Menu>(kTabMenuTag), kMenuPriority);
    if (mAddAttributeNode) mAddAttributeNode->setZOrder(2);
    if (mDragonLeft) mDragonLeft->setZOrder(1);
    if (mDragonRight) mDragonRight->setZOrder(1);
    if (mBombSprite) mBombSprite->setZOrder(2);
    // The pager is made once; it turns to the selection and tells it, which builds the panel.
    engine::Node* holder = childByTag(kPagerHolderTag);
    if (holder && !pager()) {
        auto made = UpgradeStarTableViewDelegate::create();
        made->setAnchor({0.5, 0});
        made->setPosition(holder->contentSize().width / 2, 0);
        holder->addChild(made, 0, kPagerTag);
    } else if (UpgradeStarTableViewDelegate* p = pager(); !p || !p->turnToSelected()) {
        // Back on the stage the pager tells its page again, as it did before this layer listened.
        rebuild();
    }
}

// Joins an optional colour word, the number and the translated word for level; a star without a
// colour key starts directly with the number.
std::string UpgradeStarLayer::levelText(int star) const {
    const workshop::StarWords words = workshop::starWords(star);
    return (words.colourKey.empty() ? std::string() : _(words.colourKey)) + std::to_string(words.number) + _("level");
}

// Covers only the upgrade button and the pager's list. The tab menu still takes touches while the
// orbs fly.
void UpgradeStarLayer::setBusy(bool busy) {
    if (engine::Menu* menu = upgradeMenu()) menu->setEnabled(!busy);
    if (UpgradeStarTableViewDelegate* p = pager(); p && p->list()) p->list()->setTouchEnabled(!busy);
}

// An id of 0 means no item has been announced yet, so there is nothing to build.
void UpgradeStarLayer::rebuild() {
    if (mItemId != 0) initUpgradeStar(mItemId);
}

// Stores the id before looking the item up, so later replies and rebuilds refer to this item even
// when the build stops early.
void UpgradeStarLayer::initUpgradeStar(uint32_t playerItemId) {
    mItemId = playerItemId;
    // Whichever way the rebuild ends, the button and the pager take touches again.
    setBusy(false);
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(playerItemId);
    if (found == items.end()) return;
    const playerItem item = found->second;
    const int s = item.starLevel;
    const int L = item.strengthenLevel;
    auto& table = tables::BaseItem::sharedBaseItem();
    const auto& base = table.getBaseItemById(item.itemId);
    const int n = s + 1;
    // The table row of the same item one star higher, needed below for its weight key. If there is
    // none, the build stops here with the controls unlocked but the labels still showing their
    // previous contents.
    const int nextId = FormulaUtils::getItemIdByStarLevel(static_cast<uint32_t>(n), base.itemLevel, base.itemId);
    const auto& next = table.getBaseItemById(static_cast<uint16_t>(nextId));
    if (next.itemId == 0) return;

    // Decides between the two forms of the panel: with a next star it shows cost, arrows, gains
    // and button, without one only the present values and the top notice.
    const bool hasNext = hasStarRow(n);
    // Has to contain every key that can enter starBase, because the row loop reads it with at(),
    // which throws on a missing key.
    const std::map<std::string, uint32_t> current = {
        {"hp", item.hp},           {"attack", item.attack}, {"block", item.block},     {"crit", item.crit},
        {"defence", item.defence}, {"hit", item.hit},       {"unblock", item.unblock}, {"uncrit", item.uncrit},
        {"unhit", item.unhit},     {"speed", item.speed}};
    const Json::Value& weights = GameConfig::sharedGameConfig().getItemWeightsRow();
    // The weight is filed under the next row's value3 written as text; a missing table or key
    // gives 0.
    const uint32_t w = weights.isObject() ? weights.get(std::to_string(next.value3), 0).asUInt() : 0;
    const uint32_t h = static_cast<uint32_t>(workshop::formulaLevel(base.itemLevel));
    // Base amounts on which the star percentage works. Attack, defence and hp are calculated from
    // item level, strengthen level and weight, and the item's own figure only decides whether they
    // appear; the remaining attributes use their table figure directly. A zero figure gives no
    // row.
    std::map<std::string, uint32_t> starBase;
    if (base.value20 != 0) starBase["attack"] = FormulaUtils::strengthenAdditionAttack(h, L, w);
    if (base.value21 != 0) starBase["defence"] = FormulaUtils::strengthenAdditionDefence(h, L, w);
    if (base.value19 != 0) starBase["hp"] = FormulaUtils::strengthenAdditionHp(h, L, w);
    const std::pair<const char*, int32_t> own[] = {
        {"block", base.value27},  {"crit", base.value23},  {"hit", base.value25},  {"unblock", base.value28},
        {"uncrit", base.value24}, {"unhit", base.value26}, {"speed", base.value22}};
    for (const auto& [key, value] : own)
        if (value != 0) starBase[key] = static_cast<uint32_t>(value);

    for (engine::Node* node : {static_cast<engine::Node*>(mPlayerSpirit.get()),
                               static_cast<engine::Node*>(mPlayerSpiritNum), static_cast<engine::Node*>(mUsed),
                               static_cast<engine::Node*>(mSpiritUsed), static_cast<engine::Node*>(mSpiritUsedNum)})
        show(node, hasNext);
    if (hasNext) {
        const auto& row = tables::BaseItemStarProp::sharedBaseItemStarProp().getBaseItemStarPropById(n);
        // Kept for the count updates outside this method. At the top star this line is not
        // reached, so the previous prop id remains.
        mSpiritPropId = row.starPropId;
        uint32_t held = 0;
        for (const auto& [id, stack] : player().getPlayerPropMap()) {
            if (stack.propId != mSpiritPropId) continue;
            held = stack.propNum;
            break;
        }
        for (SoulNode* orb : {mPlayerSpirit.get(), mSpiritUsed.get()}) {
            if (!orb) continue;
            orb->run("run");
            // The orbs wear the current star's look, which the flying orbs repeat after the
            // upgrade by using the new star minus one.
            orb->setLevel(static_cast<uint8_t>(s));
        }
        if (mPlayerSpiritNum) mPlayerSpiritNum->setString(std::to_string(held));
        if (mSpiritUsedNum) mSpiritUsedNum->setString(std::to_string(FormulaUtils::starPropSpend(row.starPropNum)));
    }

    if (mHideLayer) {
        // Rows are emptied first because the new item may have fewer attributes than the last one.
        // Each row spreads over four tags: name at r, present value at r + 4, arrow at r + 6 and
        // next value at r + 8.
        for (int r = kFirstRow; r < kFirstRow + kRows; ++r) {
            setText(mHideLayer->childByTag(r), "");
            setText(mHideLayer->childByTag(r + 4), "");
            setText(mHideLayer->childByTag(r + 8), "");
            show(mHideLayer->childByTag(r + 6), false);
        }
    }
    mNextRow = kFirstRow;
    initLevel(s);

    const int percent = FormulaUtils::starAdditionPer();
    // The map hands out its keys alphabetically, so attack comes before defence and hp. Once the
    // rows are used up, the remaining attributes are left out.
    for (const auto& [key, v] : starBase) {
        if (!mHideLayer || mNextRow >= kFirstRow + kRows) break;
        const int r = mNextRow++;
        setText(mHideLayer->childByTag(r), _(key));
        const uint32_t now = current.at(key);
        setText(mHideLayer->childByTag(r + 4), std::to_string(now));
        if (!hasNext) continue;
        show(mHideLayer->childByTag(r + 6), true);
        // Only the difference between the two stars is added to the present value. If the base
        // comes to 120 at star 2 and 130 at star 3, an item now at 500 with 10 percent per star
        // shows 510(30%).
        const uint32_t gain = workshop::starred(v, percent, s + 1) - workshop::starred(v, percent, s);
        setText(mHideLayer->childByTag(r + 8),
                fmt::format("{}({}%)", static_cast<int32_t>(gain + now), (s + 1) * percent));
    }
    show(upgradeMenu(), hasNext);
    show(mTopOrNot, !hasNext);
    if (mHideLayer)
        for (const int tag : {10, 11, 12, 13, kLevelNext, kLevelMark}) blink(mHideLayer->childByTag(tag));
    workshop::initBottomMenu(mHideLayer ? mHideLayer->childByTag<engine::Menu>(kTabMenuTag) : nullptr, base.maxStar);
}

// The percentage is the total for the star, not the step: star 3 at 10 percent each reads (30%).
// Without a next star its label and mark are hidden, and the label keeps its old text.
void UpgradeStarLayer::initLevel(int star) {
    if (mLevel) mLevel->setString(fmt::format("({}%)", star * FormulaUtils::starAdditionPer()));
    if (!mHideLayer) return;
    setText(mHideLayer->childByTag(kLevelNow), levelText(star));
    const bool next = hasStarRow(star + 1);
    show(mHideLayer->childByTag(kLevelNext), next);
    show(mHideLayer->childByTag(kLevelMark), next);
    if (next) setText(mHideLayer->childByTag(kLevelNext), levelText(star + 1));
}

void UpgradeStarLayer::onUpgradeStarBtn(engine::Node*) {
    sound();
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(mItemId);
    if (found == items.end()) return;
    const auto& base = tables::BaseItem::sharedBaseItem().getBaseItemById(found->second.itemId);
    // The limit here is the item's own maxStar, while the button's visibility follows the star
    // table. An item at its maximum of 5 still shows the button if the table has a row for 6, and
    // pressing it then brings up the floating text instead of a request.
    if (found->second.starLevel < base.maxStar) {
        CCmd175 request;
        request.playerItemId = mItemId;
        sendRequest(request);
        return;
    }
    const engine::Size size = engine::winSize();
    auto text = engine::Label::create(_("pleasemakeitem"), "Helvetica-Bold", 14);
    text->setColor(kWarning);
    text->setPosition(size.width / 2, size.height / 2);
    addChild(text, 10);
    text->runAction(AnimationManager::createPopSequence({size.width / 2, size.height / 2 + 20},
                                                        {size.width / 2, size.height / 2 + 40}, 2));
}

void UpgradeStarLayer::onBack175(const SCmd175&) {
    if (mPlayerSpiritNum) mPlayerSpiritNum->setString(std::to_string(player().getPlayerPropNum(mSpiritPropId)));
    // A refused star raises nothing: the panel shows the model as it is, without the orbs.
    if (refusedSinceRequest()) return rebuild();
    // From here on each way out must lead to a rebuild, or the button and the pager stay locked.
    setBusy(true);
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(mItemId);
    // Read after the reply, so this is the new star. Going from 3 to 4, the orbs are given level
    // 3, the look the panel had before; the clamp keeps a missing item, counted as star 0, from
    // going below zero.
    const int star = found == items.end() ? 0 : found->second.starLevel;
    const engine::Vec2 S = mPlayerSpirit ? mPlayerSpirit->position() : engine::Vec2{};
    const engine::Size size = engine::winSize();
    const engine::Vec2 left = mDragonLeft ? mDragonLeft->position() : engine::Vec2{};
    const engine::Vec2 right = mDragonRight ? mDragonRight->position() : engine::Vec2{};
    engine::Node* holder = childByTag(kPagerHolderTag);
    const engine::Vec2 item = holder ? holder->position() : engine::Vec2{};
    // Clears orbs left over from an earlier reply before four new ones are added.
    for (auto& orb : mOrbs) orb->removeFromParent();
    mOrbs.clear();
    for (int i = 0; i < 4; ++i) {
        engine::Ref<SoulNode> orb = SoulNode::createSelf(nullptr, false);
        if (!orb) return rebuild();
        orb->setPosition(S);
        orb->setLevel(static_cast<uint8_t>(std::max(0, star - 1)));
        addChild(orb, 2);
        mOrbs.push_back(orb);
    }
    // These helpers capture locals by reference, which holds because they are called only while
    // this method runs; the actions they return carry the computed points.
    const auto p1 = [&](float t) { return curve(t, {S.x + 10, S.y - 10}, {left.x + 20, left.y - 30}); };
    const auto p1b = [&](float t) { return curve(t, {S.x - 10, S.y - 15}, {left.x + 20, left.y - 30}); };
    const auto p2 = [&](float t) { return curve(t, {size.width / 2, S.y}, {right.x, right.y - 30}); };
    const auto p3 = [&](float t) { return curve(t, {size.width / 2 - 100, size.height / 2 + 100}, item); };
    const auto p4 = [&](float t) { return curve(t, {size.width / 2 + 100, size.height / 2 + 100}, item); };
    using engine::delay, engine::hide, engine::sequence;
    // Orbs 0 and 2 fly to the left dragon, 1 and 3 to the right, starting a quarter second apart.
    // The hidden delays shrink to match, so all four reappear together at 1.25 seconds: 0.5 + 0.75
    // for the first, 0.75 + 0.5 for the last.
    mOrbs[0]->runAction(sequence({p1(0.5f), hide(), delay(0.75f), engine::show(), p3(0.25f), hide()}));
    mOrbs[1]->runAction(sequence({delay(0.25f), p2(0.5f), hide(), delay(0.5f), engine::show(), p4(0.25f), hide()}));
    mOrbs[2]->runAction(sequence({delay(0.5f), p1b(0.5f), hide(), delay(0.25f), engine::show(), p3(0.5f), hide()}));
    // Ends at 1.75 seconds, no earlier than the others, and therefore carries the call to the
    // second stage. Since addAttribute removes all four orbs, a longer flight for another orb
    // would be cut short.
    mOrbs[3]->runAction(sequence(
        {delay(0.75f), p2(0.5f), hide(), engine::show(), p4(0.5f), hide(), engine::call([this] { addAttribute(); })}));
    if (engine::Node* scene = engine::director().runningScene()) scene->removeChildByTag(GuilderNode::kSceneTag);
    AudioManager::sharedAudioManager().strengthenEffect();
}

// Second stage: replaces the four orbs with eight that burst from the pager's position, each
// pulled in its own direction, and gather at the target node, or back at the start if there is
// none.
void UpgradeStarLayer::addAttribute() {
    for (auto& orb : mOrbs) orb->removeFromParent();
    mOrbs.clear();
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(mItemId);
    const int star = found == items.end() ? 0 : found->second.starLevel;
    engine::Node* holder = childByTag(kPagerHolderTag);
    const engine::Vec2 Q = holder ? holder->position() : engine::Vec2{};
    engine::Node* target = mHideLayer ? mHideLayer->childByTag(kOrbTarget) : nullptr;
    const engine::Vec2 end = target ? target->position() : Q;
    const std::array<engine::Vec2, 8> pulls = {
        {{-10, 0}, {30, 0}, {0, 50}, {0, -50}, {-60, 10}, {50, 70}, {-35, -5}, {60, -60}}};
    for (size_t i = 0; i < pulls.size(); ++i) {
        engine::Ref<SoulNode> orb = SoulNode::createSelf(nullptr, false);
        // Failing to create an orb only shortens the effect; the rebuild below still runs and
        // unlocks the panel.
        if (!orb) break;
        orb->setPosition(Q);
        orb->setLevel(static_cast<uint8_t>(std::max(0, star - 1)));
        addChild(orb, 2, kFirstRefreshOrb + static_cast<int>(i));
        const engine::Vec2 pull = Q + pulls[i];
        orb->runAction(engine::sequence({engine::bezierTo(0.5f, {pull, pull, end}), engine::removeSelf()}));
    }
    // The 0.6 seconds outlast the 0.5 second flights, so the orbs have removed themselves before
    // the new values appear.
    runAction(engine::sequence({engine::delay(0.6f), engine::call([this] { rebuild(); })}));
}

// On a multiple of five stars an orb flies to that tier's place in the panel; other stars just get
// the delayed rebuild.
void UpgradeStarLayer::fly() {
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(mItemId);
    const int star = found == items.end() ? 0 : found->second.starLevel;
    const engine::Size size = engine::winSize();
    if (mHideLayer && star % 5 == 0) {
        if (engine::Ref<SoulNode> orb = SoulNode::createSelf(nullptr, false)) {
            orb->setLevel(static_cast<uint8_t>(std::max(0, star - 1)));
            orb->setPosition(160, 260);
            mHideLayer->addChild(orb, 0, kTierOrbTag);
            // One place per five stars, counted from tag 20: star 10 gives 20 + 10 / 5 = 22. If
            // that node is missing, the orb's path ends where it began.
            engine::Node* place = mHideLayer->childByTag(20 + star / 5);
            const engine::Vec2 control{size.width / 2 + 100, size.height / 2 + 100};
            orb->runAction(engine::bezierTo(2.5f, {control, control, place ? place->position() : orb->position()}));
        }
    }
    // The delay equals the orb's flight time, and the orb is removed by its tag because no
    // reference to it is kept. This runs on the layer, so the rebuild comes even when no orb was
    // made.
    runAction(engine::sequence({engine::delay(2.5f), engine::call([this] {
                                    if (mHideLayer) mHideLayer->removeChildByTag(kTierOrbTag);
                                    rebuild();
                                })}));
}

void UpgradeStarLayer::callbackinit(engine::Node*) {
    rebuild();
}

void UpgradeStarLayer::onReturnMenu(engine::Node*) {
    sound();
    screens().runScene(scene_id::kHome, true);
}
