// The shops as a veteran meets them: buying in the store, and a prop that is lacking, with the roads the shortage box
// offers to it: buying it, exchanging other props for it, and the section that drops it.
#include <string>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "net/protocol/messages/System.h"
#include "tests/journeys/Journey.h"
#include "tests/support/Support.h"
#include "views/common/PropNode.h"
#include "views/components/Stage.h"
#include "views/map/MapScene.h"
#include "views/package/PackageLayer.h"
#include "views/secret/SecretLayer.h"
#include "views/store/GoldBuyLayer.h"
#include "views/store/NotEnoughMessageBoxLayer.h"
#include "views/store/PropExchangeLayer.h"
#include "views/store/StoreLayer.h"
#include "views/yaoqianshu/YaoQianShuLayer.h"

namespace {

// Buys, sells and exchanges goods across the shop screens and checks that what is shown agrees
// with what is taken and given. The purchases follow one pattern: read counts, gold or silver
// first, act through the screen, wait for the reply or its text, then compare the difference. A
// shortage is staged by lack(), which pushes a refusal, and a failed request for the secret shop's
// offers by openTheSecretShopAfter(), which strikes one answer. This id is the stone that the
// store sells and the shortages name.
constexpr uint16_t kStone = 3001;

class ShopRoad : public test::Journey {
protected:
    Player& player() const { return *Player::sharedPlayer(); }
    // Joins the texts on the screen as "a | b | " for the failure messages, which then tell what
    // the player would have seen when a wait ran out.
    std::string shown() const {
        std::string all;
        for (const std::string& text : driver->texts()) all += text + " | ";
        return all;
    }
    uint32_t serverGold() {
        uint32_t gold = 0;
        server.inspect([&](devserver::World& world) { gold = world.byName("veteran1")->role->resources.playerGold; });
        return gold;
    }
    /// Opens the secret shop from the store with no offers known, the server's first answer to the offers' request
    /// struck by `mishap`, until its return button shows.
    void openTheSecretShopAfter(devserver::DevServer::Mishap mishap) {
        using Mishap = devserver::DevServer::Mishap;
        play("veteran1");
        enterGame("veteran1");
        tapRingIcon("store");
        ASSERT_TRUE(driver->waitForScene(StoreScene::kSceneId));
        ASSERT_TRUE(driver->waitForText("神秘商店")) << shown();
        // Cleared before the tap, so that the shop has to ask the server and can't show offers it
        // already has.
        player().getPlayerSecretMap().clear();
        bool struck = false;
        // Strikes message 310 once: the first gets the mishap, a second passes as None, as does
        // any other number. `struck` is a local held by reference, so the handler is taken off
        // again below.
        server.setMishaps([&struck, mishap](int16_t number) {
            if (number != 310 || struck) return Mishap::None;
            struck = true;
            return mishap;
        });
        ASSERT_TRUE(driver->tap("神秘商店"));
        ASSERT_TRUE(driver->waitForScene(SecretScene::kSceneId));
        // The store has a return button too, so the text alone wouldn't show that the request was
        // struck.
        ASSERT_TRUE(driver->waitFor([&] { return struck && driver->shows("返回"); })) << shown();
        server.setMishaps(nullptr);
        // The refusal's box goes by itself.
        ASSERT_TRUE(driver->waitFor([] { return StageScope::modalScreens() == 0; })) << shown();
    }
    /// The refusal the server sends when an action lacks a prop, as a workshop meets it.
    void lack(uint16_t prop, std::string text) {
        // Nothing has to be tried in the client: the push alone brings up the shortage box. `id`
        // names the missing prop that the box's roads lead to.
        SCmd1 refusal;
        refusal.code = 20;
        refusal.content = std::move(text);
        refusal.id = prop;
        ASSERT_TRUE(server.push("veteran1", refusal));
    }
};

TEST_F(ShopRoad, TheVeteranBuysAStoneInTheStoreForGoldAndSeesTheGoldGo) {
    play("veteran1");
    enterGame("veteran1");
    tapRingIcon("store");
    ASSERT_TRUE(driver->waitForScene(StoreScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("材料")) << shown();
    ASSERT_TRUE(driver->tap("材料"));
    ASSERT_TRUE(driver->waitForText("强化石")) << shown();
    const uint32_t gold = player().getPlayerResource().gold;
    // Found by prop id, which doesn't depend on the row's place in the list.
    auto* row = find<BottomTableViewCell>(driver->scene(),
                                          [](const BottomTableViewCell& cell) { return cell.propId() == kStone; });
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->price()->string(), "10");
    row->onBuyMenu(nullptr);
    auto* dialog = waitForNode<GoldBuyLayer>();
    ASSERT_NE(dialog, nullptr);
    driver->wait(0.5f);
    // Two stones at 10 each make the total of 20 that is checked before the purchase is confirmed.
    dialog->stepper()->setValue(2, true);
    ASSERT_EQ(dialog->shownTotal(), 20u);
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForText("成功购买强化石*2!")) << shown();
    EXPECT_EQ(serverGold(), gold - 20) << "the price shown is the price charged";
    EXPECT_EQ(player().getPlayerResource().gold, gold - 20);
    EXPECT_TRUE(driver->shows(std::to_string(gold - 20))) << "the store's gold follows the purchase";
    ASSERT_TRUE(driver->tap("返回"));
    EXPECT_TRUE(driver->waitForScene(scene_id::kHome));
}

