// What the bounty missions ask of the stand-in server: publishing for silver, accepting, fulfilling in a fight,
// handing in, giving up, the history, and what the other members hear.
#include <algorithm>

#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// Two accounts of one alliance act in one world. ask() returns what the asking player receives,
// and heard() what was pushed to another player by name.
class BountyFlowTest : public test::PlayersFlowTest {
protected:
    // Expects a single message 1 and gives its code. For an empty answer it returns -999, so the
    // caller's comparison fails as well and no message is unpacked from nothing.
    static int16_t refusal(const Frames& frames) {
        EXPECT_EQ(numbers(frames), Numbers{-1});
        return frames.empty() ? int16_t{-999} : only<SCmd1>(frames).code;
    }
    template <class R>
    static R naming(uint32_t id) {
        R request;
        request.playerMissionAllianceId = id;
        return request;
    }
    // Publishes, checks the four messages of a success, and returns the id from the first row of
    // the pushed list. The later requests need this id.
    uint32_t publish(Account& by, uint8_t quality) {
        CCmd661 request;
        request.missionQuality = quality;
        const Frames frames = ask(by, request);
        EXPECT_EQ(numbers(frames), (Numbers{-120, -240, -660, -661}));
        return only<SCmd660>(frames).playerMissionAllianceRow.at(0).playerMissionAllianceId;
    }

    Account& leader = account;
    Account& member = world.account("veteran2", test::kFlowStart);
};

TEST_F(BountyFlowTest, PublishAcceptFulfilAndHandIn) {
    const uint64_t silver = leader.role->resources.playerSilver;
    // Quality 1 costs its publisher 5000 silver. Handing in pays the accepter 4000, so the
    // alliance member receives less than was spent.
    const uint32_t id = publish(leader, 1);
    EXPECT_EQ(leader.role->resources.playerSilver, silver - 5000);
    EXPECT_EQ(heard("veteran2"), Numbers{-660}) << "the other members hear of the new mission";
    EXPECT_EQ(refusal(ask(leader, naming<CCmd662>(id))), kRefusedRequest) << "not one's own";

    Frames accepted = ask(member, naming<CCmd662>(id));
    EXPECT_EQ(numbers(accepted), (Numbers{-660, -662}));
    const playerMissionAlliance record = only<SCmd660>(accepted).playerMissionAllianceRow.at(0);
    // The state moves on with the mission: 2 once accepted, 3 once fulfilled. Handing in is
    // refused in state 2 and succeeds in state 3.
    EXPECT_EQ(record.missionState, 2);
    EXPECT_EQ(record.accepterId, member.playerId);
    // An accepted mission has one hour, the limit that the last test passes by a second.
    EXPECT_EQ(record.restTime, 3600u);
    EXPECT_EQ(refusal(ask(member, naming<CCmd663>(id))), kRefusedRequest) << "not fulfilled yet";

    // An arena win fulfils a mission of arena wins.
    const FightFollowUp* arena = handlers.followUp(2);
    ASSERT_NE(arena, nullptr);
    Frames fought;
    // The peers are handed over too, so what the fight changes can also be pushed to other
    // players.
    Exchange exchange(
        world, clock, &member, [&fought](int16_t number, std::string body) { fought.emplace_back(number, body); },
        &peers);
    FightOutcome outcome;
    outcome.fightType = 2;
    outcome.won = true;
    (*arena)(exchange, outcome);
    ASSERT_FALSE(only<SCmd660>(fought).playerMissionAllianceRow.empty());
    EXPECT_EQ(only<SCmd660>(fought).playerMissionAllianceRow.at(0).missionState, 3);

    const uint64_t before = member.role->resources.playerSilver;
    EXPECT_EQ(numbers(ask(member, naming<CCmd663>(id))), (Numbers{-120, -665, -663}));
    EXPECT_EQ(member.role->resources.playerSilver, before + 4000);
    // A mission that was handed in leaves the alliance's list altogether; only the history still
    // tells of it.
    EXPECT_TRUE(world.alliance(kVeteranAlliance)->bounties.empty());

    const SCmd667 history = only<SCmd667>(ask(leader, CCmd667{}));
    // The history keeps three notices for this one mission, and the middle one names the member
    // who took it.
    ASSERT_EQ(history.noticeTplRow.size(), 3u);
    EXPECT_EQ(history.noticeTplRow[1].noticeParamRow.at(0), member.role->role.roleName);
}

TEST_F(BountyFlowTest, RefusalsGivingUpAndRunningOutOfTime) {
    CCmd661 unknown;
    unknown.missionQuality = 9;
    EXPECT_EQ(refusal(ask(leader, unknown)), kRefusedRequest);
    // 100 silver is less than a mission of quality 2 costs, so the code is the one for silver.
    leader.role->resources.playerSilver = 100;
    CCmd661 poor;
    poor.missionQuality = 2;
    EXPECT_EQ(refusal(ask(leader, poor)), static_cast<int16_t>(Lack::Silver));
    // Enough for five publications in a row, each checked by publish(), which leaves the day's
    // limit to stop the sixth.
    leader.role->resources.playerSilver = 1'000'000;
    for (int i = 0; i < 5; ++i) publish(leader, 2);
    EXPECT_EQ(refusal(ask(leader, poor)), static_cast<int16_t>(Lack::Times)) << "five a day";

    // Ids count up from 1 in order of publication, so 1 and 2 are the first two missions from the
    // loop.
    ask(member, naming<CCmd662>(1));
    EXPECT_EQ(refusal(ask(member, naming<CCmd662>(2))), kRefusedRequest) << "one accepted mission at a time";
    EXPECT_EQ(refusal(ask(leader, naming<CCmd664>(1))), kRefusedRequest) << "only the accepter gives up";
    // Giving up removes the mission instead of offering it again, which is why the next request
    // for it is refused.
    EXPECT_EQ(numbers(ask(member, naming<CCmd664>(1))), (Numbers{-665, -664}));
    EXPECT_EQ(refusal(ask(member, naming<CCmd666>(1))), kRefusedRequest) << "gone";

    // With 1 given up the member is free again, so 2, refused before, can now be accepted.
    ask(member, naming<CCmd662>(2));
    // Reads off what the member has heard so far, so the check below sees what came after the time
    // ran out.
    heard("veteran2");
    clock.advance(3601);
    // The leader asks, not the accepter, so what the member hears now was pushed without a request
    // of his own.
    ask(leader, CCmd660{});
    const Numbers pushed = heard("veteran2");
    EXPECT_NE(std::ranges::find(pushed, int16_t{-665}), pushed.end()) << "the accepter hears that the time ran out";
    EXPECT_FALSE(world.alliance(kVeteranAlliance)->bounties.contains(2));
}

}  // namespace
}  // namespace devserver
