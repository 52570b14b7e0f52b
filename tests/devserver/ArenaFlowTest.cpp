// What the arena asks of the stand-in server: the ladder and its first visit, a challenge's consequences, the
// evening's ranking prize and its claim, the ranking and the official-rank promotion.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// The remainder by a day cuts the time of day off: 1'800'000'000 leaves 28800, so that day begins
// at 1'799'971'200 and kMorning is 1'800'007'200.
constexpr int64_t kDay = 86400;
/// Ten in the morning, twelve hours before the ranking prize.
constexpr int64_t kMorning = 1'800'000'000 - 1'800'000'000 % kDay + 10 * 3600;
// Serves twice in fight(): as the key that finds the follow-up and as the type inside the outcome,
// and the two have to agree.
constexpr uint8_t kArenaFight = 2;

// googletest builds a new fixture for each test, so ranks, counters and prizes changed in one test
// don't reach the next.
class ArenaFlowTest : public test::FlowTest {
protected:
    // The tests' times hang on this start: twelve hours are left to the prize, and advancing by
    // exactly twelve reaches it.
    ArenaFlowTest() : FlowTest(kMorning) {}

    // Plays no fight. It hands the finished outcome straight to the handler registered for arena
    // fights, so the test decides who won, and returns the messages in the order they were
    // emitted. A missing handler is reported as a failure and gives an empty list instead of a
    // call through null.
    Frames fight(uint32_t target, bool won, std::string report) {
        Frames frames;
        Exchange exchange(world, clock, &account, collect(frames));
        const FightFollowUp* followUp = handlers.followUp(kArenaFight);
        if (!followUp) ADD_FAILURE() << "nothing follows an arena fight";
        if (followUp) (*followUp)(exchange, {kArenaFight, 0, target, won, std::move(report)});
        return frames;
    }
    // The returned function keeps a reference to frames, so the list has to outlive the Exchange
    // that emits into it; fight() declares the list first for that.
    static Exchange::Emit collect(Frames& frames) {
        return [&frames](int16_t number, std::string body) { frames.emplace_back(number, std::move(body)); };
    }
    // Keeps the order of the rows, so comparing the result checks their sequence as well as the
    // ranks.
    std::vector<uint32_t> ranksOf(const SCmd270& ladder) {
        std::vector<uint32_t> ranks;
        for (const playerArena& entry : ladder.playerArenaRow) ranks.push_back(entry.rank);
        return ranks;
    }
};

TEST_F(ArenaFlowTest, TheLadderOffersThreeRivalsWithThePlayerFourthAndTheTimeToThePrize) {
    // Taking counter 7 away makes the first visit create it. That is why -240 leads the first
    // answer and is absent from the second.
    std::erase_if(role().counters.playerCdNumRow, [](const playerCdNum& c) { return c.cdNumId == 7; });
    const Frames first = ask(CCmd270{});
    EXPECT_EQ(numbers(first), (Numbers{-240, -270, -281})) << "a role without the challenges' counter gets it";
    const SCmd270 ladder = only<SCmd270>(first);
    EXPECT_EQ(ranksOf(ladder), (std::vector<uint32_t>{9, 10, 11, 12}));
    EXPECT_EQ(ladder.playerArenaRow.back().playerId, account.playerId);
    EXPECT_EQ(only<SCmd281>(first).prizeRestTime, 12u * 3600);
    const SCmd240 counters = only<SCmd240>(first);
    // Looks for counter 7 with its limit of ten anywhere in the row, so other counters in the
    // message don't matter.
    EXPECT_TRUE(std::ranges::any_of(counters.playerCdNumRow,
                                    [](const playerCdNum& c) { return c.cdNumId == 7 && c.maxNum == 10; }));

    EXPECT_EQ(numbers(ask(CCmd270{})), (Numbers{-270, -281}));
    const Frames history = ask(CCmd271{});
    EXPECT_EQ(numbers(history), Numbers{-271});
    EXPECT_TRUE(only<SCmd271>(history).arenaRecordRow.empty());
}

