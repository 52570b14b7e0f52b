// The alliance-war and team-war messages against their field lists as the protocol gives them: each field's kind,
// width and sign at its place, checked with bodies built from those lists rather than from the types, so that a
// field that both the client and the stand-in read the same wrong way still shows.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/messages/TeamWar.h"
#include "tests/net/protocol/Bytes.h"

namespace wire {
namespace {

using test::hex;

/// One field as the protocol lists it.
struct Field {
    enum Kind { U8, U16, U32, U64, I8, Text, List, Record } kind;
    std::vector<Field> inner;  ///< a list's element, or a record's fields
};

const Field u8{Field::U8}, u16{Field::U16}, u32{Field::U32}, u64{Field::U64}, i8{Field::I8}, text{Field::Text};
Field listOf(Field element) {
    return {Field::List, {std::move(element)}};
}
Field record(std::vector<Field> fields) {
    return {Field::Record, std::move(fields)};
}

/// What one field of a body holds instead of a value that fits it.
enum class Misfit { None, TooBig, TooSmall, NotItsKind };

/// Writes a body of `fields`: every integer at the largest value of its width (signed ones at their smallest, too
/// small to be mistaken for another width), every list with one element, and field `target` (counted over the
/// integers and texts in writing order) written as `misfit` says.
class BodyOf {
public:
    BodyOf(size_t target, Misfit misfit) : mTarget(target), mMisfit(misfit) {}

    std::string message(int16_t number, const std::vector<Field>& fields) {
        mOut.array(fields.size() + 1);
        mOut.signedInteger(-number);
        for (const Field& field : fields) write(field);
        return mOut.take();
    }
    /// The fields that a misfit can be put in: the integers and the texts.
    size_t leaves() const { return mLeaf; }
    /// Whether the last body had a field for `misfit` at the target.
    bool misfitWritten() const { return mWritten; }

private:
    void write(const Field& field) {
        switch (field.kind) {
            case Field::List:
                mOut.array(1);
                write(field.inner.front());
                return;
            case Field::Record:
                mOut.array(field.inner.size());
                for (const Field& inner : field.inner) write(inner);
                return;
            default:
                break;
        }
        const bool target = mLeaf++ == mTarget;
        const Misfit misfit = target ? mMisfit : Misfit::None;
        if (field.kind == Field::Text) {
            if (misfit == Misfit::NotItsKind) {
                mOut.unsignedInteger(1);
                mWritten = true;
            } else {
                mOut.raw("名字");
            }
            return;
        }
        if (misfit == Misfit::NotItsKind) {
            mOut.raw("1");
            mWritten = true;
            return;
        }
        if (field.kind == Field::I8) {
            if (misfit == Misfit::TooBig) mOut.signedInteger(128);
            if (misfit == Misfit::TooSmall) mOut.signedInteger(-129);
            if (misfit == Misfit::None) mOut.signedInteger(-128);
            mWritten = mWritten || misfit != Misfit::None;
            return;
        }
        const uint64_t max = field.kind == Field::U8    ? UINT8_MAX
                             : field.kind == Field::U16 ? UINT16_MAX
                             : field.kind == Field::U32 ? UINT32_MAX
                                                        : UINT64_MAX;
        if (misfit == Misfit::TooSmall) {
            mOut.signedInteger(-1);
        } else if (misfit == Misfit::TooBig && max != UINT64_MAX) {
            mOut.unsignedInteger(max + 1);
        } else {
            mOut.unsignedInteger(max);
            return;
        }
        mWritten = true;
    }

