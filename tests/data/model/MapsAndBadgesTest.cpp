// Maps, missions, the alliance and the badge notices.
#include "tests/data/model/ModelFixture.h"
#include "tests/net/protocol/HexBytes.h"

using test::ModelTest;
using test::Posted;

namespace {

// Fields not named here keep the row's own defaults. State 2 is a mission still in progress for
// these tests, and a move to state 3 is what the model is expected to announce as done.
playerMission missionRow(uint32_t id, uint32_t missionId, uint8_t state) {
    playerMission row;
    row.playerMissionId = id;
    row.missionId = missionId;
    row.missionState = state;
    return row;
}

// Strengthen level comes before star level, and both are 16-bit numbers, so swapped arguments
// still compile: itemRow(5, 101, 2, 1) is strengthened to 2 and has one star.
playerItem itemRow(uint32_t id, uint16_t itemId, uint16_t strengthen, uint16_t star) {
    playerItem row;
    row.playerItemId = id;
    row.itemId = itemId;
    row.strengthenLevel = strengthen;
    row.starLevel = star;
    return row;
}

// Gives the notice ids in the order the player's list holds them. A type with no entry and a type
// with an empty list both come back as an empty vector, so tests that care about the message text
// read the map directly.
std::vector<uint32_t> notices(Player* player, uint16_t type) {
    std::vector<uint32_t> ids;
    if (auto found = player->getPlayerNotifyMap().find(type); found != player->getPlayerNotifyMap().end())
        for (const noticeInfo& notice : found->second) ids.push_back(notice.id);
    return ids;
}

}  // namespace

// Two map lists arrive in turn. The first sets the opened map and selection silently as far as
// badges go; the second moves them to a map of another kind and lights notice 65 under type 12.
// Maps 1120 and 1121 share scene 1100, while 1122 belongs to 1101.
TEST_F(ModelTest, OpenedMapsMoveTheSelectionAndLightTheEliteBadge) {
    // Sections apart from the sample pack's own.
    addRows("base_map", {{{0, "1120"}, {1, "1"}, {2, "1100"}},
                         {{0, "1121"}, {1, "1"}, {2, "1100"}, {4, "1"}},
                         {{0, "1122"}, {1, "4"}, {2, "1101"}}});
    // Column 1 is the map and column 3 the order within it. Map 1121 runs to order 2 and is
    // delivered with order 2, so the pass flag is expected; 1122 arrives without an order and the
    // flag drops again.
    addRows("base_map_item", {{{0, "1"}, {1, "1121"}, {2, "7"}, {3, "1"}},
                              {{0, "2"}, {1, "1121"}, {2, "8"}, {3, "2"}},
                              {{0, "3"}, {1, "1122"}, {2, "9"}, {3, "1"}}});
    Posted posted{playerevent::kNewMapSceneOpen, playerevent::kUpdateNotifyMsg};
    SCmd190 maps;
    maps.playerMapRow = {playerMap{.mapId = 1120}, playerMap{.mapId = 1121, .mapItemOrder = 2}};
    deliver(maps);
    EXPECT_EQ(player->getMapIdOpen(), 1121);
    EXPECT_EQ(player->getSectionIdSelected(), 1121);
    EXPECT_TRUE(player->getMapIdOpenPassFlag());
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"NEW_MAPSCENE_OPEN:1100"}));
    EXPECT_TRUE(player->getPlayerNotifyMap().empty()) << "the first list after login lights nothing";

    // Forgets the scene event of the first delivery, so the exact comparison below covers the
    // second list alone.
    posted.clear();
    // 5999 stands first and has the larger id, yet 1122 must become the opened map, so neither the
    // list's first entry nor its highest id decides.
    maps.playerMapRow = {playerMap{.mapId = 5999}, playerMap{.mapId = 1122}};
    deliver(maps);
    EXPECT_EQ(player->getMapIdOpen(), 1122);
    EXPECT_EQ(player->getChapterIdSelected(), 1101);
    EXPECT_FALSE(player->getMapIdOpenPassFlag());
    EXPECT_EQ(notices(player, 12), (std::vector<uint32_t>{65}));
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"UPDATE_NOTIFY_MSG"}));
    EXPECT_TRUE(player->isMapSceneOpened(1101));
    // The question takes a scene id such as 1101, but for 5999 it is answered from the map's own
    // id.
    EXPECT_TRUE(player->isMapSceneOpened(5999));
    EXPECT_FALSE(player->isMapSceneOpened(1200));
}

