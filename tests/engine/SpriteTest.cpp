/*
 * Checks sprites by drawing them: a test writes small picture files with known colours in known
 * places, puts sprites made from them on the fixture's scene, and reads colours at world
 * positions, y pointing up, out of the frame that `picture()` returns. Besides colours, some tests
 * compare the renderer's draw-call count, which shows what was batched or skipped, and two work on
 * the texture cache without a scene. A file has to be written before a sprite or the cache asks
 * for it by name. The cache, the file root and the director are reached through global functions,
 * so tests in one process share them.
 */
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/engine/Drawing.h"
#include "tests/engine/FileText.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;  // the colours and `near`

/// 40 x 20 pixels: red on the left half, green on the right, with a blue top row of 4 pixels.
void writeMarked(const char* name = "marked.png") {
    // The blue condition comes first, so the strip crosses both halves. Here y counts down from
    // the top of the picture, the opposite of world positions.
    test::writePicture(name, 40, 20, [](int x, int y) { return y < 4 ? kBlue : x < 20 ? kRed : kGreen; });
}

// Adds nothing to the shared fixture: it gives these tests their suite name, while `mScene`,
// `mApp` and `picture()` are inherited.
class SpriteDrawing : public test::Drawing {};

TEST_F(SpriteDrawing, PlacesTheFileAtItsAnchor) {
    writeMarked();
    auto sprite = Sprite::create("marked.png");
    sprite->setPosition(100, 100);
    mScene->addChild(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(40, 20));

    // The sprite's anchor is its centre, so the 40 x 20 picture covers x 80 to 120 and y 90 to
    // 110, with the blue strip at y 106 to 110. The last two probes lie 5 points above the box and
    // 5 points to its left.
    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({85, 95}), kRed));
    EXPECT_TRUE(near(shot.atWorld({115, 95}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({100, 108}), kBlue));  // the top row is the top
    EXPECT_TRUE(near(shot.atWorld({100, 115}), kBackdrop));
    EXPECT_TRUE(near(shot.atWorld({75, 100}), kBackdrop));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The expected offsets come from scaling first and turning clockwise afterwards. In the last case
// red starts at (-10, -5), becomes (20, -5) under the scale of (-2, 1), and lands at (-20, 5)
// after half a turn.
TEST_F(SpriteDrawing, RotationAndNegativeScaleTurnThePicture) {
    writeMarked();
    struct Case {
        float rotation, scaleX, scaleY;
        Vec2 red, green, blue;  // offsets from the position where each colour shows
    };
    const Case cases[] = {
        {0, 1, 1, {-10, -5}, {10, -5}, {0, 8}},
        {90, 1, 1, {-5, 10}, {-5, -10}, {8, 0}},  // clockwise: the top turns to the right
        {0, -1, 1, {10, -5}, {-10, -5}, {0, 8}},
        {0, 1, -1, {-10, 5}, {10, 5}, {0, -8}},
        {180, -2, 1, {-20, 5}, {20, 5}, {0, -8}},
    };
    auto sprite = Sprite::create("marked.png");
    sprite->setPosition(160, 240);
    mScene->addChild(sprite);
    // One sprite serves all cases, so each round sets all three values; a value left out would
    // carry over from the case before.
    for (const auto& [rotation, scaleX, scaleY, red, green, blue] : cases) {
        sprite->setRotation(rotation);
        sprite->setScaleX(scaleX);
        sprite->setScaleY(scaleY);
        const Picture shot = picture();
        // Has to match the position given to the sprite above, since the offsets in the table are
        // measured from it.
        const Vec2 at{160, 240};
        EXPECT_TRUE(near(shot.atWorld(at + red), kRed)) << rotation << " " << scaleX << " " << scaleY;
        EXPECT_TRUE(near(shot.atWorld(at + green), kGreen)) << rotation << " " << scaleX << " " << scaleY;
        EXPECT_TRUE(near(shot.atWorld(at + blue), kBlue)) << rotation << " " << scaleX << " " << scaleY;
    }
}

TEST_F(SpriteDrawing, FlipMirrorsWithoutMovingTheBox) {
    writeMarked();
    auto sprite = Sprite::create("marked.png");
    sprite->setPosition(100, 100);
    sprite->setFlippedX(true);
    mScene->addChild(sprite);
    Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({85, 95}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({115, 95}), kRed));
    // With both flips on, the blue strip moves to the bottom of the box, y 90 to 94, which is why
    // the probe sits at y 92. The box itself stays the one that the unflipped sprite would have.
    sprite->setFlippedY(true);
    shot = picture();
    EXPECT_TRUE(near(shot.atWorld({100, 92}), kBlue));
    EXPECT_EQ(sprite->boundingBox(), (Rect{{80, 90}, {40, 20}}));
}

