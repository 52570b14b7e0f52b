/*
 * Runs the kitchen from the server's first answer to the player's taps. The scene asks for the
 * feast's state, builds the layer when the answer comes and hands it the countdown and the feast's
 * id. The layer draws everything in initLayer, which runs again after each later answer, so its
 * steps must bear repeating. The opening view gives way to three pages, whose numbers serve as
 * menu tags too, and choosePage moves between them. Purchases and the feast are only requested
 * here; the numbers shown come from the shared Player model.
 */
#include "views/kitchen/PaodingLayer.h"

#include <algorithm>
#include <string>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/kitchen/KitchenRules.h"
#include "views/prizes/PrizeRules.h"

namespace {

constexpr int kHomeScene = 10;
constexpr int kBuffTypes = 3;
constexpr uint32_t kFullTip = 13;
constexpr uint32_t kRulesTip = 14;
constexpr uint16_t kFeastCode = 1001;
constexpr char kClockTimer[] = "feastClock";
constexpr char kBuffTimer[] = "buffTimes";

// The opening view's parts.
enum Bottom { kBottomClock = 1, kBottomDecor = 3, kBottomFirstDoor = 4, kBottomLastDoor = 6, kBottomSign = 7 };
// The feast page's parts.
enum Manhan { kClosedText = 2, kClosedClock = 3, kOpenText = 4, kRulesPlace = 10 };
// The massage page's parts.
enum Teshu { kPrice = 2, kStepperPlace = 3, kEnergyBox = 100, kNoPurchase = 600, kFull = 700 };
// The top bar's parts.
enum Top { kPageMenu = 1, kTip = 2 };
constexpr int kChooserPanel = 4;

// A missing parent or child is passed over, so callers need not check parts that a layout may
// lack.
void show(engine::Node* parent, int tag, bool shown) {
    if (engine::Node* node = parent ? parent->childByTag(tag) : nullptr) node->setVisible(shown);
}

void setText(engine::Node* parent, int tag, std::string_view text) {
    if (auto* label = parent ? parent->childByTag<engine::Label>(tag) : nullptr) label->setString(text);
}

uint32_t maxEnergy() {
    // Clamped before the cast: a formula result of -1 would otherwise become 4294967295 and let
    // the player buy without a real limit.
    return static_cast<uint32_t>(
        std::max(FormulaUtils::maxEnergy(Player::sharedPlayer()->getPlayerRole().vipLevel), 0));
}

uint32_t energyGold(uint32_t count) {
    return static_cast<uint32_t>(std::max(FormulaUtils::energyNeedGold(count), 0));
}

}  // namespace

engine::Ref<PaodingLayer> PaodingLayer::createSelf(engine::Node* owner, bool add) {
    return loadScreen<PaodingLayer>("PaodingLayer.ccbi", owner, add);
}

// Ties the layout's names to members and handlers. The child paths use the same tags that later
// code looks up, such as {slot, 2} for the time label that refreshBuffs fills.
void PaodingLayer::parts(LayoutParts& parts) {
    parts.member("mBottomLayer", mBottomLayer);
    parts.member("mManhanLayer", mManhanLayer);
    parts.member("mTeshuLayer", mTeshuLayer);
    parts.member("mTopLayer", mTopLayer);
    parts.member("mTeSeLayer", mTeSeLayer);
    parts.member("mXiangyongBtn", mXiangyongBtn);
    parts.member("mAnMoBtn", mAnMoBtn);
    parts.member("mTeSeNode", mTeSeNode);
    parts.member("mPropSelectNode", mPropSelectNode);
    parts.member("mMyGoldNum", mMyGoldNum);
    parts.handler("selectBuff", &PaodingLayer::selectBuff);
    parts.handler("clickBlank", &PaodingLayer::clickBlank);
    parts.handler("onXiangyongBtn", &PaodingLayer::onXiangyongBtn);
    parts.handler("onAnMoBtn", &PaodingLayer::onAnMoBtn);
    parts.handler("onReturnMenu", &PaodingLayer::onReturnMenu);
    parts.handler("onTeSeMenu", &PaodingLayer::onTeSeMenu);
    parts.handler("onTeShuMenu", &PaodingLayer::onTeShuMenu);
    parts.handler("onManMenu", &PaodingLayer::onManMenu);
    parts.handler("onBackMove", &PaodingLayer::onBackMove);
    parts.timeline("up");
    parts.child<engine::Label>("mBottomLayer", {kBottomClock});
    parts.child("mBottomLayer", {kBottomSign, 1});
    parts.child<engine::Label>("mManhanLayer", {kClosedClock});
    parts.child("mManhanLayer", {kRulesPlace});
    parts.child<engine::Label>("mTeshuLayer", {kPrice});
    parts.child("mTeshuLayer", {kEnergyBox});
    parts.child<engine::Menu>("mTopLayer", {kPageMenu});
    parts.child<engine::Label>("mTopLayer", {kTip});
    for (int slot = 1; slot <= kBuffTypes; ++slot) parts.child<engine::Label>("mTeSeNode", {slot, 2});
    parts.child("mTeSeNode", {kChooserPanel});
}

