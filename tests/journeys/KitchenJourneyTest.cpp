// The kitchen, as the veteran meets it: from the home ring to the opening view, the feast's countdown running out,
// the feast enjoyed past the maximum after a question, and the energy it brings.
#include "data/model/Player.h"
#include "devserver/features/Activities.h"
#include "devserver/state/World.h"
#include "tests/journeys/Journey.h"
#include "views/components/MessageBoxLayer.h"
#include "views/kitchen/PaodingLayer.h"

namespace {

using test::Journey;

TEST_F(Journey, TheVeteranCooksInTheKitchenAndTakesTheEnergy) {
    play("veteran1");
    enterGame("veteran1");
    // The feast opens in three seconds.
    const int64_t now = server.clock().now();
    server.inspect([now](devserver::World& world) {
        devserver::ActivityState& kitchen = world.byName("veteran1")->role->activity(devserver::kKitchenActivity);
        kitchen.since = now;
        kitchen.more<devserver::Feast>() = {.opensIn = 3, .id = 1};
    });
    tapRingIcon("paoding");
    ASSERT_TRUE(driver->waitForScene(PaodingScene::kSceneId));
    auto* kitchen = waitForNode<PaodingLayer>();
    ASSERT_NE(kitchen, nullptr);
    ASSERT_TRUE(driver->waitForText("00 : 00 : 03"));
    ASSERT_TRUE(driver->tap("满汉全席"));
    driver->wait(0.5f);
    EXPECT_TRUE(kitchen->boundMember("mTopLayer")->isVisible());
    ASSERT_TRUE(driver->shows("满汉全席尚未开宴, 开宴后可来享用。"));

    // The countdown runs out with the server's clock and the kitchen asks again: the feast is open.
    server.clock().advance(3);
    driver->clearSent();
    ASSERT_TRUE(
        driver->waitFor([&] { return kitchen->getTimeLeft() == 0 && driver->shows("宴席已开, 快来享用!"); }, 6));
    EXPECT_EQ(driver->sentNumbers(), std::vector<int>{411});

    // 120 of 140: the feast's 30 would pass the maximum, so the player is asked first.
    const uint32_t before = Player::sharedPlayer()->getPlayerEnergy();
    ASSERT_EQ(before, 120);
    ASSERT_TRUE(driver->tap("享用"));
    ASSERT_TRUE(driver->waitForText("当前体力 120, 享用可得 30 体力, 将超出上限 10 点, 是否继续享用?"));
    driver->clearSent();
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForMessage(-421));
    EXPECT_EQ(driver->sentNumbers(), std::vector<int>{421});
    EXPECT_EQ(Player::sharedPlayer()->getPlayerEnergy(), 140) << "up to the maximum";
    ASSERT_TRUE(driver->waitFor([&] { return kitchen->getTimeLeft() > 0; }));
    EXPECT_TRUE(driver->waitForText("04 : 00 : 00"));

    // The massage has nothing to offer a full energy.
    ASSERT_TRUE(driver->waitFor([&] { return find<MessageBoxLayer>(driver->scene()) == nullptr; })) << "the box closes";
    ASSERT_TRUE(driver->tap("按摩"));
    driver->wait(0.6f);
    EXPECT_TRUE(driver->shows("体力已满, 无需按摩")) << testing::PrintToString(driver->texts());
}

}  // namespace
