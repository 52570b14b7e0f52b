// The bounty missions as members meet them: one member publishes a mission, another taps the mission hall on the
// alliance base, takes the mission and gives it up again, and the publisher hears each step.
#include "tests/journeys/BountyJourney.h"

namespace test {
namespace {

TEST_F(BountyJourney, AMemberTakesAMissionThatAnotherPublishedAndGivesItUp) {
    play("veteran1");
    enterGame("veteran1");
    RawClient peer(server);
    peerPublishes(peer, 1);
    openHall();
    ASSERT_TRUE(driver->tap("悬赏任务"));
    const std::string publisher = player().getPlayerMissionAllianceMap().empty()
                                      ? std::string()
                                      : player().getPlayerMissionAllianceMap().begin()->second.publisherName;
    ASSERT_FALSE(publisher.empty());
    ASSERT_TRUE(driver->waitForText(publisher));
    ASSERT_TRUE(driver->tap(publisher));
    ASSERT_TRUE(driver->waitForText("接受任务"));
    driver->wait(0.3f);
    ASSERT_TRUE(driver->tap("接受任务"));
    ASSERT_TRUE(driver->waitForText("放弃任务"));
    EXPECT_TRUE(driver->shows("在竞技场中取胜1次。"));
    const auto accepted = heard<SCmd660>(peer);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->playerMissionAllianceRow.at(0).missionState, 2) << "the publisher hears it taken";

    ASSERT_TRUE(driver->tap("放弃任务"));
    ASSERT_TRUE(driver->waitForText("确定要放弃这个悬赏任务吗?"));
    driver->wait(0.3f);
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForMessage(-664));
    ASSERT_TRUE(driver->waitFor([&] { return detail() == nullptr; }));
    EXPECT_TRUE(player().getPlayerMissionAllianceMap().empty());
    EXPECT_TRUE(heard<SCmd665>(peer)) << "the publisher hears that the mission is gone";
}

}  // namespace
}  // namespace test
