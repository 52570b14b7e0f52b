/*
 * Checks what the player model holds after the server's messages: which lists are merged by key
 * and which replaced, what is stamped with its arrival time, what is announced, and what a change
 * of account clears. A test fills a message struct and hands it to deliver, which has updated the
 * model by the time it returns, and then reads the getters. Order matters, because many checks set
 * a second message against the first, and those that depend on the own player or country sign in
 * beforehand. A Posted log hears announcements from its construction on, so it is made before the
 * messages it should record. Time moves when the test advances the manual clock, which makes the
 * stamps exact.
 */
#include "tests/data/model/ModelFixture.h"

using test::ModelTest;
using test::Posted;

namespace {

/// A player id long enough that composed ids pass 32 bits.
constexpr uint32_t kLongPlayerId = 4'000'000'123u;

playerSkill skillRow(uint64_t id, uint16_t skillId, uint8_t level) {
    return {id, skillId, level};
}

// An owner of 0 says that the beauty has left the player. The experience is 5 unless a test gives
// 0, the value with which a beauty arrives as newly opened.
playerBeauty beautyRow(uint64_t id, uint32_t owner, uint8_t beautyId, uint32_t exp = 5) {
    return {id, owner, beautyId, exp, 0, 0};
}

}  // namespace

TEST_F(ModelTest, ComposedIdsKeepSixtyFourBitsAndRefuseWhatDoesNotFit) {
    struct Case {
        uint32_t playerId;
        uint64_t base;
        uint64_t composed;
    };
    // The digits of the base are written in front of those of the player id, so 7 and 80417 give
    // 780417. With a ten-digit id the largest 64-bit value, 18,446,744,073,709,551,615, decides:
    // base 1,844,674,407 would give 18,446,744,074,000,000,123 and is refused with 0, while a base
    // one lower still fits.
    const Case cases[] = {
        {80417, 7, 780417},
        {0, 7, 70},  // before the first role message
        {kLongPlayerId, 7, 74'000'000'123ull},
        {kLongPlayerId, 1'844'674'407ull, 0},  // twenty digits past the largest value
        {kLongPlayerId, 1'844'674'406ull, 18'446'744'064'000'000'123ull},
    };
    for (const Case& c : cases) {
        signIn(c.playerId);
        EXPECT_EQ(player->appendFuckIdBeforePlayerId(c.base), c.composed) << c.base << " " << c.playerId;
    }
}

TEST_F(ModelTest, SkillsAreKeyedAndSelectedByTheirWholeId) {
    Posted posted{playerevent::kNewSkillOpen};
    signIn(kLongPlayerId);
    // The skill numbers 1 and 2 in front of the ten-digit player id, composed as in the test
    // above. Both pass 4,294,967,295, so an id cut to 32 bits on its way would not find its row in
    // the map.
    const uint64_t low = 14'000'000'123ull, high = 24'000'000'123ull;
    SCmd130 skills;
    skills.playerSkillRow = {skillRow(high, 2, 0), skillRow(low, 1, 3)};
    deliver(skills);
    // The selection falls on the skill of level 0, not on the one of level 3.
    EXPECT_EQ(player->getSkillIdSelected(), high);
    EXPECT_EQ(player->getPlayerSkillMap().at(high).skillId, 2);
    skills.playerSkillRow = {skillRow(low, 1, 2), skillRow(high, 2, 3)};
    deliver(skills);
    skills.playerSkillRow = {};
    deliver(skills);
    // The log covers all three messages and has two lines, so one of the three announces nothing.
    // An id of 0 names no skill.
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"new_skill_open:" + std::to_string(high), "new_skill_open:0"}));
}

