// What the mission screens and the elite maps ask of the stand-in server: the order of each answer, what it changes,
// and what it refuses.
#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/Handlers.h"
#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/RawClient.h"

namespace devserver {
namespace {

using Numbers = std::vector<int16_t>;

// `R` can't be deduced from a lambda through `std::function`, so callers name it, as in
// `with<CCmd592>(...)`; their lambdas can then take `auto&`.
template <class R>
R with(std::function<void(R&)> fill) {
    R request;
    fill(request);
    return request;
}

// Each test talks as one logged-in veteran through `mClient` and looks at or changes the same
// player's state directly through `changeRole`. Refusals all read as a lone -1.
class MissionsEliteFlowTest : public testing::Test {
protected:
    void SetUp() override {
        mServer.start();
        mClient = std::make_unique<test::RawClient>(mServer);
        mClient->logIn("veteran1");
        // The player's id is kept because the ids of missions and map prizes are composed from it;
        // see `id`.
        mServer.inspect([&](World& world) { mId = world.byName("veteran1")->playerId; });
    }
    // Used for checks as well as changes. The role is reached only inside the callback, so values
    // needed later must be copied out, as `gold` is below.
    void changeRole(const std::function<void(Role&)>& change) {
        mServer.inspect([&](World& world) { change(*world.byName("veteran1")->role); });
    }
    uint64_t id(uint64_t tableId) const { return composedId(tableId, mId); }