    Writer mOut;
    size_t mTarget;
    Misfit mMisfit;
    size_t mLeaf = 0;
    bool mWritten = false;
};

/// A body of `fields` decodes as message T and packs back to the same bytes; putting in any one field a value too
/// big or too small for its width, or a value of another kind, is a type error.
template <class T>
void matchesItsFieldList(const std::vector<Field>& fields) {
    SCOPED_TRACE(T::kNumber);
    BodyOf fitting(SIZE_MAX, Misfit::None);
    const std::string body = fitting.message(T::kNumber, fields);
    MessageDecoder<T> decoder;
    try {
        const Decoded decoded = decoder.decode(body);
        EXPECT_EQ(hex(pack(*static_cast<const T*>(decoded.value.get()))), hex(body));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "every field at the edge of its width: " << error.what() << ": " << hex(body);
    }

    for (size_t leaf = 0; leaf < fitting.leaves(); ++leaf) {
        for (const Misfit misfit : {Misfit::TooBig, Misfit::TooSmall, Misfit::NotItsKind}) {
            BodyOf misfitting(leaf, misfit);
            const std::string bad = misfitting.message(T::kNumber, fields);
            if (!misfitting.misfitWritten()) continue;
            MessageDecoder<T> fresh;
            EXPECT_THROW(fresh.decode(bad), TypeError)
                << "field " << leaf << ", misfit " << static_cast<int>(misfit) << ": " << hex(bad);
        }
    }
}

const std::vector<Field> kResult = {i8, text};

TEST(WarMessages, AllianceWarMessagesMatchTheirFieldLists) {
    const Field side = record({u32, text, u8, u8, u8, u32, u32});
    const Field content = record({u16, listOf(text)});
    matchesItsFieldList<SCmd680>({listOf(record({u32, u32, u32, u8, u32, u32, side, side}))});
    matchesItsFieldList<SCmd681>({listOf(side)});
    matchesItsFieldList<SCmd682>({listOf(u32)});
    matchesItsFieldList<SCmd684>(kResult);
    matchesItsFieldList<SCmd685>(kResult);
    matchesItsFieldList<SCmd690>({listOf(record({u32, text, u16, u32, u8, u8, u8, u16, u16, u32}))});
    matchesItsFieldList<SCmd692>(kResult);
    matchesItsFieldList<SCmd693>(kResult);
    matchesItsFieldList<SCmd694>({listOf(record({u32, u16, text, u32, u32, text}))});
    matchesItsFieldList<SCmd700>({listOf(record({u64, u32, u8, u16}))});
    matchesItsFieldList<SCmd710>({listOf(record({u32, u8, u16, u16, listOf(content), listOf(content), text}))});
    matchesItsFieldList<SCmd711>({listOf(record({u32, text, u16})), listOf(record({u32, u32, u8})), u16, u32});
}

TEST(WarMessages, TeamWarMessagesMatchTheirFieldLists) {
    const Field team = record({u32, text, u32, text, u32, u8, u8, u8});
    matchesItsFieldList<SCmd720>({u8, u32, u32});
    matchesItsFieldList<SCmd721>(kResult);
    matchesItsFieldList<SCmd725>({listOf(record({u8, u8, u32}))});
    matchesItsFieldList<SCmd730>({listOf(team)});
    matchesItsFieldList<SCmd731>(kResult);
    matchesItsFieldList<SCmd732>(kResult);
    matchesItsFieldList<SCmd733>({listOf(team), u8});
    matchesItsFieldList<SCmd734>({listOf(u32)});
    matchesItsFieldList<SCmd740>({listOf(record({u32, text, u16, u16, u32, u32, u8})), u8});
    matchesItsFieldList<SCmd741>({listOf(u32)});
    matchesItsFieldList<SCmd742>(kResult);
    matchesItsFieldList<SCmd743>(kResult);
    matchesItsFieldList<SCmd744>(kResult);
}

TEST(WarMessages, EveryWarMessageButTheTeamShopsAnswerIsDecodedByNumber) {
    const Decoders& decoders = CommandMap::sharedCommandMap().decoders();
    for (const int16_t number : {680, 681, 682, 684, 685, 690, 692, 693, 694, 700, 710, 711,
                                 720, 725, 730, 731, 732, 733, 734, 740, 741, 742, 743, 744}) {
        EXPECT_NE(decoders.find(static_cast<int16_t>(-number)), nullptr) << number;
    }
    EXPECT_EQ(decoders.find(-721), nullptr);
}

TEST(WarMessages, TheFieldsThatShareAWidthComeInTheirOrder) {
    // [-680 [[1 2 3 4 5 6 [7 "a" 8 9 10 11 12] [13 "b" 14 15 16 17 18]]]]
    const auto wars =
        unpack<SCmd680>(test::bytes({0x92, 0xd1, 0xfd, 0x58, 0x91, 0x98, 1,    2,  3,    4,   5,  6,  0x97, 7,  0xa1,
                                     'a',  8,    9,    10,   11,   12,   0x97, 13, 0xa1, 'b', 14, 15, 16,   17, 18}));
    ASSERT_EQ(wars.allianceBattleRow.size(), 1u);
    const allianceBattle& war = wars.allianceBattleRow[0];
    EXPECT_EQ(war.allianceBattleId, 1u);
    EXPECT_EQ(war.allianceId, 2u);
    EXPECT_EQ(war.allianceIdEnemy, 3u);
    EXPECT_EQ(war.allianceBattleState, 4);
    EXPECT_EQ(war.protectTimeRest, 5u);
    EXPECT_EQ(war.startTimeRest, 6u);
    EXPECT_EQ(war.declarerInfo.allianceName, "a");
    EXPECT_EQ(war.declarerInfo.cardValue, 11u);
    EXPECT_EQ(war.declarerInfo.cardValue2, 12u);
    EXPECT_EQ(war.challengedInfo.allianceId, 13u);
    EXPECT_EQ(war.challengedInfo.memberNum, 16);

    // [-711 [[1 "m" 2]] [[3 4 1]] 5 6]
    const auto detail =
        unpack<SCmd711>(test::bytes({0x95, 0xd1, 0xfd, 0x39, 0x91, 0x93, 1, 0xa1, 'm', 2, 0x91, 0x93, 3, 4, 1, 5, 6}));
    EXPECT_EQ(detail.battleMemberRow.at(0).reportCount, 2);
    EXPECT_EQ(detail.battleVsRow.at(0).firstPlayerId, 3u);
    EXPECT_EQ(detail.battleVsRow.at(0).secondPlayerId, 4u);
    EXPECT_EQ(detail.doorDurabilityTotal, 5);
    EXPECT_EQ(detail.allianceBattleRecordId, 6u);

    // [-720 1 2 3], and a team [1 "" 2 "l" 3 4 5 6] and a member [1 "" 2 3 4 5 6], each with its flag 1 after it
    const auto battle = unpack<SCmd720>(test::bytes({0x94, 0xd1, 0xfd, 0x30, 1, 2, 3}));
    EXPECT_EQ(battle.teamBattleId, 1);
    EXPECT_EQ(battle.startTimeRest, 2u);
    EXPECT_EQ(battle.endTimeRest, 3u);
    const auto teams =
        unpack<SCmd733>(test::bytes({0x93, 0xd1, 0xfd, 0x23, 0x91, 0x98, 1, 0xa0, 2, 0xa1, 'l', 3, 4, 5, 6, 1}));
    const teamInfo& team = teams.teamInfoRecommendRow.at(0);
    EXPECT_EQ(team.leaderId, 2u);
    EXPECT_EQ(team.teamValue, 3u);
    EXPECT_EQ(team.extraValue, 4);
    EXPECT_EQ(team.teamFubenId, 5);
    EXPECT_EQ(team.memberNum, 6);
    EXPECT_EQ(teams.replaceFlag, 1);
    const auto members = unpack<SCmd740>(test::bytes({0x93, 0xd1, 0xfd, 0x1c, 0x91, 0x97, 1, 0xa0, 2, 3, 4, 5, 6, 1}));
    const teamMember& member = members.teamMemberRow.at(0);
    EXPECT_EQ(member.roleLevel, 2);
    EXPECT_EQ(member.extraValue, 3);
    EXPECT_EQ(member.memberValue, 4u);
    EXPECT_EQ(member.teamId, 5u);
    EXPECT_EQ(member.extraValue2, 6);
    EXPECT_EQ(members.replaceFlag, 1);
}

}  // namespace
}  // namespace wire
