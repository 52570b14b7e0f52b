// The alliance war as players meet it: another alliance's leader challenges, and the challenged leader hears it on
// the home screen's war notice, follows it to the war hall and accepts on the hold panel.
#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "devserver/state/Alliances.h"
#include "net/protocol/requests/War.h"
#include "services/utils/TimeUtils.h"
#include "tests/journeys/Journey.h"
#include "views/alliance/AllianceScene.h"
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"
#include "views/alliancewar/AllianceWarCampsLayer.h"
#include "views/alliancewar/AllianceWarHoldLayer.h"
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

    /// The challenger's leader challenges; the veterans' leader hears it on the home screen, follows the notice to
    /// the war hall and accepts (or refuses) on the hold panel.
    void answerAChallenge(RawClient& peer, bool accept = true) {
        play("veteran1");
        // The first veteran leads the veterans' alliance: made before the challenger's account.
        server.inspect([](devserver::World& world) { world.account("veteran1", 0); });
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
        ASSERT_TRUE(driver->tap(accept ? "应战" : "拒绝"));
        ASSERT_TRUE(driver->waitForText("确定"));
        ASSERT_TRUE(driver->tap("确定"));
        ASSERT_TRUE(driver->waitForMessage(-685));
        ASSERT_TRUE(driver->waitForText(accept ? " 约架成功 " : " 大丈夫能屈能伸 "));
        EXPECT_EQ(AllianceWarData::getIntance()->getWarState(), accept ? 1 : 2);
    }
};

TEST_F(AllianceWarJourney, AChallengedLeaderHearsItOnTheHomeScreenAndFollowsTheNoticeToTheWarHall) {
    RawClient peer(server);
    answerAChallenge(peer);
    const auto accepted = heard<SCmd680>(peer);
    ASSERT_TRUE(accepted.has_value());
    ASSERT_FALSE(accepted->allianceBattleRow.empty());
    EXPECT_EQ(accepted->allianceBattleRow[0].allianceBattleState, 1);
}

TEST_F(AllianceWarJourney, TheDefendersLeaderJoinsTheOwnCampWatchesTheGatesFallAndRepairsTheOneUnderAttack) {
    RawClient peer(server);
    answerAChallenge(peer);
    if (HasFatalFailure()) return;
    devserver::AllianceWarRules rules;
    server.inspect([&](devserver::World& world) {
        rules = world.allianceWarRules();
        world.alliance(devserver::kVeteranAlliance)->resources.allianceMoney = 5000;
    });

    // The fight starts: the hold panel hands over to the camps.
    server.clock().advance(rules.startAfter);
    server.tick();
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarCampsLayer>(driver->scene()) != nullptr; }));
    AllianceWarCampsLayer& camps = *find<AllianceWarCampsLayer>(driver->scene());
    auto* own = camps.boundMember("mContextNode")->childByTag<AllianceWarCampNode>(1);
    ASSERT_NE(own, nullptr);
    tapNode(*own->boundMember("mButton"));
    ASSERT_TRUE(driver->waitForMessage(-690)) << "the server places the player";
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarBuilderInfoLayer>(driver->scene()) != nullptr; }));
    EXPECT_EQ(AllianceWarData::getIntance()->getWarCampId(1), 2) << "the defender's own camp";

    // A round wears the lowest standing gate down; the war screen fetches the gates and the panel shows them.
    server.clock().advance(rules.roundEvery);
    server.tick();
    ASSERT_TRUE(driver->waitFor([] {
        const auto& doors = AllianceWarData::getIntance()->getAllianceBattleDoorSelfMap();
        return doors.contains(11) && doors.at(11).doorDurability < 120;
    }));
    AllianceWarBuilderInfoLayer& gates = *find<AllianceWarBuilderInfoLayer>(driver->scene());
    const int worn = AllianceWarData::getIntance()->getAllianceBattleDoorSelfMap().at(11).doorDurability;
    ASSERT_TRUE(driver->waitForText(std::to_string(worn) + "/120"));

    // The gate under attack leads into the gate fight, where the own gate is repaired.
    ASSERT_EQ(AllianceWarData::getIntance()->getFightingSelfDoorId(), 11) << "the gate the server attacks";
    auto* gate = gates.childByTag<AllianceWarBuilderInfoNode>(2);
    ASSERT_NE(gate, nullptr);
    tapNode(*gate->boundMember("mButton"));
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarInfoLayer>(driver->scene()) != nullptr; }));
    AllianceWarInfoLayer& fight = *find<AllianceWarInfoLayer>(driver->scene());
    EXPECT_EQ(fight.camp(), 1);
    tapNode(*fight.boundMember("mExtMenuItem"));
    ASSERT_TRUE(driver->waitForText("确定"));
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForMessage(-700));
    ASSERT_TRUE(driver->waitForText("(" + std::to_string(std::min(120, worn + 10)) + "/120)"));

    // The last round ends the war: the gate fight gives way to the camps, which now lead to the reports, and the
    // player's prize arrives.
    server.clock().advance(rules.roundEvery * rules.rounds);
    server.tick();
    ASSERT_TRUE(driver->waitForMessage(-260)) << "the prize of the player's rank";
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarInfoLayer>(driver->scene()) == nullptr; }));
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceWarCampsLayer>(driver->scene()) != nullptr; }));
    EXPECT_EQ(AllianceWarData::getIntance()->getWarState(), AllianceWarData::kOver);
    ASSERT_TRUE(driver->waitForText("战争已结束, 点击阵营查看战报"));
}

TEST_F(AllianceWarJourney, ARefusedChallengeProtectsTheRefusingAllianceUntilItRunsOutAndTheWarIsGone) {
    RawClient peer(server);
    answerAChallenge(peer, false);
    if (HasFatalFailure()) return;
    const auto refused = heard<SCmd680>(peer);
    ASSERT_TRUE(refused.has_value());
    ASSERT_FALSE(refused->allianceBattleRow.empty());
    EXPECT_EQ(refused->allianceBattleRow[0].allianceBattleState, 2) << "the challenger hears the refusal";
    devserver::AllianceWarRules rules;
    server.inspect([&](devserver::World& world) { rules = world.allianceWarRules(); });
    EXPECT_EQ(AllianceWarData::getIntance()->getAllianceBattleRow().front().protectTimeRest, rules.protectFor);
    ASSERT_TRUE(driver->waitForText(TimeUtils::getRestCountTimeString(static_cast<double>(rules.protectFor))))
        << "the protection counts down";

    // The challenger can't challenge again while the protection lasts.
    CCmd684 again;
    again.allianceId = devserver::kVeteranAlliance;
    EXPECT_EQ(peer.numbers(again), (std::vector<int16_t>{-1}));

    server.clock().advance(rules.protectFor);
    server.tick();
    ASSERT_TRUE(
        driver->waitFor([] { return AllianceWarData::getIntance()->getWarState() == AllianceWarData::kNoWar; }));
    ASSERT_TRUE(driver->waitFor([&] {
        const auto* hold = find<AllianceWarHoldLayer>(driver->scene());
        return hold && hold->stateText() == " ";
    })) << "the hold panel is back to choosing an alliance";
}

}  // namespace
}  // namespace test
