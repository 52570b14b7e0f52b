// What the activity hall asks of the stand-in server: the running activities, and the login prizes, one a day.
#include <set>

#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Activities.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

constexpr int64_t kDay = 86400;
// The modulo drops the part of the day already gone: 1,800,000,000 less its remainder of 28,800 is
// a midnight in UTC, and two hours more give 1,799,978,400. That is ten in the morning in the
// server's zone, so a test can move the clock by some hours and know on which side of midnight it
// lands.
constexpr int64_t kMorning = 1'800'000'000 - 1'800'000'000 % kDay + 2 * 3600;

// gtest builds a new fixture for each test, so every test begins again at kMorning. The tests send
// a request with ask, then check the order of the answering messages with numbers and the contents
// of one of them with only. A refused request is answered by -1 alone, and its SCmd1 carries the
// reason as a code.
class ActivityFlowTest : public test::FlowTest {
protected:
    ActivityFlowTest() : FlowTest(kMorning) {}

    /// The steps of a 411 as (step, state) pairs.
    static std::vector<std::pair<int, int>> steps(const Frames& frames) {
        // In the pairs the tests compare, state 1 is a step that can be claimed and state 2 one
        // that has been.
        std::vector<std::pair<int, int>> out;
        for (const activityPrize& step : only<SCmd411>(frames).activityPrizeRow)
            out.emplace_back(step.prizeId, step.prizeState);
        return out;
    }
    using Steps = std::vector<std::pair<int, int>>;
    // The same request opens each kind of activity, but the answer's type depends on the id: 411
    // for the prize steps of 101 and 107, 412 for the sales 105 and 110, 413 for 102, 417 for 106,
    // 427 for 108 and 428 for 109.
    static CCmd411 show(uint16_t id) {
        return test::with<CCmd411>([id](CCmd411& r) { r.activityId = id; });
    }
    // The second argument means a step for the login days and opening gifts, but the worship test
    // passes the id of the worshipped prop.
    static CCmd418 claim(uint16_t id, uint32_t step) {
        return test::with<CCmd418>([id, step](CCmd418& r) {
            r.activityId = id;
            r.id = step;
        });
    }
};

TEST_F(ActivityFlowTest, TheListHoldsTheHallsActivitiesWithTheTimeLeftOfTheLimitedOnes) {
    const SCmd410 list = only<SCmd410>(ask(CCmd410{}));
    std::vector<uint16_t> ids;
    for (const playerActivity& entry : list.playerActivityRow) ids.push_back(entry.activityId);
    EXPECT_EQ(ids.front(), 101);
    EXPECT_EQ(ids.back(), 118);
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(list.playerActivityRow.front().timeRest, 7u * kDay);
    EXPECT_EQ(list.playerActivityRow.front().badgeCount, 1u) << "the first day waits";
    clock.advance(kDay);
    const SCmd410 later = only<SCmd410>(ask(CCmd410{}));
    EXPECT_EQ(later.playerActivityRow.front().timeRest, 6u * kDay);
    // The badge counts prizes still waiting, so the unclaimed first day stays in it beside the
    // second.
    EXPECT_EQ(later.playerActivityRow.front().badgeCount, 2u);
}

TEST_F(ActivityFlowTest, ALoginDayIsClaimedOnceAndTheNextOpensOnTheNextServerDay) {
    EXPECT_EQ(steps(ask(show(101))), (Steps{{1, 1}}));
    // Read before the claim, because the prize is checked as a difference of 5000 and not as a
    // fixed balance.
    const uint32_t silver = static_cast<uint32_t>(account.role->resources.playerSilver);
    const Frames claimed = ask(claim(101, 1));
    EXPECT_EQ(numbers(claimed), (Numbers{-600, -120, -410, -411, -418}));
    EXPECT_EQ(only<SCmd410>(claimed).playerActivityRow.front().badgeCount, 0u) << "nothing waits now";
    EXPECT_EQ(account.role->resources.playerSilver, silver + 5000u);
    EXPECT_EQ(steps(claimed), (Steps{{1, 2}}));
    // Twice, or a day not reached: refused.
    EXPECT_EQ(numbers(ask(claim(101, 1))), Numbers{-1});
    EXPECT_EQ(numbers(ask(claim(101, 2))), Numbers{-1});
    // Ten in the morning plus 22 hours is eight the next morning. Less than 24 hours have passed,
    // so this holds the server to calendar days and not to a full day since the last claim.
    clock.advance(22 * 3600);  // past midnight
    EXPECT_EQ(steps(ask(show(101))), (Steps{{1, 2}, {2, 1}}));
    const Frames second = ask(claim(101, 2));
    // The second day's answer has a -260 that the first day's lacks, so the messages sent depend
    // on what the prize holds.
    EXPECT_EQ(numbers(second), (Numbers{-600, -120, -260, -410, -411, -418}));
}

