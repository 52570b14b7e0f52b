/*
 * Tests the buff prop chooser, from its colour and hour rules to listing the props of a buff type
 * and using one. Tests open it through the screen registry with a buff type as id and a plain node
 * as parent, then read the entries' labels and compare the request that a use sends. The props
 * come from the shared player, which the fixture resets before and after each test.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "net/protocol/requests/Missions.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/propselect/PropSelect.h"

namespace {

TEST(PropSelectRulesTest, NameColoursAndHours) {
    EXPECT_EQ(propselect::nameColour(4), (engine::Color{128, 0, 128}));
    EXPECT_EQ(propselect::nameColour(0), (engine::Color{0, 0, 0}));
    EXPECT_EQ(propselect::nameColour(9), engine::kWhite) << "outside the table";
    EXPECT_EQ(propselect::hours(5400), 1u);
    // Hours are whole and rounded down: 5400 / 3600 gives 1, and one second short of an hour gives
    // 0.
    EXPECT_EQ(propselect::hours(3599), 0u);
}

class PropSelectTest : public testing::Test {
protected:
    PropSelectTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        panel = engine::make<engine::Node>();
        scene.addChild(panel);
    }
    // The player is a singleton, so props left in it would show up in tests that run later.
    ~PropSelectTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    // Null until the chooser has been opened in this panel.
    PropSelectNode* chooser() const { return panel->childByTag<PropSelectNode>(PropSelectNode::kTag); }
    std::string text(PropSelectItemNode& item, const char* member) const {
        return static_cast<engine::Label*>(item.boundMember(member))->string();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<engine::Node> panel;
};

TEST_F(PropSelectTest, TheChooserListsTheBuffsPropsWithTheWholeCountAndUsesOne) {
    const uint64_t key = player().appendFuckIdBeforePlayerId(4003);
    player().getPlayerPropMap()[key] = {key, 4003, 70000};
    screens().open("propSelect", {.id = 3, .parent = panel});
    driver.step();
    ASSERT_NE(chooser(), nullptr);
    PropSelectItemNode* first = chooser()->entry(1);
    // Checks the pointer before the visibility, and stops the test here because the lines below
    // dereference it.
    ASSERT_TRUE(first && first->isVisible());
    EXPECT_EQ(text(*first, "mNameLabelTTF"), "生命符");
    EXPECT_EQ(first->boundMember("mNameLabelTTF")->color(), (engine::Color{128, 0, 128}));
    EXPECT_EQ(text(*first, "mNumLabelTTF"), "70000") << "a count beyond 16 bits, whole";
    EXPECT_EQ(text(*first, "mTimeLabelTTF"), "2");
    EXPECT_EQ(text(*first, "mEffectNameLabelTTF"), "生命");
    EXPECT_FALSE(chooser()->entry(2)->isVisible()) << "entries beyond the list are left as they were";

    ASSERT_TRUE(driver.tap("使用"));
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{262});
    // The request names the prop by its key in the player's map, not by its configuration id, and
    // uses one at a time.
    CCmd262 expected;
    expected.playerPropId = key;
    expected.propNum = 1;
    EXPECT_EQ(driver.sent().back().body, expected.pack());
    EXPECT_FALSE(panel->isVisible()) << "the panel that holds the chooser";

    // Opened again for another type: the same chooser, filled anew; a prop not held shows 0 and can still be used.
    panel->setVisible(true);
    screens().open("propSelect", {.id = 1, .parent = panel});
    driver.step();
    // Still one child: opening again reuses the chooser instead of adding another.
    EXPECT_EQ(panel->children().size(), 1u);
    EXPECT_EQ(text(*chooser()->entry(1), "mNumLabelTTF"), "0");
    // Clears the first request, so that the list checked below holds only what the second tap
    // sends.
    driver.clearSent();
    ASSERT_TRUE(driver.tap("使用"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{262});

    // A type the configuration lacks leaves the entries as they were.
    chooser()->initData(9);
    // The name is still that of type 1, filled in by the last successful opening.
    EXPECT_EQ(text(*chooser()->entry(1), "mNameLabelTTF"), "攻击符");
}

}  // namespace
