/*
 * Shows the work hall: the slots with the beauties the player holds, the efficiency they add up
 * to, and the one work that can be started, cancelled or collected. The three reset methods redraw
 * these parts from the shared `Player`, and a timer per frame drives the countdown while a work
 * runs. The buttons send commands without changing the work's display; that happens when the
 * answers arrive in the `onBack` methods. `mWork` and `mEfficiency` carry results from the resets
 * to the countdown and to the start panel.
 */
#include "views/work/WorkLayer.h"

#include <cstdlib>
#include <vector>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Control.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/RubyNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/ScreenRegistry.h"
#include "views/work/WorkGuide.h"
#include "views/work/WorkPropLayer.h"
#include "views/work/WorkRules.h"

namespace work {

// Text that does not begin with a number gives 0, so a count read this way then means none.
int constant(const char* key) {
    return std::atoi(GameConfig::sharedGameConfig().constantForKey(key).c_str());
}

}  // namespace work

namespace {

// One key for starting and stopping, so any method can end the countdown without holding a handle
// to it.
constexpr char kUpdate[] = "workUpdate";
// Used on two levels: the icon node in `mOwenNode` has this tag, and so has the picture inside it.
// The candid mark, tag 0, is the picture's sibling.
constexpr int kIconTag = 1;
constexpr int kCandidMarkTag = 0;
constexpr int kNameTag = 2;
constexpr int kEfficiencyTag = 3;
constexpr uint8_t kFadeHigh = 255;
constexpr uint8_t kFadeLow = 122;

Player& player() {
    return *Player::sharedPlayer();
}

int candidBeauty() {
    return work::constant("BEATY_FUN_TOUPAI_BEATY_ID");
}

const tables::baseBeauty& beautyRow(uint8_t beautyId) {
    return tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(beautyId);
}

}  // namespace

// A slot.

engine::Ref<WorkPlayerBeatyInfoNode> WorkPlayerBeatyInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorkPlayerBeatyInfoNode>("WorkPlayerBeatyInfoNode.ccbi", parent, add);
}

void WorkPlayerBeatyInfoNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mNoneNode", mNoneNode);
    parts.member("mOwenNode", mOwenNode);
    parts.member("mLevelNode", mLevelNode);
    parts.handler("select", &WorkPlayerBeatyInfoNode::select);
    parts.child<engine::Sprite>("mOwenNode", {kIconTag, kIconTag});
    parts.child<engine::Sprite>("mOwenNode", {kIconTag, kCandidMarkTag});
    parts.child<engine::Label>("mOwenNode", {kNameTag});
    parts.child<engine::Label>("mOwenNode", {kEfficiencyTag});
    parts.child<engine::Label>("", {kLevelTag, kLevelLabelTag});
}

// Shows one of the three nodes for the state and hides the other two. `level` matters for a locked
// slot alone; the other states return before it is read.
void WorkPlayerBeatyInfoNode::initData(int state, int level) {
    mState = state;
    if (mOwenNode) mOwenNode->setVisible(state == kOccupied);
    if (mNoneNode) mNoneNode->setVisible(state == kOpen);
    // Only a locked slot shows its lock.
    if (mLevelNode) mLevelNode->setVisible(state == kLocked);
    // A card may have shown the candid beauty before, so the mark is taken off here;
    // `initTouPaiData` puts it back.
    if (state == kOccupied && mOwenNode)
        if (engine::Node* icon = mOwenNode->childByTag(kIconTag))
            if (engine::Node* mark = icon->childByTag(kCandidMarkTag)) mark->setVisible(false);
    if (state != kLocked) return;
    engine::Node* holder = childByTag(kLevelTag);
    // The layout's text is the format: once filled, later calls find no "%d" and leave it.
    if (auto* label = holder ? holder->childByTag<engine::Label>(kLevelLabelTag) : nullptr)
        label->setString(formatText(label->string(), level));
}

// Fills the card for a caught beauty. The name shown is her owner's, not her own.
void WorkPlayerBeatyInfoNode::initData(const playerBeautyRelation& relation) {
    initData(kOccupied, 0);
    mRelation = relation;
    const tables::baseBeauty& row = beautyRow(relation.beautyId);
    if (!mOwenNode) return;
    if (auto* name = mOwenNode->childByTag<engine::Label>(kNameTag)) name->setString(relation.ownerName);
    // The beauty's own share and the position's share stay apart in the text: 30 and 5 give
    // "(30+5)%", where "%%" prints the one percent sign.
    if (auto* rate = mOwenNode->childByTag<engine::Label>(kEfficiencyTag))
        rate->setString(formatText("(%d+%d)%%", row.workEfficacy, FormulaUtils::getPositionWorkEfficacy()));
    if (engine::Node* icon = mOwenNode->childByTag(kIconTag))
        if (auto* sprite = icon->childByTag<engine::Sprite>(kIconTag))
            showPicture(*sprite, BaseDataUtils::getBeautySIconNameByNo(row.imageNo));
}

