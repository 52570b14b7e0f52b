/*
 * Shows the purse and the offer of the next shake, both read from the shared player, and sends
 * request 121 for a shake. A tap rolls the gold label down ahead of the answer, so the label is
 * briefly a forecast; the reply or an error message then redraws purse and offer from the model.
 * Prizes are shown on the reply to a shake and on message 600 of the tree's own type.
 */
#include "views/yaoqianshu/YaoQianShuLayer.h"

#include <climits>
#include <string>

#include "data/model/Player.h"
#include "engine/actions/Actions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "views/common/PrizeLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr int kHomeScene = 10;
constexpr char kShakeSound[] = "music/effect/yaoqian.mp3";
constexpr char kCoinSound[] = "music/effect/coin.mp3";

uint32_t usedShakes() {
    const auto& counters = Player::sharedPlayer()->getPlayerCdNumMap();
    const auto found = counters.find(yaoqianshu::kShakeCounter);
    // A counter missing from the map counts as no shakes used, so the offer is then that of the
    // first shake.
    return found == counters.end() ? 0 : found->second.usedNum;
}

int shakeSilver() {
    Player& player = *Player::sharedPlayer();
    const uint32_t multiple = GameConfig::sharedGameConfig().getResourceFormulaMultiple()["yaoqian_silver_multiple"];
    return FormulaUtils::piaoGetSilver(player.getPlayerRole().roleLevel, multiple);
}

}  // namespace

namespace yaoqianshu {

std::optional<uint32_t> goldAfterShake(uint32_t gold, uint32_t cost) {
    // Compared before subtracting because both are unsigned: 5 - 8 would wrap to about four
    // billion. A purse of exactly the cost is enough and leaves 0.
    if (gold < cost) return std::nullopt;
    return gold - cost;
}

}  // namespace yaoqianshu

engine::Ref<YaoQianShuLayer> YaoQianShuLayer::createSelf(engine::Node* parent, bool add) {
    auto layer = loadScreen<YaoQianShuLayer>("YaoQianShuLayer.ccbi", parent, add);
    if (layer) layer->showOffer();
    return layer;
}

