// The secret shop: each offer in its slot in key order, at its own price in its own currency, bought by its whole id,
// the gold ones after a question; the selections, the VIP arrangement and the catalogue.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/requests/Missions.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/secret/SecretLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

/// Ids past 32 bits, as the server composes them.
constexpr uint64_t kFirst = 10000110001;

// Gives each test a fresh player and a driver with a scene. Offers go into the player's map first,
// then enter() builds the shop from them; text(), shown() and buyButton() look into a slot of that
// shop, so they need shop to be set. VIP level 3 is the default because the gold selection is
// hidden at 2.
class SecretLayerTest : public testing::Test {
protected:
    SecretLayerTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        player().getPlayerRole().vipLevel = 3;
    }
    ~SecretLayerTest() override { player().resetPlayer(); }

    // Writes straight into the player's map, so a second call with the same id replaces the offer.
    // An open shop doesn't show the change until a reply refills it.
    static void offer(uint64_t id, uint16_t prop, uint16_t count, uint32_t price, uint8_t sold = 0) {
        player().getPlayerSecretMap()[id] = {id, prop, count, price, sold, 0};
    }
    SecretLayer& enter() {
        shop = SecretLayer::createSelf(&scene, true);
        driver.step();
        return *shop;
    }
    std::string text(int slot, int part) const {
        // A missing label gives "(none)", so a comparison fails with a readable text rather than
        // crashing on null.
        auto* label = shop->slot(slot)->childByTag<engine::Label>(part);
        return label ? label->string() : "(none)";
    }
    bool shown(int slot, int part) const { return shop->slot(slot)->childByTag(part)->isVisible(); }
    engine::Node* buyButton(int slot) const {
        // The button sits two levels down: the slot holds a menu, and the menu holds the button
        // under tag 1.
        return shop->slot(slot)->childByTag(SecretLayer::kBuyMenu)->childByTag(1);
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<SecretLayer> shop;
};

TEST(SecretRules, ABargainIsAtMostSixtyPerCentAndSilverPricesWin) {
    // The arguments are price, unit price and count: 60 against 10 x 10 = 100 is exactly 60 % and
    // still a bargain, 61 is not.
    EXPECT_TRUE(secret::isBargain(60, 10, 10));
    EXPECT_FALSE(secret::isBargain(61, 10, 10));
    tables::baseProp both;
    both.moneyPrice = 500;
    both.goldPrice = 10;
    EXPECT_TRUE(secret::listPrice(both).silver) << "a prop with a silver price is paid in silver";
    EXPECT_EQ(secret::listPrice(both).unit, 500u);
    EXPECT_FALSE(secret::asksFirst(both));
    tables::baseProp gold;
    gold.goldPrice = 20;
    EXPECT_TRUE(secret::asksFirst(gold));
    // With neither price set there is nothing to confirm, so no question is asked either.
    const tables::baseProp free;
    EXPECT_FALSE(secret::listPrice(free).silver) << "no price: the gold icon at 0";
    EXPECT_FALSE(secret::asksFirst(free));
}

TEST_F(SecretLayerTest, OffersFillTheSlotsInKeyOrderAndTheRestAreHidden) {
    // Entered first but with the greatest key, so it lands in slot 4. Its list price is 2 x 20 =
    // 40 gold, and 24 is exactly on the bargain limit.
    offer(kFirst + 30000, 4001, 2, 24);  // 60 % of 40 gold
    offer(kFirst, 3001, 5, 1600);        // 64 % of 2500 silver
    offer(kFirst + 10000, 1200, 10, 600, 1);
    offer(kFirst + 20000, 9008, 3, 25);
    SecretLayer& layer = enter();
    EXPECT_EQ(layer.offerIn(1), kFirst);
    EXPECT_EQ(layer.offerIn(4), kFirst + 30000);
    EXPECT_EQ(text(1, SecretLayer::kName), "强化石");
    // The list price covers the whole lot: 5 at 500 silver each.
    EXPECT_EQ(text(1, SecretLayer::kListPrice), "2500");
    EXPECT_EQ(text(1, SecretLayer::kPrice), "1600");
    EXPECT_EQ(text(1, SecretLayer::kCount), "5");
    EXPECT_FALSE(shown(1, SecretLayer::kBargain));
    EXPECT_TRUE(shown(4, SecretLayer::kBargain));
    EXPECT_FALSE(buyButton(2)->isVisible()) << "an offer bought shows its mark";
    EXPECT_TRUE(shown(2, SecretLayer::kSold));
    EXPECT_TRUE(buyButton(1)->isVisible()) << "an offer not bought yet keeps its button";
    EXPECT_FALSE(shown(1, SecretLayer::kSold));
    EXPECT_TRUE(layer.slot(4)->isVisible());
    EXPECT_FALSE(layer.slot(5)->isVisible());
    EXPECT_FALSE(layer.slot(6)->isVisible());
}