    DevServer mServer;
    std::unique_ptr<test::RawClient> mClient;
    uint32_t mId = 0;
};

// The rows start as 1 acceptable, 2 under way and 3 waiting to be claimed. Each step frees the way
// for the next: giving up row 2 isn't enough, claiming row 3 is, and then row 1 can be accepted.
TEST_F(MissionsEliteFlowTest, DailyMissionsAnswerWithTheCountersTheCountdownAndTheListFirst) {
    const Numbers state = {-240, -250, -590};
    // A change sends the three state frames before its reply, so the client has the new list when
    // the reply arrives.
    const auto plus = [&](int16_t reply) {
        Numbers all = state;
        all.push_back(reply);
        return all;
    };
    EXPECT_EQ(mClient->numbers(CCmd590{}), state);
    // Row 1 can be accepted only while no other is under way; row 2 is.
    EXPECT_EQ(mClient->numbers(with<CCmd592>([](auto& r) { r.playerMissionDayId = 1; })), Numbers{-1});
    EXPECT_EQ(mClient->numbers(with<CCmd594>([](auto& r) { r.playerMissionDayId = 2; })), plus(-594));
    EXPECT_EQ(mClient->numbers(with<CCmd592>([](auto& r) { r.playerMissionDayId = 1; })), Numbers{-1})
        << "row 3 waits to be claimed";
    // A claim puts the prize and the resources ahead of the usual state, because it also pays.
    EXPECT_EQ(mClient->numbers(with<CCmd593>([](auto& r) { r.playerMissionDayId = 3; })),
              (Numbers{-600, -120, -240, -250, -590, -593}));
    EXPECT_EQ(mClient->numbers(with<CCmd592>([](auto& r) { r.playerMissionDayId = 1; })), plus(-592));
    changeRole([](Role& role) {
        const auto& rows = role.dailyMissions.playerMissionDayRow;
        EXPECT_EQ(rows[0].missionState, 2);
        EXPECT_EQ(rows[1].missionState, 1);
        EXPECT_EQ(rows[1].missionProcessRow[0].processNum, 0) << "giving up starts the count again";
        EXPECT_EQ(rows[2].missionState, 5);
        EXPECT_GT(role.resources.playerYueli, 3000u);
        EXPECT_EQ(std::ranges::find(role.counters.playerCdNumRow, uint8_t{29}, &playerCdNum::cdNumId)->usedNum, 3);
    });

    // While the free refresh cools down, only the paid one is taken; afterwards the free one restarts the countdown.
    EXPECT_EQ(mClient->numbers(with<CCmd591>([](auto& r) { r.goldFlag = 0; })), Numbers{-1});
    // Paying adds -120 at the front for the changed resources; the free refresh below has no such
    // frame.
    EXPECT_EQ(mClient->numbers(with<CCmd591>([](auto& r) { r.goldFlag = 1; })),
              (Numbers{-120, -240, -250, -590, -591}));
    mServer.clock().advance(601);
    auto frames = mClient->answer(with<CCmd591>([](auto& r) { r.goldFlag = 0; }));
    // The alliance's halls and members, pushed as its members donate on the clock, are not this answer's.
    std::erase_if(frames, [](const auto& frame) { return frame.first == -570 || frame.first == -550; });
    // The four are -240, -250, -590 and -591, so index 1 holds the countdown and index 2 the new
    // list.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(wire::unpack<SCmd250>(frames[1].second).playerCdRow.at(0).timeRest, 3600u);
    const auto fresh = wire::unpack<SCmd590>(frames[2].second).playerMissionDayRow;
    ASSERT_EQ(fresh.size(), 3u) << "a full set has exactly three rows";
    for (const playerMissionDay& row : fresh) EXPECT_EQ(row.missionState, 1);
}

TEST_F(MissionsEliteFlowTest, MainMissionsAreAcceptedAndHandedIn) {
    // Both rows replace whatever the veteran had. The first has no condition; the second must
    // count one fight at 1110 and stands at 0 of 1, which is why handing it in is refused below.
    changeRole([&](Role& role) {
        role.missions.playerMissionRow = {{static_cast<uint32_t>(id(1)), 0, 1, 1, {}},
                                          {static_cast<uint32_t>(id(2)), 0, 2, 1, {{1001, 0, 1110, 1}}}};
    });
    const auto talk =
        mClient->answer(with<CCmd201>([&](auto& r) { r.playerMissionId = static_cast<uint32_t>(id(1)); }));
    ASSERT_EQ(talk.size(), 2u);
    EXPECT_EQ(talk[0].first, -200);
    EXPECT_EQ(wire::unpack<SCmd201>(talk[1].second).code, 5) << "a talk is done at once";
    const auto fight =
        mClient->answer(with<CCmd201>([&](auto& r) { r.playerMissionId = static_cast<uint32_t>(id(2)); }));
    ASSERT_EQ(fight.size(), 2u);
    EXPECT_EQ(wire::unpack<SCmd201>(fight[1].second).code, 2);
    EXPECT_EQ(mClient->numbers(with<CCmd202>([&](auto& r) { r.playerMissionId = static_cast<uint32_t>(id(2)); })),
              Numbers{-1})
        << "not finished";
    EXPECT_EQ(mClient->numbers(with<CCmd202>([&](auto& r) { r.playerMissionId = static_cast<uint32_t>(id(1)); })),
              (Numbers{-600, -120, -200, -202}));
    changeRole([](Role& role) {
        // Handing in the first mission leads on to the second. That one is already in the list, so
        // no third row is added.
        ASSERT_EQ(role.missions.playerMissionRow.size(), 2u) << "the next one is already known";
        EXPECT_EQ(role.missions.playerMissionRow[0].missionState, 5);
    });
}

TEST_F(MissionsEliteFlowTest, AnEliteMapIsEnteredFoughtThroughAndItsCardsDrawnAndCollected) {
    // The level sets how many cards may be turned, which the third draw below depends on.
    changeRole([](Role& role) { role.role.vipLevel = 2; });
    EXPECT_EQ(mClient->numbers(with<CCmd481>([](auto& r) { r.mapId = 5004; })), Numbers{-1}) << "locked";
    EXPECT_EQ(mClient->numbers(with<CCmd481>([](auto& r) { r.mapId = 5002; })), Numbers{-1}) << "under way";
    EXPECT_EQ(mClient->numbers(with<CCmd481>([](auto& r) { r.mapId = 5003; })), (Numbers{-240, -190, -481}));

    // The bosses of the map, as the fight handler hands their outcomes on; a lost fight changes nothing.
    Handlers handlers;
    // The follow-up is fetched from a separate set of handlers and called directly, so the outcome
    // of each fight is chosen here instead of being fought out.
    addFeatures(handlers);
    const FightFollowUp* followUp = handlers.followUp(1);
    ASSERT_NE(followUp, nullptr);
    // The exchange works on the server's real world but hands its frames to this callback, so the
    // client receives none of them and only their numbers are collected.
    const auto fought = [&](bool won) {
        Numbers numbers;
        mServer.inspect([&](World& world) {
            ServerClock clock(0);
            Exchange exchange(world, clock, world.byName("veteran1"),
                              [&](int16_t number, const std::string&) { numbers.push_back(number); });
            (*followUp)(exchange, {1, 5003, 1001, won});
        });
        return numbers;
    };
    EXPECT_EQ(fought(false), Numbers{});
    // Bosses 1 to 3 each push the map alone. The fourth win also brings -480, the cards, and a
    // fifth win finds nothing left to move.
    for (int boss = 1; boss < 4; ++boss) EXPECT_EQ(fought(true), Numbers{-190}) << "boss " << boss;
    EXPECT_EQ(fought(true), (Numbers{-190, -480})) << "the last boss";
    EXPECT_EQ(fought(true), Numbers{}) << "a beaten map moves no further";

    const uint64_t set = id(5003);
    const auto draw = [&](uint8_t position) {
        return mClient->numbers(with<CCmd482>([&](auto& r) { r.playerMapId = set, r.positionId = position; }));
    };
    int gold = 0;
    // The expected gold is worked out before any draw, while the balance is untouched. Positions
    // count from 1, so draws 4 and 1 are `cards[3]` and `cards[0]`. With 1000 gold and cards
    // giving 0 and 50, the result is 1000 - 30 + 50 = 1020.
    changeRole([&](Role& role) {
        const auto& cards = role.elitePrizes.playerMapPrizeRow.back().prizeInfoRow;
        // The second card costs 30 gold; what the two cards themselves give comes on top.
        gold = static_cast<int>(role.resources.playerGold) - 30 + static_cast<int>(cards[3].resourceInfo.gold) +
               static_cast<int>(cards[0].resourceInfo.gold);
    });
    const Numbers card = draw(4);
    // Only the ends of the answer are fixed, since the frames between them depend on what the card
    // gives.
    EXPECT_EQ(card.front(), -120);
    EXPECT_EQ(card.back(), -482);
    EXPECT_EQ(card[card.size() - 2], -480);
    EXPECT_EQ(draw(4), Numbers{-1}) << "taken";
    EXPECT_EQ(draw(7), Numbers{-1});
    EXPECT_EQ(draw(1).back(), -482);
    // Position 2 hasn't been turned, so it is the limit of two cards that refuses it.
    EXPECT_EQ(draw(2), Numbers{-1}) << "VIP 2 turns two cards";
    changeRole([&](Role& role) { EXPECT_EQ(static_cast<int>(role.resources.playerGold), gold); });
    // Collecting works once; the repeat is refused because the map has been reset by then.
    EXPECT_EQ(mClient->numbers(with<CCmd483>([&](auto& r) { r.playerMapId = set; })), (Numbers{-190, -483}));
    EXPECT_EQ(mClient->numbers(with<CCmd483>([&](auto& r) { r.playerMapId = set; })), Numbers{-1});
    changeRole([&](Role& role) {
        const auto map = std::ranges::find(role.maps.playerMapRow, uint16_t{5003}, &playerMap::mapId);
        EXPECT_EQ(map->mapItemOrder, 0) << "it can be entered again";
        EXPECT_EQ(map->mapStar, 3);
    });
}

}  // namespace
}  // namespace devserver
