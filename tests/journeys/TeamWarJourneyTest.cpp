// The team war as players meet it: the veteran enters the evening's battle, founds a team that a second player and
// a made-up one join, puts one out, fights the dungeon with his team, founds another and dissolves it, and spends
// his war score in the team-war shop and his shop score in the alliance shop.
#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "devserver/Clock.h"
#include "devserver/state/Alliances.h"
#include "net/protocol/messages/TeamWar.h"
#include "net/protocol/requests/War.h"
#include "tests/journeys/Journey.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightResult.h"
#include "views/teamwar/AllianceShopLayer.h"
#include "views/teamwar/TeamWarChooseLayer.h"
#include "views/teamwar/TeamWarLayer.h"
#include "views/teamwar/TeamWarShopLayer.h"
#include "views/teamwar/TeamWarTeamDetailLayer.h"
#include "views/teamwar/TeamWarTeamsInfoLayer.h"

namespace test {
namespace {

constexpr int kAllianceMenu = 201;
constexpr uint32_t kShopBuilding = 4;

class TeamWarJourney : public Journey {
protected:
    TeamWarJourney() {
        // Five in the evening on the server's day: the evening battle has been on for an hour.
        server.clock().set(devserver::nextMidnight(server.clock().now()) + 17 * 3600);
    }
    ~TeamWarJourney() override { TeamWarData::getIntance()->resetTeamWarData(); }

    std::string roleNameOf(const std::string& account) {
        std::string name;
        server.inspect([&](devserver::World& world) { name = world.byName(account)->role->role.roleName; });
        return name;
    }
    /// From home through the entry and the dungeon list to the teams of the first open dungeon.
    void toTheTeams(const std::string& dungeon) {
        tapRingIcon("teamwar");
        ASSERT_NE(waitForNode<TeamWarChooseLayer>(), nullptr);
        ASSERT_TRUE(driver->waitForText("进行中"));
        ASSERT_TRUE(driver->tap("进入"));
        ASSERT_NE(waitForNode<TeamWarLayer>(), nullptr);
        ASSERT_TRUE(driver->waitForText(dungeon));
        ASSERT_TRUE(driver->tap("挑战"));
        ASSERT_NE(waitForNode<TeamWarTeamsInfoLayer>(), nullptr);
        ASSERT_TRUE(driver->waitForMessage(-733));
    }
    TeamWarTeamDetailLayer* ownTeam() const { return find<TeamWarTeamDetailLayer>(driver->scene()); }
    size_t seatsTaken() const { return TeamWarData::getIntance()->getTeamMemberRow().size(); }
};

TEST_F(TeamWarJourney, AVeteranLeadsATeamThatOthersJoinFightsTheDungeonAndSpendsHisScores) {
    play("veteran1");
    RawClient peer(server);
    peer.logIn("veteran2");
    enterGame("veteran1");

    toTheTeams("夜袭粮仓");
    EXPECT_TRUE(driver->shows("3 / 3")) << "a made-up team is full";
    ASSERT_TRUE(driver->tap("创建队伍"));
    ASSERT_NE(waitForNode<TeamWarTeamDetailLayer>(), nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return seatsTaken() == 1; }));
    EXPECT_TRUE(driver->shows("开战"));
    EXPECT_TRUE(driver->shows("虚位以待"));
    const uint32_t team = TeamWarData::getIntance()->getTeamInfo().teamId;
    ASSERT_NE(team, 0u);

    // A second player joins, and a made-up one after him.
    CCmd742 join;
    join.teamBattleId = 2;
    join.teamId = team;
    EXPECT_EQ(peer.numbers(join).back(), -742);
    ASSERT_TRUE(driver->waitForText(roleNameOf("veteran2")));
    server.clock().advance(12);
    server.tick();
    ASSERT_TRUE(driver->waitFor([&] { return seatsTaken() == 3; }));
    EXPECT_FALSE(driver->shows("虚位以待"));

    // The leader puts the made-up one out.
    const teamMember madeUp = TeamWarData::getIntance()->getTeamMemberRow().back();
    auto* row = find<TeamWarTeamerInfoNode>(driver->scene(), [&](TeamWarTeamerInfoNode& seat) {
        auto* name = dynamic_cast<engine::Label*>(seat.boundMember("mNameLabelTTF"));
        return name && name->string() == madeUp.roleName && seat.childByTag(1)->isVisible();
    });
    ASSERT_NE(row, nullptr);
    tapNode(*row->boundMember("mTiChuButton"));
    ASSERT_TRUE(driver->waitForMessage(-744));
    ASSERT_TRUE(driver->waitFor([&] { return seatsTaken() == 2; }));
    ASSERT_TRUE(driver->waitForText("虚位以待"));

    // The fight, as a real one; the other member hears its report.
    ASSERT_TRUE(driver->tap("开战"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kFight, 30));
    ASSERT_NE(waitForNode<FightLayer>(), nullptr);
    bool toldTheReport = false;
    for (const auto& frame : peer.answer(CCmd720{})) toldTheReport = toldTheReport || frame.first == -502;
    EXPECT_TRUE(toldTheReport);
    // Back from the fight, the dungeon list again. A win's panel shows what the fight gave: the first dungeon's
    // silver, in its first slot.
    std::string winShows;
    ASSERT_TRUE(driver->waitFor(
        [&] {
            if (auto* win = find<FightSucceedLayer>(driver->scene()); win && winShows.empty()) {
                const auto* amount = win->childByTag(1)->childByTag<engine::Label>(2);
                winShows = amount ? amount->string() : "?";
            }
            if (auto* close = driver->findMember("mCommitButton"); close && close->isVisible()) tapNode(*close);
            if (driver->findText("点击任意处关闭")) driver->tapAt({160, 100});
            const auto* running = dynamic_cast<const BaseScene*>(engine::director().runningScene());
            return running && running->getSceneID() == scene_id::kHome &&
                   find<TeamWarLayer>(driver->scene()) != nullptr;
        },
        300));
    EXPECT_EQ(ownTeam(), nullptr);
    EXPECT_EQ(find<MessageBoxLayer>(driver->scene()), nullptr) << "a team that fought ends with no tip";

