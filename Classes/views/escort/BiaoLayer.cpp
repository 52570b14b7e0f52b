/*
 * Draws the escort hall and its start dialog from the player model and sends their requests. Taps
 * send numbered commands, and the replies redraw labels from the model instead of carrying values
 * into the views. BiaoLayer::initLayer is the central redraw: it switches between the start button
 * and the running caravan. Two named events tie in the neighbouring views: a tapped caravan marker
 * arrives as a player id, a picked guard as an index into the offers. The dialog gathers a kind
 * and a guard, sends them, and is closed by the hall once the reply comes.
 */
#include "views/escort/BiaoLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/core/Clock.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/TimeUtils.h"
#include "views/common/GuilderNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/escort/BiaoWayLayer.h"
#include "views/escort/EscortRules.h"
#include "views/escort/ProtectLayer.h"

namespace {

// The road's markers post this same text with the owner's player id, so the two spellings must
// stay equal.
constexpr char kDetail[] = "DETAIL";
constexpr char kInviteOver[] = "INVITEOVER";
// Key of the escort's steps in the guide configuration; the steps below it are string keys too,
// such as "1" to "3".
constexpr char kGuideFunction[] = "52";
constexpr float kFastTipWidth = 120;

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

Player& player() {
    return *Player::sharedPlayer();
}

uint32_t ownId() {
    return player().getPlayerRole().playerId;
}

// Finds a player's caravan, or null when that player has none under way. The result points into
// the model's map, so each method asks again instead of keeping it across replies.
const playerBiaoQueue* entryOf(uint32_t playerId) {
    const auto& queue = player().getPlayerBiaoQueueMap();
    const auto found = queue.find(playerId);
    return found == queue.end() ? nullptr : &found->second;
}

/// The day's uses left of counter `type`: its table limit minus what the counter has used.
int usesLeft(uint8_t type) {
    const auto& counters = player().getPlayerCdNumMap();
    const auto found = counters.find(type);
    // A counter the model has no entry for yet counts as unused, and its type doubles as the row
    // id of the limit table. With a limit of 3 and no entry, the call below gets 3 and 0.
    const uint16_t id = found == counters.end() ? type : found->second.cdNumId;
    const int used = found == counters.end() ? 0 : found->second.usedNum;
    return escort::usesLeft(tables::BaseCdNum::sharedBaseCdNum().getBaseCdNumById(id).maxNum, used);
}

// A label that the layout did not supply is skipped, so the redraws need no check of their own.
void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

// The income row follows the player's present level, so the figures built on it belong to the own
// player and change when the level does.
const tables::baseBiaoIncome& income() {
    return tables::BaseBiaoIncome::sharedBaseBiaoIncome().getBaseBiaoIncomeById(player().getPlayerRole().roleLevel);
}

void toast(const std::string& text) {
    if (auto box = MessageBoxLayer::createSelf(engine::director().runningScene(), true))
        box->setTypeAndString(MessageBoxLayer::kToast, text);
}

}  // namespace

namespace escort {

// Moves the guide's bubble and changes its text. Each link from the running scene to the tips node
// may be missing, and then the call does nothing, so button handlers can call it whether or not a
// guide is on.
void guideStep(const char* step) {
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    auto* guide = scene ? dynamic_cast<GuilderNode*>(scene->getGuilderNode()) : nullptr;
    TipsNode* tips = guide ? guide->getMTipsNode() : nullptr;
    if (!tips) return;
    const Json::Value& row = GameConfig::sharedGameConfig().getFuncGuilderRow()[kGuideFunction][step];
    const engine::Size window = engine::winSize();
    // The configured x and y are fractions of the window: an x of 0.5 in a window 960 wide puts
    // the bubble at 480.
    tips->setPosition(row["x"].asFloat() * window.width, row["y"].asFloat() * window.height);
    if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(row["content"].asString());
}

}  // namespace escort

// ---- the start dialog ----

engine::Ref<YaBiaoLayer> YaBiaoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<YaBiaoLayer>("YaBiaoLayer.ccbi", parent, add);
}

