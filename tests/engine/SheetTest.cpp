/*
 * Writes small sprite sheets, each a plist with its picture, into the scratch folder and loads
 * them through the shared frame and texture caches. Some tests draw the frames to see that
 * trimming and turning are undone. Others ask the caches directly which sheet owns a name and
 * whether a picture has been read. Adding a sheet only registers its names, and the picture
 * follows when a frame is asked for, so the order of adding, asking and removing is what these
 * tests vary.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/Drawing.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;  // the colours and `near`

/// Two frames on a 64 x 32 sheet: "leaf" green, trimmed from 30 x 20; "post", 10 x 20, stored turned, red below and
/// blue above.
void writeSheet() {
    // "post" lies on its side as a strip 20 wide and 10 high from x = 32, turned clockwise: its
    // top, blue, is on the right. The plist still gives its size as 10 x 20, the upright one, so a
    // reader must swap the two to find the pixels.
    test::writePicture("ui/sheet.png", 64, 32, [](int x, int y) {
        if (y < 10 && x < 20) return kGreen;
        if (y < 10 && x >= 32 && x < 42) return kRed;
        if (y < 10 && x >= 42 && x < 52) return kBlue;
        return Color{0, 0, 0, 0};
    });
    // The picture is named without a folder and is looked for beside the plist, in "ui".
    test::writeFile("ui/sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>leaf.png</key><dict>
    <key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{2,-1}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{7,6},{20,10}}</string>
    <key>sourceSize</key><string>{30,20}</string></dict>
  <key>post.png</key><dict>
    <key>frame</key><string>{{32,0},{10,20}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceSize</key><string>{10,20}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
}

class SheetDrawing : public test::Drawing {};

TEST_F(SheetDrawing, TrimmedAndTurnedFramesShowAsDrawn) {
    writeSheet();
    spriteFrameCache().addSpriteFramesWithFile("ui/sheet.plist");
    auto leaf = Sprite::createWithSpriteFrameName("leaf.png");
    auto post = Sprite::createWithSpriteFrameName("post.png");
    EXPECT_EQ(leaf->contentSize(), Size(30, 20));
    EXPECT_EQ(post->contentSize(), Size(10, 20));
    // The box of 30 x 20 is centred on the position. The offset (2, -1) moves the centre of the
    // trimmed part to (102, 99), and its 20 x 10 pixels spread from there.
    leaf->setPosition(100, 100);  // its box: 85 to 115 across, 90 to 110 up; the green part 92 to 112, 94 to 104
    post->setPosition(200, 100);
    mScene->addChild(leaf);
    mScene->addChild(post);

    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({93, 95}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({111, 103}), kGreen));
    // All four points are inside the untrimmed box but in the margin that was cut off. They would
    // turn green if the trimmed picture were stretched over the box or centred without its offset.
    for (const Vec2 outside : {Vec2{90, 95}, Vec2{113, 100}, Vec2{100, 93}, Vec2{100, 105}})
        EXPECT_TRUE(near(shot.atWorld(outside), kBackdrop)) << outside.x << ", " << outside.y;
    // Upright, the post covers 195 to 205 across and 90 to 110 up. Had the turn been ignored, or
    // undone the wrong way, blue would not be above red.
    EXPECT_TRUE(near(shot.atWorld({200, 105}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({200, 95}), kRed));
}

TEST(Sheets, EveryFormatGivesTheSameFrame) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    test::writePicture("s.png", 64, 64, [](int, int) { return kWhite; });
    // The same frame in three spellings: separate numbers, strings of points, and strings under
    // other keys. The first has a negative original height, whose sign must be dropped to give 18.
    // Each piece also closes the frames dictionary and adds the metadata, which the wrapper below
    // relies on.
    const char* formats[] = {
        R"(<key>f.png</key><dict><key>x</key><integer>3</integer><key>y</key><integer>4</integer>
           <key>width</key><integer>10</integer><key>height</key><integer>12</integer>
           <key>offsetX</key><real>1</real><key>offsetY</key><real>-2</real>
           <key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>-18</integer></dict>
           </dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict>)",
        R"(<key>f.png</key><dict><key>frame</key><string>{{3,4},{10,12}}</string>
           <key>offset</key><string>{1,-2}</string><key>sourceSize</key><string>{14,18}</string></dict>
           </dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>)",
        R"(<key>f.png</key><dict><key>textureRect</key><string>{{3,4},{10,12}}</string>
           <key>spriteOffset</key><string>{1,-2}</string><key>spriteSourceSize</key><string>{14,18}</string>
           <key>textureRotated</key><false/></dict>
           </dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict>)",
    };
    for (const char* frames : formats) {
        // No picture is named in any of them, so it is taken from the sheet's own name: s.plist
        // uses s.png.
        test::writeFile("s.plist", fmt::format("<plist><dict><key>frames</key><dict>{}</dict></plist>", frames));
        spriteFrameCache().addSpriteFramesWithFile("s.plist");
        const SpriteFrame* frame = spriteFrameCache().spriteFrameByName("f.png");
        ASSERT_TRUE(frame) << frames;
        EXPECT_EQ(frame->rect(), (Rect{{3, 4}, {10, 12}}));
        EXPECT_EQ(frame->offset(), Vec2(1, -2));
        EXPECT_EQ(frame->originalSize(), Size(14, 18));
        EXPECT_EQ(frame->texture()->width(), 64);
        // Each round uses the same names, so the frame must be gone before the next one. Otherwise
        // a format that failed to load could pass on the frame left by the one before.
        spriteFrameCache().removeSpriteFramesFromFile("s.plist");
        EXPECT_FALSE(spriteFrameCache().findSpriteFrame("f.png"));
    }
}

TEST(Sheets, CanBeAddedFromAnotherThread) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    writeSheet();
    std::thread loader([] { spriteFrameCache().addSpriteFramesWithFile("ui/sheet.plist"); });
    // Joined before anything is asked, so the two threads never use the caches at the same time.
    loader.join();
    EXPECT_TRUE(spriteFrameCache().findSpriteFrame("leaf.png"));
    EXPECT_EQ(spriteFrameCache().count(), 2u);
}

TEST_F(SheetDrawing, ASpriteOutlivesTheUnloadingOfItsSheet) {
    writeSheet();
    spriteFrameCache().addSpriteFramesWithFile("ui/sheet.plist");
    auto post = Sprite::createWithSpriteFrameName("post.png");
    post->setPosition(200, 100);
    mScene->addChild(post);
    // Both caches let go while the sprite is on the scene. It must hold on to its frame and
    // texture itself, or the drawing below would have nothing to show.
    spriteFrameCache().removeSpriteFramesFromFile("ui/sheet.plist");
    textureCache().removeAllTextures();
    EXPECT_TRUE(near(picture().atWorld({200, 95}), kRed));
    EXPECT_FALSE(spriteFrameCache().findSpriteFrame("post.png"));
}

/// A sheet `name`.plist of two frames, "f.png" and "g.png", on `name`.png of `width` x 8 pixels, which is written only
/// if `withPicture`.
void writeOneFrameSheet(const std::string& name, int width, bool withPicture = true) {
    // The width is the mark by which a test tells which sheet a frame came from, as the frames are
    // the same in all. It must be at least 8 to hold both.
    if (withPicture) test::writePicture(name + ".png", width, 8, [](int, int) { return kWhite; });
    test::writeFile(name + ".plist", R"(<plist><dict><key>frames</key><dict>
        <key>f.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
        <key>g.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string></dict>
        </dict></dict></plist>)");
}

TEST(Sheets, APictureIsReadWhenOneOfItsFramesIsFirstAskedFor) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    writeOneFrameSheet("a", 16);
    writeOneFrameSheet("b", 32);
    spriteFrameCache().addSpriteFramesWithFile("a.plist");
    spriteFrameCache().addSpriteFramesWithFile("b.plist");
    // Both sheets have this name and the later one owns it, so asking reads b.png alone.
    ASSERT_TRUE(spriteFrameCache().findSpriteFrame("f.png"));
    EXPECT_TRUE(textureCache().textureForKey("b.png"));
    EXPECT_FALSE(textureCache().textureForKey("a.png"));  // every name it had was taken over

    // A sheet unloaded before any of its frames was asked for leaves no picture read and no frame behind.
    writeOneFrameSheet("c", 8);
    spriteFrameCache().addSpriteFramesWithFile("c.plist");
    spriteFrameCache().removeSpriteFramesFromFile("c.plist");
    EXPECT_FALSE(spriteFrameCache().findSpriteFrame("g.png"));
    EXPECT_FALSE(textureCache().textureForKey("c.png"));
}

TEST(Sheets, ASheetReadLaterTakesANameOver) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    writeOneFrameSheet("first", 16);
    writeOneFrameSheet("later", 32);
    // The name is taken over in two states: when the first sheet's picture has not been read yet,
    // and when its frame has already been handed out.
    for (const bool askedBetween : {false, true}) {
        spriteFrameCache().addSpriteFramesWithFile("first.plist");
        if (askedBetween) {
            ASSERT_EQ(spriteFrameCache().findSpriteFrame("f.png")->texture()->width(), 16);
        }
        spriteFrameCache().addSpriteFramesWithFile("later.plist");
        const SpriteFrame* frame = spriteFrameCache().findSpriteFrame("f.png");
        ASSERT_TRUE(frame) << askedBetween;
        EXPECT_EQ(frame->texture()->width(), 32) << askedBetween;
        // A frame added by hand takes it over in turn.
        auto own = make<SpriteFrame>(nullptr, Rect{{0, 0}, {2, 2}});
        spriteFrameCache().addSpriteFrame("g.png", own);
        // Compared by address: the very frame that was added must come back, not a copy of the
        // sheet's.
        EXPECT_EQ(spriteFrameCache().findSpriteFrame("g.png"), own.get()) << askedBetween;
        // Clears the added frame and both sheets, so that the second round starts as empty as the
        // first.
        spriteFrameCache().removeAll();
    }
}

TEST(Sheets, AMissingPictureComplainsOnceForItsSheet) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    writeOneFrameSheet("gone", 8, false);
    spriteFrameCache().addSpriteFramesWithFile("gone.plist");
    // Adding the plist succeeded, and the missing picture is noticed only now that a frame needs
    // it.
    EXPECT_FALSE(spriteFrameCache().findSpriteFrame("f.png"));
    const auto complaints = test::takeComplaints();
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints.front().find("gone.png"), std::string::npos);
    EXPECT_FALSE(spriteFrameCache().findSpriteFrame("g.png"));  // its other frame went with it, unread again
    EXPECT_EQ(spriteFrameCache().count(), 0u);
}

TEST(Sheets, BadSheetsComplainByName) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    test::writeFile("cut.plist", "<plist><dict><key>frames</key><dict><key>a.png</key><dict>");
    test::writeFile("nopicture.plist", R"(<plist><dict><key>frames</key><dict><key>a.png</key><dict>
        <key>frame</key><string>{{0,0},{4,4}}</string></dict></dict></dict></plist>)");
    test::writeFile("noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");

    spriteFrameCache().addSpriteFramesWithFile("cut.plist");
    EXPECT_TRUE(test::complained("cut.plist:1"));
    spriteFrameCache().addSpriteFramesWithFile("absent.plist");
    EXPECT_TRUE(test::complained("absent.plist"));
    spriteFrameCache().addSpriteFramesWithFile("noframes.plist");
    EXPECT_TRUE(test::complained("noframes.plist"));
    spriteFrameCache().addSpriteFramesWithFile("nopicture.plist");
    // No frame is asked for by name here, yet by the time count() returns the missing picture has
    // been noticed and the sheet's frame dropped.
    EXPECT_EQ(spriteFrameCache().count(), 0u);
    EXPECT_TRUE(test::complained("nopicture.png"));

    // An unknown name still gives a sprite, an empty one of no size, so the caller can go on
    // without testing for null.
    auto sprite = Sprite::createWithSpriteFrameName("a.png");
    EXPECT_TRUE(test::complained("sprite frame a.png"));
    EXPECT_EQ(sprite->contentSize(), Size());
}

}  // namespace
}  // namespace engine
