/*
 * Checks the small helpers for text, numbers, times, picture names and files, mostly with tables
 * of inputs at the edges of their ranges. Most of them are plain functions from argument to
 * result. The exceptions are the clock test, which installs a hand-driven clock and a server time
 * before it asks for text, and the file test, which builds a package folder and a writable folder
 * on disk and watches a file move from absent to complete.
 */
#include <cstdint>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "services/core/Clock.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/Countdown.h"
#include "services/utils/SpriteUtils.h"
#include "services/utils/TextUtils.h"
#include "services/utils/TimeUtils.h"
#include "services/utils/YavFileUtils.h"
#include "tests/services/Files.h"
#include "tests/support/Support.h"

namespace {

namespace fs = std::filesystem;

TEST(StringUtils, ConvertsUtf8AndUtf16BothWays) {
    const std::string text = "天下a\xF0\x9F\x90\x89";  // a character above U+FFFF
    const std::wstring wide = StringUtils::UTF8to16(text);
    // The wide text holds UTF-16 units even where wchar_t has 32 bits, so U+1F409 becomes the pair
    // D83D DC09.
    EXPECT_EQ(wide, (std::wstring{0x5929, 0x4E0B, L'a', 0xD83D, 0xDC09}));
    EXPECT_EQ(StringUtils::UTF16to8(wide), text);
}

TEST(StringUtils, NeverReadsPastCutOrBrokenUtf8) {
    struct Case {
        std::string text;
        std::wstring wide;
    };
    // Each byte that cannot be decoded becomes its own U+FFFD, and reading resumes at the very
    // next byte, so valid letters after a broken one survive.
    const Case cases[] = {
        {"\xE5\xA4", {0xFFFD, 0xFFFD}},  // cut short at the end
        {"\xE5", {0xFFFD}},
        {"a\x80"
         "b",
         {L'a', 0xFFFD, L'b'}},  // a stray continuation byte
        {"\xE5"
         "ab",
         {0xFFFD, L'a', L'b'}},  // a lead byte without its continuation
        {"\xFF", {0xFFFD}},
    };
    for (const auto& [text, wide] : cases) EXPECT_EQ(StringUtils::UTF8to16(text), wide);
    // A surrogate without its partner is no character, so it is written as U+FFFD in UTF-8.
    EXPECT_EQ(StringUtils::UTF16to8(std::wstring{0xD800}), "\xEF\xBF\xBD");  // a lone surrogate
    EXPECT_EQ(StringUtils::relineString("天\xE5"), "天\n\xE5");              // nothing dropped, nothing overrun
}

TEST(StringUtils, SplitsAndReplacesWithoutLoopingOnEmptyPatterns) {
    std::vector<std::string> parts;
    StringUtils::split("a,,b,", ",", parts);
    // The empty part between two separators is skipped, but the one after the last separator is
    // kept.
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b", ""}));
    parts.clear();
    StringUtils::split("a,b", "", parts);
    // An empty separator matches nothing, so the whole text is one part.
    EXPECT_EQ(parts, (std::vector<std::string>{"a,b"}));
    parts.clear();
    StringUtils::split("ab", "|", parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"ab"}));

    // The replacement contains the pattern, so the search must go on after the inserted text;
    // searching it again would never end.
    EXPECT_EQ(StringUtils::replace(L"aXbXX", L"X", L"XY"), L"aXYbXYXY");
    EXPECT_EQ(StringUtils::replace(L"ab", L"", L"c"), L"ab");

    char buffer[] = ";;one;two,,three;";
    char* tokens[2];
    // Starts at a value that no call here gives, so a call that left it alone would be noticed.
    size_t count = 9;
    StringUtils::split(buffer, ";,", tokens, 2, count);
    // Stops the test if fewer were found, because the entries of `tokens` are not set before the
    // call.
    ASSERT_EQ(count, 2u);  // no more than the room for tokens
    EXPECT_STREQ(tokens[0], "one");
    EXPECT_STREQ(tokens[1], "two");
    // This form gives no token for an empty separator, unlike the one above that returns the whole
    // text.
    StringUtils::split(buffer, "", tokens, 2, count);
    EXPECT_EQ(count, 0u);
    StringUtils::split(nullptr, ";", tokens, 2, count);
    EXPECT_EQ(count, 0u);
}

