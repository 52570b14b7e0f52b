// What the team war asks of the stand-in server: the two battles in their windows of the server's day, the dungeons,
// the teams that players and made-up players make, the pushes each change sends to whom, the fights that end a team,
// and the purchases of the two shops that answer with the props alone.
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/messages/TeamWar.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Missions.h"
#include "net/protocol/requests/War.h"
#include "tests/devserver/RawClient.h"

namespace devserver {
namespace {

using test::RawClient;
using Numbers = std::vector<int16_t>;
using Frames = std::vector<std::pair<int16_t, std::string>>;

/// Midnight starting a server day, and the evening battle's first hour.
const int64_t kDayStart = nextMidnight(1'700'000'000);
// Seven hours remain until the evening battle ends at midnight, so the seconds by which the tests
// advance the clock stay within it.
const int64_t kEvening = kDayStart + 17 * 3600;
constexpr uint8_t kEveningBattle = 2;

// Returns the first message T and does not check that there is just one. If there is none, the
// failure is recorded but the test runs on with an empty T, so a later `.at(0)` on its rows would
// throw.
template <class T>
T only(const Frames& frames) {
    for (const auto& frame : frames) {
        if (frame.first == -T::kNumber) return wire::unpack<T>(frame.second);
    }
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

/// The last message T: a reply comes after what was pushed before it.
template <class T>
T last(const Frames& frames) {
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (frame->first == -T::kNumber) return wire::unpack<T>(frame->second);
    }
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

// R cannot be deduced from a lambda, so the caller has to name it, as in `with<CCmd733>(...)`. The
// function is called before `with` returns, so capturing locals by reference is fine.
template <class R>
R with(const std::function<void(R&)>& fill) {
    R request;
    fill(request);
    return request;
}

/// The prize of `playerId` that a report carries, or none.
const prizeInfo* prizeOf(const fightReportInfo& report, uint32_t playerId) {
    // The result points into `report`, so it may be used only while that report lives.
    for (const fightPrize& prize : report.fightPrize)
        if (prize.playerId == playerId) return &prize.prizeInfo;
    return nullptr;
}

/// What a won dungeon 4, the evening's first, gives each member: its chest, the war's score and silver.
void expectTheFirstDungeonsPrize(const fightReportInfo& report, uint32_t playerId) {
    const prizeInfo* prize = prizeOf(report, playerId);
    // A failed ASSERT leaves only this helper, and the calling test goes on. It must stop here
    // because the pointer is read next.
    ASSERT_NE(prize, nullptr) << "the report carries the prize of player " << playerId;
    EXPECT_EQ(prize->resourceInfo.silver, 1000u);
    ASSERT_EQ(prize->propInfoRow.size(), 2u);
    EXPECT_EQ(prize->propInfoRow[0].propId, 4016u);
    EXPECT_EQ(prize->propInfoRow[0].propNum, 1u);
    EXPECT_EQ(prize->propInfoRow[1].propId, 4019u);
    EXPECT_EQ(prize->propInfoRow[1].propNum, 30u);
}

// Keeps order and repeats, so a comparison shows both how often a message came and what came
// before it.
Numbers numbersOf(const Frames& frames) {
    Numbers numbers;
    for (const auto& frame : frames) numbers.push_back(frame.first);
    return numbers;
}

TEST(TeamWarWindows, TheDaysTwoBattlesFollowTheirWindowsAndTheNightWaitsForTheFirst) {
    struct Case {
        int64_t secondOfDay;
        SCmd720 expected;
    };
    // The times lie on both sides of each change: at 16:00 less one second the first battle has
    // one second left, and at 16:00 the second one has begun with eight hours to go. `endTimeRest`
    // counts from now and not from the start, so 7:00 gives 9 hours, one of waiting and eight of
    // battle.
    const Case cases[] = {
        {7 * 3600, {.teamBattleId = 1, .startTimeRest = 3600, .endTimeRest = 9 * 3600}},
        {8 * 3600, {.teamBattleId = 1, .startTimeRest = 0, .endTimeRest = 8 * 3600}},
        {16 * 3600 - 1, {.teamBattleId = 1, .startTimeRest = 0, .endTimeRest = 1}},
        {16 * 3600, {.teamBattleId = 2, .startTimeRest = 0, .endTimeRest = 8 * 3600}},
        {24 * 3600 - 1, {.teamBattleId = 2, .startTimeRest = 0, .endTimeRest = 1}},
        {0, {.teamBattleId = 1, .startTimeRest = 8 * 3600, .endTimeRest = 16 * 3600}},
    };
    for (const Case& c : cases) {
        const SCmd720 war = teamWarAt(kDayStart + c.secondOfDay);
        EXPECT_EQ(war.teamBattleId, c.expected.teamBattleId) << c.secondOfDay;
        EXPECT_EQ(war.startTimeRest, c.expected.startTimeRest) << c.secondOfDay;
        EXPECT_EQ(war.endTimeRest, c.expected.endTimeRest) << c.secondOfDay;
    }
}

// Runs a real server with two logged-in clients, so that a test can see both the answer to the one
// who acts and the pushes to the other. The names leader and other are only roles in the tests; a
// team exists once `ownTeam` has made it.
class TeamWarFlowTest : public testing::Test {
protected:
    void SetUp() override {
        mServer.start();
        // The clock is set before the logins, so both players come in while the evening battle is
        // on.
        mServer.clock().set(kEvening);
        mLeaderClient = std::make_unique<RawClient>(mServer);
        mOtherClient = std::make_unique<RawClient>(mServer);
        mLeader = mLeaderClient.get();
        mOther = mOtherClient.get();
        mLeader->logIn("veteran1");
        mOther->logIn("veteran2");
        // The ids are read from the server's world through `inspect`, since the tests compare them
        // with the ids in the messages.
        mServer.inspect([&](World& world) {
            mLeaderId = world.byName("veteran1")->playerId;
            mOtherId = world.byName("veteran2")->playerId;
        });
    }

    /// What the client has been pushed since its last answer.
    static Frames pushed(RawClient& client) {
        // Message 720 serves as a probe: its answer brings along what was pushed before, and the
        // -720 itself is then dropped. Reading also uses the pushes up, so a test may call this
        // just to discard what its preparation caused.
        Frames frames = client.answer(CCmd720{});
        std::erase_if(frames, [](const auto& frame) { return frame.first == -720; });
        return frames;
    }
    SCmd733 teamsOf(RawClient& client, uint8_t dungeon) {
        // Takes the last -733, because a push of the same number may wait in front of the reply.
        return last<SCmd733>(client.answer(with<CCmd733>([&](CCmd733& r) {
            r.teamBattleId = kEveningBattle;
            r.teamFubenId = dungeon;
        })));
    }
    // Makes a team in dungeon 4, the one open at the start, and checks the pushes on the way. The
    // caller becomes its leader, and the returned id is what the other client needs to join.
    uint32_t ownTeam(RawClient& client) {
        const Frames frames = client.answer(with<CCmd731>([&](CCmd731& r) {
            r.teamBattleId = kEveningBattle;
            r.teamFubenId = 4;
        }));
        EXPECT_EQ(numbersOf(frames), (Numbers{-730, -740, -725, -731}));
        return only<SCmd730>(frames).teamInfoRow.at(0).teamId;
    }
    // Gives 0 when the player has no stack of the prop. The count is assigned and not added up, so
    // with several stacks the last one would be returned.
    uint32_t scoreOf(std::string_view name, uint16_t prop) {
        uint32_t count = 0;
        mServer.inspect([&](World& world) {
            for (const playerProp& stack : world.byName(name)->role->props.playerPropRow)
                if (stack.propId == prop) count = stack.propNum;
        });
        return count;
    }

    // Declared before the clients and therefore destroyed after them, so the connections are gone
    // before the server is.
    DevServer mServer;
    std::unique_ptr<RawClient> mLeaderClient;
    std::unique_ptr<RawClient> mOtherClient;
    RawClient* mLeader = nullptr;
    RawClient* mOther = nullptr;
    uint32_t mLeaderId = 0;
    uint32_t mOtherId = 0;
};

TEST_F(TeamWarFlowTest, TheEveningsDungeonsOpenOneByOneAndEachHasMadeUpTeamsOneOfThemFull) {
    const SCmd725 dungeons =
        only<SCmd725>(mLeader->answer(with<CCmd725>([&](CCmd725& r) { r.teamBattleId = kEveningBattle; })));
    ASSERT_EQ(dungeons.teamFubenRow.size(), 3u);
    EXPECT_EQ(dungeons.teamFubenRow[0].teamFubenId, 4);
    EXPECT_EQ(dungeons.teamFubenRow[0].fubenState, 1);
    EXPECT_EQ(dungeons.teamFubenRow[1].fubenState, 0);
    EXPECT_EQ(dungeons.teamFubenRow[2].fubenState, 0);

    const SCmd733 teams = teamsOf(*mLeader, 4);
    EXPECT_EQ(teams.replaceFlag, 1);
    ASSERT_EQ(teams.teamInfoRecommendRow.size(), 2u);
    EXPECT_EQ(teams.teamInfoRecommendRow[0].memberNum, 3) << "the first is full: dungeon 4 takes three";
    // A full team is refused with message 1 alone, so the client's own state stays as it was.
    const Frames full = mLeader->answer(with<CCmd742>([&](CCmd742& r) {
        r.teamBattleId = kEveningBattle;
        r.teamId = teams.teamInfoRecommendRow[0].teamId;
    }));
    EXPECT_EQ(numbersOf(full), Numbers{-1});

    // Refused as a player would meet it: the morning's battle, a dungeon not open, a battle not on.
    EXPECT_EQ(numbersOf(mLeader->answer(with<CCmd725>([&](CCmd725& r) { r.teamBattleId = 1; }))), Numbers{-1});
    // Dungeon 5 is the evening's second, with state 0 above until dungeon 4 is won.
    EXPECT_EQ(numbersOf(mLeader->answer(with<CCmd731>([&](CCmd731& r) {
                  r.teamBattleId = kEveningBattle;
                  r.teamFubenId = 5;
              }))),
              Numbers{-1});
    // One o'clock on the next day: battle 1 is now the coming one but opens only at 8:00, so
    // asking for it is still refused.
    mServer.clock().set(kDayStart + 24 * 3600 + 3600);
    const Frames night = mLeader->answer(with<CCmd725>([&](CCmd725& r) { r.teamBattleId = 1; }));
    ASSERT_FALSE(night.empty());
    // Only the last message is checked, because crossing midnight puts other messages in front of
    // the refusal.
    EXPECT_EQ(night.back().first, -1) << "the day's turn comes first";
}

TEST_F(TeamWarFlowTest, AJoinerIsPushedToTheTeamAndAKickSendsHisIdToAllAndAnEmptyTeamToHim) {
    const uint32_t team = ownTeam(*mLeader);
    // This also empties the other client's queue, so the answer to his joining below holds nothing
    // older.
    EXPECT_EQ(numbersOf(pushed(*mOther)), Numbers{-733}) << "the others see the new team";

    const Frames joined = mOther->answer(with<CCmd742>([&](CCmd742& r) {
        r.teamBattleId = kEveningBattle;
        r.teamId = team;
    }));
    EXPECT_EQ(numbersOf(joined), (Numbers{-730, -740, -725, -742}));
    EXPECT_EQ(only<SCmd730>(joined).teamInfoRow.at(0).leaderId, mLeaderId);
    // The joiner receives both members, as he knew neither the team nor its leader's row before.
    EXPECT_EQ(only<SCmd740>(joined).teamMemberRow.size(), 2u);
    EXPECT_EQ(only<SCmd725>(joined).teamFubenRow.at(0).teamId, team);
    const Frames toLeader = pushed(*mLeader);
    EXPECT_EQ(numbersOf(toLeader), (Numbers{-740, -733}));
    // The leader's push has the newcomer in its first row.
    EXPECT_EQ(only<SCmd740>(toLeader).teamMemberRow.at(0).playerId, mOtherId);

    // Only the leader puts members out.
    EXPECT_EQ(numbersOf(mOther->answer(with<CCmd744>([&](CCmd744& r) {
                  r.teamBattleId = kEveningBattle;
                  r.teamId = team;
                  r.playerId = mLeaderId;
              }))),
              Numbers{-1});
    const Frames kicked = mLeader->answer(with<CCmd744>([&](CCmd744& r) {
        r.teamBattleId = kEveningBattle;
        r.teamId = team;
        r.playerId = mOtherId;
    }));
    EXPECT_EQ(numbersOf(kicked), (Numbers{-741, -733, -744}));
    const Frames toKicked = pushed(*mOther);
    EXPECT_EQ(numbersOf(toKicked), (Numbers{-741, -730, -733, -725}));
    // The one put out gets a team message without rows, which is how his client learns that he is
    // in no team.
    EXPECT_TRUE(only<SCmd730>(toKicked).teamInfoRow.empty());
    EXPECT_EQ(only<SCmd741>(toKicked).playerIdRow, std::vector<uint32_t>{mOtherId});

    // Leaving is the same without the id to the one who goes.
    mOther->answer(with<CCmd742>([&](CCmd742& r) {
        r.teamBattleId = kEveningBattle;
        r.teamId = team;
    }));
    // Discards the pushes of that second joining, so that the leader's next ones come from the
    // leaving alone.
    pushed(*mLeader);
    EXPECT_EQ(numbersOf(mOther->answer(with<CCmd743>([&](CCmd743& r) {
                  r.teamBattleId = kEveningBattle;
                  r.teamId = team;
              }))),
              (Numbers{-730, -733, -725, -743}));
    EXPECT_EQ(numbersOf(pushed(*mLeader)), (Numbers{-741, -733}));
}

TEST_F(TeamWarFlowTest, MadeUpPlayersJoinAWaitingTeamUntilItIsFullAndADissolvedTeamIsGoneForAll) {
    const uint32_t team = ownTeam(*mLeader);
    pushed(*mOther);
    // Three rounds for two free places: the leader and two joiners fill the team of three, so the
    // last round must add nobody.
    for (int joiner = 0; joiner < 3; ++joiner) {
        mServer.clock().advance(12);
        mServer.tick();
    }
    const Frames joined = pushed(*mLeader);
    // Each joiner brings a pair, -740 for the new member and -733 for the changed list of teams.
    EXPECT_EQ(numbersOf(joined), (Numbers{-740, -733, -740, -733})) << "two join a team of three, no more";
    const SCmd733 teams = teamsOf(*mOther, 4);
    const auto listed = std::ranges::find(teams.teamInfoRecommendRow, team, &teamInfo::teamId);
    ASSERT_NE(listed, teams.teamInfoRecommendRow.end());
    EXPECT_EQ(listed->memberNum, 3);

    // The other player does not lead this team, so he cannot dissolve it, and it must still be
    // there for the leader's request below.
    EXPECT_EQ(numbersOf(mOther->answer(with<CCmd732>([&](CCmd732& r) {
                  r.teamBattleId = kEveningBattle;
                  r.teamId = team;
              }))),
              Numbers{-1});
    const Frames dissolved = mLeader->answer(with<CCmd732>([&](CCmd732& r) {
        r.teamBattleId = kEveningBattle;
        r.teamId = team;
    }));
    EXPECT_EQ(numbersOf(dissolved), (Numbers{-734, -725, -732}));
    EXPECT_EQ(only<SCmd734>(pushed(*mOther)).teamIdRemoveRow, std::vector<uint32_t>{team});
}

TEST_F(TeamWarFlowTest, TheLeadersFightTellsTheReportToTheOthersThenTheTeamIsGoneAndAWinOpensTheNextDungeon) {
    const uint32_t team = ownTeam(*mLeader);
    mOther->answer(with<CCmd742>([&](CCmd742& r) {
        r.teamBattleId = kEveningBattle;
        r.teamId = team;
    }));
    // Discards the pushes of the joining, so that they do not come first in the answer to the
    // fight.
    pushed(*mLeader);
    const Frames fight = mLeader->answer(with<CCmd500>([&](CCmd500& r) {
        r.targetId = team;
        r.mapId = 0;
        r.type = 9;
    }));
    const fightReportInfo report = only<SCmd500>(fight);
    // The fight may go either way, so the test accepts both results and derives the expected
    // messages from the report. Only a win adds -120 and -260, the prize's silver and props, and
    // those come before the team is removed.
    const bool won = report.winnerGroup == 1;
    EXPECT_EQ(numbersOf(fight), won ? (Numbers{-120, -260, -734, -725, -500}) : (Numbers{-734, -725, -500}));
    const Frames toOther = pushed(*mOther);
    // The member is told of the report first, by -502, and then receives the same changes as the
    // leader.
    EXPECT_EQ(numbersOf(toOther), won ? (Numbers{-502, -120, -260, -734, -725}) : (Numbers{-502, -734, -725}));
    EXPECT_EQ(only<SCmd502>(toOther).fightReportId, report.fightReportId);
    // The member replays the leader's report, which carries his prize too.
    const Frames replay = mOther->answer(with<CCmd501>([&](CCmd501& r) { r.fightReportId = report.fightReportId; }));
    EXPECT_EQ(numbersOf(replay), Numbers{-500});
    if (won) {
        expectTheFirstDungeonsPrize(report, mLeaderId);
        // The temporary report lives until the call ends, which is long enough for the pointer
        // that the helper takes into it.
        expectTheFirstDungeonsPrize(only<SCmd500>(replay), mOtherId);
    } else {
        EXPECT_TRUE(report.fightPrize.empty());
    }
    const SCmd725 next = only<SCmd725>(toOther);
    // A win moves dungeon 4 from state 1 to 3 and the next dungeon from 0 to 4. After a defeat
    // both keep their states, so the fight can be tried again with a new team.
    EXPECT_EQ(next.teamFubenRow.at(0).fubenState, won ? 3 : 1);
    EXPECT_EQ(next.teamFubenRow.at(1).fubenState, won ? 4 : 0);
    // The id 0 means no team: the fight ends the team whether it was won or lost.
    EXPECT_EQ(next.teamFubenRow.at(0).teamId, 0u);
}

TEST_F(TeamWarFlowTest, AMadeUpLeaderFightsOnceAPlayerHasJoinedHisTeam) {
    const SCmd733 teams = teamsOf(*mOther, 4);
    // The second listed team is the one with room, as the first is full.
    const teamInfo open = teams.teamInfoRecommendRow.at(1);
    ASSERT_LT(open.memberNum, 3);
    mOther->answer(with<CCmd742>([&](CCmd742& r) {
        r.teamBattleId = kEveningBattle;
        r.teamId = open.teamId;
    }));
    // The fight is due ten seconds after the joining: nothing may come at nine, and one second
    // more must start it.
    mServer.clock().advance(9);
    mServer.tick();
    EXPECT_TRUE(pushed(*mOther).empty());
    mServer.clock().advance(1);
    mServer.tick();
    const Frames frames = pushed(*mOther);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().first, -502);
    const Numbers numbers = numbersOf(frames);
    // Only the first message and the last two are fixed, since a win puts its prize messages
    // between them.
    EXPECT_EQ(Numbers(numbers.end() - 2, numbers.end()), (Numbers{-734, -725}));
    // His own report of the fight carries his prize when the team won.
    const fightReportInfo report = only<SCmd500>(
        mOther->answer(with<CCmd501>([&](CCmd501& r) { r.fightReportId = only<SCmd502>(frames).fightReportId; })));
    const bool won = std::ranges::find(numbers, int16_t{-120}) != numbers.end();  // the prize's silver came
    // A prize in the report and silver in the pushes must go together, whichever way the fight
    // ended.
    EXPECT_EQ(prizeOf(report, mOtherId) != nullptr, won);
    if (won) expectTheFirstDungeonsPrize(report, mOtherId);
}

TEST_F(TeamWarFlowTest, TheShopsSellForTheirScoresAndAnswerWithThePropsAlone) {
    const Frames bought =
        mLeader->answer(with<CCmd721>([&](CCmd721& r) { r.teamShopId = 6; }));  // 100 of the 120 points for a chest
    // A purchase is answered by -260 alone; no -721 follows, so a client must not wait for one.
    EXPECT_EQ(numbersOf(bought), Numbers{-260});
    const SCmd260 props = only<SCmd260>(bought);
    ASSERT_EQ(props.playerPropRow.size(), 2u);
    EXPECT_EQ(props.playerPropRow[0].propId, 4019u);
    // 120 points less the chest's 100 leave 20, too few for a second chest. The score is an
    // ordinary prop, 4019, and is therefore missed with code 20 and its id.
    EXPECT_EQ(props.playerPropRow[0].propNum, 20u);
    EXPECT_EQ(props.playerPropRow[1].propId, 4016u);
    const Frames tooDear = mLeader->answer(with<CCmd721>([&](CCmd721& r) { r.teamShopId = 6; }));
    EXPECT_EQ(numbersOf(tooDear), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(tooDear).code, 20);
    EXPECT_EQ(only<SCmd1>(tooDear).id, 4019u);
    // The last points spent leave no stack.
    EXPECT_EQ(numbersOf(mLeader->answer(with<CCmd721>([&](CCmd721& r) { r.teamShopId = 1; }))), Numbers{-260});
    EXPECT_EQ(scoreOf("veteran1", 4019), 0u);

    // The alliance shop: 60 points buy the good of 50 and not the one of 80, and only in an alliance.
    const Frames tooFew = mLeader->answer(with<CCmd695>([&](CCmd695& r) { r.allianceShopId = 8; }));
    // The alliance's points are another prop, 4018, so what was spent in the first shop does not
    // touch them.
    EXPECT_EQ(only<SCmd1>(tooFew).id, 4018u);
    EXPECT_EQ(numbersOf(mLeader->answer(with<CCmd695>([&](CCmd695& r) { r.allianceShopId = 7; }))), Numbers{-260});
    // 60 points less 50 leave 10, which also shows that the refused good of 80 took nothing.
    EXPECT_EQ(scoreOf("veteran1", 4018), 10u);
    mServer.inspect([](World& world) { world.byName("veteran2")->role->role.allianceId = 0; });
    const Frames outside = mOther->answer(with<CCmd695>([&](CCmd695& r) { r.allianceShopId = 1; }));
    EXPECT_EQ(numbersOf(outside), Numbers{-1});
    // Code 0 and not 20: he is refused for having no alliance, not for a lack of points.
    EXPECT_EQ(only<SCmd1>(outside).code, 0);
}

}  // namespace
}  // namespace devserver