TEST_F(ShopRoad, ALackingPropIsExchangedForOrFoundWhereItDrops) {
    play("veteran1");
    enterGame("veteran1");
    // Baselines for the recipe used below, two rubies and 1000 silver for one stone: 5 rubies and
    // 10 stones become 3 and 11.
    const uint32_t stones = player().getPlayerPropNum(kStone);
    const uint32_t rubies = player().getPlayerPropNum(2001);

    lack(kStone, "强化石不足,无法强化");
    auto* box = waitForNode<NotEnoughMessageBoxLayer>();
    ASSERT_NE(box, nullptr) << shown();
    ASSERT_TRUE(driver->waitForText("强化石不足,无法强化"));
    ASSERT_TRUE(driver->tap("兑换"));
    auto* exchange = waitForNode<PropExchangeLayer>();
    ASSERT_NE(exchange, nullptr);
    driver->wait(0.5f);
    PropNode* ruby = exchange->slot(1);
    ASSERT_NE(ruby, nullptr);
    ASSERT_EQ(ruby->getPlayerProp().propId, 2001u);
    tapNode(*ruby->getButton());
    ASSERT_TRUE(driver->waitForText("1000")) << "the recipe's silver: " << shown();
    // The same caption was tapped on the shortage box; here it confirms the exchange, and the
    // layer closes itself when that is done.
    ASSERT_TRUE(driver->tap("兑换"));
    ASSERT_TRUE(driver->waitFor([&] { return find<PropExchangeLayer>(driver->scene()) == nullptr; })) << shown();
    EXPECT_EQ(player().getPlayerPropNum(kStone), stones + 1);
    EXPECT_EQ(player().getPlayerPropNum(2001), rubies - 2);

    // The first box was used up by the exchange, so the shortage is pushed again to try its other
    // road.
    lack(kStone, "强化石不足,无法强化");
    ASSERT_NE(waitForNode<NotEnoughMessageBoxLayer>(), nullptr);
    ASSERT_TRUE(driver->waitForText("前往"));
    ASSERT_TRUE(driver->tap("前往"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kMap)) << shown();
    EXPECT_EQ(player().getMissionIdMapIdSelected(), 1111) << "the last section passed of those that drop it";
    EXPECT_EQ(player().getChapterIdSelected(), 1);
    (void)test::complained("scene/map.jpg");  // the scene's picture that the sample pack leaves out
}

TEST_F(ShopRoad, ARefusalWithoutTextLeavesTheBoxWithoutText) {
    play("veteran1");
    enterGame("veteran1");
    lack(kStone, "");
    auto* box = waitForNode<NotEnoughMessageBoxLayer>();
    ASSERT_NE(box, nullptr) << shown();
    EXPECT_EQ(box->message()->string(), "") << "the server's text, empty, not the box's own";
}

