// What the escort asks of the stand-in server: the road with the made-up players' caravans, starting the own caravan
// with and without a guard and what it pushes before its answer, encouraging it, bringing it in, its arrival on the
// clock, and robbing another's.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// Sends escort requests through ask(), which calls a feature's handler directly and returns the
// frames it sent, in order. The tests compare those frames with the state left behind in world and
// role(). Time stands at kNow until tickAt moves the clock and runs the timed events, so arrivals
// can be placed to the second. Robbing is tested without ask(): its rules lie in a check and a
// follow-up, looked up by fight type and called here by hand with a made-up fight result.
constexpr int64_t kNow = test::kFlowStart;

class EscortFlowTest : public test::FlowTest {
protected:
    static CCmd331 start(uint8_t kind, uint32_t guard = 0) {
        CCmd331 request;
        request.biaoId = kind;
        request.playerIdGuard = guard;
        return request;
    }
    // Scans the counter rows of the role for one id. A missing row reads as 0, the same as an
    // unused counter.
    uint16_t used(uint8_t counter) {
        for (const playerCdNum& row : role().counters.playerCdNumRow)
            if (row.cdNumId == counter) return row.usedNum;
        return 0;
    }
    /// What the clock's events do at `at`.
    void tickAt(int64_t at) {
        // The clock is moved as well as the tick's own time, so an event sees the same moment
        // whichever of the two it reads. The null stands where the other clients would be, so
        // these ticks have nobody else to push to.
        clock.set(at);
        Tick tick(world, at, nullptr);
        for (const TimedEvent& event : handlers.timed()) event(tick);
    }
};

TEST_F(EscortFlowTest, TheRoadHoldsTheMadeUpPlayersCaravansAlreadyOnTheirWay) {
    const SCmd330 road = only<SCmd330>(ask(CCmd330{}));
    // Fatal, so the loop below never runs over a road with the wrong number of caravans.
    ASSERT_EQ(road.playerBiaoQueueRow.size(), world.rivals().size());
    for (const playerBiaoQueue& entry : road.playerBiaoQueueRow) {
        EXPECT_EQ(entry.showFlag, 1);
        EXPECT_LT(entry.startTime, kNow) << "set out before anyone looked";
        EXPECT_GT(entry.arriveTime, kNow);
        // The two amounts are silver and then yueli, the order in which the rob test sees them
        // paid out.
        EXPECT_EQ(entry.resourceNums.size(), 2u);
    }
}

TEST_F(EscortFlowTest, StartingPushesTheCaravanCountersAndPurseBeforeItsAnswer) {
    // Purse and counter are read before the request, since the handler changes the same role
    // object in place.
    const uint64_t silver = role().resources.playerSilver;
    const uint16_t before = used(2);
    const Frames frames = ask(start(2));
    // The order matters: a client has the new caravan, counter and purse by the time -331 tells it
    // that the start succeeded.
    ASSERT_EQ(numbers(frames), (Numbers{-330, -240, -120, -331}));
    const playerBiaoQueue own = only<SCmd330>(frames).playerBiaoQueueRow.at(0);
    EXPECT_EQ(own.playerId, account.playerId);
    // A caravan of kind 2 is 900 seconds on the road; kind 1 takes 600, as the clock test shows.
    EXPECT_EQ(own.arriveTime, kNow + 900);
    EXPECT_EQ(own.guardPlayerId, 0u);
    EXPECT_EQ(used(2), before + 1);
    // Kind 2 asks 14 % of a base that grows with the level. At level 33 that is (1000 + 1650) * 14
    // / 100 = 371. Multiplying before dividing matters, as 14 / 100 alone is 0 in whole numbers.
    const uint32_t deposit = (1000 + 50u * role().role.roleLevel) * 14 / 100;
    EXPECT_EQ(role().resources.playerSilver, silver - deposit);
    EXPECT_EQ(only<SCmd1>(ask(start(1))).content, "你的镖车还在路上") << "one caravan at a time";
}

