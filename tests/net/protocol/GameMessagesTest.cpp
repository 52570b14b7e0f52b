/*
 * Checks how the game's messages and requests map to MessagePack bytes: which numbers are
 * registered, how wide each tested field is, and in what order fields are read. Bodies are written
 * by hand as a list whose first element is the message number, turned into bytes by hexBytes and
 * read by wire::unpack. Field tests come in pairs: canonical() reads values at the limit and packs
 * them back, then a table of bodies one past the limit must raise wire::TypeError. The last test
 * covers the step after decoding, where chat messages are turned into display lines.
 */
#include <functional>
#include <string>
#include <tuple>
#include <vector>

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

// Turns a compile-time list of message types into their numbers. The argument is unnamed because
// only its type matters: passing GameMessages{} lets the compiler deduce T.
template <class... T>
std::vector<int16_t> numbersOf(wire::Types<T...>) {
    // The pack expands in list order, so the result can be used to check the order of the list
    // itself.
    return {T::kNumber...};
}

// Each number must be greater than the one before, which proves both the order and the absence of
// duplicates. The fixed count catches a type dropped from the list or added to it, so it has to
// change along with the list.
TEST(GameMessages, TheListHoldsRegisteredNumbersOnlyOnceEachInOrder) {
    const std::vector<int16_t> numbers = numbersOf(GameMessages{});
    EXPECT_EQ(numbers.size(), 157u);
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_TRUE(wire::isRegistered(numbers[i])) << numbers[i];
        if (i > 0) {
            EXPECT_LT(numbers[i - 1], numbers[i]);
        }
    }
    // These types have a number and can be named in code, yet isRegistered must say no to them.
    for (const int16_t unregistered : {SCmd526::kNumber, SCmd612::kNumber, SCmd721::kNumber}) {
        EXPECT_FALSE(wire::isRegistered(unregistered)) << unregistered;
    }
}

TEST(GameMessages, ExtremeValuesAndLengthsDecode) {
    // Largest unsigned 64 bits, smallest int8 with a text longer than 16 bits of count can't say in one byte.
    EXPECT_EQ(wire::unpack<SCmd483>(hexBytes("92 d1 fe 1d cf ff ff ff ff ff ff ff ff")).playerMapId, UINT64_MAX);
    const std::string text(300, 'x');
    // The body ends with the text header da 01 2c, a 16-bit count of 0x012c = 300, and the 300
    // characters are appended raw after it. d0 80 before it is the int8 -128.
    const auto result = wire::unpack<SCmd401>(hexBytes("93 d1 fe 6f d0 80 da 01 2c") + text);
    EXPECT_EQ(result.code, -128);
    EXPECT_EQ(result.msg, text);

    // A list counted in 32 bits, and an empty one.
    std::string ids = hexBytes("92 d1 fd 9b dd 00 01 11 70");
    // The header dd 00 01 11 70 promises 70000 elements, more than a 16-bit count can state, so
    // exactly that many must follow. Each adds five bytes: the tag ce and four of data.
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
    // The record is a nested list of eight values, here at their widest except for the empty name,
    // so reading a field too narrow would throw before these checks.
    EXPECT_EQ(moved.roleShortInfoData.playerId, UINT32_MAX);
    // The map id has 32 bits in this record, while SCmd993 refuses 65536 for its own.
    EXPECT_EQ(moved.roleShortInfoData.mapId, UINT32_MAX);
    EXPECT_EQ(moved.roleShortInfoData.dir, 255);
    EXPECT_EQ(moved.roleShortInfoData.roleLevel, 65535);
}