TEST_F(ModelTest, BeautiesComeGoAndComeBackOnce) {
    Posted posted{playerevent::kNewBeautyOpen};
    signIn(kLongPlayerId);
    const uint64_t she = 34'000'000'123ull, other = 44'000'000'123ull;
    SCmd140 beauties;
    beauties.playerBeautyRow = {beautyRow(she, kLongPlayerId, 3, 0), beautyRow(other, kLongPlayerId, 4),
                                beautyRow(99, kLongPlayerId, 26, 0)};
    deliver(beauties);
    EXPECT_EQ(player->getPlayerBeautyRow(), (model::Ids64{she, other}));
    // The selected one is the beauty with experience, although the new one stands before her in
    // the list.
    EXPECT_EQ(player->getBeautyIdSelected(), other);
    EXPECT_FALSE(player->getPlayerBeautyMap().contains(99)) << "beauty 26 is never kept";

    beauties.playerBeautyRow = {beautyRow(she, 0, 3), beautyRow(55, 0, 5)};  // she leaves; an unknown one too
    deliver(beauties);
    EXPECT_FALSE(player->getPlayerBeautyMap().contains(she));
    // The unknown id 55 came with owner 0 and must not be added on its way out; the other beauty
    // is not in this message and stays.
    EXPECT_EQ(player->getPlayerBeautyRow(), (model::Ids64{other}));

    beauties.playerBeautyRow = {beautyRow(she, kLongPlayerId, 3)};
    deliver(beauties);
    // Coming back puts her at the end, behind the one who stayed, and not at her old place.
    EXPECT_EQ(player->getPlayerBeautyRow(), (model::Ids64{other, she}));

    SCmd517 gone;
    gone.playerBeautyIdRow = {other};
    deliver(gone);
    EXPECT_EQ(player->getPlayerBeautyRow(), (model::Ids64{she}));
    // One announcement for the whole test: her first arrival, with experience 0. Her return with 5
    // is not news, and beauty 26 is dropped without a word although it too came with 0.
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"new_beauty_open:" + std::to_string(she)}));
}

TEST_F(ModelTest, PropStacksCountWholeAndEmptyOnesGo) {
    SCmd260 props;
    // The fields are the stack's id, the prop and the count. 65,536 is one more than 16 bits hold,
    // so a count cut to that width would read 0.
    props.playerPropRow = {{1, 1200, 65'536}, {2, 1300, 4}, {3, 1300, 9}};
    deliver(props);
    EXPECT_EQ(player->getPlayerPropNum(1200), 65'536u);
    // Stacks of one prop are not added up: 4 and 9 give 4, not 13.
    EXPECT_EQ(player->getPlayerPropNum(1300), 4u) << "the first stack in key order";
    // A count of 0 removes stack 2 from the map, and the lookup moves on to stack 3, which this
    // message does not mention and which therefore keeps its 9. The plain list, in contrast, is
    // replaced by the message and still shows the empty stack.
    props.playerPropRow = {{2, 1300, 0}};
    deliver(props);
    EXPECT_FALSE(player->getPlayerPropMap().contains(2));
    EXPECT_EQ(player->getPlayerPropNum(1300), 9u);
    ASSERT_EQ(player->getPlayerProps().size(), 1u) << "the list as received";
    EXPECT_EQ(player->getPlayerProps().front().propNum, 0u);
    EXPECT_EQ(player->getPlayerPropNum(4242), 0u);
}

TEST_F(ModelTest, OnlyItemsAfterTheFirstListAreNew) {
    Posted posted{playerevent::kNewItem};
    SCmd170 items;
    items.playerItemRow = {playerItem{.playerItemId = 1, .itemId = 101}, playerItem{.playerItemId = 2, .itemId = 102}};
    deliver(items);
    EXPECT_TRUE(posted.lines().empty());
    EXPECT_TRUE(player->getPlayerNewItem().empty());
    // Item 2 was in the first list and 7 was not, so 7 alone is new. The list of new items holds
    // playerItemId, not the itemId 103.
    items.playerItemRow = {playerItem{.playerItemId = 2, .itemId = 102}, playerItem{.playerItemId = 7, .itemId = 103}};
    deliver(items);
    EXPECT_EQ(player->getPlayerNewItem(), (model::Ids32{7}));
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"NEWITEM"}));
}

