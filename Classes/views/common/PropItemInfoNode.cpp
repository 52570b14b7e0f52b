/*
 * Runs a popup with two views over one prop stack: an info view, and a quantity view shared by
 * using and selling. Filling it shows the info view; choosing use or sell switches to the quantity
 * view, resets the count to one and sets the mode. The stepper then changes the count, and commit
 * sends the request that the mode selects. Closing only hides the node, so it can be filled and
 * shown again.
 */
#include "views/common/PropItemInfoNode.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "data/tables/Tables.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "views/common/PrizeLayer.h"
#include "views/components/BaseScene.h"

namespace props {

// Clamping keeps the index inside the six entries: quality 9 takes entry 5, and -2 takes entry 0.
engine::Color qualityColor(int quality) {
    static constexpr std::array<engine::Color, 6> kColors{{
        {0, 0, 0, 255},
        {255, 255, 255, 255},
        {0, 255, 0, 255},
        {0, 0, 255, 255},
        {128, 0, 128, 255},
        {255, 127, 0, 255},
    }};
    return kColors[std::clamp(quality, 0, static_cast<int>(kColors.size()) - 1)];
}

int64_t totalPrice(uint32_t count, int32_t price) {
    // The count is widened before the multiplication, so 3,000,000 pieces at 1,000 give
    // 3,000,000,000, which 32 signed bits could not hold.
    return static_cast<int64_t>(count) * price;
}

engine::Vec2 anchorForSlot(int slot) {
    // Slots count from 1, so the third and fourth columns leave remainders 3 and 0. Slot 7 gives
    // {1, 1}; slot 18 leaves 2 and lies past 16, so it gives {0, 0}.
    const bool rightColumns = slot % 4 == 0 || slot % 4 == 3;
    const bool lastRow = slot > 16;
    return {rightColumns ? 1.0 : 0.0, lastRow ? 0.0 : 1.0};
}

}  // namespace props

namespace {
const tables::baseProp& rowOf(const playerProp& prop) {
    return tables::BaseProp::sharedBaseProp().getBasePropById(prop.propId);
}
}  // namespace

engine::Ref<PropItemInfoNode> PropItemInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PropItemInfoNode>("PropItemInfoNode.ccbi", parent, add, kZOrder);
}