// The ordinary fill has to run first: it writes the owner's name and hides the mark, and both are
// then replaced here.
void WorkPlayerBeatyInfoNode::initTouPaiData(const playerBeautyRelation& relation) {
    initData(relation);
    if (!mOwenNode) return;
    if (auto* name = mOwenNode->childByTag<engine::Label>(kNameTag))
        name->setString(beautyRow(relation.beautyId).beautyName);
    if (engine::Node* icon = mOwenNode->childByTag(kIconTag))
        if (engine::Node* mark = icon->childByTag(kCandidMarkTag)) mark->setVisible(true);
}

void WorkPlayerBeatyInfoNode::select(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Occupied and locked slots make the sound but open nothing.
    if (mState != kOpen) return;
    screens().open("beautyCatch", {.parent = engine::director().runningScene()});
}

// The hall.

engine::Ref<WorkLayer> WorkLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorkLayer>("WorkLayer.ccbi", parent, add);
}

void WorkLayer::parts(LayoutParts& parts) {
    parts.member("mMakedRubyNode", mMakedRubyNode);
    parts.member("mButton", mButton);
    parts.member("mStateLabelTTF", mStateLabelTTF);
    parts.member("mTipLabelTTF", mTipLabelTTF);
    parts.member("mXiaolvLabelTTF", mXiaolvLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mCancelMenuItem", mCancelMenuItem);
    parts.member("mCreateMenuItem", mCreateMenuItem);
    parts.member("mGetMenuItem", mGetMenuItem);
    parts.member("mCatchBeatyNode", mCatchBeatyNode);
    parts.member("mCreateNode", mCreateNode);
    parts.member("mHelpNode", mHelpNode);
    parts.handler("cancel", &WorkLayer::cancel);
    parts.handler("created", &WorkLayer::created);
    parts.handler("getMaked", &WorkLayer::getMaked);
    parts.handler("help", &WorkLayer::help);
    parts.handler("helpclose", &WorkLayer::helpclose);
    parts.handler("onHelpBtn", &WorkLayer::onHelpBtn);
}

void WorkLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // A larger touch area for the three buttons of the work.
    if (mGetMenuItem) {
        // Read before the loop, because the loop resizes this very button. All three buttons take
        // twice its size, so 100 by 40 becomes 200 by 80 for each, whatever their own sizes were.
        const engine::Size size = mGetMenuItem->contentSize();
        const engine::Size doubled{size.width * 2, size.height * 2};
        for (engine::MenuItem* item : {mGetMenuItem.get(), mCreateMenuItem.get(), mCancelMenuItem.get()})
            if (item) item->setContentSize(doubled);
    }
    // Fills the whole hall from the model; the start panel relies on the efficiency computed here
    // or by a later `onBack510`.
    resetXiaolv();
    resetBeatyNode();
    resetCreateNode();
}

void WorkLayer::onEnter() {
    stage().observe(&WorkLayer::onBack490, this);
    stage().observe(&WorkLayer::onBack491, this);
    stage().observe(&WorkLayer::onBack492, this);
    stage().observe(&WorkLayer::onBack493, this);
    // These two are observed by name and without their content, as `onBack510` reads the player's
    // model instead.
    stage().observe(SCmd510::kNotification, [this] { onBack510(); });
    stage().observe(SCmd517::kNotification, [this] { onBack510(); });
    // Stops the frame calls while the hall is off the stage; the buttons keep their state, and the
    // check below reads it.
    stage().onLeave([this] { timers().stop(kUpdate); });
    // The countdown goes on where it was when the hall comes back on the stage.
    if (mGetMenuItem && !mGetMenuItem->isVisible() && mCancelMenuItem && mCancelMenuItem->isVisible())
        timers().everyFrame(kUpdate, [this](float) { update(); });
}

// Null when the layout lacks the slot or the whole grid; tags count from 1.
WorkPlayerBeatyInfoNode* WorkLayer::slot(int tag) const {
    return mCatchBeatyNode ? mCatchBeatyNode->childByTag<WorkPlayerBeatyInfoNode>(tag) : nullptr;
}