TEST_F(ModelTest, AttributesTellAChangeOfPowerFromTheSecondOn) {
    Posted posted{playerevent::kPowerChanged};
    SCmd150 addition;
    addition.hp = 100;
    deliver(addition);
    // The first message has no earlier attributes to be compared with, so it is silent; the second
    // moves 100 to the old set and 150 to the current one.
    EXPECT_TRUE(posted.lines().empty());
    addition.hp = 150;
    deliver(addition);
    EXPECT_EQ(posted.count("POWER_CHANGED"), 1u);
    EXPECT_EQ(player->getOldPlayerAddition().hp, 100u);
    EXPECT_EQ(player->getPlayerAddition().hp, 150u);
}

TEST_F(ModelTest, ALevelUpKeepsItsRangesAndIsToldBeforeTheBadges) {
    Posted posted{playerevent::kLevelUp, playerevent::kUpdateNotifyMsg};
    SCmd112 level;
    level.roleLevel = 31;
    level.hpFrom = 100;
    level.hpTo = 120;
    level.speedTo = 9;
    deliver(level);
    EXPECT_EQ(player->getPlayerUpgradeRoleLevel().roleLevel, 31);
    EXPECT_EQ(player->getPlayerUpgradeRoleLevel().hpTo, 120u);
    EXPECT_EQ(player->getPlayerUpgradeRoleLevel().speedTo, 9u);
    // Both names share one log, so comparing the whole list proves the order and also that neither
    // is announced twice. The -1 is the number sent along with the level-up.
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"LEVEL_UP:-1", "UPDATE_NOTIFY_MSG"}));
}

TEST_F(ModelTest, DetailsAndBuffsKeepWhenTheyArrived) {
    const auto start = static_cast<uint32_t>(mClock->wallSeconds());
    SCmd114 detail;
    detail.playerId = 9;
    detail.arenaRankId = 4;
    deliver(detail);
    mClock->advance(5);
    detail.arenaRankId = 3;
    deliver(detail);
    EXPECT_EQ(player->getPlayerRoleDetailMap().at(9).arenaRankId, 3u);
    // The later message replaces the detail under the same player and renews its stamp.
    EXPECT_EQ(player->getTimeLostMap().at(9), start + 5);

    SCmd160 buffs;
    buffs.playerBuffRow = {playerBuff{.playerBuffId = 1, .buffId = 2}, playerBuff{.playerBuffId = 2, .buffId = 3}};
    deliver(buffs);
    mClock->advance(5);
    buffs.playerBuffRow = {playerBuff{.playerBuffId = 7, .buffId = 3}};
    deliver(buffs);
    // The map's key is buffId, not playerBuffId: buff 2 is the row with playerBuffId 1. Buff 3
    // comes again as row 7, which replaces row 2 and moves its stamp from start + 5 to start + 10,
    // while buff 2 keeps both row and stamp.
    EXPECT_EQ(player->getPlayerBuffMap().at(2).playerBuffId, 1u) << "a buff the message leaves out stays";
    EXPECT_EQ(player->getPlayerBuffMap().at(3).playerBuffId, 7u);
    EXPECT_EQ(player->getPlayerBuffTimeMap(), (model::TimeMap16{{2, start + 5}, {3, start + 10}}));
}

TEST_F(ModelTest, FunctionsOpenOneByOneOrAsAList) {
    Posted posted{playerevent::kNewFuncOpen};
    // Function 0 counts as open before a list has arrived.
    EXPECT_TRUE(player->isFuncOpened(0));
    EXPECT_FALSE(player->isFuncOpened(12));
    SCmd390 funcs;
    funcs.funIds = {12, 30};
    deliver(funcs);
    // The length of the list decides. The two ids before were taken as the list, silently; a
    // single id is an opening, which is announced and appended without a look for duplicates,
    // hence 12, 30, 12. The empty list further down clears what is held.
    funcs.funIds = {12};
    deliver(funcs);
    EXPECT_EQ(player->getPlayFuncRow(), (model::Ids16{12, 30, 12}));
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"new_func_open:12"}));
    funcs.funIds = {};
    deliver(funcs);
    EXPECT_FALSE(player->isFuncOpened(12));
}

