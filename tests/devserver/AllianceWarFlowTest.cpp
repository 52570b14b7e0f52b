// The alliance war as the stand-in server runs it: a challenge answered by a made-up leader or a real one, the
// countdown, rounds on the clock that wear the gates down and leave records, repairs, and the end that clears.
#include <algorithm>
#include <chrono>
#include <map>

#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "devserver/state/AllianceWars.h"
#include "devserver/state/Alliances.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/War.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// Drives a war between two alliances through its states with a clock that the tests move by hand.
// Challenges, answers, camps and purchases are sent as requests, while pass lets time run and
// carries out what has fallen due. The tests then read the frames pushed to each side and ask for
// gates, members, records and rankings to compare them. The order of steps matters throughout: a
// camp can be joined after the challenge is accepted, and rounds come after the countdown.
constexpr int64_t kStart = 1'800'000'000;

// Leader and member belong to the challenging alliance, and the rival leads an alliance of its
// own. Tests that challenge kMadeUpLed get their answer from the clock, those that challenge
// kOther need the rival to send one.
class AllianceWarFlowTest : public test::PlayersFlowTest {
protected:
    // The body runs after the initialisers of the fields declared below, so rival is already bound
    // when its alliance is changed here.
    AllianceWarFlowTest() {
        AllianceWarRules& rules = world.allianceWarRules();
        // With these times a challenge made at second 0 is accepted by a made-up leader at 5, the
        // fight starts at 15, the rounds fall at 18, 21, 24 and 27, and the war is cleared at 33.
        // The sums given to pass in the tests follow this line, so a change here shifts them all.
        rules = {.answerAfter = 5, .startAfter = 10, .protectFor = 30, .roundEvery = 3, .rounds = 4, .clearAfter = 6};
        // The defender of the second test has a real leader.
        Alliance& other = *world.alliance(kOther);
        // The tie is written on both sides, the owner in the alliance and the alliance in the
        // role, so that the rival is taken for its leader whichever of the two is looked up.
        other.info.ownerId = rival.playerId;
        rival.role->role.allianceId = kOther;
    }

    // Moves the time and then carries out what is due without any request. Several steps that fall
    // within one call are all caught up in it, but may be heard as a single push, so tests that
    // want each state pass the time in pieces.
    void pass(int64_t seconds) {
        clock.advance(seconds);
        runClock();
    }
    /// The states of the -680 pushes that `name` heard since the last look, -1 for an empty list.
    std::vector<int> statesHeard(const std::string& name) {
        std::vector<int> states;
        for (const auto& [number, body] : peers.pushed[name]) {
            if (number != -680) continue;
            const auto wars = wire::unpack<SCmd680>(body).allianceBattleRow;
            // Reads the state of the first war in the list. The -1 stands apart from the real
            // states, which begin at 0 for an open challenge.
            states.push_back(wars.empty() ? -1 : wars.front().allianceBattleState);
        }
        // Empties the whole log of that player, not just the -680 frames. A test that also wants
        // other pushes from the same stretch has to read them before it calls this.
        peers.pushed[name].clear();
        return states;
    }
    // Gives back the text of the refusal, since these tests tell one refused rule from another by
    // its message. An empty string comes back when no frame arrived, after the expectation has
    // failed.
    static std::string refusal(const Frames& frames) {
        EXPECT_EQ(numbers(frames), Numbers{-1});
        return frames.empty() ? std::string() : only<SCmd1>(frames).content;
    }
    // Returns a copy of the gates of both sides as they stand now, so a list taken before a round
    // can be compared with one taken after it. Callers that want one side filter by allianceId.
    std::vector<allianceBattleDoor> doorsOf(Account& account) {
        return only<SCmd700>(ask(account, CCmd700{})).allianceBattleDoorRow;
    }

    static constexpr uint32_t kMadeUpLed = 2;
    static constexpr uint32_t kOther = 3;
    Account& leader = account;
    Account& member = world.account("veteran2", kStart);
    Account& rival = world.account("veteran3", kStart);
};

