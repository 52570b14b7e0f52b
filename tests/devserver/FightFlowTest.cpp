// What a fight asks of the stand-in server: the report and, before it, what the fight changed.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/features/Features.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Activities.h"
#include "tests/devserver/RawClient.h"

namespace devserver {
namespace {

using Frames = std::vector<std::pair<int16_t, std::string>>;

// Starts a real DevServer for each test and talks to it through a RawClient, while inspect()
// reaches into the server's world to set up the role. Attributes are set to extremes so that the
// winner is certain, and the tests then read the report and the frames sent ahead of it. last()
// and numbers() pick an answer apart: one decodes the newest message of a type, the other keeps
// just the order of the frames.
template <class T>
T last(const Frames& frames) {
    // Searched from the end because one answer can hold several frames of a type. After a won
    // section there are two of -190, and the later one is the newer state.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (frame->first == -T::kNumber) return wire::unpack<T>(frame->second);
    }
    // A non-fatal failure, since a function that returns a value can't use the ASSERT macros. The
    // caller goes on with a default message.
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

std::vector<int16_t> numbers(const Frames& frames) {
    std::vector<int16_t> out;
    for (const auto& frame : frames) out.push_back(frame.first);
    return out;
}

// targetId can be left out, and is then 0. The team fights pass 0 for both the map and the target.
CCmd500 fightOf(uint8_t type, uint32_t mapId, uint32_t targetId = 0) {
    CCmd500 request;
    request.type = type;
    request.mapId = mapId;
    request.targetId = targetId;
    return request;
}

class FightFlowTest : public testing::Test {
protected:
    void SetUp() override {
        // The server has to be started before a client is made for it, and the login must come
        // before byName can find the account in the tests.
        mServer.start();
        mClient = std::make_unique<test::RawClient>(mServer);
        mClient->logIn("veteran-fight");
    }

