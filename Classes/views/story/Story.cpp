#include "views/story/Story.h"

#include "views/components/ScreenRegistry.h"
#include "views/story/StoryLayer.h"

void registerStory(ScreenRegistry& registry) {
    registry.layout<StoryLayer>("StoryLayer", {.sample = [](StoryLayer& layer) {
                                    // Three taps: the speakers take turns.
                                    for (int tap = 0; tap < 3; ++tap) layer.onTouchBegan({});
                                }});
    registry.layout<StoryStepNode>("StoryStepNode", {.sample = [](StoryStepNode& step) { step.run("1"); }});
}