void PropItemInfoNode::parts(LayoutParts& parts) {
    parts.member("mCancelButton", mCancelButton);
    parts.member("mCommitButton", mCommitButton);
    parts.member("mSellBotton", mSellBotton);
    parts.member("mUseBotton", mUseBotton);
    parts.member("mDeseLabelTTF", mDeseLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mPrizeAllLabelTTF", mPrizeAllLabelTTF);
    parts.member("mPrizeLabelTTF", mPrizeLabelTTF);
    parts.member("mInfoNode", mInfoNode);
    parts.member("mSellNode", mSellNode);
    parts.member("mSellOrUseNode", mSellOrUseNode);
    parts.member("mStepperNode", mStepperNode);
    parts.member("mUseNode", mUseNode);
    parts.handler("use", &PropItemInfoNode::use);
    parts.handler("sell", &PropItemInfoNode::sell);
    parts.handler("commit", &PropItemInfoNode::commit);
    parts.handler("cancel", &PropItemInfoNode::cancel);
}

void PropItemInfoNode::onLayoutLoaded() {
    mStepper = DVControlStepper::create();
    // The layout holds only a placeholder for the stepper. The real one becomes its sibling, so
    // the placeholder's position can be copied without conversion.
    if (!mStepper || !mStepperNode || !mStepperNode->parent()) return;
    mStepper->addHandler(engine::ControlEvent::ValueChanged, [this](engine::Node*) { valueChanged(); });
    mStepperNode->parent()->addChild(mStepper);
    mStepper->setPosition(mStepperNode->position());
    // The range stays at 1 to 1 until initData supplies the size of the stack.
    mStepper->setRate(1, 1);
}

void PropItemInfoNode::onEnter() {
    Screen::onEnter();
    stage().observe(&PropItemInfoNode::onBack160, this);
    stage().observe(kTouchedBegan, [this](const engine::Touch& touch) {
        // A touch that begins outside the popup hides it but leaves it on its parent.
        if (!covers(touch.location)) setVisible(false);
    });
    stage().touches(this, kTouchPriority, true);
    const std::array<engine::Control*, 5> controls{mSellBotton.get(), mUseBotton.get(), mCommitButton.get(),
                                                   mCancelButton.get(), mStepper.get()};
    for (engine::Control* control : controls) {
        if (!control) continue;
        control->setTouchPriority(kTouchPriority);
        // The callback holds a Ref of its own, so it does not depend on the loop's raw pointer
        // when it runs later.
        stage().onLeave(
            [control = engine::Ref<engine::Control>(control)] { control->setTouchPriority(kControlPriorityOffStage); });
    }
}

void PropItemInfoNode::initData(const playerProp& prop, int slot) {
    // The stack is stored before the stepper is touched, because valueChanged works out the total
    // from mPlayerProp.
    mPlayerProp = prop;
    mSlot = slot;
    if (mStepper) {
        mStepper->setValue(1, true);
        mStepper->setRate(1, prop.propNum);
    }
    const auto& row = rowOf(prop);
    if (mPrizeLabelTTF) mPrizeLabelTTF->setString(fmt::format("{}", row.sellPrice));
    if (mNameLabelTTF) {
        mNameLabelTTF->setString(row.name);
        mNameLabelTTF->setColor(props::qualityColor(row.quality));
    }
    if (mDeseLabelTTF) mDeseLabelTTF->setString(row.description);
    setAnchor(props::anchorForSlot(slot));
    if (mInfoNode) mInfoNode->setVisible(true);
    if (mSellOrUseNode) mSellOrUseNode->setVisible(false);
    // Only a flag of exactly 1 enables the button; this and the next line are what keep a prop
    // from being sold or used against its table row.
    if (mSellBotton) mSellBotton->setEnabled(row.canSell == 1);
    if (mUseBotton) mUseBotton->setEnabled(row.canUse == 1);
    setVisible(true);
}

void PropItemInfoNode::use(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (mInfoNode) mInfoNode->setVisible(false);
    if (mSellOrUseNode) mSellOrUseNode->setVisible(true);
    if (mSellNode) mSellNode->setVisible(false);
    if (mUseNode) mUseNode->setVisible(true);
    // The count is set directly as well as through the stepper, so it is 1 even when there is no
    // stepper.
    mChosenCount = 1;
    if (mStepper) mStepper->setValue(1, true);
    mMode = kUse;
}

void PropItemInfoNode::sell(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    mChosenCount = 1;
    if (mStepper) mStepper->setValue(1, true);
    // This has to follow the reset of the count; otherwise the label could show the total of an
    // earlier choice.
    showTotal();
    if (mInfoNode) mInfoNode->setVisible(false);
    if (mSellOrUseNode) mSellOrUseNode->setVisible(true);
    if (mSellNode) mSellNode->setVisible(true);
    if (mUseNode) mUseNode->setVisible(false);
    mMode = kSell;
}

void PropItemInfoNode::valueChanged() {
    // Negative values are raised to 0 first, since converting a negative double to an unsigned
    // type is undefined. A fraction is cut off, so 2.9 becomes 2.
    mChosenCount = static_cast<uint32_t>(std::max(0.0, mStepper->value()));
    showTotal();
}

void PropItemInfoNode::showTotal() {
    if (mPrizeAllLabelTTF) {
        mPrizeAllLabelTTF->setString(fmt::format("{}", props::totalPrice(mChosenCount, rowOf(mPlayerProp).sellPrice)));
    }
}

void PropItemInfoNode::commit(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // With the mode still kNone no request is sent, and the popup just closes.
    if (mMode == kUse) {
        CCmd262 request;  // use the chosen count of the stack
        request.playerPropId = mPlayerProp.playerPropId;
        request.propNum = mChosenCount;
        request.execute();
    } else if (mMode == kSell) {
        CCmd263 request;  // sell the chosen count of the stack
        request.playerPropId = mPlayerProp.playerPropId;
        request.propNum = mChosenCount;
        request.execute();
    }
    // The popup hides at once, without waiting for an answer to the request.
    setVisible(false);
}

void PropItemInfoNode::cancel(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (mInfoNode) mInfoNode->setVisible(true);
    if (mSellOrUseNode) mSellOrUseNode->setVisible(false);
    setVisible(false);
}

void PropItemInfoNode::onBack160(const SCmd160& buffs) {
    dv::runBufferSprite(buffs.playerBuffRow);
}

bool PropItemInfoNode::covers(engine::Vec2 world) const {
    // The bounding box is in the parent's coordinates, so the point is converted through the
    // parent. Without a parent the popup covers nothing.
    return parent() && boundingBox().contains(parent()->convertToNodeSpace(world));
}

bool PropItemInfoNode::onTouchBegan(const engine::Touch& touch) {
    // Visibility is tested because a closed popup is merely hidden and its box would still contain
    // the point.
    return isVisible() && covers(touch.location);
}
