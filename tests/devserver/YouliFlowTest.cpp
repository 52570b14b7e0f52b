// What the travel board asks of the stand-in server: a throw and what it pushes before its die, the box of a
// country left behind, the events that open and finish, giving one up, collecting its prize and the travel fight.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "devserver/features/Youli.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/messages/Travel.h"
#include "net/protocol/requests/Activities.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

constexpr int64_t kNow = test::kFlowStart;
constexpr uint8_t kThrows = 21;

class YouliFlowTest : public test::FlowTest {
protected:
    SCmd470& travel() { return role().travel; }
    playerCdNum& throws() {
        for (playerCdNum& counter : role().counters.playerCdNumRow)
            if (counter.cdNumId == kThrows) return counter;
        role().counters.playerCdNumRow.push_back({kThrows, 0, 0, 10, 0});
        return role().counters.playerCdNumRow.back();
    }
    /// Puts the role on `position` with nothing open.
    void standOn(uint16_t position, uint8_t lap = 1) {
        travel().youliPositionId = position;
        travel().youliCircleId = lap;
        travel().youliState = 4;
    }
};

TEST_F(YouliFlowTest, AThrowPushesTheCounterAndTheRecordBeforeItsDie) {
    standOn(1);
    const uint16_t used = throws().usedNum;
    const Frames frames = ask(CCmd471{});
    ASSERT_EQ(numbers(frames), (Numbers{-240, -470, -471}));
    const int die = only<SCmd471>(frames).code;
    EXPECT_GE(die, 1);
    EXPECT_LE(die, 6);
    const SCmd470 record = only<SCmd470>(frames);
    EXPECT_EQ(record.youliPositionId, 1 + die);
    // The first country's stops after its first: a fight, a prize, a meditation, a rest, the daily missions; the
    // second country begins with a rest.
    const uint8_t expected[] = {0, 0, 1, 3, 1, 4, 1, 4};
    EXPECT_EQ(record.youliState, expected[1 + die]);
    EXPECT_EQ(record.mapId, 1110u) << "a real section, which the fight accepts";
    EXPECT_EQ(throws().usedNum, used + 1);
}

TEST_F(YouliFlowTest, NoThrowWhileAnEventIsOpenAndAPaidThrowTakesGold) {
    standOn(2);
    travel().youliState = 1;
    EXPECT_EQ(numbers(ask(CCmd471{})), Numbers{-1});
    travel().youliState = 3;
    EXPECT_EQ(numbers(ask(CCmd471{})), Numbers{-1});

    standOn(10);
    throws().usedNum = throws().maxNum;
    role().resources.playerGold = 5;
    const Frames poor = ask(CCmd471{});
    EXPECT_EQ(numbers(poor), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(poor).code, 1) << "short of gold";
    EXPECT_EQ(travel().youliPositionId, 10);

    role().resources.playerGold = 100;
    const Frames paid = ask(CCmd471{});
    EXPECT_EQ(numbers(paid), (Numbers{-240, -120, -470, -471}));
    EXPECT_EQ(role().resources.playerGold, 90u);
    EXPECT_EQ(throws().usedNum, throws().maxNum + 1) << "the used count goes past the limit";
}

TEST_F(YouliFlowTest, LeavingACountryOnTheFirstLapGivesItsBoxAndComingRoundGivesTheLastOnesOnce) {
    // From the last stop of the first country every throw crosses into the second.
    standOn(6);
    const Frames first = ask(CCmd471{});
    EXPECT_EQ(numbers(first), (Numbers{-240, -600, -120, -470, -471}));
    EXPECT_GT(only<SCmd600>(first).prizeRow.resourceInfo.silver, 500u) << "the first country's box, by level";

    // From the last stop of the track the throw comes round to the first country on the second lap.
    standOn(kTravelStops, 1);
    const Frames round = ask(CCmd471{});
    const SCmd470 record = only<SCmd470>(round);
    EXPECT_EQ(record.youliCircleId, 2);
    EXPECT_LE(record.youliPositionId, 6);
    EXPECT_EQ(only<SCmd600>(round).prizeRow.resourceInfo.gold, 50u) << "the last country's box";

    // On the second lap the next border gives nothing.
    standOn(6, 2);
    EXPECT_EQ(numbers(ask(CCmd471{})), (Numbers{-240, -470, -471}));
}

TEST_F(YouliFlowTest, AnOpenEventIsGivenUpAndAFinishedOnesPrizeCollectedOnce) {
    EXPECT_EQ(numbers(ask(CCmd472{})), Numbers{-1}) << "nothing open";
    standOn(2);
    travel().youliState = 1;
    EXPECT_EQ(numbers(ask(CCmd473{})), Numbers{-1}) << "not finished";
    const Frames cancelled = ask(CCmd472{});
    EXPECT_EQ(numbers(cancelled), (Numbers{-470, -472}));
    EXPECT_EQ(only<SCmd470>(cancelled).youliState, 4);

    standOn(3);  // a prize stop
    travel().youliState = 3;
    const uint32_t silver = role().resources.playerSilver;
    const Frames collected = ask(CCmd473{});
    EXPECT_EQ(numbers(collected), (Numbers{-600, -120, -470, -473}));
    EXPECT_GT(role().resources.playerSilver, silver);
    EXPECT_EQ(only<SCmd470>(collected).youliState, 4);
    EXPECT_EQ(numbers(ask(CCmd473{})), Numbers{-1});
}

TEST_F(YouliFlowTest, TheTravelFightGivesNoStarsNorFirstClearAndFinishesTheEvent) {
    standOn(2);  // the first country's fight
    travel().youliState = 1;
    travel().mapId = 1110;
    role().maps.playerMapRow.clear();  // the section never cleared: a campaign fight would give its first clear
    CCmd500 request;
    request.mapId = 1110;
    request.type = 1;
    const Frames frames = ask(request);
    const SCmd500 report = only<SCmd500>(frames);
    ASSERT_EQ(report.winnerGroup, 1) << "the veteran beats the section's bandits";
    EXPECT_EQ(report.mapStar, 0);
    EXPECT_TRUE(report.fightPrize.empty());
    EXPECT_TRUE(report.passBlockPrize.prizeInfo.propInfoRow.empty());
    EXPECT_EQ(numbers(frames), (Numbers{-470, -500}));
    EXPECT_EQ(only<SCmd470>(frames).youliState, 3);
    EXPECT_TRUE(role().maps.playerMapRow.empty()) << "no section opened";

    // Once the event is finished the same section is a campaign fight again.
    const Frames campaign = ask(request);
    EXPECT_FALSE(only<SCmd500>(campaign).fightPrize.empty());
}

}  // namespace
}  // namespace devserver
