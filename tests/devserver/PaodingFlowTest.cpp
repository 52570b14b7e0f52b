// What robbing materials asks of the stand-in server: the players who hold a material, the same ones until the clock
// moves on, others for silver, the chance raised once for gold, and the rob as a fight whose win takes the material,
// each with its state before the reply and refused as a player would meet it.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

constexpr int64_t kNow = test::kFlowStart;
// The material most requests here ask for; 1200 and 5001 appear only as ones that are refused.
constexpr int16_t kStone = 3001;

// Requests go through `ask`, which returns the frames of the answer, while `role()` gives the live
// state, so a test can set up a shortage by assigning to it.
class PaodingFlowTest : public test::FlowTest {
protected:
    template <class R>
    static R about(int16_t propId) {
        R request;
        request.propId = propId;
        return request;
    }
    // A rob travels as an ordinary fight request: type 7 marks it, and `mapId` carries the
    // material instead of a map.
    static CCmd500 rob(uint32_t targetId, uint32_t propId = kStone) {
        CCmd500 request;
        request.type = 7;
        request.mapId = propId;
        request.targetId = targetId;
        return request;
    }
    // Returns a copy of the row with id 31, which counts the day's robs, so writing to the result
    // changes nothing. Tests that reset or exhaust the count loop over the rows themselves.
    // Without such a row the result is all zeros.
    playerCdNum robs() {
        for (const playerCdNum& row : role().counters.playerCdNumRow) {
            if (row.cdNumId == 31) return row;
        }
        return {};
    }
    // The order of the answer is kept, so comparing two results checks the order of the players as
    // well as who they are.
    std::vector<uint32_t> ids(const Frames& frames) {
        std::vector<uint32_t> out;
        for (const playerRecommend& target : only<SCmd620>(frames).playerRecommendRow) out.push_back(target.playerId);
        return out;
    }
};

TEST_F(PaodingFlowTest, TheHoldersStayUntilTheClockMovesOnAndOthersCostSilver) {
    const Frames first = ask(about<CCmd620>(kStone));
    ASSERT_EQ(numbers(first), (Numbers{-620}));
    const std::vector<uint32_t> holders = ids(first);
    ASSERT_EQ(holders.size(), 3u);
    for (const playerRecommend& target : only<SCmd620>(first).playerRecommendRow) {
        EXPECT_FALSE(target.roleName.empty());
        EXPECT_GT(target.power, 0u);
        EXPECT_GE(target.robRate, 10);
    }
    // 599 seconds is the last moment of the list and one more makes 600. Asking at 599 doesn't
    // prolong it, or the next request would still show the same players.
    clock.advance(599);
    EXPECT_EQ(ids(ask(about<CCmd620>(kStone))), holders) << "the same players within ten minutes";
    clock.advance(1);
    const std::vector<uint32_t> later = ids(ask(about<CCmd620>(kStone)));
    EXPECT_NE(later, holders) << "others hold it once the list has run out";

    const uint64_t silver = role().resources.playerSilver;
    const Frames others = ask(about<CCmd622>(kStone));
    // The new list and the reduced silver both come before the reply.
    ASSERT_EQ(numbers(others), (Numbers{-620, -120, -622}));
    EXPECT_NE(ids(others), later);
    EXPECT_EQ(role().resources.playerSilver, silver - 2000);
    EXPECT_EQ(only<SCmd120>(others).playerSilver, silver - 2000);

    // One silver short of the price of 2000, which tests the exact limit.
    role().resources.playerSilver = 1999;
    const Frames poor = ask(about<CCmd622>(kStone));
    ASSERT_EQ(numbers(poor), (Numbers{-1}));
    EXPECT_EQ(only<SCmd1>(poor).code, int16_t(Lack::Silver));
    // Showing holders costs nothing, so the low silver set above plays no part in this refusal.
    EXPECT_EQ(numbers(ask(about<CCmd620>(1200))), (Numbers{-1})) << "peach blossoms are not robbed";
}

TEST_F(PaodingFlowTest, TheChanceIsRaisedOnceForGold) {
    const Frames shown = ask(about<CCmd620>(kStone));
    const uint8_t before = only<SCmd620>(shown).playerRecommendRow[0].robRate;
    const uint32_t gold = role().resources.playerGold;
    const Frames raised = ask(CCmd621{});
    ASSERT_EQ(numbers(raised), (Numbers{-120, -621}));
    EXPECT_EQ(only<SCmd621>(raised).robRateAdd, 10);
    EXPECT_EQ(role().resources.playerGold, gold - 10);
    const Frames again = ask(about<CCmd620>(kStone));
    EXPECT_EQ(only<SCmd620>(again).useGoldFlag, 1);
    // The raise stops at 100: a rate of 60 becomes 70, and 95 becomes 100 rather than 105. The
    // clock hasn't moved, so row 0 is still the same player.
    EXPECT_EQ(only<SCmd620>(again).playerRecommendRow[0].robRate, std::min(100, before + 10));
    EXPECT_EQ(numbers(ask(CCmd621{})), (Numbers{-1})) << "only once";

    // Clearing the rob state forgets the raise already bought. Otherwise the next refusal would be
    // for raising twice and not for the missing gold.
    role().rob = {};
    ask(about<CCmd620>(kStone));
    role().resources.playerGold = 9;
    const Frames poor = ask(CCmd621{});
    ASSERT_EQ(numbers(poor), (Numbers{-1}));
    EXPECT_EQ(only<SCmd1>(poor).code, int16_t(Lack::Gold));
}

