#include <gtest/gtest.h>

#include "services/text/Format.h"

namespace {

TEST(FormatText, FillsTemplatesFromDataWhateverTheyHold) {
    struct Case {
        std::string pattern;
        std::vector<FormatArg> args;
        std::string shown;
    };
    const std::string name = "李白";
    const Case cases[] = {
        {"(Lv.%d)", {12}, "(Lv.12)"},
        {"%s花费%d元宝", {name, 30}, "李白花费30元宝"},
        {"%05.1f%%", {2.25}, "002.2%"},
        {"%-4d|%4s|%x", {7, "ab", 255}, "7   |  ab|ff"},
        {"%lld %u %hd", {int64_t{1} << 40, 4000000000u, 3}, "1099511627776 4000000000 3"},
        // a missing argument shows nothing, extra ones are ignored
        {"获得%d银两和%d阅历", {500}, "获得500银两和阅历"},
        {"%s", {}, ""},
        {"等级%d", {1, 2, 3}, "等级1"},
        // a conversion that does not suit its argument shows the argument
        {"%d级", {"三"}, "三级"},
        {"%s/%s", {5, 2.5}, "5/2.5"},
        {"%d", {-3.9}, "-3"},
        {"%f", {2}, "2.000000"},
        {"%u", {-1}, "4294967295"},
        {"%c%c", {0x674E, 'A'}, "李A"},
        // what is not a conversion is shown as written and takes no argument
        {"%n%*d%y%", {1}, "%n%*d%y%"},
        {"100%", {}, "100%"},
        {"%999999999d", {1}, std::string(255, ' ') + "1"},
    };
    for (const auto& [pattern, args, shown] : cases) EXPECT_EQ(formatTextArgs(pattern, args), shown) << pattern;
}

TEST(FormatText, TakesArgumentsDirectly) {
    EXPECT_EQ(formatText("%s升到%d级", std::string("王"), 3u), "王升到3级");
    EXPECT_EQ(formatText("%s", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(formatText("无参数"), "无参数");
}

TEST(EscapeMarkup, KeepsPlayerTextFromActingAsMarkup) {
    EXPECT_EQ(escapeMarkup("<font color=\"red\">[chakan]</font>"), "＜font color=\"red\"＞［chakan］＜/font＞");
    EXPECT_EQ(escapeMarkup("你好 a+b"), "你好 a+b");
}

}  // namespace
