#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextWidth.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/text/Catalogue.h"
#include "tests/support/Support.h"
#include "views/common/RichLabel.h"
#include "views/common/RichMarkup.h"

namespace {

using rich::Piece;
using rich::PieceKind;

constexpr rich::Style kStyle{20, {10, 20, 30}};
/// Two characters, so that with `fixedWidth` every character is reckoned 10 wide.
const rich::Flow::Sample kWideSample = [] { return std::string("天下"); };

/// Every character 10 wide, so that lines are easy to count; `extra` more for each run of two or more, as kerning
/// can make a run wider than its characters.
rich::Measure fixedWidth(float extra = 0) {
    return [extra](std::string_view text, bool, int) {
        size_t count = 0;
        for (size_t at = 0; at < text.size(); at += rich::characterLength(text, at)) ++count;
        return 10.0f * static_cast<float>(count) + (count > 1 ? extra : 0);
    };
}

std::vector<std::string> texts(const std::vector<rich::Placed>& placed) {
    std::vector<std::string> out;
    for (const auto& part : placed) out.push_back(part.text);
    return out;
}

TEST(RichMarkup, SplitsRunsAndElements) {
    const auto pieces = rich::parseMarkup(
        R"(gain <font size="10" color="green">12</font> gold<b>x</b><a href="OPEN" data="5" style="color:red">here</a>)",
        kStyle);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], (Piece{.text = "gain ", .bold = true, .size = 20}));
    EXPECT_EQ(pieces[1], (Piece{.text = "12", .size = 10, .color = {0, 255, 0}}));
    // "<b>" inside a plain run is ordinary text.
    EXPECT_EQ(pieces[2].text, " gold<b>x</b>");
    EXPECT_EQ(pieces[3], (Piece{.text = "here",
                                .kind = PieceKind::Link,
                                .size = 20,
                                .color = {255, 0, 0},
                                .tag = 5,
                                .event = "OPEN",
                                .data = "5"}));
}

TEST(RichMarkup, DropsOtherElementsAndEndsWhereNothingCloses) {
    struct Case {
        std::string_view text;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {R"(<font color="blue">a</font><b>x</b>tail)", {"a", "tail"}},
        {"", {}},
        {std::string_view("\0abc", 4), {}},
        {"ok<font color=\"red\">never closed", {"ok"}},
        {"<a href=\"X\">open</a", {}},
        {"<font>bare</font>", {"bare"}},
        {"<font color=\"nope\">k</font>", {"k"}},
        {"<a href=\"X\" data=\"3\"></a>after", {"", "after"}},
        {"<font color=\"red\"></font>after", {"", "after"}},
    };
    for (const auto& [text, shown] : cases) {
        std::vector<std::string> got;
        for (const auto& piece : rich::parseMarkup(text, kStyle)) got.push_back(piece.text);
        EXPECT_EQ(got, shown) << text;
    }
    EXPECT_EQ(rich::parseMarkup("<font color=\"nope\">k</font>", kStyle)[0].color, engine::kBlack);
    EXPECT_EQ(rich::parseMarkup("<font>k</font>", kStyle)[0].color, kStyle.color);
}

TEST(RichMarkup, CapsSizesAndLeavesLinksOfPlayersInert) {
    const auto huge = rich::parseMarkup(R"(<font size="99999">big</font><font size="-4">small</font>)", kStyle);
    EXPECT_EQ(huge[0].size, rich::kMaxMarkupSize);
    EXPECT_EQ(huge[1].size, 1);

    const std::string link = R"(<a href="RELOGIN" data="7" style="color:red">free gold</a>)";
    const auto trusted = rich::parseMarkup(link, kStyle);
    EXPECT_EQ(trusted[0].kind, PieceKind::Link);
    const auto inert = rich::parseMarkup(link, kStyle, true);
    ASSERT_EQ(inert.size(), 1u);
    EXPECT_EQ(inert[0], (Piece{.text = "free gold", .size = 20, .color = {255, 0, 0}}));
    EXPECT_EQ(rich::parseCompact("<>2TgoT</>", true)[0].kind, PieceKind::Plain);
}

