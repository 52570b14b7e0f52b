// The caravan escort as a player meets it: the hall among the made-up players' caravans, a caravan started with a
// hired guard, encouraged, watched on the road, another's caravan robbed in a fight, the own brought in at once; and
// the trade run with its ruby guess.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "devserver/state/World.h"
#include "engine/controls/Button.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "views/components/SceneManager.h"
#include "views/escort/BiaoLayer.h"
#include "views/escort/BiaoWayLayer.h"
#include "views/escort/ProtectLayer.h"
#include "views/fight/FightResult.h"

namespace {

using test::Journey;

class Escort : public Journey {
protected:
    BiaoLayer* hall() const { return find<BiaoLayer>(driver->scene()); }
    BiaoWayLayer* road() const { return find<BiaoWayLayer>(driver->scene()); }
    uint32_t own() const { return Player::sharedPlayer()->getPlayerRole().playerId; }
    std::string shown() const { return testing::PrintToString(driver->texts()); }

    /// The marker of `owner`'s caravan on the road, or null.
    engine::Node* marker(uint32_t owner) const {
        engine::Node* markers = road() ? road()->markers() : nullptr;
        if (!markers) return nullptr;
        for (const auto& cell : markers->children())
            if (cell->userValue() == owner) return cell.get();
        return nullptr;
    }
    void tapNode(engine::Node& node) {
        const engine::Size size = node.contentSize();
        driver->tapAt(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    /// Taps `text` and waits for the answer `number`, watched from before the tap.
    void tapAndHear(std::string_view text, int number) {
        bool heard = false;
        engine::Observers observers;
        observers.add(std::to_string(-number), [&heard](const engine::Payload&) { heard = true; });
        ASSERT_TRUE(driver->tap(text)) << shown();
        ASSERT_TRUE(driver->waitFor([&] { return heard; })) << shown();
    }
    /// Sets a made-up player's caravan out afresh, near the road's west end where the hall first looks.
    uint32_t rivalNearTheStart() {
        uint32_t rival = 0;
        const auto now = static_cast<uint32_t>(server.clock().now());
        server.inspect([&rival, now](devserver::World& world) {
            rival = world.rivals().front().playerId;
            playerBiaoQueue& caravan = world.caravans()[rival];
            caravan.biaoId = 1;
            caravan.startTime = now;
            caravan.arriveTime = now + 600 - 90;  // 15 % along: about 190 points from the west end
            caravan.guardPlayerId = 0;
        });
        return rival;
    }
};

TEST_F(Escort, TheVeteranStartsACaravanWithAGuardRobsAnotherAndBringsHisOwnIn) {
    play("veteran1");
    enterGame("veteran1");
    const uint32_t rival = rivalNearTheStart();
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(scene_id::kBiao, true));
    ASSERT_TRUE(driver->waitForScene(scene_id::kBiao));
    ASSERT_TRUE(driver->waitFor([&] { return marker(rival) != nullptr; })) << "the road comes with the caravans";
    EXPECT_GE(road()->markers()->children().size(), 3u);
    EXPECT_TRUE(driver->shows("镖局"));

    // A caravan of the second kind, guarded by the first who offers.
    ASSERT_TRUE(driver->tap("押镖"));
    ASSERT_TRUE(driver->waitForText("开始押镖"));
    auto* dialog = dynamic_cast<YaBiaoLayer*>(hall()->childByTag(YaBiaoLayer::kTag));
    ASSERT_NE(dialog, nullptr);
    driver->wait(0.5f);
    tapNode(*dialog->kindButton(2));
    EXPECT_EQ(dialog->chosenKind(), 2);
    EXPECT_TRUE(driver->shows("铁木镖车"));
    tapAndHear("邀请护卫", 336);
    ASSERT_TRUE(driver->waitFor([&] { return find<ProtectCell>(driver->scene()) != nullptr; }));
    driver->wait(0.5f);
    EXPECT_TRUE(driver->shows("从未护镖")) << "the third guard has never guarded";
    ASSERT_TRUE(driver->tap("邀请"));
    driver->step();
    EXPECT_NE(dialog->chosenGuard(), 0u);
    EXPECT_EQ(find<ProtectLayer>(driver->scene()), nullptr);
    tapAndHear("开始押镖", 331);
    ASSERT_TRUE(driver->waitFor([&] { return hall()->childByTag(YaBiaoLayer::kTag) == nullptr; }));
    ASSERT_TRUE(driver->waitFor([&] { return marker(own()) != nullptr; })) << "the own caravan sets out";
    EXPECT_TRUE(hall()->boundMember("mBiaoIsOnLayer")->isVisible());
    EXPECT_FALSE(hall()->boundMember("mDoYabiaoBtn")->isVisible());
    EXPECT_NE(Player::sharedPlayer()->getPlayerBiaoQueueMap().at(own()).guardPlayerId, 0u);

    // Its panel, from its marker: one encouragement.
    tapNode(*marker(own()));
    ASSERT_TRUE(driver->waitForText("我的镖车"));
    driver->wait(0.5f);
    EXPECT_TRUE(driver->shows("铁木镖车"));
    tapAndHear("鼓舞", 332);
    ASSERT_TRUE(driver->waitForText("鼓舞成功,镖车收益提升"));
    EXPECT_EQ(Player::sharedPlayer()->getPlayerBiaoQueueMap().at(own()).encourage, 1);
    EXPECT_TRUE(driver->shows("+1%"));
    driver->wait(3.5f);  // the toast takes every touch while it shows
    engine::Node* panel = hall()->myselfPanel();
    engine::Node* close = find<engine::ControlButton>(*panel);
    ASSERT_NE(close, nullptr);
    tapNode(*close);
    ASSERT_TRUE(driver->waitFor([&] { return !panel->isVisible(); }));

    // The rival's caravan: the confirmation, then the fight, won or lost.
    const int robsBefore = Player::sharedPlayer()->getCdRestTimes(3);
    ASSERT_NE(marker(rival), nullptr);
    tapNode(*marker(rival));
    ASSERT_TRUE(driver->waitForText("拦截镖车")) << shown();
    driver->wait(0.5f);
    EXPECT_TRUE(driver->shows("青布镖车"));
    ASSERT_TRUE(driver->tap("劫镖"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kFight, 30));
    ASSERT_TRUE(driver->waitFor([&] { return find<FightPanel>(driver->scene()) != nullptr; }, 300));
    const bool won = find<FightSucceedLayer>(driver->scene()) != nullptr;
    driver->wait(1);
    ASSERT_TRUE(driver->waitFor(
        [&] {
            if (engine::director().runningScene() && hall()) return true;
            if (!driver->tap("确定")) driver->tapAt({engine::winSize().width / 2, engine::winSize().height / 2});
            return false;
        },
        60))
        << shown();
    EXPECT_TRUE(driver->waitFor([&] { return Player::sharedPlayer()->getCdRestTimes(3) != robsBefore; }))
        << "the rob counts, " << (won ? "won" : "lost");

    // The own caravan brought in at once for gold.
    ASSERT_TRUE(driver->waitFor([&] { return marker(own()) != nullptr; }));
    driver->wait(1);
    tapNode(*marker(own()));
    ASSERT_TRUE(driver->waitForText("立即完成"));
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("立即完成"));
    ASSERT_TRUE(driver->waitForText("花费元宝让镖车立即到达,是否继续?"));
    driver->wait(0.5f);
    const uint64_t silver = Player::sharedPlayer()->getPlayerResource().silver;
    tapAndHear("确定", 333);
    ASSERT_TRUE(driver->waitForText("镖车已到达,镖银与阅历已入账"));
    EXPECT_GT(Player::sharedPlayer()->getPlayerResource().silver, silver);
    EXPECT_TRUE(driver->waitFor([&] { return marker(own()) == nullptr; }));
    EXPECT_TRUE(hall()->boundMember("mDoYabiaoBtn")->isVisible());
}

TEST_F(Escort, TheTradeRunShowsItsTwoPanelsAndAsksForTheRubies) {
    play("veteran1");
    enterGame("veteran1");
    bool rubies = false;
    engine::Observers observers;
    observers.add("-290", [&rubies](const engine::Payload&) { rubies = true; });
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(scene_id::kPaoshang, true));
    ASSERT_TRUE(driver->waitFor([&] { return rubies; })) << shown();
    driver->wait(1);
    EXPECT_TRUE(driver->shows("跑商"));
    EXPECT_TRUE(driver->shows("猜宝石"));
    ASSERT_TRUE(driver->tap("猜一猜"));
    EXPECT_TRUE(driver->waitForText("宝石商人还在路上,猜宝石尚未开张"));
}

}  // namespace
