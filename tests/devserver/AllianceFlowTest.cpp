// What the alliance asks of the stand-in server: the own alliance with its made-up members, founding, applying and
// being accepted on the server's clock, donations, posts, calls and parties, and what the other members hear.
#include <algorithm>
#include <map>
#include <ranges>

#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "devserver/state/Alliances.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// Sends single requests to the server's world and checks the numbers and order of the frames in
// the reply, the state left behind, and what other accounts were pushed meanwhile. The fixture
// gives each test a leader, an ordinary member and a role outside any alliance. The asker's own
// frames come back from ask, while heard lists what was pushed to a named account since the last
// look, so calling it also starts a new stretch of listening. Advancing the clock moves the time,
// and what has fallen due takes effect at the next request.
constexpr int64_t kStart = 1'800'000'000;

// The references are bound in the order they are declared, after the base class has built the
// world they draw on. They refer to the server's own accounts, so a test can set a purse through
// them and read back what a request did to it.
class AllianceFlowTest : public test::PlayersFlowTest {
protected:
    /// A role with its weapon and no alliance.
    Account& makeNewcomer() {
        // Gold is set to 300 so that one founding can be paid with some left over. The founding
        // test lowers it to 99 to be one short of the price.
        Account& fresh = world.account("newcomer", kStart);
        fresh.role = newRole(fresh.playerId, 1, "新来的");
        fresh.role->hasWeapon = true;
        fresh.role->resources.playerGold = 300;
        return fresh;
    }

    // Expects a lone -1 frame and gives back its code, so each caller compares just the reason.
    // With no frames at all it returns -999 after the failed expectation, because there would be
    // no SCmd1 to read.
    static int16_t refusal(const Frames& frames) {
        EXPECT_EQ(numbers(frames), Numbers{-1});
        return frames.empty() ? int16_t{-999} : only<SCmd1>(frames).code;
    }
    Alliance& veterans() { return *world.alliance(kVeteranAlliance); }

    Account& leader = account;
    Account& member = world.account("veteran2", kStart);
    Account& newcomer = makeNewcomer();
};

TEST_F(AllianceFlowTest, TheVeteransAllianceHasItsLeaderAndMadeUpMembersOfEveryPost) {
    const Frames frames = ask(leader, CCmd530{});
    EXPECT_EQ(numbers(frames), (Numbers{-550, -540, -530}));
    const SCmd530 info = only<SCmd530>(frames);
    EXPECT_EQ(info.allianceInfoRow.ownerId, leader.playerId);
    EXPECT_EQ(info.allianceInfoRow.memberNum, 6) << "two veterans and four made-up members";
    // One leader, one deputy, one of the third post and three ordinary members make the six
    // counted in memberNum, so the list and the summary have to agree.
    std::map<uint8_t, int> byPost;
    for (const allianceMember& row : only<SCmd550>(frames).allianceMemberRow) ++byPost[row.positionId];
    EXPECT_EQ(byPost, (std::map<uint8_t, int>{{1, 1}, {2, 1}, {3, 1}, {4, 3}}));
    EXPECT_FALSE(veterans().enemies.empty());
    EXPECT_GE(world.alliances().size(), 5u);
    for (const auto& [id, alliance] : world.alliances()) {
        if (id == kVeteranAlliance) continue;
        EXPECT_NE(alliance.info.ownerId, 0u) << "every other alliance has a made-up leader: " << id;
    }
    EXPECT_EQ(numbers(ask(newcomer, CCmd530{})), Numbers{-530}) << "no alliance: an empty record";
}

