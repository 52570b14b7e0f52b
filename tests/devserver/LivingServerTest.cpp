// The stand-in server's clock and what happens by it (the day's turn, countdowns, the made-up players' walks), the
// codes with which it refuses a request for lack of something, each activity's own answers, and the countries of
// new and old roles.
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/War.h"
#include "tests/devserver/Frames.h"
#include "tests/devserver/RawClient.h"

namespace devserver {
namespace {

using namespace test;  // the raw client and its frames

/// 2026-01-01 00:00 in the server's time zone.
constexpr int64_t kNewYear = 1'767'196'800;

TEST(ServerClockTest, StandsUntilMovedOrRunsWithTheWallClockFromWhereItStood) {
    ServerClock still(kNewYear);
    EXPECT_EQ(still.now(), kNewYear);
    still.advance(90);
    EXPECT_EQ(still.now(), kNewYear + 90);

    ServerClock live(kNewYear);
    live.followWallClock();
    EXPECT_TRUE(live.followsWallClock());
    EXPECT_GE(live.now(), kNewYear);
    EXPECT_LE(live.now(), kNewYear + 2);
    live.set(kNewYear + 86400);  // a test still moves it, and it runs on from there
    EXPECT_GE(live.now(), kNewYear + 86400);
    EXPECT_LE(live.now(), kNewYear + 86402);
    live.advance(-86400);
    EXPECT_LE(live.now(), kNewYear + 2);

    // The day turns at midnight in the server's zone, eight hours ahead of the epoch's.
    const struct {
        int64_t at;
        int64_t midnightAfter;
    } days[] = {{kNewYear - 1, kNewYear},
                {kNewYear, kNewYear + 86400},
                {kNewYear + 86399, kNewYear + 86400},
                {kNewYear - 8 * 3600, kNewYear}};
    for (const auto& day : days) {
        EXPECT_EQ(nextMidnight(day.at), day.midnightAfter) << day.at;
        EXPECT_EQ(serverDay(day.at) + 1, serverDay(day.midnightAfter)) << day.at;
    }
}

class LivingServerTest : public testing::Test {
protected:
    void SetUp() override {
        mServer.clock().set(kNewYear - 3600);  // an hour before midnight
        mServer.start();
        mClient = std::make_unique<RawClient>(mServer);
        mClient->logIn("veteran1");
    }
    void changeRole(const std::function<void(Role&)>& change, const std::string& name = "veteran1") {
        mServer.inspect([&](World& world) { change(*world.byName(name)->role); });
    }
    std::vector<playerCdNum> counters() { return only<SCmd240>(mClient->answer(CCmd240{})).playerCdNumRow; }
    /// What was pushed before the answer to a request that changes nothing (the announcements, 230).
    Numbers pushed() {
        Numbers all = numbers(mClient->answer(CCmd230{}));
        if (all.empty() || all.back() != -230) {
            ADD_FAILURE() << "no answer to 230";
            return all;
        }
        all.pop_back();
        return all;
    }

