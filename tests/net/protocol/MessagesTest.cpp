// Messages and requests against bytes written by hand, so that a field list read the same wrong way by both ends
// still shows.
#include <algorithm>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/messages/Country.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Recharge.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "net/protocol/requests/War.h"
#include "tests/net/protocol/Bytes.h"

namespace wire {
namespace {

using test::bytes;
using test::hex;

/// Decodes `body` as the registry does, checks that it packs back to the same bytes, and returns the value.
template <class T>
T decoded(const std::string& body) {
    MessageDecoder<T> decoder;
    const Decoded result = decoder.decode(body);
    EXPECT_EQ(*result.type, typeid(T));
    const T value = *static_cast<const T*>(result.value.get());
    EXPECT_EQ(hex(pack(value)), hex(body));
    return value;
}

TEST(Messages, Login) {
    const auto login = decoded<SCmd100>(bytes({0x93, 0xd0, 0x9c, 0x01, 0xa3, 'k', 'e', 'y'}));
    EXPECT_EQ(login.commandId, -100);
    EXPECT_EQ(login.code, 1);
    EXPECT_EQ(login.msg, "key");
}

TEST(Messages, PlayerDetail) {
    const auto detail = decoded<SCmd114>(bytes({
        0x9a, 0xd0, 0x8e, 0x07,                                                        // -114, playerId
        0x9b, 0x07, 0xcd, 0x01, 0x2c, 0xa2, 'L',  'i',  0x01, 0x02, 0x03,              // role ...
        0xce, 0x00, 0x01, 0x11, 0x70, 0x04, 0x05, 0x50, 0x00,                          // ... alliance 70000
        0x9a, 0xcd, 0x03, 0xe8, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,  // addition
        0x92, 0xa1, 'A',  0x02,                                                        // alliance
        0x92, 0x00, 0x03,                                                              // skill
        0x92, 0x05, 0x06,                                                              // beauty
        0x92, 0xcd, 0x01, 0x2c, 0x01,                                                  // tech
        0x91, 0x93, 0x0c, 0x92, 0xa1, 'x',  0xa1, 'y',  0x3c,                          // one activity line
        0x00,                                                                          // not ranked
    }));
    EXPECT_EQ(detail.playerId, 7u);
    const playerRole& role = detail.playerDetailRole;
    EXPECT_EQ(role.npcId, 300);
    EXPECT_EQ(role.roleName, "Li");
    EXPECT_EQ(role.fameId, 3);
    EXPECT_EQ(role.allianceId, 70000u);
    EXPECT_EQ(role.countryId, 4);
    EXPECT_EQ(role.vipLevel, 5);
    EXPECT_EQ(role.roleLevel, 80);
    EXPECT_EQ(detail.playerDetailAddition.hp, 1000u);
    EXPECT_EQ(detail.playerDetailAddition.unblock, 10u);
    EXPECT_EQ(detail.playerDetailAlliance.allianceName, "A");
    EXPECT_EQ(detail.playerDetailAlliance.alliancePositionId, 2);
    EXPECT_EQ(detail.playerDetailSkill.skillId, 0);
    EXPECT_EQ(detail.playerDetailSkill.skillNum, 3);
    EXPECT_EQ(detail.playerDetailBeauty.beautyNum, 6);
    EXPECT_EQ(detail.playerDetailTech.techId, 300);
    ASSERT_EQ(detail.playerDynamicRow.size(), 1u);
    EXPECT_EQ(detail.playerDynamicRow[0].noticeTplId, 12);
    EXPECT_EQ(detail.playerDynamicRow[0].params, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(detail.playerDynamicRow[0].timeLost, 60u);
    EXPECT_EQ(detail.arenaRankId, 0u);
}

TEST(Messages, Items) {
    const auto items = decoded<SCmd170>(bytes({
        0x92, 0xd1, 0xff, 0x56, 0x91, 0xdc, 0x00, 0x12,                    // -170, one item of 18 fields
        0x05, 0x00, 0xcd, 0x03, 0xe9,                                      // ids
        0x64, 0xcc, 0xc8, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,  // hp to unblock
        0x02,                                                              // punched
        0x92, 0xcd, 0x07, 0xd1, 0x00,                                      // gems
        0x03, 0x01,                                                        // strengthen, star
        0x92, 0x01, 0x02,                                                  // holes
    }));
    ASSERT_EQ(items.playerItemRow.size(), 1u);
    const playerItem& item = items.playerItemRow[0];
    EXPECT_EQ(item.playerItemId, 5u);
    EXPECT_EQ(item.itemId, 1001);
    EXPECT_EQ(item.hp, 100u);
    EXPECT_EQ(item.attack, 200u);
    EXPECT_EQ(item.unblock, 7u);
    EXPECT_EQ(item.punchCount, 2);
    EXPECT_EQ(item.diamondIds, (std::vector<uint16_t>{2001, 0}));
    EXPECT_EQ(item.strengthenLevel, 3);
    EXPECT_EQ(item.starLevel, 1);
    EXPECT_EQ(item.boreTypes, (std::vector<uint8_t>{1, 2}));
}

TEST(Messages, RoleAndResources) {
    const auto role = decoded<SCmd110>(bytes({
        0x9c, 0xd0, 0x92, 0x07, 0xcd, 0x01, 0x2c, 0xa2, 'L', 'i',  // -110, playerId, npcId, name
        0x01, 0x02, 0x03, 0xce, 0x00, 0x01, 0x11, 0x70,            // skill group, honor, fame, alliance
        0x04, 0x05, 0x50, 0x06,                                    // country, vip, level, state
    }));
    EXPECT_EQ(role.commandId, -110);
    EXPECT_EQ(role.playerId, 7u);
    EXPECT_EQ(role.npcId, 300);
    EXPECT_EQ(role.roleName, "Li");
    EXPECT_EQ(role.skillGroupId, 1);
    EXPECT_EQ(role.honorId, 2);
    EXPECT_EQ(role.fameId, 3);
    EXPECT_EQ(role.allianceId, 70000u);
    EXPECT_EQ(role.countryId, 4);
    EXPECT_EQ(role.vipLevel, 5);
    EXPECT_EQ(role.roleLevel, 80);
    EXPECT_EQ(role.roleState, 6);

    // A level below zero still decodes: the level of this message is signed.
    const auto level =
        decoded<SCmd112>(bytes({0x9a, 0xd0, 0x90, 0xfe, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
    EXPECT_EQ(level.roleLevel, -2);
    EXPECT_EQ(level.hpFrom, 1u);
    EXPECT_EQ(level.hpTo, 2u);
    EXPECT_EQ(level.attackFrom, 3u);
    EXPECT_EQ(level.defenceTo, 6u);
    EXPECT_EQ(level.speedFrom, 7u);
    EXPECT_EQ(level.speedTo, 8u);

    const auto names = decoded<SCmd115>(bytes({0x92, 0xd0, 0x8d, 0x91, 0x92, 0x07, 0xa1, 'a'}));
    ASSERT_EQ(names.playerRoleNameRow.size(), 1u);
    EXPECT_EQ(names.playerRoleNameRow[0].playerId, 7u);
    EXPECT_EQ(names.playerRoleNameRow[0].roleName, "a");

    const auto meditation = decoded<SCmd116>(bytes({0x94, 0xd0, 0x8c, 0x3c, 0x0a, 0x64}));
    EXPECT_EQ(meditation.expTime, 60u);
    EXPECT_EQ(meditation.exp, 10u);
    EXPECT_EQ(meditation.expTimeRest, 100u);

    const auto resources = decoded<SCmd120>(bytes({
        0x9d, 0xd0, 0x88, 0x01,                                // -120, gold
        0xcf, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05,  // silver beyond 32 bits
        0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c,
    }));
    EXPECT_EQ(resources.playerGold, 1u);
    EXPECT_EQ(resources.playerSilver, (uint64_t{1} << 32) + 5);
    EXPECT_EQ(resources.playerExp, 3u);
    EXPECT_EQ(resources.playerEnergy, 4u);
    EXPECT_EQ(resources.playerYueli, 5u);
    EXPECT_EQ(resources.playerPrestige, 6u);
    EXPECT_EQ(resources.playerEnergyRecoverTime, 7u);
    EXPECT_EQ(resources.playerVipExp, 8u);
    EXPECT_EQ(resources.playerAllianceMoney, 9u);
    EXPECT_EQ(resources.playerMapStar, 10u);
    EXPECT_EQ(resources.playerCountryMoney, 11u);
    EXPECT_EQ(resources.playerCountryMoneyDonate, 12u);
}

TEST(Messages, SkillsBeautiesAttributesBuffsAndMaps) {
    const auto skills = decoded<SCmd130>(bytes({
        0x92, 0xd1, 0xff, 0x7e, 0x91, 0x93,                    // -130, one skill
        0xcf, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,  // its id, beyond 32 bits
        0xcd, 0x01, 0x2c, 0x00,                                // skill 300, just opened
    }));
    ASSERT_EQ(skills.playerSkillRow.size(), 1u);
    EXPECT_EQ(skills.playerSkillRow[0].playerSkillId, uint64_t{1} << 40);
    EXPECT_EQ(skills.playerSkillRow[0].skillId, 300);
    EXPECT_EQ(skills.playerSkillRow[0].skillLevel, 0);

    const auto inUse = decoded<SCmd134>(bytes({0x92, 0xd1, 0xff, 0x7a, 0x91, 0x92, 0x02, 0x09}));
    ASSERT_EQ(inUse.playerSkillIdUseRow.size(), 1u);
    EXPECT_EQ(inUse.playerSkillIdUseRow[0].positionId, 2);
    EXPECT_EQ(inUse.playerSkillIdUseRow[0].playerSkillId, 9u);

    // Beauty 26 and a state of 0 are the model's to judge; the message carries them as sent.
    const auto beauties =
        decoded<SCmd140>(bytes({0x92, 0xd1, 0xff, 0x74, 0x91, 0x96, 0x09, 0x00, 0x1a, 0x00, 0x03, 0x04}));
    ASSERT_EQ(beauties.playerBeautyRow.size(), 1u);
    const playerBeauty& beauty = beauties.playerBeautyRow[0];
    EXPECT_EQ(beauty.playerBeautyId, 9u);
    EXPECT_EQ(beauty.beautyState, 0u);
    EXPECT_EQ(beauty.beautyId, 26);
    EXPECT_EQ(beauty.beautyExp, 0u);
    EXPECT_EQ(beauty.chanMianNum, 3u);
    EXPECT_EQ(beauty.beautyExpTime, 4u);

    const auto mood = decoded<SCmd143>(bytes({0x97, 0xd1, 0xff, 0x71, 0x01, 0xa0, 0x05, 0x06, 0x07, 0x08}));
    EXPECT_EQ(mood.code, 1);
    EXPECT_EQ(mood.hit, 5u);
    EXPECT_EQ(mood.unhit, 6u);
    EXPECT_EQ(mood.block, 7u);
    EXPECT_EQ(mood.unblock, 8u);

    const auto lineUp = decoded<SCmd145>(
        bytes({0x92, 0xd1, 0xff, 0x6f, 0x92, 0xcf, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(lineUp.playerBeautyIds, (std::vector<uint64_t>{uint64_t{1} << 33, 1}));

    const auto attributes =
        decoded<SCmd150>(bytes({0x9b, 0xd1, 0xff, 0x6a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a}));
    EXPECT_EQ(attributes.hp, 1u);
    EXPECT_EQ(attributes.attack, 2u);
    EXPECT_EQ(attributes.defence, 3u);
    EXPECT_EQ(attributes.speed, 4u);
    EXPECT_EQ(attributes.crit, 5u);
    EXPECT_EQ(attributes.uncrit, 6u);
    EXPECT_EQ(attributes.hit, 7u);
    EXPECT_EQ(attributes.unhit, 8u);
    EXPECT_EQ(attributes.block, 9u);
    EXPECT_EQ(attributes.unblock, 10u);

    const auto buffs =
        decoded<SCmd160>(bytes({0x92, 0xd1, 0xff, 0x60, 0x91, 0x94, 0x01, 0x02, 0xa2, '{', '}', 0xcd, 0x0e, 0x10}));
    ASSERT_EQ(buffs.playerBuffRow.size(), 1u);
    EXPECT_EQ(buffs.playerBuffRow[0].playerBuffId, 1u);
    EXPECT_EQ(buffs.playerBuffRow[0].buffId, 2);
    EXPECT_EQ(buffs.playerBuffRow[0].buffEffect, "{}");
    EXPECT_EQ(buffs.playerBuffRow[0].timeRest, 3600u);

    const auto maps = decoded<SCmd190>(
        bytes({0x92, 0xd1, 0xff, 0x42, 0x91, 0x95, 0xcd, 0x2b, 0x03, 0x00, 0xcd, 0x04, 0x4d, 0x03, 0x05}));
    ASSERT_EQ(maps.playerMapRow.size(), 1u);
    EXPECT_EQ(maps.playerMapRow[0].playerMapId, 11011u);
    EXPECT_EQ(maps.playerMapRow[0].mapId, 1101);
    EXPECT_EQ(maps.playerMapRow[0].mapStar, 3);
    EXPECT_EQ(maps.playerMapRow[0].mapItemOrder, 5);

    // Empty lists decode empty and are announced all the same.
    const struct {
        Decoded decoded;
        const char* name;
    } empty[] = {
        {MessageDecoder<SCmd130>().decode(bytes({0x92, 0xd1, 0xff, 0x7e, 0x90})), "-130"},
        {MessageDecoder<SCmd140>().decode(bytes({0x92, 0xd1, 0xff, 0x74, 0x90})), "-140"},
        {MessageDecoder<SCmd160>().decode(bytes({0x92, 0xd1, 0xff, 0x60, 0x90})), "-160"},
        {MessageDecoder<SCmd170>().decode(bytes({0x92, 0xd1, 0xff, 0x56, 0x90})), "-170"},
        {MessageDecoder<SCmd190>().decode(bytes({0x92, 0xd1, 0xff, 0x42, 0x90})), "-190"},
    };
    for (const auto& [decoded, name] : empty) EXPECT_EQ(decoded.name, name);
    EXPECT_TRUE(static_cast<const SCmd170*>(empty[3].decoded.value.get())->playerItemRow.empty());
}

TEST(Messages, ShortBodiesKeepWhatTheyDoNotCarry) {
    MessageDecoder<SCmd143> mood;
    mood.decode(bytes({0x97, 0xd1, 0xff, 0x71, 0x01, 0xa0, 0x05, 0x06, 0x07, 0x08}));
    const Decoded onlyResult = mood.decode(bytes({0x93, 0xd1, 0xff, 0x71, 0x00, 0xa1, 'x'}));
    const auto& kept = *static_cast<const SCmd143*>(onlyResult.value.get());
    EXPECT_EQ(kept.code, 0);
    EXPECT_EQ(kept.msg, "x");
    EXPECT_EQ(kept.hit, 5u);
    EXPECT_EQ(kept.unblock, 8u);

    SCmd114 before;
    before.playerId = 7;
    before.playerDetailAddition.hp = 1000;
    before.playerDetailSkill = {0, 3};
    before.playerDynamicRow = {{12, {"x"}, 60}};
    before.arenaRankId = 9;
    MessageDecoder<SCmd114> detail;
    detail.decode(pack(before));
    // [-114, 8, [8, 1, "B"]]: another player, whose role is all the body carries.
    const Decoded roleOnly = detail.decode(bytes({0x93, 0xd0, 0x8e, 0x08, 0x93, 0x08, 0x01, 0xa1, 'B'}));
    const auto& after = *static_cast<const SCmd114*>(roleOnly.value.get());
    EXPECT_EQ(after.playerId, 8u);
    EXPECT_EQ(after.playerDetailRole.playerId, 8u);
    EXPECT_EQ(after.playerDetailRole.roleName, "B");
    EXPECT_EQ(after.playerDetailAddition.hp, 1000u);
    EXPECT_EQ(after.playerDetailSkill.skillNum, 3);
    ASSERT_EQ(after.playerDynamicRow.size(), 1u);
    EXPECT_EQ(after.playerDynamicRow[0].timeLost, 60u);
    EXPECT_EQ(after.arenaRankId, 9u);

    // A nested record that is no array fails the whole message.
    EXPECT_THROW(detail.decode(bytes({0x96, 0xd0, 0x8e, 0x08, 0x90, 0x90, 0x90, 0x05})), TypeError);
}

TEST(Messages, MissionsWithAndWithoutConditionsAndASignedTechLevel) {
    const auto missions = decoded<SCmd200>(bytes({
        0x92, 0xd1, 0xff, 0x38, 0x92,                                // -200, two missions
        0x95, 0x07, 0x00, 0xcd, 0x03, 0xe9, 0x02,                    // mission 7 of row 1001, accepted
        0x91, 0x94, 0xcd, 0x01, 0x2c, 0x01, 0xcd, 0x04, 0x56, 0x03,  // one condition: 300, 1 of 3, 1110
        0x95, 0x08, 0x00, 0xcd, 0x03, 0xea, 0x01, 0x90,              // mission 8, no conditions
    }));
    ASSERT_EQ(missions.playerMissionRow.size(), 2u);
    const playerMission& accepted = missions.playerMissionRow[0];
    EXPECT_EQ(accepted.playerMissionId, 7u);
    EXPECT_EQ(accepted.missionId, 1001u);
    EXPECT_EQ(accepted.missionState, 2);
    ASSERT_EQ(accepted.missionProcessRow.size(), 1u);
    EXPECT_EQ(accepted.missionProcessRow[0].processId, 300);
    EXPECT_EQ(accepted.missionProcessRow[0].processNum, 1);
    EXPECT_EQ(accepted.missionProcessRow[0].processParam, 1110);
    EXPECT_EQ(accepted.missionProcessRow[0].processNumNeed, 3);
    EXPECT_TRUE(missions.playerMissionRow[1].missionProcessRow.empty());

    const auto tech = decoded<SCmd210>(bytes({0x93, 0xd1, 0xff, 0x2e, 0x05, 0xff}));
    EXPECT_EQ(tech.techId, 5);
    EXPECT_EQ(tech.techLevel, -1);
}

TEST(Messages, SecretShop) {
    const auto shop = decoded<SCmd310>(bytes({
        0x92, 0xd1, 0xfe, 0xca, 0x92,                                      // -310, two offers
        0x96, 0xcf, 0x00, 0x00, 0x00, 0x02, 0x54, 0x0d, 0x91, 0xb1,        // 10000110001
        0xcd, 0x0b, 0xb9, 0x05, 0xcd, 0x05, 0xdc, 0x00, 0x00,              // 5 of 3001 for 1500, not sold
        0x96, 0x01, 0xcd, 0x04, 0xb0, 0x0a, 0xcd, 0x02, 0xbc, 0x01, 0x00,  // 10 of 1200 for 700, sold
    }));
    ASSERT_EQ(shop.playerSecretRow.size(), 2u);
    const playerSecret& open = shop.playerSecretRow[0];
    EXPECT_EQ(open.playerSecretId, 10000110001u);
    EXPECT_EQ(open.propId, 3001);
    EXPECT_EQ(open.propNum, 5);
    EXPECT_EQ(open.price, 1500u);
    EXPECT_EQ(open.soldFlag, 0);
    EXPECT_EQ(shop.playerSecretRow[1].soldFlag, 1);
}

TEST(Messages, EscortRoad) {
    const auto road = decoded<SCmd330>(bytes({
        0x92, 0xd1, 0xfe, 0xb6, 0x91, 0xdc, 0x00, 0x12,                    // -330, one escort of 18 fields
        0x09, 0x01, 0xa1, 'B',  0x28, 0xce, 0x00, 0x01, 0x11, 0x70, 0x03,  // owner, kind
        0x00, 0xce, 0x65, 0x53, 0xf1, 0x00,                                // start, arrival
        0x92, 0xcd, 0x01, 0xf4, 0x14, 0x01,                                // carried, shown
        0x00, 0x00, 0xa0, 0x00, 0x00,                                      // no guard
        0x00, 0x0a, 0x92, 0x64, 0x05,                                      // encourage, base prizes
    }));
    ASSERT_EQ(road.playerBiaoQueueRow.size(), 1u);
    const playerBiaoQueue& escort = road.playerBiaoQueueRow[0];
    EXPECT_EQ(escort.playerId, 9u);
    EXPECT_EQ(escort.roleLevel, 40);
    EXPECT_EQ(escort.power, 70000u);
    EXPECT_EQ(escort.biaoId, 3);
    EXPECT_EQ(escort.arriveTime, 1700000000u);
    EXPECT_EQ(escort.resourceNums, (std::vector<uint32_t>{500, 20}));
    EXPECT_EQ(escort.showFlag, 1);
    EXPECT_EQ(escort.guardPlayerId, 0u);
    EXPECT_EQ(escort.encourage, 10);
    EXPECT_EQ(escort.basicPrizes, (std::vector<uint32_t>{100, 5}));
}

TEST(Messages, ActivityPrizeSteps) {
    const auto steps = decoded<SCmd411>(bytes({
        0x93, 0xd1, 0xfe, 0x65,        // -411
        0x92, 0x92, 0x01, 0x02,        // step 1 claimed
        0x92, 0xcd, 0x01, 0x2c, 0x01,  // step 300 can be claimed
        0x7e,                          // activity 126
    }));
    ASSERT_EQ(steps.activityPrizeRow.size(), 2u);
    EXPECT_EQ(steps.activityPrizeRow[0].prizeId, 1);
    EXPECT_EQ(steps.activityPrizeRow[0].prizeState, 2);
    EXPECT_EQ(steps.activityPrizeRow[1].prizeId, 300);
    EXPECT_EQ(steps.activityPrizeRow[1].prizeState, 1);
    EXPECT_EQ(steps.activityId, 126);

    const auto none = decoded<SCmd411>(bytes({0x93, 0xd1, 0xfe, 0x65, 0x90, 0x7e}));
    EXPECT_TRUE(none.activityPrizeRow.empty());
}

TEST(Messages, SystemAndAccount) {
    const auto version = decoded<SCmd10>(bytes({
        0x96, 0xf6, 0xa1, '1', 0xa1, '2', 0xa1, '3', 0xa1, 'u', 0xcc, 0xc8,  // -10, versions, package, state 200
    }));
    EXPECT_EQ(version.clientVersion, "1");
    EXPECT_EQ(version.latestVersion, "3");
    EXPECT_EQ(version.zipUrl, "u");
    EXPECT_EQ(version.state, 200);

    const auto servers = decoded<SCmd106>(bytes({
        0x93, 0xd0, 0x96, 0x92, 0x07, 0xce, 0x00, 0x01, 0x11, 0x70,       // -106, active ids 7 and 70000
        0x91, 0x99, 0xcd, 0x01, 0x2c, 0xa1, 'S',  0xa1, 'N',  0xa1, 'U',  // one server: 300, prefix, name, web
        0x04, 0xcc, 0xff, 0xa1, 'I',  0xce, 0x00, 0x01, 0x11, 0x70,       // stopped, state 255, host, port 70000
        0xa1, 'T',                                                        // stop notice
    }));
    EXPECT_EQ(servers.serverIdActive, (std::vector<uint32_t>{7, 70000}));
    ASSERT_EQ(servers.gameServerRow.size(), 1u);
    const gameServer& server = servers.gameServerRow[0];
    EXPECT_EQ(server.serverId, 300u);
    EXPECT_EQ(server.serverPrefix, "S");
    EXPECT_EQ(server.serverUrl, "U");
    EXPECT_EQ(server.serverType, 4);
    EXPECT_EQ(server.serverState, 255);
    EXPECT_EQ(server.socketIp, "I");
    EXPECT_EQ(server.socketPort, 70000u);
    EXPECT_EQ(server.serverStopTip, "T");

    const auto created = decoded<SCmd102>(bytes({0x93, 0xd0, 0x9a, 0xff, 0xa0}));  // code -1
    EXPECT_EQ(created.code, -1);
    EXPECT_EQ(decoded<SCmd103>(bytes({0x92, 0xd0, 0x99, 0xa0})).roleName, "");
    EXPECT_EQ(decoded<SCmd1>(bytes({0x94, 0xff, 0xd1, 0x80, 0x00, 0xa0, 0xce, 0xff, 0xff, 0xff, 0xff})).code,
              INT16_MIN);

    // A state or server kind beyond eight bits, and a negative port, fail the message.
    MessageDecoder<SCmd10> check;
    EXPECT_THROW(check.decode(bytes({0x96, 0xf6, 0xa0, 0xa0, 0xa0, 0xa0, 0xcd, 0x01, 0x00})), TypeError);
    MessageDecoder<SCmd106> list;
    EXPECT_THROW(list.decode(bytes({0x93, 0xd0, 0x96, 0x90, 0x91, 0x95, 0x01, 0xa0, 0xa0, 0xa0, 0xcd, 0x01, 0x00})),
                 TypeError);
    EXPECT_THROW(
        list.decode(bytes({0x93, 0xd0, 0x96, 0x90, 0x91, 0x98, 0x01, 0xa0, 0xa0, 0xa0, 0x01, 0x01, 0xa0, 0xff})),
        TypeError);
}

TEST(Messages, ANestedElementOfTheWrongKindFailsTheMessage) {
    MessageDecoder<SCmd200> decoder;
    // [-200, [[1, 0, 2, 1, [5]]]]: a condition that is a number, not an array.
    EXPECT_THROW(decoder.decode(bytes({0x92, 0xd1, 0xff, 0x38, 0x91, 0x95, 0x01, 0x00, 0x02, 0x01, 0x91, 0x05})),
                 TypeError);
    // A text where message 1's code goes.
    MessageDecoder<SCmd1> notice;
    EXPECT_THROW(notice.decode(bytes({0x92, 0xff, 0xa1, 'x'})), TypeError);
}

/// Decodes `body` and checks every field against `expected`, field by field through the one encoding of each.
template <class T>
void expectDecodes(const std::string& body, T expected) {
    expected.commandId = -T::kNumber;
    EXPECT_EQ(hex(pack(decoded<T>(body))), hex(pack(expected))) << typeid(T).name();
}

TEST(Messages, AllianceBuildingsAndDailyMissions) {
    SCmd570 buildings;
    buildings.allianceBuildRow = {
        {.allianceBuildId = 70000, .extraValue = 5, .buildId = 300, .buildLevel = 200, .buildExp = UINT32_MAX}};
    expectDecodes(bytes({
                      0x92, 0xd1, 0xfd, 0xc6, 0x91, 0x95,                    // -570, one building
                      0xce, 0x00, 0x01, 0x11, 0x70, 0x05, 0xcd, 0x01, 0x2c,  // id 70000, extra 5, building 300
                      0xcc, 0xc8, 0xce, 0xff, 0xff, 0xff, 0xff,              // level 200, exp
                  }),
                  buildings);

    SCmd590 missions;
    missions.playerMissionDayRow = {
        {.playerMissionDayId = 1,
         .missionId = 70000,
         .missionState = 3,
         .missionQuality = 4,
         .missionProcessRow = {{.processId = 10001, .processNum = 2, .processParam = 300, .processNumNeed = 5}}}};
    expectDecodes(bytes({
                      0x92, 0xd1, 0xfd, 0xb2, 0x91, 0x95,                    // -590, one mission
                      0x01, 0xce, 0x00, 0x01, 0x11, 0x70, 0x03, 0x04,        // id 1, mission 70000, state 3, quality 4
                      0x91, 0x94, 0xcd, 0x27, 0x11, 0x02, 0xcd, 0x01, 0x2c,  // progress: target 10001, 2 of 5, map 300
                      0x05,
                  }),
                  missions);

    expectDecodes(bytes({0x93, 0xd1, 0xfd, 0xd7, 0x00, 0xa0}), SCmd553{});  // code 0, no text
}

TEST(Messages, PrizeRobAndRecharge) {
    SCmd600 prize;
    prize.prizeRow = {.resourceInfo = {.gold = 1,
                                       .silver = 2,
                                       .exp = 3,
                                       .energy = 4,
                                       .yueli = 5,
                                       .prestige = 6,
                                       .vipExp = 7,
                                       .allianceMoney = 8,
                                       .mapStar = 9,
                                       .countryMoney = 10},
                      .propInfoRow = {{.propId = 2001, .propNum = 70000}},
                      .itemInfoRow = {{.itemId = 1001, .itemNum = 2}}};
    prize.type = 10;
    expectDecodes(bytes({
                      0x93, 0xd1, 0xfd, 0xa8, 0x93,                                      // -600, the prize
                      0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,  // resources
                      0x91, 0x92, 0xcd, 0x07, 0xd1, 0xce, 0x00, 0x01, 0x11, 0x70,        // prop 2001 x 70000
                      0x91, 0x92, 0xcd, 0x03, 0xe9, 0x02,                                // item 1001 x 2
                      0x0a,                                                              // type 10
                  }),
                  prize);

    SCmd620 targets;
    targets.playerRecommendRow = {{.playerId = 95001,
                                   .roleName = "B",
                                   .npcId = 3,
                                   .roleLevel = 300,
                                   .power = 70000,
                                   .robRate = 80,
                                   .jobFlag = 1}};
    targets.useGoldFlag = 1;
    expectDecodes(bytes({
                      0x93, 0xd1, 0xfd, 0x94, 0x91, 0x97,                          // -620, one player
                      0xce, 0x00, 0x01, 0x73, 0x19, 0xa1, 'B',  0x03,              // id 95001, "B", figure 3
                      0xcd, 0x01, 0x2c, 0xce, 0x00, 0x01, 0x11, 0x70, 0x50, 0x01,  // level 300, power, rate 80, job
                      0x01,                                                        // the boost was used
                  }),
                  targets);

    SCmd621 boost;
    boost.robRateAdd = 10;
    expectDecodes(bytes({0x92, 0xd1, 0xfd, 0x93, 0x0a}), boost);

    // Goods and count are signed bytes.
    EXPECT_EQ(decoded<SCmd631>(bytes({0x95, 0xd1, 0xfd, 0x89, 0xa2, 'o', '1', 0xff, 0x7f, 0xa1, 'p'})).wireFields(),
              std::tuple("o1", -1, 127, "p"));
}

TEST(Messages, CountryBuildingsAllianceMissionsAndFeast) {
    SCmd650 countries;
    countries.countryBuildRow = {{.countryId = 1, .buildLevel = 255, .buildExp = 70000}, {.countryId = 3}};
    expectDecodes(bytes({
                      0x92, 0xd1, 0xfd, 0x76, 0x92,                          // -650, two countries
                      0x93, 0x01, 0xcc, 0xff, 0xce, 0x00, 0x01, 0x11, 0x70,  // 1 at level 255, 70000 gathered
                      0x93, 0x03, 0x00, 0x00,                                // 3 at level 0
                  }),
                  countries);

    SCmd660 missions;
    missions.playerMissionAllianceRow = {
        {.playerMissionAllianceId = 7,
         .publisherId = 1000,
         .publisherName = "P",
         .missionId = 70000,
         .missionState = 2,
         .restTime = 3600,
         .accepterId = 2000,
         .accepterName = "A",
         .missionProcessRow = {{.processId = 1, .processNum = 2, .processParam = 3, .processNumNeed = 4}}}};
    expectDecodes(bytes({
                      0x92, 0xd1, 0xfd, 0x6c, 0x91, 0x99,                    // -660, one mission
                      0x07, 0xcd, 0x03, 0xe8, 0xa1, 'P',                     // id 7, published by 1000 "P"
                      0xce, 0x00, 0x01, 0x11, 0x70, 0x02, 0xcd, 0x0e, 0x10,  // mission 70000, accepted, 3600 s left
                      0xcd, 0x07, 0xd0, 0xa1, 'A',                           // accepted by 2000 "A"
                      0x91, 0x94, 0x01, 0x02, 0x03, 0x04,                    // progress
                  }),
                  missions);

    const std::string feastBody = bytes({
        0x97, 0xd1, 0xfd, 0x62, 0xce, 0x00, 0x01, 0x11, 0x70, 0x02,  // -670, alliance 70000, feast 2
        0xcd, 0x03, 0xe8, 0xa1, 'H',  0xcd, 0x0e, 0x10, 0x01,        // host 1000 "H", 3600 s left, eaten
    });
    // In wire order: the alliance, the feast, the host's id and name, the seconds left, whether the player has eaten.
    EXPECT_EQ(decoded<SCmd670>(feastBody).wireFields(), std::tuple(70000u, 2, 1000u, "H", 3600u, 1));

    // A body of the number alone is still announced, with the fields of the message before it.
    MessageDecoder<SCmd670> decoder;
    decoder.decode(feastBody);
    const Decoded bare = decoder.decode(bytes({0x91, 0xd1, 0xfd, 0x62}));
    EXPECT_EQ(bare.name, "-670");
    EXPECT_EQ(hex(pack(*static_cast<const SCmd670*>(bare.value.get()))), hex(feastBody));
}

TEST(Messages, FieldsOfTheAllianceAndCountryMessagesHoldTheirWidthsOnly) {
    const struct {
        const char* what;
        std::function<void()> decode;
    } cases[] = {
        {"code 128",
         [] {
             unpack<SCmd553>(bytes({0x93, 0xd1, 0xfd, 0xd7, 0xcc, 0x80, 0xa0}));
         }},
        {"building kind 65536",
         [] {
             unpack<SCmd570>(bytes({0x92, 0xd1, 0xfd, 0xc6, 0x91, 0x93, 0x00, 0x00, 0xce, 0x00, 0x01, 0x00, 0x00}));
         }},
        {"mission state 256",
         [] {
             unpack<SCmd590>(bytes({0x92, 0xd1, 0xfd, 0xb2, 0x91, 0x93, 0x01, 0x01, 0xcd, 0x01, 0x00}));
         }},
        {"a number for the prize",
         [] {
             unpack<SCmd600>(bytes({0x92, 0xd1, 0xfd, 0xa8, 0x01}));
         }},
        {"negative boost",
         [] {
             unpack<SCmd621>(bytes({0x92, 0xd1, 0xfd, 0x93, 0xff}));
         }},
        {"goods 128",
         [] {
             unpack<SCmd631>(bytes({0x93, 0xd1, 0xfd, 0x89, 0xa0, 0xcc, 0x80}));
         }},
        {"country 256",
         [] {
             unpack<SCmd650>(bytes({0x92, 0xd1, 0xfd, 0x76, 0x91, 0x91, 0xcd, 0x01, 0x00}));
         }},
        {"feast 256",
         [] {
             unpack<SCmd670>(bytes({0x93, 0xd1, 0xfd, 0x62, 0x00, 0xcd, 0x01, 0x00}));
         }},
    };
    for (const auto& [what, decode] : cases) {
        EXPECT_THROW(decode(), TypeError) << what;
    }
}

TEST(Requests, PackAsHandWritten) {
    CCmd31 share;
    share.shareId = 5;
    CCmd132 skill;
    skill.playerSkillId = uint64_t{1} << 40;
    CCmd171 strengthen;
    strengthen.typeId = -1;
    CCmd250 cooldowns;
    CCmd250 oneCooldown;
    oneCooldown.playerCdRow = {{1, 300}};
    CCmd262 use;
    use.playerPropId = 7;
    use.propNum = 300;
    CCmd381 country;
    country.countryId = -1;
    CCmd482 draw;
    draw.positionId = 200;
    CCmd620 feast;
    feast.propId = 9008;
    CCmd701 door;
    door.allianceDoorId = 100;
    CCmd921 chat;
    chat.msg = "天下英雄谁敌手曹刘生子当如孙";
    chat.msg.resize(36);
    CCmd432 card;
    card.cardCode = std::string(40, 'c');
    CCmd701 wideDoor;
    wideDoor.allianceDoorId = uint64_t{1} << 40;
    wideDoor.doorDurabilityRepair = 300;
    CCmd744 expel;
    expel.teamBattleId = 200;
    expel.teamId = 70000;
    expel.playerId = 300;
    CCmd922 whisper;
    whisper.playerId = 70000;
    whisper.msg = "hi";
    CCmd923 allianceLine;
    allianceLine.allianceId = 5;
    CCmd996 move;
    move.x = 300;
    move.y = 5;
    move.dir = 200;

    const struct {
        std::string packed, expected;
    } cases[] = {
        {CCmd110().pack(), bytes({0x91, 0x6e})},
        {CCmd530().pack(), bytes({0x91, 0xcd, 0x02, 0x12})},
        {share.pack(), bytes({0x94, 0x1f, 0x05, 0x00, 0x00})},
        {skill.pack(), bytes({0x92, 0xcc, 0x84, 0xcf, 0, 0, 1, 0, 0, 0, 0, 0})},
        {strengthen.pack(), bytes({0x93, 0xcc, 0xab, 0x00, 0xff})},
        {cooldowns.pack(), bytes({0x92, 0xcc, 0xfa, 0x90})},
        {oneCooldown.pack(), bytes({0x92, 0xcc, 0xfa, 0x91, 0x92, 0x01, 0xcd, 0x01, 0x2c})},
        {use.pack(), bytes({0x93, 0xcd, 0x01, 0x06, 0x07, 0xcd, 0x01, 0x2c})},
        {country.pack(), bytes({0x92, 0xcd, 0x01, 0x7d, 0xff})},
        {draw.pack(), bytes({0x93, 0xcd, 0x01, 0xe2, 0x00, 0xcc, 0xc8})},
        {feast.pack(), bytes({0x92, 0xcd, 0x02, 0x6c, 0xcd, 0x23, 0x30})},
        {door.pack(), bytes({0x93, 0xcd, 0x02, 0xbd, 0x64, 0x00})},
        {chat.pack().substr(0, 6), bytes({0x92, 0xcd, 0x03, 0x99, 0xda, 0x00})},
        {chat.pack().substr(6, 1), bytes({0x24})},
        {card.pack().substr(0, 6), bytes({0x92, 0xcd, 0x01, 0xb0, 0xda, 0x00})},
        {CCmd613().pack(), bytes({0x92, 0xcd, 0x02, 0x65, 0xa0})},
        {CCmd100().pack(), bytes({0x9a, 0x64, 0xa0, 0xa0, 0x00, 0xa0, 0x00, 0x00, 0x00, 0xa0, 0xa0})},
        {wideDoor.pack(), bytes({0x93, 0xcd, 0x02, 0xbd, 0xcf, 0, 0, 1, 0, 0, 0, 0, 0, 0xcd, 0x01, 0x2c})},
        {expel.pack(), bytes({0x94, 0xcd, 0x02, 0xe8, 0xcc, 0xc8, 0xce, 0x00, 0x01, 0x11, 0x70, 0xcd, 0x01, 0x2c})},
        {whisper.pack(), bytes({0x93, 0xcd, 0x03, 0x9a, 0xce, 0x00, 0x01, 0x11, 0x70, 0xa2, 'h', 'i'})},
        {allianceLine.pack(), bytes({0x93, 0xcd, 0x03, 0x9b, 0x05, 0xa0})},
        {move.pack(), bytes({0x94, 0xcd, 0x03, 0xe4, 0xcd, 0x01, 0x2c, 0x05, 0xcc, 0xc8})},
        {CCmd683().pack(), bytes({0x91, 0xcd, 0x02, 0xab})},
    };
    for (const auto& [packed, expected] : cases) EXPECT_EQ(hex(packed), hex(expected));
}

TEST(Requests, DecodeByNumberForTheServerSide) {
    const Decoders requests = Decoders::requests();
    EXPECT_EQ(requests.numbers().size(), 215u);
    CCmd262 use;
    use.playerPropId = 1ull << 50;
    use.propNum = 3;
    Decoder* decoder = requests.find(262);
    ASSERT_NE(decoder, nullptr);
    const Decoded first = decoder->decode(use.pack());
    ASSERT_EQ(*first.type, typeid(CCmd262));
    EXPECT_EQ(first.name, "262");
    EXPECT_EQ(static_cast<const CCmd262*>(first.value.get())->playerPropId, 1ull << 50);
    // Each request stands alone: a short one doesn't inherit the last one's fields.
    const Decoded second = decoder->decode(bytes({0x91, 0xcd, 0x01, 0x06}));
    EXPECT_EQ(static_cast<const CCmd262*>(second.value.get())->propNum, 0u);
    EXPECT_EQ(requests.find(-262), nullptr);
}

TEST(Decoders, HoldExactlyTheRegisteredNumbers) {
    const std::vector<int16_t> expected(kRegisteredNumbers.begin(), kRegisteredNumbers.end());
    const Decoders messages = Decoders::messages();
    EXPECT_EQ(messages.numbers(), expected);
    for (const int16_t number : kUnregisteredNumbers) EXPECT_EQ(messages.find(-number), nullptr) << number;
    EXPECT_EQ(std::set<int16_t>(kRegisteredNumbers.begin(), kRegisteredNumbers.end()).size(), 232u);
}

}  // namespace
}  // namespace wire
