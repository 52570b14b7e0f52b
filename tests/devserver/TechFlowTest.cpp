// What the tech totems ask of the stand-in server: the tech, a level learned for map stars and a breakthrough, each
// with the tech, the resources and the attributes sent before the reply, the end of the chain, and the refusals.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// Each helper fills one request and hands back the frames it brought, while the tests set and read
// the role directly between requests. A refusal shows as the single number -1, and a granted
// request lists what was pushed first and its own reply last.
class TechFlowTest : public test::FlowTest {
protected:
    // `level` is where the tech stands now, not the level wanted: learn(1, 5) brings tech 1 to
    // level 6.
    Frames learn(uint16_t tech, int32_t level) {
        CCmd211 request;
        request.techId = tech;
        request.techLevel = level;
        return ask(request);
    }
    Frames breakThrough(uint16_t tech) {
        CCmd212 request;
        request.techId = tech;
        return ask(request);
    }
};

TEST_F(TechFlowTest, ALevelAndABreakthroughSendTheTechStarsAndAttributesBeforeTheReply) {
    EXPECT_EQ(only<SCmd210>(ask(CCmd210{})).techId, 1);
    role().resources.playerMapStar = 100;
    const uint32_t block = role().attributes.block;
    // Tech 1 at level 5: level 6 costs 7 stars and raises the block by 3.
    const Frames level = learn(1, 5);
    ASSERT_EQ(numbers(level), (Numbers{-210, -120, -150, -211}));
    EXPECT_EQ(only<SCmd210>(level).techLevel, 6);
    EXPECT_EQ(only<SCmd120>(level).playerMapStar, 93u);
    EXPECT_EQ(only<SCmd150>(level).block, block + 3);

    EXPECT_EQ(numbers(breakThrough(1)), Numbers{-1}) << "not at the last level yet";
    ASSERT_EQ(numbers(learn(1, 6)), (Numbers{-210, -120, -150, -211}));
    // Read after the second level, so that the difference below is the breakthrough's alone.
    const uint32_t attack = role().attributes.attack;
    const Frames done = breakThrough(1);
    ASSERT_EQ(numbers(done), (Numbers{-210, -120, -150, -212}));
    EXPECT_EQ(only<SCmd210>(done).techId, 2);
    EXPECT_EQ(only<SCmd210>(done).techLevel, 0);
    EXPECT_EQ(only<SCmd150>(done).attack, attack + 15) << "tech 1's completion bonus";
    // The first level left 93 stars; the second level and the breakthrough take 20 together,
    // leaving 73.
    EXPECT_EQ(only<SCmd120>(done).playerMapStar, 93u - 8 - 12);
}

TEST_F(TechFlowTest, TheLastBreakthroughLeavesEverythingComplete) {
    role().resources.playerMapStar = 1000;
    // The cast assigns only the playerTech part of the role's tech: tech 28 at level 7, ready for
    // its breakthrough.
    static_cast<playerTech&>(role().tech) = {28, 7};
    const Frames done = breakThrough(28);
    ASSERT_EQ(numbers(done), (Numbers{-210, -120, -150, -212}));
    // With no tech to follow, the id stays and the level goes on to 8, where tech 1 gave way to
    // tech 2 at level 0.
    EXPECT_EQ(only<SCmd210>(done).techId, 28);
    EXPECT_EQ(only<SCmd210>(done).techLevel, 8);
    EXPECT_EQ(numbers(learn(28, 8)), Numbers{-1});
    EXPECT_EQ(numbers(breakThrough(28)), Numbers{-1});
}

TEST_F(TechFlowTest, AStaleLevelTooFewStarsOrTooLowARoleAreRefused) {
    role().resources.playerMapStar = 100;
    // 100 stars cover the cost of 7, so the mismatch alone refuses these two.
    EXPECT_EQ(numbers(learn(1, 4)), Numbers{-1}) << "not the level it stands at";
    EXPECT_EQ(numbers(learn(2, 5)), Numbers{-1}) << "not the current tech";
    // One star short of the 7 that level 6 costs.
    role().resources.playerMapStar = 6;
    EXPECT_EQ(numbers(learn(1, 5)), Numbers{-1});
    EXPECT_EQ(role().tech.techLevel, 5) << "nothing paid, nothing learned";
    // The stars are put back so that only the role's level, one below 11, can refuse.
    role().resources.playerMapStar = 100;
    role().role.roleLevel = 10;
    EXPECT_EQ(numbers(learn(1, 5)), Numbers{-1}) << "tech 1 asks for level 11";
}

}  // namespace
}  // namespace devserver