TEST_F(EscortFlowTest, RefusalsAsAPlayerMeetsThem) {
    EXPECT_EQ(only<SCmd1>(ask(start(9))).code, 0) << "no such kind";
    const SCmd336 offers = only<SCmd336>(ask(CCmd336{}));
    ASSERT_EQ(offers.inviteGuardRow.size(), 3u);
    const inviteGuard& tired = offers.inviteGuardRow[1];
    // The second offer has to be a guard without trips left, or the refusal below would test
    // something else.
    ASSERT_EQ(tired.remainNum, 0u);
    EXPECT_EQ(only<SCmd1>(ask(start(1, tired.playerId))).content, "这位护卫今日已无护镖次数");
    EXPECT_EQ(only<SCmd1>(ask(start(1, 4242))).code, 0) << "nobody offers to guard";
    // With the gold gone, the first guard can no longer be paid. The start without a guard,
    // further down, needs no gold and so reaches the silver check.
    role().resources.playerGold = 0;
    EXPECT_EQ(only<SCmd1>(ask(start(1, offers.inviteGuardRow[0].playerId))).code, 1) << "the guard's fee in gold";
    role().resources.playerSilver = 0;
    EXPECT_EQ(only<SCmd1>(ask(start(1))).code, 4) << "the deposit in silver";
    // The silver is given back so that the next refusal comes from the spent counter and not from
    // the deposit.
    role().resources.playerSilver = 100000;
    // Taken by reference, because the row itself has to be raised to its maximum.
    for (playerCdNum& row : role().counters.playerCdNumRow)
        if (row.cdNumId == 2) row.usedNum = row.maxNum;
    EXPECT_EQ(only<SCmd1>(ask(start(1))).code, 9) << "the day's escorts are used";
    // None of the starts above put a caravan on the road, so encouraging and finishing have
    // nothing to work on.
    EXPECT_EQ(only<SCmd1>(ask(CCmd332{})).content, "没有在路上的镖车");
    EXPECT_EQ(only<SCmd1>(ask(CCmd333{})).content, "没有在路上的镖车");
}

TEST_F(EscortFlowTest, AHiredGuardIsPaidAndRidesWithTheCaravan) {
    const inviteGuard guard = only<SCmd336>(ask(CCmd336{})).inviteGuardRow.at(0);
    const uint32_t gold = role().resources.playerGold;
    // The first 330 frame is the push sent before the answer, and its first row is the caravan
    // just started.
    const playerBiaoQueue own = only<SCmd330>(ask(start(1, guard.playerId))).playerBiaoQueueRow.at(0);
    EXPECT_EQ(own.guardPlayerId, guard.playerId);
    EXPECT_EQ(own.guardRoleName, guard.roleName);
    EXPECT_EQ(own.guardRank, guard.rank);
    // The offer's player id is also that of a made-up player, whose record supplies the level
    // shown for the guard.
    EXPECT_EQ(own.guardRoleLevel, world.rival(guard.playerId)->roleLevel);
    EXPECT_EQ(role().resources.playerGold, gold - guard.goldNeed);
}

TEST_F(EscortFlowTest, EncouragingStopsAtTheCapAndFinishingPaysWhatItCarriesWithTheBonus) {
    ask(start(1));
    // Counts from 1 because the push after the i-th request already carries i.
    for (int i = 1; i <= 10; ++i) {
        const Frames frames = ask(CCmd332{});
        ASSERT_EQ(numbers(frames), (Numbers{-330, -240, -120, -332})) << i;
        EXPECT_EQ(only<SCmd330>(frames).playerBiaoQueueRow.at(0).encourage, i);
    }
    EXPECT_EQ(only<SCmd1>(ask(CCmd332{})).content, "鼓舞已达上限");
    // A copy, not a reference: finishing removes the map entry, and the amounts are still needed
    // afterwards.
    const playerBiaoQueue own = world.caravans().at(account.playerId);
    const uint64_t silver = role().resources.playerSilver;
    const Frames frames = ask(CCmd333{});
    ASSERT_EQ(numbers(frames), (Numbers{-330, -240, -120, -333}));
    EXPECT_EQ(only<SCmd330>(frames).playerBiaoQueueRow.at(0).arriveTime, 0u) << "the caravan leaves the road";
    // Ten encouragements are worth 10 %. A caravan carrying 1005 silver pays 1005 * 110 / 100 =
    // 1105, the fraction being dropped.
    EXPECT_EQ(role().resources.playerSilver, silver + own.resourceNums[0] * 110 / 100);
    EXPECT_FALSE(world.caravans().contains(account.playerId));
}