TEST(GameMessages, ComposedIdsKeepAllSixtyFourBitsBothWays) {
    // Beyond 32 bits and beyond what a double holds exactly.
    constexpr uint64_t kId = (uint64_t{1} << 53) + 1;
    // Packs a value and reads it back as the same type. decltype(value) is a const reference here,
    // so decay_t strips it down to the plain message type that unpack needs.
    const auto through = [](const auto& value) {
        return wire::unpack<std::decay_t<decltype(value)>>(wire::pack(value));
    };

    SCmd140 beauties;
    beauties.playerBeautyRow = {{.playerBeautyId = kId}};
    // kId is 9007199254740993; passing through a double would give back 9007199254740992. at(0)
    // throws if the list came back empty, so no size check is needed first.
    EXPECT_EQ(through(beauties).playerBeautyRow.at(0).playerBeautyId, kId);
    SCmd145 lineUp;
    // The two ids differ by one and would become equal if they went through a double, so this list
    // also shows that neighbours stay apart.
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
    // Only the id is named; the other fields of the record keep their defaults and travel along
    // with it.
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
    // Differs from playerBeautyId, so reading the two ids in the wrong order would give kId here
    // and fail.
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
    // 70000 does not fit 16 bits, so the map id must be 32 bits wide here as well.
    EXPECT_EQ(entered.mapId, 70000u);
    EXPECT_EQ(entered.x, 3);
    EXPECT_EQ(entered.y, 4);
    EXPECT_EQ(entered.npcId, 5);
    EXPECT_EQ(entered.dir, 6);
    EXPECT_EQ(entered.roleLevel, 9);
}

TEST(GameMessages, AValueBeyondItsFieldIsATypeError) {
    // Each body is well-formed MessagePack with a single value that its field can't take. For
    // example cc 80 is 128, one above the int8 limit of 127, and a lone ff is -1, which an
    // unsigned field must refuse instead of wrapping to 4294967295.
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
    // The bodies sit in lambdas so that unpack runs inside EXPECT_THROW and not while the table is
    // built. The label tells which row failed.
    for (const auto& [what, decode] : cases) {
        EXPECT_THROW(decode(), wire::TypeError) << what;
    }
}

TEST(GameMessages, TheWebViewAddressIsAnnouncedUnderItsOwnName) {
    wire::MessageDecoder<SCmd40> decoder;
    const wire::Decoded decoded = decoder.decode(hexBytes("92 d0 d8 a0"));
    // The other decoder name checked in these tests is the number as text, "-500"; this message
    // has number -40 (d0 d8) but is announced by a word, so listeners must use the word.
    EXPECT_EQ(decoded.name, "OPENURLBYWEBVIEW");
    // The decoded value has no static type, and static_cast checks nothing at run time. The cast
    // is right because the decoder was made for SCmd40.
    EXPECT_EQ(static_cast<const SCmd40*>(decoded.value.get())->url, "");
}

/// Decodes hand-written bytes and checks that the value packs back to the same bytes, so that no field is skipped.
template <class T>
T canonical(std::string_view text) {
    // The text must use the shortest form of each number, since that is what pack writes: 255 as
    // cc ff, not cd 00 ff. A longer form would read correctly and still fail the comparison.
    const std::string body = hexBytes(text);
    T value = wire::unpack<T>(body);
    // A mismatch is recorded without ending the test, so the caller still gets the value and its
    // field checks show which part went wrong. The message number identifies the type.
    EXPECT_EQ(wire::pack(value), body) << T::kNumber;
    return value;
}