void YaoQianShuLayer::parts(LayoutParts& parts) {
    parts.member("mMoneyLabel", mMoneyLabel);
    parts.member("mSilverLabel", mSilverLabel);
    parts.member("mGoldLabelTTF", mGoldLabelTTF);
    parts.member("mSilverLabelTTF", mSilverLabelTTF);
    parts.member("mTimesLabelTTF", mTimesLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mNeedGoldNode", mNeedGoldNode);
    parts.member("mNotNeedGoldNode", mNotNeedGoldNode);
    parts.handler("back", &YaoQianShuLayer::back);
    parts.handler("shake", &YaoQianShuLayer::shake);
    parts.handler("bat", &YaoQianShuLayer::bat);
}

void YaoQianShuLayer::onLayoutLoaded() {
    if (engine::Node* effect = childByTag(kShakeEffectTag)) effect->setVisible(false);
    // Set without rolling, as there is no earlier amount on the screen to roll from.
    showPurse(false);
}

void YaoQianShuLayer::onEnter() {
    stage().observe(&YaoQianShuLayer::onBack121, this);
    stage().observe(&YaoQianShuLayer::onBack600, this);
    stage().observe(&YaoQianShuLayer::onError, this);
}

void YaoQianShuLayer::showPurse(bool rolling) {
    const playerResource& purse = Player::sharedPlayer()->getPlayerResource();
    if (mMoneyLabel) {
        // The rolling label takes an int, so a larger purse rolls to INT_MAX; the plain branch
        // below prints the full number.
        const int gold = static_cast<int>(std::min<uint32_t>(purse.gold, INT_MAX));
        if (rolling) {
            mMoneyLabel->setDynamicValue(gold);
        } else {
            mMoneyLabel->setString(std::to_string(purse.gold));
        }
    }
    if (mSilverLabel) {
        // A rolling label counts in 32 bits: a purse beyond them shows whole, at once.
        if (rolling && purse.silver <= uint64_t{INT_MAX}) {
            mSilverLabel->setDynamicValue(static_cast<int>(purse.silver));
        } else {
            mSilverLabel->setString(std::to_string(purse.silver));
        }
    }
}

uint32_t YaoQianShuLayer::nextCost() const {
    // The formula is asked about the shake after those used: with 3 used, about the 4th. A
    // negative price becomes 0, which showOffer treats as free, instead of wrapping in the cast.
    return static_cast<uint32_t>(std::max(FormulaUtils::piaoNeedGold(usedShakes() + 1), 0));
}

void YaoQianShuLayer::showOffer() {
    if (mTimesLabelTTF)
        mTimesLabelTTF->setString(std::to_string(Player::sharedPlayer()->getCdRestTimes(yaoqianshu::kShakeCounter)));
    if (mSilverLabelTTF) mSilverLabelTTF->setString(std::to_string(shakeSilver()));
    const uint32_t cost = nextCost();
    if (mGoldLabelTTF) mGoldLabelTTF->setString(std::to_string(cost));
    if (mNeedGoldNode) mNeedGoldNode->setVisible(cost != 0);
    if (mNotNeedGoldNode) mNotNeedGoldNode->setVisible(cost == 0);
}

void YaoQianShuLayer::shake(engine::Node*) {
    if (engine::Node* effect = childByTag(kShakeEffectTag)) effect->setVisible(true);
    // A purse short of the cost only leaves the label where it is. The request goes out all the
    // same, and onError puts the label right if it is refused.
    const auto left = yaoqianshu::goldAfterShake(Player::sharedPlayer()->getPlayerResource().gold, nextCost());
    if (left && mMoneyLabel) mMoneyLabel->setDynamicValue(static_cast<int>(std::min<uint32_t>(*left, INT_MAX)));
    // The request is sent from an action of this layer, not from within the tap handler itself.
    runAction(engine::sequence({engine::delay(0), engine::call([this] { sendCmd(this); })}));
    AudioManager::sharedAudioManager().playEffect(kShakeSound);
}

void YaoQianShuLayer::sendCmd(engine::Node*) {
    // The effect hides 2 seconds after the request is sent, whether or not a reply has come.
    if (engine::Node* effect = childByTag(kShakeEffectTag))
        effect->runAction(engine::sequence({engine::delay(2), engine::hide()}));
    sendRequest(CCmd121{});
}

void YaoQianShuLayer::onBack121(const SCmd121&) {
    AudioManager::sharedAudioManager().playEffect(kCoinSound);
    // A reply after a refusal of this shake brought nothing to celebrate.
    if (!refusedSinceRequest() && mSilverLabelTTF) {
        prizeInfo prize;
        // The silver won is read back from the offer label, not from the reply. showOffer
        // therefore has to come after this, since it rewrites the label from the role's present
        // level.
        prize.resourceInfo.silver = static_cast<uint32_t>(std::strtoul(mSilverLabelTTF->string().c_str(), nullptr, 10));
        dv::runPrizeSprite(prize);
    }
    showOffer();
    showPurse(true);
}

void YaoQianShuLayer::onError(const SCmd1&) {
    // The gold rolled down for a shake the server turned down: back to what the purse holds.
    showPurse(true);
    showOffer();
}

void YaoQianShuLayer::onBack600(const SCmd600& message) {
    if (message.type == yaoqianshu::kTreePrize) dv::runPrizeSprite(message.prizeRow);
}

void YaoQianShuLayer::back(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    SceneManager& scenes = SceneManager::sharedSceneManager();
    // A scene pushed over another returns to the one below; otherwise there is nothing to pop to
    // and the home scene is run.
    if (scenes.isRunningScenePushed()) return scenes.popTopScene();
    screens().runScene(kHomeScene, true);
}

void YaoQianShuLayer::bat(engine::Node*) {}

engine::Ref<YaoQianShuLayerScene> YaoQianShuLayerScene::create() {
    return createScene<YaoQianShuLayerScene>(kSceneId);
}

bool YaoQianShuLayerScene::init() {
    BaseScene::init();
    return YaoQianShuLayer::createSelf(this, true) != nullptr;
}