// Ties the layout's nodes and handler names to this class. The child entries name the tag paths
// that later code walks; the path ending in 1 is the kind button that onEnter chooses first.
void YaBiaoLayer::parts(LayoutParts& parts) {
    parts.member("mCoinNeedLabelTTF", mCoinNeedLabelTTF);
    parts.member("mCurrentBiaoLabelTTF", mCurrentBiaoLabelTTF);
    parts.member("mBiaoTip", mBiaoTip);
    parts.member("mEarnCoinLabelTTF", mEarnCoinLabelTTF);
    parts.member("mEarnPrestigeLabelTTF", mEarnPrestigeLabelTTF);
    parts.member("mJingCoinLabelTTF", mJingCoinLabelTTF);
    parts.member("mJingPrestigeLabelTTF", mJingPrestigeLabelTTF);
    parts.member("mGoldNeedLabelTTF", mGoldNeedLabelTTF);
    parts.member("mProtecterName", mProtecterName);
    parts.member("mRankLabelTTF", mRankLabelTTF);
    parts.member("mRateLabelTTF", mRateLabelTTF);
    parts.member("mChooseLayer", mChooseLayer);
    parts.member("mProtecterLayer", mProtecterLayer);
    parts.child<engine::Menu>("", {kBodyTag, kKindsTag});
    parts.child<engine::Menu>("", {kBodyTag, kOtherMenuTag});
    parts.child("", {kBodyTag, kKindsTag, 1});
    parts.child("mProtecterLayer", {1});
    parts.handler("onChooseMenu", &YaBiaoLayer::onChooseMenu);
    parts.handler("onCloseMenu", &YaBiaoLayer::onCloseMenu);
    parts.handler("onProtectMenu", &YaBiaoLayer::onProtectMenu);
    parts.handler("onYaBiaoBtn", &YaBiaoLayer::onYaBiaoBtn);
    parts.handler("onBackIn", &YaBiaoLayer::onBackIn);
    parts.timeline("in");
}

// Walks body, kinds menu and button by tag, and gives null as soon as one is missing; onChooseMenu
// accepts that null.
engine::Node* YaBiaoLayer::kindButton(int kind) const {
    engine::Node* body = childByTag(kBodyTag);
    engine::Node* kinds = body ? body->childByTag(kKindsTag) : nullptr;
    return kinds ? kinds->childByTag(kind) : nullptr;
}

void YaBiaoLayer::onEnter() {
    // The frames must be loaded before the first onChooseMenu below, which runs the
    // "frameselected" animation. They are unloaded when the dialog leaves.
    AnimationManager::sharedAnimationManager().loadAnimations("frame");
    stage().onLeave([] { AnimationManager::sharedAnimationManager().unloadAnimations("frame"); });
    stage().observe(&YaBiaoLayer::onBack336, this);
    stage().observe(kInviteOver, [this](int64_t index) { invite(index); });
    // The dialog starts without a guard: the choose panel shows and the guard panel is hidden
    // until invite() swaps them.
    if (mProtecterLayer) mProtecterLayer->setVisible(false);
    if (mChooseLayer) mChooseLayer->setVisible(true);
    // Choosing the first kind in code fills all the figures at once and sets the kind to send. It
    // goes through the tap handler, so opening the dialog also plays the button sound.
    onChooseMenu(kindButton(1));
    stage().modal(kTouchPriority, {});
    if (engine::Node* body = childByTag(kBodyTag)) {
        // The modal call above is handed no menus, so both are given their own priority here, -129
        // against the dialog's -128.
        for (int tag : {kKindsTag, kOtherMenuTag})
            if (auto* menu = body->childByTag<engine::Menu>(tag)) menu->setTouchPriority(kMenusPriority);
    }
}