// Every integer at the largest value of its width, and an int8 at its smallest: a field one size too small, or of
// the wrong sign, fails to read.
TEST(GameMessages, ShareRankingAndFunctionFieldsReadAtTheirFullWidth) {
    // 9b counts eleven elements: the number -30 (e2) and ten fields. Neighbouring fields get
    // different values, so two swapped ones show even where their widths agree.
    const auto share = canonical<SCmd30>(R"(
        9b e2 a1 63 a1 69 a1 74 a1 64 a1 75   [-30 "c" "i" "t" "d" "u"
           cd ff ff cd ff fe cc ff            65535 65534 255
           a1 72 a1 62                        "r" "b"]
    )");
    // tie binds references on both sides, and the strings are compared with the literals by
    // content, element by element.
    EXPECT_EQ(std::tie(share.content, share.image, share.title, share.description, share.url),
              std::tie("c", "i", "t", "d", "u"));
    EXPECT_EQ(share.type, 65535);
    EXPECT_EQ(share.shareId, 65534);
    EXPECT_EQ(share.shareChannel, 255);
    EXPECT_EQ(share.rewardContent, "r");
    EXPECT_EQ(share.shareButtonTxt, "b");

    const auto sweep = canonical<SCmd371>("93 d1 fe 8d d0 80 a1 6d");
    EXPECT_EQ(sweep.code, -128);
    EXPECT_EQ(sweep.msg, "m");

    const auto arena = canonical<SCmd380>(R"(
        92 d1 fe 84 91 95 ce ff ff ff ff   [-380 [[4294967295
           a1 6e cd ff ff                  "n" 65535
           ce ff ff ff fe a1 68            4294967294 "h"]]]
    )");
    // Stops the test if the list is empty, because indexing it on the next line would be
    // undefined.
    ASSERT_EQ(arena.playerRankArenaRow.size(), 1u);
    const playerRankArena& fighter = arena.playerRankArenaRow[0];
    EXPECT_EQ(fighter.rank, UINT32_MAX);
    EXPECT_EQ(fighter.roleName, "n");
    EXPECT_EQ(fighter.roleLevel, 65535);
    // One less than rank, so the two can't be confused, and still above 2147483647, so a signed
    // 32-bit field would refuse it.
    EXPECT_EQ(fighter.attack, UINT32_MAX - 1);
    EXPECT_EQ(fighter.homeName, "h");

    const auto donors = canonical<SCmd381>("92 d1 fe 83 91 94 ce ff ff ff ff a1 6e cd ff ff ce ff ff ff fe");
    ASSERT_EQ(donors.playerRankDonateRow.size(), 1u);
    const playerRankDonate& donor = donors.playerRankDonateRow[0];
    EXPECT_EQ(donor.rank, UINT32_MAX);
    EXPECT_EQ(donor.roleName, "n");
    EXPECT_EQ(donor.roleLevel, 65535);
    EXPECT_EQ(donor.donate, UINT32_MAX - 1);

    // The second id is 0, so the list must keep a zero as an element of its own.
    EXPECT_EQ(canonical<SCmd390>("92 d1 fe 7a 92 cd ff ff 00").funIds, (std::vector<uint16_t>{65535, 0}));
}