void PaodingLayer::onLayoutLoaded() {
    // The layout's node only marks where the rules go; the text itself comes from the tip table
    // and is added beside it.
    engine::Node* place = mManhanLayer ? mManhanLayer->childByTag(kRulesPlace) : nullptr;
    if (!place) return;
    auto rules = RichLabel::createWithSize(240, 8, engine::kWhite, 14);
    rules->setPosition(place->position());
    rules->appendChild(tables::BaseTip::sharedBaseTip().getBaseTipById(kRulesTip).tipText);
    mManhanLayer->addChild(rules);
}

void PaodingLayer::onEnter() {
    stage().observe(&PaodingLayer::onBack122, this);
    stage().onLeave([this] {
        // Puts the stored page back to the feast, so that a page asked for by the opener doesn't
        // carry over to the next visit.
        SceneManager::sharedSceneManager().setPaodingId(kFeast);
        timers().stop(kBuffTimer);
        timers().stop(kClockTimer);
    });
    const int start = SceneManager::sharedSceneManager().getPaodingId();
    // Only pages 2 and 3 skip the opening view. The feast, or any other stored number, starts on
    // it with all three pages hidden until the player picks one.
    const bool opening = start != kSpecialty && start != kMassage;
    if (mTopLayer) mTopLayer->setVisible(!opening);
    if (mBottomLayer) mBottomLayer->setVisible(opening);
    for (int page = kFeast; page <= kMassage; ++page)
        if (engine::Layer* layer = pageLayer(page)) layer->setVisible(!opening && page == start);
    // Draws from the countdown that PaodingScene sets before it adds the layer.
    initLayer();
    mPage = start;
    // Made once, so entering again doesn't add a second marker.
    if (!mMarker && mTopLayer) {
        mMarker = engine::Sprite::create();
        mMarker->setAnchor({0.5, 0.5});
        mMarker->setScale(2);
        mTopLayer->addChild(mMarker);
        mMarker->runAction(AnimationManager::sharedAnimationManager().getAni("lightblue", true));
    }
    // Comes after mPage and the marker are set, since it needs both.
    placeMarker();
}

void PaodingLayer::onEnterFinished() {
    timers().everyFrame(kBuffTimer, [this](float) { refreshBuffs(); });
    // Fills the times at once instead of waiting for the timer's first call.
    refreshBuffs();
}

engine::Layer* PaodingLayer::pageLayer(int page) const {
    switch (page) {
        case kFeast:
            return mManhanLayer;
        case kSpecialty:
            return mTeSeLayer;
        case kMassage:
            return mTeshuLayer;
        // Any other number has no page; callers skip the null.
        default:
            return nullptr;
    }
}

engine::Menu* PaodingLayer::pageMenu() const {
    return mTopLayer ? mTopLayer->childByTag<engine::Menu>(kPageMenu) : nullptr;
}

void PaodingLayer::placeMarker() {
    engine::Menu* menu = pageMenu();
    engine::Node* item = menu ? menu->childByTag(mPage) : nullptr;
    // The marker is a child of the top bar while the item is a child of the menu, so the menu's
    // own position has to be added. The page number is also the item's tag.
    if (mMarker && item) mMarker->setPosition(menu->position() + item->position());
}

void PaodingLayer::showClock() {
    const std::string clock = kitchen::feastClock(mTimeLeft.seconds());
    setText(mManhanLayer, kClosedClock, clock);
    setText(mBottomLayer, kBottomClock, clock);
}

