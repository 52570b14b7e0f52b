// The dialogs every feature opens: buying with gold or silver, the box of a lacking prop and its ways, the exchange.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "devserver/features/Store.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "services/script/FormulaUtils.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "views/common/PropNode.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/store/GoldBuyLayer.h"
#include "views/store/NotEnoughMessageBoxLayer.h"
#include "views/store/PropExchangeLayer.h"
#include "views/store/StoreRules.h"

namespace {

constexpr uint32_t kSelf = 10001;
constexpr uint16_t kAttackCharm = 4001;  // 20 gold
constexpr uint16_t kStone = 3001;        // 500 silver or 10 gold
constexpr uint16_t kPeach = 1200;        // 100 silver
// The material of the stone's first exchange recipe, which takes 2.
constexpr uint16_t kRuby = 2001;
constexpr engine::Color kYellow{255, 255, 0, 255};
constexpr engine::Color kRed{255, 0, 0, 255};

Player& player() {
    return *Player::sharedPlayer();
}

// Gives the player a stack of a prop, stored under a key made from the prop and the player's id,
// so the id must be set first. Holding the same prop again replaces the count instead of adding to
// it.
void hold(uint16_t prop, uint32_t count) {
    const uint64_t key = player().appendFuckIdBeforePlayerId(prop);
    player().getPlayerPropMap()[key] = {key, prop, count};
}

class ShopDialogsTest : public testing::Test {
protected:
    ShopDialogsTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = kSelf;
        player().getPlayerRole().roleLevel = 30;
        standIns = test::recordOpenings({"robTargets", "mapByPlay"}, opened);
    }
    ~ShopDialogsTest() override { player().resetPlayer(); }

    static void purse(uint32_t gold, uint64_t silver) {
        player().getPlayerResource().gold = gold;
        player().getPlayerResource().silver = silver;
    }
    // Sets a daily counter by what is used and the most allowed. What is left is the difference: 2
    // used of 5 leaves 3.
    static void counter(uint8_t id, uint16_t used, uint16_t most) {
        player().getPlayerCdNumMap()[id] = {id, used, 0, most, 0};
    }
    // Opens the dialog for a prop: filled first, then entered, then stepped ten times before a
    // test taps it. The fixture holds the layer, so the reference returned is good until the next
    // call replaces it. Tests that open a second dialog take the first off the scene beforehand.
    GoldBuyLayer& buyDialog(uint16_t prop) {
        dialog = GoldBuyLayer::createSelf(&scene, true);
        dialog->initData(prop);
        dialog->enter({0, 480});
        driver.step(10);
        return *dialog;
    }
    // The same for purchases named by a letter instead of a prop id.
    GoldBuyLayer& buyDialog(const std::string& letter) {
        dialog = GoldBuyLayer::createSelf(&scene, true);
        dialog->initData(letter);
        dialog->enter({0, 480});
        driver.step(10);
        return *dialog;
    }
    // The fixture keeps its reference after the dialog closes, so the parent, not the pointer,
    // tells whether it is still on the scene.
    bool dialogShown() const { return dialog && dialog->parent(); }

    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    BaseScene& scene = driver.newScene();
    engine::Ref<GoldBuyLayer> dialog;
    std::vector<test::Opened> opened;
};

// ---- buying ----

TEST_F(ShopDialogsTest, APropsCountIsBoundByThePurseAndTheTotalShowsInYellow) {
    purse(50, 250);
    GoldBuyLayer& gold = buyDialog(kAttackCharm);
    // 50 gold at 20 a piece pays for 2 whole pieces; the remaining 10 buy nothing.
    EXPECT_EQ(gold.stepper()->maximumValue(), 2);
    gold.stepper()->setValue(2, true);
    EXPECT_EQ(gold.count(), 2u);
    EXPECT_EQ(gold.priceLabel()->string(), "40");
    EXPECT_EQ(gold.priceLabel()->color(), kYellow);
    EXPECT_TRUE(gold.confirmItem()->isEnabled());
    EXPECT_TRUE(driver.shows("消耗元宝"));
    gold.removeFromParent();

    GoldBuyLayer& silver = buyDialog(kPeach);
    EXPECT_EQ(silver.stepper()->maximumValue(), 2) << "a silver price is bound by the silver held";
    EXPECT_TRUE(driver.shows("消耗银两"));
}