// Mission 901 goes from state 2 to state 3, and then the same state 3 row arrives again. The
// repeat must not announce the mission a second time, so the model has to compare the new state
// with the one it kept.
TEST_F(ModelTest, AMissionIsDoneOnce) {
    // Ids apart from the sample pack's own missions.
    addRows("base_mission", {{{0, "901"}, {3, "main"}, {21, "2001"}}, {{0, "902"}, {3, "alliacne"}}});
    Posted posted{playerevent::kMissionOk};
    // Starts from false so that the true expected below can come from nothing but the finished
    // mission.
    player->setMissionAutoShow(false);
    SCmd200 missions;
    missions.playerMissionRow = {missionRow(10, 901, 2), missionRow(20, 902, 1)};
    deliver(missions);
    missions.playerMissionRow = {missionRow(10, 901, 3)};
    deliver(missions);
    deliver(missions);
    EXPECT_EQ(posted.count("MISSION_OK"), 1u);
    EXPECT_TRUE(player->getMissionAutoShow());
    // Two different ids are kept for the main mission: 901 is its id in the table, 10 the id of
    // the player's own row. The alliance mission below is kept by its row id, 20, and not by 902.
    EXPECT_EQ(player->getMissionIdMainSelected(), 901u);
    EXPECT_EQ(player->getMissionMainPlayerMissionIdSelected(), 10u);
    EXPECT_EQ(player->getMissionAllianceId(), 20u);
    EXPECT_TRUE(player->getNewMainMissionDone());
}

// The number of rows decides how a list is taken. Three rows are a full set and replace what is
// held; two rows are merged, so 3 + 2 gives 5, and the next three bring the map back to 3. The
// current mission is the row whose third field is 2.
TEST_F(ModelTest, AFullSetOfDailyMissionsReplacesTheOld) {
    SCmd590 daily;
    daily.playerMissionDayRow = {{1, 11, 2, 0, {}}, {2, 12, 1, 0, {}}, {3, 13, 1, 0, {}}};
    deliver(daily);
    EXPECT_EQ(player->getPlayerCurMissionDay().missionId, 11u);
    daily.playerMissionDayRow = {{4, 14, 1, 0, {}}, {5, 15, 1, 0, {}}};
    deliver(daily);
    EXPECT_EQ(player->getPlayerMissionDayMap().size(), 5u);
    daily.playerMissionDayRow = {{6, 16, 1, 0, {}}, {7, 17, 1, 0, {}}, {8, 18, 0, 0, {}}};
    deliver(daily);
    EXPECT_EQ(player->getPlayerMissionDayMap().size(), 3u);
    // No row of the last set has state 2, so the current mission is reset through its mission id
    // alone. Code that asks whether there is a current mission must test that field, as the row id
    // still reads 1.
    EXPECT_EQ(player->getPlayerCurMissionDay().missionId, 0u);
    EXPECT_EQ(player->getPlayerCurMissionDay().playerMissionDayId, 1u) << "its other fields stay";
}

// Signed in as player 1 of alliance 9. The position comes from the member row with the player's
// own id, and the same id in a removal list means the player has left, which clears members,
// buildings and position together.
TEST_F(ModelTest, LeavingTheAllianceClearsItsPartsAtOnce) {
    signIn(1, 30, 9);
    Posted posted{playerevent::kOutAlliance};
    SCmd550 members;
    members.allianceMemberRow = {allianceMember{.playerId = 1, .positionId = 2}, allianceMember{.playerId = 2},
                                 allianceMember{.playerId = 3}};
    deliver(members);
    EXPECT_EQ(player->getAlliancePositionId(), 2);
    SCmd570 buildings;
    buildings.allianceBuildRow = {{1, 0, 5, 1, 0}, {2, 0, 6, 1, 0}};
    deliver(buildings);
    // A later list updates buildings already held and adds none: row 1 goes from level 1 to 3, row
    // 2 stays although it is not listed, and row 9 is ignored.
    buildings.allianceBuildRow = {{1, 0, 5, 3, 0}, {9, 0, 7, 1, 0}};
    deliver(buildings);
    ASSERT_EQ(player->getAllianceBuilding().size(), 2u) << "new buildings are dropped";
    EXPECT_EQ(player->getAllianceBuilding().front().buildLevel, 3);

    SCmd555 removed;
    // Another member going is no departure of the player, so no event may follow.
    removed.playerIdRow = {2};
    deliver(removed);
    EXPECT_TRUE(posted.lines().empty());
    // The player's own id sits between a known member and an unknown one. The unknown 404 must be
    // tolerated, and the event must come once for the whole list, not once per id.
    removed.playerIdRow = {3, 1, 404};
    deliver(removed);
    EXPECT_TRUE(player->getAllianceMemberMap().empty());
    EXPECT_TRUE(player->getAllianceBuilding().empty());
    EXPECT_EQ(player->getAlliancePositionId(), 0);
    EXPECT_EQ(posted.count("OUT_ALLIANCE"), 1u);

    SCmd530 alliance;
    alliance.allianceInfoRow.allianceId = 9;
    // Moves the clock before the delivery so that the stamp checked below has to be taken when
    // this message arrives, not at sign-in.
    mClock->advance(3);
    deliver(alliance);
    EXPECT_EQ(player->getAllianceReceivedTime(), static_cast<uint32_t>(mClock->wallSeconds()));
}

