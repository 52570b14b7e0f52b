/*
 * Shows one item of the player with its six socket icons and swaps three panels over it: the list
 * of set gems, the gems that can be set, and the punching of new sockets. The pager tells an item
 * id, setEnchasedProp redraws the whole layer for it, and a tap on a socket goes through tapSocket
 * and chooseSocket, which pick the panel from the state of that socket. mItemId, mSocket, mBore
 * and mMode carry the choice between calls, and the buttons send them as requests. The replies are
 * not read for data: their handlers draw again from the player model and move on to the next
 * socket worth a tap.
 */
#include "views/equipment/EnchaseLayer.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "views/common/GuilderNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/equipment/EquipmentPager.h"
#include "views/equipment/WorkshopRules.h"
#include "views/equipment/Workshops.h"
#include "views/role/RoleRules.h"

namespace {

using workshop::player;
using workshop::setText;
using workshop::show;
using workshop::sound;

// Carries the item id that setEnchasedProp receives, so the sender has to use this very string.
constexpr char kItemEvent[] = "CLICK_ENCHASE_INIT";
// Only the front part of an event name: onEnter appends a suffix to it for each list event it
// listens to.
constexpr char kListName[] = "TABLEVIEWEXT_ENCHASE_EVENT";
constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kGreen{0, 255, 0};
// Shared by the panel that comes in and the one that goes out, so the old panel has reached the
// bottom when slideIn hides it.
constexpr float kSlideTime = 0.5f;

/// The words of the attributes that the sockets of an item kind favour.
std::string socketWords(int kind) {
    // The position in this table is the item kind less one, so the order of the pairs matters:
    // kind 3 reads index 2 and gives the words for "block" and "hp" with the one for "dot" between
    // them.
    static constexpr std::array<std::pair<const char*, const char*>, 8> kWords = {{{"hit", "attack"},
                                                                                   {"uncrit", "defence"},
                                                                                   {"block", "hp"},
                                                                                   {"unhit", "defence"},
                                                                                   {"attack", "defence"},
                                                                                   {"crit", "attack"},
                                                                                   {"unblock", "hp"},
                                                                                   {"hp", "defence"}}};
    // Kinds count from 1. Anything outside 1 to 8 gives an empty string and never reaches the
    // index below, where kind 0 would wrap round to a huge size_t.
    if (kind < 1 || kind > static_cast<int>(kWords.size())) return "";
    const auto& [first, second] = kWords[static_cast<size_t>(kind - 1)];
    return _(first) + _("dot") + _(second);
}

// Moves the guide's pointer to the given step and, if label is set, changes its text. It quietly
// does nothing when no scene runs, the scene has no guide, or the configuration has no object for
// the step, so callers need not ask whether a guide is active.
void showGuideStep(const char* step, bool label) {
    engine::Node* scene = engine::director().runningScene();
    auto* guide = scene ? scene->childByTag<GuilderNode>(GuilderNode::kSceneTag) : nullptr;
    TipsNode* tips = guide ? guide->getMTipsNode() : nullptr;
    const Json::Value& rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
    const Json::Value tip = rows.isObject() && rows["82"].isObject() ? rows["82"][step] : Json::Value();
    if (!tips || !tip.isObject()) return;
    const auto size = engine::winSize();
    // The configured x and y are fractions of the window, not points: an x of 0.5 in a window 640
    // wide puts the tips at 320.
    tips->setPosition(tip["x"].asDouble() * size.width, tip["y"].asDouble() * size.height);
    if (label)
        if (engine::Label* text = tips->getGuilderLabelTTF()) text->setString(tip["content"].asString());
}

}  // namespace

engine::Ref<EnchaseLayer> EnchaseLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<EnchaseLayer>("EnchaseLayer.ccbi", parent, add);
}