void WorkLayer::resetXiaolv() {
    // The rules get the table through a function, so they see just the beauty's id and her work
    // share. The result is kept as well as shown, because `created` hands it to the start panel.
    mEfficiency = work::efficiency(
        player().getPlayerBeautyRelationMap(), player().getPlayerRole().playerId, static_cast<uint32_t>(candidBeauty()),
        [](uint8_t beautyId) {
            const tables::baseBeauty& row = beautyRow(beautyId);
            return work::BeautyWork{row.beautyId, int{row.workEfficacy}};
        },
        FormulaUtils::getBaseWorkEfficacy(), FormulaUtils::getPositionWorkEfficacy());
    if (mXiaolvLabelTTF) mXiaolvLabelTTF->setString(formatText("%d%%", mEfficiency));
}

void WorkLayer::resetBeatyNode() {
    // The opening levels stand under numbered keys: a count of 2 reads `BEATY_CATCH_OPEN_LEVEL1`
    // and `BEATY_CATCH_OPEN_LEVEL2`, in that order. A count of 0 leaves the list empty.
    std::vector<int> levels;
    for (int j = 1; j <= work::constant("BEATY_CATCH_OPEN_LEVEL_COUNT"); ++j)
        levels.push_back(work::constant(formatText("BEATY_CATCH_OPEN_LEVEL%d", j).c_str()));
    const std::vector<work::SlotCard> cards =
        work::slotCards(work::constant("BEATY_CATCH_OPEN_FREE_COUNT"), levels, player().getPlayerRole().roleLevel,
                        player().getPlayerBeautyRelationMap(), player().getPlayerRole().playerId,
                        static_cast<uint32_t>(candidBeauty()));
    for (size_t index = 0; index < cards.size(); ++index) {
        // A slot that the layout has no card for is not drawn.
        WorkPlayerBeatyInfoNode* card = slot(static_cast<int>(index) + 1);
        if (!card) continue;
        // Every slot takes its open or locked state first; a beauty then fills it, locked or not.
        const work::SlotCard& shown = cards[index];
        // The cast carries the rule's state into the card's own constants, so the numbers of the
        // two sets must stay equal.
        card->initData(static_cast<int>(shown.state), shown.openLevel);
        if (!shown.beauty) continue;
        if (shown.candid) {
            card->initTouPaiData(*shown.beauty);
        } else {
            card->initData(*shown.beauty);
        }
    }
}

// Draws the work from the model: either the invitation to start one or a running work with its
// countdown. A work whose time is already up is also drawn as running at first; the first `update`
// then switches it to the collect button.
void WorkLayer::resetCreateNode() {
    // Ends the countdown of the work shown before, which would otherwise go on when there is no
    // work now.
    timers().stop(kUpdate);
    const std::optional<playerWork> shown = work::shownWork(player().getPlayerWorkInfo());
    if (!shown) {
        backToCreate();
        if (mTipLabelTTF) mTipLabelTTF->setVisible(false);
        return;
    }
    if (mCreateMenuItem) mCreateMenuItem->setVisible(false);
    if (mCancelMenuItem) mCancelMenuItem->setVisible(true);
    if (mGetMenuItem) mGetMenuItem->setVisible(false);
    // Must be set before the timer starts, since `update` works out the time left from it.
    mWork = *shown;
    if (mMakedRubyNode) {
        mMakedRubyNode->initData(tables::BaseWork::sharedBaseWork().getBaseWorkById(mWork.workId).propId, 0);
        mMakedRubyNode->run("normal");
    }
    if (mStateLabelTTF) mStateLabelTTF->setString(_("clicktocancel"));
    if (mTipLabelTTF) {
        mTipLabelTTF->setVisible(true);
        // The hall can be redrawn many times; without this, another endless fade would be added to
        // the label at each redraw.
        mTipLabelTTF->stopAllActions();
        mTipLabelTTF->runAction(
            engine::forever(engine::sequence({engine::fadeTo(2, kFadeHigh), engine::fadeTo(1, kFadeLow)})));
    }
    // The countdown shows from the next frame on.
    timers().everyFrame(kUpdate, [this](float) { update(); });
}