TEST_F(AllianceWarFlowTest, AMadeUpLeaderAcceptsAndTheWarIsFoughtRoundByRoundToItsEnd) {
    const Frames listed = ask(leader, CCmd681{});
    EXPECT_EQ(numbers(listed), (Numbers{-682, -681})) << "the enemies before the candidates they mark";
    const auto candidates = only<SCmd681>(listed).allianceInfoBattleRow;
    ASSERT_FALSE(candidates.empty());
    // An alliance is never offered itself as an enemy; the matching refusal of such a challenge is
    // in the test of the rules.
    for (const allianceInfoBattle& side : candidates) EXPECT_NE(side.allianceId, kVeteranAlliance);

    const Frames challenged = ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    EXPECT_EQ(numbers(challenged), (Numbers{-680, -684})) << "the state goes before the reply";
    const SCmd680 war = only<SCmd680>(challenged);
    ASSERT_EQ(war.allianceBattleRow.size(), 1u);
    EXPECT_EQ(war.allianceBattleRow[0].allianceId, kVeteranAlliance);
    EXPECT_EQ(war.allianceBattleRow[0].challengedInfo.allianceId, kMadeUpLed);
    EXPECT_EQ(statesHeard("veteran2"), std::vector<int>{0}) << "the other member hears the challenge";
    EXPECT_EQ(statesHeard("veteran3"), std::vector<int>{}) << "an alliance outside the war hears nothing";

    pass(5);
    EXPECT_EQ(statesHeard("veteran2"), std::vector<int>{1});
    // The whole countdown is left, because the clock stands at the very second of the acceptance.
    EXPECT_EQ(only<SCmd680>(ask(member, CCmd680{})).allianceBattleRow[0].startTimeRest, 10u);
    const Frames joined = ask(member, test::with<CCmd691>([](CCmd691& r) { r.campId = 2; }));
    EXPECT_EQ(only<SCmd690>(joined).allianceBattleMemberRow.at(0).campId, 2);

    pass(10);
    EXPECT_EQ(statesHeard("veteran2"), std::vector<int>{3});
    const auto members = only<SCmd690>(ask(leader, CCmd690{})).allianceBattleMemberRow;
    // One account has joined a camp so far, so any further row must have been added by the server
    // at the start of the fight.
    EXPECT_GT(members.size(), 1u) << "the made-up members are spread over the camps";
    const auto full = doorsOf(leader);
    EXPECT_EQ(full.size(), 6u);

    pass(3);
    EXPECT_EQ(statesHeard("veteran2"), std::vector<int>{3}) << "each round pushes the battle list";
    const auto records = only<SCmd710>(ask(leader, test::with<CCmd710>([](CCmd710& r) { r.campId = 2; })));
    ASSERT_EQ(records.allianceBattleRecordRow.size(), 1u);
    EXPECT_FALSE(records.allianceBattleRecordRow[0].recordContentRow2.empty());
    const auto worn = doorsOf(leader);
    // Sums over both sides' gates, as the round may have worn down either; the check needs just
    // one of them to have lost something.
    int before = 0, after = 0;
    for (const auto& door : full) before += door.doorDurability;
    for (const auto& door : worn) after += door.doorDurability;
    EXPECT_LT(after, before);

    // The first round has been fought, so the three in these nine seconds bring the count to four,
    // the limit in the rules. One push with state 4 is heard for all of them.
    pass(9);  // three rounds fall due at one look of the clock; the fourth is the last
    EXPECT_EQ(statesHeard("veteran2"), std::vector<int>{4});
    const auto rounds =
        only<SCmd710>(ask(leader, test::with<CCmd710>([](CCmd710& r) { r.campId = 2; }))).allianceBattleRecordRow;
    ASSERT_EQ(rounds.size(), 4u);
    // The id seen after the first round is still at the front after the fourth, so later records
    // are added behind it and ids already given out do not change.
    EXPECT_EQ(rounds.front().allianceBattleRecordId, records.allianceBattleRecordRow[0].allianceBattleRecordId)
        << "in the order of the rounds, as the reports number them";
    EXPECT_TRUE(std::ranges::is_sorted(rounds, {}, &allianceBattleRecord::allianceBattleRecordId));
    pass(6);
    EXPECT_EQ(statesHeard("veteran2"), std::vector<int>{-1}) << "the ended war goes with an empty list";
    EXPECT_TRUE(only<SCmd680>(ask(leader, CCmd680{})).allianceBattleRow.empty());
}

