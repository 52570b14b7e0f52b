// The bounty missions as members meet them: one member publishes a mission, another taps the mission hall on the
// alliance base, takes the mission and gives it up again, and the publisher hears each step.
#include "data/model/Player.h"
#include "devserver/state/Alliances.h"
#include "engine/tilemap/TileMap.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/journeys/Journey.h"
#include "views/alliance/AllianceRules.h"
#include "views/alliance/AllianceScene.h"
#include "views/bounty/AllianceMissionLayer.h"
#include "views/components/SceneManager.h"

namespace test {
namespace {

constexpr int kAllianceMenu = 201;

class BountyJourney : public Journey {};

TEST_F(BountyJourney, AMemberTakesAMissionThatAnotherPublishedAndGivesItUp) {
    play("veteran1");
    enterGame("veteran1");
    RawClient peer(server);
    peer.logIn("veteran2");
    CCmd661 publish;
    publish.missionQuality = 1;
    peer.request(publish);
    ASSERT_TRUE(heard<SCmd661>(peer));

    SceneManager::sharedSceneManager().runMenu(kAllianceMenu);
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitForText("桃园结义"));
    // The mission hall: a tap on its building, where the base map shows it.
    auto* base = find<AllianceTiledLayer>(driver->scene());
    ASSERT_TRUE(base && base->tiledLayer());
    const engine::TileMap& map = *base->tiledLayer()->getTileMap();
    const std::string hallId = std::to_string(alliance::constant(alliance::kMissionHallKey));
    const engine::MapObject* hall = nullptr;
    for (const engine::MapObject& object : map.objectGroup("Objects")->objects) {
        if (object.property("name") == "build" && object.property("id") == hallId) hall = &object;
    }
    ASSERT_NE(hall, nullptr);
    driver->tapAt(map.convertToWorldSpace({hall->x + hall->width / 2, hall->y + hall->height / 2}));
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceMissionLayer>(driver->scene()) != nullptr; }));
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("悬赏任务"));
    const std::string publisher =
        Player::sharedPlayer()->getPlayerMissionAllianceMap().empty()
            ? std::string()
            : Player::sharedPlayer()->getPlayerMissionAllianceMap().begin()->second.publisherName;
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
    ASSERT_TRUE(driver->waitFor([&] { return driver->scene().childByTag(bounty::kTipTag) == nullptr; }));
    EXPECT_TRUE(Player::sharedPlayer()->getPlayerMissionAllianceMap().empty());
    EXPECT_TRUE(heard<SCmd665>(peer)) << "the publisher hears that the mission is gone";
}

}  // namespace
}  // namespace test