TEST_F(EscortFlowTest, OnTheClockTheOwnCaravanPaysAndTheMadeUpPlayersSetOutAgain) {
    // The road is asked for before the first made-up player's caravan is looked up with at(),
    // which throws if there is no entry.
    ask(CCmd330{});
    ask(start(1));
    const playerBiaoQueue own = world.caravans().at(account.playerId);
    const uint32_t firstRival = world.rivals().front().playerId;
    // Noted before any tick, because the entry is replaced or rewritten once that player sets out
    // again.
    const uint32_t rivalArrives = world.caravans().at(firstRival).arriveTime;
    const uint64_t silver = role().resources.playerSilver;
    // One second short of the 600 that kind 1 takes: the caravan must still be there.
    tickAt(kNow + 599);
    EXPECT_TRUE(world.caravans().contains(account.playerId));
    // The later of the two arrivals, so that a single tick finds both caravans due. The template
    // argument is needed because the two values differ in type.
    tickAt(std::max<int64_t>(kNow + 600, rivalArrives));
    EXPECT_FALSE(world.caravans().contains(account.playerId));
    EXPECT_EQ(role().resources.playerSilver, silver + own.resourceNums[0]);
    ASSERT_TRUE(world.caravans().contains(firstRival)) << "a made-up player is never off the road for long";
    EXPECT_GT(world.caravans().at(firstRival).arriveTime, rivalArrives);
}

TEST_F(EscortFlowTest, AWonRobTakesWhatTheCaravanCarriesBeyondTheKeptShareAndCountsIt) {
    const SCmd330 road = only<SCmd330>(ask(CCmd330{}));
    const uint32_t target = road.playerBiaoQueueRow.at(0).playerId;
    // Both are looked up by fight type 3. The check decides whether the rob may start, and the
    // follow-up applies its result.
    const FightCheck* check = handlers.fightCheck(3);
    const FightFollowUp* after = handlers.followUp(3);
    ASSERT_TRUE(check && after);
    Frames frames;
    // The exchange keeps a callback that refers to frames, so frames is declared first and
    // outlives it.
    Exchange exchange(world, clock, &account,
                      [&frames](int16_t number, std::string body) { frames.emplace_back(number, std::move(body)); });
    EXPECT_FALSE((*check)(exchange, 0, 4242)) << "no caravan of that player on the road";
    EXPECT_FALSE((*check)(exchange, 0, account.playerId));
    ASSERT_TRUE((*check)(exchange, 0, target));
    // Drops what the checks sent, so the comparison below sees the follow-up's frames alone.
    frames.clear();
    // A reference into the world: the values set here are what the follow-up works on, and its
    // changes show through the same name.
    playerBiaoQueue& caravan = world.caravans().at(target);
    caravan.biaoId = 1;  // keeps 60 % of its basic amounts
    caravan.resourceNums = {10000, 1000};
    caravan.basicPrizes = {10000, 1000};
    caravan.guardPlayerId = 0;
    caravan.roleLevel = role().role.roleLevel;  // the same level: 20 %
    const uint64_t silver = role().resources.playerSilver;
    const uint32_t yueli = role().resources.playerYueli;
    const uint16_t before = used(3);
    (*after)(exchange, {3, 0, target, true, "r", 0});
    ASSERT_EQ(numbers(frames), (Numbers{-240, -120, -330}));
    EXPECT_EQ(used(3), before + 1);
    // 20 % of 10000 silver is 2000, which leaves 8000 and stays above the 6000 kept. The yueli
    // goes the same way: 200 of 1000, leaving 800.
    EXPECT_EQ(role().resources.playerSilver - silver, 2000u);
    EXPECT_EQ(role().resources.playerYueli - yueli, 200u);
    EXPECT_EQ(caravan.resourceNums, (std::vector<uint32_t>{8000, 800}));
    // A further 20 % would cut below the kept share, even reckoned from the 7000 left (1400,
    // leaving 5600). The loss therefore stops at 1000 silver and 100 yueli.
    caravan.resourceNums = {7000, 700};  // little beyond the 6000 and 600 kept
    (*after)(exchange, {3, 0, target, true, "r", 0});
    EXPECT_EQ(caravan.resourceNums, (std::vector<uint32_t>{6000, 600})) << "never below what the owner keeps";
    // The boolean in the braces is the outcome, and false stands for a lost rob. Its single frame
    // shows that neither purse nor road is pushed.
    frames.clear();
    (*after)(exchange, {3, 0, target, false, "r", 0});
    EXPECT_EQ(numbers(frames), (Numbers{-240})) << "a lost rob takes nothing but counts";
    // With the counter at its maximum the check refuses a target it accepted before, with the same
    // code 9 as a start without escorts left.
    for (playerCdNum& row : role().counters.playerCdNumRow)
        if (row.cdNumId == 3) row.usedNum = row.maxNum;
    frames.clear();
    EXPECT_FALSE((*check)(exchange, 0, target));
    EXPECT_EQ(only<SCmd1>(frames).code, 9);
}

}  // namespace
}  // namespace devserver
