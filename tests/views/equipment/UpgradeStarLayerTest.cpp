/*
 * Raises the stars of one seeded sword through UpgradeStarLayer and reads the outcome back from
 * its labels, menu and pager. The fixture fills the shared player first, a test may adjust that
 * data, and enter() then builds the layer from it. The upgrade button's handler is called
 * directly, and the server's answers arrive as posted notifications. The player is shared by the
 * whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Table.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/System.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "tests/views/equipment/Refusals.h"
#include "views/components/BaseScene.h"
#include "views/equipment/EquipmentPager.h"
#include "views/equipment/UpgradeStarLayer.h"

namespace {

constexpr uint32_t kSword = 1011;

class UpgradeStarLayerTest : public testing::Test {
protected:
    // Member initialisers run before this body, so the driver and the scene exist by the time the
    // player is filled. The layer does not, which lets a test change the sword before enter().
    UpgradeStarLayerTest() {
        player().resetPlayer();
        player().getPlayFuncRow() = {81, 82, 83, 84};
        playerItem sword{};
        sword.playerItemId = kSword;
        sword.itemId = 101;  // five stars at most
        sword.attack = 40;
        sword.strengthenLevel = 4;
        sword.starLevel = 2;
        player().getPlayerItemMap()[kSword] = sword;
        player().setEquipmentSelected(kSword);
        player().getPlayerPropMap() = {{30011, {30011, 3001, 7}}};
    }
    ~UpgradeStarLayerTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    UpgradeStarLayer& enter() {
        layer = UpgradeStarLayer::createSelf(&scene, true);
        driver.step(2);
        return *layer;
    }
    // A missing label and an invisible one both read as "(hidden)", while a visible label without
    // text reads as an empty string; the top-star test relies on that difference.
    std::string panel(int tag) const {
        auto* label = layer->hideLayer()->childByTag<engine::Label>(tag);
        return label && label->isVisible() ? label->string() : "(hidden)";
    }
    std::string text(const char* member) const {
        auto* label = dynamic_cast<engine::Label*>(layer->boundMember(member));
        return label && label->isVisible() ? label->string() : "(hidden)";
    }

    // Order matters: scene is initialised from driver, and layer, declared last, lets go of its
    // node before the driver is destroyed.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<UpgradeStarLayer> layer;
};

TEST_F(UpgradeStarLayerTest, ThePanelShowsTheStarsThePropsAndTheValuesAfterTheNextStar) {
    enter();
    EXPECT_EQ(layer->currentItem(), kSword);
    EXPECT_EQ(panel(UpgradeStarLayer::kLevelNow), "白魄2星");
    EXPECT_EQ(panel(UpgradeStarLayer::kLevelNext), "白魄3星");
    EXPECT_EQ(text("mLevel"), "(20%)");
    EXPECT_EQ(text("mPlayerSpiritNum"), "7");
    EXPECT_EQ(text("mSpiritUsedNum"), "5") << "the third star's base 4, plus one";
    // Attack: the strengthen base of level 4 is (0 + 10) × 4 × 10 / 200 = 2; a third star adds ceil(2.6) − ceil(2.4).
    EXPECT_EQ(panel(4), "攻击");
    EXPECT_EQ(panel(8), "40");
    // 2 × 1.2 = 2.4 and 2 × 1.3 = 2.6 both round up to 3, so the third star adds 0: the value
    // stays 40 while the percentage goes to 30.
    EXPECT_EQ(panel(12), "40(30%)");
    EXPECT_EQ(text("mTopOrNot"), "(hidden)");

    driver.clearSent();
    layer->onUpgradeStarBtn(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{175}) << "the props are the server's to count";
}

TEST_F(UpgradeStarLayerTest, TheTopStarReportsTheMissingRowShowsTheTopStateAndAsksToMakeANewItem) {
    player().getPlayerItemMap()[kSword].starLevel = 5;
    std::vector<std::string> reported;
    tables::setMissingRowHandler([&](const std::string& title, const std::string&) { reported.push_back(title); });
    enter();
    // The handler writes to a local vector by reference, so it is removed before that vector goes
    // out of scope.
    tables::setMissingRowHandler(nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{"base config"}) << "the sixth star's row, once";
    EXPECT_EQ(text("mTopOrNot"), "已升到最高星级");
    EXPECT_EQ(text("mPlayerSpiritNum"), "(hidden)");
    EXPECT_FALSE(layer->upgradeMenu()->isVisible());
    EXPECT_EQ(panel(UpgradeStarLayer::kLevelNext), "(hidden)");
    EXPECT_EQ(panel(12), "");
    driver.clearSent();
    layer->onUpgradeStarBtn(nullptr);
    EXPECT_TRUE(driver.sentNumbers().empty());
    EXPECT_TRUE(driver.shows("已升到最高星级,请打造新的装备"));
}

TEST_F(UpgradeStarLayerTest, ARaisedStarSendsTheOrbsAndThePanelComesBackARefusedOneSendsNone) {
    enter();
    layer->onUpgradeStarBtn(nullptr);
    engine::post(SCmd175::kNotification, SCmd175{});
    driver.step();
    EXPECT_EQ(layer->flyingOrbs(), 4u);
    EXPECT_FALSE(layer->upgradeMenu()->isEnabled());
    EXPECT_FALSE(layer->pager()->list()->isTouchEnabled());
    driver.wait(3);
    EXPECT_EQ(layer->flyingOrbs(), 0u);
    EXPECT_TRUE(layer->upgradeMenu()->isEnabled());
    EXPECT_TRUE(layer->pager()->list()->isTouchEnabled());

    layer->onUpgradeStarBtn(nullptr);
    // A raised star and a refused one post the same notification, so the refusal has to be set up
    // before the post.
    test::refuse(20);
    engine::post(SCmd175::kNotification, SCmd175{});
    driver.step();
    EXPECT_EQ(layer->flyingOrbs(), 0u);
    EXPECT_TRUE(layer->upgradeMenu()->isEnabled());
}

TEST_F(UpgradeStarLayerTest, TheItemsPageShowsItsProgressToTheNextColourWhenToldAndThenTheTierOrbFlies) {
    enter();
    engine::Node* progress = layer->pager()->cellAt(0)->getWeaponNode()->childByTag(1);
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(progress->scaleX(), 0.0f);
    int flies = 0;
    engine::Observers fly;
    fly.add("FLY", [&] { ++flies; });
    engine::post("MOVETOPERCENTAGE", int64_t{kSword + 1});
    driver.wait(1.5f);
    EXPECT_FLOAT_EQ(progress->scaleX(), 0.0f) << "another item's progress leaves this page";
    EXPECT_EQ(flies, 0);

    engine::post("MOVETOPERCENTAGE", int64_t{kSword});
    driver.wait(0.5f);
    EXPECT_EQ(flies, 0) << "the tier orb waits for the scaling";
    driver.wait(0.7f);
    // 0.5 s and 0.7 s together outlast the one second that starProgress gives to a scaling. The
    // target is 2 × 3.0 / 5 = 1.2; that it equals the seconds waited is chance.
    EXPECT_FLOAT_EQ(progress->scaleX(), 1.2f) << "star 2 is two fifths of three";
    EXPECT_EQ(flies, 1);
}

TEST_F(UpgradeStarLayerTest, BackOnTheStageThePanelShowsTheItemThePagerTurnsTo) {
    playerItem robe{};
    robe.playerItemId = kSword + 10;
    robe.itemId = 102;
    player().getPlayerItemMap()[robe.playerItemId] = robe;
    enter();
    // The fixture's Ref keeps the layer alive off the stage, so the same object, last showing the
    // sword, is the one added again below.
    layer->removeFromParent();
    driver.step();
    player().setEquipmentSelected(robe.playerItemId);  // as another workshop's pager leaves it
    scene.addChild(layer);
    driver.step(2);
    EXPECT_EQ(layer->currentItem(), robe.playerItemId);
}

}  // namespace