    // Declared before the client, so that it is destroyed after it.
    DevServer mServer;
    std::unique_ptr<test::RawClient> mClient;
};

TEST_F(FightFlowTest, ASectionWonOpensTheNextAndCountsForTheMissionsBeforeTheReport) {
    mServer.inspect([](World& world) {
        Account& account = *world.byName("veteran-fight");
        Role& role = *account.role;
        // Without any map record the win below counts as a first clear, which is what brings the
        // prize and the opened sections.
        role.maps.playerMapRow.clear();
        // The goal holds the 1002 and 1110 that the fight request below also names, so one win
        // completes it.
        role.missions.playerMissionRow = {{1, 0, 2, 2, {{1002, 0, 1110, 1}}}};
        // A second beauty beside the healer, one that poisons.
        const uint64_t poisoner = composedId(12, account.playerId);
        role.beauties.playerBeautyRow.push_back({poisoner, 1, 12, 300, 2, 0});
        // The same composed id goes into both lists: the beauty has to be owned and also be among
        // those sent out.
        role.beautiesOut.playerBeautyIds.push_back(poisoner);
        // A fight it cannot lose, long enough for skills and beauties.
        static_cast<playerAddition&>(role.attributes) = {.hp = 100000, .attack = 40, .defence = 10, .speed = 10};
    });
    const Frames frames = mClient->answer(fightOf(1, 1110, 1002));
    const std::vector<int16_t> order = numbers(frames);
    // Fatal, because front(), back() and the index below need the frames. Five is the least a won
    // section gives: -120, two of -190, -200 and -500.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order.front(), -120);
    EXPECT_EQ(order.back(), -500);
    EXPECT_EQ(order[order.size() - 2], -200);
    const SCmd500 report = last<SCmd500>(frames);
    // Group 1 is the veteran's side; the lost fight in the next test reports 2.
    EXPECT_EQ(report.winnerGroup, 1);
    EXPECT_FALSE(report.fightReportId.empty());
    EXPECT_NE(report.passBlockPrize.playerId, 0u) << "the first clear has its prize";
    std::vector<uint16_t> opened;
    for (const auto& frame : frames) {
        if (frame.first != -190) continue;
        const SCmd190 one = wire::unpack<SCmd190>(frame.second);
        // Fatal, so that element 0 exists when it is read on the next line.
        ASSERT_EQ(one.playerMapRow.size(), 1u) << "one record a message";
        opened.push_back(one.playerMapRow[0].mapId);
    }
    // The section just won comes first, then the one it opens.
    EXPECT_EQ(opened, (std::vector<uint16_t>{1110, 1111}));
    EXPECT_EQ(last<SCmd200>(frames).playerMissionRow[0].missionState, 3);

    // Every step names fighters of the report; skills and beauties take part.
    std::map<uint32_t, fighter> fighters;
    // Indexed by id so that the steps, which name fighters by id alone, can be resolved to a
    // fighter's type.
    for (const fighter& each : report.fighterRow) fighters[each.fighterId] = each;
    bool skill = false, beauty = false, effects = false, poisoned = false;
    std::set<int> results;
    for (const fightInfo& round : report.fightInfoRow) {
        for (const fightStepInfo& step : round.fightStepInfoRow) {
            // Checked before at() is used on the attacker, which would throw for an unknown id.
            ASSERT_TRUE(fighters.contains(step.attackerId) && fighters.contains(step.targetId));
            skill = skill || step.skillId != 0;
            beauty = beauty || fighters.at(step.attackerId).fighterType == 2;
            effects = effects || !step.attackerEffects.empty() || !step.targetEffects.empty();
            // A negative change at the start of a step is health lost before the blow itself.
            poisoned = poisoned || step.startHpChange < 0;
            results.insert(step.hitResult);
        }
    }
    EXPECT_TRUE(skill);
    EXPECT_TRUE(beauty);
    EXPECT_TRUE(effects) << "a skill's own effect or a beauty's poison";
    EXPECT_TRUE(poisoned) << "the poison bites as a turn begins";
    // One fight has to show all four results, which is why the veteran was given health enough for
    // a long one.
    EXPECT_EQ(results, (std::set<int>{0, 1, 2, 3})) << "plain hits, dodges, blocks and crits";

    // A second win of the section gives no first-clear prize.
    EXPECT_EQ(last<SCmd500>(mClient->answer(fightOf(1, 1110, 1002))).passBlockPrize.playerId, 0u);
}

TEST_F(FightFlowTest, ALostFightTellsNoMapsAndAStoredReportComesBackAlone) {
    mServer.inspect([](World& world) {
        Role& role = *world.byName("veteran-fight")->role;
        // The cast assigns just the playerAddition part of the attributes and leaves their other
        // fields alone. Members not named in the braces get their default values.
        static_cast<playerAddition&>(role.attributes) = {.hp = 10, .attack = 1, .defence = 0, .speed = 1};
        // With no beauty sent out, nothing but the weak veteran fights on this side, and the loss
        // is certain.
        role.beautiesOut.playerBeautyIds.clear();
    });
    const Frames frames = mClient->answer(fightOf(1, 1111, 1002));
    const SCmd500 report = last<SCmd500>(frames);
    EXPECT_EQ(report.winnerGroup, 2);
    for (int16_t number : numbers(frames)) EXPECT_NE(number, -190);

    CCmd501 again;
    again.fightReportId = report.fightReportId;
    const Frames replay = mClient->answer(again);
    // The stored report arrives without the purse, map or mission frames that a new fight brings.
    EXPECT_EQ(numbers(replay), (std::vector<int16_t>{-500}));
    EXPECT_EQ(last<SCmd500>(replay).fightInfoRow.size(), report.fightInfoRow.size());

    // An id that was never handed out is refused with message 1 and gets no empty report.
    again.fightReportId = "no-such-report";
    EXPECT_EQ(numbers(mClient->answer(again)), (std::vector<int16_t>{-1}));
}

TEST_F(FightFlowTest, TeamFightsRunRoundsBetweenTheMembersOfTwoTeams) {
    for (uint8_t type : {8, 9}) {
        const SCmd500 report = last<SCmd500>(mClient->answer(fightOf(type, 0, 0)));
        EXPECT_EQ(report.fightType, type);
        EXPECT_GE(report.fightInfoRow.size(), 3u);
        std::set<uint32_t> fought;
        // Each round names its two fighters, and the set keeps every id once. Rounds of 1 against
        // 5, 1 against 6 and 2 against 6 give {1, 2, 5, 6}, so four ids; one pair fighting all the
        // rounds would give two.
        for (const fightInfo& round : report.fightInfoRow) fought.insert({round.firstFighterId, round.secondFighterId});
        EXPECT_GE(fought.size(), 4u) << "members of both teams take their turns";
    }
}

}  // namespace
}  // namespace devserver
