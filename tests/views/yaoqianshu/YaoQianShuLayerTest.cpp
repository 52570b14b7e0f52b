// The money tree: the offer of the next shake, the shake itself, and the purse read again whatever the server says.
#include <thread>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/Dispatch.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "services/queue/MTNotificationQueue.h"
#include "services/script/FormulaUtils.h"
#include "tests/driver/Driver.h"
#include "views/common/PrizeLayer.h"
#include "views/components/BaseScene.h"
#include "views/yaoqianshu/YaoQianShuLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

/// The server's refusal of the shake, decoded as the socket thread does and delivered on the main thread.
void refuse() {
    SCmd1 message;
    message.commandId = -1;
    message.code = 1;
    message.content = "元宝不足";
    const std::string body = wire::pack(message);
    wire::MessageDecoder<SCmd1> decoder;
    // The join makes sure the decoded message is waiting in the queue before it is delivered.
    // Nothing reaches the layer until postNotifications runs on this thread.
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
}

// Sets up a player with three of ten shakes used and a small purse, then opens the tree. Expected
// prices and yields come from the same formulas the game uses, so a change in those does not break
// the tests.
class YaoQianShuLayerTest : public testing::Test {
protected:
    YaoQianShuLayerTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        player().getPlayerRole().roleLevel = 30;
        player().getPlayerResource().gold = 100;
        player().getPlayerResource().silver = 5000;
        shakes(3);
    }
    ~YaoQianShuLayerTest() override { player().resetPlayer(); }

    // Writes the counter as used out of a limit of 10, so 3 used leaves 7. It changes the model
    // only; the layer sees it when it reads the counter again.
    static void shakes(uint16_t used) {
        player().getPlayerCdNumMap()[yaoqianshu::kShakeCounter] = {yaoqianshu::kShakeCounter, used, 0, 10, 0};
    }
    // The frame after creation lets the labels take their first values before a test reads them.
    YaoQianShuLayer& enter() {
        tree = YaoQianShuLayer::createSelf(&scene, true);
        driver.step();
        return *tree;
    }
    // Takes the shakes already made and prices the next one: cost(3) is the price of the fourth.
    static int cost(int used) { return FormulaUtils::piaoNeedGold(used + 1); }
    // Looks at the scene's direct children, where the prize panel is placed.
    bool prizeShown() const {
        for (const auto& child : scene.children()) {
            if (dynamic_cast<dv::PrizeLayer*>(child.get())) return true;
        }
        return false;
    }
    // The 30 must match the role level set in the constructor.
    std::string silverText() const { return std::to_string(FormulaUtils::piaoGetSilver(30, 1)); }

    test::Driver driver;
    // Built from the driver, so it has to be declared after it.
    BaseScene& scene = driver.newScene();
    engine::Ref<YaoQianShuLayer> tree;
};

TEST_F(YaoQianShuLayerTest, TheOfferIsTheNextShakesSilverGoldAndTheShakesLeft) {
    YaoQianShuLayer& shown = enter();
    EXPECT_EQ(shown.timesLeft()->string(), "7");
    EXPECT_EQ(shown.yield()->string(), silverText());
    EXPECT_EQ(shown.cost()->string(), std::to_string(cost(3)));
    // The fourth shake costs gold, so the price is shown and the free mark is hidden.
    EXPECT_TRUE(shown.needGold()->isVisible());
    EXPECT_FALSE(shown.free()->isVisible());
    EXPECT_EQ(shown.gold()->string(), "100");
    EXPECT_EQ(shown.silver()->string(), "5000");
}

TEST_F(YaoQianShuLayerTest, AShakeSendsOneRequestAndTheReplyRefreshesTheOfferAndThePurse) {
    YaoQianShuLayer& shown = enter();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("摇一摇"));
    driver.step(2);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{121});
    // Checks where the rolling label is heading, not its text, which is still on the way after two
    // frames.
    EXPECT_EQ(shown.gold()->target(), 100 - cost(3)) << "the gold rolls to what the shake leaves";
    // The model has taken the server's resources and counters before the reply.
    player().getPlayerResource().gold = 100 - cost(3);
    player().getPlayerResource().silver = 5000 + FormulaUtils::piaoGetSilver(30, 1);
    shakes(4);
    // The reply is empty: the layer takes the new purse and counter from the model, so these must
    // be written before the post.
    engine::post(SCmd121::kNotification, SCmd121{});
    EXPECT_TRUE(prizeShown()) << "the shake's silver in the prize panel";
    driver.step(60);
    EXPECT_EQ(shown.timesLeft()->string(), "6");
    EXPECT_EQ(shown.cost()->string(), std::to_string(cost(4)));
    // The silver rolls up to its new value, so its text is compared only after the roll has had
    // time to end.
    driver.wait(5);
    EXPECT_EQ(shown.silver()->string(), std::to_string(5000 + FormulaUtils::piaoGetSilver(30, 1)));
}

TEST_F(YaoQianShuLayerTest, ARefusedShakePutsTheGoldBackToThePurse) {
    YaoQianShuLayer& shown = enter();
    ASSERT_TRUE(driver.tap("摇一摇"));
    driver.step(2);
    refuse();
    driver.step(60);
    EXPECT_EQ(shown.gold()->string(), "100");
    // The refusal also ends the pending shake. Without that, this late reply would show a prize
    // for silver that was never given.
    engine::post(SCmd121::kNotification, SCmd121{});
    EXPECT_FALSE(prizeShown()) << "a reply after the refusal brought no silver";
}

TEST_F(YaoQianShuLayerTest, OnlyTheTreesOwnPrizePushIsShownHere) {
    enter();
    SCmd600 prize;
    prize.prizeRow.resourceInfo.silver = 100;
    prize.type = 2;
    engine::post(SCmd600::kNotification, prize);
    EXPECT_FALSE(prizeShown()) << "the game manager shows the other types";
    // Only the type changes between the two posts; the silver is the same, so the type alone
    // decides whether the layer shows the prize.
    prize.type = yaoqianshu::kTreePrize;
    engine::post(SCmd600::kNotification, prize);
    EXPECT_TRUE(prizeShown());
}

TEST_F(YaoQianShuLayerTest, AShortPurseLeavesTheGoldWhereItIs) {
    EXPECT_EQ(yaoqianshu::goldAfterShake(16, 16), 0u);
    // The result is empty instead of negative: in unsigned 32 bits 15 - 16 would wrap to
    // 4294967295 and the label would roll up to it.
    EXPECT_EQ(yaoqianshu::goldAfterShake(15, 16), std::nullopt);
    // One gold short of the price. The request still goes out, but the label must not start to
    // roll.
    player().getPlayerResource().gold = static_cast<uint32_t>(cost(3)) - 1;
    YaoQianShuLayer& shown = enter();
    ASSERT_TRUE(driver.tap("摇一摇"));
    EXPECT_FALSE(shown.gold()->isRunning());
    // The log was not cleared after entering, so only the last number is compared.
    EXPECT_EQ(driver.sentNumbers().back(), 121) << "the server decides";
}

TEST_F(YaoQianShuLayerTest, SilverBeyond32BitsShowsWhole) {
    // Cut to 32 bits this would read 1705032704. It is checked on entry and again after a reply,
    // as both write the label.
    player().getPlayerResource().silver = 6'000'000'000;
    YaoQianShuLayer& shown = enter();
    EXPECT_EQ(shown.silver()->string(), "6000000000");
    engine::post(SCmd121::kNotification, SCmd121{});
    driver.step(30);
    EXPECT_EQ(shown.silver()->string(), "6000000000");
}

}  // namespace