// The refusals come first and each must leave the role without an alliance, or the founding
// further down would itself be refused. Between them they cover an empty name, a taken one, too
// little gold and, after the success, a second alliance.
TEST_F(AllianceFlowTest, FoundingPushesTheRoleFirstAndRefusesWhatTheServerWouldRefuse) {
    CCmd531 found;
    found.allianceName = "";
    found.allianceLogoId = 2;
    EXPECT_EQ(refusal(ask(newcomer, found)), kRefusedRequest);
    found.allianceName = "桃园结义";
    EXPECT_EQ(refusal(ask(newcomer, found)), kRefusedRequest) << "a name that is taken";
    found.allianceName = "青龙会";
    // One gold short of the price: the founding below takes 300 down to 200, so it costs 100. The
    // name is already a valid one here, which leaves the gold as the reason for the refusal.
    newcomer.role->resources.playerGold = 99;
    EXPECT_EQ(refusal(ask(newcomer, found)), static_cast<int16_t>(Lack::Gold));
    newcomer.role->resources.playerGold = 300;

    const Frames frames = ask(newcomer, found);
    // The role and its resources lead, the alliance's lists follow, and the reply to the request
    // itself is last.
    EXPECT_EQ(numbers(frames), (Numbers{-110, -120, -550, -540, -530, -570, -531}));
    EXPECT_NE(only<SCmd110>(frames).allianceId, 0u);
    EXPECT_EQ(only<SCmd120>(frames).playerGold, 200u);
    EXPECT_EQ(only<SCmd530>(frames).allianceInfoRow.allianceName, "青龙会");
    EXPECT_EQ(only<SCmd550>(frames).allianceMemberRow.at(0).positionId, posts::kLeader);
    EXPECT_EQ(only<SCmd570>(frames).allianceBuildRow.size(), std::size(kAllianceBuildings));
    EXPECT_EQ(refusal(ask(newcomer, found)), kRefusedRequest) << "a second alliance";
}

TEST_F(AllianceFlowTest, AnApplicationIsAcceptedByTheMadeUpLeaderOnTheServersClock) {
    CCmd561 apply;
    apply.allianceId = 2;
    EXPECT_EQ(numbers(ask(newcomer, apply)), (Numbers{-560, -561}));
    EXPECT_EQ(refusal(ask(newcomer, apply)), kRefusedRequest) << "applied already";
    EXPECT_EQ(only<SCmd560>(ask(newcomer, CCmd537{})).allianceId, std::vector<uint32_t>{2});

    // Stops one second before the answer is due. The request that follows gives the clock its
    // chance to run, so the second check of allianceId shows that the wait has not ended, while
    // the next single second completes it exactly.
    clock.advance(kAcceptAfter - 1);
    EXPECT_EQ(newcomer.role->role.allianceId, 0u);
    ask(newcomer, CCmd560{});
    EXPECT_EQ(newcomer.role->role.allianceId, 0u) << "not yet";
    clock.advance(1);
    // The result is dropped on purpose: the call empties the newcomer's log, so the pushes
    // compared below are those of the acceptance alone.
    heard("newcomer");
    const Frames frames = ask(newcomer, CCmd560{});
    EXPECT_EQ(newcomer.role->role.allianceId, 2u);
    EXPECT_EQ(heard("newcomer"), (Numbers{-110, -560, -540, -570, -550, -530})) << "pushed as the clock runs";
    // The acceptance reaches the newcomer as pushes, apart from the reply, which holds just the
    // application list that was asked for.
    EXPECT_EQ(numbers(frames), Numbers{-560});

    apply.allianceId = kVeteranAlliance;
    EXPECT_EQ(refusal(ask(newcomer, apply)), kRefusedRequest) << "a member applies nowhere";
}