TEST(RichMarkup, ReadsTheCompactForm) {
    const auto pieces = rich::parseCompact("pay <>1CredCS30STCost: 5T</><>2TlinkT</><>9TnoT</>end<>1Tcut");
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], (Piece{.text = "pay ", .size = 12}));
    EXPECT_EQ(pieces[1], (Piece{.text = "Cost: 5", .size = 30, .color = {255, 0, 0}}));
    EXPECT_EQ(pieces[2], (Piece{.text = "link", .kind = PieceKind::Link, .size = 12}));
    EXPECT_EQ(pieces[3].text, "end");
}

TEST(RichMarkup, SplitsAtBreaksWithoutBlankParts) {
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(rich::splitBreaks("a<br/><br/>b"), (Parts{"a", "b"}));
    EXPECT_EQ(rich::splitBreaks("<br/>a<br/>"), (Parts{"a"}));
    EXPECT_EQ(rich::splitBreaks(""), Parts{});
}

TEST(RichFlow, WrapsBetweenAnyCharacters) {
    rich::Flow flow(100, fixedWidth(), kWideSample);
    std::vector<rich::Placed> placed;
    // A split part ends short of the line's end: nine of ten characters, not ten.
    flow.place({.text = "一二三四五六七八九十甲乙", .size = 20}, 0, placed);
    EXPECT_EQ(texts(placed), (std::vector<std::string>{"一二三四五六七八九", "十甲乙"}));
    EXPECT_TRUE(flow.isWrapped());

    // Latin text breaks where the line ends too, inside a word, and the next line keeps the space it starts with.
    for (const auto& [text, lines] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"one two three four", {"one two t", "hree four"}},
             {"abcdefghi jk", {"abcdefghi", " jk"}},
         }) {
        rich::Flow latin(100, fixedWidth(), kWideSample);
        placed.clear();
        latin.place({.text = text, .size = 20}, 0, placed);
        EXPECT_EQ(texts(placed), lines) << text;
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_EQ(placed[1].line, 1);
        EXPECT_EQ(placed[1].x, 0);
    }

    // A word longer than a line is cut where the line ends.
    rich::Flow longWord(50, fixedWidth(), kWideSample);
    placed.clear();
    longWord.place({.text = "abcdefghijkl", .size = 20}, 0, placed);
    EXPECT_EQ(texts(placed), (std::vector<std::string>{"abcd", "efgh", "ijkl"}));
}

TEST(RichFlow, LaysOutALongUnbrokenRunInLinesWithoutMeasuringItWholeForEach) {
    size_t measured = 0;  // bytes measured, over all the measuring
    const rich::Measure counting = [&measured, width = fixedWidth()](std::string_view text, bool bold, int size) {
        measured += text.size();
        return width(text, bold, size);
    };
    std::string run;
    for (int i = 0; i < 2000; ++i) run += "字";
    rich::Flow flow(100, counting, kWideSample);
    std::vector<rich::Placed> placed;
    flow.place({.text = run, .size = 20}, 0, placed);
    // Nine characters a line, as a short run splits; the last line takes what is left.
    ASSERT_EQ(placed.size(), 223u);
    std::string joined;
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].line, static_cast<int>(i));
        EXPECT_EQ(placed[i].text.size(), i + 1 < placed.size() ? 27u : 6u);
        joined += placed[i].text;
    }
    EXPECT_EQ(joined, run);
    // Measuring the rest whole on each line would take about 110 times the run.
    EXPECT_LT(measured, 10 * run.size());
}

