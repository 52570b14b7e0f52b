// Robbing materials: the kinds and the materials each level allows in their order, the arrows, and the rob targets
// with their chances, the question before a far stronger target, the raised chance and the box after each fight.
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/paoding/PlayerListLayer.h"
#include "views/paoding/RobMaterialLayer.h"
#include "views/paoding/RobMaterialListLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

// Searches depth first, the node itself before its children and the children in order, and returns
// the first T that `wanted` accepts, or null. Callers name T, as it cannot be deduced from a
// lambda.
template <class T>
T* find(
    engine::Node& node, const std::function<bool(const T&)>& wanted = [](const T&) { return true; }) {
    // The cast gives null for other types, so `wanted` is called only with a real T.
    if (auto* found = dynamic_cast<T*>(&node); found && wanted(*found)) return found;
    for (const auto& child : node.children()) {
        if (T* found = find<T>(*child, wanted)) return found;
    }
    return nullptr;
}

// The values sit on the limits of the rules: chances 30 and 31 lie on either side of "low" and
// "normal", and powers 1300 and 1310 on either side of 1.3 times a power of 1000.
const std::vector<playerRecommend> kThree = {
    {90001, "赵云", 2, 28, 1000, 30, 0}, {90002, "貂蝉", 3, 31, 1300, 31, 0}, {90003, "吕布", 4, 35, 1310, 80, 1}};

SCmd620 offered(std::vector<playerRecommend> targets, uint8_t raised = 0) {
    SCmd620 message;
    message.playerRecommendRow = std::move(targets);
    message.useGoldFlag = raised;
    return message;
}

// Group 1 is the player's win and 2 the loss. The prizes are independent of it, so a test can
// report a loss that still lists some.
SCmd500 report(bool won, std::vector<fightPrize> prizes = {}) {
    SCmd500 message;
    message.winnerGroup = won ? 1 : 2;
    message.fightPrize = std::move(prizes);
    return message;
}

class PaodingTest : public testing::Test {
protected:
    // Sets the starting state the tests count on: id 10001 is the one the fight prizes are listed
    // under, and level 30 keeps out materials that need 45. A test that wants another power or no
    // rob counter changes the player before it opens a dialog.
    PaodingTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        player().getPlayerRole().roleLevel = 30;
        player().getPlayerResource().gold = 120;
        // hp 1000 alone: a power of 200 by the game's formula.
        player().getPlayerAddition() = {.hp = 1000};
        // Entry 31 is the rob counter; its 3 and 10 give the 7 robs left that the dialog shows.
        player().getPlayerCdNumMap()[31] = {31, 3, 0, 10, 0};
    }
    ~PaodingTest() override { player().resetPlayer(); }

    // Opens the target dialog for one material. `prop_id` is static and keeps its value from one
    // test to the next, so it is set on each call, before the layer is created.
    PlayerListLayer& targets(uint32_t propId = 3001) {
        PlayerListLayer::prop_id = propId;
        dialog = PlayerListLayer::createSelf(&scene, true);
        driver.step();
        return *dialog;
    }
    // Plays the server's answer to the request for targets, then steps once so the rows can be
    // read.
    void offer(const std::vector<playerRecommend>& targets, uint8_t raised = 0) {
        engine::post(SCmd620::kNotification, offered(targets, raised));
        driver.step();
    }
    // Rows count from one. Within a row, tag 2 is the name, 3 the level, 4 the power and 5 the
    // chance word; tag 6 is the rob button. A missing label reads as an empty string, so a
    // comparison fails instead of crashing.
    std::string rowText(int row, int child) const {
        auto* label = dialog->row(row)->childByTag<engine::Label>(child);
        return label ? label->string() : "";
    }
    // Finds the first message box in the scene, or null. A test that expects several in turn
    // removes each before the next.
    MessageBoxLayer* box() const { return find<MessageBoxLayer>(driver.scene()); }

    // Declared first because the scene below is made from it; the dialog, declared last, is
    // released before the driver goes.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<PlayerListLayer> dialog;
};

