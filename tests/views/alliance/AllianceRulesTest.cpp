/*
 * Pins down the alliance's decisions by calling them with literal numbers: who may act on which
 * member, how much may be donated, what a countdown shows, which screen a building or a badge
 * leads to, what a party kind needs and what a call costs. Some functions are checked in a chain,
 * as where the result of stillNeeded goes straight into donationLimit. No player, scene or clock
 * is involved, so a failure points at a changed rule and not at changed sample data.
 */
#include <gtest/gtest.h>

#include "views/alliance/AllianceRules.h"

namespace {

using namespace alliance;

TEST(AllianceRules, WhoMayDoWhatToWhichMember) {
    struct Case {
        uint8_t own;
        uint8_t row;
        bool mayOperate;
        Operations expected;
    };
    // The expected flags are menu, promote, demote, hand over and expel, in that order. A leader
    // cannot promote a deputy any further nor demote an ordinary member, and the unknown posts 9
    // and 7 are treated as ordinary members.
    const Case cases[] = {
        {kMember, kMember, false, {}},
        {kDeputy, kMember, false, {}},
        {kLeader, kLeader, true, {}},
        {kDeputy, kLeader, true, {}},
        {kLeader, kDeputy, true, {true, false, true, true, true}},
        {kLeader, kGuardian, true, {true, true, true, true, true}},
        {kLeader, kMember, true, {true, true, false, true, true}},
        {kLeader, 9, true, {true, true, false, true, true}},
        {kDeputy, kDeputy, true, {}},
        {kDeputy, kGuardian, true, {}},
        {kDeputy, kMember, true, {true, false, false, false, true}},
        {kGuardian, 7, true, {true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        const Operations ops = operationsFor(c.own, c.row, c.mayOperate);
        SCOPED_TRACE(testing::Message() << "own " << int(c.own) << " row " << int(c.row));
        EXPECT_EQ(ops.menu, c.expected.menu);
        EXPECT_EQ(ops.promote, c.expected.promote);
        EXPECT_EQ(ops.demote, c.expected.demote);
        EXPECT_EQ(ops.handOver, c.expected.handOver);
        EXPECT_EQ(ops.expel, c.expected.expel);
        // The short question and the full set of flags are separate functions, so each case also
        // checks that they agree on the menu.
        EXPECT_EQ(operateShown(c.own, c.row, c.mayOperate), c.expected.menu);
    }
}

TEST(AllianceRules, ADonationIsBoundedByTheMoneyAndTheNeedAndANeedBelowZeroLeavesTheMoney) {
    EXPECT_EQ(donationLimit(500, stillNeeded(620, 500)), 120u);
    EXPECT_EQ(donationLimit(50, 120), 50u);
    EXPECT_EQ(donationLimit(0, 120), 0u);
    EXPECT_EQ(donationLimit(500, 0), 0u);
    // In 32 unsigned bits 100 - 300 becomes 4294967096, far above the 500 held, so the money is
    // what bounds the donation.
    EXPECT_EQ(donationLimit(500, stillNeeded(100, 300)), 500u) << "more than enough donated wraps round";
    // What the header shows stays at 0 once enough is there, at the ends of the field too.
    EXPECT_EQ(leftToDonate(620, 500), 120u);
    EXPECT_EQ(leftToDonate(620, 620), 0u);
    EXPECT_EQ(leftToDonate(7500, 12030), 0u);
    // Plain 32-bit subtraction would give 7501 here, a believable figure. The case catches a clamp
    // that looks at the sign of the difference instead of comparing the two amounts.
    EXPECT_EQ(leftToDonate(7500, UINT32_MAX), 0u);
    EXPECT_EQ(leftToDonate(UINT32_MAX, 0), UINT32_MAX);
}

TEST(AllianceRules, CountdownsCountFromTheArrivalAndStopAtZero) {
    EXPECT_EQ(secondsLeft(3725, 1000, 1000), 3725);
    EXPECT_EQ(secondsLeft(3725, 1000, 1100), 3625);
    EXPECT_EQ(secondsLeft(10, 1000, 2000), 0);
    // 3725 is 3600 + 2 * 60 + 5.
    const Clock clock = clockOf(3725);
    EXPECT_EQ(clock.hours, 1);
    EXPECT_EQ(clock.minutes, 2);
    EXPECT_EQ(clock.seconds, 5);
    const Clock none = clockOf(-5);
    EXPECT_EQ(none.hours + none.minutes + none.seconds, 0);
}

TEST(AllianceRules, TheFixedBuildingsComeBeforeTheHallsOfTheConfiguration) {
    // The three numbers after the building's id are the configured ids of the slogan, mission and
    // party halls, and they are compared in that order once the fixed ids 0 to 4 have been tried.
    EXPECT_EQ(buildingScreen(0, 7, 6, 5), Building::Info);
    EXPECT_EQ(buildingScreen(1, 7, 6, 5), Building::Centre);
    EXPECT_EQ(buildingScreen(2, 7, 6, 5), Building::War);
    EXPECT_EQ(buildingScreen(3, 7, 6, 5), Building::Members);
    EXPECT_EQ(buildingScreen(4, 7, 6, 5), Building::Shop);
    EXPECT_EQ(buildingScreen(7, 7, 6, 5), Building::Slogans);
    EXPECT_EQ(buildingScreen(6, 7, 6, 5), Building::Missions);
    EXPECT_EQ(buildingScreen(5, 7, 6, 5), Building::Party);
    EXPECT_EQ(buildingScreen(8, 7, 6, 5), Building::None);
    EXPECT_EQ(buildingScreen(2, 2, 3, 4), Building::War) << "a hall whose id is a fixed one never opens";
    EXPECT_EQ(buildingScreen(9, 9, 9, 9), Building::Slogans) << "the slogan hall is asked first";
}

TEST(AllianceRules, TheBadgeRowLeavesTheHoldPartyBadgeOutThoughItsTapOpensThePartyHall) {
    EXPECT_EQ(std::ranges::count(kBadgeRow, 2013), 0);
    EXPECT_EQ(badgeScreen(2013).screen, Building::Party);
    EXPECT_EQ(badgeScreen(2014).screen, Building::Party);
    EXPECT_EQ(badgeScreen(2011).missionView, 1);
    EXPECT_EQ(badgeScreen(2012).missionView, 2);
    EXPECT_EQ(badgeScreen(2015).screen, Building::Slogans);
    EXPECT_EQ(badgeScreen(2020).screen, Building::War);
    EXPECT_EQ(badgeScreen(2016).screen, Building::None);
}

TEST(AllianceRules, PartyKindsOutsideTheThreeHaveNoPicturesAndTheNeededVipLevelIsTheLowest) {
    EXPECT_EQ(partyPictureName(1), "xiaozhuosanbei");
    EXPECT_EQ(partyPictureName(3), "shanzhenhaiwei");
    EXPECT_FALSE(partyPictureName(0));
    EXPECT_FALSE(partyPictureName(4));
    EXPECT_FALSE(partyPictureName(-1));

    // The index is the VIP level and the value the highest party kind it allows. Kind 2 first
    // appears at index 2 and kind 3 at index 4. Kind 1 is answered with 1 although index 0 holds
    // it too, which keeps 0 free to mean that no level will do.
    const std::array<int32_t, 5> allowed = {1, 1, 2, 2, 3};
    EXPECT_EQ(neededVipLevel(allowed, 1), 1);
    EXPECT_EQ(neededVipLevel(allowed, 2), 2);
    EXPECT_EQ(neededVipLevel(allowed, 3), 4);
    EXPECT_EQ(neededVipLevel(allowed, 4), 0) << "no VIP level up to 4 allows it";

    // 90 + 40 just reaches the maximum of 130, while 91 + 40 passes it by one.
    EXPECT_FALSE(eatingOverflows(130, 90, 40)) << "a gain that fits exactly";
    EXPECT_TRUE(eatingOverflows(130, 91, 40));
}

TEST(AllianceRules, ACallWithoutAGoldPriceCostsSilver) {
    EXPECT_FALSE(sloganPrice(10000, 0).gold);
    EXPECT_EQ(sloganPrice(10000, 0).amount, 10000);
    // Once there is a gold price it replaces the silver one; the two are not added.
    EXPECT_TRUE(sloganPrice(10000, 20).gold);
    EXPECT_EQ(sloganPrice(10000, 20).amount, 20);
}

}  // namespace
