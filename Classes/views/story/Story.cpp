#include "views/story/Story.h"

#include "views/components/ScreenRegistry.h"
#include "views/story/StoryLayer.h"

namespace {

/// The third tap of a dialogue: the two earlier steps stand where their ends moved them, and the newest comes in.
void sampleStory(StoryLayer& layer) {
    constexpr int kEarlier = 2;
    for (int index = 0; index < kEarlier; ++index) {
        auto step = StoryStepNode::createSelf(&layer, true);
        if (!step) return;
        const bool right = index % 2 != 0;
        if (engine::Node* speaker = step->boundMember(right ? "mRightNode" : "mLeftNode")) speaker->setVisible(true);
        const engine::Size size = step->contentSize();
        step->setTag(index);
        step->setScale(StoryStepNode::kShrunk);
        step->setPosition(right ? StoryStepNode::kShift * size.width : 0, (kEarlier - index) * size.height);
    }
    StoryLayer::testIndex = kEarlier;
    layer.onTouchBegan({});
}

}  // namespace

void registerStory(ScreenRegistry& registry) {
    registry.layout<StoryLayer>("StoryLayer", {.sample = sampleStory});
    registry.layout<StoryStepNode>("StoryStepNode", {.sample = [](StoryStepNode& step) { step.run("1"); }});
}