TEST(PaodingRules, MaterialsFollowTheirOrderValueWithinTheLevelAllowed) {
    using paoding::Material;
    // Each row is the prop, its kind, its order value and the level it needs. For kind 1 at level
    // 30 the order values 1, 2, 2, 3 give 5002, 3001, 5004, 5001, with the tie keeping the order
    // of the rows.
    const std::vector<Material> rows = {{2001, 2, 1, 10}, {3001, 1, 2, 1},  {5001, 1, 3, 1},
                                        {5002, 1, 1, 1},  {5003, 1, 0, 45}, {5004, 1, 2, 30}};
    EXPECT_EQ(paoding::materialsOf(rows, 1, 30), (std::vector<uint32_t>{5002, 3001, 5004, 5001}));
    // The level needed is inclusive: 5004 needs 30, so it is listed at 30 and gone at 29.
    EXPECT_EQ(paoding::materialsOf(rows, 1, 29), (std::vector<uint32_t>{5002, 3001, 5001}));
    // At 45 the prop with order value 0 is allowed too and comes before the rest.
    EXPECT_EQ(paoding::materialsOf(rows, 1, 45).front(), 5003u);
    EXPECT_TRUE(paoding::materialsOf(rows, 3, 99).empty());
}

TEST(PaodingRules, ChanceWordsQuestionAndResultTips) {
    // The pairs stand on both sides of each limit: "normal" starts at 31, "larger" at 60 and
    // "great" at 80.
    for (const auto& [rate, word] : std::vector<std::pair<uint8_t, std::string>>{
             {0, "low"}, {30, "low"}, {31, "normal"}, {59, "normal"}, {60, "larger"}, {79, "larger"}, {80, "great"}}) {
        EXPECT_EQ(paoding::rateWord(rate), word) << int{rate};
    }
    EXPECT_FALSE(paoding::asksFirst(1300, 1000)) << "exactly 1.3 times fights at once";
    EXPECT_TRUE(paoding::asksFirst(1310, 1000));
    EXPECT_FALSE(paoding::asksFirst(500, 1000));

    // Both prizes belong to player 10001: one holds two pieces of prop 3001, the other only
    // silver.
    const fightPrize stones{10001, {{}, {{3001, 2}}, {}}};
    const fightPrize silverOnly{10001, {{.silver = 100}, {}, {}}};
    struct Case {
        bool won;
        std::vector<fightPrize> prizes;
        uint32_t tip, count;
    };
    // In the second case the stones stand behind a silver-only entry and do not count: the tip is
    // 4 with a count of 0, the same as for a win without prizes. A loss gives tip 5 even when
    // stones are listed.
    for (const Case& c : {Case{true, {stones}, 3, 2}, Case{true, {silverOnly, stones}, 4, 0}, Case{true, {}, 4, 0},
                          Case{false, {stones}, 5, 0}}) {
        const paoding::RobResult result = paoding::robResult(c.won, c.prizes);
        EXPECT_EQ(result.tipId, c.tip);
        EXPECT_EQ(result.count, c.count);
    }
}