TEST_F(SecretLayerTest, AnOfferIsBoughtByItsWholeIdAndAGoldOneAsksFirst) {
    offer(kFirst, 1200, 10, 700);
    offer(kFirst + 10000, 4001, 2, 36);
    enter();
    // Drops what opening the shop may have sent, so the counts below belong to the purchases
    // alone.
    driver.clearSent();
    shop->onBuyBtn(buyButton(1));
    CCmd312 silver;
    silver.playerSecretId = kFirst;
    ASSERT_EQ(driver.sent().size(), 1u) << "a silver offer is bought at once";
    // Comparing the packed bodies checks all 64 bits of the id. Cut to 32 bits, 10000110001 would
    // go out as 1410175409 and the bodies would differ.
    EXPECT_EQ(driver.sent()[0].body, silver.pack());

    driver.clearSent();
    shop->onBuyBtn(buyButton(2));
    driver.step();
    // Nothing may go out while the question is open; the request follows the tap on the confirm
    // button.
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_TRUE(driver.shows("确定花费 36 黄金购买吗?"));
    ASSERT_TRUE(driver.tap("确定"));
    CCmd312 gold;
    gold.playerSecretId = kFirst + 10000;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, gold.pack());
}

TEST_F(SecretLayerTest, TheRepliesRefillTheShop) {
    offer(kFirst, 1200, 10, 700);
    SecretLayer& layer = enter();
    driver.clearSent();
    layer.onSilverRefreshBtn(nullptr);
    layer.onGoldRefreshBtn(nullptr);
    // The silver refresh sends 311 and the gold one 313, in the order of the calls above.
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{311, 313}));
    offer(kFirst, 4001, 2, 36);
    // The posted reply is empty, so the new name can come only from the player's map. The refill
    // happens inside post(): no driver step is needed before the label is read.
    engine::post(SCmd311::kNotification, SCmd311{});
    EXPECT_EQ(text(1, SecretLayer::kName), "攻击符");
    // The same offer again, now sold. The reply to a purchase refills the slots as the refresh
    // reply does.
    offer(kFirst, 4001, 2, 36, 1);
    engine::post(SCmd312::kNotification, SCmd312{});
    EXPECT_FALSE(buyButton(1)->isVisible());
}

TEST_F(SecretLayerTest, AtVipTwoTheGoldSelectionIsHiddenAndTheSilverOneCentred) {
    offer(kFirst, 1200, 10, 700);
    player().getPlayerRole().vipLevel = 2;
    SecretLayer& low = enter();
    EXPECT_FALSE(low.childByTag(20)->isVisible());
    // Node 30 marks the middle: the silver selection, tag 10, stands on it when the gold one, tag
    // 20, is hidden.
    EXPECT_EQ(low.childByTag(10)->position(), low.childByTag(30)->position());
    // The first shop has to leave the scene before the second opens. The fixture's Ref holds it
    // until enter() assigns the new one, so low must not be used after that.
    low.removeFromParent();
    player().getPlayerRole().vipLevel = 3;
    // Set before the shop is built. With this flag at 1, the gold selection shows its child 2 in
    // place of its child 1.
    player().getPlayerSecretMap()[kFirst].extraFlag = 1;
    SecretLayer& high = enter();
    EXPECT_TRUE(high.childByTag(20)->isVisible());
    EXPECT_NE(high.childByTag(10)->position(), high.childByTag(30)->position());
    EXPECT_FALSE(high.childByTag(20)->childByTag(1)->isVisible());
    EXPECT_TRUE(high.childByTag(20)->childByTag(2)->isVisible());
}

TEST_F(SecretLayerTest, TheCatalogueOpensOnceAndListsEveryRowInItsQualitysColour) {
    offer(kFirst, 1200, 10, 700);
    SecretLayer& layer = enter();
    layer.onDetailMenu(nullptr);
    // The second call finds the popup already open and must not add another.
    layer.onDetailMenu(nullptr);
    driver.step(5);
    int popups = 0;
    // Counts by type rather than by tag, since a lookup by tag gives one node and would hide a
    // duplicate.
    for (const auto& child : layer.children()) popups += dynamic_cast<DetailLayer*>(child.get()) ? 1 : 0;
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(driver.shows("强化石")) << "the first row at the top";
    auto* detail = layer.childByTag<DetailLayer>(SecretLayer::kDetailTag);
    ASSERT_NE(detail, nullptr);
    detail->onCloseMenu(nullptr);
    // Closing gets half a second to finish before the tag is looked up again.
    driver.wait(0.5f);
    EXPECT_EQ(layer.childByTag(SecretLayer::kDetailTag), nullptr);
}

