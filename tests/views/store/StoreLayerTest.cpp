// The store: the tabs in their order, each category's goods at the price they are charged, buying through the dialog,
// the arrows and the secret shop's button.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/store/GoldBuyLayer.h"
#include "views/store/StoreLayer.h"

namespace {

// The player is one object shared by the whole process, so a value one test writes would reach the
// next; the fixture therefore resets it both before and after each test.
Player& player() {
    return *Player::sharedPlayer();
}

class StoreLayerTest : public testing::Test {
protected:
    StoreLayerTest() {
        // The reset comes before the two values below, as it would wipe them. The 120 gold is what
        // the store's label has to read on entry.
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        player().getPlayerResource().gold = 120;
    }
    ~StoreLayerTest() override { player().resetPlayer(); }

    // Keeps its own reference in `layer`, so a test can take the screen off the stage and put the
    // same one back. One frame runs before the screen is handed out.
    StoreLayer& enter() {
        layer = StoreLayer::createSelf(&scene, true);
        driver.step();
        return *layer;
    }
    // Reads the ids the list holds rather than its cells, so the result does not hang on which
    // rows are drawn.
    std::vector<uint32_t> goodsShown() const { return layer->goods()->getTableViewData(); }
    // A row's view is the first child of its table cell. The result is null without a cell, for an
    // empty cell or for a child of another type.
    BottomTableViewCell* row(int index) const {
        engine::TableViewCell* cell = layer->goods()->getTableView()->cellAtIndex(index);
        return cell && !cell->children().empty() ? dynamic_cast<BottomTableViewCell*>(cell->children()[0].get())
                                                 : nullptr;
    }