TEST(GameMessages, GoalAndActivityFieldsReadAtTheirFullWidth) {
    const auto goals = canonical<SCmd400>("92 d1 fe 70 91 94 ce ff ff ff ff ce ff ff ff fe ce ff ff ff fd 02");
    ASSERT_EQ(goals.playerGoalRow.size(), 1u);
    const playerGoal& goal = goals.playerGoalRow[0];
    // The first three fields are all 32 bits wide and count down by one, so only the right order
    // matches. The 2u keeps the last comparison unsigned.
    EXPECT_EQ(std::tie(goal.playerGoalId, goal.goalId, goal.progress, goal.goalState),
              std::make_tuple(UINT32_MAX, UINT32_MAX - 1, UINT32_MAX - 2, 2u));

    const auto running = canonical<SCmd410>(R"(
        92 d1 fe 66 91 95 cd ff ff         [-410 [[65535
           ce ff ff ff ff ce ff ff ff fe   4294967295 4294967294
           a1 62 a1 65                     "b" "e"]]]
    )");
    ASSERT_EQ(running.playerActivityRow.size(), 1u);
    const playerActivity& activity = running.playerActivityRow[0];
    EXPECT_EQ(activity.activityId, 65535);
    EXPECT_EQ(activity.badgeCount, UINT32_MAX);
    // Follows badgeCount on the wire and is one smaller; the two texts after it are begin and then
    // end.
    EXPECT_EQ(activity.timeRest, UINT32_MAX - 1);
    EXPECT_EQ(activity.timeBegin, "b");
    EXPECT_EQ(activity.timeEnd, "e");

    const auto steps = canonical<SCmd411>("93 d1 fe 65 91 92 cd ff ff cc ff cd ff fe");
    EXPECT_EQ(steps.activityPrizeRow.at(0).prizeId, 65535);
    EXPECT_EQ(steps.activityPrizeRow.at(0).prizeState, 255);
    // The list of steps comes first on the wire and the activity's id after it. 65534 here against
    // 65535 in the step tells the two ids apart.
    EXPECT_EQ(steps.activityId, 65534);

    const auto sale = canonical<SCmd412>("93 d1 fe 64 91 92 cd ff ff ce ff ff ff ff cd ff fe");
    EXPECT_EQ(sale.activityExchangeRow.at(0).exchangeId, 65535);
    EXPECT_EQ(sale.activityExchangeRow.at(0).exchangeNum, UINT32_MAX);
    EXPECT_EQ(sale.activityId, 65534);

    EXPECT_EQ(canonical<SCmd413>("92 d1 fe 63 ce ff ff ff ff").pool, UINT32_MAX);
    const auto meal = canonical<SCmd414>("93 d1 fe 62 ce ff ff ff ff cc ff");
    EXPECT_EQ(meal.timeRest, UINT32_MAX);
    EXPECT_EQ(meal.id, 255);
    // d0 80 is -128, so this count is signed; the refusal test below shows that 128 is already too
    // much for it.
    EXPECT_EQ(canonical<SCmd417>("92 d1 fe 5f d0 80").frequency, -128);
    EXPECT_EQ(canonical<SCmd419>("92 d1 fe 5d cd ff ff").propId, 65535);
    EXPECT_EQ(canonical<SCmd422>("92 d1 fe 5a ce ff ff ff ff").gold, UINT32_MAX);
    EXPECT_EQ(canonical<SCmd426>("92 d1 fe 56 d0 80").prizeId, -128);

    const auto draws = canonical<SCmd427>("92 d1 fe 55 91 92 cc ff ce ff ff ff ff");
    EXPECT_EQ(draws.yaoJiangPrizeRow.at(0).prizeId, 255);
    EXPECT_EQ(draws.yaoJiangPrizeRow.at(0).drawDate, UINT32_MAX);

    const auto worship = canonical<SCmd428>(R"(
        93 d1 fe 54 91 92 cd ff ff ce ff ff ff ff   [-428 [[65535 4294967295]]
           91 94 ce ff ff ff fe cd ff fe cc ff      [[4294967294 65534 255
           91 92 a1 66 cc ff                        [["f" 255]]]]]
    )");
    EXPECT_EQ(worship.canBaiPropRow.at(0).propId, 65535);
    EXPECT_EQ(worship.canBaiPropRow.at(0).cdTime, UINT32_MAX);
    // A queue is itself a record with a list inside, three fields and then its friends. The
    // reference stays valid because worship is a named local.
    const canBaiQueue& queue = worship.canBaiQueueRow.at(0);
    EXPECT_EQ(queue.queueId, UINT32_MAX - 1);
    EXPECT_EQ(queue.propId, 65534);
    EXPECT_EQ(queue.queueState, 255);
    EXPECT_EQ(queue.canBaiFriendRow.at(0).roleName, "f");
    EXPECT_EQ(queue.canBaiFriendRow.at(0).assistState, 255);

    // Both messages carry the same record, so one loop checks them; the bodies differ only in the
    // number, fe 4f = -433 and fe 4d = -435. A braced list needs one element type, so this stops
    // compiling if the two rows ever get different types.
    for (const auto& notices : {canonical<SCmd433>("92 d1 fe 4f 91 93 cd ff ff 92 a1 61 a1 62 a1 70").noticeTplRow,
                                canonical<SCmd435>("92 d1 fe 4d 91 93 cd ff ff 92 a1 61 a1 62 a1 70").noticeTplRow}) {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].noticeTplId, 65535);
        // The parameters are a list inside the record, 92 for two texts, and the prefix comes
        // after that list and not within it.
        EXPECT_EQ(notices[0].noticeParamRow, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(notices[0].prefixText, "p");
    }

    const auto rebate = canonical<SCmd434>(R"(
        95 d1 fe 4e cc ff cc fe 91 cc fd   [-434 255 254 [253]
           91 94 cc fc a1 74               [[252 "t"
           ce ff ff ff ff cc fb            4294967295 251]]]
    )");
    // The small values run from 255 down to 251 through the message and its entry, so each byte
    // belongs to one field only.
    EXPECT_EQ(rebate.idCurrent, 255);
    EXPECT_EQ(rebate.finish, 254);
    EXPECT_EQ(rebate.idHistoryRow, std::vector<uint8_t>{253});
    const fanlibaoContent& entry = rebate.fanlibaoContentRow.at(0);
    // The expected values are given the fields' own types, so the comparison mixes no signed and
    // unsigned numbers.
    EXPECT_EQ(std::tie(entry.contentId, entry.contentText, entry.contentValue, entry.contentFlag),
              std::make_tuple(uint8_t{252}, std::string("t"), UINT32_MAX, uint8_t{251}));

    const auto level = canonical<SCmd436>("93 d1 fe 4c cc ff 91 92 cc fe cc fd");
    EXPECT_EQ(level.idCurrent, 255);
    EXPECT_EQ(level.dengjibaoContentRow.at(0).contentId, 254);
    EXPECT_EQ(level.dengjibaoContentRow.at(0).contentValue, 253);
}