TEST(StringUtils, CutsByCharacters) {
    // The length counts characters, not bytes: each of these takes three bytes in UTF-8. The
    // suffix is added only when something was cut, so exactly four characters stay as they are.
    EXPECT_EQ(StringUtils::dropStringWithLength("天下第一人", 4, "..."), "天下第一...");
    EXPECT_EQ(StringUtils::dropStringWithLength("天下第一", 4, "..."), "天下第一");
    std::wstring wide = StringUtils::UTF8to16("天下a");
    // Takes the characters off the front of `wide` itself, so each call continues where the last
    // one stopped. Asking for more than is left gives the rest, and then an empty text.
    EXPECT_EQ(StringUtils::getcCharacterFromHead(wide, 2), "天下");
    EXPECT_EQ(wide, L"a");
    EXPECT_EQ(StringUtils::getcCharacterFromHead(wide, 5), "a");
    EXPECT_EQ(StringUtils::getcCharacterFromHead(wide, 1), "");
    const std::string longName(300, 'x');
    // A line break goes between characters and not after the last one, so 300 characters get 299.
    EXPECT_EQ(StringUtils::relineString(longName).size(), 300u + 299u);
}

TEST(NumberAndUrlUtils, ConvertAsTheServerExpects) {
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    // With no digit at the start the result is 0.
    EXPECT_EQ(NumberUtils::str2int("  -42级"), -42);
    EXPECT_EQ(NumberUtils::str2int("级42"), 0);
    // A value too large for 32 bits is clamped, not wrapped.
    EXPECT_EQ(NumberUtils::str2int("99999999999"), INT32_MAX);
    EXPECT_EQ(NumberUtils::int2str(-7), "-7");
    // A space becomes %20 and not a plus sign, and a real plus sign is escaped.
    EXPECT_EQ(UrlUtils::urlEncode("a b+"), "a%20b%2B");
    EXPECT_EQ(UrlUtils::urlEncode("天"), "%E5%A4%A9");
}

TEST(Utils, EachIsAlsoOneObjectForTheWholeGame) {
    EXPECT_EQ(&NumberUtils::sharedNumberUtils(), &NumberUtils::sharedNumberUtils());
    EXPECT_EQ(&StringUtils::sharedStringUtils(), &StringUtils::sharedStringUtils());
    EXPECT_EQ(&UrlUtils::sharedUrlUtils(), &UrlUtils::sharedUrlUtils());
    EXPECT_EQ(&SpriteUtils::sharedSpriteUtils(), &SpriteUtils::sharedSpriteUtils());
    EXPECT_EQ(StringUtils::sharedStringUtils().dropStringWithLength("天下第一人", 4, "..."), "天下第一...");
    EXPECT_EQ(UrlUtils::sharedUrlUtils().urlEncode("a b"), "a%20b");
    EXPECT_EQ(NumberUtils::sharedNumberUtils().str2int("12"), 12);
}