    // The driver is declared first because the scene comes from it; members go in reverse order,
    // so the reference to the layer is dropped before the driver ends.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<StoreLayer> layer;
};

TEST(StoreRules, TabsFollowTheirOrderAndASharedOrderGoesToTheLastCategory) {
    using store::ShopCategory;
    struct Case {
        std::vector<ShopCategory> rows;
        std::vector<uint32_t> tabs;
    };
    // In the first case category 1 has order 2 and category 2 order 1, which gives 2, 1; category
    // 3 ends in 0 and gets no tab. In the second both have order 1: there are still two tabs, and
    // both lead to category 2.
    for (const Case& c : {Case{{{1, 2, 1}, {2, 1, 1}, {3, 3, 0}}, {2, 1}}, Case{{{1, 1, 1}, {2, 1, 1}}, {2, 2}},
                          Case{{{1, 1, 0}}, {}}, Case{{}, {}}}) {
        EXPECT_EQ(store::tabOrder(c.rows), c.tabs);
    }
}

TEST_F(StoreLayerTest, TheFirstTabsGoodsShowAndEachTabBringsItsOwn) {
    StoreLayer& store = enter();
    EXPECT_EQ(store.tabs()->getTableViewData(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(goodsShown(), (std::vector<uint32_t>{4001, 4002, 4003, 9008, 4007}));
    EXPECT_TRUE(driver.shows("攻击符"));
    EXPECT_EQ(store.gold()->string(), "120");
    ASSERT_TRUE(driver.tap("杂货"));
    EXPECT_EQ(goodsShown(), (std::vector<uint32_t>{1200, 1300, 1301}));
    // Tab indexes count from 0, so 2 is the third tab.
    EXPECT_EQ(store.tabs()->getCurrentIdx(), 2);
    EXPECT_TRUE(driver.shows("桃花"));
}

TEST_F(StoreLayerTest, TheGoodsFillTheWindowBetweenTheTabsAndTheBottomBar) {
    enter();
    const engine::Size window = engine::winSize();
    CallbackList* list = layer->goods()->getTableView();
    EXPECT_EQ(list->viewSize().width, window.width);
    // A window 480 high leaves 480 - 60 - 50 = 370 for the list, just under six rows of 62.
    EXPECT_EQ(list->viewSize().height, window.height - 60 - 50);
    EXPECT_EQ(list->cellRect(0).size.width, window.width);
    EXPECT_EQ(list->cellRect(0).size.height, 62);
}

TEST_F(StoreLayerTest, ARowShowsThePriceItIsChargedWithItsCurrencysMark) {
    enter();
    ASSERT_TRUE(driver.tap("材料"));
    driver.step();
    struct Case {
        int row;
        std::string price;
        bool gold;
    };
    // The silver row stands between two gold ones. Both marks are checked in each row, so showing
    // both or neither fails as well.
    for (const Case& c : {Case{0, "10", true}, Case{1, "2000", false}, Case{2, "50", true}}) {
        BottomTableViewCell* cell = row(c.row);
        ASSERT_NE(cell, nullptr) << c.row;
        EXPECT_EQ(cell->price()->string(), c.price) << "row " << c.row;
        EXPECT_EQ(cell->childByTag(BottomTableViewCell::kGoldMarkTag)->isVisible(), c.gold) << c.row;
        EXPECT_EQ(cell->childByTag(BottomTableViewCell::kSilverMarkTag)->isVisible(), !c.gold) << c.row;
    }
}

TEST_F(StoreLayerTest, BuyOpensTheDialogAndTheReplyRefreshesTheGold) {
    StoreLayer& store = enter();
    // The button's handler is called directly, so no touch has to find the row.
    row(0)->onBuyMenu(nullptr);
    driver.step(10);
    GoldBuyLayer* dialog = nullptr;
    // Only the scene's direct children are searched: the dialog has to open beside the store, not
    // inside it.
    for (engine::Node* child : scene.children()) {
        if (auto* found = dynamic_cast<GoldBuyLayer*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), GoldBuyLayer::Mode::Prop);
    // The gold changes before the message is posted, because the message carries no amount here
    // and the label reads the player when it hears it. No frame passes before the check.
    player().getPlayerResource().gold = 80;
    engine::post(SCmd264::kNotification, SCmd264{});
    EXPECT_EQ(store.gold()->string(), "80");
}

TEST_F(StoreLayerTest, TheArrowsStepTheTabsAndStopAtTheEnds) {
    StoreLayer& store = enter();
    // A left step on the first tab stays at 0 and does not wrap round to the last.
    store.onLeftMenu(nullptr);
    EXPECT_EQ(store.tabs()->getCurrentIdx(), 0);
    store.onRightMenu(nullptr);
    EXPECT_EQ(store.tabs()->getCurrentIdx(), 1);
    EXPECT_EQ(goodsShown(), (std::vector<uint32_t>{3001, 5001, 5002}));
    store.onRightMenu(nullptr);
    store.onRightMenu(nullptr);
    EXPECT_EQ(store.tabs()->getCurrentIdx(), 2);
    // One step back from the end gives 1, which shows that the extra right step was not counted.
    store.onLeftMenu(nullptr);
    EXPECT_EQ(store.tabs()->getCurrentIdx(), 1);
}

TEST_F(StoreLayerTest, EachTapClicksOnceButTheSecretShopsButton) {
    constexpr char kClick[] = "music/effect/click.mp3";
    // Has to be set before the screens are made, or the secret shop's button would not be there to
    // tap.
    player().setPlayFuncRow({StoreLayer::kSecretFunction});
    struct Case {
        const char* shown;
        size_t clicks;
    };
    // A tab, the tab already chosen, a row's buy button, recharge, return and, last as it leaves the store's scene
    // behind, the secret shop.
    for (const Case& c :
         {Case{"杂货", 1}, Case{"热卖", 1}, Case{"购买", 1}, Case{"充值", 1}, Case{"返回", 1}, Case{"神秘商店", 0}}) {
        SCOPED_TRACE(c.shown);
        // A tap that leaves the store may take its scene with it: each case has a scene of its own.
        layer = StoreLayer::createSelf(&driver.newScene(), true);
        driver.step();
        driver.clearSounds();
        ASSERT_TRUE(driver.tap(c.shown));
        driver.step(2);
        // The expected list holds the click `clicks` times and is empty for 0, so a doubled click
        // or any other sound fails too.
        EXPECT_EQ(driver.sounds(), std::vector<std::string>(c.clicks, kClick));
    }
}

TEST_F(StoreLayerTest, TheSecretShopsButtonShowsOnceItsFunctionIsOpen) {
    enter();
    EXPECT_FALSE(driver.shows("神秘商店"));
    // `layer` still holds the screen, so it outlives the removal. The function opens while the
    // screen is off the stage, and coming back is what has to bring up the button.
    layer->removeFromParent();
    player().setPlayFuncRow({StoreLayer::kSecretFunction});
    scene.addChild(layer);
    driver.step();
    EXPECT_TRUE(driver.shows("神秘商店"));
}

}  // namespace