// The list of players adds those not yet known, and the movement message updates them. Sending the
// old list again therefore must not pull player 5 back from x 9 to x 1.
TEST_F(ModelTest, PlayersOnTheMapComeAndGo) {
    SCmd992 entered;
    entered.playerId = 1;
    entered.roleShortInfoRow = {roleShortInfo{.playerId = 5, .roleName = "阿青", .x = 1}, roleShortInfo{.playerId = 0}};
    deliver(entered);
    SCmd994 moved;
    moved.playerId = 5;
    moved.roleName = "阿青";
    moved.x = 9;
    deliver(moved);
    EXPECT_EQ(player->getOnlinePlayerMap().at(5).x, 9);
    deliver(entered);
    EXPECT_EQ(player->getOnlinePlayerMap().at(5).x, 9) << "a listed player is not updated";
    // A zero id in the message itself empties the map, even though its rows still list player 5.
    // The names learned so far are kept apart and survive this.
    entered.playerId = 0;
    deliver(entered);
    EXPECT_TRUE(player->getOnlinePlayerMap().empty());
    EXPECT_EQ(player->getPlayerRoleNameMap().at(5).roleName, "阿青");
}

// The scene event depends on the selected main mission. Under 1170 the map opens without an event;
// under 1171 the next list sends it, even though that list brings just map 5001 and the opened map
// is still 1121.
TEST_F(ModelTest, TheStoryMissionShowsItsNewSceneItselfAndOtherMapsNeverOpen) {
    addRows("base_map", {{{0, "1121"}, {1, "1"}, {2, "1100"}, {4, "1"}}});
    Posted posted{playerevent::kNewMapSceneOpen};
    player->setMissionIdMainSelected(1170);
    SCmd190 maps;
    maps.playerMapRow = {playerMap{.mapId = 1121}};
    deliver(maps);
    EXPECT_EQ(player->getMapIdOpen(), 1121);
    EXPECT_TRUE(posted.lines().empty()) << "the story of mission 1170 opens the scene";

    player->setMissionIdMainSelected(1171);
    // Order 3 is set so that a selection wrongly moved to this map would show up as 3 in place of
    // the expected 0.
    maps.playerMapRow = {playerMap{.mapId = 5001, .mapItemOrder = 3}};
    deliver(maps);
    EXPECT_EQ(player->getMapIdOpen(), 1121) << "maps from 5000 on are kept but never the opened one";
    EXPECT_TRUE(player->getPlayerMapMap().contains(5001));
    EXPECT_EQ(player->getMapItemOrderSelected(), 0);
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"NEW_MAPSCENE_OPEN:1100"})) << "told again for the opened map";
}

