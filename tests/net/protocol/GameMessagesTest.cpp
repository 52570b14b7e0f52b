#include <functional>

#include <gtest/gtest.h>

#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Game.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Missions.h"
#include "tests/net/protocol/HexBytes.h"

namespace {

template <class... T>
std::vector<int16_t> numbersOf(wire::Types<T...>) {
    return {T::kNumber...};
}

TEST(GameMessages, TheListHoldsRegisteredNumbersOnlyOnceEachInOrder) {
    const std::vector<int16_t> numbers = numbersOf(GameMessages{});
    EXPECT_EQ(numbers.size(), 157u);
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_TRUE(wire::isRegistered(numbers[i])) << numbers[i];
        if (i > 0) {
            EXPECT_LT(numbers[i - 1], numbers[i]);
        }
    }
    for (const int16_t unregistered : {SCmd526::kNumber, SCmd612::kNumber, SCmd721::kNumber}) {
        EXPECT_FALSE(wire::isRegistered(unregistered)) << unregistered;
    }
}

TEST(GameMessages, ExtremeValuesAndLengthsDecode) {
    // Largest unsigned 64 bits, smallest int8 with a text longer than 16 bits of count can't say in one byte.
    EXPECT_EQ(wire::unpack<SCmd483>(hexBytes("92 d1 fe 1d cf ff ff ff ff ff ff ff ff")).playerMapId, UINT64_MAX);
    const std::string text(300, 'x');
    const auto result = wire::unpack<SCmd401>(hexBytes("93 d1 fe 6f d0 80 da 01 2c") + text);
    EXPECT_EQ(result.code, -128);
    EXPECT_EQ(result.msg, text);

    // A list counted in 32 bits, and an empty one.
    std::string ids = hexBytes("92 d1 fd 9b dd 00 01 11 70");
    for (uint32_t i = 0; i < 70000; ++i) ids += hexBytes("ce ff ff ff ff");
    const auto deleted = wire::unpack<SCmd613>(ids);
    ASSERT_EQ(deleted.playerMsgIdRow.size(), 70000u);
    EXPECT_EQ(deleted.playerMsgIdRow.back(), UINT32_MAX);
    EXPECT_TRUE(wire::unpack<SCmd517>(hexBytes("92 d1 fd fb 90")).playerBeautyIdRow.empty());

    // Every field of a record at its largest.
    const auto moved = wire::unpack<SCmd996>(hexBytes(R"(
        92 d1 fc 1c 98 ce ff ff ff ff a0 ce ff ff ff ff   [-996 [4294967295 "" 4294967295
           cd ff ff cd ff ff cd ff ff cc ff cd ff ff      65535 65535 65535 255 65535]]
    )"));
    EXPECT_EQ(moved.roleShortInfoData.playerId, UINT32_MAX);
    EXPECT_EQ(moved.roleShortInfoData.mapId, UINT32_MAX);
    EXPECT_EQ(moved.roleShortInfoData.dir, 255);
    EXPECT_EQ(moved.roleShortInfoData.roleLevel, 65535);
}

TEST(GameMessages, ComposedIdsKeepAllSixtyFourBitsBothWays) {
    // Beyond 32 bits and beyond what a double holds exactly.
    constexpr uint64_t kId = (uint64_t{1} << 53) + 1;
    const auto through = [](const auto& value) {
        return wire::unpack<std::decay_t<decltype(value)>>(wire::pack(value));
    };

    SCmd140 beauties;
    beauties.playerBeautyRow = {{.playerBeautyId = kId}};
    EXPECT_EQ(through(beauties).playerBeautyRow.at(0).playerBeautyId, kId);
    SCmd145 lineUp;
    lineUp.playerBeautyIds = {kId, kId - 1};
    EXPECT_EQ(through(lineUp).playerBeautyIds, (std::vector<uint64_t>{kId, kId - 1}));
    SCmd517 gone;
    gone.playerBeautyIdRow = {kId};
    EXPECT_EQ(through(gone).playerBeautyIdRow, std::vector<uint64_t>{kId});
    SCmd510 relations;
    relations.playerBeautyRelationRow.resize(1);
    relations.playerBeautyRelationRow[0].playerBeautyId = kId;
    EXPECT_EQ(through(relations).playerBeautyRelationRow.at(0).playerBeautyId, kId);
    SCmd130 skills;
    skills.playerSkillRow = {{.playerSkillId = kId}};
    EXPECT_EQ(through(skills).playerSkillRow.at(0).playerSkillId, kId);
    SCmd260 props;
    props.playerPropRow = {{.playerPropId = kId}};
    EXPECT_EQ(through(props).playerPropRow.at(0).playerPropId, kId);
    SCmd310 offers;
    offers.playerSecretRow = {{.playerSecretId = kId}};
    EXPECT_EQ(through(offers).playerSecretRow.at(0).playerSecretId, kId);

    CCmd141 place;
    place.playerBeautyId = kId;
    place.playerBeautyIdReplace = kId - 2;
    EXPECT_EQ(through(place).playerBeautyIdReplace, kId - 2);
    CCmd262 use;
    use.playerPropId = kId;
    EXPECT_EQ(through(use).playerPropId, kId);
    CCmd312 buy;
    buy.playerSecretId = kId;
    EXPECT_EQ(through(buy).playerSecretId, kId);
    CCmd511 release;
    release.playerBeautyId = kId;
    EXPECT_EQ(through(release).playerBeautyId, kId);
}

TEST(GameMessages, APlayerEnteringTheTownCarriesTheFieldsOfARoleOneByOne) {
    // [-994, 7, "n", 70000, 3, 4, 5, 6, 9]: the record's fields follow the number, not nested.
    const auto entered = wire::unpack<SCmd994>(hexBytes("99 d1 fc 1e 07 a1 6e ce 00 01 11 70 03 04 05 06 09"));
    EXPECT_EQ(entered.playerId, 7u);
    EXPECT_EQ(entered.roleName, "n");
    EXPECT_EQ(entered.mapId, 70000u);
    EXPECT_EQ(entered.x, 3);
    EXPECT_EQ(entered.y, 4);
    EXPECT_EQ(entered.npcId, 5);
    EXPECT_EQ(entered.dir, 6);
    EXPECT_EQ(entered.roleLevel, 9);
}

TEST(GameMessages, AValueBeyondItsFieldIsATypeError) {
    const struct {
        const char* what;
        std::function<void()> decode;
    } cases[] = {
        {"int8 128", [] { wire::unpack<SCmd515>(hexBytes("93 d1 fd fd cc 80 00")); }},
        {"uint8 256", [] { wire::unpack<SCmd470>(hexBytes("93 d1 fe 2a 00 cd 01 00")); }},
        {"16-bit map id 65536", [] { wire::unpack<SCmd993>(hexBytes("92 d1 fc 1f ce 00 01 00 00")); }},
        {"negative uint32", [] { wire::unpack<SCmd413>(hexBytes("92 d1 fe 63 ff")); }},
        {"text for a list", [] { wire::unpack<SCmd427>(hexBytes("92 d1 fe 55 a1 31")); }},
        {"number for a record", [] { wire::unpack<SCmd530>(hexBytes("92 d1 fd ee 01")); }},
        {"number for a text in a list", [] { wire::unpack<SCmd924>(hexBytes("93 d1 fc 64 01 91 01")); }},
    };
    for (const auto& [what, decode] : cases) {
        EXPECT_THROW(decode(), wire::TypeError) << what;
    }
}

TEST(GameMessages, TheWebViewAddressIsAnnouncedUnderItsOwnName) {
    wire::MessageDecoder<SCmd40> decoder;
    const wire::Decoded decoded = decoder.decode(hexBytes("92 d0 d8 a0"));
    EXPECT_EQ(decoded.name, "OPENURLBYWEBVIEW");
    EXPECT_EQ(static_cast<const SCmd40*>(decoded.value.get())->url, "");
}

TEST(GameMessages, ChatMessagesMakeTheLinesOfTheirChannels) {
    const auto notice = wire::unpack<SCmd920>(hexBytes("93 d1 fc 68 05 91 a1 61"));
    const chatMessage system = notice.chatLine("系统", "built");
    EXPECT_STREQ(SCmd920::kNameKey, "sys");
    EXPECT_EQ(system.channelName, "系统");
    EXPECT_EQ(system.roleName, "");
    EXPECT_EQ(system.msg, "built");
    EXPECT_EQ(system.time, "12:33:32");
    EXPECT_EQ(system.playerId, 0u);
    EXPECT_EQ(system.vipLevel, 0);
    EXPECT_EQ(system.channel, 10);

    const std::string body = hexBytes("94 00 cd 30 39 a1 72 a0");  // [0 12345 "r" ""]
    const struct {
        chatMessage line;
        const char* key;
        uint8_t channel;
    } cases[] = {
        {wire::unpack<SCmd921>(body).chatLine("w"), SCmd921::kNameKey, 1},
        {wire::unpack<SCmd922>(body).chatLine("w"), SCmd922::kNameKey, 2},
        {wire::unpack<SCmd923>(body).chatLine("w"), SCmd923::kNameKey, 3},
    };
    const char* keys[] = {"world", "private", "alliance"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(cases[i].key, keys[i]);
        EXPECT_EQ(cases[i].line.channel, cases[i].channel);
        EXPECT_EQ(cases[i].line.playerId, 12345u);
        EXPECT_EQ(cases[i].line.roleName, "r");
        EXPECT_EQ(cases[i].line.msg, "");
        EXPECT_EQ(cases[i].line.vipLevel, 4);
        EXPECT_EQ(cases[i].line.time, "12:33:32");
    }
}

}  // namespace