TEST_F(AllianceFlowTest, AnApplicationToAnAccountsAllianceWaitsForItsLeaderAndTheMembersHearTheNewcomer) {
    CCmd561 apply;
    apply.allianceId = kVeteranAlliance;
    ask(newcomer, apply);
    EXPECT_EQ(heard("veteran1"), Numbers{-998}) << "the leader finds the request in the mail";
    // Ten times the wait after which a made-up leader would have accepted, so an application still
    // open here is not merely early.
    clock.advance(kAcceptAfter * 10);
    ask(newcomer, CCmd560{});
    EXPECT_EQ(newcomer.role->role.allianceId, 0u) << "only a made-up leader answers by itself";

    const playerMsg& mail = leader.role->mails.playerMsgRow.front();
    // The acceptance names the mail and not the applicant, so the test stops here if the front
    // mail is of another type; its id would make the checks below meaningless.
    ASSERT_EQ(mail.msgType, 2);
    CCmd563 agree;
    agree.playerMsgId = mail.playerMsgId;
    EXPECT_EQ(refusal(ask(member, agree)), kRefusedRequest) << "an ordinary member may not accept";
    const Frames frames = ask(leader, agree);
    EXPECT_EQ(numbers(frames), (Numbers{-550, -530, -563}));
    EXPECT_EQ(newcomer.role->role.allianceId, kVeteranAlliance);
    EXPECT_EQ(heard("newcomer"), (Numbers{-110, -560, -540, -570, -550, -530}));
    // The other member gets the same two lists as the leader, without the -563 that answers the
    // leader's request. The newcomer's pushes match those of an acceptance by the clock.
    EXPECT_EQ(heard("veteran2"), (Numbers{-550, -530}));
}

TEST_F(AllianceFlowTest, DonationsMoveTheMembersMoneyRaiseLevelsAndEveryMemberHearsThem) {
    const uint32_t before = veterans().resources.allianceMoney;
    CCmd538 donate;
    donate.playerAllianceMoney = 0;
    EXPECT_EQ(refusal(ask(leader, donate)), kRefusedRequest);
    // Zero was refused as a request, while one more than the member owns is refused for lack of
    // money, so the two cases carry different codes. Neither may take anything, as the total is
    // compared with the value from before them.
    donate.playerAllianceMoney = leader.role->resources.playerAllianceMoney + 1;
    EXPECT_EQ(refusal(ask(leader, donate)), static_cast<int16_t>(Lack::AllianceMoney)) << "more than the member has";
    donate.playerAllianceMoney = 500;
    EXPECT_EQ(numbers(ask(leader, donate)), (Numbers{-120, -540, -550, -538}));
    EXPECT_EQ(veterans().resources.allianceMoney, before + 500);
    // The giver's -120 is missing here, since it carries the giver's own resources; the others get
    // the alliance's record and the member list.
    EXPECT_EQ(heard("veteran2"), (Numbers{-540, -550}));

    allianceBuild& hall = veterans().buildings.at(5);
    // Puts the hall 100 short of its next level. The donation of 150 spends 100 on reaching it and
    // carries 50 over, so buildExp counts from the last level and not from the beginning.
    hall.buildExp = buildingLevelNeed(hall.buildLevel + 1) - 100;
    const uint8_t level = hall.buildLevel;
    CCmd571 build;
    build.allianceBuildId = hall.allianceBuildId;
    build.playerAllianceMoney = 150;
    const Frames frames = ask(leader, build);
    EXPECT_EQ(numbers(frames), (Numbers{-120, -570, -550, -571}));
    EXPECT_EQ(hall.buildLevel, level + 1);
    EXPECT_EQ(hall.buildExp, 50u);
    EXPECT_EQ(heard("veteran2"), (Numbers{-570, -550}));
    build.allianceBuildId = 1;
    EXPECT_EQ(refusal(ask(leader, build)), kRefusedRequest) << "another alliance's building";
}

TEST_F(AllianceFlowTest, TheLeaderAppointsAndExpelsAnOrdinaryMemberMayDoNeither) {
    CCmd554 promote;
    // The target is a made-up member, so the first refusal is due to the asker's post, and the
    // same request sent by the leader goes through.
    promote.playerId = kFirstMadeUpMember + 2;  // the made-up member
    promote.positionId = posts::kGuardian;
    EXPECT_EQ(refusal(ask(member, promote)), kRefusedRequest);
    EXPECT_EQ(numbers(ask(leader, promote)), (Numbers{-550, -554}));
    EXPECT_EQ(postOf(veterans(), kFirstMadeUpMember + 2), posts::kGuardian);
    EXPECT_EQ(heard("veteran2"), Numbers{-550});
    promote.positionId = posts::kLeader;
    EXPECT_EQ(refusal(ask(leader, promote)), kRefusedRequest) << "the leadership is handed over, not appointed";

    CCmd552 expel;
    expel.playerId = leader.playerId;
    // The refused attempt has to leave both posts as they were, because the leader uses them in
    // the expulsion that follows.
    EXPECT_EQ(refusal(ask(member, expel)), kRefusedRequest);
    expel.playerId = member.playerId;
    EXPECT_EQ(numbers(ask(leader, expel)), (Numbers{-555, -530, -552}));
    EXPECT_EQ(member.role->role.allianceId, 0u);
    EXPECT_EQ(heard("veteran2"), (Numbers{-110, -555})) << "the expelled hears its role and its own removal";
}

