/*
 * Checks the buff panel's countdowns, its folding and the chooser it opens, using a hand-driven
 * clock and simulated taps. Buffs and their arrival times are written into the shared player, a
 * driver step lets the panel refresh, and helpers read the outcome back from tagged child nodes.
 * The clock source has to be set before an arrival time is taken, because the remaining time is
 * the duration less the clock's progress since then.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/render/SpriteFrame.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/prizes/BufferNode.h"

namespace {

class BufferNodeTest : public testing::Test {
protected:
    BufferNodeTest() {
        gameclock::setClockSource(clock);
        // Replaces the "propSelect" opener with one that only records its arguments, so a use
        // button can be checked without building the chooser itself.
        standIns.emplace_back("propSelect", [this](const OpenArgs& args) { chooser.push_back(args); });
    }

    // Writes both halves of a buff, its duration and its arrival time. Calling it again for the
    // same type overwrites both, which restarts the count from the current clock.
    void giveBuff(uint32_t type, uint32_t duration) {
        player.getPlayerBuffMap()[type] = {type, static_cast<uint16_t>(type), R"({"2":{"attack":0.1}})", duration};
        player.getPlayerBuffTimeMap()[static_cast<uint16_t>(type)] = model::nowSeconds();
    }
    engine::Node* row(int tag) const { return panel->childByTag(BufferNode::kTimesTag)->childByTag(tag); }
    std::string countdown(int type) const { return static_cast<engine::Label*>(row(type))->string(); }
    /// Which of a type's three state nodes show: spent icon, use button, lit icon.
    std::array<bool, 3> states(int type) const {
        // The state nodes are tagged ten times the type plus 1 to 3, so type 3 has 31, 32 and 33.
        return {row(10 * type + 1)->isVisible(), row(10 * type + 2)->isVisible(), row(10 * type + 3)->isVisible()};
    }
    // Halves the content size in the node's own coordinates and converts that to world space, so
    // the tap lands on the middle wherever the parents stand.
    void tapNode(engine::Node* node) {
        driver.tapAt(node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2}));
    }
    // Compares by identity: by sprite frame if the picture is in the frame cache, otherwise by the
    // texture of a sprite newly made from the file. The latter needs both sprites to share one
    // texture.
    bool shows(const char* picture) const {
        auto* image = dynamic_cast<engine::Sprite*>(
            static_cast<engine::MenuItemImage*>(panel->boundMember("mMenuImageItem"))->normalImage());
        if (!image) return false;
        if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(picture))
            return image->spriteFrame() == frame;
        const engine::Ref<engine::Sprite> expected = engine::Sprite::create(picture);
        return expected && image->texture() == expected->texture();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::Driver driver;
    /// Other features' screens, stood in for while the test runs.
    std::vector<test::ScopedOpener> standIns;
    // Made by the driver, so it must stay declared after it: members are initialised in
    // declaration order.
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    engine::Ref<BufferNode> panel;
    std::vector<OpenArgs> chooser;
};

TEST_F(BufferNodeTest, CountdownsRunFromTheDurationLessTheTimeSinceArrival) {
    giveBuff(1, 3661);
    giveBuff(2, 90061);
    panel = BufferNode::createSelf(&scene, true);
    driver.step();
    EXPECT_EQ(countdown(1), "01:01:01");
    EXPECT_EQ(countdown(2), "1天 01:01:01");
    EXPECT_EQ(states(1), (std::array{false, false, true}));
    // No buff of the type: the text says so and the layout's state stays.
    EXPECT_EQ(countdown(3), "暂无增益");
    EXPECT_EQ(states(3), (std::array{true, true, false}));

    // Type 1 is left with exactly 0 seconds, which already counts as run out. Type 2 keeps 90061 -
    // 3661 = 86400, exactly one day.
    clock->advance(3661);
    driver.step();
    EXPECT_EQ(states(1), (std::array{true, true, false}));
    EXPECT_FALSE(row(1)->isVisible());
    EXPECT_EQ(countdown(2), "1天 00:00:00");
    EXPECT_TRUE(row(2)->isVisible());

    // A buff that arrives again starts its own count.
    giveBuff(1, 60);
    driver.step();
    EXPECT_EQ(countdown(1), "00:01:00");
    EXPECT_TRUE(row(1)->isVisible());
}

TEST_F(BufferNodeTest, TheToggleFoldsAndTheUseButtonOpensTheChooserForItsType) {
    giveBuff(1, 3600);
    panel = BufferNode::createSelf(&scene, true);
    driver.step();
    engine::Node* rows = panel->boundMember("mNoBuffNode");
    EXPECT_FALSE(rows->isVisible()) << "folded at first";

    driver.clearSounds();
    ASSERT_TRUE(driver.tapMember("mMenuImageItem"));
    driver.wait(0.3f);
    EXPECT_TRUE(rows->isVisible());
    EXPECT_TRUE(shows(BufferNode::kCloseIcon));
    EXPECT_EQ(driver.sounds().size(), 1u) << "the toggle clicks";

    // Tag 32 is the use button of type 3, which shows because the player has no such buff. The id
    // handed to the chooser must then be 3.
    tapNode(row(32)->childByTag(3));
    driver.step();
    EXPECT_EQ(driver.sounds().size(), 2u) << "so does a use button";
    ASSERT_EQ(chooser.size(), 1u);
    EXPECT_EQ(chooser[0].id, 3);
    EXPECT_EQ(chooser[0].parent, panel->propChooser());
    EXPECT_EQ(panel->chosenBuffType(), 3);
    EXPECT_TRUE(panel->propChooser()->isVisible());
    EXPECT_EQ(panel->propChooser()->position(), panel->childByTag(13)->position());

    // Folding must also hide the chooser opened from a row, or it would stay on screen without its
    // rows.
    ASSERT_TRUE(driver.tapMember("mMenuImageItem"));
    driver.wait(0.3f);
    EXPECT_FALSE(rows->isVisible());
    EXPECT_FALSE(panel->propChooser()->isVisible());
    EXPECT_TRUE(shows(BufferNode::kMenuIcon));
}

}  // namespace
