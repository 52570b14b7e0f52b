/*
 * Checks that a fight report survives the trip between MessagePack bytes and SCmd500. The tests
 * share one body, kReport, and copy it before changing a byte, so none depends on another. Reading
 * mostly goes through a MessageDecoder, whose result carries no static type; decode() checks the
 * name and type it reports and casts it back. Writing goes through wire::pack and is compared byte
 * for byte. The decoder keeps the last report between calls, so each test that needs one makes its
 * own.
 */
#include <gtest/gtest.h>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Fight.h"
#include "tests/net/protocol/HexBytes.h"

namespace {

// One fight written by hand from the field lists: two fighters, one round of one step with an effect, one prize per
// player, a block prize. Every value differs from its neighbours so that a swapped pair shows.
const std::string kReport = hexBytes(R"(
    9c d1 fe 0c                         [-500
    a2 72 31                            "r1"  winnerGroup 1, winnerHpRate 80, mapStar 3
    01 50 03
    92 a1 41 a1 42                      teams ["A" "B"]
    92                                  fighters
       98 07 cd 01 2c a3 e7 94 b2 0c    groupId 7, npcId 300, "甲", level 12
          01 01 ce 00 01 11 70 cd 03 e8 side 1, type 1, id 70000, hpMax 1000
       98 08 05 a1 42 cc c8             groupId 8, npcId 5, "B", level 200
          02 03 02 ce ff ff ff ff       side 2, type 3, id 2, hpMax 4294967295
    91                                  rounds
       95 ce 00 01 11 70 00 02 09       first 70000, value 0, second 2, value 9
          91                            steps
             9c ce 00 01 11 70 fb       attacker 70000, change -5
                cd 03 e3                hp 995
                91 93 cd 01 f4 01 00    effects [500 up 0]
                00 02                   plain attack on 2
                d1 ff 38 cd 03 20       change -200, hp 800
                90                      no effects
                01 03 fb                turn 1, hit 3, start change -5
    91                                  prizes
       92 ce 00 01 11 70                for player 70000
          93 9a 00 cd 01 f4 0a 00 00 00 00 00 00 00   silver 500, exp 10
             91 92 cd 01 2c 02                        prop 300 x2
             90
    92 00 93 9a 00 00 00 00 00 00 00 00 00 d2 7f ff ff ff 90 90    block prize: country money 2147483647
    00 08                               isBlock 0, fightType 8]
)");

// Takes the decoder by reference because it carries fields over from one report to the next. The
// result shares ownership with decoded.value, so it outlives the local Decoded.
// static_pointer_cast checks nothing at run time, which is why the typeid comparison comes first.
std::shared_ptr<const SCmd500> decode(wire::MessageDecoder<SCmd500>& decoder, const std::string& body) {
    const wire::Decoded decoded = decoder.decode(body);
    EXPECT_EQ(decoded.name, "-500");
    EXPECT_EQ(*decoded.type, typeid(SCmd500));
    return std::static_pointer_cast<const SCmd500>(decoded.value);
}

TEST(FightReport, ReadsEveryFieldOfAReportWrittenByHand) {
    wire::MessageDecoder<SCmd500> decoder;
    const auto report = decode(decoder, kReport);

    EXPECT_EQ(report->commandId, -500);
    EXPECT_EQ(report->fightReportId, "r1");
    EXPECT_EQ(report->winnerGroup, 1);
    EXPECT_EQ(report->winnerHpRate, 80);
    EXPECT_EQ(report->mapStar, 3);
    EXPECT_EQ(report->fightTeamInfo.firstTeamName, "A");
    EXPECT_EQ(report->fightTeamInfo.secondTeamName, "B");

    ASSERT_EQ(report->fighterRow.size(), 2u);
    const fighter& first = report->fighterRow[0];
    EXPECT_EQ(first.groupId, 7u);
    EXPECT_EQ(first.npcId, 300);
    EXPECT_EQ(first.name, "甲");
    EXPECT_EQ(first.level, 12);
    EXPECT_EQ(first.position, 1);
    EXPECT_EQ(first.fighterType, 1);
    EXPECT_EQ(first.fighterId, 70000u);
    EXPECT_EQ(first.hpMax, 1000u);
    const fighter& second = report->fighterRow[1];
    EXPECT_EQ(second.groupId, 8u);
    EXPECT_EQ(second.npcId, 5);
    // 200 arrives as cc c8; a signed 8-bit level would stop at 127.
    EXPECT_EQ(second.level, 200);
    EXPECT_EQ(second.position, 2);
    EXPECT_EQ(second.fighterType, 3);
    EXPECT_EQ(second.fighterId, 2u);
    // The largest unsigned 32-bit number, which a signed or narrower hpMax could not hold.
    EXPECT_EQ(second.hpMax, 4294967295u);

    ASSERT_EQ(report->fightInfoRow.size(), 1u);
    const fightInfo& round = report->fightInfoRow[0];
    EXPECT_EQ(round.firstFighterId, 70000u);
    EXPECT_EQ(round.firstValue, 0u);
    EXPECT_EQ(round.secondFighterId, 2u);
    EXPECT_EQ(round.secondValue, 9u);
    ASSERT_EQ(round.fightStepInfoRow.size(), 1u);
    const fightStepInfo& step = round.fightStepInfoRow[0];
    EXPECT_EQ(step.attackerId, 70000u);
    EXPECT_EQ(step.attackerHpChange, -5);
    EXPECT_EQ(step.attackerHp, 995);
    ASSERT_EQ(step.attackerEffects.size(), 1u);
    EXPECT_EQ(step.attackerEffects[0].effectId, 500);
    EXPECT_EQ(step.attackerEffects[0].direction, 1);
    EXPECT_EQ(step.attackerEffects[0].effectParam, 0);
    EXPECT_EQ(step.skillId, 0);
    EXPECT_EQ(step.targetId, 2u);
    // d1 marks a signed 16-bit number: 0xff38 is 65336, and 65336 - 65536 = -200.
    EXPECT_EQ(step.targetHpChange, -200);
    EXPECT_EQ(step.targetHp, 800);
    EXPECT_TRUE(step.targetEffects.empty());
    EXPECT_EQ(step.turn, 1);
    EXPECT_EQ(step.hitResult, 3);
    EXPECT_EQ(step.startHpChange, -5);

    ASSERT_EQ(report->fightPrize.size(), 1u);
    EXPECT_EQ(report->fightPrize[0].playerId, 70000u);
    const prizeInfo& prize = report->fightPrize[0].prizeInfo;
    EXPECT_EQ(prize.resourceInfo.gold, 0u);
    // The resource list starts 00, cd 01 f4, 0a: gold 0, silver 0x01f4 = 500, exp 10. A shift by
    // one place would show here.
    EXPECT_EQ(prize.resourceInfo.silver, 500u);
    EXPECT_EQ(prize.resourceInfo.exp, 10u);
    ASSERT_EQ(prize.propInfoRow.size(), 1u);
    EXPECT_EQ(prize.propInfoRow[0].propId, 300);
    EXPECT_EQ(prize.propInfoRow[0].propNum, 2u);
    EXPECT_TRUE(prize.itemInfoRow.empty());

    EXPECT_EQ(report->passBlockPrize.playerId, 0u);
    // The bytes carry the signed tag d2 although the field is unsigned, so a positive signed
    // number has to be accepted.
    EXPECT_EQ(report->passBlockPrize.prizeInfo.resourceInfo.countryMoney, 2147483647u);
    EXPECT_EQ(report->passBlockPrize.prizeInfo.resourceInfo.mapStar, 0u);
    EXPECT_EQ(report->isBlock, 0);
    EXPECT_EQ(report->fightType, 8);
}

TEST(FightReport, WritesTheBytesItReads) {
    // The stand-in server packs reports with the same field list; what it writes must be what the client reads,
    // except that it writes a country money that fits 32 bits unsigned in its shortest form.
    SCmd500 report = wire::unpack<SCmd500>(kReport);
    // 2147483647 would be packed with the unsigned tag ce instead of d2, so the bytes would differ
    // though the value is the same. 7 takes one byte, 07.
    report.passBlockPrize.prizeInfo.resourceInfo.countryMoney = 7;
    std::string expected = kReport;
    // The tag and its four data bytes shrink to one byte. The enclosing list headers stay right
    // because they count elements, not bytes.
    expected.replace(expected.find(hexBytes("d2 7f ff ff ff")), 5, hexBytes("07"));
    EXPECT_EQ(wire::pack(report), expected);
}

TEST(FightReport, AShortReportKeepsThePreviousTrailingFieldsAndPublishesItsOwnCopy) {
    wire::MessageDecoder<SCmd500> decoder;
    const auto first = decode(decoder, kReport);
    // Only the id and the winner: everything after stays as the last report left it.
    const auto second = decode(decoder, hexBytes("93 d1 fe 0c a2 72 32 02"));

    // 93 announces three elements: -500, "r2" and winner 2. Reading ends there, so the rate of 80
    // and the two fighters below come from the first report.
    EXPECT_EQ(second->fightReportId, "r2");
    EXPECT_EQ(second->winnerGroup, 2);
    EXPECT_EQ(second->winnerHpRate, 80);
    EXPECT_EQ(second->fighterRow.size(), 2u);
    EXPECT_EQ(second->fightType, 8);
    // The first result is still held while the second is decoded. If both pointed at the decoder's
    // own report, this one would now say "r2" and group 2.
    EXPECT_EQ(first->fightReportId, "r1");
    EXPECT_EQ(first->winnerGroup, 1);
}

TEST(FightReport, AFaultInADeepStepIsATypeError) {
    std::string body = kReport;
    // The step's hit result 3 becomes a text.
    body.replace(body.find(hexBytes("01 03 fb")), 3, hexBytes("01 a1 33 fb"));
    wire::MessageDecoder<SCmd500> decoder;
    // One element was exchanged for one other, so the list counts still fit and only the kind of
    // value is wrong.
    EXPECT_THROW(decoder.decode(body), wire::TypeError);
    // A skill id beyond 16 bits.
    body = kReport;
    // The search text runs on to d1 ff 38 because 00 02 alone occurs earlier, in the round's value
    // 0 and second fighter 2. Only its first byte is replaced: skill 0 becomes ce 00 01 00 00 =
    // 65536.
    body.replace(body.find(hexBytes("00 02 d1 ff 38")), 1, hexBytes("ce 00 01 00 00"));
    EXPECT_THROW(decoder.decode(body), wire::TypeError);
}

}  // namespace
