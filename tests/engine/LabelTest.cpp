/*
 * Checks text labels by their measured size, by the pixels they leave in the window and by how
 * much work they cause. Tests add labels to the fixture's scene, run a frame and look for ink,
 * meaning pixels that differ from the backdrop. Two counters show the cost: Label::rasterCount()
 * for text pictures made, compared before and after a change, and the renderer's draw calls. The
 * last test covers bitmap fonts, from a sheet and description written on the spot.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/layout/Layout.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextWidth.h"
#include "tests/engine/Drawing.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;  // the colours and `near`

class LabelDrawing : public test::Drawing {
protected:
    /// The box around the pixels of `shot` that differ from the backdrop, in world units.
    static Rect inkBox(const Picture& shot, Rect area) {
        // The bounds start inside out, so left > right still holds at the end if no ink was found,
        // and an empty Rect is returned. Samples are half a unit apart, and the tolerance of 30
        // passes over the faintest edge pixels. The size is the distance between the outermost
        // samples: ink found from 100 to 109.5 gives 9.5.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (float y = area.minY(); y < area.maxY(); y += 0.5f) {
            for (float x = area.minX(); x < area.maxX(); x += 0.5f) {
                if (near(shot.atWorld({x, y}), kBackdrop, 30)) continue;
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
        }
        return left > right ? Rect{} : Rect{{left, bottom}, {right - left, top - bottom}};
    }
};

TEST_F(LabelDrawing, ChineseTextHasItsSizeAtOnceAndDrawsInIt) {
    EXPECT_EQ(Label::create("", "Helvetica", 20)->contentSize(), Size());
    auto label = Label::create("铜钱不足", "Helvetica", 20);
    // The label is in no scene yet and no frame has run since it was made, so the size has to come
    // from the text alone.
    const Size size = label->contentSize();
    EXPECT_NEAR(size.width, 80, 4);  // four full-width characters of 20
    EXPECT_GE(size.height, 20);
    EXPECT_LE(size.height, 32);
    label->setPosition(160, 240);
    mScene->addChild(label);

    // The area is much wider than the label, which spans about 120 to 200, so ink spilling out of
    // it would be found.
    const Rect ink = inkBox(picture(), {{40, 200}, {240, 80}});
    EXPECT_GT(ink.size.width, 70);
    EXPECT_LE(ink.size.width, size.width + 1);
    EXPECT_GT(ink.size.height, 12);
    EXPECT_LE(ink.size.height, size.height);
    EXPECT_TRUE(label->boundingBox().contains(ink.center()));
}

TEST_F(LabelDrawing, WrapsInItsBoxAndAligns) {
    auto label = Label::create("一二三四五六七八九十", "Helvetica", 20, {65, 0});
    // Three characters of 20 take 60 of the 65 units and a fourth would need 80, so a line holds
    // three. The content keeps the full width of the box, 65, not the 60 in use.
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"一二三", "四五六", "七八九", "十"}));
    EXPECT_EQ(label->contentSize().width, 65);
    auto words = Label::create("give me ten coins", "Helvetica", 20, {100, 0});
    EXPECT_EQ(words->lines().front().back(), 'e');  // broken between words
    EXPECT_EQ(Label::create("上\n下", "Helvetica", 20)->lines().size(), 2u);

    struct Case {
        HAlign h;
        VAlign v;
        float inkLeft, inkTop;  // in the box, from its bottom left
    };
    // A glyph of 20 in a box of 200 x 100 starts at 0, at 200 - 20 = 180 or at (200 - 20) / 2 =
    // 90. Its top is near 100, near 20 at the bottom, or near (100 + 20) / 2 = 60 in the middle.
    // The tolerances used below leave room for the blank margin around a glyph.
    const Case cases[] = {{HAlign::Left, VAlign::Top, 0, 100},
                          {HAlign::Right, VAlign::Top, 180, 100},
                          {HAlign::Center, VAlign::Bottom, 90, 20},
                          {HAlign::Left, VAlign::Center, 0, 60}};
    auto boxed = Label::create("字", "Helvetica", 20, {200, 100});
    boxed->setAnchor({0, 0});
    boxed->setPosition(50, 100);
    mScene->addChild(boxed);
    for (const auto& [h, v, inkLeft, inkTop] : cases) {
        boxed->setHorizontalAlignment(h);
        boxed->setVerticalAlignment(v);
        const Rect ink = inkBox(picture(), {{50, 100}, {200, 100}});
        EXPECT_NEAR(ink.minX() - 50, inkLeft, 5) << static_cast<int>(h) << static_cast<int>(v);
        EXPECT_NEAR(ink.maxY() - 100, inkTop, 7) << static_cast<int>(h) << static_cast<int>(v);
    }
}

TEST_F(LabelDrawing, ABoxPastAnyScreenIsTakenAsTheLargestThatCanBeDrawn) {
    auto label = Label::create("字", "Helvetica", 20, {1e30f, 1e30f});
    EXPECT_EQ(label->dimensions(), Size(4096, 4096));
    label->setDimensions({std::nanf(""), 50});
    // A NaN fails every comparison with a number, so limiting by size alone would let it through;
    // it has to become 0, while the valid height is kept.
    EXPECT_EQ(label->dimensions(), Size(0, 50));
    mScene->addChild(label);
    (void)picture();
}

TEST_F(LabelDrawing, ATextIsMeasuredAsItsLabelWouldBe) {
    // The odd cases are an empty text, a second line wider than the first, a line break at the end
    // and nothing but line breaks. In each the width must equal the label's exactly, not nearly.
    const struct {
        const char* text;
        const char* font;
        float size;
    } cases[] = {
        {"", "Helvetica", 20},       {"铜钱不足", "Helvetica", 20},    {"铜钱不足", "Helvetica-Bold", 20},
        {"Lv.100", "Helvetica", 10}, {"上\n下下下", "Helvetica", 14},  {"尾行\n", "Helvetica", 14},
        {"\n\n", "Helvetica", 14},   {"银两 356420", "Helvetica", 23},
    };
    for (const auto& [text, font, size] : cases) {
        const float width = Label::create(text, font, size)->contentSize().width;
        EXPECT_EQ(textWidth(text, font, size), width) << text << " " << font << " " << size;
        // The second call must give the same width, whether it is measured afresh or remembered
        // from the first.
        EXPECT_EQ(textWidth(text, font, size), width) << "measured again: " << text;
    }
    // The same text in another size or face is measured for itself.
    EXPECT_GT(textWidth("铜钱", "Helvetica", 30), textWidth("铜钱", "Helvetica", 20));
}

TEST_F(LabelDrawing, FacesOpenedAheadMeasureAsOnesOpenedWhenNeeded) {
    // Labels are asked for while the faces are still being opened beside them, some before their turn has come.
    const float sizes[] = {27, 28, 29, 31, 33, 35, 37, 39};
    warmTextFaces({"Helvetica", "Helvetica-Bold"}, sizes);
    for (const char* font : {"Helvetica", "Helvetica-Bold"}) {
        // The order differs from the one given to warmTextFaces, and 41 is not in that list, so a
        // face that was never asked for ahead is covered as well.
        for (const float size : {39.f, 27.f, 33.f, 41.f, 28.f, 37.f, 29.f, 31.f, 35.f}) {
            auto label = Label::create("铜钱 356420 Lv.", font, size);
            // A face opened here directly through SDL_ttf serves as the measure, independent of
            // the engine's own. The label must be as wide as the text in it and one line skip
            // high.
            TTF_Font* fresh = TTF_OpenFont(fontFileFor(font).c_str(), static_cast<int>(size));
            ASSERT_NE(fresh, nullptr);
            int width = 0, height = 0;
            TTF_SizeUTF8(fresh, "铜钱 356420 Lv.", &width, &height);
            EXPECT_EQ(label->contentSize(), Size(width, TTF_FontLineSkip(fresh))) << font << " " << size;
            TTF_CloseFont(fresh);
        }
    }
}

TEST_F(LabelDrawing, IsMadeOnceAndAgainOnlyForAChangeOrANewScale) {
    auto label = Label::create("等级", "Helvetica", 16);
    label->setPosition(100, 100);
    mScene->addChild(label);
    mApp->step();
    // The count is static and covers all labels, so just the difference from this point on means
    // anything.
    const size_t made = Label::rasterCount();
    label->setColor({255, 0, 0});
    label->setPosition(120, 100);
    label->setString("等级");
    mApp->step(5);
    EXPECT_EQ(Label::rasterCount(), made);

    label->setString("等级 2");
    mApp->step();
    EXPECT_EQ(Label::rasterCount(), made + 1);
    label->setScale(3);
    mApp->step(3);
    // The new scale costs one more picture, although three frames were drawn with it.
    EXPECT_EQ(Label::rasterCount(), made + 2);
}

TEST_F(LabelDrawing, AnyLabelShowingATextMadeBeforeTakesItsPictureInsteadOfMakingOne) {
    auto label = Label::create("桃子", "Helvetica", 14);
    label->setPosition(100, 100);
    mScene->addChild(label);
    mApp->step();
    const Rect first = inkBox(picture(), {{60, 80}, {80, 40}});
    ASSERT_GT(first.size.width, 10);
    const size_t made = Label::rasterCount();

    // A page turned on and back, the same name on another icon in another colour.
    label->setString("人参");
    mApp->step();
    EXPECT_EQ(Label::rasterCount(), made + 1);
    label->setString("桃子");
    auto twin = Label::create("桃子", "Helvetica", 14);
    twin->setColor(kRed);
    twin->setPosition(100, 300);
    mScene->addChild(twin);
    const Picture shot = picture();
    EXPECT_EQ(Label::rasterCount(), made + 1);
    EXPECT_EQ(inkBox(shot, {{60, 80}, {80, 40}}), first) << "the text drawn again as it was";
    const Rect red = inkBox(shot, {{60, 280}, {80, 40}});
    EXPECT_EQ(red.size, first.size);
    // The twin shares the picture of the first label and differs in tint alone. Each comparison
    // adds 0 or 1, and the backdrop of (40, 40, 40) counts in neither sum; a pixel with much green
    // would mean that untinted white text came through.
    int reddish = 0, whitish = 0;
    for (float y = red.minY(); y <= red.maxY(); y += 1) {
        for (float x = red.minX(); x <= red.maxX(); x += 1) {
            const Color c = shot.atWorld({x, y});
            reddish += c.r > 150 && c.g < 80 && c.b < 80;
            whitish += c.g > 150;
        }
    }
    EXPECT_GT(reddish, 5) << "the tint still colours a shared picture";
    EXPECT_EQ(whitish, 0);

    // Another face, size, box or alignment is a picture of its own.
    label->setFontName("Helvetica-Bold");
    mApp->step();
    label->setFontSize(16);
    mApp->step();
    label->setDimensions({80, 0});
    mApp->step();
    label->setHorizontalAlignment(HAlign::Right);
    mApp->step();
    // A frame ran after each change, so each made its own picture: one for 人参 earlier, then face,
    // size, box and alignment, 1 + 4 = 5.
    EXPECT_EQ(Label::rasterCount(), made + 5);
}

TEST_F(LabelDrawing, LabelsDrawnOneAfterAnotherGoOutInOneCall) {
    // The count is read after a fresh frame, so it covers the labels added just before. The first
    // call sets the baseline, with the backdrop and one label.
    const auto calls = [this] {
        (void)picture();
        return mApp->view().renderer().drawCalls();
    };
    auto first = Label::create("第1行", "Helvetica", 14);
    first->setPosition(60, 20);
    mScene->addChild(first);
    const int one = calls();
    for (int row = 2; row <= 30; ++row) {
        auto label = Label::create("第" + std::to_string(row) + "行", row % 2 ? "Helvetica" : "Helvetica-Bold", 14);
        label->setPosition(60 + 120 * (row % 2), 15.f * row);
        mScene->addChild(label);
    }
    // Twenty-nine more labels, alternating between two faces, may not add a single draw call. That
    // needs their pictures to lie on a common sheet.
    EXPECT_EQ(calls(), one);

    // A text made after the sheet went to the screen shows there too, each in its own place.
    auto late = Label::create("一", "Helvetica", 40);
    late->setPosition(250, 400);
    mScene->addChild(late);
    const Picture shot = picture();
    EXPECT_EQ(mApp->view().renderer().drawCalls(), one);
    // The area starts at x = 215, clear of the right-hand column of rows centred on 180. 一 is one
    // flat stroke, so ink higher than 10 would be part of a neighbouring picture on the sheet.
    const Rect stroke = inkBox(shot, {{215, 370}, {70, 60}});
    EXPECT_GT(stroke.size.width, 25) << "the stroke of the late text";
    EXPECT_LT(stroke.size.height, 10) << "and nothing of another text beside it";
}

TEST_F(LabelDrawing, StaysSharpWhenScaledUp) {
    auto label = Label::create("一", "Helvetica", 10);
    label->setScale(8);
    label->setPosition(160, 240);
    mScene->addChild(label);
    // The stroke of 一 is made at 80 pixels: across its middle, ink is either full or none, with few blurred steps.
    const Picture shot = picture();
    const Rect ink = inkBox(shot, {{60, 140}, {200, 200}});
    ASSERT_GT(ink.size.width, 40);
    int between = 0;
    // The column runs two units past the ink at both ends to take in its edges. A pixel close to
    // neither the backdrop nor white is a blurred step; a picture made at size 10 and stretched
    // eight times would have many more of them than three.
    for (float y = ink.minY() - 2; y <= ink.maxY() + 2; y += 1) {
        const Color c = shot.atWorld({ink.center().x, y});
        between += !near(c, kBackdrop, 20) && !near(c, kWhite, 20);
    }
    EXPECT_LE(between, 3);
}

TEST_F(LabelDrawing, BoldIsAFaceOfItsOwn) {
    EXPECT_NE(fontFileFor("Helvetica-Bold"), fontFileFor("Helvetica"));
    EXPECT_NE(fontFileFor("Helvetica-Bold").find("Bold"), std::string::npos);
    auto regular = Label::create("体", "Arial", 40);
    auto bold = Label::create("体", "Arial-BoldMT", 40);
    regular->setPosition(80, 240);
    bold->setPosition(240, 240);
    mScene->addChild(regular);
    mScene->addChild(bold);
    const Picture shot = picture();
    // Counts the ink in a square of 50 x 50 around a label's centre. The centres are 160 apart, so
    // neither count takes in the other label.
    const auto inkOf = [&shot](Vec2 center) {
        int count = 0;
        for (int y = -25; y < 25; ++y)
            for (int x = -25; x < 25; ++x) count += !near(shot.atWorld(center + Vec2(x, y)), kBackdrop, 60);
        return count;
    };
    // Bold must have over a tenth more ink: with 500 pixels in the regular face, more than 550.
    EXPECT_GT(inkOf({240, 240}), inkOf({80, 240}) * 11 / 10);
}

TEST_F(LabelDrawing, ABitmapFontSpellsDigitsFromItsSheet) {
    // Glyphs 8 x 10 with an advance of 9: "1" red, "2" green.
    test::writePicture("fonts/digits.png", 16, 10, [](int x, int) { return x < 8 ? kRed : kGreen; });
    // The page names its picture without a folder, and that picture lies beside this file in
    // fonts/. Ids 49 and 50 are the character codes of "1" and "2".
    test::writeFile("fonts/digits.fnt",
                    "info face=\"digits\" size=10\n"
                    "common lineHeight=12 base=10 scaleW=16 scaleH=10 pages=1\n"
                    "page id=0 file=\"digits.png\"\n"
                    "chars count=2\n"
                    "char id=49 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9 page=0\n"
                    "char id=50 x=8 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9 page=0\n");
    auto label = BitmapLabel::create("212", "fonts/digits.fnt");
    // Three advances of 9 make 27, and the height is the line height of 12, not the glyph's 10.
    EXPECT_EQ(label->contentSize(), Size(27, 12));
    label->setAnchor({0, 0});
    label->setPosition(100, 100);
    mScene->addChild(label);
    const Picture shot = picture();
    // The glyphs start at x = 100, 109 and 118 and are 8 wide, so 104, 113 and 122 fall inside the
    // first, second and third. Counted from the top at 112, the yoffset of 1 leaves 111 to 112
    // empty.
    EXPECT_TRUE(near(shot.atWorld({104, 105}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({113, 105}), kRed));
    EXPECT_TRUE(near(shot.atWorld({122, 105}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({104, 111.5}), kBackdrop));  // the top line of each is empty

    // As a layout element, whichever of its text and its font the file says first.
    test::writeFile("Digits.ccbi", R"(<layout><Node>
      <BitmapLabel text="212" font="fonts/digits.fnt"/><BitmapLabel font="fonts/digits.fnt" text="1"/>
    </Node></layout>)");
    const Ref<Node> built = layouts().build("Digits.ccbi");
    ASSERT_TRUE(built);
    ASSERT_EQ(built->children().size(), 2u);
    auto* laid = dynamic_cast<BitmapLabel*>(built->children()[0].get());
    ASSERT_TRUE(laid);
    // This element gives its text before its font and its sibling the other way round. Both must
    // end up with their full size, so neither attribute may count on the other having been set.
    EXPECT_EQ(laid->contentSize(), Size(27, 12));
    EXPECT_EQ(laid->fontFile(), "fonts/digits.fnt");
    EXPECT_EQ(built->children()[1]->contentSize(), Size(9, 12));

    label->setString("1x");
    // U+0078 is the x, for which the sheet has no glyph.
    EXPECT_TRUE(test::complained("U+0078"));
    BitmapLabel::create("1", "fonts/absent.fnt");
    EXPECT_TRUE(test::complained("fonts/absent.fnt"));
    test::writeFile("fonts/bad.fnt", "common lineHeight=12\npage id=0 file=\"digits.png\"\nchar x=0 y=0\n");
    BitmapLabel::create("1", "fonts/bad.fnt");
    EXPECT_TRUE(test::complained("fonts/bad.fnt:3"));
}

}  // namespace
}  // namespace engine