TEST_F(ShopRoad, TheVeteranBuysFromTheSecretShopAndRefreshesIt) {
    play("veteran1");
    enterGame("veteran1");
    tapRingIcon("store");
    ASSERT_TRUE(driver->waitForScene(StoreScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("神秘商店")) << shown();
    ASSERT_TRUE(driver->tap("神秘商店"));
    ASSERT_TRUE(driver->waitForScene(SecretScene::kSceneId));
    auto* shop = waitForNode<SecretLayer>();
    ASSERT_NE(shop, nullptr) << shown();
    ASSERT_TRUE(driver->waitForText("强化石")) << shown();
    const uint32_t stones = player().getPlayerPropNum(kStone);
    const uint64_t silver = player().getPlayerResource().silver;
    // The map's first entry is taken for the offer in slot 1, so the price read from it belongs to
    // the button tapped below.
    ASSERT_EQ(player().getPlayerSecretMap().begin()->second.propId, kStone);
    const uint32_t price = player().getPlayerSecretMap().begin()->second.price;
    // Held across the refresh: the slots are filled anew rather than rebuilt, so the same button
    // hides on the sale and shows again with the new offer.
    engine::Node* buy = shop->slot(1)->childByTag(SecretLayer::kBuyMenu)->childByTag(1);
    tapNode(*buy);
    ASSERT_TRUE(driver->waitForMessage(-312)) << shown();
    // One purchase brings five stones, for the price of the whole offer.
    EXPECT_EQ(player().getPlayerPropNum(kStone), stones + 5);
    EXPECT_EQ(player().getPlayerResource().silver, silver - price) << "paid as shown, in silver";
    EXPECT_FALSE(buy->isVisible()) << "the offer is sold";
    ASSERT_TRUE(driver->tap("银两刷新"));
    ASSERT_TRUE(driver->waitForMessage(-311)) << shown();
    EXPECT_TRUE(buy->isVisible()) << "a new selection in the same slots";
    // The stone was in this slot before, so another name shows that the refresh changed the offer
    // and not just the button.
    EXPECT_NE(shop->slot(1)->childByTag<engine::Label>(SecretLayer::kName)->string(), "强化石");
    ASSERT_TRUE(driver->tap("返回"));
    EXPECT_TRUE(driver->waitForScene(StoreScene::kSceneId)) << "the shop was pushed over the store";
}

TEST_F(ShopRoad, TheVeteranSellsFromTheBagAndTheBagFollows) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(PackageScene::kSceneId, false));
    auto* bag = waitForNode<PackageLayer>();
    ASSERT_NE(bag, nullptr) << shown();
    ASSERT_TRUE(driver->waitFor([&] { return !bag->list()->stacks().empty(); })) << shown();
    driver->wait(0.5f);
    auto* page = find<PackageTableViewCell>(*bag);
    ASSERT_NE(page, nullptr);
    // The peaches' icon, wherever the bag's order puts it on the first page.
    const auto at = std::ranges::find_if(page->props(), [](const playerProp& prop) { return prop.propId == 1200; });
    // Checked before the iterator is used: its distance from the start would otherwise point past
    // the last prop.
    ASSERT_NE(at, page->props().end());
    // Counted from 0 in props() while icon() counts from 1: a peach at index 2 has slot 2 and icon
    // 3.
    const int slot = static_cast<int>(at - page->props().begin());
    PropNode* peach = page->icon(slot + 1);
    ASSERT_EQ(peach->getPlayerProp().propId, 1200u);
    const uint32_t peaches = player().getPlayerPropNum(1200);
    const uint64_t silver = player().getPlayerResource().silver;
    tapNode(*peach->getButton());
    // Tapping the icon opens the popup, which has to be visible before the sell button is tapped.
    ASSERT_TRUE(driver->waitFor([&] { return page->popup()->isVisible(); }, 2)) << shown();
    ASSERT_TRUE(driver->tap("出售")) << shown();
    ASSERT_TRUE(driver->waitForText("确定")) << shown();
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForMessage(-263)) << shown();
    EXPECT_EQ(player().getPlayerPropNum(1200), peaches - 1);
    EXPECT_EQ(player().getPlayerResource().silver, silver + 50) << "the peach sells for 50 silver";
    EXPECT_EQ(page->props()[slot].propNum, peaches - 1) << "the bag shows what is left";
    ASSERT_TRUE(driver->tap("返回"));
    EXPECT_TRUE(driver->waitForScene(scene_id::kHome));
}

TEST_F(ShopRoad, TheVeteranShakesTheMoneyTreeForSilver) {
    play("veteran1");
    enterGame("veteran1");
    tapRingIcon("yaoqianshu");
    ASSERT_TRUE(driver->waitForScene(YaoQianShuLayerScene::kSceneId)) << shown();
    auto* tree = waitForNode<YaoQianShuLayer>();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(driver->waitForText("摇一摇"));
    // Read before the shake, since the labels may change for the next one. A cost of "10" takes
    // 500 gold to 490.
    const std::string cost = tree->cost()->string();
    const std::string yield = tree->yield()->string();
    const uint32_t gold = player().getPlayerResource().gold;
    const uint64_t silver = player().getPlayerResource().silver;
    ASSERT_TRUE(driver->tap("摇一摇"));
    ASSERT_TRUE(driver->waitForMessage(-121)) << shown();
    EXPECT_EQ(player().getPlayerResource().gold, gold - std::stoul(cost)) << "the cost shown is the cost charged";
    EXPECT_EQ(player().getPlayerResource().silver, silver + std::stoull(yield));
    EXPECT_EQ(tree->timesLeft()->string(), "9");
    driver->wait(3);
    ASSERT_TRUE(driver->tap("返回")) << shown();
    EXPECT_TRUE(driver->waitForScene(scene_id::kHome));
}

// The secret shop waits for its offers before it shows; when they don't come, the player is not left on a blank scene
// whose Back key only asks to leave the game: a refusal shows the shop with its return button, and a lost
// connection, once made again, asks for the offers again.
TEST_F(ShopRoad, TheSecretShopLeadsBackWhenItsOffersAreRefused) {
    // The return button has to work although the shop got no offers.
    openTheSecretShopAfter(devserver::DevServer::Mishap::Refuse);
    ASSERT_TRUE(driver->tap("返回"));
    EXPECT_TRUE(driver->waitForScene(StoreScene::kSceneId)) << shown();
}

TEST_F(ShopRoad, TheSecretShopAsksAgainWhenItsOffersAreLostWithTheConnection) {
    // The mishap strikes once, so the repeated request after the reconnect is answered and the
    // stone appears.
    openTheSecretShopAfter(devserver::DevServer::Mishap::Drop);
    EXPECT_TRUE(driver->waitForText("强化石")) << shown();
    ASSERT_TRUE(driver->tap("返回"));
    EXPECT_TRUE(driver->waitForScene(StoreScene::kSceneId)) << shown();
}

}  // namespace