TEST_F(ModelTest, AChangedGoalStaysWhereItStandsAndANewOneGoesLast) {
    SCmd400 goals;
    goals.playerGoalRow = {{101, 1, 0, 1}, {102, 2, 0, 1}, {103, 3, 0, 1}};
    deliver(goals);
    // A goal is matched by its second field, goalId: 202 has goalId 2, so it takes the place of
    // 102 in the middle although its own id differs. 104 has a new goalId and goes to the end,
    // even though the message names it first.
    goals.playerGoalRow = {{104, 4, 0, 1}, {202, 2, 5, 2}};
    deliver(goals);
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>> held;
    for (const playerGoal& goal : player->getPlayerGoalRow())
        held.emplace_back(goal.playerGoalId, goal.goalId, goal.progress, goal.goalState);
    EXPECT_EQ(held, (decltype(held){{101, 1, 0, 1}, {202, 2, 5, 2}, {103, 3, 0, 1}, {104, 4, 0, 1}}));
}

TEST_F(ModelTest, ARelogMakesRoomForTheNextAccount) {
    // Alliance 9 is the one in the battle sent below, which makes that war the player's own and
    // gives the reset something to clear.
    signIn(80417, 30, 9);
    SCmd524 enemies;
    enemies.playerEnemyRow = {playerEnemy{.playerId = 5, .roleName = "仇人"}};
    deliver(enemies);
    SCmd994 passer;
    passer.playerId = 6;
    passer.roleName = "路人";
    deliver(passer);
    SCmd120 resources;
    resources.playerGold = 88;
    deliver(resources);
    SCmd190 maps;
    maps.playerMapRow = {playerMap{.mapId = 1111}};
    deliver(maps);
    SCmd680 wars;
    wars.allianceBattleRow = {allianceBattle{.allianceBattleId = 1, .allianceId = 9, .allianceBattleState = 1}};
    deliver(wars);
    SCmd725 dungeons;
    dungeons.teamFubenRow = {teamFuben{1, 1, 0}};
    deliver(dungeons);

    // The reset is selective, and the checks after it pin both sides. Maps, enemies, the war and
    // the dungeons go back to their start; the online player, the gold and the role's name stay,
    // while the role's id becomes 0.
    player->resetPlayer();
    EXPECT_EQ(player->getMapIdOpen(), 1110);
    EXPECT_EQ(player->getChapterIdSelected(), 1100);
    EXPECT_TRUE(player->getPlayerMapMap().empty());
    EXPECT_TRUE(player->getPlayerEnemyList().empty()) << "the next account must not see these enemies";
    EXPECT_TRUE(player->getOnlinePlayerMap().contains(6));
    EXPECT_EQ(player->getPlayerResource().gold, 88u);
    EXPECT_EQ(player->getPlayerRole().playerId, 0u);
    EXPECT_EQ(player->getPlayerRole().roleName, "沈清远");
    EXPECT_EQ(war->getWarState(), AllianceWarData::kNoWar);
    EXPECT_TRUE(team->getTeamFubenMap().empty());

    // The list must work again after the reset: enemy 8 arrives and is alone, so enemy 5 of the
    // earlier account has not come back.
    enemies.playerEnemyRow = {playerEnemy{.playerId = 8, .roleName = "新仇"}};
    deliver(enemies);
    EXPECT_EQ(player->getPlayerEnemyList().size(), 1u);
}

