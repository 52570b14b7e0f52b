// The bounty missions played to their end: a member publishes missions of his own in the mission hall, paying for
// them and turned down when he can't, while another member hears of them; a member takes a mission of arena wins,
// wins it in the arena and hands it in once.
#include <optional>
#include <string>
#include <vector>

#include "tests/journeys/BountyJourney.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightResult.h"

namespace test {
namespace {

constexpr uint32_t kArenaWins = 9950;  ///< the kind of quality 1: wins in the arena
constexpr uint32_t kPunishing = 9940;  ///< the kind of quality 2: an NPC beaten on a campaign map
constexpr char kPublishedText[] = "悬赏任务发布成功!";

class BountyPlayJourney : public BountyJourney {
protected:
    std::string label(std::string_view member) const {
        auto* node = dynamic_cast<engine::Label*>(driver->findMember(member));
        return node ? std::string(node->string()) : std::string("(none)");
    }

    /// Picks a slot of the publishing tab by its kind's name and publishes it, confirming the box that asks.
    void publish(std::string_view kind, std::string_view question) {
        ASSERT_TRUE(driver->tap(kind)) << shown();
        driver->step();
        ASSERT_TRUE(driver->tap("发布")) << shown();
        ASSERT_TRUE(driver->waitFor([&] { return showsPart(question); })) << shown();
        driver->wait(0.3f);
        driver->clearSent();
        ASSERT_TRUE(driver->tap("确定")) << shown();
        ASSERT_TRUE(driver->waitForRequest(661)) << shown();
    }

