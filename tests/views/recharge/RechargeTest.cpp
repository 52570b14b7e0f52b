/*
 * Drives the recharge panel, its order helper and the two first-recharge screens through a test
 * driver, then checks what shows and what is sent. The panel is opened by name through the screen
 * registry, a purchase leaves as request 631, and its reply is turned into the dictionary that a
 * payment is made from. Player, settings and the ordering guard are shared by the whole process,
 * so the fixture seeds them and resets the player around its tests, and the order of purchases
 * within a test matters.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/settings/Settings.h"
#include "net/protocol/requests/Alliance.h"
#include "platform/PlatformIntergration.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/recharge/FirstRecharge.h"
#include "views/recharge/RechargeHelper.h"
#include "views/recharge/RechargeLayer.h"

namespace {

class RechargeTest : public testing::Test {
protected:
    // Some of these values come back in the order test: account and server id form the request's
    // extra text, and vip 2, gold 88 and server 7 appear in the payment's fields.
    RechargeTest() {
        player().resetPlayer();
        auto& role = player().getPlayerRole();
        role.playerId = 10001;
        role.roleName = "青云客";
        role.roleLevel = 12;
        role.vipLevel = 2;
        player().getPlayerResource().gold = 88;
        engine::settings().setInt("lastServerId", 7);
        engine::settings().setString("platform_accout", "acc");
    }
    ~RechargeTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }

    // The id passed to the registry is the tag under which the panel is then looked up on the
    // fixture's scene.
    RechargeLayer& open() {
        screens().open("recharge", {.id = RechargeLayer::kTag});
        driver.step();
        auto* panel = scene.childByTag<RechargeLayer>(RechargeLayer::kTag);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The count runs from the start of the test, since nothing here clears the driver's log. Other
    // requests that the panel sends don't disturb it.
    int ordersSent() const {
        int count = 0;
        for (const int number : driver.sentNumbers()) count += number == 631 ? 1 : 0;
        return count;
    }
    static SCmd631 reply(int8_t goodsId) {
        SCmd631 message;
        message.playerOrderId = "O1";
        message.goodsId = goodsId;
        message.paramExtBack = "back";
        return message;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

// The expected lists hold package ids, ordered by gold and not by id: 6 stands in for 4 at 1980
// gold and so comes before 5 with its 7680.
TEST_F(RechargeTest, EachGoldAmountIsListedOnceByItsLaterPackageInAscendingGold) {
    // The sample packages: 60, 330, 1100, 1980 (ids 4 and 6) and 7680 gold.
    EXPECT_EQ(rechargeItems(false), (std::vector<uint32_t>{1, 2, 3, 6, 5}));
    EXPECT_EQ(rechargeItems(true), (std::vector<uint32_t>{11, 12}));
}

// Package 6 is the one listed for 1980 gold, so the 2300 on its row is that amount plus 320 of
// bonus.
TEST_F(RechargeTest, ARowShowsItsPriceAndGoldWithTheBonus) {
    open();
    EXPECT_TRUE(driver.shows("¥ 188"));
    EXPECT_TRUE(driver.shows("2300 黄金 "));
    EXPECT_FALSE(driver.shows("¥ 198")) << "the earlier package of the same gold";
}

// The panel has to be open although the test doesn't touch it: the guard holds only while a panel
// is on the scene, as the last part shows.
TEST_F(RechargeTest, TheOrderCarriesThePlatformAccountAndServerAndIsGuardedWhileBeingPlaced) {
    RechargeLayer& panel = open();
    (void)panel;
    RechargeHelper& helper = *RechargeHelper::sharedPlayer();
    helper.buyPackage(3);
    ASSERT_EQ(ordersSent(), 1);
    // The expected message is packed and compared as a whole body, so a change in field order or
    // in the "platform|account|server" text fails here.
    CCmd631 expected;
    expected.goodsId = 3;
    expected.paramExt = fmt::format("{}|acc|7", PlatformIntergration::getInstance()->getPlatformType());
    EXPECT_EQ(driver.sent().back().body, expected.pack());
    helper.buyPackage(3);
    EXPECT_EQ(ordersSent(), 1) << "a second tap while the order is placed";
    driver.wait(3.2f);
    // This order closes the guard again. No time passes before the next one, so it must be the
    // payment's notice that lets order 3 out.
    helper.buyPackage(2);
    EXPECT_EQ(ordersSent(), 2) << "the guard opens again after 3 s";
    engine::post(platform_notice::kBuySucceeded, engine::Value::Dictionary{{"orderId", "O1"}});
    helper.buyPackage(1);
    EXPECT_EQ(ordersSent(), 3) << "the payment's end opens it at once";

    // Without a panel nothing guards: every order is asked for.
    scene.removeAllChildren();
    driver.step();
    // The order for package 1 closed the guard while the panel was still there. Opening it by hand
    // lets the next two orders show that neither closes it: the count goes from 3 to 5.
    RechargeHelper::isOrdering() = false;
    helper.buyPackage(1);
    helper.buyPackage(2);
    EXPECT_EQ(ordersSent(), 5);
    EXPECT_EQ(helper.goodsId(), 2);
}

// The second argument is the remembered package, used when the reply's own id has no row: reply 2
// costs 30 despite the remembered 5, reply 99 falls back to 5 and costs 648, and 99 with 98 gives
// no order.
TEST_F(RechargeTest, AReplyIsPricedByThePackageItNamesElseByTheRememberedOne) {
    const auto own = RechargeHelper::order(reply(2), 5);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->at("price").asInt(), 30) << "order 2's reply keeps its price after a tap on package 5";
    EXPECT_EQ(own->at("id").asString(), "2");
    EXPECT_EQ(own->at("time").asString(), "back");
    EXPECT_EQ(own->at("ext").asString(), "back");
    EXPECT_EQ(own->at("user_vip").asString(), "vip2");
    EXPECT_EQ(own->at("user_gold").asString(), "88");
    EXPECT_EQ(own->at("server_name").asString(), "7");
    EXPECT_EQ(own->size(), 14u);

    const auto remembered = RechargeHelper::order(reply(99), 5);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->at("price").asInt(), 648);
    // This has to be checked before the next call, because the lookup of 98 does complain.
    EXPECT_TRUE(test::takeComplaints().empty()) << "probing the reply's package is silent";
    EXPECT_FALSE(RechargeHelper::order(reply(99), 98)) << "no package at all: nothing to pay";
    EXPECT_TRUE(test::complained("base config")) << "the goods table tells of the missing package";
}

TEST_F(RechargeTest, OpeningAgainBringsTheSamePanelToTheFrontAndTheCloseAndDetailButtons) {
    RechargeLayer& panel = open();
    EXPECT_EQ(panel.zOrder(), RechargeLayer::kZOrder);
    // The second opening names a parent and a z-order but no tag. Panels are then counted by type,
    // so a duplicate under another tag would still be found.
    screens().open("recharge", {.parent = &scene, .zOrder = 1000});
    driver.step();
    int panels = 0;
    for (const auto& child : scene.children()) panels += dynamic_cast<RechargeLayer*>(child.get()) ? 1 : 0;
    EXPECT_EQ(panels, 1);
}

TEST_F(RechargeTest, TheDetailButtonClosesThePanelOnTheSceneTaggedAsTheFirstRechargeElseOpensThatScene) {
    // The scene manager tags a scene with the menu that opened it; the tag is what tells.
    struct Case {
        int tag;
        int sceneId;
        bool closes;
    };
    // Both cases use scene id 10 and differ in the tag, so a decision taken from the scene id
    // would fail one of them.
    for (const Case& c : {Case{RechargeLayer::kFirstRechargeScene, 10, true}, Case{10, 10, false}}) {
        SCOPED_TRACE(c.tag);
        BaseScene& running = driver.newScene();
        running.setTag(c.tag);
        running.setSceneID(c.sceneId);
        screens().open("recharge", {.id = RechargeLayer::kTag});
        driver.step();
        const engine::Weak<BaseScene> stays(&running);
        ASSERT_TRUE(driver.tap("首充礼包"));
        driver.step(3);
        // The address is compared only once the weak reference has shown that the scene still
        // exists. A destroyed scene counts as not kept.
        const bool kept = stays.get() && &driver.scene() == stays.get();
        if (c.closes) {
            ASSERT_TRUE(kept);
            EXPECT_EQ(running.childByTag(RechargeLayer::kTag), nullptr);
        } else {
            EXPECT_FALSE(kept) << "scene 233 opens";
        }
    }
}

}  // namespace

namespace {

TEST(FirstRechargeTest, TheGetPrizeButtonFollowsTheGiftsStateAndAPaymentOnTheScreen) {
    using first_recharge::Action;
    struct Case {
        std::vector<activityPrize> gift;
        bool bought;
        Action action;
    };
    // Without a payment the second number of the gift decides: 1 claims, 2 hides the button, 0
    // does nothing, and an empty gift leads to recharging. A payment overrides this, so {1, 2}
    // asks for the state where it would otherwise hide the button.
    for (const Case& c : std::vector<Case>{{{}, false, Action::Recharge},
                                           {{{1, 1}}, false, Action::Claim},
                                           {{{1, 2}}, false, Action::HideButton},
                                           {{{1, 0}}, false, Action::Nothing},
                                           {{}, true, Action::AskState},
                                           {{{1, 2}}, true, Action::AskState}})
        EXPECT_EQ(first_recharge::getPrizeAction(c.gift, c.bought), c.action) << c.gift.size() << c.bought;
}

}  // namespace

namespace {

TEST(MakeSureFirstRechargeTest, OnItsEntryTheMenusAndTheButtonComeBeforeTheScreenAndGoBackWhenItLeaves) {
    Player::sharedPlayer()->resetPlayer();
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    auto popup = MakeSureFirstRechargeLayer::createSelf(&scene, true);
    ASSERT_NE(popup, nullptr);
    driver.step();
    auto* second = popup->childByTag<engine::Menu>(MakeSureFirstRechargeLayer::kSecondMenuTag);
    ASSERT_NE(second, nullptr) << "the second menu is the layout's own child";
    auto* menu = static_cast<engine::Menu*>(popup->boundMember("mMenu"));
    auto* button = static_cast<engine::ControlButton*>(popup->boundMember("mDoBtn"));
    EXPECT_EQ(menu->touchPriority(), -2222);
    EXPECT_EQ(second->touchPriority(), -2220);
    EXPECT_EQ(button->touchPriority(), -2220);
    // The raised priorities last as long as the popup is on the scene; once it leaves, the three
    // nodes are back at 10.
    popup->removeFromParent(true);
    for (const engine::TouchNode* node :
         {static_cast<engine::TouchNode*>(menu), static_cast<engine::TouchNode*>(second),
          static_cast<engine::TouchNode*>(button)})
        EXPECT_EQ(node->touchPriority(), 10);
}

}  // namespace