TEST_F(AllianceFlowTest, AHeldPartyIsPushedToEveryMemberEatenOnceAndEndsOnTheClock) {
    CCmd671 hold;
    hold.partyId = 2;
    const Frames frames = ask(leader, hold);
    EXPECT_EQ(numbers(frames), (Numbers{-120, -240, -670, -671}));
    // The reply carries the counters with the hold already booked, so the row with id 50 must show
    // one use at once, not after a later request.
    const auto& counters = only<SCmd240>(frames).playerCdNumRow;
    EXPECT_TRUE(std::ranges::any_of(counters, [](const playerCdNum& c) { return c.cdNumId == 50 && c.usedNum == 1; }));
    EXPECT_EQ(heard("veteran2"), Numbers{-670});
    EXPECT_EQ(refusal(ask(member, hold)), kRefusedRequest) << "one party at a time";

    // A known starting value: eating at this party adds 40, which gives the 90 checked below. A
    // second helping is refused while the party is still running.
    member.role->resources.playerEnergy = 50;
    const Frames eaten = ask(member, CCmd672{});
    EXPECT_EQ(numbers(eaten), (Numbers{-120, -670, -672}));
    EXPECT_EQ(member.role->resources.playerEnergy, 90u);
    EXPECT_EQ(only<SCmd670>(eaten).tasteFlag, 1);
    EXPECT_EQ(refusal(ask(member, CCmd672{})), kRefusedRequest) << "once a party";
    EXPECT_EQ(refusal(ask(member, CCmd673{})), kRefusedRequest) << "only the host ends it";

    clock.advance(3600);
    EXPECT_EQ(only<SCmd670>(ask(member, CCmd670{})).allianceId, 0u) << "over on the clock";
    // Asked after the party has ended, so the refusal can no longer be the one for a running
    // party. The code has changed to Lack::Times, which shows that the day's count outlives the
    // party.
    EXPECT_EQ(refusal(ask(leader, hold)), static_cast<int16_t>(Lack::Times)) << "one party a day";
}

TEST_F(AllianceFlowTest, TheMadeUpMembersDonateAndHoldPartiesOnTheClock) {
    ask(leader, CCmd670{});  // the first look starts the made-up members' day
    uint32_t exp = 0;
    // Levels are weighted because reaching one takes experience away: a hall that rises may go
    // from a high buildExp to a small remainder. With 100000 a level the sum still grows, as long
    // as no level needs more than that.
    for (const allianceBuild& b : veterans().buildings) exp += b.buildExp + b.buildLevel * 100000u;
    clock.advance(kDonationEvery);
    ask(leader, CCmd670{});
    uint32_t after = 0;
    for (const allianceBuild& b : veterans().buildings) after += b.buildExp + b.buildLevel * 100000u;
    EXPECT_GT(after, exp);
    EXPECT_EQ(heard("veteran2"), (Numbers{-570, -550})) << "every online member sees the halls and the givers";
    // The leader's log has not been read yet in this test, and reading another account's log
    // leaves it alone, so the -570 pushed on the clock is still there.
    const SCmd570 halls = only<SCmd570>(peers.pushed["veteran1"]);
    uint32_t pushed = 0;
    for (const allianceBuild& b : halls.allianceBuildRow) pushed += b.buildExp + b.buildLevel * 100000u;
    EXPECT_EQ(pushed, after) << "the pushed halls are the grown ones";
    EXPECT_EQ(heard("newcomer"), Numbers{}) << "none outside the alliance";
    // The first -570 request of the day brings the counters with it, the second does not, so a
    // client gets them once and not with each look at the halls.
    EXPECT_EQ(numbers(ask(member, CCmd570{})), (Numbers{-240, -570})) << "with the day's calls and parties";
    EXPECT_EQ(numbers(ask(member, CCmd570{})), Numbers{-570});

    clock.advance(kPartyEvery);
    const SCmd670 party = only<SCmd670>(ask(leader, CCmd670{}));
    // More than one donation may fall due in this stretch, so just the last push is compared and
    // not the whole list.
    EXPECT_EQ(heard("veteran2").back(), -670) << "a party is told to every member, after the day's donations";
    EXPECT_EQ(party.partyId, 1);
    EXPECT_EQ(party.playerId, kFirstMadeUpMember) << "the made-up deputy holds it";
}