// The player's own alliance mission is the one whose accepter is the signed-in id, here row 11.
// Its id and arrival time are set together and must return to zero together when that row is
// removed.
TEST_F(ModelTest, AllianceMissionsTheFeastAndTheRankingKeepWhatArrivedAndWhen) {
    signIn(1);
    const auto now = static_cast<uint32_t>(mClock->wallSeconds());
    SCmd660 missions;
    missions.playerMissionAllianceRow = {playerMissionAlliance{.playerMissionAllianceId = 10, .accepterId = 2},
                                         playerMissionAlliance{.playerMissionAllianceId = 11, .accepterId = 1}};
    deliver(missions);
    EXPECT_EQ(player->getMissionAllianceId(), 11u);
    EXPECT_EQ(player->getMyMissionAllianceGotTime(), now);
    SCmd665 removed;
    // 404 is not held; removing it must do nothing, and row 10 belongs to accepter 2.
    removed.playerMissionAllianceIdRow = {10, 404};
    deliver(removed);
    EXPECT_EQ(player->getMissionAllianceId(), 11u) << "another member's mission going leaves the own one";
    removed.playerMissionAllianceIdRow = {11};
    deliver(removed);
    EXPECT_TRUE(player->getPlayerMissionAllianceMap().empty());
    EXPECT_EQ(player->getMissionAllianceId(), 0u);
    EXPECT_EQ(player->getMyMissionAllianceGotTime(), 0u);

    // Separates the feast's stamp from the missions' one: it must read now + 5.
    mClock->advance(5);
    SCmd670 feast;
    feast.partyId = 2;
    feast.roleName = "东家";
    feast.tasteFlag = 1;
    deliver(feast);
    const playerAlliancePartyInfo& party = player->getPlayerAlliancePartyInfo();
    EXPECT_EQ(std::tie(party.partyId, party.roleName, party.receivedTime, party.tasteFlag),
              std::make_tuple(uint8_t(2), std::string("东家"), now + 5, uint8_t(1)));

    SCmd381 ranking;
    ranking.playerRankDonateRow = {{1, "甲", 30, 900}, {2, "乙", 28, 500}, {3, "丙", 20, 100}};
    deliver(ranking);
    // Rank 1 passes from one name to another while ranks 2 and 3 are missing from the new list. A
    // merge would leave three entries, so the size of 1 proves the replacement in the map and in
    // the row list alike.
    ranking.playerRankDonateRow = {{1, "乙", 28, 1000}};
    deliver(ranking);
    ASSERT_EQ(player->getPlayerRankDonateMap().size(), 1u) << "each ranking replaces the last";
    EXPECT_EQ(player->getPlayerRankDonateMap().at(1).roleName, "乙");
    EXPECT_EQ(player->getPlayerRankDonateRow().size(), 1u);

    SCmd992 entered;
    entered.playerId = 1;
    entered.roleShortInfoRow = {roleShortInfo{.playerId = 5}, roleShortInfo{.playerId = 6}};
    deliver(entered);
    // Both messages take their player off the map: 995 removes player 5 and 919 removes player 6.
    SCmd995 left;
    left.playerId = 5;
    deliver(left);
    SCmd919 spoke;
    spoke.playerId = 6;
    deliver(spoke);
    EXPECT_TRUE(player->getOnlinePlayerMap().empty());
}

// Badge tests share a level 30 player with plenty of silver and small cost tables built around
// props 1200 and 1300. Each test then opens functions and delivers items or props, and calls
// initPlayerNotifyData to have the notices worked out from that state.
class BadgeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        addRows("base_item_strengthen", {{{0, "1"}, {1, R"([{"prop_id": 1300, "prop_num": 1, "silver": 0}])"}}});
        // Prop 1300 asks for level 40 and prop 1200 names no level, so the level 30 player below
        // can use 1200 alone for the worship.
        addRows("base_activity",
                {{{0, "109"}, {11, R"([{"prop_id": 1300, "role_level_self": 40}, {"prop_id": 1200}])"}}});
        // The second star costs a single prop 1300 while the first costs 10. With two in hand, an
        // item at star 1 can go up but one without stars can't.
        addRows("base_item_star_prop", {{{0, "1"}, {1, "1300"}, {2, "10"}}, {{0, "2"}, {1, "1300"}, {2, "1"}}});
        signIn(1, 30);
        SCmd120 resources;
        // Two to the power of 33 does not fit 32 bits and would be cut to zero there, so badges
        // that need silver also depend on the full width being kept.
        resources.playerSilver = uint64_t(1) << 33;
        deliver(resources);
    }
    // Badges tied to a function stay dark until its id has been delivered here, which is why most
    // tests begin with this call.
    void open(std::vector<uint16_t> funcs) {
        SCmd390 message;
        message.funIds = std::move(funcs);
        deliver(message);
    }
    // Sends the row under the fixed row id 1, with prop 1300 as the material for both
    // strengthening and stars.
    void hold(uint32_t count) {
        SCmd260 props;
        props.playerPropRow = {{1, 1300, count}};
        deliver(props);
    }
};

// Items arrive as 5, 3, 4, but the search runs by row id, so item 3 is the one to strengthen. The
// star search passes over 3 and 4 and settles on 5, so the two selections may differ.
TEST_F(BadgeTest, TheFirstItemInKeyOrderIsTheOneToStrengthen) {
    open({81, 83});
    hold(2);
    SCmd170 items;
    items.playerItemRow = {itemRow(5, 101, 2, 1), itemRow(3, 102, 2, 5), itemRow(4, 103, 40, 0)};
    deliver(items);
    // Run twice on purpose: the notices are rebuilt each time, and a second run must not leave two
    // entries under type 8. The message of the entry is the item's row id as text.
    player->initPlayerNotifyData();
    player->initPlayerNotifyData();
    ASSERT_EQ(notices(player, 8).size(), 1u);
    EXPECT_EQ(player->getPlayerNotifyMap().at(8).front().msg, "3");
    EXPECT_EQ(player->getNotifyStrengthenSelected(), 3u);
    // Item 3 has all its stars and item 4 is beyond the player's level: the star badge points at item 5, and no
    // row for a sixth star is looked for.
    EXPECT_EQ(player->getNotifyStarSelected(), 5u);
    EXPECT_EQ(player->getPlayerNotifyMap().at(83).front().msg, "5");
}