TEST_F(ShopDialogsTest, APropWithBothPricesIsOfferedForGold) {
    purse(35, 100000);
    GoldBuyLayer& both = buyDialog(kStone);
    EXPECT_EQ(both.stepper()->maximumValue(), 3) << "35 gold at 10 a piece, not 100000 silver at 500";
    // The count starts at 1, so the total first shown is the price of a single piece.
    EXPECT_EQ(both.shownTotal(), 10u);
    EXPECT_TRUE(driver.shows("消耗元宝"));
    // The stand-in server charges by the same rule.
    const auto charged = devserver::warePrice(kStone);
    ASSERT_TRUE(charged);
    EXPECT_TRUE(charged->gold);
    EXPECT_EQ(charged->amount, both.shownTotal());
}

TEST_F(ShopDialogsTest, EveryPriceShownIsThePriceTheServerCharges) {
    for (const devserver::ListPrice& ware : devserver::wares()) {
        const tables::baseProp& row =
            tables::BaseProp::sharedBaseProp().getBasePropById(static_cast<uint16_t>(ware.propId));
        EXPECT_EQ(uint32_t(row.moneyPrice), ware.silver) << ware.propId;
        EXPECT_EQ(uint32_t(row.goldPrice), ware.gold) << ware.propId;
        // Equal columns are not enough for a ware with both prices: the dialog and the server must
        // also pick the same currency, so the chosen price is compared as well.
        const store::UnitPrice shown = store::unitPrice(row);
        const auto charged = devserver::warePrice(ware.propId);
        ASSERT_TRUE(charged) << ware.propId;
        EXPECT_EQ(shown.amount, charged->amount) << ware.propId;
        EXPECT_EQ(shown.gold, charged->gold) << ware.propId;
    }
    // The two sides count differently: one formula takes the number of the coming shake, the other
    // the shakes already made. None used therefore matches shake 1, and 60 used matches shake 61.
    for (uint32_t used : {0u, 3u, 60u})
        EXPECT_EQ(uint32_t(FormulaUtils::piaoNeedGold(used + 1)), devserver::shakeGold(used));
    EXPECT_EQ(uint32_t(FormulaUtils::piaoGetSilver(30, 1)), devserver::shakeSilver(30));
    EXPECT_EQ(uint32_t(FormulaUtils::energyNeedGold(3)), devserver::energyGold(3));
    for (const devserver::Recipe& recipe : devserver::recipes()) {
        const auto& row = tables::BasePropExchange::sharedBasePropExchange().getBasePropExchangeById(recipe.id);
        EXPECT_EQ(row.propId, recipe.to);
        // Only the first material of a recipe is compared. A recipe that lacks the silver or gold
        // key reads as 0, which has to match the server's 0.
        const store::Material material = store::firstMaterial(row.exchange);
        EXPECT_EQ(material.propId, recipe.from) << recipe.id;
        EXPECT_EQ(material.amount, recipe.amount) << recipe.id;
        EXPECT_EQ(row.exchange.get("m", 0).asUInt(), recipe.silver) << recipe.id;
        EXPECT_EQ(row.exchange.get("g", 0).asUInt(), recipe.gold) << recipe.id;
    }
}

TEST_F(ShopDialogsTest, ConfirmBuysOnceAndTheReplyFloatsTheSuccessAndCloses) {
    purse(100, 0);
    GoldBuyLayer& gold = buyDialog(kAttackCharm);
    gold.stepper()->setValue(3, true);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    // The dialog stays open until the reply, so this tap still finds the button. It is the waiting
    // state that keeps a second request from going out.
    ASSERT_TRUE(driver.tap("确定"));
    CCmd264 expected;
    expected.propId = kAttackCharm;
    expected.propNum = 3;
    ASSERT_EQ(driver.sent().size(), 1u) << "a second tap while the first waits buys nothing more";
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
    // The reply is posted empty, so the name and count in the success text are the ones the dialog
    // kept.
    engine::post(SCmd264::kNotification, SCmd264{});
    driver.step();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(driver.shows("成功购买攻击符*3!"));
    driver.wait(2.5f);
    EXPECT_FALSE(driver.shows("成功购买攻击符*3!"));
}

TEST_F(ShopDialogsTest, ARefusalWhileWaitingClosesTheDialogSoItsBoxCanBeTapped) {
    purse(100, 0);
    buyDialog(kAttackCharm);
    ASSERT_TRUE(driver.tap("确定"));
    SCmd1 refusal;
    refusal.code = 0;
    refusal.content = "不行";
    engine::post(SCmd1::kNotification, refusal);
    driver.step();
    EXPECT_FALSE(dialogShown());
    // A purchase reply that follows the refusal must find nobody waiting. The fixture still holds
    // the closed dialog, so being alive must not be enough for it to react.
    engine::post(SCmd264::kNotification, SCmd264{});
    driver.step();
    EXPECT_FALSE(driver.shows("成功购买攻击符*1!")) << "nothing was bought";
}