TEST_F(AllianceFlowTest, ADeputyAccusesALeaderLongAwayAndTheAllianceHasOneLeaderAfter) {
    const uint32_t heir = kFirstMadeUpMember + 2;  // the made-up ordinary member
    CCmd534 handOver;
    handOver.playerId = heir;
    EXPECT_EQ(numbers(ask(leader, handOver)), (Numbers{-550, -530, -534}));
    EXPECT_EQ(postOf(veterans(), leader.playerId), posts::kDeputy);
    EXPECT_EQ(refusal(ask(leader, CCmd533{})), kRefusedRequest) << "the new leader was here a day ago";

    // The time away is set directly on the stored member, as moving the clock would also set off
    // donations and parties. Four days are enough for an accusation, where the one day before was
    // not.
    for (MadeUpMember& m : veterans().madeUp)
        if (m.playerId == heir) m.offlineSeconds = 4 * 86400;
    EXPECT_EQ(refusal(ask(member, CCmd533{})), kRefusedRequest) << "an ordinary member may not accuse";
    const Frames frames = ask(leader, CCmd533{});
    EXPECT_EQ(numbers(frames), (Numbers{-550, -530, -533}));
    EXPECT_EQ(only<SCmd530>(frames).allianceInfoRow.ownerId, leader.playerId);
    std::map<uint32_t, uint8_t> posted;
    for (const allianceMember& row : only<SCmd550>(frames).allianceMemberRow) posted[row.playerId] = row.positionId;
    EXPECT_EQ(posted[leader.playerId], posts::kLeader);
    EXPECT_EQ(posted[heir], posts::kMember) << "the accused steps down to an ordinary member";
    // The map is keyed by player, so a member listed twice would count once; what is checked is
    // that exactly one player holds the leader's post after the swap.
    EXPECT_EQ(std::ranges::count(posted | std::views::values, posts::kLeader), 1);
}

TEST_F(AllianceFlowTest, CallsAreCountedAndPaidAndALeaderCannotLeave) {
    CCmd541 call;
    call.sloganId = 2;
    const uint32_t gold = leader.role->resources.playerGold;
    const Frames frames = ask(leader, call);
    EXPECT_EQ(numbers(frames), (Numbers{-120, -240, -540, -541}));
    EXPECT_EQ(leader.role->resources.playerGold, gold - 20);
    // Two more calls after the first reach the day's limit of three. At 20 gold each they cost 60
    // in all, and the fourth is refused for the count, not the purse.
    for (int i = 0; i < 2; ++i) ask(leader, call);
    EXPECT_EQ(refusal(ask(leader, call)), static_cast<int16_t>(Lack::Times)) << "three a day";

    EXPECT_EQ(refusal(ask(leader, CCmd553{})), kRefusedRequest);
    EXPECT_EQ(numbers(ask(member, CCmd553{})), (Numbers{-110, -555, -553})) << "the leaver is told, not the list";
    // Those who stay hear of the removal and get the new summary, whereas the leaver got its
    // changed role in place of that summary.
    EXPECT_EQ(heard("veteran1"), (Numbers{-555, -530}));
}

}  // namespace
}  // namespace devserver