// One past the largest value of each narrow field: a field wider than the server's fails to refuse it.
TEST(GameMessages, ShareRankingGoalAndActivityFieldsRefuseOnePastTheirWidth) {
    // Each body ends with the value under test, and its list counts are cut to match; fields left
    // out at the end are allowed, so only that value can be at fault. Limits are passed by one: cd
    // 01 00 = 256 for 8 bits, ce 00 01 00 00 = 65536 for 16, cc 80 = 128 for int8, and for the
    // goal id cf with 2 to the power 32. Zeros and empty texts fill the places before it.
    const struct {
        const char* what;
        std::function<void()> decode;
    } cases[] = {
        {"share type", [] { canonical<SCmd30>("97 e2 a0 a0 a0 a0 a0 ce 00 01 00 00"); }},
        {"share id", [] { canonical<SCmd30>("98 e2 a0 a0 a0 a0 a0 00 ce 00 01 00 00"); }},
        {"share channel", [] { canonical<SCmd30>("99 e2 a0 a0 a0 a0 a0 00 00 cd 01 00"); }},
        {"sweep code", [] { canonical<SCmd371>("92 d1 fe 8d cc 80"); }},
        {"arena level", [] { canonical<SCmd380>("92 d1 fe 84 91 93 01 a0 ce 00 01 00 00"); }},
        {"donor level", [] { canonical<SCmd381>("92 d1 fe 83 91 93 01 a0 ce 00 01 00 00"); }},
        {"function id", [] { canonical<SCmd390>("92 d1 fe 7a 91 ce 00 01 00 00"); }},
        {"goal id", [] { canonical<SCmd400>("92 d1 fe 70 91 92 00 cf 00 00 00 01 00 00 00 00"); }},
        {"activity id", [] { canonical<SCmd410>("92 d1 fe 66 91 91 ce 00 01 00 00"); }},
        {"step id", [] { canonical<SCmd411>("92 d1 fe 65 91 91 ce 00 01 00 00"); }},
        {"step state", [] { canonical<SCmd411>("92 d1 fe 65 91 92 00 cd 01 00"); }},
        {"steps' activity", [] { canonical<SCmd411>("93 d1 fe 65 90 ce 00 01 00 00"); }},
        {"sale entry", [] { canonical<SCmd412>("92 d1 fe 64 91 91 ce 00 01 00 00"); }},
        {"sale activity", [] { canonical<SCmd412>("93 d1 fe 64 90 ce 00 01 00 00"); }},
        {"meal id", [] { canonical<SCmd414>("93 d1 fe 62 00 cd 01 00"); }},
        {"stone-to-gold count", [] { canonical<SCmd417>("92 d1 fe 5f cc 80"); }},
        {"wheel prop", [] { canonical<SCmd419>("92 d1 fe 5d ce 00 01 00 00"); }},
        {"bagua position", [] { canonical<SCmd426>("92 d1 fe 56 cc 80"); }},
        {"drawn position", [] { canonical<SCmd427>("92 d1 fe 55 91 91 cd 01 00"); }},
        {"worship prop", [] { canonical<SCmd428>("92 d1 fe 54 91 91 ce 00 01 00 00"); }},
        {"queue prop", [] { canonical<SCmd428>("93 d1 fe 54 90 91 92 00 ce 00 01 00 00"); }},
        {"queue state", [] { canonical<SCmd428>("93 d1 fe 54 90 91 93 00 00 cd 01 00"); }},
        {"helper state", [] { canonical<SCmd428>("93 d1 fe 54 90 91 94 00 00 00 91 92 a0 cd 01 00"); }},
        {"notice template", [] { canonical<SCmd433>("92 d1 fe 4f 91 91 ce 00 01 00 00"); }},
        {"rebate current", [] { canonical<SCmd434>("92 d1 fe 4e cd 01 00"); }},
        {"rebate finish", [] { canonical<SCmd434>("93 d1 fe 4e 00 cd 01 00"); }},
        {"rebate history", [] { canonical<SCmd434>("94 d1 fe 4e 00 00 91 cd 01 00"); }},
        {"rebate entry id", [] { canonical<SCmd434>("95 d1 fe 4e 00 00 90 91 91 cd 01 00"); }},
        {"rebate entry flag", [] { canonical<SCmd434>("95 d1 fe 4e 00 00 90 91 94 00 a0 00 cd 01 00"); }},
        {"level current", [] { canonical<SCmd436>("92 d1 fe 4c cd 01 00"); }},
        {"level entry id", [] { canonical<SCmd436>("93 d1 fe 4c 00 91 91 cd 01 00"); }},
        {"level entry value", [] { canonical<SCmd436>("93 d1 fe 4c 00 91 92 00 cd 01 00"); }},
    };
    for (const auto& [what, decode] : cases) {
        // The error leaves canonical() from its unpack, before the byte comparison, so a refused
        // value reports no mismatch as well.
        EXPECT_THROW(decode(), wire::TypeError) << what;
    }
}

