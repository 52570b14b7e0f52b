// The alliance-war and team-war models.
#include "tests/data/model/ModelFixture.h"

using test::ModelTest;
using test::Posted;

namespace {

// The war tests sign their player in to alliance 9, so rows with this id are the own side and rows
// with 4 the opponent's.
constexpr uint32_t kOwnAlliance = 9;
constexpr uint32_t kOtherAlliance = 4;

// The challenged side is derived from the declarer so that the two differ: warIn(3,
// kOtherAlliance) makes 4 the declarer and 9 the challenged. The names go with the role and not
// with the alliance, so a test can tell from a name which side the model picked.
allianceBattle warIn(uint8_t state, uint32_t declarer = kOwnAlliance) {
    allianceBattle battle;
    battle.allianceBattleId = 1;
    battle.allianceId = declarer;
    battle.allianceBattleState = state;
    battle.declarerInfo.allianceId = declarer;
    battle.declarerInfo.allianceName = "宣战方";
    battle.challengedInfo.allianceId = declarer == kOwnAlliance ? kOtherAlliance : kOwnAlliance;
    battle.challengedInfo.allianceName = "应战方";
    return battle;
}

// The camp is passed apart from the alliance because a test below moves a player to another camp
// while his alliance stays the same.
allianceBattleMember member(uint32_t playerId, uint32_t allianceId, uint8_t campId, uint32_t score = 0) {
    allianceBattleMember row;
    row.playerId = playerId;
    row.allianceId = allianceId;
    row.campId = campId;
    row.score = score;
    return row;
}

class WarModelTest : public ModelTest {
protected:
    /// Signs the player in to the own alliance and delivers one war that it declared, in the state.
    SCmd680 atWar(uint8_t state) {
        signIn(1, 30, kOwnAlliance);
        SCmd680 wars;
        wars.allianceBattleRow = {warIn(state)};
        deliver(wars);
        // Handed back so that a test can change the rows and deliver the same message again.
        return wars;
    }
};

}  // namespace

TEST_F(ModelTest, TheWarAnnouncesItsEndAndItsClearingOnce) {
    signIn(1, 30, kOwnAlliance);
    // The listener lives through the whole table and its lines add up, so the expected list of a
    // step is everything heard so far, not what that step added.
    Posted posted{kAllianceWarOver, kAllianceWarClear};
    struct Step {
        std::vector<allianceBattle> wars;
        std::vector<std::string> heard;
    };
    // One model takes the steps in order, so each outcome rests on the state before it. Going from
    // 1 to 4 is silent, from 3 to 4 posts the end, and the first empty list after a known war
    // posts the clearing. Reordering the rows changes what is tested.
    const Step steps[] = {
        {{}, {}},  // no war known: nothing
        {{warIn(1)}, {}},
        {{warIn(4)}, {}},  // accepted straight to over: not the end of a fight
        {{warIn(3)}, {}},
        {{warIn(4)}, {"ALLIANCE_WAR_OVER"}},
        {{warIn(4)}, {"ALLIANCE_WAR_OVER"}},  // already over
        {{}, {"ALLIANCE_WAR_OVER", "ALLIANCE_WAR_CLEAR"}},
        {{}, {"ALLIANCE_WAR_OVER", "ALLIANCE_WAR_CLEAR"}},
    };
    for (const Step& step : steps) {
        SCmd680 wars;
        wars.allianceBattleRow = step.wars;
        deliver(wars);
        drain();  // the announcements come one drain later
        EXPECT_EQ(posted.lines(), step.heard) << "state " << war->getWarState();
    }
}

