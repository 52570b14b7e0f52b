// What the country asks of the stand-in server: choosing a country once, the buildings, donating country money to
// the own country's building, and the donation ranking.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Country.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

constexpr int64_t kNow = test::kFlowStart;

// Sets a veteran with a country beside a newcomer who has none, both in one world, so that
// choosing and donating can each be tried from the right side.
class CountryFlowTest : public test::FlowTest {
protected:
    // The account members are initialised before this body runs, so newcomer already refers to an
    // account and only its role has to be made.
    CountryFlowTest() {
        newcomer.role = newRole(newcomer.playerId, 1, "新人");
        newcomer.role->hasWeapon = true;
    }

    // The id is signed, which lets the test send a negative country as well.
    static CCmd641 choice(int8_t id) {
        CCmd641 request;
        request.countryId = id;
        return request;
    }
    static CCmd651 gift(uint32_t amount) {
        CCmd651 request;
        request.playerCountryMoney = amount;
        return request;
    }

    Account& veteran = account;
    Account& newcomer = world.account("newcomer", kNow);
};

TEST_F(CountryFlowTest, ANewRoleChoosesOneOfTheSixCountriesOnce) {
    // 1 and 8 lie just outside the range, which leaves 2 to 7 as the six countries; 0 is the value
    // of a role that has not chosen.
    for (const int8_t refused : {0, 1, 8, -3}) {
        EXPECT_EQ(numbers(ask(newcomer, choice(refused))), (Numbers{-1})) << int{refused};
    }
    EXPECT_EQ(newcomer.role->role.countryId, 0);
    const Frames chosen = ask(newcomer, choice(5));
    // The role and its joining gift changed before the answer.
    EXPECT_EQ(numbers(chosen), (Numbers{-110, -120, -641}));
    EXPECT_EQ(only<SCmd110>(chosen).countryId, 5);
    // The newcomer's country money is exactly the joining gift.
    EXPECT_EQ(only<SCmd120>(chosen).playerCountryMoney, 500u);
    EXPECT_EQ(only<SCmd641>(chosen).code, 1);
    // 6 is a valid country, so it is the choice already made that refuses it.
    EXPECT_EQ(numbers(ask(newcomer, choice(6))), (Numbers{-1}));
    EXPECT_EQ(newcomer.role->role.countryId, 5);
}

TEST_F(CountryFlowTest, DonatingSpendsCountryMoneyRaisesTheBuildingAndClimbsTheRanking) {
    const uint8_t own = veteran.role->role.countryId;
    const SCmd650 before = only<SCmd650>(ask(veteran, CCmd650{}));
    ASSERT_EQ(before.countryBuildRow.size(), 6u);
    // Returns a copy of the own country's row, so the state before the gift can still be compared
    // after later requests. If the row is missing, the test fails and gets an empty building.
    const auto ownRow = [own](const SCmd650& list) {
        for (const countryBuild& row : list.countryBuildRow) {
            if (row.countryId == own) return row;
        }
        ADD_FAILURE() << "no building of " << int{own};
        return countryBuild{};
    };
    const countryBuild start = ownRow(before);

    // Nothing, or more than the role has, is refused and changes nothing.
    EXPECT_EQ(numbers(ask(veteran, gift(0))), (Numbers{-1}));
    // One more than the role has is the smallest gift it can't pay, and the code names country
    // money as what is lacking.
    const SCmd1 lack = only<SCmd1>(ask(veteran, gift(veteran.role->resources.playerCountryMoney + 1)));
    EXPECT_EQ(lack.code, static_cast<int16_t>(Lack::CountryContribution));
    EXPECT_EQ(ownRow(only<SCmd650>(ask(veteran, CCmd650{}))).buildExp, start.buildExp);

    const uint32_t money = veteran.role->resources.playerCountryMoney;
    const Frames given = ask(veteran, gift(2900));
    // The first donation also reaches the goal of donating.
    EXPECT_EQ(numbers(given), (Numbers{-120, -650, -400, -651}));
    // State 2 is a goal that is reached but not yet claimed. The second donation finds it there
    // already and pushes no goal.
    EXPECT_EQ(only<SCmd400>(given).playerGoalRow.at(0).goalState, 2u);
    EXPECT_EQ(numbers(ask(veteran, gift(1))), (Numbers{-120, -650, -651}));
    // Taken from the first answer, so the further gift of 1 isn't in these amounts.
    const SCmd120 resources = only<SCmd120>(given);
    EXPECT_EQ(resources.playerCountryMoney, money - 2900);
    EXPECT_EQ(resources.playerCountryMoneyDonate, 2900u);
    // Level L needs 800 + 400 L + 80 L * L; what is left over goes on towards the next.
    const countryBuild after = ownRow(only<SCmd650>(given));
    uint32_t exp = start.buildExp + 2900;
    uint32_t level = start.buildLevel;
    // Works the building out again from its start. Level 1 costs 1280, level 2 1920 and level 3
    // 2720. A building at level 0 with nothing would thus turn 2900 into level 1 with 1620 left
    // over, since 1620 is short of 1920. A larger sum can pass several levels in one gift.
    while (exp >= 800 + 400 * (level + 1) + 80 * (level + 1) * (level + 1)) {
        exp -= 800 + 400 * (level + 1) + 80 * (level + 1) * (level + 1);
        ++level;
    }
    EXPECT_EQ(after.buildLevel, level);
    EXPECT_EQ(after.buildExp, exp);

    CCmd381 ask381;
    ask381.countryId = static_cast<int8_t>(own);
    const SCmd381 ranking = only<SCmd381>(ask(veteran, ask381));
    ASSERT_FALSE(ranking.playerRankDonateRow.empty());
    for (size_t i = 0; i < ranking.playerRankDonateRow.size(); ++i) {
        EXPECT_EQ(ranking.playerRankDonateRow[i].rank, i + 1);
        if (i > 0) {
            // Equal donations may stand next to each other; a row may just not exceed the one
            // before it.
            EXPECT_GE(ranking.playerRankDonateRow[i - 1].donate, ranking.playerRankDonateRow[i].donate);
        }
    }
    // The ranking adds a player's gifts up: 2900 and 1 make one row of 2901.
    bool listed = false;
    for (const playerRankDonate& row : ranking.playerRankDonateRow)
        listed = listed || (row.roleName == veteran.role->role.roleName && row.donate == 2901);
    EXPECT_TRUE(listed);
    // Another country's ranking does not hold the gift.
    ask381.countryId = static_cast<int8_t>(own == 2 ? 3 : 2);
    // The country asked for is 3 if the own one is 2, and 2 otherwise, so it is always a different
    // one from the six.
    for (const playerRankDonate& row : only<SCmd381>(ask(veteran, ask381)).playerRankDonateRow)
        EXPECT_NE(row.roleName, veteran.role->role.roleName);
}

