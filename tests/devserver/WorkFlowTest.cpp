// What the work hall asks of the stand-in server: the works pushed before each reply, their time counted by the
// server's clock, the product of a finished work, and the protection for gold.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Activities.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// The clock starts at a fixed second, and the tests set it to sums on this value, so remaining
// times can be compared exactly.
constexpr int64_t kStart = 1'800'000'000;

class WorkFlowTest : public test::FlowTest {
protected:
    WorkFlowTest() : FlowTest(kStart) {}

    // Only builds the request; nothing is sent until a test passes it to ask().
    static CCmd491 start(uint16_t workId, uint16_t count) {
        CCmd491 request;
        request.workId = workId;
        request.propNum = count;
        return request;
    }
    // Adds up every row with this id, so a prop split over several rows counts in full and a
    // missing one gives 0.
    uint32_t props(uint16_t propId) {
        uint32_t total = 0;
        for (const playerProp& each : role().props.playerPropRow)
            if (each.propId == propId) total += each.propNum;
        return total;
    }
};

TEST_F(WorkFlowTest, TheVeteransWorkCountsDownByTheServersClockAndCancellingEndsIt) {
    // The role starts with one work already running, 1800 seconds from its end.
    SCmd490 works = only<SCmd490>(ask(CCmd490{}));
    ASSERT_EQ(works.playerWorkRow.size(), 1u);
    EXPECT_EQ(works.playerWorkRow[0].timeRest, 1800u);
    // The clock takes a moment, not a step: 600 seconds after the start, 1800 - 600 = 1200 remain.
    clock.set(kStart + 600);
    works = only<SCmd490>(ask(CCmd490{}));
    EXPECT_EQ(works.playerWorkRow[0].timeRest, 1200u);

    EXPECT_EQ(numbers(ask(start(2, 1))), Numbers{-1}) << "one work at a time";
    EXPECT_EQ(numbers(ask(CCmd492{})), Numbers{-1}) << "not done yet";
    const Frames frames = ask(CCmd493{});
    EXPECT_EQ(numbers(frames), (Numbers{-490, -493}));
    EXPECT_TRUE(only<SCmd490>(frames).playerWorkRow.empty());
    EXPECT_EQ(numbers(ask(CCmd493{})), Numbers{-1}) << "nothing to cancel";
}

TEST_F(WorkFlowTest, AStartedWorkTakesTheLongerTheFewerBeautiesAndBringsItsProductWhenDone) {
    // Clears the work the role starts with. Otherwise each start below would be refused because
    // one is running, whatever its id or count.
    ask(CCmd493{});
    EXPECT_EQ(numbers(ask(start(9, 1))), Numbers{-1}) << "no such work";
    EXPECT_EQ(numbers(ask(start(1, 0))), Numbers{-1});
    EXPECT_EQ(numbers(ask(start(1, 11))), Numbers{-1});

    Frames frames = ask(start(3, 2));
    EXPECT_EQ(numbers(frames), (Numbers{-490, -491}));
    const playerWork work = only<SCmd490>(frames).playerWorkRow.at(0);
    EXPECT_EQ(work.workId, 3);
    EXPECT_EQ(work.propNum, 2);
    EXPECT_LT(work.timeRest, 14400u) << "his beauties shorten it";
    // The division is in whole seconds: a workValue of 150, for example, would give 14400 * 100 /
    // 150 = 9600.
    EXPECT_EQ(work.timeRest, 14400u * 100 / work.workValue);

    // One second early is refused, and the exact second of the end is enough.
    clock.set(kStart + work.timeRest - 1);
    EXPECT_EQ(numbers(ask(CCmd492{})), Numbers{-1});
    clock.set(kStart + work.timeRest);
    // Read before collecting, as only the growth counts, not what the role already held.
    const uint32_t before = props(4103);
    frames = ask(CCmd492{});
    EXPECT_EQ(numbers(frames), (Numbers{-600, -120, -260, -490, -492}));
    EXPECT_EQ(props(4103), before + 2);
    EXPECT_TRUE(only<SCmd490>(frames).playerWorkRow.empty());
    EXPECT_EQ(numbers(ask(CCmd492{})), Numbers{-1}) << "collected once";
}

TEST_F(WorkFlowTest, TheProtectionCostsGoldAndLastsADay) {
    const uint32_t gold = role().resources.playerGold;
    Frames frames = ask(CCmd514{});
    EXPECT_EQ(numbers(frames), (Numbers{-515, -120, -514}));
    EXPECT_EQ(only<SCmd515>(frames).protectState, 1);
    EXPECT_EQ(only<SCmd515>(frames).protectTime, 86400u);
    EXPECT_EQ(role().resources.playerGold, gold - 50);
    EXPECT_EQ(numbers(ask(CCmd514{})), Numbers{-1}) << "still protected";

    // After exactly 86400 seconds the protection no longer stands in the way, so the 49 gold, one
    // short of the price of 50, is what refuses. The code is checked as well, because -1 alone
    // doesn't tell one refusal from another.
    clock.set(kStart + 86400);
    role().resources.playerGold = 49;
    frames = ask(CCmd514{});
    EXPECT_EQ(numbers(frames), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(frames).code, 1) << "the gold code, which offers more";
}

}  // namespace
}  // namespace devserver
