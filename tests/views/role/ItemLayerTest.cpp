/*
 * Shows one item's detail panel and checks its levels, attributes, sockets, workshop buttons and
 * closing. A test edits the fixture's item, then show() stores it with the player, selects it and
 * creates the layer, which finds its item through that selection. Later edits therefore need
 * another show(). Closing clears the selection, and in the item's own scene it also returns to the
 * scene below.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/equipment/ItemLayer.h"

namespace {

constexpr uint32_t kSword = 1011;

class ItemLayerTest : public testing::Test {
protected:
    ItemLayerTest() {
        player().resetPlayer();
        player().getPlayFuncRow() = {81, 82, 83};
        item.playerItemId = kSword;
        item.itemId = 101;  // two sockets, strengthen to 10, five stars
        // Four attributes are set but the panel lists three. Its order is its own: attack, crit,
        // hit, so unhit is the one left out though it is set second here.
        item.attack = 30;
        item.unhit = 4;
        item.crit = 7;
        item.hit = 2;
        item.strengthenLevel = 3;
        item.starLevel = 5;
        item.diamondIds = {2002};  // shorter than the sockets
        item.boreTypes = {3};      // the third kind of hole
    }
    ~ItemLayerTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }

    // The map receives a copy of the item, so it must be stored before the layer is made, and
    // changing the fixture's item afterwards has no effect on a panel already open.
    ItemLayer& show() {
        player().getPlayerItemMap()[item.playerItemId] = item;
        player().setEquipmentSelected(item.playerItemId);
        layer = ItemLayer::createSelf(&scene, true);
        driver.step();
        return *layer;
    }
    // A missing label and an invisible one both give the marker, so comparing with a real text
    // also proves that the label is visible.
    std::string text(const char* member) const {
        auto* label = dynamic_cast<engine::Label*>(layer->boundMember(member));
        return label && label->isVisible() ? label->string() : "(hidden)";
    }
    // Socket labels are found by tag, the base plus a socket number counted from 1: socket 2 is at
    // kSocketText + 2.
    engine::Label* socketText(int s) const {
        return layer->propertyNode()->childByTag<engine::Label>(ItemLayer::kSocketText + s);
    }
    engine::Label* socketValue(int s) const {
        return layer->propertyNode()->childByTag<engine::Label>(ItemLayer::kSocketValue + s);
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    // Members are built in the order they are declared, so the driver must stay above the scene
    // that it creates.
    engine::Ref<ItemLayer> layer;
    playerItem item{};
};

TEST_F(ItemLayerTest, TheDetailShowsLevelsThreeAttributesAndEachSocketsState) {
    show();
    EXPECT_EQ(layer->itemId(), kSword);
    EXPECT_EQ(text("item_strengthen_level"), "+3");
    // At the top star, with 10 % a star.
    EXPECT_EQ(text("item_upgradestar_level"), "+50%(最高)");
    EXPECT_EQ(text("property_0"), "攻击");
    EXPECT_EQ(text("propertyValue_0"), "30");
    EXPECT_EQ(text("property_1"), "暴击");
    EXPECT_EQ(text("property_2"), "命中");
    EXPECT_FALSE(driver.shows("闪避")) << "a fourth attribute is not listed";
    EXPECT_EQ(text("item_desc"), "    寻常铁匠打的好剑。");

    // The gem's bonuses are defence and hp: the first by name shows.
    EXPECT_EQ(socketText(1)->string(), "二级红宝石");
    EXPECT_TRUE(socketValue(1)->isVisible());
    EXPECT_EQ(socketValue(1)->string(), "+6");
    EXPECT_EQ(socketText(2)->string(), "可打孔") << "a socket beyond the short lists is empty";
    EXPECT_EQ(socketText(3)->string(), "不可开孔");
    EXPECT_EQ(socketText(3)->color(), (engine::Color{255, 113, 69}));
    EXPECT_FALSE(socketValue(2)->isVisible());

    // A gem id of 0 leaves the punched first hole free. The first panel is taken off before show()
    // puts another on the same scene and overwrites the layer.
    item.diamondIds = {0, 0};
    item.boreTypes = {3, 0};
    layer->removeFromParent();
    show();
    EXPECT_EQ(socketText(1)->string(), "可镶嵌") << "any bore kind is a punched hole";
    EXPECT_EQ(socketText(1)->color(), (engine::Color{0, 255, 0}));
}

TEST_F(ItemLayerTest, LockedFunctionsReadNotOpenAndHideTheirButtons) {
    // Only 81, the strengthening function, stays open. With 82 and 83 gone, the star line reads as
    // not open although the item still has five stars.
    player().getPlayFuncRow() = {81};
    item.strengthenLevel = 10;
    show();
    EXPECT_EQ(text("item_strengthen_level"), "+10(最高)");
    EXPECT_EQ(text("item_upgradestar_level"), "未开启");
    EXPECT_TRUE(layer->button(ItemLayer::kStrengthenButton)->isVisible());
    EXPECT_FALSE(layer->button(ItemLayer::kEnchaseButton)->isVisible());
    EXPECT_FALSE(layer->button(ItemLayer::kStarButton)->isVisible());
}

TEST_F(ItemLayerTest, AnItemWithoutSocketsOrStarsOffersNoWayIntoThoseWorkshops) {
    item.itemId = 1001;  // one socket, five stars
    item.diamondIds = {};
    item.boreTypes = {};
    show();
    for (int s = 2; s <= ItemLayer::kSockets; ++s) EXPECT_EQ(socketText(s)->string(), "不可开孔") << s;
    std::vector<int> run;
    // The recorder takes the place of the real scene change, so the three handlers can run one
    // after another on the same panel.
    screens().setSceneRunner([&run](int id, bool) { run.push_back(id); });
    // The handlers are called directly, past their buttons, and still ask for their scenes: 82 for
    // gems, 83 for stars, 81 for strengthening.
    layer->onEnchaseMenu(nullptr);
    layer->onStarMenu(nullptr);
    layer->onStrengthenMenu(nullptr);
    EXPECT_EQ(run, (std::vector<int>{82, 83, 81}));
}

TEST_F(ItemLayerTest, ClosingClearsTheSelectionAndInItsOwnSceneGoesBack) {
    show();
    layer->onCloseMenu(nullptr);
    driver.step();
    EXPECT_EQ(player().getEquipmentSelected(), 0u);
    EXPECT_EQ(layer->parent(), nullptr);

    // Scene 85, pushed over another: closing leaves it for the one below, not for an empty scene.
    player().getPlayerItemMap()[kSword] = item;
    // The first close emptied the selection, so it has to be set again before the item scene
    // builds its layer.
    player().setEquipmentSelected(kSword);
    engine::Node* below = engine::director().runningScene();
    engine::Ref<ItemScene> itemScene = ItemScene::create();
    engine::director().pushScene(itemScene);
    driver.step(2);
    ItemLayer* shown = nullptr;
    for (const auto& child : itemScene->children())
        if (auto* found = dynamic_cast<ItemLayer*>(child.get())) shown = found;
    ASSERT_NE(shown, nullptr);
    shown->onCloseMenu(nullptr);
    driver.step(2);
    EXPECT_EQ(engine::director().runningScene(), below);
}

}  // namespace