TEST_F(CountryFlowTest, ARoleWithoutACountryCannotDonate) {
    // 100 would cover the gift of 50, so the refusal comes from the missing country and not from a
    // lack of money.
    newcomer.role->resources.playerCountryMoney = 100;
    EXPECT_EQ(numbers(ask(newcomer, gift(50))), (Numbers{-1}));
    EXPECT_EQ(newcomer.role->resources.playerCountryMoney, 100u);
}

TEST_F(CountryFlowTest, ACounterIsUsedUpToItsLimitAndPaysItsCountryMoneyOnce) {
    // The whole row is replaced by one counter that stands at 2 of 3. A single use fills it, and
    // index 0 below is sure to be this counter.
    veteran.role->counters.playerCdNumRow = {{25, 2, 0, 3, 0}};
    const uint32_t money = veteran.role->resources.playerCountryMoney;
    CCmd242 claim;
    claim.cdNumId = 25;
    EXPECT_EQ(numbers(ask(veteran, claim)), (Numbers{-1})) << "not yet used up";
    CCmd241 use;
    use.cdNumId = 25;
    EXPECT_EQ(numbers(ask(veteran, use)), (Numbers{-240, -241}));
    // The limit is reached now, so a further use is refused with the code for times, while the
    // claim becomes possible.
    EXPECT_EQ(only<SCmd1>(ask(veteran, use)).code, static_cast<int16_t>(Lack::Times));
    // The limit of 3 is eight steps below 11, so the prize is 8 times 1000.
    const Frames paid = ask(veteran, claim);
    EXPECT_EQ(numbers(paid), (Numbers{-120, -240, -242}));
    // 1000 for each step of a limit of 3 below 11.
    EXPECT_EQ(only<SCmd120>(paid).playerCountryMoney, money + 8000);
    // The flag marks the prize as fetched. The counter is still full, so the flag is what tells
    // the second claim from the first.
    EXPECT_EQ(only<SCmd240>(paid).playerCdNumRow[0].fetchFlag, 1);
    EXPECT_EQ(numbers(ask(veteran, claim)), (Numbers{-1})) << "once a day";
}

TEST_F(CountryFlowTest, AReachedGoalPaysItsPrizeOnceAndIsClaimed) {
    auto& goals = veteran.role->goals.playerGoalRow;
    // The last value is the goal's state: 41 is reached with 2, 51 is still open with 1.
    goals = {{41, 4, 1, 2}, {51, 5, 10, 1}};
    const uint32_t silver = static_cast<uint32_t>(veteran.role->resources.playerSilver);
    CCmd401 claim;
    claim.playerGoalId = 41;
    const Frames claimed = ask(veteran, claim);
    // The prize, then the changed goal, then the answer.
    const Numbers order = numbers(claimed);
    // The size has to be known before end() - 2 is taken. The prize's own messages come first, and
    // only the closing pair is compared.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ((Numbers{order.end() - 2, order.end()}), (Numbers{-400, -401}));
    EXPECT_EQ(only<SCmd120>(claimed).playerSilver, silver + 3000u);
    const SCmd400 changed = only<SCmd400>(claimed);
    // Only the goal that changed is sent, not the open one beside it.
    ASSERT_EQ(changed.playerGoalRow.size(), 1u);
    EXPECT_EQ(changed.playerGoalRow[0].goalState, 3u);
    // Claimed already, not yet reached, or no such goal: refused.
    for (const uint32_t id : {41u, 51u, 99u}) {
        // The three ids cover three causes: 41 is now in state 3, 51 is still in state 1, and 99
        // isn't in the list.
        claim.playerGoalId = id;
        EXPECT_EQ(numbers(ask(veteran, claim)), (Numbers{-1})) << id;
    }
}

}  // namespace
}  // namespace devserver