    /// Closes the message box on top with its button.
    void closeBox() {
        driver->wait(0.3f);
        ASSERT_TRUE(driver->tap("确定")) << shown();
        driver->wait(0.3f);
    }
};

TEST_F(BountyPlayJourney, AMemberPublishesMissionsInTheHallPaysForThemIsTurnedDownWhenHeCantAndAPeerHearsOfThem) {
    // Just the silver for the five publications that the day allows.
    server.inspect([this](devserver::World& world) {
        world.account("veteran1", server.clock().now()).role->resources.playerSilver = 35000;
    });
    play("veteran1");
    enterGame("veteran1");
    RawClient peer(server);
    peer.logIn("veteran2");
    const uint32_t me = player().getPlayerRole().playerId;
    openHall();

    // The publishing tab: the player's silver, the first kind chosen with its price, the publications of the day.
    ASSERT_TRUE(driver->waitFor([&] { return label("mMoneyLabelTTF") == "35000"; })) << shown();
    EXPECT_EQ(label("mNeedMoneyLabelTTF"), "10000");
    EXPECT_EQ(label("mNumLeft"), "5");
    const uint32_t allianceMoney = player().getPlayerResource().allianceMoney;

    // The cheaper kind: paid, the alliance money earned, the count of the day lowered, and the peer hears of it.
    listen({120, 240, 660, 661});
    publish("扬善令", "要花费 5000");
    ASSERT_TRUE(driver->waitForText(kPublishedText)) << shown();
    EXPECT_EQ(mHeard, (std::vector<int>{-120, -240, -660, -661})) << "the state comes before the reply";
    EXPECT_EQ(player().getPlayerResource().allianceMoney, allianceMoney + 50);
    EXPECT_EQ(label("mMoneyLabelTTF"), "30000");
    EXPECT_EQ(label("mAllianceMoneyLabelTTF"), std::to_string(allianceMoney + 50));
    EXPECT_EQ(label("mNumLeft"), "4");
    const auto told = heard<SCmd660>(peer);
    ASSERT_TRUE(told && told->playerMissionAllianceRow.size() == 1);
    const playerMissionAlliance published = told->playerMissionAllianceRow.front();
    EXPECT_EQ(published.publisherId, me);
    EXPECT_EQ(published.missionId, kArenaWins);
    EXPECT_EQ(published.missionState, 1);
    closeBox();

    // Three more, each paid: the dearer kind twice, then the cheaper one.
    struct Publication {
        const char* kind;
        const char* price;
        const char* silverAfter;
        const char* leftAfter;
    };
    for (const Publication& next :
         {Publication{"惩恶令", "要花费 10000", "20000", "3"}, Publication{"惩恶令", "要花费 10000", "10000", "2"},
          Publication{"扬善令", "要花费 5000", "5000", "1"}}) {
        publish(next.kind, next.price);
        ASSERT_TRUE(driver->waitForText(kPublishedText)) << next.silverAfter << ": " << shown();
        EXPECT_EQ(label("mMoneyLabelTTF"), next.silverAfter);
        EXPECT_EQ(label("mNumLeft"), next.leftAfter);
        closeBox();
    }

    // The dearer kind once more: the silver does not reach, the server turns it down, and nothing is published.
    listen({1, 661});
    publish("惩恶令", "要花费 10000");
    ASSERT_TRUE(driver->waitForMessage(-1)) << shown();
    driver->wait(0.5f);
    EXPECT_EQ(mHeard, std::vector<int>{-1}) << "no success for a refusal";
    EXPECT_TRUE(driver->shows("银两不足")) << shown();
    EXPECT_FALSE(driver->shows(kPublishedText));
    EXPECT_EQ(player().getPlayerResource().silver, 5000u);
    EXPECT_EQ(player().getPlayerMissionAllianceMap().size(), 4u);
    EXPECT_EQ(label("mNumLeft"), "1");
    closeBox();

    // The last of the day, then none left: the box says so and still sends, and the server turns it down.
    publish("扬善令", "要花费 5000");
    ASSERT_TRUE(driver->waitForText(kPublishedText)) << shown();
    EXPECT_EQ(label("mNumLeft"), "0");
    closeBox();
    listen({1, 661});
    publish("扬善令", "今日的发布次数已经用完了");
    ASSERT_TRUE(driver->waitForMessage(-1)) << shown();
    driver->wait(0.5f);
    EXPECT_EQ(mHeard, std::vector<int>{-1});
    EXPECT_TRUE(driver->shows("今日次数已用完,明日再来吧")) << shown();
    EXPECT_EQ(player().getPlayerMissionAllianceMap().size(), 5u);
    EXPECT_EQ(player().getPlayerResource().silver, 0u);
    closeBox();

    // The list holds the five, the player's own; a tap on one says it is his.
    ASSERT_TRUE(driver->tap("悬赏任务")) << shown();
    auto* list = find<AllianceMissionTableViewDelegate>(driver->scene());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ids().size(), 5u);
    const std::string name = player().getPlayerRole().roleName;
    // The base's panel shows the leader's name too: the row itself is tapped.
    auto* row = waitForNode<AllianceMissionNode>();
    ASSERT_NE(row, nullptr) << shown();
    driver->wait(0.3f);
    tapNode(*row);
    ASSERT_TRUE(driver->waitForText("这是你自己发布的任务, 请等待其他成员来接取。")) << shown();
    EXPECT_EQ(detail(), nullptr);
    closeBox();

    // The history has the publications.
    ASSERT_TRUE(driver->tap("任务记录")) << shown();
    ASSERT_TRUE(driver->waitForMessage(-667)) << shown();
    driver->step();
    EXPECT_TRUE(showsPart(name + " 发布了一个悬赏任务。")) << shown();