    DevServer mServer;
    std::unique_ptr<RawClient> mClient;
};

TEST_F(LivingServerTest, TheDailyCountersStartAgainAtTheServersMidnightByRequestOrByTheTicker) {
    const auto used = [](const std::vector<playerCdNum>& rows) {
        std::vector<uint16_t> all;
        for (const playerCdNum& row : rows) all.push_back(row.usedNum);
        return all;
    };
    counters();  // the clock has looked at the role today
    changeRole([](Role& role) {
        for (playerCdNum& counter : role.counters.playerCdNumRow) counter.usedNum = 3, counter.fetchFlag = 1;
    });
    mServer.clock().advance(3599);
    const auto before = counters();
    EXPECT_EQ(used(before), std::vector<uint16_t>(before.size(), 3)) << "a second before midnight";
    mServer.clock().advance(1);
    const auto turned = counters();
    EXPECT_EQ(used(turned), std::vector<uint16_t>(turned.size(), 0));
    EXPECT_EQ(turned[0].maxNum, 10) << "only the uses start again";
    EXPECT_EQ(turned[0].fetchFlag, 0);

    // With no request, the ticker's look turns the next day all the same.
    changeRole([](Role& role) { role.counters.playerCdNumRow[0].usedNum = 4; });
    mServer.clock().advance(86400);
    mServer.tick();
    changeRole([](Role& role) { EXPECT_EQ(role.counters.playerCdNumRow[0].usedNum, 0); });
}

TEST_F(LivingServerTest, AllMadeUpPlayersWalkOfThemselvesOnTheClockAndALongPauseMakesUpOnlyAFew) {
    mClient->answer(with<CCmd992>([](auto& r) { r.mapId = 1; }));
    mServer.tick();  // the clock's first look sets the walks going
    mServer.clock().advance(4);
    EXPECT_EQ(pushed(), Numbers{}) << "nothing before its time";
    mServer.clock().advance(1);
    mServer.tick();
    EXPECT_EQ(pushed(), Numbers{-996}) << "pushed by the tick, before the next answer";
    mServer.clock().advance(3600);
    mServer.tick();
    Numbers after = pushed();
    // Only the walks: the alliance's members donate on the clock too, and its halls are pushed to its members.
    std::erase_if(after, [](int16_t number) { return number != -996 && number != -919 && number != -994; });
    EXPECT_GE(after.size(), 3u);
    EXPECT_LE(after.size(), 4u);  // three moves, one of which may be a going away (919) and coming back (994)
}

TEST(LiveServerTest, RunsWithTheWallClockAndItsTickerPushesWithoutARequest) {
    DevServer server({.startTime = ServerClock::wallNow(), .live = true});
    server.start();
    EXPECT_LE(std::abs(server.clock().now() - ServerClock::wallNow()), 1);
    RawClient client(server);
    client.logIn("veteran1");
    client.answer(with<CCmd992>([](auto& r) { r.mapId = 1; }));
    server.clock().advance(60);  // the walks fall due; the ticker finds them within a second
    EXPECT_EQ(client.frame().first, -996);
}

TEST_F(LivingServerTest, ARequestThatLacksSomethingIsRefusedWithTheCodeOfWhatItLacks) {
    mServer.inspect([](World& world) {
        Role& role = *world.byName("veteran1")->role;
        role.resources.playerGold = 0;
        role.resources.playerEnergy = 0;
        role.resources.playerPrestige = 0;
        role.missionDayRefreshAt = kNewYear + 86400;
        for (playerCdNum& counter : role.counters.playerCdNumRow) {
            if (counter.cdNumId == 29) counter.usedNum = counter.maxNum;
        }
        for (playerMissionDay& mission : role.dailyMissions.playerMissionDayRow) mission.missionState = 1;
    });
    uint32_t playerId = 0;
    mServer.inspect([&](World& world) { playerId = world.byName("veteran1")->playerId; });
    const struct {
        const char* what;
        std::function<Frames()> ask;
        int16_t code;
        uint32_t id;
    } lacks[] = {
        {"gold", [&] { return mClient->answer(with<CCmd591>([](auto& r) { r.goldFlag = 1; })); }, 1, 0},
        {"energy", [&] { return mClient->answer(with<CCmd371>([](auto& r) { r.mapId = 1110, r.times = 1; })); }, 3, 0},
        {"prop",
         [&] {
             return mClient->answer(
                 with<CCmd262>([&](auto& r) { r.playerPropId = composedId(9008, playerId), r.propNum = 9; }));
         },
         20, 9008},
        {"prestige", [&] { return mClient->answer(CCmd111{}); }, 2, 0},
        {"the day's uses", [&] { return mClient->answer(with<CCmd592>([](auto& r) { r.playerMissionDayId = 1; })); }, 9,
         0},
    };
    for (const auto& lack : lacks) {
        const Frames frames = lack.ask();
        ASSERT_EQ(numbers(frames), Numbers{-1}) << lack.what;
        const SCmd1 refusal = wire::unpack<SCmd1>(frames[0].second);
        EXPECT_EQ(refusal.code, lack.code) << lack.what;
        EXPECT_EQ(refusal.id, lack.id) << lack.what;
        EXPECT_FALSE(refusal.content.empty()) << lack.what;
    }
    changeRole([](Role& role) { EXPECT_EQ(role.resources.playerGold, 0u) << "nothing was taken"; });
}

TEST_F(LivingServerTest, EachActivityKeepsItsOwnStateAndTheKitchenAnswersWithItsFeastsCountdown) {
    const auto ask = [&](uint16_t activityId) {
        return mClient->answer(with<CCmd411>([&](auto& r) { r.activityId = activityId; }));
    };
    const Frames kitchen = ask(kKitchenActivity);
    ASSERT_EQ(numbers(kitchen), Numbers{-414});
    EXPECT_EQ(only<SCmd414>(kitchen).timeRest, 3600u);
    EXPECT_EQ(only<SCmd414>(kitchen).id, 1);
    mServer.clock().advance(600);
    EXPECT_EQ(only<SCmd414>(ask(kKitchenActivity)).timeRest, 3000u) << "the countdown runs with the clock";
    mServer.clock().advance(4000);
    EXPECT_EQ(only<SCmd414>(ask(kKitchenActivity)).timeRest, 0u) << "open";

    // The seven-day steps are that activity's alone; another activity has its own, empty here.
    EXPECT_EQ(only<SCmd411>(ask(kSevenDayActivity)).activityPrizeRow.size(), 3u);
    const SCmd411 other = only<SCmd411>(ask(104));
    EXPECT_EQ(other.activityId, 104);
    EXPECT_TRUE(other.activityPrizeRow.empty());
    changeRole([](Role& role) { role.activity(104).steps = {{1, 1}}; });
    EXPECT_EQ(only<SCmd411>(ask(104)).activityPrizeRow.size(), 1u);
    EXPECT_EQ(only<SCmd411>(ask(kSevenDayActivity)).activityPrizeRow.size(), 3u);

    // Only an activity with something to claim takes a claim.
    const auto claim = [&](uint16_t activityId, uint32_t id) {
        return numbers(mClient->answer(with<CCmd418>([&](auto& r) { r.activityId = activityId, r.id = id; })));
    };
    EXPECT_EQ(claim(kKitchenActivity, 1), Numbers{-1});
    EXPECT_EQ(claim(kSevenDayActivity, 3), (Numbers{-600, -120, -260, -411, -418}));
    EXPECT_EQ(claim(kSevenDayActivity, 3), Numbers{-1}) << "claimed already";
}

TEST_F(LivingServerTest, ANewRoleHasNoCountryYetAndVeteransBelongToCountriesTwoToSeven) {
    RawClient newcomer(mServer);
    newcomer.logIn("player1");
    const Frames created = newcomer.answer(with<CCmd102>([](auto& r) { r.npcGender = 1, r.roleName = "新人"; }));
    EXPECT_EQ(only<SCmd110>(created).countryId, 0);

    std::set<uint8_t> countries;
    for (int i = 1; i <= 7; ++i) {
        RawClient veteran(mServer);
        veteran.logIn("veteran" + std::to_string(i));
        mServer.inspect(
            [&](World& world) { countries.insert(world.byName("veteran" + std::to_string(i))->role->role.countryId); });
    }
    EXPECT_EQ(countries, (std::set<uint8_t>{2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace devserver
