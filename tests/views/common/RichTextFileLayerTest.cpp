#include <string>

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
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "touched: open me\n");
    engine::director().shutDown();

    EXPECT_TRUE(PostLayer::create((test::scratchDir() / "none.txt").string())->labels().empty());
}

}  // namespace
