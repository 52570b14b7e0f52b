/*
 * Tests the reading of gettext .mo catalogues at two levels. GettextMoParser is fed byte strings
 * that moFile builds in memory, either well formed or with one number patched to a bad value.
 * VuoGettext, a shared object, is given a locale, a catalogue name and a location, and then has to
 * choose between files written under that location and files in the package; the _() lookups show
 * which one it took. The last test reads the real packaged catalogue and checks that keys the
 * screens use have a translation.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "services/text/Catalogue.h"
#include "services/utils/YavFileUtils.h"
#include "tests/services/Files.h"
#include "tests/support/Support.h"

namespace {

/// The bytes of a catalogue of `entries`, with every integer in the machine's order or swapped.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries, bool swapped = false) {
    auto word = [&](std::string& out, uint32_t value) {
        if (swapped) value = __builtin_bswap32(value);
        out.append(reinterpret_cast<const char*>(&value), 4);
    };
    const uint32_t count = static_cast<uint32_t>(entries.size());
    // The header is seven 4-byte words, hence 28. Each table holds 8 bytes per entry, a length and
    // an offset. With two entries the translation table starts at 28 + 16 = 44 and the strings at
    // 60.
    const uint32_t sources = 28, translations = sources + 8 * count;
    uint32_t strings = translations + 8 * count;
    std::string header, tables, data;
    word(header, 0x950412de);
    for (uint32_t value : {0u, count, sources, translations, 0u, 0u}) word(header, value);
    std::string sourceTable, translationTable;
    // The first pass lays down the sources and the second the translations. Both append to the
    // same data, so the offsets run on: for "fetch" and "power" the sources land at 60 and 66 and
    // the first translation at 72.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& entry : entries) {
            const std::string& text = pass == 0 ? entry.first : entry.second;
            std::string& table = pass == 0 ? sourceTable : translationTable;
            // The length leaves out the closing zero. The offset is taken before the text is
            // appended, while data.size() is still where the text will begin.
            word(table, static_cast<uint32_t>(text.size()));
            word(table, strings + static_cast<uint32_t>(data.size()));
            data += text;
            data += '\0';
        }
    }
    return header + sourceTable + translationTable + data;
}

// Writes in the machine's byte order, so it suits files built without swapping. The caller keeps
// at + 4 within the file.
void patchWord(std::string& file, size_t at, uint32_t value) {
    std::memcpy(file.data() + at, &value, 4);
}

TEST(GettextMoParser, AnswersTheSameInEitherByteOrder) {
    // The sources are not sorted, so a parser that searched them by halving could miss some.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"fetch", "领取"}, {"power", "战力"}, {"empty", ""}, {"fetch", "重复"}, {"one\0many", "一\0多"}};
    for (bool swapped : {false, true}) {
        GettextMoParser parser;
        ASSERT_TRUE(parser.parse(moFile(entries, swapped)));
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(parser.getTranslation("fetch"), "领取");  // the first of a repeated text
            EXPECT_EQ(parser.getTranslation("power"), "战力");
            // A key whose translation is empty is found, unlike a missing key, which gives
            // nullopt.
            EXPECT_EQ(parser.getTranslation("empty"), "");
            EXPECT_EQ(parser.getTranslation("one"), "一");
            EXPECT_EQ(parser.getTranslation("missing"), std::nullopt);
            EXPECT_EQ(parser.getTranslation(""), std::nullopt);
        }
    }
}

TEST(GettextMoParser, RefusesAFileWhoseNumbersPointOutside) {
    // Its layout, which the offsets below rely on: source table at 28, translation table at 44,
    // strings from 60 to the end at 86.
    const std::string good = moFile({{"fetch", "领取"}, {"power", "战力"}});
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Each case spoils one word and leaves the rest valid. The numbers also probe the arithmetic:
    // 0xFFFFFFF0 plus the table's 16 bytes wraps to 0 in 32 bits, so a bounds check done in 32
    // bits would let it pass. The last case patches offset 52, the length of the second
    // translation, so that the byte after its supposed end is not zero.
    const Case cases[] = {
        {"bad magic", 0, 0x12345678},
        {"count past the end", 8, 0x10000000},
        {"source table past the end", 12, 0xFFFFFFF0},
        {"translation table past the end", 16, static_cast<uint32_t>(good.size())},
        {"string offset past the end", 28 + 4, 0xFFFFFF00},
        {"string length past the end", 28, 0x7FFFFFFF},
        {"string not ended by a zero", 28 + 16 + 8, 1},  // "领取" is longer than 1 byte
    };
    for (const auto& [what, at, value] : cases) {
        std::string bad = good;
        patchWord(bad, at, value);
        GettextMoParser parser;
        EXPECT_FALSE(parser.parse(bad)) << what;
        EXPECT_FALSE(parser.loaded()) << what;
        EXPECT_EQ(parser.getTranslation("fetch"), std::nullopt) << what;
    }
    GettextMoParser parser;
    // 20 bytes is less than the 28-byte header.
    EXPECT_FALSE(parser.parse(good.substr(0, 20)));
    EXPECT_FALSE(parser.parseFile((test::scratchDir() / "none.mo").string()));
}

TEST(VuoGettext, SplitsTheLocale) {
    VuoGettext& catalogue = VuoGettext::instance();
    catalogue.setLocale("zh_CN");
    EXPECT_EQ(catalogue.language(), "zh");
    EXPECT_EQ(catalogue.country(), "CN");
    EXPECT_EQ(catalogue.locale(), "zh_CN");
    // A locale without a country must clear the one left by the call before, and the underscore
    // with it.
    catalogue.setLocale("zh");
    EXPECT_EQ(catalogue.locale(), "zh");
    EXPECT_EQ(catalogue.country(), "");
    catalogue.setLocale("pt_BRAZILIANPORTUGUESE");
    // The country is cut to its first ten characters.
    EXPECT_EQ(catalogue.locale(), "pt_BRAZILIANP");
}

TEST(VuoGettext, FindsTheCatalogueInTheLanguageFolderThenInThePackage) {
    VuoGettext& catalogue = VuoGettext::instance();
    catalogue.setLocale("zh_CN");
    catalogue.setCatalogueName("Yav");
    catalogue.setCatalogueLocation((test::scratchDir() / "written/locales").string());
    const auto packaged = test::writeFile("pack/locales/zh_CN/Yav.mo", moFile({{"fetch", "领取(包)"}}));
    test::usePackage(test::scratchDir() / "pack");
    EXPECT_EQ(catalogue.moFilePath(), packaged.string());  // a fresh install: only the package has it
    EXPECT_EQ(_("fetch"), "领取(包)");

    // This file sits in the folder of the bare language, and still wins over the packaged one in
    // the exact zh_CN folder: the location counts before the closeness of the match.
    const auto written = test::writeFile("written/locales/zh/Yav.mo", moFile({{"fetch", "领取"}}));
    catalogue.setLocale("zh_CN");
    EXPECT_EQ(catalogue.moFilePath(), written.string());
    EXPECT_EQ(_("fetch"), "领取");
    EXPECT_EQ(_("no such key"), "no such key");
    EXPECT_EQ(_("no such key"), "no such key");
    EXPECT_TRUE(test::complained("no such key"));  // once
}

TEST(VuoGettext, ADamagedCatalogueUnderTheLocationGivesWayToThePackagedOne) {
    VuoGettext& catalogue = VuoGettext::instance();
    catalogue.setLocale("zh_CN");
    catalogue.setCatalogueName("Yav");
    catalogue.setCatalogueLocation((test::scratchDir() / "written/locales").string());
    test::writeFile("pack/locales/zh_CN/Yav.mo", moFile({{"fetch", "领取(包)"}}));
    test::usePackage(test::scratchDir() / "pack");
    std::string cut = moFile({{"fetch", "领取"}});
    // The whole file is 57 bytes, and 54 remain. Header and tables are intact, but the
    // translation, which needs bytes 50 to 56, runs past the end, so the damage shows only when
    // the strings are checked.
    cut.resize(cut.size() - 3);  // an update cut short
    test::writeFile("written/locales/zh_CN/Yav.mo", cut);
    EXPECT_EQ(_("fetch"), "领取(包)");
    EXPECT_EQ(_("fetch"), "领取(包)");
    EXPECT_TRUE(test::complained("written/locales/zh_CN/Yav.mo is damaged"));  // once
}

TEST(VuoGettext, WithoutACatalogueEveryKeyIsItselfUntilOneArrives) {
    VuoGettext& catalogue = VuoGettext::instance();
    catalogue.setLocale("zh_CN");
    catalogue.setCatalogueName("Yav");
    catalogue.setCatalogueLocation((test::scratchDir() / "nothing").string());
    EXPECT_EQ(_("power"), "power");
    EXPECT_EQ(_("skill"), "skill");
    EXPECT_TRUE(test::complained("no usable text catalogue"));
    // Every lookup looks for the file again: one that an update writes is read at the next lookup.
    test::writeFile("nothing/zh_CN/Yav.mo", moFile({{"power", "战力"}}));
    EXPECT_EQ(_("power"), "战力");
}

TEST(PackagedCatalogue, HoldsTheTextsTheScreensNeed) {
    GettextMoParser parser;
    ASSERT_TRUE(parser.parseFile((test::packDir() / "resources-iphonehd/locales/zh_CN/Yav.mo").string()));
    for (const char* key : {"world", "fetch", "expfull", "manhanquanxi", "knife", "sword", "bow", "alliance chat",
                            "private chat", "friend", "enemy", "(Lv.%d)", "[chakan]", "[hulue]", "power", "skill"}) {
        auto text = parser.getTranslation(key);
        ASSERT_TRUE(text) << key;
        // A text equal to its key would look on screen just like a missing translation.
        EXPECT_NE(*text, key);
    }
}

}  // namespace