// Takes the kind from the tapped button's tag, then redraws the name, the earnings and the cost
// for it. Without a sender the kind chosen before stays as it was.
void YaBiaoLayer::onChooseMenu(engine::Node* sender) {
    buttonSound();
    if (!sender) return;
    const int kind = sender->tag();
    if (mBiaoTip) mBiaoTip->setVisible(kind == 3 || kind == 4);
    mChosenKind = static_cast<uint8_t>(kind);
    // The selection frame is made once and found again by its tag; later choices just move it.
    if (!childByTag(kSelectionTag)) {
        auto selection = engine::Sprite::create();
        selection->runAction(AnimationManager::sharedAnimationManager().getAni("frameselected", true));
        selection->setScale(1.7f);
        addChild(selection, 0, kSelectionTag);
    }
    // The button's position is used unconverted, so the frame sits on the button as long as the
    // menu and the dialog share the same origin and scale.
    if (engine::Node* selection = childByTag(kSelectionTag)) selection->setPosition(sender->position());
    // A kind the table lacks is told once and reads as an empty kind, never as the one chosen before.
    const tables::baseBiao& row = tables::BaseBiao::sharedBaseBiao().getBaseBiaoById(static_cast<uint32_t>(kind));
    // The multiple goes into both earnings below but not into the sending cost.
    const uint32_t multiple = GameConfig::sharedGameConfig().getResourceFormulaMultiple()["yabiao_resource_multiple"];
    const tables::baseBiaoIncome& inc = income();
    if (mCurrentBiaoLabelTTF) {
        mCurrentBiaoLabelTTF->setString(row.biaoName);
        mCurrentBiaoLabelTTF->setColor(escort::gradeColour(row.quality));
    }
    const int silver = FormulaUtils::getBiaoSilver(static_cast<uint32_t>(row.silverRate),
                                                   static_cast<uint32_t>(inc.silverBase), multiple);
    const int yueli = FormulaUtils::getBiaoYueli(static_cast<uint32_t>(row.yueliRate),
                                                 static_cast<uint32_t>(inc.yueliBase), multiple);
    const int cost = FormulaUtils::sendBiaoSilver(static_cast<uint32_t>(inc.silverBase), row.sendSilverParam);
    setText(mEarnCoinLabelTTF, formatText("%d", silver));
    setText(mEarnPrestigeLabelTTF, formatText("%d", yueli));
    setText(mCoinNeedLabelTTF, formatText("%d", cost));
    // What is left after the sending cost: 500 earned at a cost of 120 shows 380, and a cost above
    // the earnings shows a negative number.
    setText(mJingCoinLabelTTF, formatText("%d", silver - cost));
    // Sending costs silver but no yueli, so the net figure equals the earned one.
    setText(mJingPrestigeLabelTTF, formatText("%d", yueli));
    escort::guideStep("3");
}

// Just asks for the offers; the guard list opens in onBack336, when the answer is there.
void YaBiaoLayer::onProtectMenu(engine::Node*) {
    buttonSound();
    CCmd336{}.execute();
}

void YaBiaoLayer::onBack336(const SCmd336&) {
    // A later answer refills the open list and its note in place; a second list is never stacked over the first.
    if (auto* shown = childByTag<ProtectLayer>(kGuardListTag)) return shown->showOffers();
    if (auto list = ProtectLayer::createSelf(nullptr, false)) addChild(list, 0, kGuardListTag);
}

// Takes over a guard picked from the list. The index counts the offers in key order: with keys 7,
// 12 and 30, index 1 is the offer under 12.
void YaBiaoLayer::invite(int64_t index) {
    const auto& offers = player().getInviteGuardMap();
    // Checked before std::next, since stepping past the end of a map is undefined. A bad index
    // leaves panels, guard and list untouched.
    if (index < 0 || index >= static_cast<int64_t>(offers.size())) return;
    if (mChooseLayer) mChooseLayer->setVisible(false);
    if (mProtecterLayer) mProtecterLayer->setVisible(true);
    const inviteGuard& offer = std::next(offers.begin(), static_cast<std::ptrdiff_t>(index))->second;
    setText(mRankLabelTTF, formatText("%d", offer.rank));
    setText(mProtecterName, offer.roleName);
    // The node tagged 1 follows the guard's name, so it is placed after the name is set and its
    // width known: a name at x 100 and 60 wide puts it at 160.
    engine::Node* after = mProtecterLayer ? mProtecterLayer->childByTag(1) : nullptr;
    if (after && mProtecterName)
        after->setPositionX(mProtecterName->position().x + mProtecterName->contentSize().width);
    setText(mRateLabelTTF, formatText("%d/%d", offer.successNum, offer.totalNum));
    setText(mGoldNeedLabelTTF, formatText("%d", offer.goldNeed));
    // Sent with the start request; it stays 0 when no guard was picked.
    mChosenGuard = offer.playerId;
    remove();
}

// Takes down the guard list, not the dialog itself.
void YaBiaoLayer::remove() {
    removeChildByTag(kGuardListTag);
}

