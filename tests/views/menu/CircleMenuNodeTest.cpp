/*
 * Builds the ring of menu icons on a test scene, feeds it player data and posted notifications,
 * and checks the slots, extra buttons, popups and timelines that come out. Tests set the shared
 * player's data first and then call `enter()` or `initNode()`, since that is when the ring is laid
 * out from it. The fixture stands in for the screens that the ring opens and records their names,
 * along with the places announced for landing icons. The last test adds a banner and follows its
 * function from confirmation to the visible slot.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/timeline/Timeline.h"
#include "net/protocol/messages/Role.h"
#include "services/config/Layout.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/CircleMenuNode.h"
#include "views/menu/MenuIconNode.h"
#include "views/menu/NewFunctionNode.h"

namespace {

// Members are built in the order they stand: `scene` comes from `driver`, and `player` is bound
// before the constructor's body resets it.
class Ring : public testing::Test {
protected:
    Ring() {
        player.resetPlayer();
        player.getPlayerRole().roleLevel = 20;
        for (const char* name : {"onlinePrize", "offlinePrize", "practice", "sevenDays", "goal"}) {
            standIns.emplace_back(name, [this, name](const OpenArgs& args) {
                opened.push_back(name);
                if (args.id == CircleMenuNode::kOfflinePrizeTag) {
                    auto popup = engine::make<engine::Node>();
                    driver.scene().addChild(popup, 0, CircleMenuNode::kOfflinePrizeTag);
                }
            });
        }
        observers.add("CircleMenuNodeShowOver", [this](engine::Vec2 place) { landings.push_back(place); });
    }
    ~Ring() override { player.resetPlayer(); }

    // Lets a frame pass with the ring on the scene before the slots are filled. Call it after
    // setting the player's data, or call `initNode()` again afterwards.
    CircleMenuNode& enter() {
        ring = CircleMenuNode::createSelf(&scene, true);
        driver.step();
        ring->initNode();
        return *ring;
    }
    /// The keys of the visible slots, in slot order.
    std::vector<std::string> shown() const {
        std::vector<std::string> keys;
        // A slot that is kept but blank is left out here, so a key can be missing from this list
        // while `slotOf()` still finds it.
        for (int tag = 1; tag <= 14; ++tag) {
            if (MenuIconNode* icon = ring->slot(tag); icon && icon->isVisible()) keys.push_back(icon->key());
        }
        return keys;
    }

    test::Driver driver;
    /// Other features' screens, stood in for while the test runs.
    std::vector<test::ScopedOpener> standIns;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    engine::Ref<CircleMenuNode> ring;
    engine::Observers observers;
    std::vector<std::string> opened;
    std::vector<engine::Vec2> landings;
};

TEST_F(Ring, TheRingShowsTheConfiguredKeysThePlayerMayUseInOrder) {
    // Function 240 is what brings in "dazuo"; the next test starts without it and finds no slot.
    // Slots count from one, so the fifth key in the list is slot 5.
    player.setPlayFuncRow({240, 245});
    enter();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"firstrecharge", "store", "activity", "assistant", "dazuo", "teamwar"}));
    EXPECT_EQ(ring->slotOf("dazuo"), 5);
}

TEST_F(Ring, AFunctionOnItsWayKeepsItsSlotBlankUntilItsIconLands) {
    enter();
    // Zero means that the key has no slot.
    ASSERT_EQ(ring->slotOf("dazuo"), 0);
    engine::post("SEVENBALL", 240);
    // The value 2 marks a function still on its way, with its slot reserved but hidden. The store
    // below gets 1 and needs no landing.
    EXPECT_EQ(ring->valueOf("dazuo"), 2);
    const int slot = ring->slotOf("dazuo");
    ASSERT_EQ(slot, 5);
    EXPECT_FALSE(ring->slot(slot)->isVisible()) << "kept, but blank";
    ASSERT_EQ(landings.size(), 1u);
    // A slot's position is relative to its parent, while the announced landing place is in world
    // space, so it is converted before comparing.
    const engine::Vec2 place = ring->slot(slot)->parent()->convertToWorldSpace(ring->slot(slot)->position());
    EXPECT_NEAR(landings[0].x, place.x, 0.5);
    EXPECT_NEAR(landings[0].y, place.y, 0.5);
    engine::post("FINISHCIRCLEMENUNODE", 240);
    EXPECT_TRUE(ring->slot(slot)->isVisible());

    // The store shows its slot at once.
    player.setPlayFuncRow({});
    ring->initNode();
    engine::post("SEVENBALL", 139);
    EXPECT_EQ(ring->valueOf("store"), 1);
}

TEST_F(Ring, TheExtraButtonsCloseRanks) {
    // Every goal finished and all seven days taken: only the online prize is left, on the first place.
    player.setPlayerGoalRow({{1, 1, 0, 3}, {2, 2, 0, 3}, {3, 3, 0, 3}, {4, 4, 0, 3}, {5, 5, 0, 3}});
    player.setSevenPrize({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}});
    player.setOnlinePrize({1, 300, 1});
    enter();
    engine::Node* ext = ring->extNode();
    EXPECT_FALSE(ext->childByTag(CircleMenuNode::kGoalHolder)->isVisible());
    EXPECT_FALSE(ext->childByTag(CircleMenuNode::kSevenDayHolder)->isVisible());
    engine::Node* online = ext->childByTag(CircleMenuNode::kOnlinePrizeHolder);
    EXPECT_TRUE(online->isVisible());
    // Places are compared with the anchor nodes, so the check holds whatever the layout's
    // coordinates are.
    EXPECT_EQ(online->position(), ext->childByTag(CircleMenuNode::kFirstAnchor)->position());

    // A goal ready to collect comes first, with its name and its glow.
    player.setPlayerGoalRow({{1, 1, 10, 2}});
    ring->initNode();
    engine::Node* goal = ext->childByTag(CircleMenuNode::kGoalHolder);
    EXPECT_TRUE(goal->isVisible());
    EXPECT_EQ(goal->position(), ext->childByTag(CircleMenuNode::kFirstAnchor)->position());
    // The goal takes the first anchor and pushes the online prize from the first to the second, as
    // anchor tags run on by one.
    EXPECT_EQ(online->position(), ext->childByTag(CircleMenuNode::kFirstAnchor + 1)->position());
    EXPECT_TRUE(driver.shows("初入江湖"));
    EXPECT_EQ(goal->childByTag(CircleMenuNode::kEffectTag)->children().size(), 1u);
    ring->initNode();
    EXPECT_EQ(goal->childByTag(CircleMenuNode::kEffectTag)->children().size(), 1u) << "not one more each time";
}

TEST_F(Ring, TheSlotsAndExtraButtonsAreScaledToTheWindowFromTheirOwnWidth) {
    const ContentScaleFactors before = contentScaleFactors();
    // The two factors differ, so mixing up the axes or scaling both alike would fail.
    setContentScaleFactors({1.125f, 1.25f});
    ring = CircleMenuNode::createSelf(&scene, true);
    // The factors are global and go back before the first assertion, which could end the test
    // early. The scales expected below must therefore have been applied during creation.
    setContentScaleFactors(before);
    ASSERT_TRUE(ring);
    std::vector<engine::Node*> scaled = {ring->slot(1), ring->slot(14)};
    for (const int tag :
         {CircleMenuNode::kGoalHolder, CircleMenuNode::kSevenDayHolder, CircleMenuNode::kOnlinePrizeHolder}) {
        scaled.push_back(ring->extNode()->childByTag(tag));
    }
    for (engine::Node* node : scaled) {
        ASSERT_TRUE(node);
        EXPECT_FLOAT_EQ(node->scaleX(), 1.125f);
        EXPECT_FLOAT_EQ(node->scaleY(), 1.25f);
    }
    EXPECT_FLOAT_EQ(ring->extNode()->childByTag(CircleMenuNode::kFirstAnchor)->scaleY(), 1) << "anchors stay";
}

TEST_F(Ring, PopupsOpenOnceAndPracticeOnlyOnItsOwnQuestion) {
    enter();
    engine::post("OFFLINEPRIZE");
    engine::post("OFFLINEPRIZE");
    EXPECT_EQ(opened, std::vector<std::string>{"offlinePrize"});

    engine::post(SCmd116::kNotification, SCmd116{600, 120, 3000});
    EXPECT_EQ(opened.size(), 1u) << "another screen asked";
    engine::post("DAZUO");
    // The list is compared whole: asking for practice sends 116 and nothing else has been sent
    // before it.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{116});
    engine::post(SCmd116::kNotification, SCmd116{600, 120, 3000});
    engine::post(SCmd116::kNotification, SCmd116{600, 120, 3000});
    EXPECT_EQ(opened, (std::vector<std::string>{"offlinePrize", "practice"}));
}

TEST_F(Ring, BelowTheFoldingLevelTheRingAlwaysShowsWhole) {
    enter();
    // Levels 17 and 18 are the two sides of the boundary: the same call runs "hide" at 17 and
    // "prizestate" at 18.
    player.getPlayerRole().roleLevel = 17;
    ring->onHideOtherNode(false);
    EXPECT_EQ(engine::timelinesOf(ring.get())->running(), "hide");
    player.getPlayerRole().roleLevel = 18;
    ring->onHideOtherNode(false);
    EXPECT_EQ(engine::timelinesOf(ring.get())->running(), "prizestate");
    ring->onHideOtherNode(true);
    EXPECT_EQ(engine::timelinesOf(ring.get())->running(), "tipstate");
}

TEST_F(Ring, ARingFunctionsBannerGoesToItsSlotOnlyOnceConfirmed) {
    enter();
    auto banner = NewFunctionNode::createSelf(&scene, true);
    // The player has no function row here, so "dazuo" gets its slot only through the confirmed
    // banner.
    banner->initNode(240);
    driver.step();
    EXPECT_TRUE(driver.shows("    打坐修炼,离线也能获得经验"));
    // The menu strip opening by the player's hand, or another banner's slot, must not send this one off.
    engine::post("CircleMenuNodeShowOver", engine::Vec2{10, 10});
    engine::post("MenuNodeShowOver", engine::Vec2{10, 10});
    driver.wait(1.5f);
    EXPECT_TRUE(banner->parent());

    int onlyMain = 0;
    observers.add("OnlyShowMainMenu", [&onlyMain] { ++onlyMain; });
    ASSERT_TRUE(driver.tap("确定"));
    // Half a second after confirming, the banner is still under way: the slot is reserved but
    // blank. It shows only after the further wait, once the banner is gone.
    driver.wait(0.5f);
    EXPECT_EQ(onlyMain, 1);
    const int slot = ring->slotOf("dazuo");
    ASSERT_GT(slot, 0);
    EXPECT_FALSE(ring->slot(slot)->isVisible());
    driver.wait(1.5f);
    EXPECT_FALSE(banner->parent()) << "landed and gone";
    EXPECT_TRUE(ring->slot(slot)->isVisible());
}

}  // namespace
