/*
 * Shows the conversions left and plays the reveal of a win. refresh paints the panel from the
 * player's state and sets up idle reels; a touch sends request 422, and its answer rolls the reels
 * to the digits won. Five seconds later a coin flies for two seconds, and its arrival calls
 * refresh again. The answer disables the button, and only that last refresh can enable it for the
 * next turn.
 */
#include "views/activity/StoneToGold.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/JsonNumber.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "views/activity/ActivityRules.h"
#include "views/common/NumberCounter.h"
#include "views/common/PropNode.h"

namespace {

constexpr char kRevealTimer[] = "stoneToGoldReveal";
constexpr char kDigits[] = "number.plist";
constexpr int kIdleDigit = 8;
constexpr int kIdleTurns = 2;
constexpr int kWinTurns = 5;

// The table is an object keyed by the number of the turn as text, starting at "1".
const Json::Value& conversions() {
    return tables::BaseActivity::sharedBaseActivity().getBaseActivityById(StoneToGold::kActivityId).params;
}

void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

engine::Ref<StoneToGold> StoneToGold::createSelf(engine::Node* parent, bool add) {
    return loadScreen<StoneToGold>("StoneToGold.ccbi", parent, add);
}

void StoneToGold::parts(LayoutParts& parts) {
    parts.member("mBtn", mBtn);
    parts.member("mGoldNeed", mGoldNeed);
    parts.member("mNum", mNum);
    parts.member("mPlayerGold", mPlayerGold);
    parts.member("mGold", mGold);
    parts.member("mNeed", mNeed);
    parts.member("mOverOrNot", mOverOrNot);
    parts.member("mNode", mNode);
    parts.handler("onTouchBtn", &StoneToGold::onTouchBtn);
}

int StoneToGold::entries() {
    const Json::Value& table = conversions();
    // A table that is not an object gives 0, which refresh treats as nothing left. The modulo
    // makes 300 entries count as 44.
    return table.isObject() ? static_cast<int>(table.size() % 256) : 0;
}

void StoneToGold::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (engine::Node* scaled = mNode ? mNode->childByTag(kScaledTag) : nullptr) fixContentScale(*scaled, 1.0f);
}

void StoneToGold::onEnter() {
    engine::spriteFrameCache().addSpriteFramesWithFile(kDigits);
    stage().observe(&StoneToGold::onBack422, this);
    // Stops a pending reveal when the panel leaves the stage, so that moveto is not called for it
    // afterwards.
    stage().onLeave([this] { timers().stop(kRevealTimer); });
    refresh();
}

void StoneToGold::refresh() {
    Player& player = *Player::sharedPlayer();
    if (mPlayerGold) mPlayerGold->setString(formatText("%d", player.getPlayerResource().gold));
    const int total = entries();
    const int used = player.getStoneToGoldNum();
    if (mNum) mNum->setString(formatText("%d", total - used));
    if (!mNode) return;
    // Reels from the last turn, tags 21 to 25, are removed before the branch below, so none
    // remains once the conversions are used up.
    for (int k = 1; k <= kReels; ++k) mNode->removeChildByTag(k + kFirstReelTag - 1);
    const bool left = used < total;
    for (engine::Node* node :
         {static_cast<engine::Node*>(mNeed), static_cast<engine::Node*>(mGoldNeed), static_cast<engine::Node*>(mGold)})
        showNode(node, left);
    showNode(mOverOrNot.get(), !left);
    if (mBtn) mBtn->setEnabled(left);
    // With nothing left, the reel places 1 to 5 give way to the fixed faces 6 to 10 and no reel is
    // created.
    if (!left) {
        for (int k = 1; k <= kReels; ++k) {
            showNode(mNode->childByTag(k), false);
            showNode(mNode->childByTag(k + kFirstFaceTag - 1), true);
        }
        return;
    }
    // The price shown is that of the coming turn: after two conversions the key is "3".
    const Json::Value& entry = conversions()[std::to_string(used + 1)];
    const Json::Value& need = entry.isObject() ? entry["gold_need"] : Json::Value::nullSingleton();
    if (mGoldNeed) mGoldNeed->setString(formatText("%d", tables::jsonUInt(need, "base_activity gold_need")));
    for (int k = 1; k <= kReels; ++k) {
        engine::Node* place = mNode->childByTag(k);
        auto reel = ScrollNumberNode::create();
        // The place node only lends its position. Without it the reel is still added, at its
        // default position.
        if (place) reel->setPosition(place->position());
        mNode->addChild(reel, 0, k + kFirstReelTag - 1);
        // The last argument rises from 1.2 for the first reel to 2.0 for the fifth, so the reels
        // do not run alike.
        reel->scrollToValue(kIdleDigit, kIdleTurns, 1 + 0.2f * float(k));
    }
}

void StoneToGold::onTouchBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd422{}.execute();
}

void StoneToGold::onBack422(const SCmd422& message) {
    // Stays off through the whole reveal, until moveover refreshes the panel.
    if (mBtn) mBtn->setEnabled(false);
    mWon = message.gold;
    Player& player = *Player::sharedPlayer();
    const uint32_t gold = player.getPlayerResource().gold;
    // The gold shown waits for the coin; a win above what is held shows none yet.
    if (mPlayerGold) mPlayerGold->setString(formatText("%d", gold >= mWon ? gold - mWon : 0u));
    if (mNum) mNum->setString(formatText("%d", entries() - player.getStoneToGoldNum()));
    const std::array<int, 5> digits = activity::reelDigits(mWon);
    for (int k = 1; k <= kReels; ++k)
        if (auto* reel = mNode ? mNode->childByTag<ScrollNumberNode>(k + kFirstReelTag - 1) : nullptr)
            reel->scrollToValue(digits[static_cast<size_t>(k - 1)], kWinTurns, float(k));
    // The delay equals the value 5 handed to the fifth reel above, so the two should change
    // together.
    timers().once(kRevealTimer, kRevealSeconds, [this] { moveto(); });
}

void StoneToGold::moveto() {
    auto coin = engine::Sprite::create();
    props::showPicture(coin, kCoin);
    if (mNode) coin->setPosition(mNode->position());
    addChild(coin);
    const engine::Node* target = childByTag(kCoinTargetTag);
    // Without a target the coin moves to where it already is. The sequence still ends in moveover,
    // which the button depends on.
    const engine::Vec2 to = target ? target->position() : coin->position();
    coin->runAction(engine::sequence({engine::moveTo(kCoinSeconds, to), engine::call([this] { moveover(); })}));
}

void StoneToGold::moveover() {
    // Reads the player afresh, so the gold label now includes the win, and new idle reels replace
    // the rolled ones.
    refresh();
}
