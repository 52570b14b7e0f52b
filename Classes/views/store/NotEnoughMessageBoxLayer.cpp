/*
 * Offers the ways to get a prop the player has run short of: rob, buy, play for it or exchange.
 * initWithId() tests each way against the tables and the player's data, records it in mWays, and
 * shows and spaces only the nodes that apply; with none, a toast replaces the box. The buttons
 * then act on the mPropId stored there, so it has to run before a tap. Rob, buy and exchange open
 * the next dialog or screen before removing this box, and play goes to a map or scene.
 */
#include "views/store/NotEnoughMessageBoxLayer.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/System.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/text/Catalogue.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/store/GoldBuyLayer.h"
#include "views/store/PropExchangeLayer.h"
#include "views/store/StoreRules.h"

namespace {

constexpr engine::Color kRobsLeft{0, 255, 0, 255};
constexpr engine::Color kNoRobsLeft{255, 0, 0, 255};
constexpr uint8_t kEliteMap = 4;
constexpr uint8_t kSectionMap = 2;
constexpr int kMapNotPassZ = 3000000;
// The point from which the purchase dialog zooms in, and to which it shrinks on exit.
constexpr engine::Vec2 kBuyFrom{0, 480};

/// The rob counter's used count and limit; a counter the player has no record of reads as 0 of 0.
std::pair<uint32_t, uint32_t> robCounter() {
    const auto& counters = Player::sharedPlayer()->getPlayerCdNumMap();
    const auto found = counters.find(NotEnoughMessageBoxLayer::kRobCounter);
    if (found == counters.end()) return {0, 0};
    return {found->second.usedNum, found->second.maxNum};
}

// Hangs the toast on the running scene rather than on this box, so it outlives the box's removal.
// It is created unattached so that addChild() can apply zOrder; with no running scene nothing is
// shown.
void toast(const std::string& text, int zOrder = 0) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    if (auto box = MessageBoxLayer::createSelf(scene, false)) {
        box->setTypeAndString(MessageBoxLayer::kToast, text);
        scene->addChild(box, zOrder);
    }
}

}  // namespace

namespace store {

// The x positions that spread the shown nodes evenly. With a width of 600: one at 300, two at 200
// and 400, three at 150, 300 and 450. Other counts give an empty list, and the caller then leaves
// the nodes where the layout put them.
std::vector<float> optionPlaces(int shown, float width) {
    switch (shown) {
        case 1:
            return {width * 0.5f};
        case 2:
            return {width / 3, width * 2 / 3};
        case 3:
            return {width * 0.25f, width * 0.5f, width * 0.75f};
        default:
            return {};
    }
}

// Walks the maps in list order and stops at the first one not passed: for 3, 5, 9 with only 3 and
// 9 passed the result is 3. It returns 0 when the list is empty or its first map is not passed, so
// 0 cannot serve as a map id here.
uint16_t lastPassedMap(const std::vector<uint32_t>& maps, const std::function<bool(uint16_t)>& passed) {
    uint16_t last = 0;
    for (const uint32_t map : maps) {
        if (!passed(static_cast<uint16_t>(map))) break;
        last = static_cast<uint16_t>(map);
    }
    return last;
}

}  // namespace store

engine::Ref<NotEnoughMessageBoxLayer> NotEnoughMessageBoxLayer::createSelf(engine::Node* parent, bool add, int zOrder) {
    // Loaded without a parent, so that the tag is set and a failed load is caught before the box
    // is added. With add false the caller has to attach it.
    auto box = loadScreen<NotEnoughMessageBoxLayer>("NotEnoughMessageBoxLayer.ccbi", parent, false);
    if (!box) return box;
    box->setTag(kTag);
    if (add && parent) parent->addChild(box, zOrder);
    return box;
}

