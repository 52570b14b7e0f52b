// The alliance war as players meet it: another alliance's leader challenges, and the challenged leader hears it on
// the home screen's war notice and follows it to the war hall.
#include "data/model/AllianceWarData.h"
#include "devserver/state/Alliances.h"
#include "net/protocol/requests/War.h"
#include "tests/journeys/Journey.h"
#include "views/alliance/AllianceScene.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/alliancewar/AllianceWarMsgsTipLayer.h"
#include "views/components/EnterHelper.h"

namespace test {
namespace {

constexpr uint32_t kChallenger = 3;

class AllianceWarJourney : public Journey {
protected:
    ~AllianceWarJourney() override {
        AllianceWarData::getIntance()->resetAllianceWarData();
        AllianceWarMsgsTipLayer::shown().clear();
        EnterHelper::resetEnterArgsMap();
    }
    /// A second player who leads the alliance of id `kChallenger`.
    void leadTheChallenger(RawClient& peer, const std::string& account) {
        peer.logIn(account);
        server.inspect([&](devserver::World& world) {
            devserver::Account& leader = *world.byName(account);
            world.alliance(kChallenger)->info.ownerId = leader.playerId;
            leader.role->role.allianceId = kChallenger;
        });
    }
};

TEST_F(AllianceWarJourney, AChallengedLeaderHearsItOnTheHomeScreenAndFollowsTheNoticeToTheWarHall) {
    play("veteran1");
    RawClient peer(server);
    leadTheChallenger(peer, "veteran3");
    CCmd684 challenge;
    challenge.allianceId = devserver::kVeteranAlliance;
    const auto numbers = peer.numbers(challenge);
    ASSERT_EQ(numbers, (std::vector<int16_t>{-680, -684}));

    enterGame("veteran1");
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarMsgsTipLayer>(driver->scene()) != nullptr; }));
    std::string challenger;
    server.inspect([&](devserver::World& world) { challenger = world.alliance(kChallenger)->info.allianceName; });
    EXPECT_NE(find<AllianceWarMsgsTipLayer>(driver->scene())->text().find(challenger), std::string::npos)
        << "the notice names the challenger";
    ASSERT_TRUE(driver->tap("前往"));
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarLayer>(driver->scene()) != nullptr; }))
        << "the base map opens the war hall by itself";
    EXPECT_EQ(AllianceWarData::getIntance()->getWarState(), 0);
}

}  // namespace
}  // namespace test
