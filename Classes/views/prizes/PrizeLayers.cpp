/*
 * Runs three popups that show what the player has earned and send the request to collect it. The
 * offline and online popups draw from the player model and close in two steps: "in" is played, and
 * a separate handler, onBackIn or onRemove, takes the node away. The practice popup gets its
 * figures through setters, which must be called before initLayer prints them and starts the
 * one-second count. Its timer stops when the popup leaves the stage.
 */
#include "views/prizes/PrizeLayers.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/controls/Menu.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/RubyNode.h"
#include "views/prizes/PrizeRules.h"

namespace {

constexpr engine::Scale9Sprite::Insets kRewardInsets{8, 8, 8, 8};
constexpr char kPracticeTimer[] = "practice";

// A label that the layout did not bind is skipped, so callers can pass their members unchecked.
void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

// Read from the model at each call, so a level gained while the practice popup is open counts from
// the next tick.
uint16_t roleLevel() {
    return Player::sharedPlayer()->getPlayerRole().roleLevel;
}

}  // namespace

// Offline rewards.

engine::Ref<OfflinePrizeLayer> OfflinePrizeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<OfflinePrizeLayer>("OfflinePrizeLayer.ccbi", parent, add);
}

void OfflinePrizeLayer::parts(LayoutParts& parts) {
    parts.member("mNode", mNode);
    parts.member("mFrame", mFrame);
    parts.handler("onEnterBtn", &OfflinePrizeLayer::onEnterBtn);
    parts.handler("onCloseMenu", &OfflinePrizeLayer::onCloseMenu);
    parts.handler("onBackIn", &OfflinePrizeLayer::onBackIn);
    parts.timeline("in");
}

void OfflinePrizeLayer::onEnter() {
    stage().observe(&OfflinePrizeLayer::onBack450, this);
    // Gives null when mNode or the tagged control is missing, so the list handed to modal can hold
    // nulls.
    auto control = [this](int tag) { return mNode ? mNode->childByTag<engine::TouchNode>(tag) : nullptr; };
    stage().modal(kTouchPriority, {control(kCloseTag), control(1), control(2), control(3)});
}

// Takes its own copy of the model's list, so the places on screen and the ids that onEnterBtn
// claims stay in agreement until the next redraw.
void OfflinePrizeLayer::initPrize() {
    mRewards = Player::sharedPlayer()->getPlayerReward();
    if (!mNode) return;
    for (int place = 1; place <= kShown; ++place) {
        auto* button = mNode->childByTag<engine::ControlButton>(place);
        // Labels follow the buttons by kShown: button 2 goes with label 5.
        auto* name = mNode->childByTag<engine::Label>(place + kShown);
        const bool shown = place <= static_cast<int>(mRewards.size());
        if (button) button->setVisible(shown);
        if (name) name->setVisible(shown);
        // Places past the end of the list stop here, before mRewards is indexed: with two rewards,
        // place 3 is hidden and mRewards[2] is not touched.
        if (!shown) continue;
        const auto& row = tables::BaseReward::sharedBaseReward().getBaseRewardById(mRewards[place - 1].rewardId);
        const std::string picture = BaseDataUtils::getRewardIconByNo(row.iconNo);
        if (button) {
            // Both states get the same picture, each through a sprite of its own. They are set
            // again on each redraw, because a claim moves the later rewards to other buttons.
            for (auto state : {engine::ControlButton::Normal, engine::ControlButton::Highlighted})
                button->setBackgroundFor(state, engine::Scale9Sprite::create(picture, kRewardInsets));
        }
        setText(name, row.rewardText);
    }
}

void OfflinePrizeLayer::onEnterBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (!sender) return;
    const int place = sender->tag();
    // Places count from 1 and the list from 0. A press on a place that the current list doesn't
    // fill sends nothing.
    if (place < 1 || place > static_cast<int>(mRewards.size())) return;
    mPressed = place;
    CCmd451 claim;
    // playerRewardId names the kept reward to claim, while rewardId, used in initPrize, picks the
    // table row that describes it. The popup doesn't change here; it is redrawn when onBack450
    // runs.
    claim.playerRewardId = mRewards[place - 1].playerRewardId;
    claim.execute();
}

// The message itself is not read: the list comes from the model, which must already hold the new
// state. With four rewards and one claimed, the remaining three fill the places; with none left
// the popup closes itself.
void OfflinePrizeLayer::onBack450(const SCmd450&) {
    initPrize();
    if (Player::sharedPlayer()->getPlayerReward().empty()) run("in");
}

void OfflinePrizeLayer::onCloseMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    run("in");
}

void OfflinePrizeLayer::onBackIn(engine::Node*) {
    removeFromParent(true);
}

// The online prize.

engine::Ref<OnlinePrizeLayer> OnlinePrizeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<OnlinePrizeLayer>("OnlinePrizeLayer.ccbi", parent, add);
}

void OnlinePrizeLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.handler("onConfirmMenu", &OnlinePrizeLayer::onConfirmMenu);
    parts.handler("onCloseMenu", &OnlinePrizeLayer::onCloseMenu);
    parts.handler("onRemove", &OnlinePrizeLayer::onRemove);
    parts.timeline("in");
}

void OnlinePrizeLayer::onEnter() {
    stage().modal(kTouchPriority, {mMenu.get()});
    initLayer();
}