TEST_F(SecretLayerTest, ABrightQualityNameLiesOnADarkStrip) {
    auto cell = SecretTableViewCell::createSelf(nullptr, false);
    ASSERT_NE(cell, nullptr);
    // White, green and orange need the strip; blue and purple read on the parchment.
    const bool striped[] = {true, true, false, false, true};
    // Qualities count from 1 and the array from 0: quality 3 reads striped[2], which is false.
    for (uint8_t quality = 1; quality <= 5; ++quality) {
        cell->set({.secretInfoId = 1, .iconNo = 1, .name = "强化石", .nameColor = quality});
        // The strip exists for every quality and is shown or hidden, so a cell that is set again
        // for another row needs no rebuilding.
        ASSERT_NE(cell->childByTag(SecretTableViewCell::kNameStripTag), nullptr);
        // The unary plus turns the uint8_t into an int, so a failure prints a number and not a
        // character.
        EXPECT_EQ(cell->childByTag(SecretTableViewCell::kNameStripTag)->isVisible(), striped[quality - 1]) << +quality;
    }
}

TEST_F(SecretLayerTest, TheSceneAsksForTheOffersOnlyWhenItHasNone) {
    auto empty = SecretScene::create();
    // Cleared before the scene takes over, so that 310 is the one request recorded.
    driver.clearSent();
    engine::director().replaceScene(empty);
    driver.step(2);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{310});
    // Without offers the scene stands with no shop; the reply below builds it, before post()
    // returns.
    EXPECT_EQ(empty->layer(), nullptr);
    SCmd310 offers;
    offers.playerSecretRow = {{kFirst, 1200, 10, 700, 1, 0}};
    engine::post(SCmd310::kNotification, offers);
    EXPECT_NE(empty->layer(), nullptr);
}

TEST_F(SecretLayerTest, OffersThatComeAfterTheShopIsOpenWaitForTheNextRefill) {
    offer(kFirst, 1200, 10, 700);
    auto shown = SecretScene::create();
    SceneManager::sharedSceneManager().runScene(shown.get(), SecretScene::kSceneId, false);
    driver.step(2);
    ASSERT_NE(shown->layer(), nullptr);
    // This shop was built by the scene, not by enter(), so the fixture is pointed at it for text()
    // to work.
    shop = shown->layer();
    const std::string before = text(1, SecretLayer::kName);
    driver.clearSent();
    SCmd310 later;
    later.playerSecretRow = {{kFirst, 4001, 2, 36, 1, 0}};
    engine::post(SCmd310::kNotification, later);
    // The scene already has a shop, so the late offers lead to no new request and leave the labels
    // alone.
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_EQ(text(1, SecretLayer::kName), before) << "the offers as they were";
    // An empty reply brings out the late offer's name, which shows that the 310 reply had been
    // stored in the player's map all along.
    engine::post(SCmd311::kNotification, SCmd311{});
    EXPECT_EQ(text(1, SecretLayer::kName), "攻击符");
}

TEST_F(SecretLayerTest, TheGuideTipTakesTheShopsOwnStep) {
    offer(kFirst, 1200, 10, 700);
    // Set before the scene is created and run, so that the guide is there once the scene stands.
    player().setFuncId(SecretScene::kSceneId);
    auto shown = SecretScene::create();
    SceneManager::sharedSceneManager().runScene(shown.get(), SecretScene::kSceneId, false);
    driver.step(2);
    auto* guide = dynamic_cast<GuilderNode*>(shown->getGuilderNode());
    ASSERT_NE(guide, nullptr);
    const Json::Value& step = GameConfig::sharedGameConfig().getFuncGuilderRow()["139"]["2"];
    // With an empty text here, the comparison below would also pass for a tip that was never
    // filled.
    ASSERT_FALSE(step["content"].asString().empty()) << "the sample guide has the shop's step";
    EXPECT_EQ(guide->getMTipsNode()->getGuilderLabelTTF()->string(), step["content"].asString());
    const engine::Size window = engine::winSize();
    // The step gives its place as fractions of the window: an x of 0.5 in a window 960 wide would
    // be 480.
    EXPECT_EQ(guide->getMTipsNode()->position(),
              engine::Vec2(step["x"].asFloat() * window.width, step["y"].asFloat() * window.height));
}

}  // namespace