TEST_F(ModelTest, ARelogSetsBackOnlyTheNamedFieldOfARecordItKeeps) {
    signIn(80417);
    SCmd515 protect;
    protect.protectState = 1;
    protect.protectTime = 600;
    deliver(protect);
    // Remembered before the reset, which must leave the arrival time as it was and not stamp it
    // anew.
    const uint32_t received = player->getPlayerBeautyProtectStateInfo().receivedTime;
    SCmd590 daily;
    daily.playerMissionDayRow = {playerMissionDay{.playerMissionDayId = 3, .missionId = 41, .missionState = 2}};
    deliver(daily);
    SCmd650 countries;
    // Country 1 is the one signIn gives the player, so this row becomes the own country's. The
    // check for 70 comes before the reset, as otherwise the same check after it could not tell a
    // kept value from one that was never there.
    countries.countryBuildRow = {{1, 3, 70}};
    deliver(countries);
    ASSERT_EQ(player->getCountryBuildInfo().buildExp, 70u);

    player->resetPlayer();
    const auto& kept = player->getPlayerBeautyProtectStateInfo();
    // The state goes to 10, not to 0, while the time beside it is kept.
    EXPECT_EQ(kept.protectState, 10);
    EXPECT_EQ(kept.protectTime, 600u);
    EXPECT_EQ(kept.receivedTime, received);
    const playerMissionDay& day = player->getPlayerCurMissionDay();
    EXPECT_EQ(day.missionId, 0u);
    EXPECT_EQ(day.playerMissionDayId, 3u);
    EXPECT_EQ(day.missionState, 2);
    EXPECT_EQ(player->getCountryBuildInfo().countryId, 0);
    EXPECT_EQ(player->getCountryBuildInfo().buildExp, 70u);
}

TEST_F(ModelTest, AResourceMultipleLastsWhileItsActivityIsListed) {
    addRows("base_activity",
            {{{0, "116"}, {11, R"({"resource_multiple": 1.5})"}}, {{0, "112"}, {11, R"({"resource_multiple": 2})"}}});
    // A reference, so the reads after the second message see what the model has written since. The
    // two entries differ in scale: 1.5 for activity 116 is held in tenths, as 15, with 10 as the
    // default, whereas the 2 for activity 112 is held as it stands.
    auto& multiples = GameConfig::sharedGameConfig().getResourceFormulaMultiple();
    SCmd410 activities;
    activities.playerActivityRow = {playerActivity{.activityId = 116}, playerActivity{.activityId = 112}};
    deliver(activities);
    EXPECT_EQ(multiples["strengthen_silver_multiple"], 15u);
    EXPECT_EQ(multiples["mission_day_resource_multiple"], 2u);
    activities.playerActivityRow = {playerActivity{.activityId = 112}};
    deliver(activities);
    EXPECT_EQ(multiples["strengthen_silver_multiple"], 10u) << "back to the default once the activity has gone";
    EXPECT_EQ(multiples["mission_day_resource_multiple"], 2u);
}

TEST_F(ModelTest, PrizeListsGoWhereTheirActivitySaysAndAStoreBuildHidesActivity118) {
    Player::setHidesActivity118([] { return true; });
    SCmd410 activities;
    activities.playerActivityRow = {playerActivity{.activityId = 118}, playerActivity{.activityId = 112}};
    deliver(activities);
    // The hook is static and would outlast this test, so it is taken out again; the second
    // delivery of the same list then shows both activities.
    Player::setHidesActivity118(nullptr);
    ASSERT_EQ(player->getPlayerActivity().size(), 1u);
    EXPECT_EQ(player->getPlayerActivity().front().activityId, 112);
    deliver(activities);
    EXPECT_EQ(player->getPlayerActivity().size(), 2u) << "without the platform's word the activity stays";

    SCmd411 prizes;
    prizes.activityId = 126;
    prizes.activityPrizeRow = {{1, 2}, {2, 1}};
    deliver(prizes);
    prizes.activityId = 101;
    prizes.activityPrizeRow = {{7, 1}};
    deliver(prizes);
    // The login list is replaced by each of the two messages, so the one prize of 101 has pushed
    // out the two of 126. The seven-day list follows 126 and keeps its two.
    EXPECT_EQ(player->getLoginPrize().size(), 1u) << "every activity's list is the login prizes";
    EXPECT_EQ(player->getSevenPrize().size(), 2u);
    EXPECT_TRUE(player->getFirstRechargePrize().empty());

    const auto now = static_cast<uint32_t>(mClock->wallSeconds());
    SCmd428 worship;
    worship.canBaiPropRow = {{1401, 0}, {1402, 60}};
    deliver(worship);
    mClock->advance(4);
    worship.canBaiPropRow = {{1402, 0}};
    deliver(worship);
    // The second message leaves 1401 out, and no stamp for it remains. 1402 carries the later time
    // although its wait is now 0.
    EXPECT_EQ(player->getCanbaiPropCdTimeMap(), (model::TimeMap16{{1402, now + 4}}));
}