    // Another team, dissolved by its leader.
    find<TeamWarLayer>(driver->scene())->close(nullptr);
    driver->step();
    const bool won = TeamWarData::getIntance()->getTeamFubenMap().at(4).fubenState == 3;
    EXPECT_EQ(winShows, won ? "1000" : "") << "the win's panel, only for a win";
    toTheTeams(won ? "月下渡口" : "夜袭粮仓");
    ASSERT_TRUE(driver->tap("创建队伍"));
    ASSERT_NE(waitForNode<TeamWarTeamDetailLayer>(), nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return seatsTaken() == 1; }));
    ownTeam()->close(nullptr);
    ASSERT_TRUE(driver->waitForText("确定要解散队伍吗? 队员将离开队伍。"));
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitForMessage(-732));
    EXPECT_EQ(ownTeam(), nullptr);

    // The team-war shop, once the panel has zoomed in: 20 of the score for the first good, with no box about it.
    tapRingIcon("teamwar");
    auto* entry = waitForNode<TeamWarChooseLayer>();
    ASSERT_NE(entry, nullptr);
    driver->step(30);
    auto* shopButton = find<engine::Label>(*entry, [](engine::Label& label) { return label.string() == "商店"; });
    ASSERT_NE(shopButton, nullptr);
    tapNode(*shopButton->parent());
    auto* shop = waitForNode<TeamWarShopLayer>();
    ASSERT_NE(shop, nullptr);
    const uint32_t score = Player::sharedPlayer()->getPlayerPropNum(4019);
    EXPECT_TRUE(driver->shows(std::to_string(score)));
    tapNode(*shop->goods(1)->boundMember("mBuyButton"));
    ASSERT_TRUE(driver->waitForText(std::to_string(score - 20)));
    EXPECT_EQ(find<MessageBoxLayer>(driver->scene()), nullptr);
    shop->back(nullptr);
    find<TeamWarChooseLayer>(driver->scene())->removeFromParent();

    // The alliance shop, building 4 of the base: 60 points buy the good of 50.
    SceneManager::sharedSceneManager().runMenu(kAllianceMenu);
    ASSERT_TRUE(driver->waitForScene(AllianceScene::kSceneId));
    ASSERT_TRUE(driver->waitFor([&] { return find<AllianceTiledLayer>(driver->scene()) != nullptr; }));
    driver->wait(1);
    tapBuilding(kShopBuilding);
    auto* allianceShop = waitForNode<AllianceShopLayer>();
    ASSERT_NE(allianceShop, nullptr);
    ASSERT_TRUE(driver->waitForText("60"));
    auto* page = find<AllianceShopGoodsCell>(
        *allianceShop, [](AllianceShopGoodsCell& cell) { return cell.goods(1) && cell.goods(1)->goodId() == 1; });
    ASSERT_NE(page, nullptr);
    tapNode(*page->goods(1)->boundMember("mBuyButton"));  // the first good: 10 points
    ASSERT_TRUE(driver->waitForText("50"));
}

TEST_F(TeamWarJourney, ASecondPlayerJoinsTheFirstsTeamFromHisOwnScreens) {
    RawClient leader(server);
    leader.logIn("veteran2");
    CCmd731 create;
    create.teamBattleId = 2;
    create.teamFubenId = 4;
    ASSERT_EQ(leader.numbers(create).back(), -731);

    play("veteran1");
    enterGame("veteran1");
    toTheTeams("夜袭粮仓");
    const std::string leaderName = roleNameOf("veteran2");
    ASSERT_TRUE(driver->waitForText(leaderName + "的队伍 "));
    auto* row = find<TeamWarTeamInfoNode>(driver->scene(), [&](TeamWarTeamInfoNode& node) {
        auto* name = dynamic_cast<engine::Label*>(node.boundMember("mLeaderNameLabelTTF"));
        return name && name->string() == leaderName + "的队伍 ";
    });
    ASSERT_NE(row, nullptr);
    tapNode(*row->boundMember("mButton"));
    ASSERT_NE(waitForNode<TeamWarTeamDetailLayer>(), nullptr);
    ASSERT_TRUE(driver->waitForText("等待队长开战..."));
    EXPECT_TRUE(driver->shows("离队"));
    EXPECT_TRUE(driver->shows("队长"));

    // The leader dissolves: the member is told once and is back at the dungeons.
    CCmd732 dissolve;
    dissolve.teamBattleId = 2;
    dissolve.teamId = TeamWarData::getIntance()->getTeamInfo().teamId;
    EXPECT_EQ(leader.numbers(dissolve).back(), -732);
    ASSERT_TRUE(driver->waitForText("队伍已解散"));
    ASSERT_TRUE(driver->waitFor([&] { return find<TeamWarLayer>(driver->scene()) != nullptr; }));
    EXPECT_EQ(ownTeam(), nullptr);
}

}  // namespace
}  // namespace test
