#include <gtest/gtest.h>

#include "net/protocol/messages/Elite.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/Travel.h"
#include "net/protocol/messages/Work.h"
#include "tests/net/protocol/HexBytes.h"

namespace {

// Each body is written by hand from the field lists, with values that differ from their neighbours and that need the
// width of their field, so that a swapped pair or a narrowed field shows.

TEST(PrizeMessages, RewardsOnlinePrizeTravelAndWorksReadAndWriteTheirFieldsInOrder) {
    const std::string rewards = hexBytes(R"(
        92 d1 fe 3e                         [-450
        92 92 ce 00 01 11 70 0c             [[70000 12]
           92 01 02                          [1 2]]]
    )");
    const auto waiting = wire::unpack<SCmd450>(rewards);
    ASSERT_EQ(waiting.playerRewardRow.size(), 2u);
    EXPECT_EQ(waiting.playerRewardRow[0].playerRewardId, 70000u);
    EXPECT_EQ(waiting.playerRewardRow[0].rewardId, 12u);
    EXPECT_EQ(waiting.playerRewardRow[1].rewardId, 2u);
    EXPECT_EQ(wire::pack(waiting), rewards);

    const std::string rank = hexBytes("92 d1 fe 3d d2 ff fe 79 60");  // [-451 -100000]
    EXPECT_EQ(wire::unpack<SCmd451>(rank).arenaRankId, -100000);
    EXPECT_EQ(wire::pack(wire::unpack<SCmd451>(rank)), rank);

    const std::string online = hexBytes("93 d1 fe 34 cc c8 ff");  // [-460 200 -1]
    const auto next = wire::unpack<SCmd460>(online);
    EXPECT_EQ(next.onlinePrizeId, 200);
    EXPECT_EQ(next.prizeTimeRest, -1);
    EXPECT_EQ(wire::pack(next), online);

    const std::string travel = hexBytes(R"(
        98 d1 fe 2a                         [-470
        cd 01 2c 02 03                      position 300, circle 2, prize 3
        ce 00 01 11 70 cd ff ff             target 70000 x65535
        ce ee 6b 28 00 05                   map 4000000000, state 5]
    )");
    const auto board = wire::unpack<SCmd470>(travel);
    EXPECT_EQ(board.youliPositionId, 300);
    EXPECT_EQ(board.youliCircleId, 2);
    EXPECT_EQ(board.youliPrizeId, 3);
    EXPECT_EQ(board.youliTargetId, 70000u);
    EXPECT_EQ(board.youliTargetNum, 65535);
    EXPECT_EQ(board.mapId, 4000000000u);
    EXPECT_EQ(board.youliState, 5);
    EXPECT_EQ(wire::pack(board), travel);

    const std::string works = hexBytes(R"(
        92 d1 fe 16 91                      [-490 [
        95 cd 01 2c cd 01 00                [work 300, props 256
           ce 00 01 51 80                   seconds left 86400
           ce ff ff ff ff 09                value 4294967295, start 9]]]
    )");
    const auto work = wire::unpack<SCmd490>(works).playerWorkRow.at(0);
    EXPECT_EQ(work.workId, 300);
    EXPECT_EQ(work.propNum, 256);
    EXPECT_EQ(work.timeRest, 86400u);
    EXPECT_EQ(work.workValue, 4294967295u);
    EXPECT_EQ(work.startTime, 9u);
    EXPECT_EQ(wire::pack(wire::unpack<SCmd490>(works)), works);
}

TEST(PrizeMessages, AnEliteMapCarriesItsPrizesAndWhichAreOpened) {
    const std::string elite = hexBytes(R"(
        92 d1 fe 20 91                      [-480 [
        93 cf 00 00 01 00 00 00 00 01       [map 2^40+1
           92                               prizes
              93 9a 01 02 03 04 05 06 07 08 09 cd 01 00   [resources 1..9 and 256
                 91 92 cd 04 b0 ce 00 01 11 70             props [1200 x70000]
                 91 92 07 cd 01 00                         items [7 x256]]
              93 93 05 06 07 90 90          [three resources only, nothing else]
           92 00 01                         opened [0 1]]]]
    )");
    const auto prizes = wire::unpack<SCmd480>(elite).playerMapPrizeRow.at(0);
    EXPECT_EQ(prizes.playerMapId, (uint64_t{1} << 40) + 1);
    ASSERT_EQ(prizes.prizeInfoRow.size(), 2u);
    const resourceInfo& full = prizes.prizeInfoRow[0].resourceInfo;
    EXPECT_EQ((std::vector<uint32_t>{full.gold, full.silver, full.exp, full.energy, full.yueli, full.prestige,
                                     full.vipExp, full.allianceMoney, full.mapStar, full.countryMoney}),
              (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 256}));
    ASSERT_EQ(prizes.prizeInfoRow[0].propInfoRow.size(), 1u);
    EXPECT_EQ(prizes.prizeInfoRow[0].propInfoRow[0].propId, 1200);
    EXPECT_EQ(prizes.prizeInfoRow[0].propInfoRow[0].propNum, 70000u);
    ASSERT_EQ(prizes.prizeInfoRow[0].itemInfoRow.size(), 1u);
    EXPECT_EQ(prizes.prizeInfoRow[0].itemInfoRow[0].itemId, 7);
    EXPECT_EQ(prizes.prizeInfoRow[0].itemInfoRow[0].itemNum, 256);
    const resourceInfo& short3 = prizes.prizeInfoRow[1].resourceInfo;
    EXPECT_EQ(short3.exp, 7u);
    EXPECT_EQ(short3.energy, 0u) << "a new prize starts with nothing of what its resources leave out";
    EXPECT_EQ(short3.countryMoney, 0u);
    EXPECT_EQ(prizes.openedRow, (std::vector<uint8_t>{0, 1}));
}

}  // namespace