TEST_F(ModelTest, ObserversTakeNothingShortListsAndUnknownIds) {
    addRows("base_notice_tpl", {{{0, "65"}, {2, "%s 通关了 %s"}}});
    // Every message the models hear, announced with no object at all, then decoded from an empty field list.
    const std::vector<std::string> names = {
        "-110", "-112", "-114", "-115", "-116", "-120", "-130", "-134", "-140", "-145",       "-150", "-160",
        "-170", "-190", "-200", "-210", "-230", "-240", "-250", "-260", "-310", "-330",       "-336", "-381",
        "-390", "-400", "-410", "-411", "-412", "-414", "-417", "-428", "-450", "-460",       "-470", "-480",
        "-483", "-490", "-500", "-510", "-515", "-517", "-520", "-524", "-525", "-530",       "-537", "-540",
        "-550", "-555", "-560", "-570", "-590", "-610", "-613", "-620", "-650", "-660",       "-665", "-670",
        "-924", "-919", "-992", "-994", "-995", "-998", "-997", "-680", "-681", "-682",       "-690", "-694",
        "-700", "-711", "-720", "-725", "-730", "-733", "-734", "-740", "-741", kChatLineName};
    // A name is the message number with a minus sign, as deliver sends it. Posted this way there
    // is no payload, so an observer that used its object unchecked would fail here.
    for (const std::string& name : names) engine::post(name);
    SCmd711 detail;
    deliver(detail);
    EXPECT_EQ(war->getCurAllianceBattleRecordDetailId(), 0u);
    SCmd613 unknownMails;
    // Removing an id that is not held must be harmless, for mails as for enemies.
    unknownMails.playerMsgIdRow = {404};
    deliver(unknownMails);
    SCmd525 unknownEnemies;
    unknownEnemies.playerIdDeleted = {404};
    deliver(unknownEnemies);
    SCmd924 shortScroll;
    shortScroll.noticeTplId = 65;
    deliver(shortScroll);
    // After all this the open map is still the starting one; apart from the two checks, the test
    // passes by getting to its end.
    EXPECT_EQ(player->getMapIdOpen(), 1110);
}

TEST_F(ModelTest, TheModelIsUpdatedBeforeAScreenHearsTheMessage) {
    uint32_t seen = 0;
    engine::Observers screen;
    // The model began to listen before this observer was added, and the value is read inside the
    // callback, so 321 proves that the role was already stored when the screen was told.
    screen.add("-110", [&] { seen = player->getPlayerRole().playerId; });
    signIn(321);
    EXPECT_EQ(seen, 321u);
}