engine::Node* PaodingLayer::openSign() const {
    engine::Node* holder = mBottomLayer ? mBottomLayer->childByTag(kBottomSign) : nullptr;
    return holder ? holder->childByTag(1) : nullptr;
}

// Brings the feast, the massage and the gold in line with the countdown and the model. It runs on
// entering, on each later countdown answer and after SCmd122, so it must leave the same picture
// however often it is called.
void PaodingLayer::initLayer() {
    engine::Node* sign = openSign();
    const bool open = mTimeLeft.ready();
    if (open) {
        if (mXiangyongBtn) mXiangyongBtn->setEnabled(true);
        timers().stop(kClockTimer);
        if (sign) {
            // Without this, each further call would start another blink on top of the running one.
            sign->stopAllActions();
            sign->runAction(engine::forever(engine::sequence({engine::fadeIn(0.5f), engine::fadeOut(1.5f)})));
        }
    } else {
        if (sign) {
            sign->stopAllActions();
            // A blink stopped halfway leaves the sign partly faded, so full opacity is restored.
            sign->setOpacity(255);
        }
        if (mXiangyongBtn) {
            mXiangyongBtn->setTitleFor(engine::ControlButton::Disabled, _("paoding unopen"));
            mXiangyongBtn->setEnabled(false);
        }
        // Shows the time straight away; the timer's first tick comes a second later.
        showClock();
        timers().every(kClockTimer, 1.0f, [this] { refreshTime(); });
    }
    show(mManhanLayer, kClosedText, !open);
    show(mManhanLayer, kClosedClock, !open);
    show(mManhanLayer, kOpenText, open);
    show(mBottomLayer, kBottomClock, !open);

    // The stepper is built on the first call only and kept, so later calls just give it a new
    // range.
    if (!mStepper && mTeshuLayer) {
        mStepper = DVControlStepper::create();
        if (mStepper) {
            if (engine::Node* place = mTeshuLayer->childByTag(kStepperPlace)) mStepper->setPosition(place->position());
            mStepper->addHandler(engine::ControlEvent::ValueChanged,
                                 [this](engine::Node* sender) { valueChanged(sender); });
            mTeshuLayer->addChild(mStepper);
        }
    }

    Player& player = *Player::sharedPlayer();
    const int rest = player.getCdRestTimes(kitchen::kEnergyCounter);
    const uint32_t energy = player.getPlayerEnergy();
    const uint32_t maximum = maxEnergy();
    // With energy 90 of 120 and 20 purchases left, the room is 30 but only 20 may be bought.
    const uint32_t most = kitchen::purchasable(energy, maximum, rest);
    if (most > 0) {
        if (mStepper) {
            mStepper->setRate(1, most);
            // Offers the largest purchase by default. The price and the energy line for it are
            // written just below, the same two texts that valueChanged rewrites when the player
            // changes the amount.
            mStepper->setValue(most, false);
        }
        setText(mTeshuLayer, kPrice, std::to_string(energyGold(most)));
        if (mAnMoBtn) mAnMoBtn->setEnabled(true);
        // Passes the energy as it would be after the purchase, not the present one.
        initEnergyLabelExt(energy + most, maximum);
        show(mTeshuLayer, kNoPurchase, false);
        show(mTeshuLayer, kFull, false);
    } else {
        if (mStepper) mStepper->setRate(0, 0);
        setText(mTeshuLayer, kPrice, "0");
        if (mAnMoBtn) {
            mAnMoBtn->setTitleFor(engine::ControlButton::Disabled, _("BuXuAnMo"));
            mAnMoBtn->setEnabled(false);
        }
        initEnergyLabelExt(energy, maximum);
        // Checked before the full energy: when both hold, the player is told that no purchases are
        // left.
        if (rest == 0) {
            show(mTeshuLayer, kNoPurchase, true);
            show(mTeshuLayer, kFull, false);
        } else if (energy >= maximum) {
            show(mTeshuLayer, kNoPurchase, false);
            show(mTeshuLayer, kFull, true);
        }
    }
    if (mMyGoldNum) mMyGoldNum->setString(std::to_string(player.getPlayerResource().gold));
}

