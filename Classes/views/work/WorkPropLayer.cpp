/*
 * Fills a fixed set of rows with the works of the table and starts the one the player confirms.
 * The panel hands its efficiency to the rows in onEnterFinished, so setEfficiency must be called
 * before that; a later change does not reach rows already filled. Pressing a row opens a message
 * box, whose confirm item leads to the row's created, which executes the request and removes the
 * whole panel. The box lives on the running scene, apart from the panel, and is dismissed by a
 * posted notice.
 */
#include "views/work/WorkPropLayer.h"

#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/TimeUtils.h"
#include "views/common/RubyNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/work/WorkGuide.h"

namespace {
constexpr int kLeftPriority = 0;
constexpr float kSliderMinimum = 1;
constexpr float kSliderMaximum = 10;
}  // namespace

// A row.

engine::Ref<WorkPropNode> WorkPropNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorkPropNode>("WorkPropNode.ccbi", parent, add);
}

void WorkPropNode::parts(LayoutParts& parts) {
    parts.member("mDescLabelTTF", mDescLabelTTF);
    parts.member("mHourLabelTTF", mHourLabelTTF);
    parts.member("mNeedInfoLabelTTF", mNeedInfoLabelTTF);
    parts.member("mNumLabelTTF", mNumLabelTTF);
    parts.member("mHourInfoNode", mHourInfoNode);
    parts.member("mSilderNode", mSilderNode);
    parts.member("mButton", mButton);
    parts.member("mBackButton", mBackButton);
    parts.member("mCreatedMenu", mCreatedMenu);
    parts.member("mRubyNode", mRubyNode);
    parts.handler("back", &WorkPropNode::back);
    parts.handler("show", &WorkPropNode::show);
    parts.handler("created", &WorkPropNode::created);
    parts.child("", {kInfoPanel});
    parts.child("", {kQuantityPanel, kSliderTag});
}

// The layout supplies only the holder node, and the slider is built here and put into it. Its tag
// matters, since slider() finds it again by that tag and not through a member.
void WorkPropNode::onLayoutLoaded() {
    auto slider = engine::ControlSlider::create(pictureSprite("components/sliderTrack.png"),
                                                pictureSprite("components/sliderProgress.png"),
                                                pictureSprite("components/sliderThumb.png"));
    slider->setAnchor({0, 0.5f});
    slider->setBounds(kSliderMinimum, kSliderMaximum);
    slider->setValue(kSliderMinimum);
    slider->setTag(kSliderTag);
    slider->addHandler(engine::ControlEvent::ValueChanged, [this](engine::Node* sender) { valueChanged(sender); });
    if (mSilderNode) mSilderNode->addChild(slider);
    // The starting value is set before the handler is attached, so valueChanged does not write the
    // first number; it is written here to match the minimum of 1.
    if (mNumLabelTTF) mNumLabelTTF->setString("1");
}

// Null when the holder or the slider in it is absent, so callers have to test the result.
engine::ControlSlider* WorkPropNode::slider() const {
    return mSilderNode ? mSilderNode->childByTag<engine::ControlSlider>(kSliderTag) : nullptr;
}

// initData, show and back all pass through here, which keeps the quantity panel hidden while the
// information is visible.
void WorkPropNode::showInfo() {
    if (engine::Node* info = childByTag(kInfoPanel)) info->setVisible(true);
    if (engine::Node* quantity = childByTag(kQuantityPanel)) quantity->setVisible(false);
}

// Worked out anew on each call from the stored base time and efficiency, so the row and the
// confirmation text agree.
std::string WorkPropNode::durationText() const {
    const int64_t seconds = FormulaUtils::workNeedTime(mTimeBase, mEfficiency);
    return TimeUtils::getTimeStringWithSecond(seconds, {_("day"), _("hour"), _("min"), _("sec")});
}

void WorkPropNode::initData(const tables::baseWork& row, unsigned efficiency) {
    mWorkId = row.workId;
    mName = row.name;
    mDescription = row.description;
    mPropId = row.propId;
    // A negative base time counts as 0. Converted directly, -5 would wrap round to 4294967295 - 4,
    // a wait of more than a century.
    mTimeBase = static_cast<uint32_t>(std::max(row.timeBase, 0));
    mValue5 = row.value5;
    mEfficiency = efficiency;
    showInfo();
    if (mRubyNode) mRubyNode->initData(mPropId, 0);
    if (mDescLabelTTF) mDescLabelTTF->setString(mDescription);
    if (mHourInfoNode) mHourInfoNode->setVisible(true);
    // Must come after mTimeBase and mEfficiency are set, because durationText reads both.
    if (mHourLabelTTF) mHourLabelTTF->setString(durationText());
}