void OnlinePrizeLayer::initLayer() {
    // The list holds the prize id, the seconds required and the starting time, in that order.
    // Entries that are absent count as 0.
    const auto& online = Player::sharedPlayer()->getOnlinePrize();
    const uint32_t prizeId = online.size() > 0 ? online[0] : 0;
    const int64_t required = online.size() > 1 ? online[1] : 0;
    const int64_t since = online.size() > 2 ? online[2] : 0;
    // With 600 seconds required from time 1000, the prize is claimable at 1600 but not at 1599.
    // Signed 64-bit arithmetic makes a start later than now a negative span instead of a huge one.
    // The result stands until initLayer runs again.
    mClaimable = !online.empty() && int64_t{model::nowSeconds()} - since >= required;

    engine::Node* icons = childByTag(kIconsTag);
    if (!icons) return;
    if (engine::Node* buttons = icons->childByTag(kButtonsTag)) {
        if (auto* confirm = buttons->childByTag<engine::MenuItem>(kConfirmTag)) confirm->setEnabled(mClaimable);
    }
    std::vector<prizes::PrizeEntry> entries;
    // Prize id 0 means no prize: the table isn't asked and the empty list hides the icons. The
    // `false` takes just the first prop of the prize.
    if (prizeId != 0)
        entries = prizes::prizeEntries(
            tables::BaseOnlinePrize::sharedBaseOnlinePrize().getBaseOnlinePrizeById(prizeId).prize, false);
    // The icons show the prize's first three members; a prize with more shows what fits.
    for (int place = 1; place <= kIcons; ++place) {
        auto* icon = icons->childByTag<RubyNode>(place);
        if (!icon) continue;
        const bool shown = place <= static_cast<int>(entries.size());
        icon->setVisible(shown);
        if (!shown) continue;
        icon->run("normal_add_bg");
        const prizes::PrizeEntry& entry = entries[place - 1];
        // An empty letter marks a prop, which is shown by its id with the table's count.
        if (entry.letter.empty()) {
            icon->initData(entry.propId, static_cast<uint32_t>(std::max<int64_t>(entry.count, 0)));
            setText(icon->getRubyNumLabelTTF(), formatText("%d", entry.count));
            continue;
        }
        // Negative counts become 0 before the cast, since -1 would turn into 4294967295.
        const auto value = static_cast<uint32_t>(std::max<int64_t>(entry.count, 0));
        int64_t amount = entry.count;
        // For "m" and "y" the table's count is an input to a formula that also takes the role
        // level; other letters show the count as it stands.
        if (entry.letter == "m") amount = FormulaUtils::getOnlinePrizeSilver(value, roleLevel());
        if (entry.letter == "y") amount = FormulaUtils::getOnlinePrizeYueli(value, roleLevel());
        icon->initData(entry.letter, static_cast<uint32_t>(std::max<int64_t>(amount, 0)));
        setText(icon->getRubyNameLabelTTF(), _(entry.letter));
        setText(icon->getRubyNumLabelTTF(), formatText("%d", amount));
    }
}

void OnlinePrizeLayer::onConfirmMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    run("in");
    // initLayer disables the confirm item while the prize isn't due. This check also covers a
    // layout in which that item was not found by its tag.
    if (mClaimable) CCmd461{}.execute();
}

void OnlinePrizeLayer::onCloseMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    run("in");
}

void OnlinePrizeLayer::onRemove(engine::Node*) {
    removeFromParent(true);
}

// Practice.

engine::Ref<PracticeLayer> PracticeLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PracticeLayer>("PracticeLayer.ccbi", parent, add);
}

void PracticeLayer::parts(LayoutParts& parts) {
    parts.member("mExp", mExpLabel);
    parts.member("mRoleLevel", mRoleLevel);
    parts.member("mTimeFull", mTimeFull);
    parts.member("mTimeUsed", mTimeUsed);
}

void PracticeLayer::onEnter() {
    stage().touches(this, kTouchPriority, true);
    stage().onLeave([this] { timers().stop(kPracticeTimer); });
}

// Shows the experience that was set from outside; one second later updateTime replaces it with the
// formula's figure.
void PracticeLayer::initLayer() {
    setText(mTimeUsed, prizes::practiceTimeText(mExpTime));
    setText(mRoleLevel, formatText("%d", roleLevel()));
    setText(mExpLabel, formatText("%d", mExp));
    timers().every(kPracticeTimer, 1, [this] { updateTime(1); });
}

void PracticeLayer::updateTime(float) {
    // Stops at the largest value instead of wrapping to 0, which would restart the count.
    if (mExpTime < UINT32_MAX) ++mExpTime;
    // A negative expBase becomes 0 before the cast to unsigned.
    const auto base = static_cast<uint32_t>(
        std::max(tables::BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(roleLevel()).expBase, 0));
    // mExpTime itself runs on past the cap; the text and the experience use the capped value. At
    // 28801 seconds both still count 28800.
    const uint32_t counted = std::min(mExpTime, prizes::kPracticeCap);
    setText(mTimeUsed, prizes::practiceTimeText(counted));
    setText(mExpLabel, formatText("%d", FormulaUtils::getOfflineExp(base, counted)));
}

// The popup goes at once, without waiting for an answer to the request.
void PracticeLayer::onTouchEnded(const engine::Touch&) {
    CCmd117{}.execute();
    removeFromParent(true);
}