TEST_F(AllianceWarFlowTest, ARealLeaderRefusesAndTheRefusalProtectsUntilItRunsOut) {
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kOther; }));
    // Twelve times the delay of a made-up leader. The lone 0 in the next line shows that the
    // challenge is still open and that nothing was pushed in between.
    pass(60);
    EXPECT_EQ(statesHeard("veteran3"), std::vector<int>{0}) << "a real leader answers for itself";
    EXPECT_EQ(refusal(ask(member, test::with<CCmd685>([](CCmd685& r) { r.allianceBattleState = 1; }))),
              "只有对方宗主才能应战");
    // State 2 in the request is a refusal, 1 would accept. The war is kept in the list in that
    // state while the protection runs, here 30 seconds, and is then taken out.
    const Frames refused = ask(rival, test::with<CCmd685>([](CCmd685& r) { r.allianceBattleState = 2; }));
    EXPECT_EQ(numbers(refused), (Numbers{-680, -685}));
    EXPECT_EQ(only<SCmd680>(refused).allianceBattleRow[0].protectTimeRest, 30u);
    EXPECT_EQ(statesHeard("veteran2"), (std::vector<int>{0, 2}));
    // The refusal is final: the same leader cannot turn it into an acceptance while the entry is
    // still there.
    EXPECT_EQ(refusal(ask(rival, test::with<CCmd685>([](CCmd685& r) { r.allianceBattleState = 1; }))), "已经应答过了");
    pass(30);
    EXPECT_EQ(statesHeard("veteran3"), std::vector<int>{-1}) << "the refusal's own state came in its reply";
}

TEST_F(AllianceWarFlowTest, RequestsOutsideTheRulesAreRefused) {
    // Each refusal is paired with a state in which its own rule is the one broken. The first three
    // need no war at all, and the last two need the open challenge that is made between them.
    EXPECT_EQ(refusal(ask(member, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kOther; }))), "只有宗主才能约战");
    EXPECT_EQ(refusal(ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kVeteranAlliance; }))),
              "没有这个联盟");
    EXPECT_EQ(refusal(ask(leader, test::with<CCmd691>([](CCmd691& r) { r.campId = 1; }))), "联盟不在战争中");
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    EXPECT_EQ(refusal(ask(rival, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }))),
              "对方正在战争中");
    // The challenge has not been answered, so there is a war to find but no camp to join yet.
    // Before the challenge the same request got the message that there is no war.
    EXPECT_EQ(refusal(ask(leader, test::with<CCmd691>([](CCmd691& r) { r.campId = 1; }))), "现在不能加入阵营");
}