TEST_F(ModelTest, TheWarIsSeenFromThePlayersSide) {
    signIn(1, 30, kOwnAlliance);
    SCmd680 wars;
    // The other alliance declares here, so the player's side has to come from the challenged half
    // of the row.
    wars.allianceBattleRow = {warIn(3, kOtherAlliance)};
    deliver(wars);
    EXPECT_EQ(war->getAllianceInfoBattleSelf().allianceId, kOwnAlliance);
    EXPECT_EQ(war->getAllianceInfoBattleOther().allianceName, "宣战方");
    // With the player's alliance challenged, 1 gives camp 2 and 2 gives camp 1, the same camps
    // that the member rows below carry for alliances 9 and 4. 3 stands for no side and gives 0.
    EXPECT_EQ(war->getWarCampId(1), 2);
    EXPECT_EQ(war->getWarCampId(2), 1);
    EXPECT_EQ(war->getWarCampId(3), 0);
    // warIn sets no times, so the start is expected at the fixture clock's present second.
    EXPECT_EQ(war->getRestTimeHelperMap().at("start"), static_cast<uint32_t>(mClock->wallSeconds()));

    SCmd690 members;
    // The row of player 1, the one signed in, is the source of both the camp 2 and the score 40
    // read next.
    members.allianceBattleMemberRow = {member(1, kOwnAlliance, 2, 40), member(7, kOtherAlliance, 1)};
    deliver(members);
    EXPECT_EQ(war->getCampId(), 2);
    EXPECT_EQ(war->playerSocer(), 40);
    // The getter chooses the camp and the text key the alliance, with player ids inside.
    EXPECT_TRUE(war->getAllianceBattleMemberCampSelfMap().at("self").contains(1));
    EXPECT_TRUE(war->getAllianceBattleMemberCampOtherMap().at("other").contains(7));
    // Player 7 keeps alliance 4 but now stands in the player's camp 2. He has to leave the other
    // camp's map and appear in the own camp's map, still under "other".
    members.allianceBattleMemberRow = {member(7, kOtherAlliance, 2)};
    deliver(members);
    EXPECT_FALSE(war->getAllianceBattleMemberCampOtherMap().at("other").contains(7)) << "moved with the camp";
    EXPECT_TRUE(war->getAllianceBattleMemberCampSelfMap().at("other").contains(7));

    // An empty war list ends the war for the model: the camps go back to 0 and the members are
    // dropped with it.
    wars.allianceBattleRow = {};
    deliver(wars);
    EXPECT_EQ(war->getWarCampId(1), 0);
    EXPECT_TRUE(war->getAllianceBattleMemberMap().empty());
}

TEST_F(ModelTest, GatesCountTheirDamageAgainstTheTable) {
    // Column 0 holds the gate's number and column 2 its full durability: 100 for gate 1 and 80 for
    // gate 2. Damage is what a gate lacks of that amount.
    addRows("base_alliance_door", {{{0, "1"}, {2, "100"}}, {{0, "2"}, {2, "80"}}});
    signIn(1, 30, kOwnAlliance);
    SCmd700 doors;
    // The last value is the durability left. The own gates are full, 100 + 80 = 180, so their
    // damage is 0. The others lack 100 - 0 and 80 - 30, together 150. Their gate 1 is down, which
    // makes gate 2 the one being fought over.
    doors.allianceBattleDoorRow = {
        {11, kOwnAlliance, 1, 100}, {12, kOwnAlliance, 2, 80}, {21, kOtherAlliance, 1, 0}, {22, kOtherAlliance, 2, 30}};
    deliver(doors);
    EXPECT_EQ(war->selfDoorBreakValue(), 0);
    EXPECT_EQ(war->getSelfDoorNaiJiu(), 180);
    EXPECT_EQ(war->otherDoorBreakValue(), 150);
    EXPECT_EQ(war->getFightingOtherDoorId(), 2);
    // Durability left becomes 0 + 30 + 5 = 35. Gate 3 has no table row, so it adds 0 - 5 to the
    // damage: 150 - 5 = 145.
    doors.allianceBattleDoorRow = {{23, kOtherAlliance, 3, 5}};
    deliver(doors);
    EXPECT_EQ(war->getOtherDoorNaiJiu(), 35) << "gates not in the message stay";
    EXPECT_EQ(war->otherDoorBreakValue(), 145);
    EXPECT_TRUE(test::complained("door_id: 3")) << "a gate the table lacks counts as full at 0";
}