TEST_F(ShopDialogsTest, AnyPurchaseReplyClosesAnOpenDialog) {
    purse(100, 0);
    buyDialog(kAttackCharm);
    // The dialog is for a prop, whose own reply is 264, and nothing has been confirmed. The energy
    // reply 122 closes it all the same.
    engine::post(SCmd122::kNotification, SCmd122{});
    driver.step();
    EXPECT_FALSE(dialogShown());
}

TEST_F(ShopDialogsTest, OneUnitThePurseCannotPayLeavesNothingToConfirm) {
    purse(5, 0);
    GoldBuyLayer& poor = buyDialog(kAttackCharm);
    // 5 gold at 20 a piece gives a maximum of 0, so the stepper rests at 0 and the total is 0.
    // Comparing total and purse would let this through, so the count itself has to disable the
    // button.
    EXPECT_EQ(poor.stepper()->value(), 0);
    EXPECT_EQ(poor.count(), 0u);
    EXPECT_FALSE(poor.confirmItem()->isEnabled()) << "nothing to buy, though nothing costs more than the purse";
    EXPECT_EQ(poor.priceLabel()->string(), "0");
    poor.removeFromParent();

    // A shake has no smaller count to fall back to, so here the price label says in red that the
    // gold is lacking.
    GoldBuyLayer& shake = buyDialog("m");
    EXPECT_EQ(shake.priceLabel()->string(), "元宝不足");
    EXPECT_EQ(shake.priceLabel()->color(), kRed);
    EXPECT_FALSE(shake.confirmItem()->isEnabled());
}

TEST_F(ShopDialogsTest, EnergyIsBoundByThePurchasesLeftAndBoughtByCount) {
    purse(500, 0);
    counter(store::kEnergyCounter, 2, 5);
    GoldBuyLayer& energy = buyDialog("j");
    EXPECT_EQ(energy.stepper()->maximumValue(), 3);
    EXPECT_EQ(energy.restTimesLabel()->string(), "3");
    energy.stepper()->setValue(3, true);
    // The price comes from the formula for the whole count, not from a unit price times 3.
    EXPECT_EQ(energy.priceLabel()->string(), std::to_string(FormulaUtils::energyNeedGold(3)));
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    CCmd122 expected;
    expected.energyNum = 3;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
    engine::post(SCmd122::kNotification, SCmd122{});
    driver.step();
    EXPECT_TRUE(driver.shows("成功购买体力*3!"));
}

TEST_F(ShopDialogsTest, SilverIsOneShakePricedAfterTheDaysShakes) {
    purse(500, 0);
    counter(store::kSilverCounter, 4, 10);
    GoldBuyLayer& silver = buyDialog("m");
    EXPECT_EQ(silver.stepper()->maximumValue(), 1) << "one request 121 is one shake";
    // With 4 shakes used today the coming one is the fifth, so its price is the formula's value
    // for 5. Six are still left, yet the count stays at 1.
    EXPECT_EQ(silver.priceLabel()->string(), std::to_string(FormulaUtils::piaoNeedGold(5)));
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{121});
    engine::post(SCmd121::kNotification, SCmd121{});
    driver.step();
    // The silver gained depends on the role level, which the fixture sets to 30.
    EXPECT_TRUE(driver.shows("成功购买银两*" + std::to_string(FormulaUtils::piaoGetSilver(30, 1)) + "!"));
}

TEST_F(ShopDialogsTest, ALetterWithoutARequestShowsItselfAndSendsNothing) {
    GoldBuyLayer& exp = buyDialog("e");
    EXPECT_TRUE(driver.shows("经验"));
    EXPECT_TRUE(driver.shows("经验,积累足够便可升级。"));
    // No counter applies: the dialog asks for a count and does not say the day's purchases are used up.
    EXPECT_TRUE(driver.shows("请选择购买数量"));
    EXPECT_FALSE(driver.shows("今日购买次数已用完"));
    EXPECT_TRUE(exp.priceLabel()->isVisible());
    driver.clearSent();
    // The button can be tapped here, but no request belongs to this letter. The dialog stays open,
    // since no reply will come to close it.
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_TRUE(exp.parent());
}