TEST_F(ActivityFlowTest, TheOpeningGiftsAreClaimedLikeLoginDaysWithTheListBeforeTheSteps) {
    // Both steps are open on the first day, and the second is claimed first below: the steps need
    // no order, and step 1 stays open.
    EXPECT_EQ(steps(ask(show(107))), (Steps{{1, 1}, {2, 1}}));
    const Frames claimed = ask(claim(107, 2));
    EXPECT_EQ(numbers(claimed), (Numbers{-600, -120, -410, -411, -418}));
    EXPECT_EQ(steps(claimed), (Steps{{1, 1}, {2, 2}}));
    EXPECT_EQ(numbers(ask(claim(107, 2))), Numbers{-1});
    EXPECT_EQ(numbers(ask(claim(107, 3))), Numbers{-1});
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST_F(ActivityFlowTest, AFlashSaleExchangeTakesWhatItNeedsUpToItsLimit) {
    EXPECT_TRUE(only<SCmd412>(ask(show(105))).activityExchangeRow.empty());
    auto sale = [](uint16_t activity, uint16_t id) {
        return test::with<CCmd420>([=](CCmd420& r) {
            r.activityId = activity;
            r.id = id;
        });
    };
    // A reference to the live role: what the test writes here is what the server charges in the
    // next request.
    Role& role = *account.role;
    // Each exchange of sale 1 costs 5000, so 12000 pays for two and leaves 2000, too little for a
    // third.
    role.resources.playerSilver = 12000;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(numbers(ask(sale(105, 1))), (Numbers{-120, -260, -412, -420}));
    EXPECT_EQ(role.resources.playerSilver, 2000u);
    const Frames third = ask(sale(105, 1));
    EXPECT_EQ(numbers(third), Numbers{-1}) << "too little silver";
    EXPECT_EQ(only<SCmd1>(third).code, 4);
    // Buns: the veteran holds five of its own and four from the exchanges; three go for a peach blossom.
    const Frames buns = ask(sale(105, 2));
    EXPECT_EQ(numbers(buns), (Numbers{-120, -260, -412, -420}));
    // Silver and gold are filled up first so that the fourth exchange of sale 3 meets its limit
    // and not an empty purse. The three answers in the loop go unchecked here; the count {3, 3}
    // below confirms them.
    role.resources.playerGold = 1000;
    role.resources.playerSilver = 10000;
    for (int i = 0; i < 3; ++i) ask(sale(105, 3));
    EXPECT_EQ(numbers(ask(sale(105, 3))), Numbers{-1}) << "three times at most";
    EXPECT_EQ(numbers(ask(sale(105, 9))), Numbers{-1});
    std::vector<std::pair<int, int>> made;
    for (const activityExchange& e : only<SCmd412>(ask(show(105))).activityExchangeRow)
        made.emplace_back(e.exchangeId, e.exchangeNum);
    // Refused attempts are not counted: sale 1 was asked for three times and stands at 2, sale 3
    // four times and stands at 3.
    EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 3}}));
    EXPECT_TRUE(only<SCmd412>(ask(show(110))).activityExchangeRow.empty()) << "each sale counts its own";
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST_F(ActivityFlowTest, TheFundWheelSpinsEightTimesADayCollectsWordsAndExchangesThem) {
    const Frames shown = ask(show(102));
    EXPECT_EQ(numbers(shown), (Numbers{-240, -413})) << "the day's spins, then the pool";
    EXPECT_EQ(only<SCmd413>(shown).pool, 2'540'000u);
    Role& role = *account.role;
    role.resources.playerSilver = 100000;
    role.resources.playerGold = 1000;
    for (int spin = 1; spin <= 8; ++spin) {
        const Frames frames = ask(CCmd419{});
        ASSERT_EQ(numbers(frames), (Numbers{-120, -240, -260, -419})) << spin;
        const uint16_t won = only<SCmd419>(frames).propId;
        EXPECT_GE(won, 4008);
        EXPECT_LE(won, 4015);
    }
    // The eight prices are four in silver, 14000 together, and four in gold, 300 together, which
    // leaves 86000 silver and 700 gold. Only the totals are checked, not which spin cost which.
    EXPECT_EQ(role.resources.playerSilver, 100000u - 1000 * (2 + 3 + 4 + 5));
    EXPECT_EQ(role.resources.playerGold, 1000u - 10 * (6 + 7 + 8 + 9));
    const Frames ninth = ask(CCmd419{});
    EXPECT_EQ(only<SCmd1>(ninth).code, 9) << "the day's spins are used";

    // Words enough for the first exchange only.
    role.props.playerPropRow.clear();
    for (uint16_t word = 3000; word < 3004; ++word) role.props.playerPropRow.push_back({word, word, 2});
    auto option = [](uint16_t id) {
        return test::with<CCmd420>([id](CCmd420& r) {
            r.activityId = 102;
            r.id = id;
        });
    };
    // Asked before the first exchange, while the words are still there, so the refusal is about
    // option 2 wanting more than these.
    EXPECT_EQ(only<SCmd1>(ask(option(2))).code, 20);
    EXPECT_EQ(numbers(ask(option(1))), (Numbers{-120, -260, -420}));
    EXPECT_EQ(numbers(ask(option(1))), Numbers{-1}) << "the words were taken";
    const SCmd433 notices = only<SCmd433>(ask(CCmd433{}));
    // Nine matches the eight spins and the one exchange that was paid, the exchange being last.
    // The assertion must stop the test on a wrong size, since back() needs a row that isn't empty.
    ASSERT_EQ(notices.noticeTplRow.size(), 9u);
    EXPECT_EQ(notices.noticeTplRow.back().noticeTplId, 302);
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST_F(ActivityFlowTest, StoneTurnsToGoldThreeTimesADay) {
    EXPECT_EQ(only<SCmd417>(ask(show(106))).frequency, 0);
    Role& role = *account.role;
    // Enough for all three turns even with the worst luck: 100 - 10 + 5 is 95, then 95 - 20 + 10
    // is 85, which still covers the 50 of the third.
    role.resources.playerGold = 100;
    for (int turn = 1; turn <= 3; ++turn) {
        const uint32_t before = role.resources.playerGold;
        const Frames frames = ask(CCmd422{});
        ASSERT_EQ(numbers(frames), (Numbers{-120, -417, -422})) << turn;
        EXPECT_EQ(only<SCmd417>(frames).frequency, turn);
        const uint32_t won = only<SCmd422>(frames).gold;
        const uint32_t cost = turn == 1 ? 10 : turn == 2 ? 20 : 50;
        EXPECT_EQ(role.resources.playerGold, before - cost + won);
        // The win is random, so only its range is checked: 5 to 40 for the first turn, 10 to 80
        // for the second and 25 to 200 for the third.
        EXPECT_GE(won, cost / 2);
        EXPECT_LE(won, cost * 4);
    }
    EXPECT_EQ(only<SCmd1>(ask(CCmd422{})).code, 9);
    clock.advance(kDay);
    EXPECT_EQ(only<SCmd417>(ask(show(106))).frequency, 0) << "a new day";
    // The new day has given the turns back, so 5 gold against a first price of 10 is refused with
    // code 1 for gold, not code 9 for the day's limit.
    role.resources.playerGold = 5;
    EXPECT_EQ(only<SCmd1>(ask(CCmd422{})).code, 1) << "too little gold";
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST_F(ActivityFlowTest, TheBaguaDrawsOnceADayUntilEveryPrizeIsDrawn) {
    EXPECT_TRUE(only<SCmd427>(ask(show(108))).yaoJiangPrizeRow.empty());
    std::set<int> won;
    for (int day = 1; day <= 8; ++day) {
        const Frames frames = ask(CCmd426{});
        ASSERT_EQ(numbers(frames).back(), -427) << day;
        // Only the last two messages are fixed here; those before them are left open.
        EXPECT_EQ(numbers(frames)[numbers(frames).size() - 2], -426);
        won.insert(only<SCmd426>(frames).prizeId);
        EXPECT_EQ(only<SCmd427>(frames).yaoJiangPrizeRow.size(), size_t(day));
        EXPECT_EQ(numbers(ask(CCmd426{})), Numbers{-1}) << "once a day";
        // Moved after the second attempt, which has to fall on the same day as the draw. It also
        // runs after the eighth draw, so the refusal below comes on a fresh day and can only mean
        // that no prize is left.
        clock.advance(kDay);
    }
    // A set drops repeats, so eight draws fill it with 1 to 8 only if no prize came twice.
    EXPECT_EQ(won, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(numbers(ask(CCmd426{})), Numbers{-1}) << "all drawn";
    // The first draw was at ten in the morning of 15 January 2027 in the server's zone.
    EXPECT_EQ(only<SCmd427>(ask(show(108))).yaoJiangPrizeRow.front().drawDate, 20270115u);
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST_F(ActivityFlowTest, AGiftCodeGivesItsPrizeOnceAndAWrongOneNothing) {
    auto code = [](std::string text) { return test::with<CCmd432>([&](CCmd432& r) { r.cardCode = text; }); };
    EXPECT_EQ(numbers(ask(code(""))), Numbers{-1});
    // Case matters, and a failed attempt doesn't use the code up: the right spelling still pays on
    // the next line.
    EXPECT_EQ(numbers(ask(code("taoyuan2027"))), Numbers{-1});
    EXPECT_EQ(numbers(ask(code("TAOYUAN2027"))), (Numbers{-600, -120, -260, -432}));
    EXPECT_EQ(numbers(ask(code("TAOYUAN2027"))), Numbers{-1});
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST_F(ActivityFlowTest, AWorshipWaitsForItsFriendsThenPaysAndItsPropWaits) {
    Role& role = *account.role;
    const Frames shown = ask(show(109));
    EXPECT_EQ(numbers(shown), (Numbers{-240, -428})) << "the day's worships, then the worship";
    const SCmd428 first = only<SCmd428>(shown);
    EXPECT_TRUE(first.canBaiQueueRow.empty());
    ASSERT_EQ(first.canBaiPropRow.size(), 3u);
    const uint32_t mate = role.friends.playerFriendRow.front().playerId;
    auto start = [](uint16_t prop, std::string friends) {
        return test::with<CCmd429>([&](CCmd429& r) {
            r.propId = prop;
            r.playerIdFriends = friends;
        });
    };
    // Friends go as one string of ids split by commas. 424242 isn't among the role's friends and
    // is left out, so one row remains.
    const Frames started = ask(start(2091, std::to_string(mate) + ",424242"));
    EXPECT_EQ(numbers(started), (Numbers{-240, -260, -428, -429}));
    // at(0) throws on an empty row, which gtest reports as a failure.
    const canBaiQueue queue = only<SCmd428>(started).canBaiQueueRow.at(0);
    EXPECT_EQ(queue.queueState, 0);
    ASSERT_EQ(queue.canBaiFriendRow.size(), 1u) << "only the role's own friends are asked";
    EXPECT_EQ(numbers(ask(start(2046, ""))), Numbers{-1}) << "one worship at a time";
    EXPECT_EQ(numbers(ask(claim(109, 2091))), Numbers{-1}) << "not finished yet";

    // With the friend asked, the worship is finished 61 seconds after its start: the queue and the
    // friend's help both turn from 0 to 1.
    clock.advance(61);
    const SCmd428 assisted = only<SCmd428>(ask(show(109)));
    EXPECT_EQ(assisted.canBaiQueueRow.at(0).queueState, 1);
    EXPECT_EQ(assisted.canBaiQueueRow.at(0).canBaiFriendRow.at(0).assistState, 1);
    const Frames paid = ask(claim(109, 2091));
    EXPECT_EQ(numbers(paid), (Numbers{-600, -120, -260, -410, -428, -418}));
    const SCmd428 after = only<SCmd428>(paid);
    EXPECT_TRUE(after.canBaiQueueRow.empty());
    // The wait is set by the payment and belongs to this prop alone, as the start with 2046 below
    // still succeeds.
    EXPECT_EQ(after.canBaiPropRow.at(1).cdTime, 2u * kDay);
    EXPECT_EQ(numbers(ask(start(2091, ""))), Numbers{-1}) << "its prop waits";

    // Alone, and called off: the day's use comes back.
    EXPECT_EQ(numbers(ask(start(2046, ""))), (Numbers{-240, -260, -428, -429}));
    const Frames cancelled = ask(CCmd430{});
    EXPECT_EQ(numbers(cancelled), (Numbers{-240, -428, -430}));
    const auto& counters = only<SCmd240>(cancelled).playerCdNumRow;
    // Looks up the counter by its cdNumId, 16 being the day's worships. Two were started and one
    // was given back, so 1 is left.
    const auto worships = std::ranges::find(counters, 16, &playerCdNum::cdNumId);
    ASSERT_NE(worships, counters.end());
    EXPECT_EQ(worships->usedNum, 1u) << "the one made alone and paid";
    // Nothing is running any more, so a second cancel is refused and can't give another use back.
    EXPECT_EQ(numbers(ask(CCmd430{})), Numbers{-1});
}

}  // namespace
}  // namespace devserver
