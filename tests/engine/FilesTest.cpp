/*
 * Checks how files are found and read, how property lists are parsed, and how the resulting values
 * convert and compare. File tests write what they need under the scratch folder and make it the
 * resource root before any lookup, because fileUtils() is shared and keeps its settings between
 * calls. Faulty input has to give an empty result, and the parser has to say where the fault lies.
 */
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

TEST(Files, SearchPathsAreTriedInOrderThenTheRoot) {
    test::writeFile("hd/icon.png", "hd");
    test::writeFile("sd/icon.png", "sd");
    test::writeFile("sd/only-sd.png", "sd");
    test::writeFile("config/a.json", "root");
    const std::string elsewhere = test::writeFile("abs/x.txt", "abs").string();
    auto& files = fileUtils();
    files.setResourceRoot(test::scratchDir().string());
    files.setSearchPaths({"hd", "sd"});

    // icon.png lies in both folders and hd comes first; only-sd.png falls through to the second;
    // config/a.json is in neither and comes from the root; an absolute path is read as it stands.
    EXPECT_EQ(files.readFile("icon.png"), "hd");
    EXPECT_EQ(files.readFile("only-sd.png"), "sd");
    EXPECT_EQ(files.readFile("config/a.json"), "root");
    EXPECT_EQ(files.readFile(elsewhere), "abs");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files.readFile("missing.png"));
    // A name that no file can have, as a damaged map may give for its picture.
    const std::string vast(300, 'x');
    // 300 characters are more than common file systems take for one name, and the second path goes
    // on below a plain file. Both must come back as not found, not as an exception.
    for (const std::string& name : {vast, elsewhere + "/" + vast}) {
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_FALSE(files.readFile(name));
    }

    // A change of paths forgets what was found before.
    files.setSearchPaths({"sd"});
    // icon.png was read from hd earlier in this test, so a path still remembered would give "hd"
    // here.
    EXPECT_EQ(files.readFile("icon.png"), "sd");
}

TEST(Files, TheLookupRenamesBeforeTheSearch) {
    test::writeFile("new/button.png", "new");
    test::writeFile("fileLookup.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>filenames</key><dict><key>button.png</key><string>new/button.png</string></dict>
        <key>metadata</key><dict><key>version</key><integer>1</integer></dict></dict></plist>)");
    auto& files = fileUtils();
    files.setResourceRoot(test::scratchDir().string());
    // The root is set first because the lookup file is itself found by a relative name. No
    // button.png is written at the root, so the read below has to go through the new name.
    ASSERT_TRUE(files.loadFilenameLookup("fileLookup.plist"));
    EXPECT_EQ(files.readFile("button.png"), "new");
}

TEST(Files, TheWritablePathEndsInASlash) {
    fileUtils().setWritablePath(test::scratchDir().string());
    // The path goes in without a slash at its end and comes out with one, so a file name can be
    // appended directly.
    EXPECT_EQ(fileUtils().writablePath(), test::scratchDir().string() + "/");
}

TEST(PropertyList, ReadsEveryKindOfValue) {
    std::string error;
    const auto value = parsePropertyList(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>铜钱</string>
    <key>count</key><integer>-42</integer>
    <key>rate</key><real>0.25</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>list</key><array><integer>1</integer><dict><key>x</key><string>y</string></dict><array/></array>
    <key>empty</key><dict/>
</dict>
</plist>)",
                                         "test.plist", error);
    ASSERT_TRUE(value) << error;
    const Value& top = *value;
    EXPECT_EQ(top["name"].asString(), "铜钱");
    EXPECT_EQ(top["count"].asInt(), -42);
    EXPECT_DOUBLE_EQ(top["rate"].asReal(), 0.25);
    EXPECT_TRUE(top["on"].isBool() && top["on"].asBool());
    EXPECT_FALSE(top["off"].asBool());
    EXPECT_EQ(top["list"].size(), 3u);
    EXPECT_EQ(top["list"][1]["x"].asString(), "y");
    EXPECT_TRUE(top["list"][2].isArray());
    EXPECT_TRUE(top["empty"].isDictionary());
    // Asking along a path that isn't there gives empty values, not a fault.
    EXPECT_TRUE(top["list"][7]["nothing"].isNull());
    // A key asked of a string gives an empty value as well, which reads as 0.
    EXPECT_EQ(top["name"]["deeper"].asInt(), 0);
}

TEST(PropertyList, AFaultNamesTheFileAndItsLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"<plist>\n<dict>\n<key>a</key>\n<string>cut", "bad.plist:4"},
        {"<plist>\n<dict>\n<key>a</key>\n<string>b</string>\n<string>c</string>\n</dict></plist>", "bad.plist:5"},
        {"<plist>\n<dict>\n<key>a</key>\n<color>red</color>\n</dict></plist>", "bad.plist:4"},
        {"<plist>\n<dict>\n<key>a</key>\n</dict></plist>", "bad.plist:2"},
        {"", "bad.plist"},
    };
    for (const auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(parsePropertyList(text, "bad.plist", error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

TEST(PropertyList, AMissingOrMalformedFileIsOneComplaintAndAnEmptyDictionary) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    EXPECT_TRUE(fileUtils().dictionaryFromFile("config/absent.plist").empty());
    EXPECT_TRUE(test::complained("config/absent.plist"));

    test::writeFile("config/cut.plist", "<plist><dict><key>a</key><integer>1");
    // The input breaks off inside its single line, hence the 1 in the complaint, and the caller
    // gets nothing of the part before the break.
    EXPECT_TRUE(fileUtils().dictionaryFromFile("config/cut.plist").empty());
    EXPECT_TRUE(test::complained("config/cut.plist:1"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A real is cut, not rounded: 2.75 gives 2. Equality looks inside arrays and dictionaries and also
// at the kind, so the integer 1 and the real 1.0 differ although each can be read as the other.
TEST(Value, ConvertsBetweenKindsAndComparesDeeply) {
    EXPECT_EQ(Value(size_t{7}).asInt(), 7);
    EXPECT_EQ(Value(uint8_t{200}).asInt(), 200);
    EXPECT_TRUE(Value(true).isBool());
    EXPECT_EQ(Value(2.75).asInt(), 2);
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_DOUBLE_EQ(Value(3).asReal(), 3);
    EXPECT_EQ(Value(int64_t{-5}).asString(), "-5");
    EXPECT_TRUE(Value("YES").asBool());
    EXPECT_EQ(Value(Value::Array{1, "a"}), Value(Value::Array{1, "a"}));
    EXPECT_NE(Value(Value::Dictionary{{"k", 1}}), Value(Value::Dictionary{{"k", 2}}));
    EXPECT_NE(Value(1), Value(1.0));
}

}  // namespace
}  // namespace engine