// These strings must match the names in the layout, for the members as well as for the button
// handlers.
void NotEnoughMessageBoxLayer::parts(LayoutParts& parts) {
    parts.member("mMsgLabelTTF", mMsgLabelTTF);
    parts.member("mNum", mNum);
    parts.member("mRudeNode", mRudeNode);
    parts.member("mBuyNode", mBuyNode);
    parts.member("mPlayNode", mPlayNode);
    parts.member("mExchangeNode", mExchangeNode);
    parts.member("mRobButton", mRobButton);
    parts.member("mBuyButton", mBuyButton);
    parts.member("mPlayButton", mPlayButton);
    parts.member("mExchangeButton", mExchangeButton);
    parts.member("mCloseButton", mCloseButton);
    parts.handler("onRobButton", &NotEnoughMessageBoxLayer::onRobButton);
    parts.handler("buy", &NotEnoughMessageBoxLayer::buy);
    parts.handler("play", &NotEnoughMessageBoxLayer::play);
    parts.handler("exchange", &NotEnoughMessageBoxLayer::exchange);
    parts.handler("close", &NotEnoughMessageBoxLayer::close);
}

void NotEnoughMessageBoxLayer::onEnter() {
    // No handler of its own: only the five buttons take touches, ahead of what lies below.
    for (engine::ControlButton* button :
         {mRobButton.get(), mBuyButton.get(), mPlayButton.get(), mExchangeButton.get(), mCloseButton.get()}) {
        if (!button) continue;
        button->setTouchPriority(kButtonPriority);
        // Holds the button weakly, so the callback neither keeps it alive nor touches it once it
        // is gone.
        stage().onLeave([button = engine::Weak<engine::ControlButton>(button)] {
            if (button) button->setTouchPriority(0);
        });
    }
}

void NotEnoughMessageBoxLayer::showRobCount() {
    if (!mNum) return;
    const auto [used, limit] = robCounter();
    mNum->setString(std::to_string(used) + "/" + std::to_string(limit));
    // Green only while a rob is left: 3/5 is green, 5/5 is red, and so is the 0/0 of a missing
    // record.
    mNum->setColor(limit > used ? kRobsLeft : kNoRobsLeft);
}

void NotEnoughMessageBoxLayer::initWithId(uint16_t propId) {
    mPropId = propId;
    mWays = {};
    std::vector<engine::Node*> shown;
    // All four are hidden first, so that only the ways found below appear, even on a second call
    // with another prop.
    for (engine::Node* node : {mRudeNode.get(), mBuyNode.get(), mPlayNode.get(), mExchangeNode.get()}) {
        if (node) node->setVisible(false);
    }
    Player& player = *Player::sharedPlayer();
    tables::BasePropRob& robs = tables::BasePropRob::sharedBasePropRob();
    // hasRow() guards the lookup. The row's value5 acts as the lowest role level: with 20 there, a
    // level 20 player may rob and a level 19 player may not.
    if (robs.hasRow(propId) && robs.getBasePropRobById(propId).value5 <= player.getPlayerRole().roleLevel) {
        mWays.rob = true;
        // The order of these pushes is the order from left to right in the box.
        shown.push_back(mRudeNode);
        showRobCount();
    }
    const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (prop.canBuy == 1) {
        mWays.buy = true;
        shown.push_back(mBuyNode);
    }
    const std::string key = std::to_string(propId);
    const GameConfig& config = GameConfig::sharedGameConfig();
    // One entry in either table is enough; play() later looks at the maps first.
    if (config.getPropMapRelation().contains(key) || config.getPropFunRelation().contains(key)) {
        mWays.play = true;
        shown.push_back(mPlayNode);
    }
    // Counts the recipes for this prop whose first material the player holds in full: with 10
    // needed, 10 held counts and 9 does not. A single such recipe is enough to offer the exchange.
    int served = 0;
    std::set<uint16_t> exchanges;
    tables::BasePropExchange& recipes = tables::BasePropExchange::sharedBasePropExchange();
    if (recipes.getBasePropExchangeRowByPropId(exchanges, propId)) {
        for (const uint16_t id : exchanges) {
            const store::Material material = store::firstMaterial(recipes.getBasePropExchangeById(id).exchange);
            // The bag is keyed by the id this player method builds, not by the bare prop id, so a
            // lookup with material.propId alone would miss.
            const auto held = player.getPlayerPropMap().find(player.appendFuckIdBeforePlayerId(material.propId));
            if (held != player.getPlayerPropMap().end() && held->second.propNum >= material.amount) ++served;
        }
    }
    if (served >= 1) {
        mWays.exchange = true;
        shown.push_back(mExchangeNode);
    }
    if (mMsgLabelTTF) mMsgLabelTTF->setString(prop.name + _("notEnough"));
    const engine::Node* panel = childByTag(kPanelTag);
    const float width = panel ? panel->contentSize().width : 0;
    const std::vector<float> places = store::optionPlaces(static_cast<int>(shown.size()), width);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]) continue;
        shown[i]->setVisible(true);
        // With all four ways open there are no computed places, and the nodes keep their layout
        // positions. Only x is ever changed.
        if (i < places.size()) shown[i]->setPosition(places[i], shown[i]->position().y);
    }
    // With no way to offer, the toast explains it and the box leaves. This stays the last step,
    // because the box may not outlive its removal.
    if (shown.empty()) {
        if (mMsgLabelTTF) mMsgLabelTTF->setVisible(true);
        toast(prop.name + _("notenoughtip"));
        removeFromParent();
    }
}