// Item 101 is turned into 111 with recipe prop 5101. The material looked at is the first by name,
// 201, so three of prop 3001 neither help nor are missed.
TEST_F(BadgeTest, AnItemToMakeNeedsItsRecipeAndItsFirstMaterialNotSilver) {
    open({81});
    addRows("base_item_make", {{{0, "5101"}, {1, "111"}, {2, "101"}, {3, R"({"3001": 3, "201": 1})"}}});
    // Overwrites the silver from SetUp with the message's defaults, so the badge in the first case
    // cannot owe anything to it.
    SCmd120 broke;
    deliver(broke);
    SCmd170 items;
    items.playerItemRow = {itemRow(5, 101, 9, 0)};
    deliver(items);
    struct Case {
        std::map<uint16_t, uint32_t> held;
        bool badge;
    };
    // Members are read in the order of their names as text: "201" comes first.
    const Case cases[] = {
        {{{5101, 1}, {201, 1}}, true},
        {{{5101, 1}, {3001, 3}}, false},
        {{{201, 1}, {3001, 3}}, false},
    };
    // Replacing the whole prop map keeps the cases independent. The one with a badge comes first,
    // so the later ones also show that a badge is withdrawn when its props are gone.
    for (const Case& c : cases) {
        PlayerItemState::PropMap props;
        for (const auto& [propId, count] : c.held) props[propId] = playerProp{propId, propId, count};
        player->setPlayerPropMap(props);
        player->initPlayerNotifyData();
        EXPECT_EQ(notices(player, 8), c.badge ? std::vector<uint32_t>{81} : std::vector<uint32_t>{})
            << c.held.size() << " props, first " << c.held.begin()->first;
    }
}

// Item and props would be enough for both the strengthen and the star badge, so the missing open()
// call is what keeps them dark. The reward badge is not tied to a function and lights as soon as a
// reward row is there.
TEST_F(BadgeTest, ALockedFunctionLightsNothing) {
    hold(2);
    SCmd170 items;
    items.playerItemRow = {itemRow(5, 101, 2, 1)};
    deliver(items);
    player->initPlayerNotifyData();
    EXPECT_TRUE(notices(player, 8).empty());
    EXPECT_TRUE(notices(player, 83).empty());
    EXPECT_EQ(notices(player, 232), (std::vector<uint32_t>{}));
    EXPECT_EQ(notices(player, 21), (std::vector<uint32_t>{})) << "no offline rewards";
    SCmd450 rewards;
    rewards.playerRewardRow = {{1, 2}};
    deliver(rewards);
    player->initPlayerNotifyData();
    EXPECT_EQ(notices(player, 21), (std::vector<uint32_t>{0}));
}

TEST_F(BadgeTest, BeautiesWaitingForBattleLightTheirBadge) {
    open({74});
    addRows("base_beauty", {{{0, "3"}, {5, "10"}}, {{0, "4"}, {5, "10"}}, {{0, "5"}, {5, "10"}}});
    // Defines the script function anew with a fixed limit of 3, so the result does not hang on the
    // level or the pack's formula. It has to be in place before the notices are worked out.
    engine::luaHost().runString("function getBeautyFightMaxNum(level) return 3 end", "test");
    SCmd140 beauties;
    beauties.playerBeautyRow = {{31, 1, 3, 5, 0, 0}, {41, 1, 4, 5, 0, 0}, {51, 1, 5, 5, 0, 0}};
    deliver(beauties);
    SCmd145 fighting;
    // Two of the three places are taken and beauty 51 is free, so the badge is due. With all three
    // in battle the second round must remove it.
    fighting.playerBeautyIds = {31, 41};
    deliver(fighting);
    player->initPlayerNotifyData();
    EXPECT_EQ(notices(player, 6), (std::vector<uint32_t>{74}));
    fighting.playerBeautyIds = {31, 41, 51};
    deliver(fighting);
    player->initPlayerNotifyData();
    EXPECT_TRUE(notices(player, 6).empty()) << "all in battle, none can be raised without the prop";
}