TEST_F(ModelTest, EnergyAndPowerComeFromTheFormulas) {
    engine::luaHost().runString(
        "function maxEnergy(vip) return 100 + vip end "
        "function playerEnergy(max, energy, elapsed) return math.min(max, energy + elapsed) end "
        "function getPower(hp, attack, ...) return hp + attack end",
        "test");
    signIn(1, 30, 0, 2);
    SCmd120 resources;
    resources.playerEnergy = 40;
    resources.playerEnergyRecoverTime = static_cast<uint32_t>(mClock->wallSeconds()) - 30;
    deliver(resources);
    EXPECT_EQ(player->getPlayerEnergy(), 70);
    // The elapsed time must stop at 0. As an unsigned number, 30 seconds below zero would be huge
    // and would fill the energy up to 102.
    resources.playerEnergyRecoverTime = static_cast<uint32_t>(mClock->wallSeconds()) + 30;  // a clock behind the server
    deliver(resources);
    EXPECT_EQ(player->getPlayerEnergy(), 40);
    SCmd150 addition;
    addition.hp = 300;
    addition.attack = 20;
    deliver(addition);
    EXPECT_EQ(player->getPlayerPower(), 320u);

    std::map<std::string, uint32_t> amounts;
    Player::proUsefulResourceInfo(resourceInfo{.silver = 500}, amounts);
    // Amounts of 0 get no entry, so the silver stands alone.
    EXPECT_EQ(amounts, (std::map<std::string, uint32_t>{{"m", 500}}));
}

TEST_F(ModelTest, PrizesTravelAndWorkKeepWhatArrivedAndWhen) {
    signIn(1);
    const auto now = static_cast<uint32_t>(mClock->wallSeconds());
    SCmd460 online;
    online.onlinePrizeId = 2;
    online.prizeTimeRest = 60;
    deliver(online);
    online.onlinePrizeId = 3;
    deliver(online);
    // The three values are the prize's id, the wait and the arrival time; the second message
    // replaces the first.
    EXPECT_EQ(player->getOnlinePrize(), (model::Ids32{3, 60, now}));
    online.prizeTimeRest = INT32_MIN;
    deliver(online);
    EXPECT_EQ(player->getOnlinePrize(), (model::Ids32{3, 0, now})) << "a wait below zero is over";

    SCmd411 prizes;
    prizes.activityId = 104;
    deliver(prizes);
    EXPECT_TRUE(player->getFirstRechargePrize().empty()) << "an empty list changes the login prizes only";
    prizes.activityPrizeRow = {{1, 0}};
    deliver(prizes);
    // The same prize with a new state replaces the first list, so there is one entry and not two.
    prizes.activityPrizeRow = {{1, 2}};
    deliver(prizes);
    ASSERT_EQ(player->getFirstRechargePrize().size(), 1u);
    EXPECT_EQ(player->getFirstRechargePrize().front().prizeState, 2);

    SCmd470 travel;
    travel.youliPositionId = 4;
    travel.youliState = 1;
    deliver(travel);
    travel.youliPositionId = 6;
    deliver(travel);
    EXPECT_EQ(player->getPreYouliInfo().youliPositionId, 0) << "the old position is not kept";
    EXPECT_EQ(player->getPreYouliInfo().youliState, 1);
    EXPECT_EQ(player->getYouliInfo().youliPositionId, 6);

    mClock->advance(7);
    SCmd490 work;
    work.playerWorkRow = {playerWork{.workId = 2, .timeRest = 30, .startTime = 5}};
    deliver(work);
    // The startTime of 5 in the message is overwritten with the arrival time. The clock was moved
    // 7 seconds beforehand so that the stamp cannot be mistaken for an earlier one.
    EXPECT_EQ(player->getPlayerWorkInfo().at(2).startTime, now + 7);
    SCmd515 protect;
    protect.protectState = 1;
    deliver(protect);
    EXPECT_EQ(player->getPlayerBeautyProtectStateInfo().receivedTime, now + 7);

    SCmd650 countries;
    countries.countryBuildRow = {{1, 3, 0}, {2, 5, 0}};
    deliver(countries);
    EXPECT_EQ(player->getCountryBuildInfo().buildLevel, 3) << "the own country";
    EXPECT_EQ(player->getCountryBuildInfoMap().size(), 2u);

    SCmd330 escorts;
    escorts.playerBiaoQueueRow = {playerBiaoQueue{.playerId = 8, .arriveTime = 40}};
    deliver(escorts);
    escorts.playerBiaoQueueRow = {playerBiaoQueue{.playerId = 8, .arriveTime = 0}};
    deliver(escorts);
    EXPECT_TRUE(player->getPlayerBiaoQueueMap().empty()) << "an escort with no time left has arrived";
}