TEST_F(AllianceWarFlowTest, AGateIsRepairedForTheGoldThatTheGateFightShowsUpToItsFullDurability) {
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    // Acceptance, countdown and first round, added up from the rules. A gate has to be damaged
    // before a repair can be seen to work.
    pass(5 + 10 + 3);
    // The alliance gets money of its own so that a repair charged to the wrong purse would show up
    // as less than 1000.
    world.alliance(kVeteranAlliance)->resources.allianceMoney = 1000;
    auto& resources = leader.role->resources;
    resources.playerGold = 1000;
    // Starts with doorId 0, which the assertion below uses to tell that no damaged gate matched.
    // The copy also keeps the durability from before the repair.
    allianceBattleDoor hit{};
    for (const auto& door : doorsOf(leader)) {
        if (door.allianceId == kVeteranAlliance && door.doorDurability < 120 && door.doorId == 11) hit = door;
    }
    ASSERT_NE(hit.doorId, 0) << "the lowest gate took the round";
    // Captures hit by reference, so when a later loop picks another gate the same lambda repairs
    // that one.
    const auto repair = [&](uint16_t points) {
        return ask(leader, test::with<CCmd701>([&](CCmd701& r) {
                       r.allianceDoorId = hit.allianceDoorId;
                       r.doorDurabilityRepair = points;
                   }));
    };
    // The screens ask for 10 points and show the scripts' repairDoorGold(10), 110 gold.
    const Frames repaired = repair(10);
    EXPECT_EQ(numbers(repaired), (Numbers{-120, -700})) << "the gold goes before the gates";
    EXPECT_EQ(resources.playerGold, 1000u - 110u);
    EXPECT_EQ(world.alliance(kVeteranAlliance)->resources.allianceMoney, 1000u)
        << "the alliance's money is not touched";
    for (const auto& door : only<SCmd700>(repaired).allianceBattleDoorRow) {
        if (door.allianceDoorId == hit.allianceDoorId) {
            // The expected value comes from the copy taken before the request: a gate at 95 would
            // go to 105, and one at 115 would stop at 120.
            EXPECT_EQ(door.doorDurability, std::min<int>(120, hit.doorDurability + 10));
        }
    }
    // Gold in plenty, so that the limit met by the 500 points is the full durability and not the
    // purse.
    resources.playerGold = 100000;
    for (const auto& door : only<SCmd700>(repair(500)).allianceBattleDoorRow) {
        if (door.allianceDoorId == hit.allianceDoorId) {
            EXPECT_EQ(door.doorDurability, 120) << "no more than full";
        }
    }
    // Another round wears the gates again, since the last repair left the chosen one full. The
    // loop looks for one that is damaged but still standing, which leaves the gold as the thing
    // that is missing.
    pass(3);
    for (const auto& door : doorsOf(leader)) {
        if (door.allianceId == kVeteranAlliance && door.doorDurability > 0 && door.doorDurability < 120) hit = door;
    }
    // One less than the 110 that ten points cost.
    resources.playerGold = 109;
    const Frames poor = repair(10);
    EXPECT_EQ(numbers(poor), Numbers{-1});
    EXPECT_EQ(resources.playerGold, 109u) << "a refused repair costs nothing";
}

TEST_F(AllianceWarFlowTest, AnInspirationIsPaidInYueliOrGoldRaisesTheBonusAndStopsAtItsLimit) {
    const auto inspire = [this](uint8_t kind) {
        return ask(leader, test::with<CCmd692>([kind](CCmd692& r) { r.encourageType = kind; }));
    };
    EXPECT_EQ(refusal(inspire(1)), "联盟不在战争中");
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    pass(5);
    EXPECT_EQ(refusal(inspire(1)), "请先加入阵营");
    ask(leader, test::with<CCmd691>([](CCmd691& r) { r.campId = 1; }));
    auto& resources = leader.role->resources;
    // Each purse is filled for one payment and not for two. Kind 1 takes 200 yueli, so 250 leaves
    // 50; kind 2 takes 10 gold, so 15 leaves 5. The second try of either kind is then refused.
    resources.playerYueli = 250;
    resources.playerGold = 15;
    const Frames paid = inspire(1);
    EXPECT_EQ(numbers(paid), (Numbers{-120, -692})) << "the resources go before the reply";
    EXPECT_EQ(only<SCmd120>(paid).playerYueli, 50u);
    EXPECT_EQ(numbers(inspire(1)), Numbers{-1}) << "too little yueli";
    EXPECT_EQ(numbers(inspire(2)), (Numbers{-120, -692}));
    EXPECT_EQ(resources.playerGold, 5u);
    EXPECT_EQ(numbers(inspire(2)), Numbers{-1}) << "too little gold";
    EXPECT_EQ(refusal(inspire(3)), "无效的鼓舞");
    // Looks up the leader's own row among the members of the war. The -1 marks a missing row,
    // which a rate of 0 could not.
    const auto rateOf = [this] {
        for (const auto& row : only<SCmd690>(ask(leader, CCmd690{})).allianceBattleMemberRow)
            if (row.playerId == leader.playerId) return int{row.encourageRate};
        return -1;
    };
    // Two inspirations have been paid, one of each kind, and each adds 5. The refused ones in
    // between added nothing.
    EXPECT_EQ(rateOf(), 10);
    resources.playerGold = 1000;
    // Eight more at 5 each raise the rate from 10 to 50, and at 10 gold each they use 80 of the
    // 1000. The refusal after them is therefore the limit and not a lack of gold.
    for (int i = 0; i < 8; ++i) inspire(2);
    EXPECT_EQ(rateOf(), 50);
    EXPECT_EQ(refusal(inspire(2)), "鼓舞已达上限");
}

