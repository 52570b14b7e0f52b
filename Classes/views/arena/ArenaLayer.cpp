/*
 * Runs the arena's main screen. On entering it subscribes to the server's messages, shows what
 * Player already knows and asks for the ladder; the reply fills the opponents, gives the own rank
 * and enables the prize button. The prize text follows SCmd281 and the player's rewards: either a
 * countdown or the ready text. The history and the rank list are requested by their buttons and
 * open when the reply arrives, while the official-rank popup opens at once. The rank taken from
 * the ladder also decides what the prize panel lists, and a touch blocker is registered while that
 * panel is open.
 */
#include "views/arena/ArenaLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/alert/Alert.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "views/arena/ArenaHistoryLayer.h"
#include "views/arena/ArenaPlayerNode.h"
#include "views/arena/ArenaRankListLayer.h"
#include "views/arena/ArenaRules.h"
#include "views/arena/GuanZhiLayer.h"
#include "views/components/Navigation.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr engine::Color kReadyColour{0, 255, 0};
constexpr int kVipPrizeFactor = 15;
// One name for starting and stopping, so that whoever stops the countdown stops the one that runs.
constexpr char kCountdownTimer[] = "arenaPrizeCountdown";

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

}  // namespace

engine::Ref<ArenaLayer> ArenaLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ArenaLayer>("ArenaLayer.ccbi", parent, add);
}

