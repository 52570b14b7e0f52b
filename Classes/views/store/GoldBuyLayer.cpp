/*
 * Runs one purchase from choice to reply. An initData call loads either a prop or a resource
 * letter, sets the mode, builds a stepper and calls check(), which recomputes count, total and the
 * confirm button, and does so again on each stepper change. Confirming sends the request that fits
 * the mode and sets mWaiting, which blocks a second send. The reply handlers show a rising success
 * label on the parent and remove the dialog, while an error push during the wait only removes it.
 * Load the layout first, then call initData, since the stepper takes its place from a label of the
 * layout.
 */
#include "views/store/GoldBuyLayer.h"

#include <algorithm>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"
#include "views/store/StoreRules.h"

namespace {

constexpr engine::Color kAffordable{255, 255, 0, 255};
// Serves two places: the shortage text in the price label and the success label of a resource
// purchase. Changing it recolours both.
constexpr engine::Color kShort{255, 0, 0, 255};
constexpr engine::Color kSuccessDefault{255, 255, 255, 255};
constexpr float kSuccessFont = 18;
// Opacity of the background out of 255, so a little under half covered.
constexpr uint8_t kDimmed = 122;

// Tolerates a null node, so a part that the layout lacks is skipped instead of crashing the
// dialog.
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

/// The used count of a counter; a counter the player has no record of reads as none used.
uint32_t usedOf(uint8_t counter) {
    const auto& counters = Player::sharedPlayer()->getPlayerCdNumMap();
    const auto found = counters.find(counter);
    return found == counters.end() ? 0 : found->second.usedNum;
}

}  // namespace

// The dialog comes back with Mode::None; until an initData call sets a mode, queding() plays its
// sound and sends nothing.
engine::Ref<GoldBuyLayer> GoldBuyLayer::createSelf(engine::Node* parent, bool add, int zOrder) {
    return loadScreen<GoldBuyLayer>("GoldBuyLayer.ccbi", parent, add, zOrder);
}

// The strings have to match the names used in the layout, odd spellings included. Renaming one
// here alone breaks its binding.
void GoldBuyLayer::parts(LayoutParts& parts) {
    parts.member("mMainNode", mMainNode);
    parts.member("mBgLayer", mBgLayer);
    parts.member("mPropIconSprite", mPropIconSprite);
    parts.member("mPropNameLabelTTF", mPropNameLabelTTF);
    parts.member("mPropDescLabelTTF", mPropDescLabelTTF);
    parts.member("mBuyWayLabelTTF", mBuyWayLabelTTF);
    parts.member("mCurHadWhatLabelTTF", mCurHadWhatLabelTTF);
    parts.member("mGoldHadLabelTTF", mGoldHadLabelTTF);
    parts.member("mNumLabelTTF", mNumLabelTTF);
    parts.member("mPriceLabelTTF", mPriceLabelTTF);
    parts.member("mRestTimesLabelTTF", mRestTimesLabelTTF);
    parts.member("mRestTimesInfoLabelTTF", mRestTimesInfoLabelTTF);
    parts.member("mOverCdTimesLabelTTF", mOverCdTimesLabelTTF);
    parts.member("mPleaseChooseNumLabelTTF", mPleaseChooseNumLabelTTF);
    parts.member("mBottumMenu", mBottumMenu);
    parts.handler("queding", &GoldBuyLayer::queding);
    parts.handler("quxiao", &GoldBuyLayer::quxiao);
}

void GoldBuyLayer::onLayoutLoaded() {
    setText(mGoldHadLabelTTF, std::to_string(Player::sharedPlayer()->getPlayerResource().gold));
    setShown(mOverCdTimesLabelTTF, false);
    // The number label is never shown: it marks the spot where makeStepper() puts the stepper, so
    // it must stay in the layout.
    setShown(mNumLabelTTF, false);
}

void GoldBuyLayer::onEnter() {
    // The menu and the stepper rest at 1 off the stage, whatever they had before.
    stage().modal(kTouchPriority, {});
    if (mBottumMenu) mBottumMenu->setTouchPriority(kTouchPriority);
    if (mStepper) mStepper->setTouchPriority(kTouchPriority);
    stage().onLeave([this] {
        if (mStepper) mStepper->setTouchPriority(1);
        if (mBottumMenu) mBottumMenu->setTouchPriority(1);
    });
    stage().observe(&GoldBuyLayer::onBack264, this);
    stage().observe(&GoldBuyLayer::onBack121, this);
    stage().observe(&GoldBuyLayer::onBack122, this);
    stage().observe(&GoldBuyLayer::onError, this);
}