TEST_F(ModelTest, TheScoreRankingKeepsThePlayersLastRow) {
    signIn(1);
    SCmd694 ranking;
    ranking.allianceScoreRankRow = {{1, 0, "沈清远", 30, 2, ""}, {2, 0, "阿青", 50, 1, ""}};
    deliver(ranking);
    // The second ranking leaves player 1 out. The map is replaced and holds one row, while the
    // player's own row is kept apart and stays at 30.
    ranking.allianceScoreRankRow = {{2, 0, "阿青", 60, 1, ""}};
    deliver(ranking);
    EXPECT_EQ(war->getPlayerAllianceScoreRank().score, 30u);
    EXPECT_EQ(war->getAllianceScoreRankMap().size(), 1u);

    SCmd711 detail;
    detail.allianceBattleRecordId = 5;
    detail.doorDurabilityTotal = 12;
    deliver(detail);
    EXPECT_EQ(war->getCurAllianceBattleRecordDetail().doorDurabilityTotal, 12);
    // The post makes the model send its requests, and the comparison covers their order too: 700
    // before 694.
    engine::post(kAllianceWarSendCmd);
    EXPECT_EQ(sRequests(), (std::vector<int16_t>{700, 694}));
}

TEST_F(WarModelTest, TheScoreRankingOutlivesTheWarButNotARelogin) {
    SCmd680 wars = atWar(3);
    SCmd694 ranking;
    ranking.allianceScoreRankRow = {{1, 0, "沈清远", 30, 2, ""}};
    deliver(ranking);
    SCmd711 detail;
    detail.allianceBattleRecordId = 5;
    deliver(detail);

    // The end of the war clears what is tied to the player and the chosen record, but not the
    // ranking rows or the stored record details.
    wars.allianceBattleRow = {};
    deliver(wars);
    EXPECT_EQ(war->getAllianceScoreRankRow().size(), 1u);
    EXPECT_EQ(war->getPlayerAllianceScoreRank().playerId, 0u);
    EXPECT_EQ(war->getPlayerAllianceScoreRank().score, 30u) << "only the row's player is cleared";
    // The id of the current detail is reset, while record 5 itself stays in the static store and
    // can be found there.
    EXPECT_EQ(war->getCurAllianceBattleRecordDetailId(), 0u);
    EXPECT_TRUE(AllianceWarData::recordDetails().contains(5));

    // The relogin of the test's name: this is the step that empties the ranking.
    player->resetPlayer();
    EXPECT_TRUE(war->getAllianceScoreRankRow().empty());
    EXPECT_TRUE(war->getAllianceScoreRankMap().empty());
}

TEST_F(ModelTest, DungeonsListUpToTheFirstUnopenedOne) {
    struct Case {
        std::vector<teamFuben> dungeons;
        std::vector<uint8_t> listed;
        uint8_t current;
    };
    // The values of a row are the dungeon, its state and its team. The list runs in id order up to
    // and including the first dungeon in state 0, and the dungeon in state 1 becomes the current
    // one.
    const Case cases[] = {
        {{{3, 3, 0}, {1, 3, 0}, {2, 3, 0}}, {1, 2, 3}, 0},  // all done: the current one stays
        {{{1, 0, 0}, {2, 1, 0}}, {1}, 2},
        {{{1, 3, 0}, {4, 0, 0}}, {1, 2, 3, 4}, 2},  // dungeons of earlier messages take part
    };
    // The model is kept between the cases. By the third one it holds 1 in state 3, 2 in state 1, 3
    // in state 3 and 4 in state 0, so the list reaches 4 and the current dungeon is still 2.
    for (const Case& c : cases) {
        SCmd725 message;
        message.teamFubenRow = c.dungeons;
        deliver(message);
        EXPECT_EQ(team->getTeamFubenIdRow(), c.listed);
        EXPECT_EQ(team->getTeamFuben().teamFubenId, c.current);
    }
}