TEST_F(SpriteDrawing, GreyWeighsTheChannelsAndKeepsTheTint) {
    test::writePicture("colours.png", 30, 10, [](int x, int) { return x < 10 ? kRed : x < 20 ? kGreen : kBlue; });
    auto sprite = Sprite::create("colours.png");
    // With the anchor in the bottom left corner the three stripes begin at x 10, 20 and 30, so the
    // probes at 15, 25 and 35 hit their middles.
    sprite->setAnchor({0, 0});
    sprite->setPosition(10, 10);
    sprite->setGrey(true);
    mScene->addChild(sprite);
    Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({15, 15}), {76, 76, 76}, 2));     // 0.299 of 255
    EXPECT_TRUE(near(shot.atWorld({25, 15}), {150, 150, 150}, 2));  // 0.587
    EXPECT_TRUE(near(shot.atWorld({35, 15}), {29, 29, 29}, 2));     // 0.114

    // The tint has to be applied after the grey: the green stripe turns into 150 and then keeps
    // its red channel alone. Tinted first, pure green times red would be black and grey would have
    // nothing left to weigh.
    sprite->setColor({255, 0, 0});
    shot = picture();
    EXPECT_TRUE(near(shot.atWorld({25, 15}), {150, 0, 0}, 2));
    // Both settings are taken back on the same sprite, which shows that they act while drawing and
    // leave the texture's pixels as they were.
    sprite->setGrey(false);
    sprite->setColor(kWhite);
    EXPECT_TRUE(near(picture().atWorld({25, 15}), kGreen));
}

TEST_F(SpriteDrawing, TintIsOwnAndOpacityFadesTheWholeTree) {
    test::writePicture("white.png", 20, 20, [](int, int) { return kWhite; });
    auto parent = Sprite::create("white.png");
    auto child = Sprite::create("white.png");
    parent->setPosition(50, 50);
    child->setPosition(40, 10);  // beside the parent, from its bottom left
    parent->addChild(child);
    mScene->addChild(parent);
    parent->setColor({255, 0, 0});
    parent->setOpacity(128);
    const Picture shot = picture();
    // Half of white over a backdrop of 40: 40 + 215 / 2 = 147 in whole numbers. An opacity of 128
    // is slightly more than half of 255, hence the tolerance of 3.
    const int faded = 40 + (255 - 40) / 2;
    // The parent's red tint leaves nothing of its own in green and blue, so there half the
    // backdrop remains: 20. The child, centred at (80, 50), shows 147 in all three channels: it
    // takes the parent's opacity but not its tint.
    EXPECT_TRUE(near(shot.atWorld({50, 50}), {static_cast<uint8_t>(faded), 20, 20}, 3));
    EXPECT_TRUE(near(shot.atWorld({80, 50}),
                     {static_cast<uint8_t>(faded), static_cast<uint8_t>(faded), static_cast<uint8_t>(faded)}, 3));
}