TEST_F(ArenaFlowTest, AWonChallengeSwapsTheRanksAndEveryChallengeIsCountedAndListed) {
    ask(CCmd270{});
    // Further rivals are named by counting up from this id, as top + 1 and top + 2 below.
    const uint32_t top = kFirstRival;  // rank 9
    const uint32_t prestige = role().resources.playerPrestige;
    EXPECT_EQ(numbers(fight(top + 2, false, "R1")), (Numbers{-120, -240}));
    EXPECT_EQ(role().resources.playerPrestige, prestige + 5) << "a lost challenge's prize, as its report shows";
    EXPECT_EQ(ranksOf(only<SCmd270>(ask(CCmd270{}))), (std::vector<uint32_t>{9, 10, 11, 12})) << "a loss moves no one";
    // The win exchanges the two places: the player goes from 12 to 9 and the beaten rival from 9
    // to 12.
    fight(top, true, "R2");
    const SCmd270 after = only<SCmd270>(ask(CCmd270{}));
    // The player's row stays last even though 9 is now the best rank shown, so the rows are not
    // simply sorted by rank: the rivals come first, from 10 to 12, then the player.
    EXPECT_EQ(after.playerArenaRow.back().rank, 9u);
    EXPECT_EQ(after.playerArenaRow.back().playerId, account.playerId);
    EXPECT_EQ(after.playerArenaRow.front().rank, 10u) << "the beaten rival takes the player's old rank, 12, last";
    EXPECT_EQ(after.playerArenaRow[2].playerId, top);
    EXPECT_EQ(after.playerArenaRow[2].rank, 12u);

    const auto records = only<SCmd271>(ask(CCmd271{})).arenaRecordRow;
    // The newest fight comes first, so R2 is at 0 and the lost R1 at 1. The size is asserted
    // because both are indexed next.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fightReportId, "R2");
    EXPECT_EQ(records[0].fightResult, 1);
    EXPECT_EQ(records[0].recordType, 1);
    EXPECT_EQ(records[0].secondId, top);
    EXPECT_EQ(records[1].fightResult, 0);

    // Beyond the day's ten the challenge costs gold.
    for (playerCdNum& counter : role().counters.playerCdNumRow)
        if (counter.cdNumId == 7) counter.usedNum = 10;
    // Gold is read after the counter has been filled, so the difference of 20 belongs to this one
    // challenge. Its messages are the same as those of a free one.
    const uint32_t gold = role().resources.playerGold;
    EXPECT_EQ(numbers(fight(top + 1, false, "R3")), (Numbers{-120, -240}));
    EXPECT_EQ(role().resources.playerGold, gold - 20);
}

TEST_F(ArenaFlowTest, TheEveningPaysTheRanksPrizeWhichIsClaimedWithTheArenasBox) {
    ask(CCmd270{});
    // Lands exactly on the moment of the prize. It counts as paid at that second, so the countdown
    // below shows a whole day and not zero.
    clock.advance(12 * 3600);
    const Frames evening = ask(CCmd270{});
    EXPECT_EQ(numbers(evening), (Numbers{-450, -270, -281}));
    const auto waiting = only<SCmd450>(evening).playerRewardRow;
    ASSERT_FALSE(waiting.empty());
    const playerReward prize = waiting.back();
    // This 12 is the prize's id. The player's rank is 12 too, but any rank from 11 to 50 would
    // bring the same id.
    EXPECT_EQ(prize.rewardId, 12u) << "the prize of ranks 11 to 50";
    EXPECT_EQ(only<SCmd281>(evening).prizeRestTime, static_cast<uint32_t>(kDay));

    const uint64_t silver = role().resources.playerSilver;
    CCmd451 claim;
    claim.playerRewardId = prize.playerRewardId;
    const Frames claimed = ask(claim);
    // The answer, -451, is not the last message here: the reward box and the new countdown follow
    // it. For the gift below the box comes first and the answer last.
    EXPECT_EQ(numbers(claimed), (Numbers{-120, -450, -451, -600, -281}));
    EXPECT_EQ(only<SCmd451>(claimed).arenaRankId, 12);
    EXPECT_EQ(only<SCmd600>(claimed).type, 9);
    EXPECT_EQ(role().resources.playerSilver, silver + 2000);
    EXPECT_EQ(only<SCmd450>(claimed).playerRewardRow.size(), waiting.size() - 1);

    // The home screen's rewards are claimed as before.
    CCmd451 gift;
    // The arena's prize was the last in the list, so the first is another reward only while at
    // least two were waiting.
    gift.playerRewardId = waiting.front().playerRewardId;
    EXPECT_EQ(numbers(ask(gift)), (Numbers{-600, -120, -260, -450, -451}));
}

TEST_F(ArenaFlowTest, TheRankingListsTheLeadersThenThePlayersAround) {
    const SCmd380 ranking = only<SCmd380>(ask(CCmd380{}));
    // With the player at rank 12 the leaders and the players around him join without a gap, which
    // makes the ranks simply 1 to 12.
    ASSERT_EQ(ranking.playerRankArenaRow.size(), 12u);
    for (size_t i = 0; i < ranking.playerRankArenaRow.size(); ++i) EXPECT_EQ(ranking.playerRankArenaRow[i].rank, i + 1);
    EXPECT_EQ(ranking.playerRankArenaRow.back().roleName, role().role.roleName);
}

TEST_F(ArenaFlowTest, APromotionNeedsTheNextRanksLevelAndPrestigeAndKeepsThePrestige) {
    // The veteran holds rank 3 with prestige 900 at level 30: ranks 4 (500) and 5 (750) are in reach, 6 (1050) not.
    for (const uint8_t next : {4, 5}) {
        // Each request climbs one rank, so the order of the loop matters: 4 has to be reached
        // before 5 can be.
        const Frames promoted = ask(CCmd111{});
        EXPECT_EQ(numbers(promoted), (Numbers{-110, -111}));
        EXPECT_EQ(only<SCmd110>(promoted).honorId, next);
    }
    // Prestige is a threshold and not a price. Had rank 4 taken its 500, the remaining 400 would
    // have missed the 750 for rank 5.
    EXPECT_EQ(role().resources.playerPrestige, 900u);
    const Frames refused = ask(CCmd111{});
    EXPECT_EQ(numbers(refused), Numbers{-1});
    EXPECT_EQ(role().role.honorId, 5);
}

}  // namespace
}  // namespace devserver