TEST_F(PaodingTest, TheListShowsTheKindsAndEachKindsMaterialsAndTheArrowsStepThem) {
    auto list = RobMaterialListLayer::createSelf(&scene, true);
    driver.step();
    ASSERT_NE(list->tabs(), nullptr);
    EXPECT_EQ(list->tabs()->getTableViewData(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(list->materials()->getTableViewData(), (std::vector<uint32_t>{5002, 3001, 5001}))
        << "by order value, not by prop id";
    EXPECT_TRUE(driver.shows("珍贵的玄铁,人人争抢"));

    ASSERT_TRUE(driver.tap("宝石"));
    // Changing the kind replaces the materials: kind 2 has only prop 2001.
    EXPECT_EQ(list->materials()->getTableViewData(), std::vector<uint32_t>{2001});
    EXPECT_EQ(list->tabs()->getCurrentIdx(), 1);
    list->onRightMenu(nullptr);
    EXPECT_EQ(list->tabs()->getCurrentIdx(), 2);
    EXPECT_TRUE(list->materials()->getTableViewData().empty()) << "the rare iron needs level 45";
    list->onRightMenu(nullptr);
    EXPECT_EQ(list->tabs()->getCurrentIdx(), 2) << "nothing past the last kind";
    // Three steps from the last of three kinds, one more than needed, must end at index 0 and not
    // below it.
    list->onLeftMenu(nullptr);
    list->onLeftMenu(nullptr);
    list->onLeftMenu(nullptr);
    EXPECT_EQ(list->tabs()->getCurrentIdx(), 0);
    EXPECT_EQ(list->materials()->getTableViewData(), (std::vector<uint32_t>{5002, 3001, 5001}));

    // Cleared here so that the taps and arrows above cannot add to the requests checked after the
    // rob button.
    driver.clearSent();
    // The list has several cells of this type, so the search goes by prop id rather than taking
    // the first one.
    auto* iron = find<RobMaterialListCell>(driver.scene(),
                                           [](const RobMaterialListCell& cell) { return cell.propId() == 5002; });
    ASSERT_NE(iron, nullptr);
    iron->onRobMenu(nullptr);
    driver.step();
    auto* dialog = find<PlayerListLayer>(driver.scene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->zOrder(), 1000);
    EXPECT_EQ(PlayerListLayer::prop_id, 5002u);
    // The expected body is packed by the request type itself, so the test compares content without
    // spelling out bytes.
    CCmd620 asked;
    asked.propId = 5002;
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{620});
    EXPECT_EQ(driver.sent()[0].body, asked.pack());
}

TEST_F(PaodingTest, EachTapOfTheListClicksOnce) {
    constexpr char kClick[] = "music/effect/click.mp3";
    // A tab, the tab already chosen, a material's rob button and the close.
    for (const char* shown : {"宝石", "锻造材料", "抢夺", "返回"}) {
        SCOPED_TRACE(shown);
        // Takes the previous round's list away, so the text tapped next belongs to the new one.
        scene.removeAllChildren();
        RobMaterialListLayer::createSelf(&scene, true);
        driver.step();
        // Cleared after the list has opened, so only sounds caused by the tap are compared.
        driver.clearSounds();
        ASSERT_TRUE(driver.tap(shown));
        // Two steps leave room for a second click that would come a frame late.
        driver.step(2);
        EXPECT_EQ(driver.sounds(), std::vector<std::string>{kClick});
    }
}

TEST_F(PaodingTest, NothingBelowTheListTakesATouch) {
    int heard = 0;
    auto menu = engine::Menu::create();
    // The button counts its own taps, so a touch that gets through the list shows up as a number
    // other than 0.
    menu->addChild(engine::MenuItemLabel::create("下面的按钮", "Helvetica", 12, [&heard](engine::Node*) { ++heard; }));
    menu->setPosition(160, 200);
    // Added before the list, so that the list lies on top of it.
    scene.addChild(menu);
    RobMaterialListLayer::createSelf(&scene, true);
    driver.step();
    (void)driver.tap("下面的按钮");
    EXPECT_EQ(heard, 0);
    // The list still answers its own button: closing it works and takes it out of the scene.
    ASSERT_TRUE(driver.tap("返回"));
    driver.step();
    EXPECT_EQ(find<RobMaterialListLayer>(driver.scene()), nullptr);
}

TEST_F(PaodingTest, TargetsShowTheirRowsAndHideTheRest) {
    PlayerListLayer& shown = targets();
    // Before the first answer the "nobody to rob" label stays hidden; only an answer without
    // targets shows it, as the end of this test checks.
    EXPECT_FALSE(shown.emptyLabel()->isVisible());
    offer(kThree);
    EXPECT_TRUE(driver.shows("200")) << "the own power";
    EXPECT_EQ(shown.robsLeftLabel()->string(), "7");
    EXPECT_EQ(rowText(1, 2), "赵云");
    EXPECT_EQ(rowText(2, 3), "Lv.31");
    EXPECT_EQ(rowText(3, 4), "1310");
    EXPECT_EQ(rowText(1, 5), "低");
    EXPECT_EQ(rowText(2, 5), "一般");
    EXPECT_EQ(rowText(3, 5), "极高");
    // The button carries its target's player id, which is how onRobBtn(), given only the button,
    // can tell whom to fight.
    EXPECT_EQ(shown.row(3)->childByTag(6)->userValue(), 90003);

    std::vector<playerRecommend> five = kThree;
    five.push_back({90004, "甲", 1, 1, 1, 1, 0});
    five.push_back({90005, "乙", 1, 1, 1, 1, 0});
    // The dialog has three rows, so the fourth and fifth targets are left out.
    offer(five);
    EXPECT_TRUE(shown.row(3)->isVisible());
    EXPECT_FALSE(driver.shows("甲"));
    // A shorter answer must hide rows that the longer one before it had filled.
    offer({kThree[0]});
    EXPECT_TRUE(shown.row(1)->isVisible());
    EXPECT_FALSE(shown.row(2)->isVisible());
    EXPECT_FALSE(shown.row(3)->isVisible());
    offer({});
    EXPECT_TRUE(shown.emptyLabel()->isVisible());
    EXPECT_TRUE(driver.shows("暂时没有可抢夺的玩家"));
}

TEST_F(PaodingTest, WithoutARobCounterTheRobsLeftShowTheModelsNoRecord) {
    // Erased before the dialog opens, since the fixture has already put the counter in.
    player().getPlayerCdNumMap().erase(31);
    PlayerListLayer& shown = targets();
    offer(kThree);
    EXPECT_EQ(shown.robsLeftLabel()->string(), "-1");
}

TEST_F(PaodingTest, AFarStrongerTargetIsAskedAboutFirst) {
    targets();
    offer(kThree);
    driver.clearSent();
    dialog->onRobBtn(dialog->row(2)->childByTag(6));  // 1300 against 200: far stronger
    ASSERT_TRUE(driver.waitForText("对方实力远胜于你,仍要抢夺吗?"));
    ASSERT_TRUE(driver.tap("取消"));
    // Waits before checking, so a fight sent with a delay would still be seen.
    driver.wait(0.5f);
    EXPECT_TRUE(driver.sentNumbers().empty()) << "no fight when the question is cancelled";

    dialog->onRobBtn(dialog->row(3)->childByTag(6));
    ASSERT_TRUE(driver.waitForText("对方实力远胜于你,仍要抢夺吗?"));
    ASSERT_TRUE(driver.tap("确定"));
    ASSERT_TRUE(driver.waitForRequest(500));
    // The fight request reuses `mapId` for the material being robbed, here the 3001 that targets()
    // set, next to type 7 and the target's player id.
    CCmd500 fight;
    fight.type = 7;
    fight.mapId = 3001;
    fight.targetId = 90003;
    EXPECT_EQ(driver.sent().back().body, fight.pack());
}

TEST_F(PaodingTest, AWeakerTargetIsFoughtAtOnce) {
    // Replaces the whole addition, five times the fixture's hp and so five times its power. 1300
    // is then exactly 1.3 times 1000, which is not yet far stronger.
    player().getPlayerAddition() = {.hp = 5000};  // a power of 1000
    targets();
    offer(kThree);
    driver.clearSent();
    dialog->onRobBtn(dialog->row(2)->childByTag(6));  // exactly 1.3 times
    ASSERT_TRUE(driver.waitForRequest(500));
    EXPECT_FALSE(driver.shows("对方实力远胜于你,仍要抢夺吗?"));
}

TEST_F(PaodingTest, TheRaisedChanceStaysUntilTheServerSaysOtherwise) {
    PlayerListLayer& shown = targets();
    offer(kThree);
    // The cast is needed to read the enabled state, which belongs to the menu item type.
    auto* item = dynamic_cast<engine::MenuItem*>(shown.rateUpItem());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    driver.clearSent();
    ASSERT_TRUE(driver.tap("提升成功率"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{621}) << "no question first";
    SCmd621 raised;
    raised.robRateAdd = 10;
    // The answer's 10 is added to the stored targets: 30 becomes 40 and turns from "low" to
    // "normal", while 80 was "great" already and stays so.
    engine::post(SCmd621::kNotification, raised);
    driver.step();
    EXPECT_TRUE(driver.shows("成功率提升!"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(player().getRobList()[0].robRate, 40);
    EXPECT_EQ(rowText(1, 5), "一般") << "30 raised by 10";
    EXPECT_EQ(rowText(3, 5), "极高");
    // The flag in the offer decides whether the button can be used: 1 keeps it disabled, even with
    // a fresh list, and 0 enables it again.
    offer(player().getRobList(), 1);
    EXPECT_FALSE(item->isEnabled());
    offer(kThree, 0);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(PaodingTest, EachFightsBoxTellsItsOwnOutcome) {
    targets();
    offer(kThree);
    // Takes the dialog out of the scene and puts it back, as on the return from a fight; the box
    // with the outcome is looked for after that. The extra reference keeps the layer alive while
    // it has no parent.
    const auto again = [&] {
        const engine::Ref<PlayerListLayer> held = dialog;
        held->removeFromParent();
        scene.addChild(held);
        driver.step();
    };
    engine::post(SCmd500::kNotification, report(true, {{10001, {{}, {{3001, 2}}, {}}}}));
    again();
    ASSERT_TRUE(driver.waitForText("抢夺成功,获得 强化石 × 2"));
    // Removed so that the next text found comes from the next box and not from this one.
    box()->removeFromParent();

    // Lists the same prizes as the win before it, so only the winner can account for the other
    // text.
    engine::post(SCmd500::kNotification, report(false, {{10001, {{}, {{3001, 2}}, {}}}}));
    again();
    EXPECT_TRUE(driver.waitForText("技不如人,空手而归")) << "a loss after a win";
    box()->removeFromParent();

    engine::post(SCmd500::kNotification, report(true, {{10001, {{.silver = 5}, {}, {}}}}));
    again();
    EXPECT_TRUE(driver.waitForText("打赢了,可惜没能抢到强化石"));
    box()->removeFromParent();
    // No new report is posted here: coming back once more shows the outcome that was kept from the
    // last fight.
    again();
    EXPECT_TRUE(driver.waitForText("打赢了,可惜没能抢到强化石")) << "the last fight's box again";
}

TEST_F(PaodingTest, TheBrightChanceColoursStandOnADarkChip) {
    player().setRobList(kThree);
    // This layer has its own static `prop_id`, apart from the dialog's, and it too is set before
    // the layer is created.
    RobMaterialLayer::prop_id = 5001;
    RobMaterialLayer::createSelf(&scene, true);
    driver.step();
    offer(kThree);
    // Rates 30, 31 and 80: "low" in green and "great" in yellow on the chip, "normal" in blue on the parchment.
    for (const auto& [id, chip, red, green] :
         {std::tuple{90001u, true, 0, 255}, std::tuple{90002u, false, 0, 0}, std::tuple{90003u, true, 255, 255}}) {
        SCOPED_TRACE(id);
        // A plain copy for the lambda to capture, as not every compiler accepts a structured
        // binding there.
        const uint32_t wanted = id;
        auto* cell = find<RobMaterialCell>(driver.scene(),
                                           [wanted](const RobMaterialCell& row) { return row.playerId() == wanted; });
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rate()->color().r, red);
        EXPECT_EQ(cell->rate()->color().g, green);
        // The chip is looked up in each row, even where it is not shown; what changes with the
        // chance is its visibility.
        engine::Node* under = cell->childByTag(RobMaterialCell::kRateChipTag);
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->isVisible(), chip);
    }
}

TEST_F(PaodingTest, TheRefreshAsksForOthersAndTheListVariantRobsAtATap) {
    targets();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("换一批"));
    // The refresh is a request of its own, 622, but names the same material as the dialog.
    CCmd622 others;
    others.propId = 3001;
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{622});
    EXPECT_EQ(driver.sent()[0].body, others.pack());
    // Takes the dialog away so that names found below can come only from the list variant.
    dialog->removeFromParent();

    player().setRobList(kThree);
    RobMaterialLayer::prop_id = 5001;
    auto variant = RobMaterialLayer::createSelf(&scene, true);
    driver.step();
    offer(kThree);
    ASSERT_NE(variant->list(), nullptr);
    EXPECT_EQ(variant->list()->getTableViewData(), (std::vector<uint32_t>{90001, 90002, 90003}));
    EXPECT_TRUE(driver.shows("吕布"));
    driver.clearSent();
    auto* strong =
        find<RobMaterialCell>(driver.scene(), [](const RobMaterialCell& cell) { return cell.playerId() == 90003; });
    ASSERT_NE(strong, nullptr);
    // Of the three targets, 90003 is the one whose last field is 1, and its row shows the job
    // mark.
    EXPECT_TRUE(strong->job()->isVisible());
    EXPECT_EQ(strong->rate()->color().r, 255);
    // At a power of 200 the dialog would ask before a target of 1310; here the fight request has
    // to go out without a confirming tap.
    strong->onRobMenu(nullptr);
    ASSERT_TRUE(driver.waitForRequest(500));
    EXPECT_FALSE(driver.shows("对方实力远胜于你,仍要抢夺吗?")) << "the variant never asks";
}

}  // namespace
