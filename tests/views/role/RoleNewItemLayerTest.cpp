/*
 * Opens the new-item popup on a test driver's scene and checks which item id each cell shows,
 * where its button leads and how far touches get. The fixture gives the shared player seven items;
 * open() stores the ids as the player's new items before it creates the popup, and shownIn() reads
 * a cell back by its tag, so open() has to run first.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/role/RoleLayer.h"
#include "views/role/RoleNewItemLayer.h"

namespace {

class RoleNewItemLayerTest : public testing::Test {
protected:
    RoleNewItemLayerTest() {
        player().resetPlayer();
        for (uint32_t id = 1; id <= 7; ++id) {
            playerItem item{};
            item.playerItemId = id;
            // Item 1 is of kind 102, the other six of 101. The map key equals playerItemId, the id
            // shownIn() compares.
            item.itemId = id == 1 ? 102 : 101;
            player().getPlayerItemMap()[id] = item;
        }
    }
    // The player is a singleton, so items left here would reach the next test.
    ~RoleNewItemLayerTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }

    RoleNewItemLayer& open(model::Ids32 ids) {
        player().setPlayerNewItem(std::move(ids));
        popup = RoleNewItemLayer::createSelf(&scene, true);
        driver.step();
        return *popup;
    }
    uint32_t shownIn(int cell) const { return popup->childByTag<ItemCell>(cell)->playerItemId(); }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<RoleNewItemLayer> popup;
};

TEST_F(RoleNewItemLayerTest, OneNewItemFillsTheFirstCellAndTheButtonLeadsToTheRoleScreen) {
    open({1});
    EXPECT_EQ(shownIn(1), 1u);
    EXPECT_EQ(shownIn(2), 0u);
    std::vector<int> menus;
    screens().setMenuRunner([&menus](int id) { menus.push_back(id); });
    ASSERT_TRUE(driver.tap("装备"));
    EXPECT_EQ(menus, std::vector<int>{RoleNewItemLayer::kRoleMenu});
    // The Ref in the fixture keeps the popup alive after it leaves the scene, so its parent can
    // still be asked for.
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(player().getPlayerNewItem().size(), 1u) << "the role screen plays them";
}

TEST_F(RoleNewItemLayerTest, SevenNewItemsFillTheSixCellsAndLeaveTheMenuAlone) {
    open({1, 2, 3, 4, 5, 6, 7});
    // Cells count from 1, as the ids do; id 7 finds no cell.
    for (int cell = 1; cell <= RoleNewItemLayer::kCells; ++cell) EXPECT_EQ(shownIn(cell), static_cast<uint32_t>(cell));
    EXPECT_NE(popup->childByTag<engine::Menu>(RoleNewItemLayer::kMenuTag), nullptr);
}

TEST_F(RoleNewItemLayerTest, EachNewItemKeepsTheCellOfItsPlaceInTheList) {
    // The second id is one the item list doesn't hold: its cell shows it with the default row, and the third id
    // still goes to the third cell.
    open({1, 99, 2});
    EXPECT_TRUE(test::complained("base config"));
    EXPECT_TRUE(test::complained("item/icon/0.png"));
    EXPECT_EQ(shownIn(1), 1u);
    EXPECT_EQ(shownIn(2), 99u);
    EXPECT_EQ(shownIn(3), 2u);
}

TEST_F(RoleNewItemLayerTest, TouchesOutsideThePopupsButtonReachNothingBelow) {
    int below = 0;
    auto menu = engine::Menu::create();
    auto item = engine::MenuItemImage::create("btn/normal.png");
    item->setHandler([&below](engine::Node*) { ++below; });
    item->setPosition(40, 40);
    menu->addChild(item);
    // With the menu at the origin, the item's (40, 40) is also the scene point tapped below.
    menu->setPosition(0, 0);
    scene.addChild(menu);
    open({1});
    driver.tapAt({40, 40});
    EXPECT_EQ(below, 0);
}

}  // namespace
