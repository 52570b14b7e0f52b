#include <gtest/gtest.h>

#include "net/protocol/Frame.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/System.h"
#include "tests/net/protocol/Bytes.h"

namespace wire {
namespace {

using test::bytes;
using test::hex;

// Every width of every field type, written and read back.
struct AllWidths {
    uint8_t u8{};
    uint16_t u16{};
    uint32_t u32{};
    uint64_t u64{};
    int8_t i8{};
    int16_t i16{};
    int32_t i32{};
    int64_t i64{};
    std::string text;
    WIRE_FIELDS(u8, u16, u32, u64, i8, i16, i32, i64, text)
};

TEST(Frame, TheHeaderIsASignedNumberThenAnUnsignedLengthBothLittleEndian) {
    EXPECT_EQ(hex(protocol::frame(-20, std::string(300, 'x'))).substr(0, 12), "ec ff 2c 01 ");
    EXPECT_EQ(hex(protocol::frame(530, "")), "12 02 00 00 ");
    const auto head = protocol::ProtoHead::read(bytes({0x18, 0xfc, 0xff, 0xff}));
    EXPECT_EQ(head.uCmd, -1000);
    EXPECT_EQ(head.uBodyLen, 65535);
}

TEST(Wire, WritesIntegersInTheirShortestForm) {
    const struct {
        int64_t value;
        std::string expected;
    } cases[] = {
        {0, bytes({0x00})},
        {127, bytes({0x7f})},
        {128, bytes({0xcc, 0x80})},
        {255, bytes({0xcc, 0xff})},
        {256, bytes({0xcd, 0x01, 0x00})},
        {65535, bytes({0xcd, 0xff, 0xff})},
        {65536, bytes({0xce, 0x00, 0x01, 0x00, 0x00})},
        {4294967296, bytes({0xcf, 0, 0, 0, 1, 0, 0, 0, 0})},
        {-1, bytes({0xff})},
        {-32, bytes({0xe0})},
        {-33, bytes({0xd0, 0xdf})},
        {-128, bytes({0xd0, 0x80})},
        {-129, bytes({0xd1, 0xff, 0x7f})},
        {-32769, bytes({0xd2, 0xff, 0xff, 0x7f, 0xff})},
        {-2147483649, bytes({0xd3, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff})},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(hex(pack(value)), hex(expected)) << value;
        EXPECT_EQ(unpack<int64_t>(expected), value);
    }
    EXPECT_EQ(hex(pack(uint64_t{1} << 63)), hex(bytes({0xcf, 0x80, 0, 0, 0, 0, 0, 0, 0})));
}

TEST(Wire, WritesStringsAsRawAndArraysByCount) {
    EXPECT_EQ(hex(pack(std::string())), "a0 ");
    EXPECT_EQ(hex(pack(std::string(31, 'x'))).substr(0, 3), "bf ");
    EXPECT_EQ(hex(pack(std::string(32, 'x'))).substr(0, 9), "da 00 20 ");  // never the later str8 (0xd9)
    EXPECT_EQ(hex(pack(std::string(65536, 'x'))).substr(0, 15), "db 00 01 00 00 ");
    EXPECT_EQ(hex(pack(std::vector<uint8_t>(15))).substr(0, 3), "9f ");
    EXPECT_EQ(hex(pack(std::vector<uint8_t>(16))).substr(0, 9), "dc 00 10 ");

    AllWidths value{200, 60000, 4000000000, uint64_t{1} << 40, -100, -30000, -2000000000, INT64_MIN, "长安"};
    AllWidths back = unpack<AllWidths>(pack(value));
    EXPECT_EQ(pack(back), pack(value));
    EXPECT_EQ(back.i64, INT64_MIN);
    EXPECT_EQ(back.text, "长安");
}

struct Two : Request<262> {
    uint64_t playerPropId{};
    uint32_t propNum{};
    WIRE_REQUEST_FIELDS(playerPropId, propNum)
};

TEST(Wire, RequestsAreTheirNumberThenTheirFields) {
    struct NoFields : Request<110> {};
    struct Wide : Request<530> {};
    EXPECT_EQ(hex(NoFields().pack()), "91 6e ");
    EXPECT_EQ(hex(Wide().pack()), "91 cd 02 12 ");
    Two two;
    two.playerPropId = 300;
    two.propNum = 2;
    EXPECT_EQ(hex(two.pack()), "93 cd 01 06 cd 01 2c 02 ");
    const ClientCommand& asBase = two;  // packing goes by the request's own fields, whatever it is held as
    EXPECT_EQ(asBase.pack(), two.pack());
}

std::vector<std::pair<int16_t, std::string>> gSent;

TEST(Wire, ExecuteHandsTheBytesToTheSendHookIfThereIsOne) {
    Two two;
    two.execute();  // no hook: dropped
    setSendHook([](int16_t number, std::string_view body) { gSent.emplace_back(number, body); });
    two.execute();
    two.execute();  // each send packs afresh: the same frame again, not two arrays run together
    setSendHook(nullptr);
    ASSERT_EQ(gSent.size(), 2u);
    const ClientCommand& command = two;
    EXPECT_EQ(gSent[0].first, command.getCommandId());
    EXPECT_EQ(gSent[0].first, 262);
    EXPECT_EQ(gSent[0].second, two.pack());
    EXPECT_EQ(gSent[1], gSent[0]);
}

TEST(Wire, IntegersOutsideTheFieldsRangeAreTypeErrors) {
    const struct {
        std::string body;
        bool fits;
    } cases[] = {
        {pack(255), true},
        {pack(256), false},
        {pack(-1), false},
        {bytes({0xd0, 0x05}), true},  // a signed form of a positive value is still that value
        {bytes({0xcf, 0, 0, 0, 0, 0, 0, 0, 200}), true},
        {bytes({0xc3}), false},              // true
        {bytes({0xc0}), false},              // nil
        {bytes({0xca, 0, 0, 0, 0}), false},  // float
        {pack(std::string("1")), false},
    };
    for (const auto& [body, fits] : cases) {
        if (fits) {
            EXPECT_NO_THROW(unpack<uint8_t>(body)) << hex(body);
        } else {
            EXPECT_THROW(unpack<uint8_t>(body), TypeError) << hex(body);
        }
    }
    EXPECT_EQ(unpack<int8_t>(pack(-128)), -128);
    EXPECT_THROW(unpack<int8_t>(pack(-129)), TypeError);
    EXPECT_THROW(unpack<int8_t>(pack(128)), TypeError);
    EXPECT_THROW(unpack<int16_t>(pack(32768)), TypeError);
    EXPECT_THROW(unpack<int64_t>(pack(uint64_t{1} << 63)), TypeError);
    EXPECT_THROW(unpack<uint64_t>(pack(INT64_MIN)), TypeError);
    EXPECT_EQ(unpack<uint64_t>(pack(UINT64_MAX)), UINT64_MAX);
    EXPECT_THROW(unpack<std::string>(pack(1)), TypeError);
    EXPECT_THROW(unpack<std::vector<uint8_t>>(pack(std::string())), TypeError);
}

TEST(Wire, BadBodiesAreUnpackErrorsNeverLargeAllocations) {
    const struct {
        std::string body;
        std::string error;
    } cases[] = {
        {"", "insufficient bytes"},
        {bytes({0x92, 0x01}), "insufficient bytes"},
        {bytes({0xa5, 'a', 'b'}), "insufficient bytes"},
        {bytes({0xdb, 0xff, 0xff, 0xff, 0xff}), "insufficient bytes"},  // four gigabytes promised
        {bytes({0xdd, 0xff, 0xff, 0xff, 0xff}), "insufficient bytes"},
        {bytes({0xdf, 0x7f, 0xff, 0xff, 0xff, 0x00}), "insufficient bytes"},
        {bytes({0xcd, 0x01}), "insufficient bytes"},
        {bytes({0xd9, 0x01, 'a'}), "parse error"},        // str8 came later
        {bytes({0xc4, 0x01, 'a'}), "parse error"},        // bin
        {bytes({0xc7, 0x01, 0x01, 'a'}), "parse error"},  // ext
        {bytes({0xd4, 0x01, 0x01}), "parse error"},       // fixext
        {bytes({0x91, 0xc1}), "parse error"},             // never used
        {std::string(kMaxDepth + 1, '\x91') + '\x01', "parse error"},
    };
    for (const auto& [body, error] : cases) {
        try {
            unpack<std::vector<std::vector<uint8_t>>>(body);
            ADD_FAILURE() << hex(body) << "was accepted";
        } catch (const UnpackError& failure) {
            EXPECT_EQ(failure.what(), error) << hex(body);
        }
    }
    // As deep as allowed, and followed by bytes that are not read.
    EXPECT_NO_THROW(Reader(std::string(kMaxDepth, '\x91') + "\x01\xc1"));
}

TEST(Wire, ElementsNobodyReadsMayBeAnyEarlyType) {
    // [-106, [7], [], nil, true, 1.5, {"k": [1]}, "extra"]: what follows the fields is checked, then ignored.
    const std::string body = bytes({0x98, 0xd0, 0x96, 0x91, 0x07, 0x90, 0xc0, 0xc3, 0xcb, 0x3f, 0xf8, 0,   0,   0,
                                    0,    0,    0,    0x81, 0xa1, 'k',  0x91, 0x01, 0xa5, 'e',  'x',  't', 'r', 'a'});
    const auto message = unpack<SCmd106>(body);
    EXPECT_EQ(message.commandId, -106);
    EXPECT_EQ(message.serverIdActive, std::vector<uint32_t>{7});
}

TEST(Wire, AShortBodyKeepsThePreviousValuesAlsoPerListPosition) {
    SCmd106 working;
    gameServer first{1, "新", "长安", "http://a", 1, 0, "10.0.0.1", 9000, "停"};
    gameServer second{2, "", "洛阳", "http://b", 2, 1, "10.0.0.2", 9001, ""};
    working.serverIdActive = {1};
    working.gameServerRow = {first, second};
    unpack(pack(working), working);

    // [-106, [], [[5, "p"], [6]x3 ]]: position 0 keeps its fields after the second, position 1 after the first,
    // positions 2 and 3 are new and start from zero.
    const std::string body = bytes({0x93, 0xd0, 0x96, 0x90, 0x94, 0x92, 0x05, 0xa1, 'p', 0x91, 0x06, 0x91, 0x07, 0x90});
    unpack(body, working);
    EXPECT_TRUE(working.serverIdActive.empty());
    ASSERT_EQ(working.gameServerRow.size(), 4u);
    const auto& row = working.gameServerRow;
    EXPECT_EQ(row[0].serverId, 5u);
    EXPECT_EQ(row[0].serverPrefix, "p");
    EXPECT_EQ(row[0].serverName, "长安");
    EXPECT_EQ(row[0].socketPort, 9000u);
    EXPECT_EQ(row[1].serverId, 6u);
    EXPECT_EQ(row[1].serverName, "洛阳");
    EXPECT_EQ(row[1].serverStopTip, "");
    EXPECT_EQ(row[2].serverId, 7u);
    EXPECT_EQ(row[2].serverName, "");
    EXPECT_EQ(row[3].serverId, 0u);

    // A body that ends after the number changes nothing else.
    unpack(bytes({0x91, 0xd0, 0x96}), working);
    EXPECT_EQ(working.gameServerRow.size(), 4u);
}

TEST(Wire, AFailedBodyChangesNothingAndATypeErrorOnlyWhatCameBefore) {
    SCmd1 working;
    unpack(pack(SCmd1{{}, 7, "先", 9}), working);

    EXPECT_THROW(unpack(bytes({0x93, 0xff, 0x08, 0xa3, 'a'}), working), UnpackError);
    EXPECT_EQ(working.code, 7);
    EXPECT_EQ(working.content, "先");

    EXPECT_THROW(unpack(bytes({0x94, 0xff, 0x08, 0x01, 0x02}), working), TypeError);  // content is no raw
    EXPECT_EQ(working.commandId, -1);
    EXPECT_EQ(working.code, 8);
    EXPECT_EQ(working.content, "先");
    EXPECT_EQ(working.id, 9u);

    EXPECT_THROW(unpack(pack(5), working), TypeError);  // not an array
}

TEST(Decoders, PublishCopiesThatLaterBodiesLeaveAlone) {
    MessageDecoder<SCmd1> decoder;
    const Decoded first = decoder.decode(pack(SCmd1{{}, 29, "甲", 3}));
    const Decoded second = decoder.decode(bytes({0x92, 0xff, 0x1e}));  // code 30, the rest as before
    ASSERT_EQ(*first.type, typeid(SCmd1));
    const auto& a = *static_cast<const SCmd1*>(first.value.get());
    const auto& b = *static_cast<const SCmd1*>(second.value.get());
    EXPECT_EQ(first.name, "-1");
    EXPECT_EQ(a.code, 29);
    EXPECT_EQ(second.name, "GAME_ACCOUT_FAILE");
    EXPECT_EQ(b.code, 30);
    EXPECT_EQ(b.content, "甲");
    EXPECT_EQ(b.id, 3u);
    EXPECT_EQ(SCmd106::kNotification, "-106");
    for (const int16_t code : {29, 31, 0, -30}) EXPECT_EQ(decoder.decode(pack(SCmd1{{}, code, "", 0})).name, "-1");
}

TEST(Decoders, AreFoundByTheFramesNumber) {
    CommandMap& map = CommandMap::sharedCommandMap();
    EXPECT_EQ(&map, &CommandMap::sharedCommandMap());
    EXPECT_NE(map.getCmdObject(-106), nullptr);
    for (const int16_t number : {106, 0, -101, -999, INT16_MIN, INT16_MAX})
        EXPECT_EQ(map.getCmdObject(number), nullptr);
    for (const int16_t number : map.decoders().numbers()) EXPECT_TRUE(isRegistered(number)) << number;
}

}  // namespace
}  // namespace wire