// Null when the menu or the tagged item is absent, so callers test the result before use.
engine::MenuItem* GoldBuyLayer::confirmItem() const {
    return mBottumMenu ? mBottumMenu->childByTag<engine::MenuItem>(kConfirmTag) : nullptr;
}

void GoldBuyLayer::initData(uint16_t propId) {
    // mProp is the dialog's own copy of the row; the price checks, the request and the success
    // text all read it later.
    mProp = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    props::showPicture(mPropIconSprite, BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(mProp.iconNo)));
    setText(mPropDescLabelTTF, mProp.description);
    setText(mPropNameLabelTTF, mProp.name);
    const store::UnitPrice price = store::unitPrice(mProp);
    // The same letters that name the resources serve as catalogue keys here: "g" for gold, "m" for
    // silver.
    const std::string currency = price.gold ? "g" : "m";
    setText(mBuyWayLabelTTF, _("xiaohao") + _(currency));
    setText(mCurHadWhatLabelTTF, formatText(_("curHadWhat%s:"), _(currency)));
    const int remaining = store::usesLeft(Player::sharedPlayer()->getCdRestTimes(mProp.cdNumId));
    // The mode must be set before check() runs, because check() picks its calculation by it and
    // does no pricing under Mode::None.
    mMode = Mode::Prop;
    showRemaining(remaining);
    const playerResource& purse = Player::sharedPlayer()->getPlayerResource();
    // Gold is widened so that both purses are compared with the total in 64 bits.
    const uint64_t held = price.gold ? uint64_t{purse.gold} : purse.silver;
    makeStepper(store::propMaximum(held, price.amount, remaining));
    // Building the stepper does not price anything, so the first count and total come from this
    // call.
    check();
}

void GoldBuyLayer::initData(const std::string& letter) {
    props::showPicture(mPropIconSprite, BaseDataUtils::getResourceIconByLetter(letter));
    setText(mPropDescLabelTTF, _(letter + "desc"));
    setText(mPropNameLabelTTF, _(letter));
    mLetter = letter;
    mCount = 1;
    setText(mBuyWayLabelTTF, _("xiaohao") + _("g"));
    setShown(mCurHadWhatLabelTTF, false);
    mMode = Mode::Resource;
    // A letter without a counter asks for counter 0, which the player normally lacks (-1): no bound, not used up.
    const int remaining = store::usesLeft(Player::sharedPlayer()->getCdRestTimes(store::resourceCounter(letter)));
    showRemaining(remaining);
    // One request 121 is one shake of the money tree: silver is bought one shake at a time.
    const uint32_t maximum = letter == "m" ? 1 : std::min(store::kMostAtOnce, store::countBound(remaining));
    // For letters other than "m" the smaller of the fixed cap and the uses left wins: with a cap
    // of 50 and 8 uses left the stepper would stop at 8.
    makeStepper(maximum);
    check();
}

// Three cases: 0 means used up and swaps the price labels for the notice, -1 means no bound and
// hides the rest count, and another value is printed as the uses left.
void GoldBuyLayer::showRemaining(int remaining) {
    if (remaining == 0) {
        setShown(mBuyWayLabelTTF, false);
        setShown(mPriceLabelTTF, false);
        setShown(mPleaseChooseNumLabelTTF, false);
        setShown(mOverCdTimesLabelTTF, true);
        setText(mRestTimesLabelTTF, "0");
    } else if (remaining == -1) {
        setShown(mPleaseChooseNumLabelTTF, true);
        setShown(mRestTimesInfoLabelTTF, false);
        setShown(mRestTimesLabelTTF, false);
    } else {
        setShown(mPleaseChooseNumLabelTTF, false);
        setShown(mRestTimesInfoLabelTTF, true);
        setText(mRestTimesLabelTTF, std::to_string(remaining));
    }
}