TEST_F(ModelTest, RelationsFriendsEnemiesAndMembersMergeByKeyAndRemovalsTouchOneMap) {
    signIn(1);
    SCmd140 beauties;
    beauties.playerBeautyRow = {beautyRow(31, 1, 3), beautyRow(41, 1, 4)};
    deliver(beauties);
    SCmd510 relations;
    relations.playerBeautyRelationRow = {playerBeautyRelation{.playerBeautyId = 31, .catcherId = 1},
                                         playerBeautyRelation{.playerBeautyId = 41, .catcherId = 1}};
    deliver(relations);
    relations.playerBeautyRelationRow = {playerBeautyRelation{.playerBeautyId = 31, .catcherId = 9}};
    deliver(relations);
    // A reference to the live map, so the checks after the removal further down see its effect
    // without asking again.
    const auto& held = player->getPlayerBeautyRelationMap();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held.at(31).catcherId, 9u) << "the same key is replaced";
    EXPECT_EQ(held.at(41).catcherId, 1u) << "a relation the message leaves out stays";

    SCmd517 gone;
    // The removal of a beauty takes her relation along, under the same id; 404 is held in neither
    // map.
    gone.playerBeautyIdRow = {41, 404};
    deliver(gone);
    EXPECT_FALSE(player->getPlayerBeautyMap().contains(41));
    EXPECT_FALSE(held.contains(41));
    EXPECT_TRUE(player->getPlayerBeautyMap().contains(31)) << "an unknown id changes nothing else";
    EXPECT_TRUE(held.contains(31));

    SCmd520 friends;
    friends.playerFriendRow = {{5, "甲", 10, 1, "", 0}, {6, "乙", 11, 1, "", 0}};
    deliver(friends);
    friends.playerFriendRow = {{5, "甲", 12, 1, "", 0}};
    deliver(friends);
    SCmd524 enemies;
    // Player 5 is a friend and an enemy at once, so dropping that id as an enemy would show if it
    // reached the friends as well.
    enemies.playerEnemyRow = {{5, "甲", 10, 1, "", 0}, {7, "丙", 13, 1, "", 0}};
    deliver(enemies);
    SCmd525 dropped;
    dropped.playerIdDeleted = {5};
    deliver(dropped);
    EXPECT_EQ(player->getPlayerFriendList().size(), 2u) << "dropping enemies leaves the friends";
    EXPECT_EQ(player->getPlayerFriendList().at(5).roleLevel, 12);
    EXPECT_EQ(player->getPlayerFriendList().at(6).roleLevel, 11);
    ASSERT_EQ(player->getPlayerEnemyList().size(), 1u);
    EXPECT_TRUE(player->getPlayerEnemyList().contains(7));
    engine::post("-520");
    EXPECT_EQ(player->getPlayerFriendList().size(), 2u) << "a redraw with no message is not a list";

    SCmd550 members;
    members.allianceMemberRow = {allianceMember{.playerId = 1, .positionId = 2},
                                 allianceMember{.playerId = 2, .positionId = 4}};
    deliver(members);
    members.allianceMemberRow = {allianceMember{.playerId = 2, .positionId = 3}};
    deliver(members);
    EXPECT_EQ(player->getAllianceMemberMap().size(), 2u);
    EXPECT_EQ(player->getAllianceMemberMap().at(2).positionId, 3);
    // The own post is found by the signed-in player's id, 1, in the first list. The second list
    // updates member 2 and must not reset the post to 0.
    EXPECT_EQ(player->getAlliancePositionId(), 2) << "a list without the player's row keeps the own post";
}