// The strings are the names under which the layout refers to members, handlers and timelines.
// Renaming one here without the layout breaks the link; the timeline names are also used by run()
// in onEnter and setEnchasedProp.
void EnchaseLayer::parts(LayoutParts& parts) {
    parts.member("mCoinUsed", mCoinUsed);
    parts.member("mPlayerSilver", mPlayerSilver);
    parts.member("mEnchasedLayer", mEnchasedLayer);
    parts.member("mPropLayer", mPropLayer);
    parts.member("mPunchLayer", mPunchLayer);
    parts.member("mHideLayer", mHideLayer);
    parts.handler("onChaseMenu", &EnchaseLayer::onChaseMenu);
    parts.handler("onChooseMenu", &EnchaseLayer::onChooseMenu);
    parts.handler("onPropMenu", &EnchaseLayer::onPropMenu);
    parts.handler("onTakeOffMenu", &EnchaseLayer::onTakeOffMenu);
    parts.handler("onPunchBtn", &EnchaseLayer::onPunchBtn);
    parts.handler("onReturnMenu", &EnchaseLayer::onReturnMenu);
    tabParts(parts);
    parts.timeline("moveEnchasedLayer");
    parts.timeline("movePunchLayer");
    parts.timeline("movePropLayer");
}

// Found by tag on each call instead of being kept in a member. It is null until onEnter has made
// the pager, so every caller tests it.
EnchaseTableViewDelegate* EnchaseLayer::pager() const {
    engine::Node* holder = childByTag(kPagerHolderTag);
    return holder ? holder->childByTag<EnchaseTableViewDelegate>(kPagerTag) : nullptr;
}

// Null when the player does not hold mItemId. The pointer leads into the player's own map, so
// fetch it again after a reply instead of keeping it; the callers here use it only within one
// call.
const playerItem* EnchaseLayer::item() const {
    const auto& items = player().getPlayerItemMap();
    const auto found = items.find(mItemId);
    return found == items.end() ? nullptr : &found->second;
}

void EnchaseLayer::onLayoutLoaded() {
    workshop::highlightTab(mHideLayer ? mHideLayer->childByTag<engine::Menu>(kTabMenuTag) : nullptr,
                           workshop::kEnchaseTab);
}

// Order matters here: the observers come first, the pager last, so that a page told by the pager
// finds setEnchasedProp listening. The first entry creates the pager; a later one asks it to tell
// its page again and, failing that, redraws the item last shown.
void EnchaseLayer::onEnter() {
    stage().observe(kItemEvent, [this](int64_t id) { setEnchasedProp(static_cast<uint32_t>(id)); });
    stage().observe(&EnchaseLayer::onBack172, this);
    stage().observe(&EnchaseLayer::onBack173, this);
    stage().observe(&EnchaseLayer::onBack176, this);
    stage().observe(&EnchaseLayer::onBack264, this);
    stage().observe(kEnchaseTouchUnabled, [this] {
        // Disarming swallows exactly one tap: the next call of tapSocket or onPropMenu only sets
        // mArmed again and returns. Calls of tapSocket made by the code itself, as in the reply
        // handlers, use it up just the same.
        mArmed = false;
        engine::Node* scene = engine::director().runningScene();
        if (auto* guide = scene ? scene->childByTag<GuilderNode>(GuilderNode::kSceneTag) : nullptr)
            if (TipsNode* tips = guide->getMTipsNode()) tips->run("left");
        showGuideStep("4", true);
    });
    stage().observe(fmt::format("{}{}", kListName, kTouchBeganSuffix), [this] { show(mHideLayer, false); });
    stage().observe(fmt::format("{}{}", kListName, kAdjustAnimDelaySuffix), [this](float seconds) {
        // A snap after a mere tap moved no page: the panel stays as it is.
        if (EnchaseTableViewDelegate* p = pager(); !p || !p->list() || !p->list()->getMoveState()) return;
        // The panel is chosen when the delay has run out, not when the snap begins, because
        // setEnchasedProp may have switched panels in the meantime.
        runAction(engine::sequence({engine::delay(seconds), engine::call([this] {
                                        show(mHideLayer, true);
                                        if (mEnchasedLayer && mEnchasedLayer->isVisible()) {
                                            run("moveEnchasedLayer");
                                        } else if (mPunchLayer && mPunchLayer->isVisible()) {
                                            run("movePunchLayer");
                                        } else {
                                            run("movePropLayer");
                                        }
                                    })}));
    });
    if (mHideLayer) {
        // Puts the take-off buttons above the tab menu, 100 against 10, where the two share space.
        if (engine::Node* takeOff = mHideLayer->childByTag(kTakeOffMenuTag)) takeOff->setZOrder(100);
        if (engine::Node* tabs = mHideLayer->childByTag(kTabMenuTag)) tabs->setZOrder(10);
        for (int s = 1; s <= 6; ++s)
            if (auto* gem = mHideLayer->childByTag<RubyNode>(kFirstSocketIcon + s - 1)) gem->setShowTipShowOrNot(true);
    }
    for (int n = 1; mPropLayer && n <= kGemSlots; ++n)
        if (auto* gem = mPropLayer->childByTag<RubyNode>(n)) gem->setShowTipShowOrNot(true);
    engine::Node* holder = childByTag(kPagerHolderTag);
    if (holder && !pager()) {
        auto made = EnchaseTableViewDelegate::create();
        made->setAnchor({0.5, 0});
        made->setPosition(holder->contentSize().width / 2, 0);
        holder->addChild(made, 0, kPagerTag);
    } else if (EnchaseTableViewDelegate* p = pager(); p && p->turnToSelected()) {
        // Back on the stage: the pager told its page before this layer listened, so it tells it again.
    } else if (mItemId != 0) {
        setEnchasedProp(mItemId);
    }
}