TEST(TimeUtils, ShowsTimesAsTheScreensDo) {
    struct Case {
        int64_t seconds;
        std::string offline, lost;
    };
    // Units are cut off, not rounded: 59 seconds are 0 minutes, and 604799 seconds, one short of a
    // week, are still 6 days. Zero and negative times count as being online.
    const Case cases[] = {
        {0, "当前在线", "[电光火石间]"},    {-5, "当前在线", "[电光火石间]"},   {59, "离线0分钟", "[0分钟前]"},
        {3599, "离线59分钟", "[59分钟前]"}, {3600, "离线1小时", "[1小时前]"},   {86400, "1天前在线", "[1天前]"},
        {604799, "6天前在线", "[6天前]"},   {604800, "一周前在线", "[一周前]"},
    };
    for (const auto& [seconds, offline, lost] : cases) {
        EXPECT_EQ(TimeUtils::getTimeOfOffline(seconds), offline);
        EXPECT_EQ(TimeUtils::getTimeLost(seconds), lost);
    }
    const std::vector<std::string> units = {"天", "时", "分", "秒"};
    // 3661 is 3600 + 60 + 1. Units that are zero are left out here, and a unit after the days
    // keeps its leading blank even when it comes first.
    EXPECT_EQ(TimeUtils::getTimeStringWithSecond(3661, units), " 1时 1分 1秒");
    EXPECT_EQ(TimeUtils::getTimeStringWithSecond(90061, units), "1天 1时 1分 1秒");
    EXPECT_EQ(TimeUtils::getTimeStringWithSecond(5, units), " 5秒");
    // A list with too few unit names is answered with this text.
    EXPECT_EQ(TimeUtils::getTimeStringWithSecond(5, {"秒"}), "wrong");
    // Hours run past 24 instead of turning into days, and the fraction is dropped.
    EXPECT_EQ(TimeUtils::getRestCountTimeString(90061.7), "25:01:01");
    EXPECT_EQ(TimeUtils::getRestCountTimeString(-3), "00:00:00");
}

TEST(Countdown, HoldsAnyStartWithinZeroAndTheWidestWait) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double from;
        bool ready;
        std::string text;
    };
    // Starts are held between 0 and UINT32_MAX, and NaN counts as 0. A countdown is ready only at
    // 0, while its text drops the fraction, so 0.5 shows all zeros and is not ready yet.
    // UINT32_MAX is 1193046 hours and 1695 seconds, which gives 28:15.
    const Case cases[] = {
        {INT32_MIN, true, "00:00:00"},
        {INT64_MIN, true, "00:00:00"},
        {-kInfinity, true, "00:00:00"},
        {kNan, true, "00:00:00"},
        {-1, true, "00:00:00"},
        {0, true, "00:00:00"},
        {0.5, false, "00:00:00"},
        {3725.9, false, "01:02:05"},
        {100 * 3600, false, "100:00:00"},
        {INT32_MAX, false, "596523:14:07"},
        {UINT32_MAX, false, "1193046:28:15"},
        {UINT32_MAX + 1.0, false, "1193046:28:15"},
        {static_cast<double>(INT64_MAX), false, "1193046:28:15"},
        {kInfinity, false, "1193046:28:15"},
    };
    for (const auto& [from, ready, text] : cases) {
        const Countdown countdown(from);
        EXPECT_EQ(countdown.ready(), ready) << from;
        EXPECT_EQ(countdown.text(), text) << from;
    }
    // Takes whole seconds directly and is not held to the widest wait; only negative values become
    // 0.
    EXPECT_EQ(Countdown::clockText(INT64_MIN), "00:00:00");
    EXPECT_EQ(Countdown::clockText(INT64_MAX), "2562047788015215:30:07");
}