TEST_F(SpriteDrawing, ZOrderDecidesWhatLiesOnTop) {
    test::writePicture("red.png", 20, 20, [](int, int) { return kRed; });
    test::writePicture("green.png", 20, 20, [](int, int) { return kGreen; });
    test::writePicture("blue.png", 20, 20, [](int, int) { return kBlue; });
    test::writePicture("white.png", 20, 20, [](int, int) { return kWhite; });
    auto parent = Sprite::create("red.png");
    auto behind = Sprite::create("white.png");
    auto first = Sprite::create("blue.png");
    auto second = Sprite::create("green.png");
    parent->setPosition(100, 100);
    // In the parent's space, whose bottom left lies at (90, 90): `behind` reaches out to the top right, `first` to
    // the left, and `second` covers the parent.
    behind->setPosition(20, 20);
    // `first` covers x 80 to 100, `second` 90 to 110 and `behind` 100 to 120 in both directions,
    // so (95, 100) lies in the overlap of the two equals and (85, 100) in `first` alone.
    first->setPosition(0, 10);
    second->setPosition(10, 10);
    parent->addChild(behind, -1);
    parent->addChild(first, 1);
    parent->addChild(second, 1);
    mScene->addChild(parent);

    Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({95, 100}), kGreen));  // equal z: the later one on top
    EXPECT_TRUE(near(shot.atWorld({85, 100}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({105, 95}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({115, 115}), kWhite));  // the negative child shows outside its parent only
    second->removeFromParent();
    EXPECT_TRUE(near(picture().atWorld({105, 105}), kRed));  // behind it

    first->setZOrder(1);  // in front again among its equals
    // Coming back after `first` was placed, `second` is the later of the two with z 1 and so
    // covers it.
    parent->addChild(second, 1);
    EXPECT_TRUE(near(picture().atWorld({95, 100}), kGreen));
    // The z is already 1, so the value does not change; setting it still moves the node behind its
    // equals in the list, and thus on top of them in the picture.
    first->setZOrder(1);
    EXPECT_TRUE(near(picture().atWorld({95, 100}), kBlue));
    behind->setZOrder(2);
    EXPECT_TRUE(near(picture().atWorld({105, 105}), kWhite));
}

TEST_F(SpriteDrawing, QuadsOfOneTextureGoOutInOneCall) {
    writeMarked();
    test::writePicture("other.png", 4, 4, [](int, int) { return kRed; });
    // The sprites stand 5 points apart and overlap, so they have to be drawn in order; sharing a
    // texture is what lets them share a call.
    for (int i = 0; i < 50; ++i) mScene->addChild(Sprite::create("marked.png"))->setPosition(i * 5, 200);
    picture();
    // A baseline that includes whatever else the frame draws, so the check below rests on the
    // difference alone.
    const int oneTexture = mApp->view().renderer().drawCalls();
    mScene->addChild(Sprite::create("other.png"));
    mScene->addChild(Sprite::create("marked.png"));
    picture();
    // The other texture ends the running batch, and the last sprite cannot join the earlier one
    // without slipping under what was drawn between them: two calls more.
    EXPECT_EQ(mApp->view().renderer().drawCalls(), oneTexture + 2);
}

TEST_F(SpriteDrawing, WhatLiesWhollyOutsideTheWindowOrTheClipGoesNowhereAndBreaksNoBatch) {
    writeMarked();
    test::writePicture("other.png", 4, 4, [](int, int) { return kRed; });
    // Anchoring at the bottom left makes `at` the corner of the picture, so the distances to the
    // window's edges can be read straight from the numbers.
    const auto add = [this](const char* file, Vec2 at) {
        auto sprite = Sprite::create(file);
        sprite->setAnchor({0, 0});
        sprite->setPosition(at);
        mScene->addChild(sprite);
    };
    add("marked.png", {100, 100});
    picture();
    const int one = mApp->view().renderer().drawCalls();
    // Beside each edge of the 320 x 480 window, each between two sprites of the first picture.
    for (const Vec2 at : {Vec2{-4, 100}, Vec2{320, 100}, Vec2{100, -4}, Vec2{100, 480}}) {
        // A 4 x 4 picture at x -4 ends exactly at 0, and one at 320 begins exactly at the edge:
        // touching does not count as being inside. If one of them were drawn, it would split the
        // batch of the sprites around it and raise the count.
        add("other.png", at);
        add("marked.png", {150, 150});
    }
    picture();
    EXPECT_EQ(mApp->view().renderer().drawCalls(), one);

    add("other.png", {319, 300});  // one pixel column inside
    add("marked.png", {200, 200});
    const Picture shown = picture();
    EXPECT_EQ(mApp->view().renderer().drawCalls(), one + 2);
    // The middle of the window's last pixel column, the one column that this sprite reaches.
    EXPECT_TRUE(near(shown.atWorld({319.5f, 302}), kRed));

    // From here on the renderer is driven by hand, because the clip has to be set between the
    // start of the frame and the quads.
    Renderer& renderer = mApp->view().renderer();
    Texture* texture = textureCache().addImage("other.png");
    const auto quad = [](float x) {
        return std::array<Vertex, 4>{Vertex{{x, 0}, kRed, {0, 0}}, Vertex{{x + 4, 0}, kRed, {1, 0}},
                                     Vertex{{x + 4, 4}, kRed, {1, 1}}, Vertex{{x, 4}, kRed, {0, 1}}};
    };
    // The count starts again with the frame, which is why the checks below can use plain numbers.
    renderer.beginFrame(kBackdrop);
    // The clip spans x 50 to 100. The quads at 40 and 100 end before it or begin on its edge,
    // while the one at 97 reaches to 101 and so crosses it.
    renderer.pushClip({{50, 0}, {50, 480}});
    renderer.drawQuad(texture, quad(40));
    renderer.drawQuad(texture, quad(100));
    // Quads wait in a batch until it is flushed, so a count read without this would say nothing
    // about them.
    renderer.flush();
    EXPECT_EQ(renderer.drawCalls(), 0) << "beside the clip on either side";
    renderer.drawQuad(texture, quad(97));
    renderer.flush();
    EXPECT_EQ(renderer.drawCalls(), 1) << "across the clip's edge";
    renderer.popClip();
    renderer.endFrame();
}

TEST_F(SpriteDrawing, AnEmptySpriteAndAMissingPictureDrawNothing) {
    auto empty = Sprite::create();
    EXPECT_EQ(empty->contentSize(), Size());
    // A missing file still gives a node that can be placed and added; it has no picture to draw.
    auto missing = Sprite::create("absent.png");
    EXPECT_TRUE(test::complained("absent.png"));
    missing->setPosition(100, 100);
    mScene->addChild(empty);
    mScene->addChild(missing);
    EXPECT_TRUE(near(picture().atWorld({100, 100}), kBackdrop));

    // Remade in place: the same node shows a picture now.
    writeMarked();
    // The node stays in the scene and keeps its position, so the picture shows around (100, 100)
    // with no further calls.
    EXPECT_TRUE(missing->initWithFile("marked.png"));
    EXPECT_TRUE(near(picture().atWorld({90, 95}), kRed));
}

TEST_F(SpriteDrawing, APictureSurvivesALostContext) {
    writeMarked();
    auto sprite = Sprite::create("marked.png");
    sprite->setPosition(100, 100);
    sprite->setGrey(true);
    mScene->addChild(sprite);
    // Draws once before the loss, so that the sprite's texture has already been in use when the
    // context goes.
    picture();
    mApp->loseContext();
    // Grey and plain drawing are checked one after the other, since both have to work again
    // afterwards.
    EXPECT_TRUE(near(picture().atWorld({90, 95}), {76, 76, 76}, 2));
    sprite->setGrey(false);
    EXPECT_TRUE(near(picture().atWorld({90, 95}), kRed));
}

TEST(TextureCache, ReadsOnceAndComplainsOfBadFilesByName) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    writeMarked();
    test::writeFile("cut.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    test::writeFile("notes.jpg", "not a picture");
    auto& cache = textureCache();
    Texture* texture = cache.addImage("marked.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelSize(), Size(40, 20));
    // The same pointer comes back, so the second request made no second texture.
    EXPECT_EQ(cache.addImage("marked.png"), texture);
    EXPECT_TRUE(near(texture->pixel(30, 10), kGreen));
    test::writePicture("photo.jpg", 16, 16, [](int, int) { return kBlue; });
    Texture* photo = cache.addImage("photo.jpg");
    ASSERT_TRUE(photo);
    EXPECT_TRUE(near(photo->pixel(8, 8), kBlue));
    // A decoder would show the missing half of a cut JPEG as grey.
    const auto detailed = test::writePicture("detailed.jpg", 64, 64, [](int x, int y) {
        return Color{uint8_t(x * 4), uint8_t(y * 4), uint8_t(x ^ y)};
    });
    const std::string jpeg = test::fileText(detailed);
    test::writeFile("cut.jpg", jpeg.substr(0, jpeg.size() / 2));

    for (const char* bad : {"cut.png", "cut.jpg", "notes.jpg", "absent.png"}) {
        EXPECT_FALSE(cache.addImage(bad));
        EXPECT_TRUE(test::complained(bad)) << bad;
    }
    // `marked.png` and `photo.jpg`: the repeated request added no entry, and neither did the four
    // failures.
    EXPECT_EQ(cache.count(), 2u);
}

TEST(TextureCache, DropsOnlyWhatNobodyUses) {
    fileUtils().setResourceRoot(test::scratchDir().string());
    writeMarked("kept.png");
    writeMarked("dropped.png");
    auto& cache = textureCache();
    const Ref<Texture> kept = cache.addImage("kept.png");
    // The returned pointer is not kept in a `Ref`, so nothing but the cache holds this texture.
    cache.addImage("dropped.png");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("kept.png"), kept);
    EXPECT_FALSE(cache.textureForKey("dropped.png"));
    // Removal by key takes the entry out even though `kept` still holds the texture; the `Ref`
    // keeps the object itself alive.
    cache.removeTextureForKey("kept.png");
    EXPECT_FALSE(cache.textureForKey("kept.png"));
    EXPECT_EQ(kept->width(), 40);  // whoever holds it still may draw it
}

TEST_F(SpriteDrawing, BackgroundLoadingAlwaysAnswersOnTheMainThread) {
    writeMarked();
    std::vector<std::string> answers;
    // Makes a callback that notes its name and whether it got a texture, as in "first:true". The
    // names are literals, so keeping the bare pointer is enough.
    const auto answer = [&answers](const char* name) {
        return
            [&answers, name](Texture* texture) { answers.push_back(fmt::format("{}:{}", name, texture != nullptr)); };
    };
    const auto mainThread = std::this_thread::get_id();
    textureCache().addImageAsync("marked.png", [&](Texture* texture) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        answer("first")(texture);
    });
    textureCache().addImageAsync("absent.png", answer("absent"));
    EXPECT_TRUE(answers.empty());  // never during the call
    mApp->step();
    textureCache().addImageAsync("marked.png", answer("cached"));
    mApp->step();
    // The answers come in the order of the requests, whether the file was there, was absent or had
    // been asked for before.
    EXPECT_EQ(answers, (std::vector<std::string>{"first:true", "absent:false", "cached:true"}));
    EXPECT_TRUE(test::complained("absent.png"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SpriteDrawing, PicturesForALargerScreenShowAtTheDesignSize) {
    // Set before the sprite is made, because its size in points, half of the 40 x 20 pixels, is
    // read right after that.
    director().setContentScaleFactor(2);
    writeMarked();
    auto sprite = Sprite::create("marked.png");
    EXPECT_EQ(sprite->contentSize(), Size(20, 10));
    sprite->setPosition(100, 100);
    mScene->addChild(sprite);
    // The box is 90 to 110 by 95 to 105, and the strip of 4 pixels is 2 points high, y 103 to 105.
    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({93, 97}), kRed));
    EXPECT_TRUE(near(shot.atWorld({107, 97}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({100, 104}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({112, 97}), kBackdrop));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextureSides, UploadedSidesAreNeverPowersOfTwo) {
    // A side that is a power of two grows by one, and others stay. 1 goes to 3, because 2 is a
    // power of two as well.
    const std::pair<int, int> cases[] = {{1, 3}, {2, 3}, {3, 3}, {4, 5}, {254, 254}, {256, 257}, {1024, 1025}};
    for (const auto& [side, stored] : cases) EXPECT_EQ(Texture::storedSide(side), stored) << side;
}

/// Pictures whose sides are powers of two, scaled so that the far edges fall between pixels: the last column and row
/// show to the edge and nothing of the larger upload shows past it.
TEST_F(SpriteDrawing, APictureWithSidesOfPowersOfTwoShowsToItsEdges) {
    for (const auto& [width, height] : {std::pair{16, 8}, std::pair{8, 16}, std::pair{2, 2}}) {
        const std::string name = "edges" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        // Green is tested first, so the corner shared by the last column and the last row is
        // green; the blue probe below therefore stays at the left.
        test::writePicture(name, width, height, [&](int x, int y) {
            return x == width - 1 ? kGreen : y == height - 1 ? kBlue : kRed;
        });
        auto sprite = Sprite::create(name);
        sprite->setAnchor({0, 0});
        sprite->setPosition(50, 50);
        sprite->setScale(5.3f);
        mScene->addChild(sprite);
        // For 16 x 8 these are 134.8 and 92.4. One picture pixel covers 5.3 points, so `top - 8`
        // falls into the second row, which even the 2 x 2 picture has.
        const float right = 50 + 5.3f * static_cast<float>(width), top = 50 + 5.3f * static_cast<float>(height);

        const Picture shot = picture();
        SCOPED_TRACE(name);
        // The last column starts where it should, the last but one stays red up to it.
        EXPECT_TRUE(near(shot.atWorld({right - 5.3f - 0.6f, top - 1}), kRed));
        EXPECT_TRUE(near(shot.atWorld({right - 0.6f, top - 8}), kGreen));
        EXPECT_TRUE(near(shot.atWorld({51, 50.6f}), kBlue));  // the last row is the lowest
        EXPECT_TRUE(near(shot.atWorld({right + 0.6f, top - 8}), kBackdrop));
        EXPECT_TRUE(near(shot.atWorld({51, 49.4f}), kBackdrop));
        // The next size is placed at the same corner, where this sprite would still show past a
        // smaller one.
        sprite->removeFromParent();
    }
}

}  // namespace
}  // namespace engine