TEST(GameMessages, ChatMessagesMakeTheLinesOfTheirChannels) {
    const auto notice = wire::unpack<SCmd920>(hexBytes("93 d1 fc 68 05 91 a1 61"));
    // The channel's name and the text are passed in by the caller. The 5 and the "a" from the body
    // don't show up in the line; its message is the text "built".
    const chatMessage system = notice.chatLine("系统", "built");
    // STREQ compares the characters; plain equality would compare two pointers.
    EXPECT_STREQ(SCmd920::kNameKey, "sys");
    EXPECT_EQ(system.channelName, "系统");
    EXPECT_EQ(system.roleName, "");
    EXPECT_EQ(system.msg, "built");
    // Neither the body nor the arguments hold a time: chatLine supplies this fixed text, and the
    // player channels below get the same one.
    EXPECT_EQ(system.time, "12:33:32");
    EXPECT_EQ(system.playerId, 0u);
    EXPECT_EQ(system.vipLevel, 0);
    EXPECT_EQ(system.channel, 10);

    // The number is 0 in place of -921, -922 or -923. unpack takes the type from its template
    // argument and not from this element, so one body serves all three.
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
    // Matched to the cases by index, so the two lists must keep the same order: 1 world, 2
    // private, 3 alliance.
    const char* keys[] = {"world", "private", "alliance"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(cases[i].key, keys[i]);
        EXPECT_EQ(cases[i].line.channel, cases[i].channel);
        EXPECT_EQ(cases[i].line.playerId, 12345u);
        EXPECT_EQ(cases[i].line.roleName, "r");
        // An empty message still makes a line; it is not dropped or replaced.
        EXPECT_EQ(cases[i].line.msg, "");
        // The body ends after the text and carries no VIP level, so the 4 comes from chatLine; the
        // system line above has 0.
        EXPECT_EQ(cases[i].line.vipLevel, 4);
        EXPECT_EQ(cases[i].line.time, "12:33:32");
    }
}

}  // namespace
