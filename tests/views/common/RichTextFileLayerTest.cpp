#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/Support.h"
#include "views/common/RichTextFileLayer.h"

namespace {

TEST(FileRead, ParsesEachLineByItsMarkers) {
    struct Case {
        std::string_view line;
        dataStr record;
    };
    const Case cases[] = {
        {R"(<font name=Helvetica color=255,0,10 >Hello</font>)", {"Hello", "Helvetica", 255, 0, 10, 0}},
        {R"(<url name=Arial color=1,2,3 >a link</url>)", {"a link", "Arial", 1, 2, 3, 1}},
        {R"(<img name=x color=9,9,9 >pic</img>)", {"pic", "x", 9, 9, 9, 2}},
        {"no markers at all", {}},
        {"<font color=1,2 >half", {"half", "", 1, 2, 0, 0}},
        // A font name needs "name=" before "color=": none is read from the wrong order.
        {"<font color=1,2,3 name=x >t</font>", {"t", "", 1, 2, 3, 0}},
    };
    for (const auto& [line, record] : cases) EXPECT_EQ(FileRead::parseLine(line), record) << line;

    // A text of any length is kept whole.
    const std::string longText(5000, 'x');
    EXPECT_EQ(FileRead::parseLine("<font name=f color=0,0,0 >" + longText + "</font>").text, longText);
}

TEST(FileRead, ReadsAFileOrSaysItCannot) {
    FileRead file;
    EXPECT_FALSE(file.fileDataRead((test::scratchDir() / "missing.txt").string()));
    EXPECT_FALSE(file.getFormatData());
    const auto path =
        test::writeFile("post.txt", "<font name=a color=1,1,1 >one</font>\r\n<url name=b color=2,2,2 >two</url>\n");
    ASSERT_TRUE(file.fileDataRead(path.string()));
    ASSERT_TRUE(file.getFormatData());
    const auto records = file.getMapData();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at(1).text, "two");
    EXPECT_EQ(records.at(1).kind, 1);
}

TEST(DataConvert, ContinuesEachRecordWhereTheLastOneEnded) {
    DataConvert convert([](std::string_view, std::string_view) { return 10.0f; });
    convert.dataConvert("abcdefg", "f", 20, 1, 2, 3, 0, 0, 100, 50);  // 4 fit before the width is reached
    convert.dataConvert("hijkl", "f", 20, 1, 2, 3, 1, 0, 100, 50);
    convert.dataConvert("中文", "f", 20, 1, 2, 3, 1, 0, 100, 50);
    const auto lines = convert.getMapLabel();
    std::vector<std::tuple<std::string, float, float, float, int>> got;
    for (const auto& [index, line] : lines) got.emplace_back(line.text, line.x, line.y, line.width, line.tag);
    using Line = std::tuple<std::string, float, float, float, int>;
    EXPECT_EQ(got, (std::vector<Line>{{"abcd", 0, 80, 50, 0},
                                      {"efg", 0, 60, 30, 0},
                                      {"h", 30, 60, 50, 101},
                                      {"ijkl", 0, 40, 40, 101},
                                      {"中文", 0, 20, 20, 102}}));
}

TEST(DataConvert, GivesEachLineItsWidthAndNeverBreaksInsideACharacter) {
    using Line = std::tuple<std::string, float, float, float>;
    const auto layOut = [](float each, std::vector<std::string> texts, float width) {
        DataConvert convert([each](std::string_view, std::string_view) { return each; });
        for (const std::string& text : texts) convert.dataConvert(text, "f", 20, 0, 0, 0, 0, 0, 100, width);
        std::vector<Line> got;
        for (const auto& [index, line] : convert.getMapLabel()) got.emplace_back(line.text, line.x, line.y, line.width);
        return got;
    };
    // The last line of a record is as wide as all the line holds, the part of the record before it included.
    EXPECT_EQ(layOut(10, {"ab", "cd"}, 50), (std::vector<Line>{{"ab", 0, 80, 20}, {"cd", 20, 80, 40}}));
    // Each character is measured whole, however many bytes it takes.
    EXPECT_EQ(layOut(10, {"中文字"}, 25), (std::vector<Line>{{"中文", 0, 80, 25}, {"字", 0, 60, 10}}));
    // A character that reaches the limit on its own ends the line before it, an empty line included.
    EXPECT_EQ(layOut(60, {"ab"}, 50), (std::vector<Line>{{"a", 0, 60, 50}, {"b", 0, 40, 60}}));
}