// The dance needs a use left, somebody else's beauty to visit and a finished cooldown. The steps
// supply these one after the other, so each dark badge has a single cause.
TEST_F(BadgeTest, TheDanceAndTheWorshipWaitForTheirCooldowns) {
    open({31});
    SCmd240 counters;
    counters.playerCdNumRow = {playerCdNum{.cdNumId = 8, .usedNum = 0, .maxNum = 2}};  // the dance's uses
    deliver(counters);
    SCmd510 relations;
    // The owner is the signed-in player, so this beauty does not count as one to visit.
    relations.playerBeautyRelationRow = {playerBeautyRelation{.playerBeautyId = 51, .beautyId = 5, .ownerId = 1}};
    deliver(relations);
    player->initPlayerNotifyData();
    EXPECT_TRUE(notices(player, 31).empty()) << "only the player's own beauty to visit";
    relations.playerBeautyRelationRow = {playerBeautyRelation{.playerBeautyId = 61, .beautyId = 6, .ownerId = 9}};
    deliver(relations);
    SCmd250 cds;
    cds.playerCdRow = {playerCd{7, 60}};
    deliver(cds);
    SCmd428 worship;
    worship.canBaiPropRow = {{1200, 100}, {1300, 5}};
    deliver(worship);
    player->initPlayerNotifyData();
    EXPECT_TRUE(notices(player, 31).empty()) << "the dance is cooling down";
    EXPECT_TRUE(notices(player, 17).empty()) << "the worship is cooling down; prop 1300 needs a higher level";
    // 101 seconds is past both the dance's 60 and the 100 of prop 1200, so both badges light in
    // the same run.
    mClock->advance(101);
    player->initPlayerNotifyData();
    EXPECT_EQ(notices(player, 31), (std::vector<uint32_t>{31}));
    EXPECT_EQ(notices(player, 17), (std::vector<uint32_t>{180}));
}

// A remaining time of 0 looks finished, but without the time of its arrival nothing can be said
// about it, and the badge stays dark.
TEST_F(BadgeTest, ADanceCooldownWithoutItsArrivalTimeIsNotOver) {
    open({31});
    SCmd240 counters;
    counters.playerCdNumRow = {playerCdNum{.cdNumId = 8, .usedNum = 0, .maxNum = 2}};
    deliver(counters);
    SCmd510 relations;
    relations.playerBeautyRelationRow = {playerBeautyRelation{.playerBeautyId = 61, .beautyId = 6, .ownerId = 9}};
    deliver(relations);
    // Sets the cooldown map directly and not through message 250, which leaves the helper map
    // without an entry for 7. The check must look it up without creating one, as operator[] would.
    player->setPlayerCdMap({{7, playerCd{7, 0}}});
    player->initPlayerNotifyData();
    EXPECT_TRUE(notices(player, 31).empty());
    EXPECT_FALSE(player->getPlayerCdHelperMap().contains(7)) << "the lookup adds nothing";
}

// Three things must meet: an open socket without a gem, a gem in the bag, and a table row that
// allows this gem for the item's part. Item 3 comes first by id but fails the last, so the badge
// has to move on to item 5.
TEST_F(BadgeTest, AGemFitsAnOpenSocketOfItsItemPart) {
    addRows("base_prop", {{{0, "9301"}, {5, "赤玉"}, {19, "1"}}});
    addRows("base_diamond_use", {{{0, "90"}, {1, "9301"}, {2, "1"}}});
    open({82});
    SCmd170 items;
    items.playerItemRow = {itemRow(3, 102, 0, 0), itemRow(5, 101, 0, 0)};
    items.playerItemRow[0].boreTypes = {1};  // open, but no gem fits body armour
    items.playerItemRow[1].boreTypes = {1, 1};
    // The gem list is shorter than the socket list, so code that walks the sockets must check the
    // length before it reads a gem.
    items.playerItemRow[1].diamondIds = {9301};  // the second socket has no entry: it holds no gem
    deliver(items);
    SCmd260 props;
    props.playerPropRow = {{1, 9999, 3}};  // not a gem
    deliver(props);
    player->initPlayerNotifyData();
    EXPECT_TRUE(notices(player, 82).empty());
    props.playerPropRow = {{2, 9301, 1}};
    deliver(props);
    player->initPlayerNotifyData();
    ASSERT_EQ(notices(player, 82), (std::vector<uint32_t>{82}));
    EXPECT_EQ(player->getPlayerNotifyMap().at(82).front().msg, "5");
    EXPECT_EQ(player->getNotifyEnchaseSelected(), 5u);
}