TEST_F(ModelTest, OffersJoinOnlyForTheCurrentDungeon) {
    SCmd725 dungeons;
    // Makes dungeon 1 current and names team 70 as the player's team in it.
    dungeons.teamFubenRow = {{1, 1, 70}};
    deliver(dungeons);
    SCmd733 offers;
    offers.replaceFlag = 0;
    // Team 60 is for dungeon 2 and is dropped; team 70 matches the current dungeon and stays.
    offers.teamInfoRecommendRow = {teamInfo{.teamId = 60, .teamFubenId = 2}, teamInfo{.teamId = 70, .teamFubenId = 1}};
    deliver(offers);
    ASSERT_EQ(team->getTeamInfoRow().size(), 1u);
    EXPECT_EQ(team->getTeamInfo().teamId, 70u) << "the dungeon records this team as the player's";
    // With the flag at 1 the message replaces the offers, so an empty one clears them. The own
    // team is held separately and survives that.
    offers.replaceFlag = 1;
    offers.teamInfoRecommendRow = {};
    deliver(offers);
    EXPECT_TRUE(team->getTeamInfoRow().empty());
    EXPECT_EQ(team->getTeamInfo().teamId, 70u);
    // The own team goes when its own message arrives without a row.
    deliver(SCmd730{});
    EXPECT_EQ(team->getTeamInfo().teamId, 0u);
}

TEST_F(ModelTest, OnlyRemovingTheOwnTeamDissolvesIt) {
    Posted posted{kTeamWarTeamJiesan};
    SCmd730 own;
    own.teamInfoRow = {teamInfo{.teamId = 70, .leaderId = 1}};
    deliver(own);
    SCmd740 members;
    members.replaceFlag = 1;
    members.teamMemberRow = {teamMember{.playerId = 1}, teamMember{.playerId = 2}};
    deliver(members);
    // Flag 0 merges by player: 2 gets the new row with level 9 and 3 is added, which makes 1, 2,
    // 3. Removing 1 leaves 2 at the front; 404 is no member and changes nothing.
    members.replaceFlag = 0;
    members.teamMemberRow = {teamMember{.playerId = 2, .roleLevel = 9}, teamMember{.playerId = 3}};
    deliver(members);
    SCmd741 left;
    left.playerIdRow = {1, 404};
    deliver(left);
    ASSERT_EQ(team->getTeamMemberRow().size(), 2u);
    EXPECT_EQ(team->getTeamMemberRow().front().roleLevel, 9);

    SCmd734 removed;
    removed.teamIdRemoveRow = {55};
    deliver(removed);
    frame();
    EXPECT_EQ(team->getTeamInfo().teamId, 70u) << "another team's removal leaves the own one";
    EXPECT_EQ(team->getTeamInfo().leaderId, 1u);

    // The members go at once, but the announcement waits for a frame, so listeners hear it after
    // the message has been handled.
    removed.teamIdRemoveRow = {70};
    deliver(removed);
    EXPECT_TRUE(team->getTeamMemberRow().empty());
    EXPECT_TRUE(posted.lines().empty()) << "not before the next frame";
    frame();
    EXPECT_EQ(posted.count(kTeamWarTeamJiesan), 1u) << "the frame after";
    frame();
    EXPECT_EQ(posted.count(kTeamWarTeamJiesan), 1u) << "once";

    SCmd720 battle;
    battle.teamBattleId = 3;
    deliver(battle);
    engine::post(kTeamWarSendCmd);
    EXPECT_EQ(sRequests(), (std::vector<int16_t>{725}));
    // Calling the method directly sends the same request as the posted event did, so 725 now
    // stands in the list twice.
    team->sendCmds();
    EXPECT_EQ(sRequests(), (std::vector<int16_t>{725, 725}));
}

TEST_F(WarModelTest, PurgedWarModelsComeBackEmptyAndStillHearTheirMessages) {
    SCmd680 wars = atWar(3);
    SCmd730 own;
    own.teamInfoRow = {teamInfo{.teamId = 70, .leaderId = 1}};
    deliver(own);

    AllianceWarData::purge();
    TeamWarData::purge();
    // The fixture's pointers still refer to the purged models, so both have to be fetched again
    // before anything uses them.
    war = AllianceWarData::getIntance();
    team = TeamWarData::getIntance();
    EXPECT_EQ(war->getWarState(), AllianceWarData::kNoWar);
    EXPECT_EQ(team->getTeamInfo().teamId, 0u);

    // The deleted models hear nothing more; the new ones take the messages.
    wars.allianceBattleRow = {warIn(1)};
    deliver(wars);
    deliver(own);
    EXPECT_EQ(war->getWarState(), 1);
    EXPECT_EQ(team->getTeamInfo().teamId, 70u);
}