void EnchaseLayer::onEnterFinished() {
    engine::Node* scene = engine::director().runningScene();
    if (auto* guide = scene ? scene->childByTag<GuilderNode>(GuilderNode::kSceneTag) : nullptr)
        if (TipsNode* tips = guide->getMTipsNode()) tips->run("right");
    // Preselects bore kind 1, so mBore is set before the punch button can be used and the price
    // label shows a real sum in place of the 0 left by setPunchLayer.
    tapBore(1);
}

void EnchaseLayer::refreshSilver() {
    if (mPlayerSilver) mPlayerSilver->setString(std::to_string(player().getPlayerResource().silver));
}

// Starts afresh for an item: an item with a gem opens on the overview, one without opens on the
// gem panel with socket 1 tapped. An item that is no longer held counts as one without gems, and
// its base row is looked up under id 0.
void EnchaseLayer::setEnchasedProp(uint32_t playerItemId) {
    mItemId = playerItemId;
    // chooseSocket ignores a tap on the socket already chosen. Without this reset, socket 1 chosen
    // on the last item would make the tap on socket 1 below do nothing.
    mSocket = 0;
    refreshSilver();
    const playerItem* owned = item();
    mHasGem = false;
    if (owned)
        for (const uint16_t gem : owned->diamondIds) mHasGem = mHasGem || gem != 0;
    // Has to come before tapSocket(1), since it sets mSocketCount, against which chooseSocket
    // checks the socket number.
    setEnchasedPropStr();
    for (int s = 1; mHideLayer && s <= 6; ++s)
        if (auto* gem = mHideLayer->childByTag<RubyNode>(kFirstSocketIcon + s - 1))
            if (engine::Sprite* mark = gem->getClickEffectSprite()) mark->setVisible(false);
    if (mHasGem) {
        show(mPropLayer, false);
        show(mPunchLayer, false);
        show(mEnchasedLayer, true);
        run("moveEnchasedLayer");
        // In this mode neither panel counts as shown, so the first tap on a valid socket slides
        // one in, whatever the state of the socket.
        mMode = kOverview;
    } else {
        show(mPropLayer, true);
        show(mPunchLayer, false);
        show(mEnchasedLayer, false);
        run("movePropLayer");
        // The gem panel is on show before the first socket is tapped: a punched socket 1 keeps it, an unpunched
        // one slides the punch panel in.
        mMode = kGems;
        tapSocket(1);
        // slideIn may just have turned off touches on the list until its slide ends. They come
        // back at once here, so the player can page on while the panel is still moving.
        if (EnchaseTableViewDelegate* p = pager(); p && p->list()) p->list()->setTouchEnabled(true);
    }
    showTakeOff(0);
    setPunchLayer();
    rankProp();
    const auto& base = tables::BaseItem::sharedBaseItem().getBaseItemById(owned ? owned->itemId : 0);
    workshop::initBottomMenu(mHideLayer ? mHideLayer->childByTag<engine::Menu>(kTabMenuTag) : nullptr, base.maxStar);
}