// Runs once per frame while a work is under way. The time left is worked out anew from the clock
// instead of being counted down, so frames missed off the stage do not matter. 3725 seconds show
// as "01:02:05": 3725 / 3600 is 1, the rest of 125 holds 2 minutes, and 5 seconds remain.
void WorkLayer::update() {
    const int64_t remaining = work::secondsLeft(mWork, model::nowSeconds());
    if (remaining > 0) {
        if (mCreateMenuItem) mCreateMenuItem->setVisible(false);
        if (mCancelMenuItem) mCancelMenuItem->setVisible(true);
        if (mGetMenuItem) mGetMenuItem->setVisible(false);
        if (mStateLabelTTF)
            mStateLabelTTF->setString(
                formatText("%02d:%02d:%02d", remaining / 3600, remaining % 3600 / 60, remaining % 60));
        return;
    }
    if (mCreateMenuItem) mCreateMenuItem->setVisible(false);
    if (mCancelMenuItem) mCancelMenuItem->setVisible(false);
    if (mGetMenuItem) mGetMenuItem->setVisible(true);
    if (mTipLabelTTF) mTipLabelTTF->setVisible(false);
    // The work is done and the display no longer changes with time, so the timer ends itself; the
    // collect button stays until an answer or a redraw.
    timers().stop(kUpdate);
    if (mStateLabelTTF) mStateLabelTTF->setString(_("clicktogetprize"));
    // A redraw of a finished work leads here again, and the bubble from the first time is enough.
    if (childByTag(kGuideTag)) return;
    engine::Ref<GuilderNode> bubble = GuilderNode::createSelf(this, true);
    if (!bubble) return;
    // The tag is what the check above and the removal in `onBack492` and `onBack493` find the
    // bubble by.
    bubble->setTag(kGuideTag);
    if (TipsNode* tips = bubble->getMTipsNode()) {
        if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString("点击领取");
        tips->setAnchor({0.1f, 0});
        tips->run("right");
        tips->setPosition(160, 192);
    }
}

// Goes back to the state without a work. The timer must stop with it, or the next `update` would
// hide the create button again.
void WorkLayer::backToCreate() {
    timers().stop(kUpdate);
    if (mStateLabelTTF) mStateLabelTTF->setString(_("clicktocreate"));
    if (mCreateMenuItem) mCreateMenuItem->setVisible(true);
    if (mCancelMenuItem) mCancelMenuItem->setVisible(false);
    if (mGetMenuItem) mGetMenuItem->setVisible(false);
    if (mMakedRubyNode) mMakedRubyNode->run("none");
}

void WorkLayer::cancel(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The box is the hall's own: it lies under the hub's tab bar and goes with the hall.
    engine::Ref<MessageBoxLayer> box = MessageBoxLayer::createSelf(this, true);
    if (!box) return;
    box->initWithTipId(kTipCancel);
    box->run("out");
    // Replaces the box's own confirm action. The handler holds a bare pointer to the hall, which
    // relies on the box being the hall's child.
    if (engine::MenuItem* confirmItem = box->getConfirmMenuItem())
        confirmItem->setHandler([this](engine::Node* sender) { onCancelCreate(sender); });
}

// Sends the cancel command and asks for the box to be removed. The work stays on show until
// `onBack493` brings the answer.
void WorkLayer::onCancelCreate(engine::Node* sender) {
    CCmd493().execute();
    engine::post(kRemoveMessageBox, MessageBoxItem{sender});
}

void WorkLayer::created(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Created without being added, so that the panel has its efficiency before it enters the
    // stage; `addChild` then puts it at its own z-order.
    engine::Ref<WorkPropLayer> panel = WorkPropLayer::createSelf(this, false);
    if (!panel) return;
    panel->setEfficiency(mEfficiency);
    addChild(panel, WorkPropLayer::kZOrder);
}

// Leaves the collect button as it is; `onBack492` resets the hall when the answer comes.
void WorkLayer::getMaked(engine::Node*) {
    CCmd492().execute();
}

void WorkLayer::help(engine::Node*) {
    if (mHelpNode) mHelpNode->setVisible(true);
}

void WorkLayer::helpclose(engine::Node*) {
    if (mHelpNode) mHelpNode->setVisible(false);
}

void WorkLayer::onHelpBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    // A button is highlighted while it is held down, and at no other event.
    auto* control = dynamic_cast<engine::Control*>(sender);
    // A sender that is not a control counts as not held, so the help is hidden.
    if (mHelpNode) mHelpNode->setVisible(control && control->isHighlighted());
}

// The message is not read: the redraw takes the work from the player's model, which must hold it
// by then.
void WorkLayer::onBack490(const SCmd490&) {
    resetCreateNode();
}

// Moves the tutorial on and leaves the hall's own display alone.
void WorkLayer::onBack491(const SCmd491&) {
    work::placeGuide("3");
}

void WorkLayer::onBack492(const SCmd492&) {
    // The bubble points at the collect button, which is about to disappear. When no bubble was
    // made, there is nothing to remove.
    removeChildByTag(kGuideTag);
    backToCreate();
}

void WorkLayer::onBack493(const SCmd493&) {
    removeChildByTag(kGuideTag);
    backToCreate();
}

// A change in the relations affects both the slots and the efficiency, so the two are redrawn
// together. The work is left out, and a running countdown goes on undisturbed.
void WorkLayer::onBack510() {
    resetXiaolv();
    resetBeatyNode();
}