// Replaces the stepper, so a second initData call does not leave two on the panel. If creation
// fails mStepper is null, the count reads as 0 and check() turns confirm off.
void GoldBuyLayer::makeStepper(uint32_t maximum) {
    if (mStepper) mStepper->removeFromParent();
    mStepper = DVControlStepper::create();
    if (!mStepper) return;
    mStepper->setRate(1, maximum);
    // Attached after setRate(), so setting the range cannot reach check() through this handler.
    mStepper->addHandler(engine::ControlEvent::ValueChanged, [this](engine::Node* sender) { valueChanged(sender); });
    if (mNumLabelTTF && mNumLabelTTF->parent()) {
        mStepper->setPosition(mNumLabelTTF->position());
        mNumLabelTTF->parent()->addChild(mStepper);
    }
    // When the dialog was added to its parent before initData, onEnter() has already run without a
    // stepper, so the priority has to be set here as well.
    mStepper->setTouchPriority(kTouchPriority);
}

void GoldBuyLayer::valueChanged(engine::Node*) {
    check();
}

void GoldBuyLayer::check() {
    if (mMode == Mode::Prop) checkProp();
    if (mMode == Mode::Resource) checkRes();
    // Has to come after the mode's check: showPrice() enables confirm for any total the purse
    // covers, and a count of 0 must not be confirmable.
    if (engine::MenuItem* confirm = confirmItem(); confirm && mCount == 0) confirm->setEnabled(false);
}

void GoldBuyLayer::checkProp() {
    // Clamped before the cast, as converting a negative double to an unsigned type is undefined.
    // The cast drops fractions: 2.7 counts as 2.
    mCount = mStepper ? static_cast<uint32_t>(std::max(mStepper->value(), 0.0)) : 0;
    const store::UnitPrice price = store::unitPrice(mProp);
    mTotal = store::totalPrice(price.amount, mCount);
    const playerResource& purse = Player::sharedPlayer()->getPlayerResource();
    const uint64_t held = price.gold ? uint64_t{purse.gold} : purse.silver;
    showPrice(held >= mTotal, price.gold);
}

void GoldBuyLayer::checkRes() {
    mCount = mStepper ? static_cast<uint32_t>(std::max(mStepper->value(), 0.0)) : 0;
    if (mLetter == "j") {
        // The formula's result is signed; clamping at 0 keeps a negative one from turning into a
        // huge unsigned price.
        mTotal = static_cast<uint32_t>(std::max(FormulaUtils::energyNeedGold(mCount), 0));
    } else if (mLetter == "m") {
        // The price of the next shake, as the money tree shows it.
        mTotal = static_cast<uint32_t>(std::max(FormulaUtils::piaoNeedGold(usedOf(store::kSilverCounter) + 1), 0));
    } else {
        // Another letter has no price formula: the total, the price label and confirm stay as they
        // were, and queding() sends nothing for it.
        return;
    }
    showPrice(Player::sharedPlayer()->getPlayerResource().gold >= mTotal, true);
}

// Affordable shows the total and enables confirm. Otherwise a shortage text takes the label's
// place and confirm goes off, while mTotal keeps the sum that could not be paid.
void GoldBuyLayer::showPrice(bool affordable, bool gold) {
    engine::MenuItem* confirm = confirmItem();
    if (affordable) {
        if (mPriceLabelTTF) {
            mPriceLabelTTF->setString(std::to_string(mTotal));
            mPriceLabelTTF->setColor(kAffordable);
        }
        if (confirm) confirm->setEnabled(true);
        return;
    }
    if (mStepper) {
        // Writes the truncated count back, so the stepper and its label show the same whole number
        // that the total was worked out from.
        mStepper->setValue(mCount, false);
        if (engine::Label* value = mStepper->getValueLabelTTF()) value->setString(std::to_string(mCount));
    }
    if (mPriceLabelTTF) {
        mPriceLabelTTF->setString(_(gold ? "noMoreGold" : "noMoreSilver"));
        mPriceLabelTTF->setColor(kShort);
    }
    if (confirm) confirm->setEnabled(false);
}

void GoldBuyLayer::enter(engine::Vec2 point) {
    // Kept for exit(), which shrinks the panel back to this point.
    mStart = point;
    if (mMainNode) {
        mMainNode->setPosition(point);
        mMainNode->setScale(0.1f);
        mMainNode->setVisible(true);
        // The resting place is the position of a tagged child of the dialog; without that child
        // the panel moves to a default Vec2.
        const engine::Node* rest = childByTag(kRestTag);
        const engine::Vec2 to = rest ? rest->position() : engine::Vec2{};
        mMainNode->runAction(engine::parallel({engine::moveTo(0.2f, to), engine::scaleTo(0.2f, 1.0f)}));
    }
    if (mBgLayer) {
        mBgLayer->setOpacity(0);
        mBgLayer->runAction(engine::fadeTo(0.2f, kDimmed));
    }
}