void PaodingLayer::refreshTime() {
    // Read before the tick, to tell the second in which the countdown runs out from a call made
    // when it was already at zero. Going from 1 to 0 asks the server once; a further call at 0
    // asks nothing.
    const bool wasWaiting = !mTimeLeft.ready();
    mTimeLeft.tick(1);
    if (mTimeLeft.ready()) {
        // The countdown holds at zero until the server says what comes next.
        timers().stop(kClockTimer);
        if (wasWaiting) {
            CCmd411 request;
            request.activityId = kActivityId;
            request.execute();
        }
    }
    // Also drawn on the last tick, so both clocks end on 00 : 00 : 00. The switch to the open
    // state waits for initLayer, which PaodingScene::onBack414 calls when the answer comes.
    showClock();
}

// Rebuilds the energy line for `energy`, the amount after the purchase; the present amount is read
// from the model. Without the box nothing is drawn.
void PaodingLayer::initEnergyLabelExt(uint32_t energy, uint32_t maximum) {
    engine::Node* box = mTeshuLayer ? mTeshuLayer->childByTag(kEnergyBox) : nullptr;
    if (!box) return;
    Player& player = *Player::sharedPlayer();
    // The old line goes first, or the new one would be drawn over it.
    box->removeAllChildren();
    mEnergyText = RichLabel::createWithSize(box->contentSize().width, 8, engine::kWhite, 14);
    mEnergyText->setPosition(0, box->contentSize().height);
    mEnergyText->appendChild(
        kitchen::energyLine(player.getPlayerEnergy(), energy, maximum, player.getCdRestTimes(kitchen::kEnergyCounter)));
    box->addChild(mEnergyText);
}

void PaodingLayer::valueChanged(engine::Node*) {
    // The stepper's value is a double. A negative one is raised to 0 before the cast, because
    // converting it to unsigned is undefined in C++.
    const uint32_t count = mStepper ? static_cast<uint32_t>(std::max(mStepper->value(), 0.0)) : 0;
    setText(mTeshuLayer, kPrice, std::to_string(energyGold(count)));
    initEnergyLabelExt(Player::sharedPlayer()->getPlayerEnergy() + count, maxEnergy());
}

void PaodingLayer::onAnMoBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    const uint32_t count = mStepper ? static_cast<uint32_t>(std::max(mStepper->value(), 0.0)) : 0;
    if (count > 0) {
        CCmd122 request;
        // The request's field has 16 bits, so a larger count is capped at 65535; cut down by the
        // cast alone, 65536 would be sent as 0.
        request.energyNum = static_cast<uint16_t>(std::min<uint32_t>(count, UINT16_MAX));
        sendRequest(request);
        return;
    }
    engine::Node* scene = engine::director().runningScene();
    // The tag marks a toast that is still on the scene, so repeated taps don't pile up more of
    // them.
    if (!scene || scene->childByTag(kToastTag)) return;
    if (auto toast = MessageBoxLayer::createSelf(nullptr, false)) {
        toast->setTypeAndString(MessageBoxLayer::kToast, _("tiliyiman"));
        scene->addChild(toast, kToastTag, kToastTag);
        toast->run("showandhide");
    }
}

void PaodingLayer::onXiangyongBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The feast's energy depends on the id that came with the countdown. A feast missing from the
    // table counts as 0.
    const uint32_t feast =
        kitchen::feastEnergy(tables::BaseActivity::sharedBaseActivity().getBaseActivityById(kActivityId).params, mId);
    const int64_t energy = Player::sharedPlayer()->getPlayerEnergy();
    const int64_t maximum = maxEnergy();
    // Signed 64-bit values keep the comparison right even when the energy already lies above the
    // maximum.
    switch (kitchen::enjoyFeast(energy, maximum, feast)) {
        case kitchen::Feast::Full:
            if (auto box = MessageBoxLayer::createSelf(this, true))
                box->initWithBaseTip(tables::BaseTip::sharedBaseTip().getBaseTipById(kFullTip));
            return;
        case kitchen::Feast::Enjoy: {
            CCmd421 request;
            request.activityId = kActivityId;
            sendRequest(request);
            return;
        }
        case kitchen::Feast::AskFirst:
            if (auto box = MessageBoxLayer::createSelf(this, true)) {
                box->setTypeAndString(MessageBoxLayer::kTwoButtons, "");
                box->setCodeAndId(kFeastCode, 0);
                // With energy 110, a feast of 20 and a maximum of 120, the text names 110, 20 and
                // the 10 that would be lost. No request is sent from here; the box carries the
                // code set above.
                box->addBodyTip(formatText(_("paodingfull"), energy, feast, energy + feast - maximum), 120);
            }
            return;
    }
}

