// What the chapter map and the mission tracker ask of the stand-in server: the sweep of a won section and the main
// missions taken and handed in, each with the changed state before its reply.
#include <algorithm>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/RawClient.h"

namespace devserver {
namespace {

using test::RawClient;
using Numbers = std::vector<int16_t>;

class MapsFlowTest : public testing::Test {
protected:
    void SetUp() override {
        mServer.start();
        mClient = std::make_unique<RawClient>(mServer);
        mClient->logIn("veteran1");
    }

    void changeRole(const std::function<void(Role&)>& change) {
        mServer.inspect([&](World& world) { change(*world.byName("veteran1")->role); });
    }
    Role role() {
        Role copy;
        mServer.inspect([&](World& world) { copy = *world.byName("veteran1")->role; });
        return copy;
    }

    DevServer mServer;
    std::unique_ptr<RawClient> mClient;
};

CCmd371 sweepOf(uint32_t mapId, uint16_t times) {
    CCmd371 request;
    request.mapId = mapId;
    request.times = times;
    return request;
}

TEST_F(MapsFlowTest, ASweepCostsEnergyMovesTheDailyMissionAndShowsItsPrize) {
    changeRole([](Role& role) {
        role.maps.playerMapRow = {{1, 0, 1110, 2, 0}};
        role.resources.playerEnergy = 10;
        role.dailyMissions.playerMissionDayRow = {{1, 7, 2, 1, {{1, 1, 1110, 5}}}};
    });
    const uint64_t silver = role().resources.playerSilver;
    const Numbers numbers = mClient->numbers(sweepOf(1110, 3));
    ASSERT_GE(numbers.size(), 4u);
    EXPECT_EQ(numbers.front(), -120);
    EXPECT_EQ(numbers[1], -590);
    EXPECT_NE(std::ranges::find(numbers, int16_t{-600}), numbers.end());
    EXPECT_EQ(numbers.back(), -371);
    const Role after = role();
    EXPECT_EQ(after.resources.playerEnergy, 7u);
    EXPECT_EQ(after.dailyMissions.playerMissionDayRow[0].missionProcessRow[0].processNum, 4);
    // Three sweeps of the section: each pays its monsters' silver and its own 300.
    EXPECT_GT(after.resources.playerSilver, silver + 3 * 300);
    EXPECT_EQ(after.dailyMissions.playerMissionDayRow[0].missionState, 2);
    // The count reached, the mission can be claimed.
    mClient->numbers(sweepOf(1110, 2));
    EXPECT_EQ(role().dailyMissions.playerMissionDayRow[0].missionProcessRow[0].processNum, 5);
    EXPECT_EQ(role().dailyMissions.playerMissionDayRow[0].missionState, 3);
}

TEST_F(MapsFlowTest, ASweepOfAnUnwonSectionOrBeyondTheEnergyIsRefused) {
    changeRole([](Role& role) {
        role.maps.playerMapRow = {{1, 0, 1110, 0, 0}, {2, 0, 1111, 1, 0}};
        role.resources.playerEnergy = 2;
    });
    EXPECT_EQ(mClient->numbers(sweepOf(1110, 1)), Numbers{-1});  // reached but never won
    EXPECT_EQ(mClient->numbers(sweepOf(1111, 3)), Numbers{-1});  // three sweeps, two energy
    EXPECT_EQ(role().resources.playerEnergy, 2u);
}

TEST_F(MapsFlowTest, AMissionIsTakenThenHandedInForItsRewardAndTheNext) {
    changeRole([](Role& role) { role.missions.playerMissionRow = {{900, 0, 2, 1, {}}}; });
    CCmd201 take;
    take.playerMissionId = 900;
    EXPECT_EQ(mClient->numbers(take), (Numbers{-200, -201}));
    EXPECT_EQ(role().missions.playerMissionRow[0].missionState, 2);
    // Its fight is a condition that a won fight in its section counts.
    ASSERT_EQ(role().missions.playerMissionRow[0].missionProcessRow.size(), 1u);
    EXPECT_EQ(role().missions.playerMissionRow[0].missionProcessRow[0].processParam, 1110);
    EXPECT_EQ(mClient->numbers(take), Numbers{-1});  // taken already

    changeRole([](Role& role) { role.missions.playerMissionRow[0].missionState = 3; });
    const uint64_t silver = role().resources.playerSilver;
    CCmd202 handIn;
    handIn.playerMissionId = 900;
    const Numbers numbers = mClient->numbers(handIn);
    EXPECT_NE(std::ranges::find(numbers, -200), numbers.end());
    EXPECT_EQ(numbers.back(), -202);
    // The mission stays, done; the next one of the line can be accepted.
    const Role after = role();
    ASSERT_EQ(after.missions.playerMissionRow.size(), 2u);
    EXPECT_EQ(after.missions.playerMissionRow[0].missionState, 5) << "handed in";
    EXPECT_EQ(after.missions.playerMissionRow[1].missionId, 3u);
    EXPECT_EQ(after.missions.playerMissionRow[1].missionState, 1);
    EXPECT_EQ(after.resources.playerSilver, silver + 500);
    EXPECT_EQ(mClient->numbers(handIn), Numbers{-1}) << "handed in once";
}

}  // namespace
}  // namespace devserver