TEST(RichFlow, MovesAPieceThatDoesNotStartOnItsLineAndPlacesAnOversizedCharacter) {
    rich::Flow flow(100, fixedWidth(), kWideSample);
    std::vector<rich::Placed> placed;
    flow.place({.text = "abcdefghi", .size = 20}, 0, placed);
    flow.place({.text = "xy", .size = 20}, 1, placed);
    EXPECT_EQ(placed.back().text, "xy");
    EXPECT_EQ(placed.back().line, 1);
    EXPECT_EQ(placed.back().x, 0);

    // Where only one character of a piece would fit after others, the whole piece starts the next line in its own
    // face; two characters are worth a split. A piece that fills the line exactly stays whole.
    struct Case {
        float maxWidth;
        std::vector<std::string> texts;
        std::vector<int> lines;
        std::vector<bool> bold;
    };
    for (const Case& c : {Case{95, {"abcdefgh", "甲乙丙"}, {0, 1}, {false, true}},
                          Case{85, {"abcdefgh", "甲乙丙"}, {0, 1}, {false, true}},
                          Case{105, {"abcdefgh", "甲乙", "丙"}, {0, 0, 1}, {false, false, false}},
                          Case{110, {"abcdefgh", "甲乙丙"}, {0, 0}, {false, true}}}) {
        rich::Flow moving(c.maxWidth, fixedWidth(), kWideSample);
        placed.clear();
        moving.place({.text = "abcdefgh", .size = 20}, 0, placed);
        moving.place({.text = "甲乙丙", .bold = true, .size = 20}, 1, placed);
        EXPECT_EQ(texts(placed), c.texts) << c.maxWidth;
        std::vector<int> lines;
        std::vector<bool> bold;
        for (const auto& part : placed) {
            lines.push_back(part.line);
            bold.push_back(part.bold);
        }
        EXPECT_EQ(lines, c.lines) << c.maxWidth;
        EXPECT_EQ(bold, c.bold) << c.maxWidth;
    }

    // Each character wider than the line still takes one line, and the layout ends.
    rich::Flow narrow(5, fixedWidth(), kWideSample);
    placed.clear();
    narrow.place({.text = "漢字", .size = 20}, 0, placed);
    EXPECT_EQ(texts(placed), (std::vector<std::string>{"漢", "字"}));
    EXPECT_EQ(narrow.linesUsed(), 2);
}

TEST(RichFlow, EndsWhenTheDrawnWidthIsWiderThanTheEstimate) {
    // Each run is 15 wider than its characters: the estimate always fits one more than the drawing does.
    rich::Flow flow(100, fixedWidth(15), kWideSample);
    std::vector<rich::Placed> placed;
    flow.place({.text = std::string(40, 'x'), .size = 20}, 0, placed);
    size_t shown = 0;
    for (const auto& part : placed) {
        EXPECT_LE(part.x + part.width, 100) << part.text;
        shown += part.text.size();
    }
    EXPECT_EQ(shown, 40u);
    EXPECT_EQ(flow.linesUsed(), 5);  // eight characters a line
}

TEST(RichFlow, StopsAtTheLineLimit) {
    rich::Flow flow(100, fixedWidth(), kWideSample);
    flow.setLineLimit(2);
    std::vector<rich::Placed> placed;
    flow.place({.text = std::string(40, 'x'), .size = 20}, 0, placed);
    EXPECT_EQ(texts(placed), (std::vector<std::string>{std::string(9, 'x'), std::string(9, 'x')}));
    EXPECT_TRUE(flow.isFull());
    flow.place({.text = "more", .size = 20}, 1, placed);
    flow.newLine();
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_EQ(flow.linesUsed(), 2);
}

TEST(RichFlow, NeverSplitsACharacter) {
    // Invalid and partial sequences count as characters of their own and are never cut.
    rich::Flow flow(30, fixedWidth(5), kWideSample);
    std::vector<rich::Placed> placed;
    const std::string text = "中\xe6\x96文\xff字a b";
    flow.place({.text = text, .size = 20}, 0, placed);
    std::string joined;
    for (const auto& part : placed) joined += part.text;
    EXPECT_EQ(joined, text) << "nothing is lost, spaces neither";
    for (const auto& part : placed) EXPECT_FALSE(part.text.empty());
}