TEST(Countdown, TicksDownToReadyAndNoFurther) {
    Countdown seconds(2);
    // A tick without an argument takes one second off and tells whether the countdown is now
    // ready.
    EXPECT_FALSE(seconds.tick());
    EXPECT_EQ(seconds.seconds(), 1);
    EXPECT_TRUE(seconds.tick());
    for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(seconds.tick());
    EXPECT_EQ(seconds.left(), 0) << "a ready countdown stays at 0";

    Countdown lowest(INT32_MIN);
    EXPECT_TRUE(lowest.tick());
    EXPECT_EQ(lowest.left(), 0);

    Countdown widest(UINT32_MAX);
    EXPECT_FALSE(widest.tick());
    EXPECT_EQ(widest.seconds(), int64_t{UINT32_MAX} - 1);
    EXPECT_FALSE(widest.tick(-60)) << "time that runs back adds nothing";
    // NaN is ignored just as a negative step is, so one bad frame time cannot spoil the rest of
    // the wait.
    EXPECT_FALSE(widest.tick(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(widest.seconds(), int64_t{UINT32_MAX} - 1);
    // A step far larger than what is left ends the wait at once.
    EXPECT_TRUE(widest.tick(std::numeric_limits<double>::max()));

    Countdown frames(1);  // frames take fractions off
    EXPECT_FALSE(frames.tick(0.4));
    // Leaves about 0.2 seconds: the text already shows zero, but only the third step reaches the
    // end.
    EXPECT_FALSE(frames.tick(0.4));
    EXPECT_EQ(frames.text(), "00:00:00");
    EXPECT_TRUE(frames.tick(0.4));
}

TEST(TimeUtils, CountsDownOnTheServersClock) {
    auto clock = std::make_shared<ManualClock>(1'000'000, 8 * 3600);
    gameclock::setClockSource(clock);
    gameclock::setServerTime(2'000'000);  // the server is ahead of the device
    // The target is 90061 seconds ahead of the server's time. Measured on the device's clock it
    // would be a million seconds further off.
    EXPECT_EQ(TimeUtils::getTimeString(2'000'000 + 90061), "25 : 01 : 01");
    // Moving the device's clock carries the server's time along with it, so the target is now
    // reached; later times stay at zero.
    clock->advance(90061);
    EXPECT_EQ(TimeUtils::getTimeString(2'000'000 + 90061), "00 : 00 : 00");
    clock->advance(10);
    EXPECT_EQ(TimeUtils::getTimeString(2'000'000 + 90061), "00 : 00 : 00");
    // 2023-11-14 22:13:20 UTC is 06:13:20 the next day eight hours east
    testing::internal::CaptureStdout();
    EXPECT_EQ(TimeUtils::makeLocalTimeStringByServerTime(1'700'000'000), "   [06:13:20 11/15]");
    // The call prints the text it returns, with a line break, so the output is captured before it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "   [06:13:20 11/15]\n");
}

TEST(BaseDataUtils, NamesPicturesAndColours) {
    EXPECT_EQ(BaseDataUtils::getPropIconNameByNo(12), "prop/icon/12.png");
    EXPECT_EQ(BaseDataUtils::getResourceIconByLetter("m"), "prop/resourceIcon/m.png");
    EXPECT_EQ(BaseDataUtils::getAllianceLogById(200), "alliance/alliancelog/icon/200.png");
    // 1 picks the "up" picture and 0 the "down" one; other values give an empty name.
    EXPECT_EQ(BaseDataUtils::getFightEffectIconByEffectNo(3, 1), "fight/effect/3up.png");
    EXPECT_EQ(BaseDataUtils::getFightEffectIconByEffectNo(3, 0), "fight/effect/3down.png");
    EXPECT_EQ(BaseDataUtils::getFightEffectIconByEffectNo(3, 2), "");
    EXPECT_EQ(BaseDataUtils::getIconNameByLetter("am"), "icon/alliance_money_icon.png");
    EXPECT_EQ(BaseDataUtils::getIconNameByLetter("x"), "");
    EXPECT_EQ(BaseDataUtils::getRoleColor(4), (engine::Color{128, 0, 128}));
    EXPECT_EQ(BaseDataUtils::getRoleColor(0), (engine::Color{166, 166, 166}));
    // Above 100 the last digit is dropped, 567 giving 56 and 101 giving 10, while 100 itself is
    // returned unchanged.
    EXPECT_EQ(BaseDataUtils::getBeautyIdByPlayerBeautyId(567), 56u);
    EXPECT_EQ(BaseDataUtils::getBeautyIdByPlayerBeautyId(100), 100u);
    EXPECT_EQ(BaseDataUtils::getBeautyIdByPlayerBeautyId(101), 10u);
}

TEST(BaseDataUtils, NumberSpritesShowTheDecimalValue) {
    auto digits = [](const std::vector<std::string>& frames) {
        std::string shown;
        for (const auto& frame : frames) {
            // Cuts the 7 characters of the folder and the 4 of the extension, 11 together, so
            // "number/dot.png" leaves "dot".
            std::string name = frame.substr(7, frame.size() - 11);  // "number/" ... ".png"
            shown += name == "dot" ? "." : name == "percentage" ? "%" : name;
        }
        return shown;
    };
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(0u)), "0");
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(1203u)), "1203");
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(2.5, 1)), "2.5");
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(2.3, 1)), "2.3");
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(3.0, 2)), "3");
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(2.04, 1)), "2.0");  // not whole, so its places are shown
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(3.001, 2)), "3.00");
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(0.1 * 3 * 10, 2)), "3");  // 3.0000000000000004 is still whole
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(1.05, 2)), "1.05");
    EXPECT_EQ(digits(BaseDataUtils::numberFrames(2.59, 1)), "2.5");  // still truncated, not rounded
    // 0.29 * 100 is 28.999999999999996 as a double, so plain truncation would show 28. 0.575 still
    // gives 57, so the remedy is not rounding to the nearest.
    EXPECT_EQ(digits(BaseDataUtils::percentageFrames(0.29)), "29%");
    EXPECT_EQ(digits(BaseDataUtils::percentageFrames(0.575)), "57%");
    EXPECT_EQ(digits(BaseDataUtils::percentageFrames(1.0)), "100%");
}