// Draws the six socket icons and the text rows of the overview, and refreshes mSocketCount for the
// code that checks socket numbers. Icons are addressed by socket s, rows by a separate counter k,
// so that disabled sockets leave no gap in the text.
void EnchaseLayer::setEnchasedPropStr() {
    const playerItem* owned = item();
    const auto& base = tables::BaseItem::sharedBaseItem().getBaseItemById(owned ? owned->itemId : 0);
    if (mPropLayer) setText(mPropLayer->childByTag(kSocketWordsTag), socketWords(base.value3));
    mSocketCount = base.holeNum;
    const std::vector<uint16_t> gems = owned ? owned->diamondIds : std::vector<uint16_t>{};
    const std::vector<uint8_t> holes = owned ? owned->boreTypes : std::vector<uint8_t>{};
    // Row k owns three labels: the name at tag k, the attribute at k + 6 and the value at k + 12.
    // If socket 1 is disabled and socket 2 holds a gem, socket 2 writes row 1, that is tags 1, 7
    // and 13.
    int k = 1;
    for (int s = 1; s <= 6; ++s) {
        auto* icon = mHideLayer ? mHideLayer->childByTag<RubyNode>(kFirstSocketIcon + s - 1) : nullptr;
        auto* text = mEnchasedLayer ? mEnchasedLayer->childByTag<engine::Label>(k) : nullptr;
        switch (role::socketState(s, mSocketCount, gems, holes)) {
            case role::Socket::Disabled:
                if (icon) {
                    icon->run("disable");
                    icon->setPropId(0);
                }
                // Continues the for loop, not the switch, and so skips the ++k at its end: the row
                // stays free for the next socket. The other cases break and use up a row.
                continue;
            case role::Socket::Gem: {
                const uint16_t gem = role::gemAt(s, gems);
                if (icon) {
                    icon->run("normal");
                    icon->initData(gem, 0);
                    // The icon was given a count of 0, which would mean nothing for a gem in a
                    // socket, so the number is hidden.
                    if (auto* count = icon->getRubyNumLabelTTF()) count->setVisible(false);
                }
                if (text) {
                    text->setString(tables::BaseProp::sharedBaseProp().getBasePropById(gem).name);
                    text->setColor(kYellow);
                }
                // Only the first bonus of the gem gets a row; a gem without any leaves both labels
                // blank instead of keeping the text of the item before.
                const auto bonuses = tables::BaseDiamond::sharedBaseDiamond().getBaseDiamondPropertyById(gem);
                if (mEnchasedLayer) {
                    setText(mEnchasedLayer->childByTag(k + 6), bonuses.empty() ? "" : _(bonuses.begin()->first));
                    setText(mEnchasedLayer->childByTag(k + 12),
                            bonuses.empty() ? "" : fmt::format("+{}", bonuses.begin()->second));
                }
                break;
            }
            case role::Socket::Open:
                if (icon) {
                    icon->run("none");
                    icon->setPropId(0);
                    if (engine::Sprite* picture = icon->getRubySprite())
                        showPicture(*picture, fmt::format("item/enchasebg/{}.png", base.value3));
                }
                if (text) {
                    text->setString(_("<enchaseable>"));
                    text->setColor(kGreen);
                }
                if (mEnchasedLayer) {
                    setText(mEnchasedLayer->childByTag(k + 6), "");
                    setText(mEnchasedLayer->childByTag(k + 12), "");
                }
                break;
            case role::Socket::Punchable:
                if (icon) {
                    icon->run("punch");
                    icon->setPropId(0);
                }
                if (text) {
                    text->setString(_("<punchable>"));
                    text->setColor(kGreen);
                }
                if (mEnchasedLayer) {
                    setText(mEnchasedLayer->childByTag(k + 6), "");
                    setText(mEnchasedLayer->childByTag(k + 12), "");
                }
                break;
        }
        ++k;
    }
    // Blanks the rows not used this time, which may still hold text of another item. After two
    // rows k is 3, so tags 3, 9 and 15 up to 6, 12 and 18 are cleared.
    for (; mEnchasedLayer && k <= 6; ++k)
        for (const int tag : {k, k + 6, k + 12}) setText(mEnchasedLayer->childByTag(tag), "");
}