void PaodingLayer::onManMenu(engine::Node* sender) {
    choosePage(kFeast, sender);
}

void PaodingLayer::onTeSeMenu(engine::Node* sender) {
    choosePage(kSpecialty, sender);
}

void PaodingLayer::onTeShuMenu(engine::Node* sender) {
    choosePage(kMassage, sender);
}

// Switches to a page in one of two ways: from the opening view, the page is put in place and the
// "up" timeline plays; between pages, the old one slides out while the new one slides in.
void PaodingLayer::choosePage(Page page, engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    std::string tip;
    switch (page) {
        case kFeast:
            tip = _(mTimeLeft.ready() ? "manhan_kaiqi" : "manhan_weikaiqi");
            if (mStepper) mStepper->setEnabled(false);
            break;
        case kSpecialty:
            tip = _("tese_tip");
            break;
        case kMassage:
            tip = _("teshu_tip");
            if (mStepper) mStepper->setEnabled(true);
            break;
    }
    setText(mTopLayer, kTip, tip);
    // Set before placeMarker, which looks up the menu item by it.
    mPage = page;
    placeMarker();
    engine::Layer* chosen = pageLayer(page);
    if (!chosen) return;
    // This way is taken for as long as the opening view is visible; once onBackMove has hidden it,
    // picks slide instead.
    if (mBottomLayer && mBottomLayer->isVisible()) {
        for (int other = kFeast; other <= kMassage; ++other)
            if (engine::Layer* layer = pageLayer(other)) layer->setVisible(other == page);
        // An earlier slide may have left the page beside the screen, so it is put back to the
        // origin.
        chosen->setPosition(0, 0);
        run("up");
        if (engine::Node* decor = mBottomLayer->childByTag(kBottomDecor)) decor->setZOrder(-1);
        for (int door = kBottomFirstDoor; door <= kBottomLastDoor; ++door) show(mBottomLayer, door, false);
        if (engine::Node* sign = openSign()) sign->setVisible(false);
        show(mBottomLayer, kBottomClock, false);
    } else {
        // Must come before the menu is locked: with the page already showing nothing slides out,
        // and only the outgoing page's sequence unlocks the menu again.
        if (chosen->isVisible()) return;
        // Locked during the slide, so a second pick can't start while two pages are moving.
        setMenuEnabledFalse();
        const float width = engine::winSize().width;
        for (int other = kFeast; other <= kMassage; ++other) {
            engine::Layer* layer = pageLayer(other);
            if (!layer || other == page) continue;
            if (layer->isVisible()) {
                layer->stopAllActions();
                // Hides the page only after it has left the screen, then unlocks the menu. This
                // path relies on another page being visible to carry the unlock.
                layer->runAction(engine::sequence({engine::moveTo(0.5f, {width, 0}), engine::hide(),
                                                   engine::call([this] { setMenuEnabledTrue(); })}));
            }
        }
        chosen->stopAllActions();
        chosen->setVisible(true);
        // Starts one screen width to the left: on a width of 480 the new page goes from -480 to 0
        // while the old one goes from 0 to 480, both in half a second.
        chosen->setPosition(-width, 0);
        chosen->runAction(engine::moveTo(0.5f, {0, 0}));
    }
    if (page == kSpecialty && mStepper) mStepper->setEnabled(false);
}

void PaodingLayer::setMenuEnabledTrue() {
    if (engine::Menu* menu = pageMenu()) menu->setEnabled(true);
}

void PaodingLayer::setMenuEnabledFalse() {
    if (engine::Menu* menu = pageMenu()) menu->setEnabled(false);
}

// Ends the opening view: the top bar with its page menu takes over.
void PaodingLayer::onBackMove(engine::Node*) {
    if (mTopLayer) mTopLayer->setVisible(true);
    if (mBottomLayer) mBottomLayer->setVisible(false);
}