TEST(DataConvert, EachConverterLaysOutFromTheTop) {
    // A second layout of the same records is the same as the first, not a continuation of it.
    const std::map<int32_t, dataStr> records{{0, {"abcdefg", "f", 0, 0, 0, 1}}, {1, {"hi", "f", 0, 0, 0, 1}}};
    const auto layOut = [&records] {
        DataConvert convert([](std::string_view, std::string_view) { return 10.0f; });
        convert.setMapLabel(records, 0, 100, 50);
        std::vector<std::tuple<std::string, float, float, int>> got;
        for (const auto& [index, line] : convert.getMapLabel()) got.emplace_back(line.text, line.x, line.y, line.tag);
        return got;
    };
    const auto first = layOut();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(std::get<0>(first[0]), "abcd");
    EXPECT_EQ(std::get<1>(first[0]), 0);
    EXPECT_EQ(std::get<3>(first[0]), 100);
    EXPECT_EQ(layOut(), first);
}

TEST(DataConvert, EachNewLineGoesDownByItsOwnRecordsLineHeight) {
    DataConvert convert([](std::string_view, std::string_view) { return 10.0f; });
    convert.dataConvert("abcdefg", "small", 20, 0, 0, 0, 0, 0, 100, 50);
    convert.dataConvert("hijkl", "large", 30, 0, 0, 0, 0, 0, 100, 50);
    std::vector<std::pair<std::string, float>> got;
    for (const auto& [index, line] : convert.getMapLabel()) got.emplace_back(line.text, line.y);
    // "h" finishes the line that "efg" began; only the line after it is 30 lower.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{{"abcd", 80}, {"efg", 60}, {"h", 60}, {"ijkl", 30}}));
}

TEST(PostLayer, PrintsTheTextsOfATouchedLink) {
    const auto path = test::writeFile("dev/test.txt",
                                      "<font name=Helvetica color=255,255,255 >plain</font>\n"
                                      "<url name=Helvetica color=0,255,0 >open me</url>\n");
    auto layer = PostLayer::create(path.string());
    ASSERT_EQ(layer->labels().size(), 2u);
    auto scene = engine::make<engine::Scene>();
    scene->addChild(layer);
    engine::director().replaceScene(scene);
    engine::director().step(0.05f);
    engine::Label* link = layer->labels()[1];
    EXPECT_EQ(link->tag(), 101);
    testing::internal::CaptureStdout();
    const engine::Vec2 middle =
        link->convertToWorldSpace({link->contentSize().width / 2, link->contentSize().height / 2});
    engine::touchDispatcher().began(1, middle);
    engine::touchDispatcher().ended(1, middle);
    engine::Label* plain = layer->labels()[0];
    const engine::Vec2 off = plain->convertToWorldSpace({1, 1});
    engine::touchDispatcher().began(2, off);
    engine::touchDispatcher().ended(2, off);
    // A link is heard where it is drawn, its lower right part too, and not above and left of it.
    const engine::Vec2 lowerRight =
        link->convertToWorldSpace({link->contentSize().width * 0.9f, link->contentSize().height * 0.1f});
    engine::touchDispatcher().began(3, lowerRight);
    engine::touchDispatcher().ended(3, lowerRight);
    const engine::Vec2 aboveLeft =
        link->convertToWorldSpace({-link->contentSize().width * 0.2f, link->contentSize().height * 1.3f});
    engine::touchDispatcher().began(4, aboveLeft);
    engine::touchDispatcher().ended(4, aboveLeft);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "touched: open metouched: open me");
    engine::director().shutDown();

    EXPECT_TRUE(PostLayer::create((test::scratchDir() / "none.txt").string())->labels().empty());
}

}  // namespace