void NotEnoughMessageBoxLayer::initWithSCmd1(const SCmd1& message) {
    initWithId(static_cast<uint16_t>(message.id));
    // Set after initWithId(), which writes its own text into the same label and would otherwise
    // overwrite the message's content.
    if (mMsgLabelTTF) mMsgLabelTTF->setString(message.content);
}

void NotEnoughMessageBoxLayer::onRobButton(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    showRobCount();
    // Read again at the tap, since robs may have been used after the box was filled.
    const auto [used, limit] = robCounter();
    engine::Scene* scene = engine::director().runningScene();
    if (used < limit) {
        screens().open("robTargets", {.id = mPropId, .parent = scene});
    } else if (scene) {
        if (auto box = MessageBoxLayer::createSelf(kNoRobsLeftTip)) scene->addChild(box);
    }
    // Done last and in both cases, once mPropId and the scene have been used.
    removeFromParent();
}

void NotEnoughMessageBoxLayer::buy(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (engine::Node* host = parent()) {
        // The dialog joins this box's parent at the same z-order and so takes its place. It is
        // added before initData(), which builds the stepper, and enter() then zooms in the filled
        // panel.
        if (auto dialog = GoldBuyLayer::createSelf(host, true, zOrder())) {
            dialog->initData(mPropId);
            dialog->enter(kBuyFrom);
        }
    }
    removeFromParent();
}

void NotEnoughMessageBoxLayer::play(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    const std::string key = std::to_string(mPropId);
    const GameConfig& config = GameConfig::sharedGameConfig();
    Player& player = *Player::sharedPlayer();
    // Kept in a local so that the iterator found in it stays valid through the branch.
    const auto maps = config.getPropMapRelation();
    if (const auto drops = maps.find(key); drops != maps.end()) {
        // Passed means the map is open and has a play record with at least one star; an open map
        // with no record or with 0 stars ends the walk.
        const uint16_t last = store::lastPassedMap(drops->second, [&player](uint16_t map) {
            if (!player.isMapSceneOpened(map)) return false;
            const auto& played = player.getPlayerMapMap();
            const auto record = played.find(map);
            return record != played.end() && record->second.mapStar != 0;
        });
        if (last == 0) return toast(_("mapNotPass"), kMapNotPassZ);
        const tables::baseMap& row = tables::BaseMap::sharedBaseMap().getBaseMapById(last);
        if (row.mapTypeId == kEliteMap) {
            // Stored before the scene is pushed, so the choice is already in place when that scene
            // starts.
            player.setEliteMapIdSelected(last);
            SceneManager::sharedSceneManager().pushScene(scene_id::kElite, true);
        } else if (row.mapTypeId == kSectionMap) {
            screens().open("mapByPlay", {.id = row.chapterId, .value = last});
        }
        // A prop with map entries is settled here; the function table is read only for props
        // without them.
        return;
    }
    const auto functions = config.getPropFunRelation();
    // The first entry of the list is the scene to open. The empty() test is needed because front()
    // on an empty vector is undefined.
    if (const auto function = functions.find(key); function != functions.end() && !function->second.empty())
        SceneManager::sharedSceneManager().pushScene(static_cast<int>(function->second.front()), true);
}

void NotEnoughMessageBoxLayer::exchange(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (engine::Scene* scene = engine::director().runningScene()) {
        // Filled only if creation succeeded. It hangs on the running scene, so removing this box
        // does not take it along.
        if (auto dialog = PropExchangeLayer::createSelf(scene, true)) dialog->initData(mPropId);
    }
    removeFromParent();
}

void NotEnoughMessageBoxLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}
