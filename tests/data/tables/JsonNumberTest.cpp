// The whole numbers that JSON columns hold: a bad one is that row's complaint, never a fault out of the reader; a
// member of a column that holds no object is none.
#include <cstdint>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "data/tables/JsonNumber.h"
#include "tests/support/Support.h"

namespace {

// Takes a bare value such as 12 as well as objects and lists, since the default reader accepts any
// value at the root.
Json::Value parsed(const char* text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(JsonNumber, ReadsWholeNumbersAndComplainsOfThoseOutOfRange) {
    struct Case {
        const char* json;
        uint32_t read;
        const char* complaint;  // none: silent
    };
    // Values that are not numbers read as 0 in silence. Fractions are cut, 7.9 to 7, but the range
    // is checked on the uncut value: -0.5 is refused although cutting it would give 0.
    const Case cases[] = {
        {"null", 0, nullptr},
        {R"("12")", 0, nullptr},
        {"true", 0, nullptr},
        {"0", 0, nullptr},
        {"3001", 3001, nullptr},
        {"7.9", 7, nullptr},
        {"4294967295", 4294967295u, nullptr},
        {"4294967295.0", 4294967295u, nullptr},
        {"-1", 0, "table base_goal text4: -1 is no id or amount (0 to 4294967295)"},
        {"-0.5", 0, "table base_goal text4: -0.5 is no id or amount"},
        {"4294967296", 0, "table base_goal text4: 4294967296 is no id or amount"},
        {"-9223372036854775808", 0, "table base_goal text4: -9.223372036854776e+18 is no id or amount"},
        {"1e300", 0, "table base_goal text4: 1e+300 is no id or amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts at 1, which no case expects, so a read that throws and leaves it unchanged fails
        // the comparison too.
        uint32_t read = 1;
        EXPECT_NO_THROW(read = tables::jsonUInt(parsed(c.json), "base_goal text4"));
        EXPECT_EQ(read, c.read);
        if (c.complaint) {
            EXPECT_TRUE(test::complained(c.complaint));
        }
        // The check above has taken the expected complaint, so anything left is one too many.
        EXPECT_TRUE(test::takeComplaints().empty());
    }
}

TEST(JsonNumber, ABadNumberIsToldOnceForItsPlace) {
    for (int read = 0; read < 3; ++read) EXPECT_EQ(tables::jsonUInt(parsed("-7"), "base_mission mission_config"), 0u);
    // Taking the complaints also empties the list, so the check at the end can match only the
    // second place, which gets a complaint of its own for the same -7.
    EXPECT_EQ(test::takeComplaints().size(), 1u) << "a list redrawn each frame is not a complaint each frame";
    EXPECT_EQ(tables::jsonUInt(parsed("-7"), "base_activity params"), 0u);
    EXPECT_TRUE(test::complained("table base_activity params: -7"));
}

TEST(JsonNumber, MembersOfObjectColumnsAreNoneWhereTheColumnHoldsNoObject) {
    struct Case {
        const char* column;
        int64_t read;
    };
    // This reader is signed and 64 bits wide, so -3 and the smallest integer are ordinary values.
    // A number beyond that range, a number written as text and a missing member all give 0,
    // without a complaint.
    const Case cases[] = {
        {R"({"m": 1500, "y": 20})", 1500},
        {R"({"m": 7.9})", 7},
        {R"({"m": -3})", -3},
        {R"({"m": -9223372036854775808})", INT64_MIN},
        {R"({"m": 1e300})", 0},
        {R"({"m": "1500"})", 0},
        {R"({"y": 20})", 0},
        {"[]", 0},  // a rank without additions
        {"[1500]", 0},
        {"1500", 0},
        {R"("m")", 0},
        {"null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        int64_t read = 1;
        EXPECT_NO_THROW(read = tables::jsonWholeMember(parsed(c.column), "m"));
        EXPECT_EQ(read, c.read);
    }
    // The two readers chain: the inner object found under "1" is asked for "hp". Where the outer
    // member is missing the result is null, and a null column reads as 0 above, so callers need no
    // check between the two.
    const Json::Value honor = parsed(R"({"1": {"hp": 40}})");
    EXPECT_EQ(tables::jsonWholeMember(tables::jsonMember(honor, "1"), "hp"), 40);
    EXPECT_TRUE(tables::jsonMember(parsed("[]"), "1").isNull());
    EXPECT_TRUE(tables::jsonMember(parsed("[7, 8]"), "1").isNull()) << "no index into a list by a member's name";
    EXPECT_TRUE(test::takeComplaints().empty());
}

}  // namespace