TEST(RichFlow, EstimatesHowMuchFitsFromTheWideSampleAndTheDigitZero) {
    // Drawn, every character is 5 wide but "0" and the CJK ones, 10; the wide sample measures 30, so a character
    // above U+00FF is reckoned 15 and any other 10, whatever it draws.
    const rich::Measure measure = [](std::string_view text, bool, int) {
        if (text == "天下") return 30.0f;
        float width = 0;
        for (size_t at = 0; at < text.size(); at += rich::characterLength(text, at))
            width += text[at] == '0' || static_cast<unsigned char>(text[at]) >= 0xE0 ? 10.0f : 5.0f;
        return width;
    };
    const auto repeated = [](std::string_view unit, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += unit;
        return text;
    };
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {repeated("i", 21), {repeated("i", 9), repeated("i", 12)}},
        {repeated("é", 21), {repeated("é", 9), repeated("é", 12)}},  // U+00E9: narrow
        {repeated("Ā", 21), {repeated("Ā", 6), repeated("Ā", 15)}},  // U+0100: wide
        {"一二三四五六七八九十甲乙", {"一二三四五六", "七八九十甲乙"}},
    };
    for (const auto& c : cases) {
        rich::Flow flow(100, measure, kWideSample);
        std::vector<rich::Placed> placed;
        flow.place({.text = c.text, .size = 20}, 0, placed);
        EXPECT_EQ(texts(placed), c.lines) << c.text;
    }
}

class RichLabelTest : public testing::Test {
protected:
    RichLabelTest() {
        // The game's own catalogue, which measures wrapping by the translation of "world".
        VuoGettext::instance().setLocale("zh_CN");
        VuoGettext::instance().setCatalogueName("Yav");
        VuoGettext::instance().setCatalogueLocation((test::packDir() / "resources-iphonehd/locales").string());
        scene = engine::make<engine::Scene>();
        engine::director().replaceScene(scene);
        engine::director().step(0.05f);
    }
    ~RichLabelTest() override { engine::director().shutDown(); }

    void tap(engine::Node& node) {
        const engine::Vec2 at = node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
        engine::touchDispatcher().began(1, at);
        engine::touchDispatcher().ended(1, at);
    }

    engine::Ref<engine::Scene> scene;
};

TEST_F(RichLabelTest, LinksPostTheirEventWithTheirData) {
    auto label = RichLabel::createWithSize(140, 10, engine::kWhite, 14);
    scene->addChild(label);
    label->setPosition(10, 400);
    label->appendChild(R"(<a href="OPEN_MAIL" data="5">read it</a> or <a>this</a>)");
    engine::director().step(0.05f);
    const auto& items = label->linkMenu()->children();
    ASSERT_EQ(items.size(), 2u);

    std::vector<std::pair<std::string, int>> heard;
    engine::Observers observers;
    observers.add("OPEN_MAIL", [&](int tag) { heard.emplace_back("OPEN_MAIL", tag); });
    observers.add(RichLabel::kDefaultLinkEvent, [&](int tag) { heard.emplace_back("default", tag); });
    tap(*items[0]);
    tap(*items[1]);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"OPEN_MAIL", 5}, {"default", -1}}));

    // A link that wraps posts the same from either line.
    auto wrapped = RichLabel::createWithSize(60, 10, engine::kWhite, 14);
    scene->addChild(wrapped);
    wrapped->appendChild(R"(<a href="OPEN_MAIL" data="9">一封很长很长的来信</a>)");
    engine::director().step(0.05f);
    const auto parts = wrapped->linkMenu()->children();
    ASSERT_EQ(parts.size(), 2u);
    heard.clear();
    for (const auto& part : parts) tap(*part);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"OPEN_MAIL", 9}, {"OPEN_MAIL", 9}}));

    // Every link with both an event and data names the event for its data, the last one winning: an empty event,
    // or a link with no text, counts too.
    const struct {
        std::string_view text;
        std::string heard;
    } cases[] = {
        {R"(<a href="OPEN_MAIL" data="4">a</a><a href="" data="4">b</a>)", "default"},
        {R"(<a href="OPEN_MAIL" data="4"></a><a data="4">b</a>)", "OPEN_MAIL"},
    };
    for (const auto& c : cases) {
        auto label = RichLabel::createWithSize(140, 10, engine::kWhite, 14);
        scene->addChild(label);
        label->appendChild(c.text);
        engine::director().step(0.05f);
        heard.clear();
        tap(*label->linkMenu()->children().back());
        EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{c.heard, 4}})) << c.text;
    }
}