TEST_F(AllianceWarFlowTest, TheDamageBoostIsBoughtOnceInTheFightAndTheFightCountsToTheNextRound) {
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    pass(5);
    ask(leader, test::with<CCmd691>([](CCmd691& r) { r.campId = 2; }));
    EXPECT_EQ(refusal(ask(leader, CCmd693{})), "战斗尚未开始");
    // One second into the fight and before its first round. The countdown field now counts to that
    // round, so 3 less 1 leaves 2.
    pass(10 + 1);
    const auto war = only<SCmd680>(ask(leader, CCmd680{})).allianceBattleRow;
    ASSERT_EQ(war.size(), 1u);
    EXPECT_EQ(war.front().allianceBattleState, 3);
    EXPECT_EQ(war.front().startTimeRest, 2u) << "the next round falls 3 seconds after the start";
    EXPECT_EQ(refusal(ask(member, CCmd693{})), "请先加入阵营");
    // The boost costs 20, which leaves 5. That would not pay for a second one, yet the last
    // refusal names the earlier purchase, so that rule is looked at before the price.
    leader.role->resources.playerGold = 25;
    const Frames bought = ask(leader, CCmd693{});
    EXPECT_EQ(numbers(bought), (Numbers{-120, -690, -693}));
    EXPECT_EQ(only<SCmd690>(bought).allianceBattleMemberRow.front().encourageFlag, 1);
    EXPECT_EQ(leader.role->resources.playerGold, 5u);
    EXPECT_EQ(refusal(ask(leader, CCmd693{})), "已经强化过了");
}

TEST_F(AllianceWarFlowTest, DuringAWarTheScoreRankingRanksBothSidesMembersByWarScore) {
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    // Three of the four rounds, so there are scores to rank while the war is still being fought.
    pass(5 + 10 + 3 * 3);
    const auto rows = only<SCmd694>(ask(leader, CCmd694{})).allianceScoreRankRow;
    ASSERT_FALSE(rows.empty());
    std::map<uint32_t, uint32_t> warScores;
    for (const auto& row : only<SCmd690>(ask(leader, CCmd690{})).allianceBattleMemberRow)
        warScores[row.playerId] = row.score;
    // Compared before the loop, because indexing the map with an unknown player would add a row
    // with score 0 and change its size.
    EXPECT_EQ(rows.size(), warScores.size()) << "every member of both sides";
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rank, i + 1);
        EXPECT_EQ(rows[i].score, warScores[rows[i].playerId]);
        // Equal scores are allowed next to each other, though their ranks still differ, since rank
        // simply follows the place in the list.
        if (i > 0) {
            EXPECT_GE(rows[i - 1].score, rows[i].score);
        }
    }
    EXPECT_GT(rows.front().score, 0u) << "the rounds have scored";
}