void ArenaLayer::parts(LayoutParts& parts) {
    parts.member("mCurRankLabelTTF", mCurRankLabelTTF);
    parts.member("mArenaTimesLabelTTF", mArenaTimesLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mKnownValueLabelTTF", mKnownValueLabelTTF);
    parts.member("mGetPrizeTimeLabelTTF", mGetPrizeTimeLabelTTF);
    parts.member("mGetPrizeMenuItem", mGetPrizeMenuItem);
    parts.handler("addArenaTimes", &ArenaLayer::addArenaTimes);
    parts.handler("arenaHistory", &ArenaLayer::arenaHistory);
    parts.handler("arenaRankList", &ArenaLayer::arenaRankList);
    parts.handler("back", &ArenaLayer::back);
    parts.handler("onCloseMenu", &ArenaLayer::onCloseMenu);
    parts.handler("prize", &ArenaLayer::prize);
    parts.handler("upGuanzhi", &ArenaLayer::upGuanzhi);
    parts.timeline("out");
    parts.timeline("in");
}

void ArenaLayer::onEnter() {
    // The observers are in place before the ladder is requested below, so its reply can't arrive
    // unheard.
    stage().observe(&ArenaLayer::onBack120, this);
    stage().observe(&ArenaLayer::onBack270, this);
    stage().observe(&ArenaLayer::onBack271, this);
    stage().observe(&ArenaLayer::onBack280, this);
    stage().observe(&ArenaLayer::onBack281, this);
    stage().observe(&ArenaLayer::onBack380, this);
    // The dispatcher is given the address of mBlocker, a member of this layer, so it must be taken
    // out before the layer goes. If the panel is closed this does nothing.
    stage().onLeave([this] { setModal(false); });

    showPlayer();
    CCmd270{}.execute();

    if (engine::Node* panel = childByTag(kPrizePanelTag))
        if (auto* menu = panel->childByTag<engine::Menu>(kPrizeMenuTag)) menu->setTouchPriority(kPrizeMenuPriority);
    if (engine::Node* panel = childByTag(kButtonPanelTag))
        if (auto* menu = panel->childByTag<engine::Menu>(kButtonMenuTag)) menu->setTouchPriority(kButtonMenuPriority);
    // The prize can be asked for once the rank is known.
    if (mGetPrizeMenuItem) mGetPrizeMenuItem->setEnabled(false);
}

void ArenaLayer::showPlayer() {
    Player& player = *Player::sharedPlayer();
    showChallenges();
    if (mNameLabelTTF)
        mNameLabelTTF->setString(
            tables::BaseHonor::sharedBaseHonor().getBaseHonorById(player.getPlayerRole().honorId).honorName);
    showPrestige(player.getPlayerResource().prestige);
}

void ArenaLayer::showChallenges() {
    if (!mArenaTimesLabelTTF) return;
    // No value means that the counter is not known, which is shown as its own text and not as 0.
    const std::optional<int> left = arena::challengesLeft(Player::sharedPlayer()->getPlayerCdNumMap());
    mArenaTimesLabelTTF->setString(left ? std::to_string(*left) : _("arenaTimesUnknown"));
}

void ArenaLayer::showPrestige(uint32_t prestige) {
    if (mKnownValueLabelTTF) mKnownValueLabelTTF->setString(std::to_string(prestige));
}

// The rank stands in two places, on the screen itself and in the prize panel, and both are changed
// together.
void ArenaLayer::setRankText(uint32_t rank) {
    if (mCurRankLabelTTF) mCurRankLabelTTF->setString(std::to_string(rank));
    if (engine::Node* panel = childByTag(kPrizePanelTag))
        if (auto* label = panel->childByTag<engine::Label>(kPrizeRankTag)) label->setString(std::to_string(rank));
}

// Entries go to the opponent nodes in the order received, the player's own entry included. With
// three entries, the nodes from kFirstOpponentTag to kFirstOpponentTag + 2 are filled and the
// later ones up to kLastOpponentTag are hidden. If the player is not among the entries, mArenaRank
// keeps its earlier value.
void ArenaLayer::onBack270(const SCmd270& message) {
    const uint32_t self = Player::sharedPlayer()->getPlayerRole().playerId;
    engine::Node* holder = childByTag(kOpponentsTag);
    int tag = kFirstOpponentTag;
    for (const playerArena& entry : message.playerArenaRow) {
        // Checked before the node is looked up, so the own rank is taken even when this entry
        // finds no place. Entries after the first one without a place are not looked at.
        if (entry.playerId == self) {
            setRankText(entry.rank);
            mArenaRank = entry.rank;
        }
        auto* node = holder ? holder->childByTag<ArenaPlayerNode>(tag) : nullptr;
        if (!node) break;
        node->initWithArenaInfo(entry);
        node->setVisible(true);
        ++tag;
    }
    for (; holder && tag <= kLastOpponentTag; ++tag)
        if (engine::Node* node = holder->childByTag(tag)) node->setVisible(false);
    if (mGetPrizeMenuItem) mGetPrizeMenuItem->setEnabled(true);
}

// Finds the first waiting reward whose table row is of the arena kind, or null when there is none.
// The result is the address of an entry and not a copy, so use it at once and don't hold it across
// messages.
const playerReward* ArenaLayer::arenaReward() const {
    auto& rewards = tables::BaseReward::sharedBaseReward();
    for (const playerReward& reward : Player::sharedPlayer()->getPlayerReward()) {
        if (rewards.getBaseRewardById(reward.rewardId).rewardTypeId == kArenaRewardKind) return &reward;
    }
    return nullptr;
}

void ArenaLayer::showReady() {
    if (!mGetPrizeTimeLabelTTF) return;
    mGetPrizeTimeLabelTTF->setString(_("readyForPrize"));
    mGetPrizeTimeLabelTTF->setColor(kReadyColour);
}

void ArenaLayer::onBack281(const SCmd281& message) {
    // A countdown from an earlier message would go on writing to the label, even over the ready
    // text, so it is stopped before anything else is decided.
    timers().stop(kCountdownTimer);
    if (arenaReward()) return showReady();
    // Takes back the green that showReady may have left on the label.
    if (mGetPrizeTimeLabelTTF) mGetPrizeTimeLabelTTF->setColor(engine::kWhite);
    mCountdown = Countdown(message.prizeRestTime);
    // A step of zero seconds writes the text now instead of on the next frame. The timer is
    // started only when there is time left.
    tick(0);
    if (!mCountdown.ready()) timers().everyFrame(kCountdownTimer, [this](float seconds) { tick(seconds); });
}

void ArenaLayer::tick(float seconds) {
    if (mCountdown.tick(seconds)) {
        timers().stop(kCountdownTimer);
        return showReady();
    }
    if (mGetPrizeTimeLabelTTF) mGetPrizeTimeLabelTTF->setString(mCountdown.text());
}

void ArenaLayer::setModal(bool modal) {
    // Several paths close the panel, and leaving does so again. This check lets the blocker be
    // added once and removed once, however often the same state is asked for.
    if (modal == mModal) return;
    mModal = modal;
    if (modal) {
        engine::touchDispatcher().add(&mBlocker, kModalPriority, true);
    } else {
        engine::touchDispatcher().remove(&mBlocker);
    }
}

// One button with three results: a waiting arena reward is claimed, else an open panel is closed,
// else the panel is opened with the prize for the current rank.
void ArenaLayer::prize(engine::Node*) {
    buttonSound();
    if (const playerReward* reward = arenaReward()) {
        CCmd451 request;
        request.playerRewardId = reward->playerRewardId;
        request.execute();
        return;
    }
    engine::Node* panel = childByTag(kPrizePanelTag);
    // Only a panel at full width counts as open. A press while it is narrower plays "out" again,
    // and the repeated setModal(true) changes nothing.
    if (panel && panel->isVisible() && panel->scaleX() >= 1.0f) {
        run("in");
        setModal(false);
        return;
    }
    setModal(true);
    run("out");
    initTip();
}

// Fills the panel's label pairs, tagged 1 and 2, 3 and 4, 5 and 6: the odd tag is the name, the
// even one the amount. A prize of two kinds fills tags 1 to 4 and leaves child at 5, so the last
// loop hides 5 and 6. A rank without a prize hides all six.
void ArenaLayer::initTip() {
    engine::Node* panel = childByTag(kPrizePanelTag);
    if (!panel) return;
    Player& player = *Player::sharedPlayer();
    const playerRole& role = player.getPlayerRole();
    const std::optional<uint32_t> prizeId =
        arena::prizeIdForRank(tables::BaseArenaPrize::sharedBaseArenaPrize().getBaseArenaPrize(), mArenaRank);
    int child = 1;
    if (prizeId) {
        const Json::Value& prize = tables::BaseReward::sharedBaseReward().getBaseRewardById(*prizeId).prize;
        const int factor = tables::BaseVipFun::sharedBaseVipFun().getValueByVipLevel(kVipPrizeFactor, role.vipLevel);
        // The panel has three pairs; a prize of more kinds shows its first three rather than writing over the
        // rank label and whatever follows it.
        for (auto member = prize.begin(); prize.isObject() && member != prize.end() && child < 2 * arena::kPrizePairs;
             ++member, child += 2) {
            auto* name = panel->childByTag<engine::Label>(child);
            auto* amount = panel->childByTag<engine::Label>(child + 1);
            // The loop header still moves on by two, so a missing pair loses its own kind but
            // doesn't shift the others.
            if (!name || !amount) continue;
            // Amounts are whole and not negative; anything else in the row counts as nothing.
            const auto base =
                member->isNumeric() && member->asDouble() >= 0 ? static_cast<uint32_t>(member->asDouble()) : 0u;
            // The member's name in the prize object doubles as the key of its text in the
            // catalogue.
            name->setString(_(member.name()));
            name->setVisible(true);
            // A negative factor counts as 0; cast directly, -1 would become 4294967295.
            amount->setString(std::to_string(
                FormulaUtils::getArenaPrize(base, role.roleLevel, static_cast<uint32_t>(std::max(0, factor)))));
            amount->setVisible(true);
        }
    }
    // Labels that an earlier prize made visible would otherwise keep its names and amounts.
    for (; child <= 2 * arena::kPrizePairs; ++child)
        if (engine::Node* label = panel->childByTag(child)) label->setVisible(false);
}

void ArenaLayer::onCloseMenu(engine::Node*) {
    buttonSound();
    run("in");
    setModal(false);
}

void ArenaLayer::addArenaTimes(engine::Node*) {
    buttonSound();
    screens().open("goldBuy", {.id = kChallengeProp, .parent = this, .point = engine::Vec2{160, 240}});
}

void ArenaLayer::arenaHistory(engine::Node*) {
    buttonSound();
    CCmd271{}.execute();
}

void ArenaLayer::onBack271(const SCmd271& message) {
    // The popup is added first and filled afterwards; it keeps the records and shows them again
    // once its places have entered.
    if (auto history = ArenaHistoryLayer::createSelf(this, true)) history->initData(message.arenaRecordRow);
}

void ArenaLayer::arenaRankList(engine::Node*) {
    buttonSound();
    CCmd380{}.execute();
}

void ArenaLayer::onBack380(const SCmd380& message) {
    ArenaRankListLayer::createSelf(this, message.playerRankArenaRow, true);
}

void ArenaLayer::upGuanzhi(engine::Node*) {
    buttonSound();
    GuanZhiLayer::createSelf(this, true);
}

void ArenaLayer::back(engine::Node*) {
    buttonSound();
    goBack();
}

void ArenaLayer::onBack120(const SCmd120& message) {
    // Uses the prestige in the message and does not read Player, so the label is right whether or
    // not Player has been updated yet.
    showPrestige(message.playerPrestige);
}

void ArenaLayer::onBack280(const SCmd280&) {
    engine::alert(" successed~~ ", "ok");
}

// The scene.

ArenaScene::ArenaScene() {
    setSceneID(kSceneId);
}

engine::Ref<ArenaScene> ArenaScene::create() {
    return createScene<ArenaScene>(kSceneId);
}

bool ArenaScene::init() {
    BaseScene::init();
    // The scene counts as failed when its only layer can't be loaded, instead of coming up blank.
    return ArenaLayer::createSelf(this, true) != nullptr;
}