// Sends the chosen kind and guard. The dialog stays open until the hall's onBack331 plays its
// closing timeline.
void YaBiaoLayer::onYaBiaoBtn(engine::Node*) {
    buttonSound();
    CCmd331 request;
    request.biaoId = mChosenKind;
    request.playerIdGuard = mChosenGuard;
    request.execute();
    auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
    if (scene && scene->getGuilderNode()) {
        // The guide ends as soon as the request is sent, without waiting for the reply. Clearing
        // the scene's pointer as well makes later guideStep calls find no guide.
        scene->getGuilderNode()->removeFromParent();
        scene->setGuilderNode(nullptr);
    }
}

void YaBiaoLayer::onCloseMenu(engine::Node*) {
    buttonSound();
    // The timeline is started here, but the dialog is taken out of the tree in onBackIn.
    run("in");
    escort::guideStep("1");
}

void YaBiaoLayer::onBackIn(engine::Node*) {
    removeFromParent();
}

// ---- the hall ----

engine::Ref<BiaoLayer> BiaoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BiaoLayer>("BiaoLayer.ccbi", parent, add);
}

// The panel's menu and labels have no member of their own; they are reached through the PanelPart
// tags listed here. Timeline "out" is run to open the own-caravan panel, "in" to close it.
void BiaoLayer::parts(LayoutParts& parts) {
    parts.member("mDoYabiaoBtn", mDoYabiaoBtn);
    parts.member("mEncourageBtn", mEncourageBtn);
    parts.member("mBar", mBar);
    parts.member("mBonusValueLabelTTF", mBonusValueLabelTTF);
    parts.member("mJieBiaoNumLabelTTF", mJieBiaoNumLabelTTF);
    parts.member("mPlayerGoldLabelTTF", mPlayerGoldLabelTTF);
    parts.member("mPlayerSilverLabelTTF", mPlayerSilverLabelTTF);
    parts.member("mPlayerYueliLabelTTF", mPlayerYueliLabelTTF);
    parts.member("mTimeLabelTTF", mTimeLabelTTF);
    parts.member("mYunBiaoNumLabelTTF", mYunBiaoNumLabelTTF);
    parts.member("mBiaoIsOnLayer", mBiaoIsOnLayer);
    parts.member("mMyselfBiaoLayer", mMyselfBiaoLayer);
    parts.child<engine::Menu>("mMyselfBiaoLayer", {kPanelMenu});
    parts.child<engine::Label>("mMyselfBiaoLayer", {kPanelName});
    parts.child<engine::Label>("mMyselfBiaoLayer", {kPanelSilver});
    parts.child<engine::Label>("mMyselfBiaoLayer", {kPanelYueli});
    parts.handler("onYaBiaoBtn", &BiaoLayer::onYaBiaoBtn);
    parts.handler("onCloseBtn", &BiaoLayer::onCloseBtn);
    parts.handler("onEncourageBtn", &BiaoLayer::onEncourageBtn);
    parts.handler("onFastBtn", &BiaoLayer::onFastBtn);
    parts.handler("onReturnMenu", &BiaoLayer::onReturnMenu);
    parts.timeline("out");
    parts.timeline("in");
}

void BiaoLayer::onEnter() {
    // The value is the caravan owner's player id, posted by a marker on the road.
    stage().observe(kDetail, [this](int64_t playerId) { jieBiao(playerId); });
    stage().observe(&BiaoLayer::onBack333, this);
    stage().observe(&BiaoLayer::onBack332, this);
    stage().observe(&BiaoLayer::onBack331, this);
    stage().observe(&BiaoLayer::onBack330, this);
    stage().observe(&BiaoLayer::onBack120, this);
    // Draws what the model holds already; if the queue is still empty, the reply to the scene's
    // request 330 draws again.
    initLayer();
    timers().every("refreshTime", 1.0f, [this](float elapsed) { refreshTime(elapsed); });
    // The timer's callback holds a bare pointer to this hall, so it must not outlive the hall's
    // time on stage.
    stage().onLeave([this] { timers().stop("refreshTime"); });
    if (auto* menu = mMyselfBiaoLayer ? mMyselfBiaoLayer->childByTag<engine::Menu>(kPanelMenu) : nullptr)
        menu->setTouchPriority(kPanelMenuPriority);
}

// Kept apart from initLayer so that a resource update can refresh the three amounts without
// touching the caravan or its bar.
void BiaoLayer::showResources() {
    const playerResource& resource = player().getPlayerResource();
    setText(mPlayerGoldLabelTTF, formatText("%d", resource.gold));
    setText(mPlayerSilverLabelTTF, std::to_string(resource.silver));
    setText(mPlayerYueliLabelTTF, formatText("%d", resource.yueli));
}

