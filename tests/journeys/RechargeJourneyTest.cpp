// Recharging as a player does: the panel of packages from home, a package paid through the desktop payment service,
// whose report to the passport brings the gold; a cancelled and a refused payment, which bring nothing.
#include "data/model/Player.h"
#include "engine/settings/Settings.h"
#include "platform/PlatformIntergration.h"
#include "tests/journeys/Journey.h"
#include "views/components/ScreenRegistry.h"
#include "views/recharge/FirstRecharge.h"
#include "views/recharge/RechargeHelper.h"
#include "views/recharge/RechargeLayer.h"

namespace {

using test::Journey;

// Drives the recharge panel through whole payments and checks the gold both in the client's player
// and in the dev server's account. pay() taps one package's button and returns once the flow has
// ended, whichever way it ended, so a test can then compare the gold with the value it read
// beforehand. The outcome of the desktop payment comes from the `desktop_payment` setting, which
// has to be set before pay() is called. A fatal assertion inside a helper ends that helper, not
// the test that called it.
class RechargeJourney : public Journey {
protected:
    Player& player() const { return *Player::sharedPlayer(); }
    RechargeLayer* panel() { return find<RechargeLayer>(driver->scene()); }

    /// Taps the recharge button of the package row `goodsId` and waits until the payment flow has ended.
    void pay(int goodsId) {
        auto* row = find<RechargeTableViewCell>(
            driver->scene(), [goodsId](const RechargeTableViewCell& cell) { return cell.goodsId() == goodsId; });
        ASSERT_NE(row, nullptr);
        engine::Node* menu = row->childByTag(RechargeTableViewCell::kMenuTag);
        ASSERT_TRUE(menu && !menu->children().empty());
        bool ended = false;
        engine::Observers observers;
        // This notice is awaited for cancelled and refused payments as well, so it marks the end
        // of the flow and says nothing about gold. The observers are declared after `ended` and so
        // are destroyed before the flag their callback refers to.
        observers.add(platform_notice::kBuySucceeded, [&ended] { ended = true; });
        driver->clearSent();
        tapNode(*menu->children().front());
        ASSERT_TRUE(driver->waitForRequest(631));
        ASSERT_TRUE(driver->waitFor([&] { return ended; }));
        driver->wait(0.5f);
    }
    // Reads the gold the server holds, so a test can tell a real credit from one shown in the
    // client alone.
    uint32_t serverGold() {
        uint32_t gold = 0;
        server.inspect([&](devserver::World& world) { gold = world.byName("veteran1")->role->resources.playerGold; });
        return gold;
    }
};

TEST_F(RechargeJourney, TheVeteranPaysForGoldAndSeesItArriveAndACancelledOrRefusedPaymentBringsNothing) {
    play("veteran1");
    enterGame("veteran1");
    screens().open("recharge", {.id = RechargeLayer::kTag});
    ASSERT_TRUE(driver->waitFor([&] { return panel() != nullptr; }));
    ASSERT_TRUE(driver->waitForText("¥ 30"));
    const uint32_t gold = player().getPlayerResource().gold;

    pay(2);
    ASSERT_TRUE(driver->waitFor([&] { return player().getPlayerResource().gold == gold + 330; }));
    EXPECT_EQ(serverGold(), gold + 330);
    EXPECT_FALSE(RechargeHelper::isOrdering()) << "the payment's end opens the guard again";

    // `gold` was read before the successful payment, so both rounds compare with gold + 330: from
    // 500, each must still find 830.
    for (const char* outcome : {"cancel", "refuse"}) {
        SCOPED_TRACE(outcome);
        engine::settings().setString("desktop_payment", outcome);
        pay(1);
        // Leaves time for a late credit to arrive; an immediate comparison could pass before it
        // did.
        driver->wait(1);
        EXPECT_EQ(player().getPlayerResource().gold, gold + 330);
        EXPECT_EQ(serverGold(), gold + 330);
    }
    // The loop ends with the setting at `refuse`, which would otherwise stay in force for later
    // payments.
    engine::settings().setString("desktop_payment", "pay");

    // Opening it again brings the same panel to the front.
    screens().open("recharge", {.id = RechargeLayer::kTag});
    driver->step();
    int panels = 0;
    for (const auto& child : driver->scene().children()) panels += dynamic_cast<RechargeLayer*>(child.get()) ? 1 : 0;
    EXPECT_EQ(panels, 1);
}

TEST_F(RechargeJourney, TheFirstRechargeBringsTheGiftWhichOneTapClaims) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(FirstRechargeScene::kSceneId, true));
    ASSERT_TRUE(driver->waitForScene(FirstRechargeScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("首充礼包"));
    auto* gift = waitForNode<RechargeFirstPrize>();
    ASSERT_NE(gift, nullptr);
    // Before any recharge the claim leads to the recharge panel.
    ASSERT_TRUE(driver->tap("领取"));
    ASSERT_TRUE(driver->waitFor([&] { return panel() != nullptr; }));
    pay(1);
    EXPECT_TRUE(gift->bought());
    ASSERT_TRUE(driver->tapMember("mDetailBtn")) << "on this screen the detail button closes the panel";
    ASSERT_TRUE(driver->waitFor([&] { return panel() == nullptr; }));

    // Read after the recharge and just before the claim, so the difference of 20000 is the gift's
    // alone.
    const uint32_t silver = player().getPlayerResource().silver;
    driver->clearSent();
    ASSERT_TRUE(driver->tap("领取"));
    ASSERT_TRUE(driver->waitForMessage(-418));
    // The list was cleared before the tap and is compared whole, so an extra request or the other
    // order fails too.
    EXPECT_EQ(driver->sentNumbers(), (std::vector<int>{411, 418})) << "asked, then claimed without a second tap";
    EXPECT_EQ(player().getPlayerResource().silver, silver + 20000);
    ASSERT_EQ(player().getFirstRechargePrize().size(), 1u);
    EXPECT_EQ(player().getFirstRechargePrize().front().prizeState, first_recharge::kClaimed);
    EXPECT_TRUE(gift->childByTag(RechargeFirstPrize::kClaimedMarkTag)->isVisible());
    EXPECT_FALSE(gift->boundMember("mGetPrizeBtn")->isVisible());
}

}  // namespace
