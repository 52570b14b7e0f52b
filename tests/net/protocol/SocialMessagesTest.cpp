// Beauty relations, friends and the alliance, read from bodies written by hand from their field lists. Each integer
// lies beyond the next narrower width and differs from its neighbours of the same width, so that a narrower field or
// two fields in the wrong order fail here even where the stand-in server, which writes through the same lists, agrees.
#include <gtest/gtest.h>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Friend.h"
#include "tests/net/protocol/HexBytes.h"

namespace {

constexpr uint64_t kComposedId = (uint64_t{1} << 53) + 1;

TEST(SocialMessages, BeautyRelationsAndCatchableBeautiesReadInFieldOrder) {
    const auto relations = wire::unpack<SCmd510>(hexBytes(R"(
        92 d1 fe 02 91 9a                   [-510 [[
        cf 00 20 00 00 00 00 00 01          player beauty id 2^53 + 1
        cc ff ce 00 01 00 01 a1 6f          beauty 255, owner 65537 "o"
        ce 00 01 00 02 a1 63                catcher 65538 "c"
        cd 01 01 ce 00 01 00 03             owner level 257, power 65539
        cd 01 02 ce ff ff ff ff             catcher level 258, power 4294967295
    )"));
    EXPECT_EQ(relations.commandId, -510);
    ASSERT_EQ(relations.playerBeautyRelationRow.size(), 1u);
    const playerBeautyRelation& held = relations.playerBeautyRelationRow[0];
    EXPECT_EQ(held.playerBeautyId, kComposedId);
    EXPECT_EQ(held.beautyId, 255);
    EXPECT_EQ(held.ownerId, 65537u);
    EXPECT_EQ(held.ownerName, "o");
    EXPECT_EQ(held.catcherId, 65538u);
    EXPECT_EQ(held.catcherName, "c");
    EXPECT_EQ(held.ownerLevel, 257);
    EXPECT_EQ(held.ownerPower, 65539u);
    EXPECT_EQ(held.catcherLevel, 258);
    EXPECT_EQ(held.catcherPower, UINT32_MAX);

    const auto catchable = wire::unpack<SCmd513>(hexBytes(R"(
        92 d1 fd ff 91 97                   [-513 [[
        ce 00 01 00 01 a1 72 cd ff ff       player 65537 "r", extra 65535
        ce 00 01 00 02                      rate 65538
        cf 00 20 00 00 00 00 00 01          player beauty id 2^53 + 1
        ce ff ff ff ff cd 01 01             power 4294967295, level 257
    )"));
    ASSERT_EQ(catchable.playerBeautyInfoRow.size(), 1u);
    const playerBeautyInfo& offered = catchable.playerBeautyInfoRow[0];
    EXPECT_EQ(offered.playerId, 65537u);
    EXPECT_EQ(offered.roleName, "r");
    EXPECT_EQ(offered.extraValue, 65535);
    EXPECT_EQ(offered.ratePercent, 65538u);
    EXPECT_EQ(offered.playerBeautyId, kComposedId);
    EXPECT_EQ(offered.power, UINT32_MAX);
    EXPECT_EQ(offered.roleLevel, 257);

    const auto protect = wire::unpack<SCmd515>(hexBytes("93 d1 fd fd d0 80 ce ff ff ff ff"));
    EXPECT_EQ(protect.protectState, -128);
    EXPECT_EQ(protect.protectTime, UINT32_MAX);
}

TEST(SocialMessages, FriendsEnemiesAndSuggestionsReadInFieldOrder) {
    // One friend's fields; an enemy carries the same, a suggestion the first five.
    const std::string entry = hexBytes(R"(
        ce 00 01 00 01 a1 72                player 65537 "r"
        cd 01 01 cd ff ff a1 61             level 257, npc 65535, alliance "a"
    )");
    const std::string offline = hexBytes("ce ff ff ff ff");
    const auto check = [](const auto& row, const char* what) {
        EXPECT_EQ(row.playerId, 65537u) << what;
        EXPECT_EQ(row.roleName, "r") << what;
        EXPECT_EQ(row.roleLevel, 257) << what;
        EXPECT_EQ(row.npcId, 65535) << what;
        EXPECT_EQ(row.allianceName, "a") << what;
    };

    const auto friends = wire::unpack<SCmd520>(hexBytes("92 d1 fd f8 91 96") + entry + offline);
    ASSERT_EQ(friends.playerFriendRow.size(), 1u);
    check(friends.playerFriendRow[0], "friend");
    EXPECT_EQ(friends.playerFriendRow[0].offlineSeconds, UINT32_MAX);

    const auto enemies = wire::unpack<SCmd524>(hexBytes("92 d1 fd f4 91 96") + entry + offline);
    ASSERT_EQ(enemies.playerEnemyRow.size(), 1u);
    check(enemies.playerEnemyRow[0], "enemy");
    EXPECT_EQ(enemies.playerEnemyRow[0].offlineSeconds, UINT32_MAX);

    const auto suggested = wire::unpack<SCmd526>(hexBytes("92 d1 fd f2 91 95") + entry);
    ASSERT_EQ(suggested.recommendFriendRow.size(), 1u);
    check(suggested.recommendFriendRow[0], "suggestion");
    EXPECT_FALSE(wire::isRegistered(SCmd526::kNumber));

    const auto dropped = wire::unpack<SCmd525>(hexBytes("92 d1 fd f3 92 ce ff ff ff ff 07"));
    EXPECT_EQ(dropped.playerIdDeleted, (std::vector<uint32_t>{UINT32_MAX, 7}));
}

TEST(SocialMessages, TheAllianceItsBrowsingMoneyAndMembersReadInFieldOrder) {
    // The alliance and its money each come as one record, not a list.
    const auto alliance = wire::unpack<SCmd530>(hexBytes(R"(
        92 d1 fd ee 9a                      [-530 [
        ce 00 01 00 01 a1 6e                alliance 65537 "n"
        ce 00 01 00 02 a1 6f                leader 65538 "o"
        cc 81 cc 82 cc ff a1 69             level 129, logo 130, members 255, intro "i"
        cc 80 ce ff ff ff ff                state 128, dissolved in 4294967295 s
    )"));
    const allianceInfo& info = alliance.allianceInfoRow;
    EXPECT_EQ(info.allianceId, 65537u);
    EXPECT_EQ(info.allianceName, "n");
    EXPECT_EQ(info.ownerId, 65538u);
    EXPECT_EQ(info.ownerName, "o");
    EXPECT_EQ(info.allianceLevel, 129);
    EXPECT_EQ(info.allianceLogoId, 130);
    EXPECT_EQ(info.memberNum, 255);
    EXPECT_EQ(info.intro, "i");
    EXPECT_EQ(info.allianceState, 128);
    EXPECT_EQ(info.dismissTimeRest, UINT32_MAX);

    const auto browsed = wire::unpack<SCmd537>(hexBytes(R"(
        92 d1 fd e7 91 97                   [-537 [[
        ce 00 01 00 01 a1 6e a1 6f          alliance 65537 "n", leader "o"
        cc 81 cc 82 cc ff cd ff ff          logo 129, members 130 of 255, leader level 65535
    )"));
    ASSERT_EQ(browsed.allianceRecommendRow.size(), 1u);
    const allianceRecommend& offered = browsed.allianceRecommendRow[0];
    EXPECT_EQ(offered.allianceId, 65537u);
    EXPECT_EQ(offered.allianceName, "n");
    EXPECT_EQ(offered.ownerName, "o");
    EXPECT_EQ(offered.allianceLogoId, 129);
    EXPECT_EQ(offered.memberNum, 130);
    EXPECT_EQ(offered.memberMax, 255);
    EXPECT_EQ(offered.ownerLevel, 65535);

    EXPECT_EQ(wire::unpack<SCmd540>(hexBytes("92 d1 fd e4 91 ce ff ff ff ff")).allianceResourceRow.allianceMoney,
              UINT32_MAX);

    const auto members = wire::unpack<SCmd550>(hexBytes(R"(
        92 d1 fd da 91 99                   [-550 [[
        ce 00 01 00 01 a1 72                player 65537 "r"
        cd 01 01 cd 01 02                   level 257, npc 258
        ce 00 01 00 02 cc ff                extra 65538, post 255
        ce 00 01 00 03 ce 00 01 00 04       contribution 65539, offline 65540 s
        ce ff ff ff ff                      today 4294967295
    )"));
    ASSERT_EQ(members.allianceMemberRow.size(), 1u);
    const allianceMember& member = members.allianceMemberRow[0];
    EXPECT_EQ(member.playerId, 65537u);
    EXPECT_EQ(member.roleName, "r");
    EXPECT_EQ(member.roleLevel, 257);
    EXPECT_EQ(member.npcId, 258);
    EXPECT_EQ(member.extraValue, 65538u);
    EXPECT_EQ(member.positionId, 255);
    EXPECT_EQ(member.contribution, 65539u);
    EXPECT_EQ(member.offlineSeconds, 65540u);
    EXPECT_EQ(member.todayContribution, UINT32_MAX);
}

}  // namespace