// Fills the three bore materials: the icon at tag i shows how many are held, the label at tag 3 +
// i how many are needed. It leaves mBore and the mark on the chosen kind alone.
void EnchaseLayer::setPunchLayer() {
    const playerItem* owned = item();
    // Costs depend on which punch this would be, counted from 1: an item punched twice asks for
    // the amounts of punch 3. chooseBore uses the same number for the silver.
    const uint32_t next = owned ? owned->punchCount + 1u : 1u;
    auto& bores = tables::BaseItemBore::sharedBaseItemBore();
    for (int i = 1; mPunchLayer && i <= 3; ++i) {
        const auto& row = bores.getBaseItemBoreById(static_cast<uint32_t>(i));
        setText(mPunchLayer->childByTag(3 + i), std::to_string(FormulaUtils::borePropNum(next, row.value3)));
        if (auto* icon = mPunchLayer->childByTag<RubyNode>(i)) {
            // Stays 0 if no stack of the material is found, so the icon then reads 0 instead of
            // keeping an older count.
            uint32_t held = 0;
            for (const auto& [id, stack] : player().getPlayerPropMap()) {
                if (stack.propId != row.value2) continue;
                held = stack.propNum;
                break;
            }
            icon->initData(row.value2, held);
            if (auto* count = icon->getRubyNumLabelTTF()) {
                count->setString(std::to_string(held));
                count->setVisible(true);
            }
        }
    }
    // A placeholder until chooseBore writes the price for a kind, so a price meant to stay on show
    // needs chooseBore after this method.
    if (mCoinUsed) mCoinUsed->setString("0");
}

// Sets the kind that onPunchBtn will send, marks its icon alone and shows the silver for the next
// punch. The kind does not enter into the price.
void EnchaseLayer::chooseBore(int kind) {
    mBore = kind;
    for (int i = 1; mPunchLayer && i <= 3; ++i)
        if (auto* icon = mPunchLayer->childByTag<RubyNode>(i))
            if (engine::Sprite* mark = icon->getClickEffectSprite()) mark->setVisible(i == kind);
    const playerItem* owned = item();
    if (mCoinUsed)
        mCoinUsed->setString(std::to_string(FormulaUtils::boreSilverNum(owned ? owned->punchCount + 1u : 1u)));
}

void EnchaseLayer::tapBore(int kind) {
    sound();
    chooseBore(kind);
}

void EnchaseLayer::onChooseMenu(engine::Node* sender) {
    if (sender) tapBore(sender->tag());
}

// Brings one panel up from below over the other two, while the one on show drops away. List
// touches are off from here until the closing call, which also hides the two panels underneath.
void EnchaseLayer::slideIn(engine::Layer* shown, engine::Layer* other) {
    if (!shown) return;
    shown->setZOrder(2);
    if (other) other->setZOrder(1);
    if (mEnchasedLayer) mEnchasedLayer->setZOrder(0);
    shown->setVisible(true);
    shown->setPosition(0, -kSlide);
    EnchaseTableViewDelegate* p = pager();
    if (p && p->list()) p->list()->setTouchEnabled(false);
    // If the other panel is still sliding in, its pending closing call would hide the panel shown
    // now. Stopping its actions drops that call; the new sequence turns the list touches back on
    // in its place.
    shown->stopAllActions();
    if (other) other->stopAllActions();
    shown->runAction(engine::sequence({engine::moveTo(kSlideTime, {0, 0}), engine::call([this, other] {
                                           show(mEnchasedLayer, false);
                                           show(other, false);
                                           if (EnchaseTableViewDelegate* pg = pager(); pg && pg->list())
                                               pg->list()->setTouchEnabled(true);
                                       })}));
    // The overview goes first if visible, then the other panel; with neither on show nothing moves
    // out. Both stay visible until the closing call, so the drop can be seen.
    engine::Node* leaving = mEnchasedLayer && mEnchasedLayer->isVisible() ? mEnchasedLayer.get()
                            : other && other->isVisible()                 ? other
                                                                          : nullptr;
    if (leaving) leaving->runAction(engine::moveTo(kSlideTime, {0, -kSlide}));
}

void EnchaseLayer::showTakeOff(int socket) {
    engine::Node* menu = mHideLayer ? mHideLayer->childByTag(kTakeOffMenuTag) : nullptr;
    // Sockets count from 1, so 0 matches no button and hides them all.
    for (int s = 1; menu && s <= 6; ++s) show(menu->childByTag(s), s == socket);
}

