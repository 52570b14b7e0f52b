/*
 * Plays a dialogue one step per touch, with testIndex choosing the speaker's side. A touch creates
 * a StoryStepNode, runs its timeline and tags it with the index. When the timeline ends, the step
 * shrinks, shifts if its tag is odd, and posts itself so that the observing steps move up by its
 * height.
 */
#include "views/story/StoryLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"

engine::Ref<StoryStepNode> StoryStepNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<StoryStepNode>("StoryStepNode.ccbi", parent, add);
}

void StoryStepNode::parts(LayoutParts& parts) {
    parts.member("mLeftNameLabelTTF", mLeftNameLabelTTF);
    parts.member("mLeftWordLabelTTF", mLeftWordLabelTTF);
    parts.member("mRightNameLabelTTF", mRightNameLabelTTF);
    parts.member("mRightWordLabelTTF", mRightWordLabelTTF);
    parts.member("mLeftNode", mLeftNode);
    parts.member("mRightNode", mRightNode);
    parts.member("mTalkBgScaleSprite", mTalkBgScaleSprite);
    parts.member("mLeftSprite", mLeftSprite);
    parts.member("mRightSprite", mRightSprite);
    parts.timeline("1");
    parts.timeline("2");
}

void StoryStepNode::onEnter() {
    stage().observe(kMoveUpWithNodeHeight, &StoryStepNode::moveUp, this);
}

void StoryStepNode::onTimelineFinished(const std::string&) {
    const float shift = tag() % 2 != 0 ? kShift * contentSize().width : 0;
    runAction(engine::parallel({engine::scaleTo(kSeconds, kShrunk), engine::moveBy(kSeconds, {shift, 0})}));
    // The step travels in a weak reference, so the message does not keep it alive, and moveUp has
    // to test it before reading its height.
    engine::post(kMoveUpWithNodeHeight, StoryStepEnded{this});
}

void StoryStepNode::moveUp(const StoryStepEnded& ended) {
    if (!ended.step) return;
    runAction(engine::moveBy(kSeconds, {0, ended.step->contentSize().height}));
}

engine::Ref<StoryLayer> StoryLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<StoryLayer>("StoryLayer.ccbi", parent, add);
}

void StoryLayer::parts(LayoutParts& parts) {
    parts.member("mStartNode", mStartNode);
}

void StoryLayer::onEnter() {
    stage().touches(this, kTouchPriority, true);
}

bool StoryLayer::onTouchBegan(const engine::Touch&) {
    auto step = StoryStepNode::createSelf(this, true);
    if (step) {
        step->run(std::to_string(testIndex % 2 + 1));
        // The tag has to be in place when the timeline ends, because the shift is chosen from its
        // parity: index 0 runs "1" and stays, index 1 runs "2" and shifts by a fifth of its width.
        step->setTag(testIndex);
    }
    ++testIndex;
    return false;
}