// Shows one of two states: with no own caravan the start button, otherwise the caravan's bonus,
// time and bar. It can be called repeatedly, as the replies do.
void BiaoLayer::initLayer() {
    showResources();
    setText(mYunBiaoNumLabelTTF, formatText("%d", usesLeft(escort::kEscortCounter)));
    setText(mJieBiaoNumLabelTTF, formatText("%d", usesLeft(escort::kRobCounter)));
    const playerBiaoQueue* own = entryOf(ownId());
    if (!own) {
        // Hiding this layer also quiets the timer, since refreshTime returns while it is not
        // visible.
        if (mBiaoIsOnLayer) mBiaoIsOnLayer->setVisible(false);
        if (mDoYabiaoBtn) mDoYabiaoBtn->setVisible(true);
        return;
    }
    if (mBiaoIsOnLayer) mBiaoIsOnLayer->setVisible(true);
    if (mDoYabiaoBtn) mDoYabiaoBtn->setVisible(false);
    setText(mBonusValueLabelTTF, formatText("+%d%%", own->encourage));
    setText(mTimeLabelTTF, TimeUtils::getTimeString(own->arriveTime));
    if (!mBar) return;
    if (!mProgress) {
        auto fill = pictureSprite("vip/jyt.png");
        // Without the picture the bar is left out; mProgress is still null then, so the next
        // redraw tries again.
        if (!fill) return;
        mProgress = engine::make<engine::ProgressTimer>(fill);
        mProgress->setType(engine::ProgressTimer::Type::Bar);
        mProgress->setAnchor({0, 0});
        mProgress->setPosition(0, 0);
        // Midpoint at the left edge and a change rate along x alone make the bar grow from left to
        // right at full height.
        mProgress->setMidpoint({0, 0});
        mProgress->setBarChangeRate({1, 0});
        mBar->addChild(mProgress);
    }
    const int64_t duration = tables::BaseBiao::sharedBaseBiao().getBaseBiaoById(own->biaoId).escortSeconds;
    const auto now = static_cast<int64_t>(gameclock::wallSeconds());
    const auto percent = static_cast<float>(escort::progressPercent(duration, own->arriveTime, now));
    // Ends the action of the last redraw first, so that it cannot write its old percentage over
    // the new one.
    mProgress->stopAllActions();
    mProgress->setPercentage(percent);
    // Start and end are the same value, so the action holds the bar still. The bar advances on the
    // next initLayer; the timer each second rewrites just the time label.
    mProgress->runAction(engine::progressFromTo(1.0f, percent, percent));
}

void BiaoLayer::refreshTime(float /*elapsed*/) {
    if (!mBiaoIsOnLayer || !mBiaoIsOnLayer->isVisible()) return;
    const playerBiaoQueue* own = entryOf(ownId());
    // The entry may have left the queue since the last redraw; the current server time then stands
    // in for the arrival.
    setText(mTimeLabelTTF, TimeUtils::getTimeString(own ? int64_t{own->arriveTime} : gameclock::serverNow()));
}

// An unknown player or a missing panel leaves the texts as they were. The cost uses the own
// player's income row, so the id should be the player's own.
void BiaoLayer::initMyselfBiaoLayer(uint32_t playerId) {
    const playerBiaoQueue* entry = entryOf(playerId);
    if (!entry || !mMyselfBiaoLayer) return;
    const tables::baseBiao& row = tables::BaseBiao::sharedBaseBiao().getBaseBiaoById(entry->biaoId);
    setText(mMyselfBiaoLayer->childByTag<engine::Label>(kPanelName), row.biaoName);
    const int cost = FormulaUtils::sendBiaoSilver(static_cast<uint32_t>(income().silverBase), row.sendSilverParam);
    // Amount 0 is the silver, amount 1 the yueli. The subtraction is done in 64 signed bits
    // because the amount is unsigned: 100 carried at a cost of 150 gives -50 in red and no wrap to
    // a huge number. Zero counts as green.
    const int64_t net = int64_t{escort::amountAt(entry->resourceNums, 0)} - cost;
    if (auto* silver = mMyselfBiaoLayer->childByTag<engine::Label>(kPanelSilver)) {
        silver->setString(formatText("%d", net));
        silver->setColor(net >= 0 ? engine::Color{0, 255, 0, 255} : engine::Color{255, 0, 0, 255});
    }
    if (auto* yueli = mMyselfBiaoLayer->childByTag<engine::Label>(kPanelYueli)) {
        yueli->setString(formatText("%d", escort::amountAt(entry->resourceNums, 1)));
        yueli->setColor({0, 255, 0, 255});
    }
}