// Picks the panel for a socket: a gem or an open hole needs the gem panel, any other state the
// punch panel. From the overview, a tap on a filled socket 1 slides the gems in and shows take-off
// button 1; an open socket 2 then only hides that button; a punchable socket 3 slides the punch
// panel in.
void EnchaseLayer::chooseSocket(int socket) {
    if (socket == mSocket || socket > mSocketCount || socket < 1) return;
    mSocket = socket;
    showGuideStep("2", true);
    for (int s = 1; mHideLayer && s <= 6; ++s)
        if (auto* icon = mHideLayer->childByTag<RubyNode>(kFirstSocketIcon + s - 1))
            if (engine::Sprite* mark = icon->getClickEffectSprite()) mark->setVisible(s == socket);
    const playerItem* owned = item();
    const std::vector<uint16_t> gems = owned ? owned->diamondIds : std::vector<uint16_t>{};
    const std::vector<uint8_t> holes = owned ? owned->boreTypes : std::vector<uint8_t>{};
    const role::Socket state = role::socketState(socket, mSocketCount, gems, holes);
    if (state == role::Socket::Gem || state == role::Socket::Open) {
        showTakeOff(state == role::Socket::Gem ? socket : 0);
        // The right panel is already up, and sliding it again would make it jump down and climb
        // back. The mark and the take-off button have been updated by now.
        if (mMode == kGems) return;
        mMode = kGems;
        slideIn(mPropLayer, mPunchLayer);
    } else {
        showTakeOff(0);
        // Moving between unpunched sockets keeps the panel but goes back to bore kind 1, which
        // also writes the price again.
        if (mMode == kPunch) return tapBore(1);
        mMode = kPunch;
        slideIn(mPunchLayer, mPropLayer);
    }
}

void EnchaseLayer::tapSocket(int socket) {
    if (!mArmed) {
        mArmed = true;
        return;
    }
    sound();
    chooseSocket(socket);
}

void EnchaseLayer::onChaseMenu(engine::Node* sender) {
    if (sender) tapSocket(sender->tag());
}

// Offers the gems in stock that suit the item's kind, at most kGemSlots of them, in the order
// given by rankGems. A gem above the player's level is not dropped but passed on with its flag
// false.
void EnchaseLayer::rankProp() {
    const playerItem* owned = item();
    const auto& base = tables::BaseItem::sharedBaseItem().getBaseItemById(owned ? owned->itemId : 0);
    const uint16_t level = player().getPlayerRole().roleLevel;
    auto& props = tables::BaseProp::sharedBaseProp();
    auto& uses = tables::BaseDiamondUse::sharedBaseDiamondUse();
    std::vector<workshop::FittingGem> fitting;
    for (const auto& [id, stack] : player().getPlayerPropMap()) {
        if (stack.propNum == 0) continue;
        const std::vector<uint8_t> kinds = uses.getBaseDiamondUseMapById(stack.propId);
        if (std::ranges::find(kinds, base.value3) == kinds.end()) continue;
        const auto& row = props.getBasePropById(stack.propId);
        fitting.push_back({id, row.value2, row.needLevel <= level});
    }
    const std::vector<uint64_t> ranked = workshop::rankGems(fitting, kGemSlots);
    auto* menu = mPropLayer ? mPropLayer->childByTag<engine::Menu>(kGemMenuTag) : nullptr;
    for (int n = 1; mPropLayer && n <= kGemSlots; ++n) {
        auto* icon = mPropLayer->childByTag<RubyNode>(n);
        auto* button = menu ? menu->childByTag<engine::MenuItem>(n) : nullptr;
        const size_t index = static_cast<size_t>(n - 1);
        if (index < ranked.size()) {
            // The ids were collected from this same map a few lines above, with no change in
            // between, so at() finds each of them.
            const playerProp& stack = player().getPlayerPropMap().at(ranked[index]);
            if (icon) {
                icon->run("normal");
                icon->initData(stack);
            }
            if (button) {
                button->setEnabled(true);
                // The button carries the player prop id for onPropMenu, which casts it back to
                // uint64_t; the two casts cancel out, even for ids above the signed range.
                button->setUserValue(static_cast<int64_t>(stack.playerPropId));
            }
        } else {
            // Slots past the end of the ranking are emptied and their buttons disabled, so an id
            // left over from an earlier ranking cannot be sent. With three gems ranked, slot 4 has
            // index 3 and is the first to be cleared.
            if (icon) {
                icon->run("none");
                icon->setPropId(0);
            }
            if (button) button->setEnabled(false);
        }
    }
}