TEST_F(PaodingFlowTest, ARobIsAFightThatUsesARobAndAWinMayTakeTheMaterial) {
    const Frames shown = ask(about<CCmd620>(kStone));
    const auto& targets = only<SCmd620>(shown).playerRecommendRow;
    // The weakest of the three, whom the veteran beats.
    const playerRecommend weakest =
        *std::ranges::min_element(targets, {}, [](const playerRecommend& target) { return target.power; });
    // The count and the stock are noted before the fight, because `ask` changes the live role.
    const uint16_t used = robs().usedNum;
    const uint32_t stones = held(kStone);
    const Frames fought = ask(rob(weakest.playerId));
    // The material frame comes whether or not anything was taken; after a rob without a prize its
    // list is empty, as the `else` branch checks.
    ASSERT_EQ(numbers(fought), (Numbers{-260, -240, -500}));
    const SCmd500 report = only<SCmd500>(fought);
    EXPECT_EQ(report.fightType, 7);
    EXPECT_EQ(robs().usedNum, used + 1);
    EXPECT_EQ(report.fighterRow.back().name, weakest.roleName) << "fought against the player offered";
    // A win doesn't have to bring the material, so the expected stock follows from the report.
    // Holding 5 and winning 2 must give 7 in both the role and the frame.
    if (report.winnerGroup == 1 && !report.fightPrize.empty()) {
        const uint32_t count = report.fightPrize[0].prizeInfo.propInfoRow.at(0).propNum;
        EXPECT_EQ(held(kStone), stones + count);
        EXPECT_EQ(only<SCmd260>(fought).playerPropRow.at(0).propNum, stones + count);
    } else {
        EXPECT_EQ(held(kStone), stones);
        EXPECT_TRUE(only<SCmd260>(fought).playerPropRow.empty());
    }

    // Refused: a player not offered, another material, and a day's robs used up.
    EXPECT_EQ(numbers(ask(rob(12345))), (Numbers{-1}));
    // The player is one of those offered but for another material, so the list has to match in
    // both.
    EXPECT_EQ(numbers(ask(rob(weakest.playerId, 5001))), (Numbers{-1}));
    // Marking every rob as used leaves the player and the material valid, so only the count can
    // refuse the next one.
    for (playerCdNum& row : role().counters.playerCdNumRow) {
        if (row.cdNumId == 31) row.usedNum = row.maxNum;
    }
    const Frames spent = ask(rob(weakest.playerId));
    ASSERT_EQ(numbers(spent), (Numbers{-1}));
    EXPECT_EQ(only<SCmd1>(spent).code, int16_t(Lack::Times));
}

// Twelve rounds of three holders give up to 36 fights, enough to see wins, losses and taken
// material without fixing the outcome of any single one.
TEST_F(PaodingFlowTest, ManyRobsWinAndLoseAndOnlyAWinTakesTheMaterial) {
    ask(about<CCmd620>(kStone));
    int won = 0, lost = 0, took = 0;
    for (int round = 0; round < 12; ++round) {
        // The day's robs are given back each round; otherwise the limit would end the series early
        // with refusals in place of reports.
        for (playerCdNum& row : role().counters.playerCdNumRow) {
            if (row.cdNumId == 31) row.usedNum = 0;
        }
        const Frames others = ask(about<CCmd622>(kStone));
        // All three holders are robbed from one list, so a fight must not use the list up.
        for (const playerRecommend& target : only<SCmd620>(others).playerRecommendRow) {
            const SCmd500 report = only<SCmd500>(ask(rob(target.playerId)));
            (report.winnerGroup == 1 ? won : lost) += 1;
            if (!report.fightPrize.empty()) {
                // Checked in one direction only: a prize requires a win, while a win without a
                // prize is allowed.
                EXPECT_EQ(report.winnerGroup, 1);
                ++took;
            }
        }
        // Gives back what the new list cost, so that silver doesn't run out over the rounds.
        role().resources.playerSilver += 2000;
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0) << "the strongest holders beat the veteran";
    EXPECT_GT(took, 0);
}

}  // namespace
}  // namespace devserver
