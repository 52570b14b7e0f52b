/*
 * Runs the first-recharge gift: its screen, the popup that confirms a purchase, and the scene that
 * holds the screen. The gift's state is the first entry of a list in the player's model, and the
 * screen reads it again whenever a message arrives. One button drives the screen, with
 * getPrizeAction turning that state and the mBought flag into the next step. The popup works apart
 * from this: it shows one goods row and passes its id on to be bought.
 */
#include "views/recharge/FirstRecharge.h"

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "net/protocol/requests/Activities.h"
#include "platform/PlatformIntergration.h"
#include "services/audio/AudioManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/recharge/RechargeHelper.h"
#include "views/recharge/RechargeLayer.h"

namespace {

constexpr int kHomeScene = 10;
constexpr char kClaimTimer[] = "firstRechargeClaim";
constexpr int kMenuPriority = -2222;
constexpr int kButtonPriority = -2220;

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// Reads the list from the model at each call and keeps no copy, so callers see the state as it is
// now.
const std::vector<activityPrize>& gift() {
    return Player::sharedPlayer()->getFirstRechargePrize();
}

}  // namespace

namespace first_recharge {

// `bought` is tested first because the list may still date from before the purchase: with `bought`
// set and an empty list the answer is AskState, not Recharge. The empty test must stay ahead of
// front(), which is undefined on an empty vector.
Action getPrizeAction(const std::vector<activityPrize>& gift, bool bought) {
    if (bought) return Action::AskState;
    if (gift.empty()) return Action::Recharge;
    switch (gift.front().prizeState) {
        case kClaimable:
            return Action::Claim;
        case kClaimed:
            return Action::HideButton;
        default:
            return Action::Nothing;
    }
}

}  // namespace first_recharge

// ---- the gift's screen ----

engine::Ref<RechargeFirstPrize> RechargeFirstPrize::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RechargeFirstPrize>("RechargeFirstPrize.ccbi", parent, add);
}

void RechargeFirstPrize::parts(LayoutParts& parts) {
    parts.member("mGetPrizeBtn", mGetPrizeBtn);
    parts.handler("onGetPrizeBtn", &RechargeFirstPrize::onGetPrizeBtn);
    parts.handler("onGetMenu", &RechargeFirstPrize::onGetMenu);
    parts.handler("onRechargeBtn", &RechargeFirstPrize::onRechargeBtn);
    parts.handler("onReturnMenu", &RechargeFirstPrize::onReturnMenu);
}

void RechargeFirstPrize::onEnter() {
    stage().observe(&RechargeFirstPrize::onBack418, this);
    stage().observe(&RechargeFirstPrize::onBack411, this);
    stage().observe(&RechargeFirstPrize::onBack120, this);
    stage().observe(platform_notice::kBuySucceeded, [this] { onBuySccessed(); });
    // The model may already hold a state when the screen opens, so the first fill does not wait
    // for a message.
    initPrize();
}

// With no entry or a claimable one the mark is hidden; a claimed one hides the button and shows
// the mark. Another state leaves both as they stand. The button is never shown again here, only
// hidden.
void RechargeFirstPrize::initPrize() {
    const auto& state = gift();
    engine::Node* mark = childByTag(kClaimedMarkTag);
    if (state.empty() || state.front().prizeState == first_recharge::kClaimable) {
        if (mark) mark->setVisible(false);
    } else if (state.front().prizeState == first_recharge::kClaimed) {
        if (mGetPrizeBtn) mGetPrizeBtn->setVisible(false);
        if (mark) mark->setVisible(true);
    }
}

void RechargeFirstPrize::onGetPrizeBtn(engine::Node*) {
    using first_recharge::Action;
    switch (first_recharge::getPrizeAction(gift(), mBought)) {
        case Action::AskState: {
            CCmd411 request;
            request.activityId = first_recharge::kActivity;
            request.execute();
            return;
        }
        case Action::Recharge:
            // onRechargeBtn and onGetMenu do not read their sender, so null will do. Both play the
            // button sound themselves, which is why it is not played here.
            return onRechargeBtn(nullptr);
        case Action::Claim:
            return onGetMenu(nullptr);
        case Action::HideButton:
            if (mGetPrizeBtn) mGetPrizeBtn->setVisible(false);
            return;
        case Action::Nothing:
            return;
    }
}

// Sends the claim. It is reached from its own layout handler, from the prize button and from
// runOnce, so an automatic claim makes the button sound too.
void RechargeFirstPrize::onGetMenu(engine::Node*) {
    buttonSound();
    CCmd418 request;
    request.activityId = first_recharge::kActivity;
    request.id = first_recharge::kGift;
    request.execute();
}

void RechargeFirstPrize::onRechargeBtn(engine::Node*) {
    buttonSound();
    RechargeLayer::open(nullptr, RechargeLayer::kTag);
}

void RechargeFirstPrize::onReturnMenu(engine::Node*) {
    buttonSound();
    screens().runScene(kHomeScene, true);
}

// Sends nothing itself: it only makes the next tap on the prize button ask for the gift's state.
void RechargeFirstPrize::onBuySccessed() {
    mBought = true;
}