// Row ids are composed as table id times ten to the tenth plus the player id: 902 and
// 4,000,000,123 give 9,024,000,000,123. The player id was chosen past the signed 32-bit range, so
// narrowing at any step shows up as a missing badge.
TEST_F(BadgeTest, SkillAndBeautyBadgesFindTheirEntriesByTheWholeComposedId) {
    constexpr uint32_t kLongPlayerId = 4'000'000'123u;
    signIn(kLongPlayerId, 30);
    open({136, 74});
    // The fight limit of 0 rules out the badge for beauties waiting for battle, which shares type
    // 6. What is left to light it is raising or promoting.
    engine::luaHost().runString(
        "function skillUpgradeNeedYueli(base, level) return base * level end "
        "function getBeautyFightMaxNum(level) return 0 end",
        "test");
    addRows("base_skill", {{{0, "901"}, {9, "10"}, {16, "100"}}, {{0, "902"}, {9, "10"}, {16, "100"}}});
    addRows("base_beauty", {{{0, "91"}, {4, "1"}, {5, "10"}, {7, "0"}},
                            {{0, "92"}, {4, "1"}, {5, "5"}, {7, "93"}},
                            {{0, "93"}, {4, "1"}, {5, "5"}, {10, "20"}}});
    // Past 32 bits: cut to their low half, none of these ids would find its entry.
    const uint64_t skill = 9'024'000'000'123ull, she = 914'000'000'123ull, promoted = 924'000'000'123ull;
    SCmd130 skills;
    // Skill 902 decides the badge: from level 2 it needs 100 * 3 = 300, so 299 is just short.
    // Skill 901 would need 100 * 2 = 200 and could be paid in the first step, yet the badge must
    // stay dark there.
    skills.playerSkillRow = {{9'014'000'000'123ull, 901, 1}, {skill, 902, 2}};
    deliver(skills);
    SCmd140 beauties;
    beauties.playerBeautyRow = {{she, kLongPlayerId, 91, 5, 3, 0}};
    deliver(beauties);
    SCmd260 flowers;
    flowers.playerPropRow = {{2, 1200, 1}};
    struct Step {
        uint32_t yueli;
        bool flowers;
        std::vector<playerBeauty> arriving;
        std::vector<uint32_t> skillBadge, beautyBadge;
    };
    // The steps build on each other, since the beauty that arrives in the last one joins those
    // already held. The flowers are taken away again in that step, so raising can't be what lights
    // the badge.
    const Step steps[] = {
        {299, false, {}, {}, {}},
        {300, true, {}, {136}, {74}},                                         // the last new beauty can still be raised
        {300, false, {{promoted, kLongPlayerId, 92, 5, 5, 0}}, {136}, {74}},  // the highest one can be promoted
    };
    for (const Step& step : steps) {
        SCmd120 resources;
        resources.playerYueli = step.yueli;
        deliver(resources);
        // A count of 0 is sent explicitly, because leaving the row out would not say that the
        // flowers from the step before are gone.
        flowers.playerPropRow.front().propNum = step.flowers ? 1 : 0;
        deliver(flowers);
        if (!step.arriving.empty()) {
            beauties.playerBeautyRow = step.arriving;
            deliver(beauties);
        }
        player->initPlayerNotifyData();
        EXPECT_EQ(notices(player, 4), step.skillBadge) << "yueli " << step.yueli;
        EXPECT_EQ(notices(player, 6), step.beautyBadge) << "yueli " << step.yueli;
    }
}