// Asks to set the tapped gem into the chosen socket. Nothing is drawn here; the screen changes
// when onBack172 runs.
void EnchaseLayer::onPropMenu(engine::Node* sender) {
    if (!sender) return;
    if (!mArmed) {
        mArmed = true;
        return;
    }
    sound();
    CCmd172 request;
    request.playerItemId = mItemId;
    request.playerPropId = static_cast<uint64_t>(sender->userValue());
    request.positionId = static_cast<int8_t>(mSocket);
    request.execute();
}

void EnchaseLayer::onPunchBtn(engine::Node*) {
    sound();
    if (mBore != 0) {
        CCmd173 request;
        request.playerItemId = mItemId;
        request.boreTypeId = static_cast<int16_t>(mBore);
        // Socket numbers go out as they are used on screen, counted from 1.
        request.positionId = static_cast<int8_t>(mSocket);
        request.execute();
        return;
    }
    engine::Node* scene = engine::director().runningScene();
    // While one toast is still in the scene, further taps add no second one on top.
    if (!scene || scene->childByTag(kToastTag)) return;
    if (auto toast = MessageBoxLayer::createSelf(nullptr, false)) {
        toast->setTypeAndString(MessageBoxLayer::kToast, _("choosematerial"));
        scene->addChild(toast, 1000, kToastTag);
        toast->run("showandhide");
    }
}

void EnchaseLayer::onTakeOffMenu(engine::Node*) {
    sound();
    CCmd176 request;
    request.playerItemId = mItemId;
    request.positionId = static_cast<int8_t>(mSocket);
    request.execute();
}

// After a punch, goes on to the first socket still punchable; if none is left, taps the current
// socket again so that its new state picks the panel. The player model must already hold the
// result when this runs, because everything is read from there.
void EnchaseLayer::onBack173(const SCmd173&) {
    refreshSilver();
    setPunchLayer();
    setEnchasedPropStr();
    const playerItem* owned = item();
    const std::vector<uint16_t> gems = owned ? owned->diamondIds : std::vector<uint16_t>{};
    const std::vector<uint8_t> holes = owned ? owned->boreTypes : std::vector<uint8_t>{};
    for (int s = 1; s <= mSocketCount; ++s) {
        if (role::socketState(s, mSocketCount, gems, holes) != role::Socket::Punchable) continue;
        return tapSocket(s);
    }
    // Taken as a change of socket; a tap that only arms the next keeps the choice that the sockets show.
    const int again = std::exchange(mSocket, 0);
    tapSocket(again);
    if (mSocket == 0) mSocket = again;
}

// After a gem is set, jumps to the first socket still open, so several gems can be set one after
// another. With none open it stays put and shows the take-off button of the current socket.
void EnchaseLayer::onBack172(const SCmd172&) {
    showGuideStep("3", true);
    refreshSilver();
    setEnchasedPropStr();
    rankProp();
    const playerItem* owned = item();
    const std::vector<uint16_t> gems = owned ? owned->diamondIds : std::vector<uint16_t>{};
    const std::vector<uint8_t> holes = owned ? owned->boreTypes : std::vector<uint8_t>{};
    for (int s = 1; s <= mSocketCount; ++s) {
        if (role::socketState(s, mSocketCount, gems, holes) != role::Socket::Open) continue;
        return tapSocket(s);
    }
    showTakeOff(mSocket);
}

// Leaves mSocket as it was, so a gem tapped next goes into the socket just emptied. The gem list
// is ranked again because the stock may have changed.
void EnchaseLayer::onBack176(const SCmd176&) {
    refreshSilver();
    showTakeOff(0);
    setEnchasedPropStr();
    rankProp();
}

void EnchaseLayer::onBack264(const SCmd264&) {
    setPunchLayer();
}

void EnchaseLayer::onReturnMenu(engine::Node*) {
    sound();
    screens().runScene(scene_id::kHome, true);
}