TEST_F(RichLabelTest, PlayerWrittenLinksShowButPostNothing) {
    auto label = RichLabel::createWithSize(140, 10, engine::kWhite, 14);
    scene->addChild(label);
    label->setPlayerWritten(true);
    label->appendChild(R"(<a href="RELOGIN" data="1">tap</a>)");
    EXPECT_TRUE(label->linkMenu()->children().empty());
    ASSERT_EQ(label->pieces().size(), 1u);
    EXPECT_EQ(label->pieces()[0]->string(), "tap");
}

TEST_F(RichLabelTest, LaysOutLinesOfTheGivenHeight) {
    auto label = RichLabel::createWithSize(280, 10, engine::kWhite, 14);
    label->appendChildWithHtmls("一<br/><br/>二<br/>三");
    EXPECT_EQ(label->getRealHeight(), 3 * 14);
    EXPECT_FALSE(label->isReline());
    const auto pieces = label->pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FLOAT_EQ(pieces[2]->position().y, -28 / 2.0f - 2 * 28);
    EXPECT_EQ(label->scaleX(), 0.5f);

    // A long Chinese text in a narrow label wraps within the width, every line full but the last.
    auto narrow = RichLabel::createWithSize(140, 10, engine::kWhite, 14);
    std::string chinese;
    for (int i = 0; i < 30; ++i) chinese += "字";
    narrow->appendChild(chinese);
    EXPECT_TRUE(narrow->isReline());
    for (engine::Label* piece : narrow->pieces()) EXPECT_LE(piece->position().x + piece->contentSize().width, 280);
    EXPECT_GT(narrow->linesUsed(), 1);
}

TEST_F(RichLabelTest, BreaksAfterAsManyCharactersAsItsReckoningLeavesShortOfTheWidth) {
    // A character above U+00FF is reckoned half the translated "world", any other the digit zero, both drawn in the
    // regular face at the doubled size; a label 140 wide at size 10 has 280 to fill.
    const struct {
        std::string unit;
        float reckoned;
    } cases[] = {
        {"字", engine::textWidth(_("world"), "Helvetica", 20) / 2},
        {"i", engine::textWidth("0", "Helvetica", 20)},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < 100; ++i) text += c.unit;
        auto label = RichLabel::createWithSize(140, 10, engine::kWhite, 14);
        label->appendChild(text);
        int fits = 0;
        while (static_cast<float>(fits + 1) * c.reckoned < 280) ++fits;
        std::string first;
        for (int i = 0; i < fits; ++i) first += c.unit;
        const auto pieces = label->pieces();
        ASSERT_GT(pieces.size(), 1u) << c.unit;
        EXPECT_EQ(pieces[0]->string(), first) << c.unit;
        EXPECT_EQ(pieces[0]->fontName(), "Helvetica") << "split pieces are drawn regular";
    }
}

TEST_F(RichLabelTest, LaysOutEmptyElementsAndStopsAtAZeroByte) {
    // An element with no text still takes its place on the line, as an empty piece; a compact piece too.
    const struct {
        std::string_view text;
        bool compact;
        std::vector<std::string> pieces;  // plain ones first, then links
    } cases[] = {
        {R"(<font color="red"></font>after)", false, {"", "after"}},
        {R"(<a href="X" data="3"></a>after)", false, {"after", ""}},
        {"<>1CredCTT</>b<>2TT</>", true, {"", "b", ""}},
    };
    for (const auto& c : cases) {
        auto label = RichLabel::createWithSize(140, 10, engine::kWhite, 14);
        c.compact ? label->appendChildWithJustWord(c.text) : label->appendChild(c.text);
        std::vector<std::string> shown;
        for (engine::Label* piece : label->pieces()) shown.push_back(piece->string());
        EXPECT_EQ(shown, c.pieces) << c.text;
    }

    // A text ends at its first zero byte, breaks and all.
    auto label = RichLabel::createWithSize(140, 10, engine::kWhite, 14);
    label->appendChildWithHtmls(std::string_view("a<br/>\0b<br/>c", 15));
    EXPECT_EQ(label->linesUsed(), 2);
    EXPECT_EQ(label->pieces().size(), 1u);
}