TEST_F(AllianceWarFlowTest, EachRoundTellsBothSidesTheRankingAfterTheirBattleList) {
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kOther; }));
    // A real leader accepts with a request, so the answer delay is skipped and the countdown
    // begins at once.
    ask(rival, test::with<CCmd685>([](CCmd685& r) { r.allianceBattleState = 1; }));
    ask(rival, test::with<CCmd691>([](CCmd691& r) { r.campId = 2; }));
    pass(10);
    // Drops the pushes of the challenge, the acceptance and the start, so that each log holds just
    // what the one round sends.
    peers.pushed.clear();
    pass(3);
    std::map<uint32_t, uint32_t> warScores;
    for (const auto& row : only<SCmd690>(ask(leader, CCmd690{})).allianceBattleMemberRow)
        warScores[row.playerId] = row.score;
    for (const std::string name : {"veteran1", "veteran2", "veteran3"}) {
        const Frames& heard = peers.pushed[name];
        EXPECT_EQ(numbers(heard), (Numbers{-680, -694})) << name;
        // The second frame is read below, so a log of any other length is skipped once the
        // expectation has reported it; the remaining players are still checked.
        if (heard.size() != 2) continue;
        const auto rows = wire::unpack<SCmd694>(heard[1].second).allianceScoreRankRow;
        ASSERT_EQ(rows.size(), warScores.size()) << name;
        for (const allianceScoreRank& row : rows) EXPECT_EQ(row.score, warScores[row.playerId]) << name;
    }
    const auto rows = wire::unpack<SCmd694>(peers.pushed["veteran3"].back().second).allianceScoreRankRow;
    EXPECT_GT(rows.front().score, 0u) << "the round has scored";
}

TEST_F(AllianceWarFlowTest, ARoundsRecordTellsItsDuelsAndItsFightIsShownAgainToEither) {
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    pass(5);
    ask(leader, test::with<CCmd691>([](CCmd691& r) { r.campId = 1; }));
    // Exactly one round, so the record being opened is also the latest state of the war.
    pass(10 + 3);
    const auto records =
        only<SCmd710>(ask(leader, test::with<CCmd710>([](CCmd710& r) { r.campId = 1; }))).allianceBattleRecordRow;
    ASSERT_FALSE(records.empty());
    const allianceBattleRecord& record = records.front();
    const Frames detailed =
        ask(leader, test::with<CCmd711>([&](CCmd711& r) { r.allianceBattleRecordId = record.allianceBattleRecordId; }));
    const SCmd711 detail = only<SCmd711>(detailed);
    EXPECT_EQ(detail.allianceBattleRecordId, record.allianceBattleRecordId);
    EXPECT_EQ(detail.battleVsRow.size(), record.recordContentRow.size()) << "a duel for each duel line";
    uint16_t standing = 0;
    // The record's total is compared with the gates as they stand now. The two match because no
    // time passes between the round and this request; a further round would wear the gates past
    // what the record tells.
    for (const auto& door : doorsOf(leader))
        if (door.allianceId == kVeteranAlliance) standing = static_cast<uint16_t>(standing + door.doorDurability);
    EXPECT_EQ(detail.doorDurabilityTotal, standing);
    ASSERT_FALSE(record.fightReportId.empty()) << "the player met a defender at the gate";
    // The rival belongs to neither side of this war, so the report can be fetched by its id alone
    // and is not tied to the player who fought.
    const Frames replayed =
        ask(rival, test::with<CCmd501>([&](CCmd501& r) { r.fightReportId = record.fightReportId; }));
    EXPECT_EQ(numbers(replayed), Numbers{-500});
    EXPECT_EQ(refusal(ask(leader, test::with<CCmd711>([](CCmd711& r) { r.allianceBattleRecordId = 999; }))),
              "没有这条战报");
}