TEST_F(ShopDialogsTest, TheCountRuleTakesTheLeastOfPursePurchasesLeftAnd999) {
    struct Case {
        uint64_t held;
        uint32_t unit;
        int remaining;
        uint32_t most;
    };
    // The columns are held, unit price, purchases left and expected maximum. Left is -1 where no
    // counter applies: 120 / 50 gives 2. At 0, or below -1, the result is 1. A unit price of 0
    // must not be divided by and gives the cap of 999, which also bounds 5000000000 held. The last
    // row writes the smallest int as a subtraction because its digits alone do not fit an int.
    for (const Case& c : {Case{120, 50, -1, 2}, Case{120, 50, 1, 1}, Case{120, 50, 0, 1}, Case{0, 0, -1, 999},
                          Case{5'000'000'000, 1, -1, 999}, Case{40, 50, 3, 0}, Case{120, 50, -2, 1},
                          Case{0, 0, -2'147'483'647 - 1, 1}}) {
        EXPECT_EQ(store::propMaximum(c.held, c.unit, c.remaining), c.most)
            << c.held << "/" << c.unit << " r" << c.remaining;
    }
    // The product needs 64 bits: 4000000000 * 999 is far above what 32 bits hold.
    EXPECT_EQ(store::totalPrice(4'000'000'000u, 999), 3'996'000'000'000u);
}

TEST_F(ShopDialogsTest, LeavingTheStageGivesTheControlsTheirRestingPriorities) {
    purse(100, 0);
    GoldBuyLayer& gold = buyDialog(kAttackCharm);
    // The menu is fetched while the dialog is open and read again after its removal. This works
    // because the fixture's reference keeps the layer and its members alive.
    auto* menu = static_cast<engine::Menu*>(gold.boundMember("mBottumMenu"));
    ASSERT_EQ(menu->touchPriority(), GoldBuyLayer::kTouchPriority);
    ASSERT_EQ(gold.stepper()->touchPriority(), GoldBuyLayer::kTouchPriority);
    gold.removeFromParent();
    EXPECT_EQ(menu->touchPriority(), 1);
    EXPECT_EQ(gold.stepper()->touchPriority(), 1);

    // Without a held material the exchange would close as soon as it is filled, so one ruby is
    // needed to get a dialog to look at.
    hold(kRuby, 1);
    auto exchange = PropExchangeLayer::createSelf(&scene, true);
    exchange->initData(kStone);
    auto* exchangeMenu = static_cast<engine::Menu*>(exchange->boundMember("mMenu"));
    ASSERT_EQ(exchangeMenu->touchPriority(), PropExchangeLayer::kTouchPriority);
    exchange->removeFromParent();
    EXPECT_EQ(exchangeMenu->touchPriority(), 10);
    for (int tag = 1; tag <= PropExchangeLayer::kSlots; ++tag)
        EXPECT_EQ(exchange->slot(tag)->getButton()->touchPriority(), 9) << tag;
}

// ---- the shortage box ----

TEST_F(ShopDialogsTest, TheBoxOffersTheWaysThatApplySpreadOverThePanel) {
    struct Case {
        uint16_t prop;
        uint16_t level;
        bool rob, buy, play, exchange;
    };
    // Five rubies cover the 2 that the stone's recipe takes, which makes the exchange a way for
    // the stone. Of the cases below, only the stone at level 5 loses the rob way while keeping the
    // others.
    hold(kRuby, 5);
    // 5002 is robbed from level 40 on.
    for (const Case& c : {Case{kStone, 30, true, true, true, true}, Case{kStone, 5, false, true, true, true},
                          Case{5001, 30, true, false, true, false}, Case{5002, 30, false, true, false, false}}) {
        player().getPlayerRole().roleLevel = c.level;
        auto box = NotEnoughMessageBoxLayer::createSelf(&scene, true);
        box->initWithId(c.prop);
        EXPECT_EQ(box->ways().rob, c.rob) << c.prop << " at level " << c.level;
        EXPECT_EQ(box->ways().buy, c.buy) << c.prop;
        EXPECT_EQ(box->ways().play, c.play) << c.prop;
        EXPECT_EQ(box->ways().exchange, c.exchange) << c.prop;
        box->removeFromParent();
    }
    // The width is divided by one more than the number of options: 280 / 4 = 70 puts three at 70,
    // 140 and 210, and 300 / 3 = 100 puts two at 100 and 200.
    EXPECT_EQ(store::optionPlaces(3, 280), (std::vector<float>{70, 140, 210}));
    EXPECT_EQ(store::optionPlaces(2, 300), (std::vector<float>{100, 200}));
    EXPECT_TRUE(store::optionPlaces(4, 280).empty()) << "four keep the layout's places";
}

TEST_F(ShopDialogsTest, AnExchangeWhoseMaterialIsHeldTooThinIsNoWay) {
    hold(kRuby, 1);   // the recipe takes 2
    hold(kPeach, 2);  // the other takes 3
    // The box wants a recipe's full amount before it offers the exchange. This is stricter than
    // the exchange dialog, which lists a held stack of any size.
    auto box = NotEnoughMessageBoxLayer::createSelf(&scene, true);
    box->initWithId(kStone);
    EXPECT_FALSE(box->ways().exchange);
}

TEST_F(ShopDialogsTest, APropWithNoWayGivesANoticeAndNoBox) {
    player().getPlayerRole().roleLevel = 1;
    auto box = NotEnoughMessageBoxLayer::createSelf(&scene, true);
    // Filling the box finds no way for the prop, so the box takes itself off the scene and a
    // notice with the prop's name is left.
    box->initWithId(kRuby);
    driver.step();
    EXPECT_FALSE(box->parent());
    EXPECT_TRUE(driver.shows("一级红宝石不足,暂时没有获得的途径"));
}

TEST_F(ShopDialogsTest, OpenedFromARefusalTheBoxShowsTheServersText) {
    screens().open("notEnough", {.id = kStone,
                                 .value = 20,
                                 .kind = NotEnoughMessageBoxLayer::kFromRefusal,
                                 .text = "强化石不够了",
                                 .zOrder = 65400});
    driver.step();
    auto* box = scene.childByTag<NotEnoughMessageBoxLayer>(NotEnoughMessageBoxLayer::kTag);
    ASSERT_NE(box, nullptr) << "the box is tagged for the workshops, which open it once";
    EXPECT_EQ(box->message()->string(), "强化石不够了");
    EXPECT_EQ(box->zOrder(), 65400);
    // No text is passed this time, so the message is made from the prop's own name.
    screens().open("notEnough", {.id = 5001});
    driver.step();
    EXPECT_TRUE(driver.shows("精铁不足"));
}

TEST_F(ShopDialogsTest, RobbingNeedsARobLeftToday) {
    counter(NotEnoughMessageBoxLayer::kRobCounter, 2, 10);
    auto box = NotEnoughMessageBoxLayer::createSelf(&scene, true);
    box->initWithId(5001);
    driver.step();
    EXPECT_TRUE(driver.shows("2/10"));
    ASSERT_TRUE(driver.tap("抢夺"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "robTargets");
    EXPECT_EQ(opened[0].args.id, 5001);
    EXPECT_FALSE(box->parent());

    counter(NotEnoughMessageBoxLayer::kRobCounter, 10, 10);
    box = NotEnoughMessageBoxLayer::createSelf(&scene, true);
    box->initWithId(5001);
    driver.step();
    ASSERT_TRUE(driver.tap("抢夺"));
    // The record of openings is not cleared between the taps, so a size still at 1 means the
    // second tap opened nothing.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(driver.shows("今日抢夺次数已用完,明日再来吧"));

    player().getPlayerCdNumMap().erase(NotEnoughMessageBoxLayer::kRobCounter);
    box = NotEnoughMessageBoxLayer::createSelf(&scene, true);
    box->initWithId(5001);
    driver.step();
    EXPECT_TRUE(driver.shows("0/0")) << "no counter reads as none used of none";
}

TEST_F(ShopDialogsTest, BuyOpensTheBuyDialogForTheProp) {
    purse(100, 0);
    // The third argument is the depth on the scene. The box hands it on, so the buy dialog that
    // replaces it must end up at 77 too.
    auto box = NotEnoughMessageBoxLayer::createSelf(&scene, true, 77);
    box->initWithId(kStone);
    driver.step();
    ASSERT_TRUE(driver.tap("购买"));
    driver.step(10);
    EXPECT_FALSE(box->parent());
    GoldBuyLayer* buy = nullptr;
    // The box opens the buy dialog itself and the test gets no pointer to it, so it is looked up
    // among the scene's children by type.
    for (engine::Node* child : scene.children()) {
        if (auto* found = dynamic_cast<GoldBuyLayer*>(child)) buy = found;
    }
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->zOrder(), 77);
    EXPECT_TRUE(driver.shows("强化石"));
}

TEST_F(ShopDialogsTest, PlayGoesToTheLastPassedSectionThatDropsTheProp) {
    auto& maps = player().getPlayerMapMap();
    // Marks a map as passed with the given stars by writing its row straight into the player's
    // maps.
    const auto pass = [&maps](uint16_t map, uint8_t stars) { maps[map] = {map, 0, map, stars, 0}; };
    pass(1110, 3);
    pass(1111, 2);
    auto box = NotEnoughMessageBoxLayer::createSelf(&scene, true);
    box->initWithId(kStone);
    driver.step();
    ASSERT_TRUE(driver.tap("前往"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "mapByPlay");
    EXPECT_EQ(opened[0].args.id, 1) << "the section's chapter";
    EXPECT_EQ(opened[0].args.value, 1111);
    EXPECT_TRUE(box->parent()) << "the box leaves with its scene";

    // Now only the later map is passed. The walk begins at 1110, finds it not passed and ends
    // without a section, although 1111 would qualify.
    maps.clear();
    pass(1111, 2);
    ASSERT_TRUE(driver.tap("前往"));
    EXPECT_EQ(opened.size(), 1u) << "the first map of the list is not passed";
    EXPECT_TRUE(driver.shows("尚未通过掉落该道具的关卡"));

    const std::function<bool(uint16_t)> passed = [](uint16_t map) { return map != 3; };
    // Map 4 counts as passed as well, but map 3 ends the walk, so the answer is 2 and not 4.
    EXPECT_EQ(store::lastPassedMap({1, 2, 3, 4}, passed), 2) << "the walk stops at the first map not passed";
}

// ---- the exchange ----

TEST_F(ShopDialogsTest, TheExchangeListsTheHeldFirstMaterialsAndSendsTheChosenRecipe) {
    hold(kRuby, 1);
    hold(kPeach, 7);
    auto exchange = PropExchangeLayer::createSelf(&scene, true);
    exchange->initData(kStone);
    driver.step();
    ASSERT_TRUE(exchange->parent());
    ASSERT_EQ(exchange->recipes().size(), 2u) << "a held stack is listed whatever its count";
    // Slots follow the order of the recipes, ruby first and peach second, and the slots left over
    // hold prop 0.
    EXPECT_EQ(exchange->slot(1)->getPlayerProp().propId, kRuby);
    EXPECT_EQ(exchange->slot(2)->getPlayerProp().propId, kPeach);
    for (int tag = 3; tag <= 9; ++tag) EXPECT_EQ(exchange->slot(tag)->getPlayerProp().propId, 0u) << tag;

    driver.clearSent();
    ASSERT_TRUE(driver.tap("兑换"));
    CCmd265 none;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, none.pack()) << "before a choice the exchange goes out as 0";

    // Clicking the same slot twice must leave the choice as it was, not toggle it off.
    for (int twice = 0; twice < 2; ++twice) {
        engine::post(kPropOnClick, PropClick{exchange->slot(2)});
        EXPECT_EQ(exchange->chosenExchange(), 2);
        EXPECT_EQ(exchange->needLabel()->string(), "5") << "the gold of the peach recipe";
    }
    EXPECT_FALSE(exchange->childByTag(PropExchangeLayer::kChoiceTag)->isVisible());
    // The click on a slot has hidden the choice; this menu handler brings it back so that another
    // material can be picked.
    exchange->selectUseProp(exchange->boundMember("mUseMenuItem"));
    EXPECT_TRUE(exchange->childByTag(PropExchangeLayer::kChoiceTag)->isVisible());

    engine::post(kPropOnClick, PropClick{exchange->slot(1)});
    driver.clearSent();
    ASSERT_TRUE(driver.tap("兑换"));
    CCmd265 ruby;
    ruby.propExchangeId = 1;
    EXPECT_EQ(driver.sent()[0].body, ruby.pack());
    engine::post(SCmd265::kNotification, SCmd265{});
    // No driver step comes between the reply and this check, so the dialog must close while the
    // reply is being posted.
    EXPECT_FALSE(exchange->parent());
}

TEST_F(ShopDialogsTest, TheExchangeGoesAtOnceWithoutAHeldMaterial) {
    // The player holds nothing in either round, so initData itself takes the dialog off the scene
    // before any step is run.
    for (const uint16_t target : {kStone, kRuby}) {
        auto exchange = PropExchangeLayer::createSelf(&scene, true);
        exchange->initData(target);
        EXPECT_FALSE(exchange->parent()) << target;
    }
}

}  // namespace