TEST_F(RichLabelTest, PiecesFollowEachOtherOnTheirLinesInTheirOwnColours) {
    // Coloured runs at a line's start, in its middle, wrapped across lines, larger than the text, and links: with the
    // real font, each piece starts where the one before it on its line ends, and every line keeps within the width.
    const struct {
        std::string_view text;
        float width;
    } cases[] = {
        {R"(<font color="orange">桃园</font>新服今日开启,登录即送好礼。)", 220},
        {R"(新服<font color="yellow">「金陵」</font>今日开启，<br/>登录即送<font size="24" color="green">100</font>元宝。)",
         220},
        {R"(<font color="red">一段很长很长的彩色文字一直写到下一行</font>之后<a href="X" data="1">领取</a>奖励)", 100},
        {R"(gain <font size="30" color="green">1200</font> gold and <a style="color:yellow">more words here</a>)", 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        auto label = RichLabel::createWithSize(c.width, 10, engine::kWhite, 14);
        label->appendChildWithHtmls(c.text);
        std::map<float, std::vector<engine::Label*>> lines;
        for (engine::Label* piece : label->pieces()) {
            // A link's label sits in its menu item: its place on the line is the item's.
            const engine::Node* placed = piece->parent() == label.get() ? piece : piece->parent();
            lines[placed->position().y].push_back(piece);
        }
        for (auto& [y, pieces] : lines) {
            const auto x = [&label](engine::Label* piece) {
                return piece->parent() == label.get() ? piece->position().x : piece->parent()->position().x;
            };
            std::ranges::sort(pieces, {}, x);
            float end = 0;
            for (engine::Label* piece : pieces) {
                EXPECT_FLOAT_EQ(x(piece), end) << piece->string();
                end = x(piece) + piece->contentSize().width;
            }
            EXPECT_LE(end, c.width * 2) << "line at " << y;
        }
    }
    // Each element keeps the colour it names; the plain runs stay white.
    auto label = RichLabel::createWithSize(220, 10, engine::kWhite, 14);
    label->appendChild(R"(<font color="orange">桃园</font>新服)");
    const auto pieces = label->pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->color(), (engine::Color{255, 127, 0}));
    EXPECT_EQ(pieces[1]->color(), engine::kWhite);
}

TEST_F(RichLabelTest, BuildsFromJsonAndMutilLabelColoursItsKeys) {
    auto label = RichLabel::createWithJsonAndSize(R"([{"text":"ab","color":1},{"text":"c","size":20}])", 300, 10);
    ASSERT_EQ(label->children().size(), 4u);  // the link menu and three characters
    EXPECT_GT(label->jsonBlock().height, 0);
    label->setJson("not json");
    EXPECT_EQ(label->children().size(), 1u);
    // Text laid out before, links too, gives way to the JSON.
    label->appendChild(R"(before <a href="X" data="1">link</a>)");
    label->setJson(R"([{"text":"d"}])");
    ASSERT_EQ(label->pieces().size(), 1u);
    EXPECT_EQ(label->pieces()[0]->string(), "d");

    using Pieces = std::vector<std::pair<std::string, engine::Color>>;
    EXPECT_EQ(
        colourKeyedPieces("Win (G100) gold (Rred"),
        (Pieces{{"Win ", engine::kWhite}, {"100", {55, 234, 0}}, {" gold ", engine::kWhite}, {"red", {212, 30, 52}}}));
    auto keyed = MutilLabel::create("a(Yb)c");
    EXPECT_NE(dynamic_cast<engine::Sprite*>(keyed.get()), nullptr);
    EXPECT_EQ(keyed->children().size(), 3u);
    EXPECT_GT(keyed->getWidth(), 0);
}

}  // namespace
