// The alliance war as players meet it: another alliance's leader challenges, and the challenged leader hears it on
// the home screen's war notice, follows it to the war hall and accepts on the hold panel.
#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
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
    // The first veteran leads the veterans' alliance: made before the challenger's account.
    server.inspect([](devserver::World& world) { world.account("veteran1", 0); });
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

    // The leader answers on the hold panel, and the challenger hears that the war is on.
    ASSERT_TRUE(driver->waitForText(" 等待宗主响应 "));
    ASSERT_TRUE(driver->waitFor([] { return Player::sharedPlayer()->getAlliancePositionId() == 1; }))
        << "the alliance's own state has come";
    ASSERT_TRUE(driver->tap("约战"));
    ASSERT_TRUE(driver->waitForText("应战"));
    ASSERT_TRUE(driver->tap("应战"));
    ASSERT_TRUE(driver->waitForText("确定"));
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForMessage(-685));
    ASSERT_TRUE(driver->waitForText(" 约架成功 "));
    EXPECT_EQ(AllianceWarData::getIntance()->getWarState(), 1);
    const auto accepted = heard<SCmd680>(peer);
    ASSERT_TRUE(accepted.has_value());
    ASSERT_FALSE(accepted->allianceBattleRow.empty());
    EXPECT_EQ(accepted->allianceBattleRow[0].allianceBattleState, 1);
}

}  // namespace
}  // namespace test