// Called on every frame, so it only changes labels that the layout already holds and creates no
// nodes.
void PaodingLayer::refreshBuffs() {
    if (!mTeSeNode) return;
    Player& player = *Player::sharedPlayer();
    const auto& buffs = player.getPlayerBuffMap();
    const auto& arrivals = player.getPlayerBuffTimeMap();
    const uint32_t now = model::nowSeconds();
    for (int type = 1; type <= kBuffTypes; ++type) {
        const auto buff = buffs.find(type);
        engine::Node* slot = mTeSeNode->childByTag(type);
        // A type with no entry in the model keeps its slot as it is; an entry whose time has run
        // out gets the "no buff" text below.
        if (buff == buffs.end() || !slot) continue;
        const auto arrived = arrivals.find(static_cast<uint16_t>(type));
        const int64_t left =
            prizes::buffRemaining(buff->second.timeRest, arrived == arrivals.end() ? now : arrived->second, now);
        auto* none = slot->childByTag<engine::Label>(1);
        auto* time = slot->childByTag<engine::Label>(2);
        if (left > 0) {
            if (none) none->setVisible(false);
            if (time) {
                time->setVisible(true);
                time->setString(prizes::buffTimeText(left, _("day")));
            }
        } else {
            if (none) {
                none->setString(_("nobuff~"));
                none->setVisible(true);
            }
            if (time) time->setVisible(false);
        }
    }
}

void PaodingLayer::selectBuff(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::Node* panel = mTeSeNode ? mTeSeNode->childByTag(kChooserPanel) : nullptr;
    if (!panel || !sender || !sender->parent()) return;
    panel->setVisible(true);
    // The button's parent is the dish's slot, whose tag from 1 to 3 is the buff type the chooser
    // is opened for. The panel is shown first because the chooser opens inside it.
    screens().open("propSelect", {.id = static_cast<uint16_t>(sender->parent()->tag()), .parent = panel});
}

void PaodingLayer::clickBlank(engine::Node*) {
    show(mTeSeNode, kChooserPanel, false);
}

void PaodingLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    SceneManager& scenes = SceneManager::sharedSceneManager();
    // A kitchen pushed over another scene goes back to that scene; otherwise there is nothing
    // beneath it and the home scene is run.
    if (scenes.isRunningScenePushed()) return scenes.popTopScene();
    screens().runScene(kHomeScene, true);
}

// Redraws the offer, price and gold from the model, so the stepper's range shrinks with what was
// bought.
void PaodingLayer::onBack122(const SCmd122&) {
    initLayer();
}

// ---- the scene ----

engine::Ref<PaodingScene> PaodingScene::create() {
    return createScene<PaodingScene>(kSceneId);
}

void PaodingScene::onEnter() {
    BaseScene::onEnter();
    // Both observers are in place before the request goes out, so neither the answer nor a refusal
    // can be missed.
    stage().observe(&PaodingScene::onBack414, this);
    stage().observe(&PaodingScene::onBack1, this);
    CCmd411 request;
    request.activityId = PaodingLayer::kActivityId;
    sendRequest(request);
}

void PaodingScene::onBack1(const SCmd1&) {
    // Once the kitchen stands, a refusal of some later request must not close it.
    if (mLayer || !refusedSinceRequest()) return;
    SceneManager& scenes = SceneManager::sharedSceneManager();
    if (scenes.isRunningScenePushed()) return scenes.popTopScene();
    screens().runScene(kHomeScene, true);
}

void PaodingScene::onBack414(const SCmd414& message) {
    // Later answers, such as the one asked for when the countdown ends, refresh the layer in place
    // and keep the page the player is on.
    if (mLayer) {
        mLayer->setTimeLeft(message.timeRest);
        mLayer->setId(message.id);
        mLayer->initLayer();
        return;
    }
    mLayer = PaodingLayer::createSelf(nullptr, false);
    // When the layout can't be loaded the member stays null, and the next answer tries again.
    if (!mLayer) return;
    // Both values are set before addChild, because entering the scene runs the layer's onEnter,
    // and its initLayer would otherwise draw an unset countdown. That is also why initLayer isn't
    // called here.
    mLayer->setTimeLeft(message.timeRest);
    mLayer->setId(message.id);
    addChild(mLayer);
}