TEST(YavFileUtils, MakesDirectoriesAndCopiesWhole) {
    const std::string base = (test::scratchDir() / "a/b/c").string();
    EXPECT_EQ(YavFileUtils::mkDir(base), 0);
    EXPECT_TRUE(fs::is_directory(base));
    // A trailing slash and a parent that already exists are both accepted.
    EXPECT_EQ(YavFileUtils::mkDir(base + "/d/"), 0);
    EXPECT_TRUE(fs::is_directory(base + "/d"));
    test::writeFile("file", "x");
    // "file" is a regular file, so no directory can be made beneath it.
    EXPECT_EQ(YavFileUtils::mkDir((test::scratchDir() / "file/sub").string()), -1);

    YavFileUtils& files = YavFileUtils::sharedYavFileUtils();
    test::usePackage(test::scratchDir() / "pack");
    test::writeFile("pack/yav.data", std::string(100000, 'd'));
    // Being in the package is not enough; the file must be in the writable folder.
    EXPECT_FALSE(files.isExisted("yav.data"));
    test::writeFile("engine-writable/yav.data", "");  // what a copy cut short at once leaves
    EXPECT_FALSE(files.isExisted("yav.data"));
    // A source that is not there leaves no file behind that would pass for a copy.
    files.copyData("missing.data");
    EXPECT_FALSE(files.isExisted("missing.data"));
    files.copyData("yav.data");
    EXPECT_TRUE(files.isExisted("yav.data"));
    EXPECT_EQ(fs::file_size(test::scratchDir() / "engine-writable/yav.data"), 100000u);
    // No partial file stays next to the finished one.
    EXPECT_FALSE(fs::exists(test::scratchDir() / "engine-writable/yav.data.part"));
}

TEST(YavFileUtils, KeepsOutsideNamesInsideTheirFolder) {
    const fs::path base = "/data/game/";
    EXPECT_EQ(YavFileUtils::childPath(base, "head/1.png"), base / "head/1.png");
    // "a/../../x.png" climbs out only at its second step back, an absolute path would replace the
    // base when joined to it, and "head/" names no file.
    for (const char* bad : {"", "../x.png", "a/../../x.png", "/etc/passwd", "head/", ".."})
        EXPECT_EQ(YavFileUtils::childPath(base, bad), std::nullopt) << bad;
}

}  // namespace