// One report is kept in three forms: whole, by fighter id and by group. They must all be filled
// before the notification goes out, because a screen reads them from inside its callback.
TEST_F(ModelTest, AFightReportKeepsItsFightersByIdAndByGroupBeforeAnyScreenHearsIt) {
    const auto one = [](uint32_t group, uint32_t id, const char* name) {
        return fighter{.groupId = group, .name = name, .fighterId = id};
    };
    const auto names = [](const std::vector<fighter>& team) {
        std::vector<std::string> names;
        for (const fighter& member : team) names.push_back(member.name);
        return names;
    };
    SCmd500 report;
    report.fightReportId = "r1";
    report.winnerGroup = 2;
    report.fightType = 8;
    // Group 7 is spread through the list; id 1 comes twice, in two groups.
    report.fighterRow = {one(7, 1, "甲"), one(8, 2, "乙"), one(7, 3, "丙"), one(9, 1, "丁")};
    report.fightInfoRow = {fightInfo{.firstFighterId = 1, .secondFighterId = 2}};
    std::vector<std::string> seen;
    // Declared after the vector its callback writes to, so it is destroyed first and the captured
    // reference never outlives its target.
    engine::Observers screen;
    screen.add(SCmd500::kNotification, [&] {
        seen.push_back(player->getFightReportInfo().fightReportId);
        const auto& byId = player->getFighterMap();
        seen.push_back(byId.contains(1) ? byId.at(1).name : "");
    });
    deliver(report);

    EXPECT_EQ(seen, (std::vector<std::string>{"r1", "丁"}));
    const fightReportInfo& kept = player->getFightReportInfo();
    EXPECT_EQ(kept.winnerGroup, 2);
    EXPECT_EQ(kept.fightType, 8);
    EXPECT_EQ(kept.fighterRow.size(), 4u);
    EXPECT_EQ(kept.fightInfoRow.at(0).secondFighterId, 2u);
    EXPECT_TRUE(kept.fightPrize.empty());
    const auto& byId = player->getFighterMap();
    // Four rows give three ids, as id 1 occurs twice. The group map loses nobody: group 7 keeps
    // its two fighters in list order and group 9 still has its own fighter with id 1.
    EXPECT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId.at(1).groupId, 9u) << "the later of two equal ids";
    const auto& byGroup = player->getFighterGroupMap();
    EXPECT_EQ(byGroup.size(), 3u);
    EXPECT_EQ(names(byGroup.at(7)), (std::vector<std::string>{"甲", "丙"}));
    EXPECT_EQ(names(byGroup.at(9)), (std::vector<std::string>{"丁"}));

    // A body that fails to decode leaves the report and both maps as they were.
    const std::string broken = hexBytes("93 d1 fe 0c a2 72 32 a1 78");  // [-500 "r2" "x"]: a text for the winner
    // Goes through the socket by hand, since deliver() takes a message object and could not send a
    // body with a wrong type. The callback must stay silent as well: the final list of what was
    // seen has no entry from this body.
    net::ClientSocket::sharedClientSocket().notifyMsg({-500, static_cast<uint16_t>(broken.size())}, broken);
    drain();
    EXPECT_EQ(player->getFightReportInfo().fightReportId, "r1");
    EXPECT_EQ(player->getFighterGroupMap().size(), 3u);

    // The next report replaces all three whole: no fighters, no groups.
    report.fightReportId = "r2";
    report.fighterRow.clear();
    deliver(report);
    EXPECT_EQ(player->getFightReportInfo().fightReportId, "r2");
    EXPECT_TRUE(player->getFighterMap().empty());
    EXPECT_TRUE(player->getFighterGroupMap().empty());
    // The empty name is the callback finding no fighter 1, so the old map was already gone when
    // the second notification arrived.
    EXPECT_EQ(seen, (std::vector<std::string>{"r1", "丁", "r2", ""}));
}

// Prize lists are merged by map, while a work list replaces the one before it. Sending the map
// `far` alone therefore leaves map 2 in place, but leaving out work 1 removes it.
TEST_F(ModelTest, EliteMapPrizesAreKeptByTheirMapAndWorksReplacedWhole) {
    // The prize list gets the same length as the list of opened flags, so the two can be read side
    // by side by index.
    const auto prizes = [](uint64_t map, std::vector<uint8_t> opened) {
        return playerMapPrize{
            .playerMapId = map, .prizeInfoRow = std::vector<prizeInfo>(opened.size()), .openedRow = opened};
    };
    // Its low 32 bits are just 1, so a key cut to that width would collide with another map.
    const uint64_t far = (uint64_t{1} << 40) + 1;
    SCmd480 elite;
    elite.playerMapPrizeRow = {prizes(far, {0, 0}), prizes(2, {0})};
    deliver(elite);
    elite.playerMapPrizeRow = {prizes(far, {1, 0, 0})};
    deliver(elite);
    // Holds a reference, so the checks after each later delivery see the map as it is then.
    const auto& kept = player->getPlayerMapPrizeMap();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.at(far).openedRow, (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(kept.at(2).openedRow, (std::vector<uint8_t>{0}));

    SCmd483 collected;
    collected.playerMapId = far - (uint64_t{1} << 32);  // the same low 32 bits: another map
    deliver(collected);
    EXPECT_EQ(kept.size(), 2u);
    collected.playerMapId = far;
    deliver(collected);
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept.contains(2));

    SCmd490 works;
    works.playerWorkRow = {playerWork{.workId = 1, .timeRest = 0}, playerWork{.workId = 2, .timeRest = 60}};
    deliver(works);
    works.playerWorkRow = {playerWork{.workId = 2, .timeRest = 30}};
    deliver(works);
    EXPECT_EQ(player->getPlayerWorkInfo().size(), 1u) << "works the list leaves out are gone";
    // An empty list is a valid answer and must clear the works, not be skipped as nothing new.
    works.playerWorkRow.clear();
    deliver(works);
    EXPECT_TRUE(player->getPlayerWorkInfo().empty());
}
