/*
 * Shows a gem's icon and, while it is pressed, runs a hold timer that opens an info box. A touch
 * inside the icon starts the ticks, update counts them and shows the box and highlight, and the
 * touch's end stops the timer and puts the highlight back. The box belongs to the running scene
 * and is found by its tag, so all gems share one.
 */
#include "views/common/RubyNode.h"

#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "views/common/PropInfoNode.h"

namespace {
constexpr char kHoldTimer[] = "hold";
constexpr char kEmptyIcon[] = "icon/prop_empty_icon.png";
}  // namespace

engine::Ref<RubyNode> RubyNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RubyNode>("RubyNode.ccbi", parent, add);
}

void RubyNode::parts(LayoutParts& parts) {
    iconParts(parts);
    parts.member("mClickEffectSprite", mClickEffectSprite);
    parts.handler("onOnlyBgAction", &RubyNode::onOnlyBgAction);
    // The screens of the enchase, gem and upgrade lists play these.
    for (const char* name : {"normal_add_bg", "none", "punch", "disable", "clicktocreate", "clicktocancel"}) {
        parts.timeline(name);
    }
}

void RubyNode::onLayoutLoaded() {
    fitPictures({mRubySprite, mRubyFrameSprite});
}

void RubyNode::onEnter() {
    PropIcon::onEnter();
    stage().touches(this, kTouchPriority, false);
    // The timer's callback uses this node, so a hold must not go on ticking once the node has left
    // the stage.
    stage().onLeave([this] { timers().stop(kHoldTimer); });
}

void RubyNode::initEmpty() {
    run("default");
    props::showPicture(mRubySprite, kEmptyIcon);
    if (mRubyNameLabelTTF) mRubyNameLabelTTF->setVisible(false);
    if (mRubyNumLabelTTF) mRubyNumLabelTTF->setVisible(false);
    if (engine::Node* mark = childByTag(kEmptyMarkTag)) mark->setVisible(true);
    if (mButton) mButton->setVisible(false);
}

void RubyNode::initData(std::string_view letter, uint32_t count) {
    showResource(letter, count);
}

void RubyNode::initData(const playerProp& prop) {
    showStack(prop);
    mPropId = static_cast<uint16_t>(prop.propId);
}

void RubyNode::initData(uint32_t propId, uint32_t count) {
    showKind(propId, count);
    mPropId = static_cast<uint16_t>(propId);
}

void RubyNode::onOnlyBgAction(engine::Node*) {
    if (mButton) mButton->setVisible(false);
}

bool RubyNode::onTouchBegan(const engine::Touch& touch) {
    // The box is in the parent's space, so the touch is taken there too.
    if (!parent() || !parent()->isVisible() || !isVisible()) return false;
    if (!boundingBox().contains(parent()->convertToNodeSpace(touch.location))) return false;
    // Without a tip or a prop id no timer starts, but the touch is still accepted, so its end is
    // handled as well.
    if (mShowTip && mPropId != 0) {
        mHoldTime = 0;
        timers().every(kHoldTimer, kHoldTick, [this](float dt) { update(dt); });
    }
    // Remembered so that a highlight already on before the press, as on a chosen gem, stays on
    // after it.
    mEffectWasVisible = mClickEffectSprite && mClickEffectSprite->isVisible();
    return true;
}

void RubyNode::update(float) {
    mHoldTime += kHoldTick;  // a fixed step, so that five ticks are half a second however the frames fall
    // Half a tick of slack absorbs float rounding: the limit is 0.45, so four ticks (0.4) wait and
    // the fifth (about 0.5) passes.
    if (mHoldTime < kHoldToShow - kHoldTick / 2) return;
    engine::post(kEnchaseTouchUnabled);
    engine::Scene* scene = engine::director().runningScene();
    // A box already on the scene is left as it is rather than covered by a second one.
    if (scene && !scene->childByTag(kInfoBoxTag)) {
        if (auto box = PropInfoNode::createSelf(scene, true)) {
            box->setTag(kInfoBoxTag);
            box->initWithPropId(mPropId);
            const auto size = engine::winSize();
            box->setPositionWithPosition({size.width / 3, 2 * size.height / 3});
        }
    }
    // Stopping here makes the notification and the box come once per hold, however long the press
    // lasts.
    timers().stop(kHoldTimer);
    if (mClickEffectSprite) mClickEffectSprite->setVisible(true);
}

void RubyNode::onTouchEnded(const engine::Touch&) {
    // A release before the fifth tick ends here, so a short tap opens no box.
    timers().stop(kHoldTimer);
    engine::Scene* scene = engine::director().runningScene();
    if (auto* box = scene ? dynamic_cast<PropInfoNode*>(scene->childByTag(kInfoBoxTag)) : nullptr) box->run("fadein");
    if (!mEffectWasVisible && mClickEffectSprite) mClickEffectSprite->setVisible(false);
}