void RechargeFirstPrize::runOnce() {
    onGetMenu(nullptr);
}

void RechargeFirstPrize::onBack120(const SCmd120&) {
    initPrize();
}

void RechargeFirstPrize::onBack418(const SCmd418&) {
    initPrize();
}

// The last link after a purchase: a tap with mBought set sends CCmd411, the answer lands here, and
// a claimable gift leads through runOnce to CCmd418. The message is not read, so the model must
// already hold the new state when this runs.
void RechargeFirstPrize::onBack411(const SCmd411&) {
    const auto& state = gift();
    // Claimable now: the claim goes out on the next frame, with no second tap.
    if (!state.empty() && state.front().prizeState == first_recharge::kClaimable)
        timers().once(kClaimTimer, 0, [this] { runOnce(); });
}

// ---- the confirmation popup ----

engine::Ref<MakeSureFirstRechargeLayer> MakeSureFirstRechargeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MakeSureFirstRechargeLayer>("MakeSureFirstRechargeLayer.ccbi", parent, add, kZOrder);
}

void MakeSureFirstRechargeLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mGoldLabelTTF", mGoldLabelTTF);
    parts.member("mMoneyLabelTTF", mMoneyLabelTTF);
    parts.member("mTypeLabelTTF", mTypeLabelTTF);
    parts.member("mDoBtn", mDoBtn);
    parts.handler("todo", &MakeSureFirstRechargeLayer::todo);
    parts.handler("close", &MakeSureFirstRechargeLayer::close);
    parts.timeline("first");
    parts.timeline("normal");
}

void MakeSureFirstRechargeLayer::initDataWithGoodsId(int goodsId) {
    mGoodsId = goodsId;
    const tables::baseGoods& row =
        tables::BaseGoods::sharedBaseGoods().getBaseGoodsById(static_cast<uint32_t>(goodsId));
    if (mGoldLabelTTF) mGoldLabelTTF->setString(row.goodsName);
    if (mMoneyLabelTTF) mMoneyLabelTTF->setString(fmt::format("{}", row.price));
    if (mTypeLabelTTF) mTypeLabelTTF->setString(row.text6);
    if (mDoBtn) mDoBtn->setTitleFor(engine::ControlButton::Normal, fmt::format(" 充{}元 ", row.price));
}

// On leaving, the touch nodes go to priority 10, giving up the far lower values set in
// onEnterFinished.
void MakeSureFirstRechargeLayer::onEnter() {
    stage().onLeave([this] {
        // The casts give the braced list a single element type, which the loop needs; parts the
        // layout lacks come through as null and are skipped.
        for (engine::TouchNode* node : {static_cast<engine::TouchNode*>(mMenu.get()),
                                        static_cast<engine::TouchNode*>(childByTag<engine::Menu>(kSecondMenuTag)),
                                        static_cast<engine::TouchNode*>(mDoBtn.get())})
            if (node) node->setTouchPriority(10);
    });
}

void MakeSureFirstRechargeLayer::onEnterFinished() {
    Screen<engine::Layer>::onEnterFinished();
    if (mMenu) mMenu->setTouchPriority(kMenuPriority);
    if (auto* second = childByTag<engine::Menu>(kSecondMenuTag)) second->setTouchPriority(kButtonPriority);
    if (mDoBtn) mDoBtn->setTouchPriority(kButtonPriority);
    // An empty gift list plays "first"; once there is an entry, whatever its state, "normal"
    // plays.
    run(gift().empty() ? "first" : "normal");
}

void MakeSureFirstRechargeLayer::todo(engine::Node*) {
    // Removal may drop the last other reference to this layer; `self` keeps it alive while
    // mGoodsId is still read below.
    engine::Ref<MakeSureFirstRechargeLayer> self(this);
    removeFromParent(true);
    PlatformIntergration* platform = PlatformIntergration::getInstance();
    // All the conditions must hold for the direct purchase. The null test comes first, so without
    // a platform object the purchase goes to RechargeHelper.
    if (platform && platform->getMobileOSType() == "ios" && platform->getPlatformType() == 1 && !platform->isRoot()) {
        // The app store's own payment: no order is asked for.
        platform->buyPackage(engine::Value::Dictionary{{"goods_id", mGoodsId}});
        return;
    }
    RechargeHelper::sharedPlayer()->buyPackage(mGoodsId);
}

void MakeSureFirstRechargeLayer::close(engine::Node*) {
    removeFromParent(true);
}

// ---- the scene ----

FirstRechargeScene::FirstRechargeScene() {
    setSceneID(kSceneId);
}

engine::Ref<FirstRechargeScene> FirstRechargeScene::create() {
    return createScene<FirstRechargeScene>(kSceneId);
}

void FirstRechargeScene::onEnter() {
    BaseScene::onEnter();
    // A scene can be entered more than once, for instance when one that covered it is popped. The
    // test keeps a second gift screen from being stacked on the first, and after a failed load the
    // next entry tries again.
    if (!mPrize) mPrize = RechargeFirstPrize::createSelf(this, true);
}