// The event carries 64 bits, while player ids have 32, so the value is narrowed before it is
// compared. The own panel is filled before its timeline starts.
void BiaoLayer::jieBiao(int64_t playerId) {
    const auto id = static_cast<uint32_t>(playerId);
    if (id == ownId()) {
        initMyselfBiaoLayer(id);
        run("out");
        return;
    }
    // The confirmation starts to observe kOpenEvent when it enters, so it has to be added to the
    // hall before the event is posted, or nobody would fill it.
    if (!JieBiaoLayer::createSelf(this, true)) return;
    engine::post(JieBiaoLayer::kOpenEvent, playerId);
}

void BiaoLayer::onYaBiaoBtn(engine::Node*) {
    // The tag is how onBack331 finds the dialog again.
    if (auto dialog = YaBiaoLayer::createSelf(nullptr, false)) addChild(dialog, 0, YaBiaoLayer::kTag);
    escort::guideStep("2");
}

// Closes the own-caravan panel; leaving the hall is onReturnMenu's part.
void BiaoLayer::onCloseBtn(engine::Node*) {
    run("in");
}

void BiaoLayer::onEncourageBtn(engine::Node*) {
    buttonSound();
    const playerBiaoQueue* own = entryOf(ownId());
    // At the cap the player gets a tip and no request is sent.
    if (own && own->encourage == escort::kEncourageCap) return toast(_("encouragenumtip"));
    sendRequest(CCmd332{});
}

// A refused request is told by the common error handling; its reply then celebrates nothing, but the hall still
// redraws from the model.
void BiaoLayer::onBack332(const SCmd332&) {
    if (!refusedSinceRequest()) toast(_("encourage_tip"));
    if (const playerBiaoQueue* own = entryOf(ownId()))
        setText(mBonusValueLabelTTF, formatText("+%d%%", own->encourage));
}

void BiaoLayer::onFastBtn(engine::Node*) {
    buttonSound();
    auto box = MessageBoxLayer::createSelf(this, true);
    if (!box) return;
    box->setTypeAndString(MessageBoxLayer::kTwoButtons, "");
    box->setCodeAndId(1015, 0);
    box->addBodyTip(_("faster_tip"), kFastTipWidth);
    // This method sends nothing itself. The mark is set now so that onBack333 can tell a refusal
    // that came after the box was opened from an earlier one.
    noteRequest();
}

void BiaoLayer::onBack333(const SCmd333&) {
    if (!refusedSinceRequest()) toast(_("biaoisover"));
    // Runs after a refusal too. Once the own caravan has left the queue, this brings the start
    // button back.
    initLayer();
}

void BiaoLayer::onBack331(const SCmd331&) {
    // The player may have closed the dialog before the reply came; the cast then gives null and
    // the hall is still redrawn.
    if (auto* dialog = dynamic_cast<YaBiaoLayer*>(childByTag(YaBiaoLayer::kTag))) dialog->run("in");
    initLayer();
}

void BiaoLayer::onBack120(const SCmd120&) {
    showResources();
}

void BiaoLayer::onReturnMenu(engine::Node*) {
    buttonSound();
    SceneManager::sharedSceneManager().runScene(scene_id::kHome, true);
}

// ---- the scene ----

engine::Ref<BiaoScene> BiaoScene::create() {
    return createScene<BiaoScene>(kSceneId);
}

// The scene's child list keeps the hall alive and mHall just watches it. If the layout fails to
// load, init still succeeds and hall() is null.
bool BiaoScene::init() {
    BaseScene::init();
    auto hall = BiaoLayer::createSelf(this, true);
    mHall = hall.get();
    return true;
}

void BiaoScene::onEnter() {
    BaseScene::onEnter();
    // The queue is requested when the model holds no caravan at all; otherwise the hall is drawn
    // from what is there.
    if (player().getPlayerBiaoQueueMap().empty()) CCmd330{}.execute();
}
