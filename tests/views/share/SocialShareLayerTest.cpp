/*
 * Puts the share layer on a scene and checks which of its three reward slots show for a given
 * reward text, then which touch priorities its button and menu have before and after closing. The
 * first test sets the text and only then adds the layer itself; the second passes true to
 * createSelf and adds nothing. The driver is stepped after a change, before the result is read.
 */
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/share/SocialShareLayer.h"

namespace {

TEST(SocialShareLayerTest, ItShowsUpToThreeRewardsOnceItHasComeIn) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    const struct {
        const char* text;
        std::vector<bool> shown;
    } cases[] = {
        {nullptr, {false, false, false}},  // the reward text it starts with
        {R"({"g":20,"m":5000,"p":{"1300":2,"3001":1}})", {true, true, true}},
        {R"({"m":1})", {true, false, false}},
        {"no json", {false, false, false}},
    };
    for (const auto& each : cases) {
        auto layer = SocialShareLayer::createSelf(&scene, false);
        ASSERT_TRUE(layer);
        if (each.text) layer->setRewardText(each.text);
        scene.addChild(layer);
        driver.step();
        // Slot tags start at 1 while the expectations start at 0, so slot 3 reads shown[2].
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(layer->childByTag(slot)->isVisible(), each.shown[slot - 1]) << slot;
        EXPECT_TRUE(driver.shows("分享领奖"));
        layer->onClose(nullptr);
        driver.step();
    }
    auto layer = SocialShareLayer::createSelf(&scene, false);
    layer->setRewardText(R"({"g":20,"m":5000,"p":{"1300":2,"3001":1}})");
    scene.addChild(layer);
    driver.step();
    EXPECT_EQ(layer->childByTag<RubyNode>(1)->getRubyNameLabelTTF()->string(), "元宝");
    // The text holds four rewards for three slots. Two of them stand under "p", and the first of
    // these, 1300 with a count of 2, takes the last slot.
    EXPECT_EQ(layer->childByTag<RubyNode>(3)->getRubyNumLabelTTF()->string(), "2") << "the fourth is left out";
}

}  // namespace

TEST(SocialShareLayerTest, ItsButtonAndMenuGoFirstWhileShownAndRestAtZeroAfter) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    auto layer = SocialShareLayer::createSelf(&scene, true);
    ASSERT_TRUE(layer);
    driver.step();
    auto* button = dynamic_cast<engine::TouchNode*>(layer->boundMember("mShareBtn"));
    auto* menu = dynamic_cast<engine::TouchNode*>(layer->boundMember("mMenu"));
    ASSERT_TRUE(button && menu);
    EXPECT_EQ(button->touchPriority(), SocialShareLayer::kTouchPriority);
    EXPECT_EQ(menu->touchPriority(), SocialShareLayer::kTouchPriority);
    layer->onClose(nullptr);
    driver.step();
    EXPECT_EQ(button->touchPriority(), 0);
    EXPECT_EQ(menu->touchPriority(), 0);
}