TEST_F(AllianceWarFlowTest, TheEndGivesEachPlayerInACampThePrizeOfTheRankOnce) {
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    pass(5);
    ask(leader, test::with<CCmd691>([](CCmd691& r) { r.campId = 1; }));
    // Starts the log afresh, so that a -260 found later was sent during the fight or at its end.
    peers.pushed.clear();
    pass(10 + 3 * 4);
    // Copies the matching frames and leaves the log as it is, unlike statesHeard.
    const auto propsHeard = [this] {
        std::vector<SCmd260> heard;
        for (const auto& [number, body] : peers.pushed["veteran1"])
            if (number == -260) heard.push_back(wire::unpack<SCmd260>(body));
        return heard;
    };
    // Taken before statesHeard, which would empty the log and the prizes with it.
    const std::vector<SCmd260> prizes = propsHeard();
    ASSERT_EQ(statesHeard("veteran1").back(), 4) << "the war has ended";
    const auto ranking = only<SCmd694>(ask(leader, CCmd694{})).allianceScoreRankRow;
    const auto own = std::ranges::find(ranking, leader.playerId, &allianceScoreRank::playerId);
    ASSERT_NE(own, ranking.end());
    const AllianceWarRankPrize* expected = nullptr;
    // Both ends of a prize's span count, so a span from 2 to 3 covers ranks 2 and 3. The prize is
    // looked up by the rank the server itself reports, which keeps the test free of any fixed
    // outcome of the fight.
    for (const AllianceWarRankPrize& prize : kAllianceWarRankPrizes)
        if (own->rank >= prize.from && own->rank <= prize.to) expected = &prize;
    ASSERT_NE(expected, nullptr) << "rank " << own->rank;
    ASSERT_EQ(prizes.size(), 1u);
    ASSERT_EQ(prizes.front().playerPropRow.size(), 1u);
    EXPECT_EQ(prizes.front().playerPropRow.front().propId, expected->propId);
    // Still inside the six seconds before the war is cleared, so the ended war is looked at again
    // while it exists. The log was emptied above, which makes any prize found now a second one.
    pass(3);
    EXPECT_TRUE(propsHeard().empty()) << "given once";
}

TEST_F(AllianceWarFlowTest, AHundredRoundsBetweenTwoAlliancesOfFiftyTakeLessThanASecond) {
    for (uint32_t allianceId : {kVeteranAlliance, kMadeUpLed}) {
        Alliance& alliance = *world.alliance(allianceId);
        // Fills up from the present number to 50, so made-up members already there are kept. The
        // ids are built from the alliance's id, which keeps the two sides' new members apart.
        for (uint32_t i = static_cast<uint32_t>(alliance.madeUp.size()); i < 50; ++i)
            alliance.madeUp.push_back({allianceId * 1000 + i, "兵" + std::to_string(i), 20});
    }
    AllianceWarRules& rules = world.allianceWarRules();
    rules.rounds = 100;
    // Keeps the ended war in the world long enough for the checks at the bottom, which read it
    // through a reference; clearing it sooner would take away what the reference points to.
    rules.clearAfter = 3600;
    ask(leader, test::with<CCmd684>([](CCmd684& r) { r.allianceId = kMadeUpLed; }));
    pass(5 + 10);
    // Measures real time and not the test's clock, and begins after the start of the fight, so
    // that filling the alliances and the countdown are left out.
    const auto began = std::chrono::steady_clock::now();
    AllianceWar& war = world.allianceWars().begin()->second;
    for (int round = 0; round < 100; ++round) {
        // Repaired after every round, so that the gates hold to the last.
        for (allianceBattleDoor& door : war.doors) door.doorDurability = 100;
        // One round per call, so each of the hundred is worked out and pushed by itself and not
        // caught up in one go.
        pass(rules.roundEvery);
    }
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(war.roundsPlayed, 100);
    EXPECT_EQ(war.battle.allianceBattleState, 4) << "the war came to its end";
    // One record for each round even at this length: no older ones are dropped from this list.
    EXPECT_EQ(war.records[0].size(), 100u);
}

}  // namespace
}  // namespace devserver