    // The peer's list, after what was pushed to him meanwhile: the alliance's five missions, all open.
    std::optional<SCmd660> listed;
    for (const auto& [number, body] : peer.answer(CCmd660{}))
        if (number == -660) listed = wire::unpack<SCmd660>(body);
    ASSERT_TRUE(listed);
    std::vector<uint32_t> kinds;
    for (const playerMissionAlliance& row : listed->playerMissionAllianceRow) {
        kinds.push_back(row.missionId);
        EXPECT_EQ(row.publisherId, me);
        EXPECT_EQ(row.missionState, 1);
    }
    EXPECT_EQ(kinds, (std::vector<uint32_t>{kArenaWins, kPunishing, kPunishing, kArenaWins, kArenaWins}));
}

TEST_F(BountyPlayJourney, AMemberTakesAMissionOfArenaWinsWinsInTheArenaAndHandsItInOnce) {
    play("veteran1");
    enterGame("veteran1");
    RawClient peer(server);
    peerPublishes(peer, 1);

    // The peer's mission in the list, its detail, and taken.
    openHall();
    ASSERT_TRUE(driver->tap("悬赏任务")) << shown();
    ASSERT_EQ(player().getPlayerMissionAllianceMap().size(), 1u);
    const playerMissionAlliance mission = player().getPlayerMissionAllianceMap().begin()->second;
    ASSERT_TRUE(driver->waitForText(mission.publisherName)) << shown();
    ASSERT_TRUE(driver->tap(mission.publisherName));
    ASSERT_TRUE(driver->waitForText("接受任务")) << shown();
    driver->wait(0.3f);
    ASSERT_TRUE(driver->tap("接受任务"));
    ASSERT_TRUE(driver->waitForText("前往")) << shown();
    EXPECT_TRUE(driver->shows("(0/1)"));
    EXPECT_EQ(player().getMissionAllianceId(), mission.playerMissionAllianceId);

    // "Go to" leads a mission of arena wins to the arena, where a challenge is won.
    ASSERT_TRUE(driver->tap("前往"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kArena, 30)) << shown();
    ASSERT_TRUE(driver->waitForMessage(-270)) << shown();
    driver->wait(1);
    ASSERT_TRUE(driver->tap("挑战")) << shown();
    ASSERT_TRUE(driver->waitForScene(scene_id::kFight, 30)) << shown();
    ASSERT_NE(waitForNode<FightLayer>(), nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return find<FightSucceedLayer>(driver->scene()) != nullptr; }, 300))
        << "the veteran wins his challenge: " << shown();
    driver->wait(1);
    ASSERT_TRUE(driver->tapMember("mCommitButton"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kArena, 30)) << shown();
    const auto& missions = player().getPlayerMissionAllianceMap();
    ASSERT_TRUE(driver->waitFor([&] {
        const auto found = missions.find(mission.playerMissionAllianceId);
        return found != missions.end() && found->second.missionState == 3;
    })) << "the win fulfils the mission";
    EXPECT_EQ(missions.at(mission.playerMissionAllianceId).missionProcessRow.at(0).processNum, 1);

    // Back on the alliance base the detail shows the fulfilled mission with its prize to take.
    driver->wait(1);
    ASSERT_TRUE(driver->tap("返回")) << shown();
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId, 30)) << shown();
    ASSERT_TRUE(driver->waitForText("领取奖励")) << shown();
    EXPECT_TRUE(driver->shows("(1/1)"));
    EXPECT_FALSE(driver->findMember("mCancelMenuItem")->isVisible());
    EXPECT_FALSE(driver->findMember("mQianWangMenuItem")->isVisible());

    // Handed in: the prize comes before the reply, the mission leaves the list, and the peer hears it gone.
    const uint64_t silver = player().getPlayerResource().silver;
    const uint64_t exp = player().getPlayerResource().exp;
    listen({120, 665, 663});
    driver->wait(0.3f);
    ASSERT_TRUE(driver->tap("领取奖励"));
    ASSERT_TRUE(driver->waitForMessage(-663)) << shown();
    EXPECT_EQ(mHeard, (std::vector<int>{-120, -665, -663}));
    EXPECT_EQ(player().getPlayerResource().silver, silver + 4000);
    EXPECT_EQ(player().getPlayerResource().exp, exp + 100);
    EXPECT_TRUE(missions.empty());
    EXPECT_EQ(player().getMissionAllianceId(), 0u);
    ASSERT_TRUE(driver->waitFor([&] { return detail() == nullptr; }));
    ASSERT_TRUE(driver->waitForText("  大侠，当前宗派暂无悬赏任务，快去通知宗派的成员来此发布吧！   ")) << shown();
    const auto gone = heard<SCmd665>(peer);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->playerMissionAllianceIdRow, std::vector<uint32_t>{mission.playerMissionAllianceId});

    // A second hand-in of the same mission is turned down and pays nothing.
    listen({1, 120, 663});
    CCmd663 again;
    again.playerMissionAllianceId = mission.playerMissionAllianceId;
    again.execute();
    ASSERT_TRUE(driver->waitForMessage(-1)) << shown();
    driver->wait(0.5f);
    EXPECT_EQ(mHeard, std::vector<int>{-1});
    EXPECT_TRUE(driver->shows("这个悬赏任务已经不在了")) << shown();
    EXPECT_EQ(player().getPlayerResource().silver, silver + 4000);
}

}  // namespace
}  // namespace test