void WorkPropNode::valueChanged(engine::Node*) {
    // The cast drops the fraction, so 3.9 shows as "3". created uses the same cast, and the number
    // shown is the number sent.
    if (engine::ControlSlider* quantity = slider(); quantity && mNumLabelTTF)
        mNumLabelTTF->setString(formatText("%d", static_cast<int>(quantity->value())));
}

// Covers every control of the row, the slider included, so that they share the modal panel's
// priority while it is up and drop together when it leaves.
void WorkPropNode::setTouchPriority(int priority) {
    if (mCreatedMenu) mCreatedMenu->setTouchPriority(priority);
    if (engine::ControlSlider* quantity = slider()) quantity->setTouchPriority(priority);
    if (mBackButton) mBackButton->setTouchPriority(priority);
    if (mButton) mButton->setTouchPriority(priority);
}

void WorkPropNode::back(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    showInfo();
}

void WorkPropNode::show(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    showInfo();
    engine::Ref<MessageBoxLayer> box = MessageBoxLayer::createSelf(engine::director().runningScene(), true);
    if (!box) return;
    box->initWithBaseTip(tables::BaseTip::sharedBaseTip().buildBaseTipById(kTipStart, mName, durationText()));
    // The box hangs on the running scene and can outlive this row. A weak reference lets the
    // handler notice that without keeping the row alive.
    const engine::Weak<WorkPropNode> self(this);
    if (engine::MenuItem* confirmItem = box->getConfirmMenuItem())
        confirmItem->setHandler([self](engine::Node* sender) {
            if (self) {
                self->created(sender);
            } else {
                // With the row gone no work is started, but the box still has to be dismissed;
                // otherwise created posts this notice.
                engine::post(kRemoveMessageBox, MessageBoxItem{sender});
            }
        });
}

void WorkPropNode::created(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd491 request;
    request.workId = mWorkId;
    const engine::ControlSlider* quantity = slider();
    // Falls back to 1 without a slider. The slider's range of 1 to 10 fits the 16-bit field, and
    // it stays at 1 until someone moves it.
    request.propNum = static_cast<uint16_t>(quantity ? static_cast<int>(quantity->value()) : 1);
    request.execute();
    // The panel goes; the row goes with it, so nothing of the row runs after this.
    engine::Ref<engine::Node> keep(this);
    // The row must be a direct child of the panel, since its parent is what gets removed.
    if (engine::Node* panel = parent()) panel->removeFromParent();
    engine::post(kRemoveMessageBox, MessageBoxItem{sender});
}

// The panel.

engine::Ref<WorkPropLayer> WorkPropLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<WorkPropLayer>("WorkPropLayer.ccbi", parent, add, kZOrder);
}

void WorkPropLayer::parts(LayoutParts& parts) {
    parts.member("mCloseMenu", mCloseMenu);
    parts.handler("close", &WorkPropLayer::close);
    // Rows carry the tags 1, 2, 3 and so on. Only the first is declared; onEnterFinished tests for
    // each of the others.
    parts.child<WorkPropNode>("", {1});
}

WorkPropNode* WorkPropLayer::row(int tag) const {
    return childByTag<WorkPropNode>(tag);
}

void WorkPropLayer::onEnter() {
    // Off the stage the rows are left at a low priority, as the close menu is.
    stage().onLeave([this] {
        // The children include more than rows, so the cast picks out the rows and passes over the
        // rest.
        for (const auto& child : children())
            if (auto* each = dynamic_cast<WorkPropNode*>(child.get())) each->setTouchPriority(kLeftPriority);
    });
    stage().modal(kTouchPriority, {mCloseMenu}, kLeftPriority);
}

// Rows are matched by position in the table, not by id: works with ids 3, 7 and 9 go to rows 1, 2
// and 3.
void WorkPropLayer::onEnterFinished() {
    int tag = 1;
    for (const auto& [id, work] : tables::BaseWork::sharedBaseWork().getBaseWork()) {
        // More works than rows: the rows there are show the first works.
        if (WorkPropNode* each = row(tag)) {
            each->initData(work, static_cast<unsigned>(mEfficiency));
            each->setTouchPriority(kTouchPriority);
        }
        // Counts on even when a row is absent, so a work without a row is skipped and the next one
        // keeps its own place.
        ++tag;
    }
    work::placeGuide("2");
}

void WorkPropLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}