void GoldBuyLayer::exit(engine::Node*) {
    if (mMainNode) mMainNode->runAction(engine::parallel({engine::moveTo(0.5f, mStart), engine::scaleTo(0.5f, 0.1f)}));
    if (mBgLayer) mBgLayer->runAction(engine::fadeTo(0.5f, 0));
    // The delay equals the length of the zoom and the fade. Lengthen them together, or the dialog
    // vanishes before they end.
    runAction(engine::sequence({engine::delay(0.5f), engine::removeSelf()}));
}

void GoldBuyLayer::quxiao(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    exit(sender);
}

void GoldBuyLayer::queding(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Tested before anything is sent, so that quick taps cannot buy twice. The flag is not cleared
    // in these handlers; the dialog is removed instead.
    if (mWaiting) return;
    if (mMode == Mode::Prop) {
        mWaiting = true;
        CCmd264 request;
        request.propId = mProp.propId;
        request.propNum = mCount;
        sendRequest(request);
    } else if (mMode == Mode::Resource && mLetter == "j") {
        mWaiting = true;
        CCmd122 request;
        // The request carries the count in 16 bits, so the stepper's maximum for energy must stay
        // within 65535.
        request.energyNum = static_cast<uint16_t>(mCount);
        sendRequest(request);
    } else if (mMode == Mode::Resource && mLetter == "m") {
        mWaiting = true;
        sendRequest(CCmd121{});
    }
}

void GoldBuyLayer::celebrate(const std::string& what, uint64_t amount, engine::Color colour) {
    // The label hangs on the parent because the reply handlers remove the dialog straight after
    // this call, which would take a child label with it.
    engine::Node* host = parent();
    if (!host) return;
    const engine::Size window = engine::winSize();
    auto label = engine::Label::create(formatText(_("buySuccessd%s*%d!"), what, amount), "Helvetica", kSuccessFont);
    label->setColor(colour);
    // Starts at 13/20 of the window height and rises by 4/15, ending at 11/12: in a window 960
    // high, from 624 to 880.
    label->setPosition(window.width / 2, window.height * 13 / 20);
    label->setVisible(false);
    host->addChild(label);
    const auto rise = engine::eased(engine::moveBy(2.0f, {0, window.height * 4 / 15}), engine::easing::sineInOut);
    const auto fade = engine::eased(engine::fadeOut(2.0f), engine::easing::sineInOut);
    // The label was created hidden; show() reveals it as the sequence starts, and removeSelf()
    // drops it after the two seconds of rise and fade.
    label->runAction(engine::sequence({engine::show(), engine::parallel({rise, fade}), engine::removeSelf()}));
}

void GoldBuyLayer::onBack264(const SCmd264&) {
    // A reply after a refusal of this dialog's request bought nothing.
    if (!mWaiting || !refusedSinceRequest()) celebrate(mProp.name, mCount, kSuccessDefault);
    // Comes last, since celebrate() still needs parent() and the members.
    removeFromParent();
}

void GoldBuyLayer::onBack121(const SCmd121&) {
    onResource();
}

void GoldBuyLayer::onBack122(const SCmd122&) {
    onResource();
}

// Shared by the replies to energy and silver. The amount is worked out from the player's data, not
// read from the reply: energy is the count itself, silver is the yield per shake times the count,
// so a yield of 5000 and one shake announce 5000.
void GoldBuyLayer::onResource() {
    uint64_t amount = mCount;
    if (mLetter == "m") {
        Player& player = *Player::sharedPlayer();
        const uint32_t multiple =
            GameConfig::sharedGameConfig().getResourceFormulaMultiple()["yaoqian_silver_multiple"];
        amount =
            uint64_t(std::max(FormulaUtils::piaoGetSilver(player.getPlayerRole().roleLevel, multiple), 0)) * mCount;
    }
    if (!mWaiting || !refusedSinceRequest()) celebrate(_(mLetter), amount, kShort);
    removeFromParent();
}

void GoldBuyLayer::onError(const SCmd1&) {
    // The refusal's box opens on the scene; a dialog left waiting above it would take its touches.
    if (mWaiting) removeFromParent();
}
