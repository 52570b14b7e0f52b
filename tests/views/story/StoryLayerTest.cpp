/*
 * Plays a story by touches and checks the steps each touch adds to the layer. Each step takes its
 * tag from a running count, and the tag decides the speaker: even on the left, odd on the right.
 * The count is static and outlives a layer, so the fixture sets it to 0 on both sides of a test.
 */
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "views/components/BaseScene.h"
#include "views/story/StoryLayer.h"

namespace {

class StoryLayerTest : public testing::Test {
protected:
    StoryLayerTest() { StoryLayer::testIndex = 0; }
    ~StoryLayerTest() override { StoryLayer::testIndex = 0; }

    static std::vector<StoryStepNode*> steps(engine::Node& layer) {
        std::vector<StoryStepNode*> out;
        for (const auto& child : layer.children())
            if (auto* step = dynamic_cast<StoryStepNode*>(child.get())) out.push_back(step);
        return out;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_F(StoryLayerTest, TapsAddStepsThatTakeTurnsAndRiseTogether) {
    auto layer = StoryLayer::createSelf(&scene, true);
    ASSERT_TRUE(layer);
    driver.step();
    // The touch goes on to what lies below.
    EXPECT_FALSE(layer->onTouchBegan({}));
    // The short wait lets the first step settle before two touches come without a frame between
    // them; both still have to add a step.
    driver.wait(0.2f);
    EXPECT_FALSE(layer->onTouchBegan({}));
    EXPECT_FALSE(layer->onTouchBegan({}));
    auto made = steps(*layer);
    ASSERT_EQ(made.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(made[i]->tag(), i);
    EXPECT_TRUE(made[0]->boundMember("mLeftNode")->isVisible());
    EXPECT_FALSE(made[0]->boundMember("mRightNode")->isVisible());
    EXPECT_TRUE(made[1]->boundMember("mRightNode")->isVisible());
    EXPECT_TRUE(made[2]->boundMember("mLeftNode")->isVisible());

    driver.wait(2);
    // Every step rose by the height of each step that ended; the right speaker's step also shifted aside.
    const float height = made[0]->contentSize().height;
    const float width = made[0]->contentSize().width;
    for (StoryStepNode* step : made) {
        // Three steps ended, so all three stand 3 heights up, the last one included.
        EXPECT_NEAR(step->position().y, 3 * height, 0.5f) << step->tag();
        EXPECT_NEAR(step->position().x, step->tag() == 1 ? StoryStepNode::kShift * width : 0, 0.5f) << step->tag();
        EXPECT_NEAR(step->scaleX(), StoryStepNode::kShrunk, 0.01f);
    }

    // The next layer goes on where the count stopped.
    auto second = StoryLayer::createSelf(&scene, true);
    driver.step();
    second->onTouchBegan({});
    ASSERT_EQ(steps(*second).size(), 1u);
    EXPECT_EQ(steps(*second)[0]->tag(), 3);
    // The count went on to 3, an odd tag, so a new layer's first step can belong to the right
    // speaker.
    EXPECT_TRUE(steps(*second)[0]->boundMember("mRightNode")->isVisible());
}

}  // namespace
