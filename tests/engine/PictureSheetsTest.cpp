#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/PictureSheets.h"
#include "tests/engine/Drawing.h"

namespace engine {
namespace {

using namespace test;  // the colours and `near`

/// A picture of `width` by `height` in one colour.
SDL_Surface* filled(int width, int height, Color color) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, color.r, color.g, color.b, color.a));
    return pixels;
}

/// Whether every pixel of `picture` on its texture is `color`, and the clear edge to its right and below is clear.
testing::AssertionResult holds(const PlacedPicture& picture, Color color) {
    const auto x0 = static_cast<int>(picture.place().minX()), y0 = static_cast<int>(picture.place().minY());
    for (int y = y0; y <= y0 + picture.height(); ++y) {
        for (int x = x0; x <= x0 + picture.width(); ++x) {
            const bool edge = x == x0 + picture.width() || y == y0 + picture.height();
            const Color at = picture.texture()->pixel(x, y);
            if (edge ? at.a != 0 : at != color)
                return testing::AssertionFailure() << "pixel " << x << "," << y << " alpha " << int(at.a);
        }
    }
    return testing::AssertionSuccess();
}

TEST(PictureSheets, SmallPicturesShareASheetWithoutTouchingAndGiveTheirPlacesBack) {
    PictureSheets sheets;
    Ref<PlacedPicture> red = sheets.place(filled(30, 12, kRed));
    Ref<PlacedPicture> green = sheets.place(filled(50, 12, kGreen));
    Ref<PlacedPicture> blue = sheets.place(filled(20, 40, kBlue));
    ASSERT_TRUE(red && green && blue);
    EXPECT_EQ(sheets.sheets(), 1u);
    EXPECT_EQ(red->texture(), green->texture());
    EXPECT_EQ(red->texture(), blue->texture());
    EXPECT_FALSE(red->place().intersects(green->place()));
    EXPECT_FALSE(blue->place().intersects(red->place()));
    EXPECT_TRUE(holds(*red, kRed));
    EXPECT_TRUE(holds(*green, kGreen));
    EXPECT_TRUE(holds(*blue, kBlue));
    const float side = PictureSheets::kSide;
    const auto uv = green->uv();  // bottom left, bottom right, top right, top left
    EXPECT_EQ(uv[3], Vec2(green->place().minX() / side, green->place().minY() / side));
    EXPECT_EQ(uv[1], Vec2(green->place().maxX() / side, green->place().maxY() / side));

    // A smaller picture takes the place that the wider one gave back, and nothing of that one shows at its edge.
    const Rect wide = green->place();
    green = nullptr;
    Ref<PlacedPicture> white = sheets.place(filled(10, 11, kWhite));
    EXPECT_EQ(white->place().origin, wide.origin);
    EXPECT_TRUE(holds(*white, kWhite));
    EXPECT_TRUE(holds(*red, kRed));

    // The sheet goes with its last picture; the next picture starts a new one.
    red = nullptr;
    blue = nullptr;
    EXPECT_EQ(sheets.sheets(), 1u);
    white = nullptr;
    EXPECT_EQ(sheets.sheets(), 0u);
    EXPECT_TRUE(holds(*sheets.place(filled(5, 5, kRed)), kRed));
}

TEST(PictureSheets, AFullSheetOpensAnotherAndABigPictureGoesAlone) {
    PictureSheets sheets;
    std::vector<Ref<PlacedPicture>> kept;
    const int side = PictureSheets::kSide, tall = PictureSheets::kTallest;
    // Shelves of the tallest pictures fill the first sheet; one more starts a second.
    const int perSheet = (side / (tall + 1)) * (side / (side / 2 + 1));
    for (int i = 0; i <= perSheet; ++i) kept.push_back(sheets.place(filled(side / 2, tall, kGreen)));
    EXPECT_EQ(sheets.sheets(), 2u);
    EXPECT_NE(kept.front()->texture(), kept.back()->texture());
    EXPECT_TRUE(holds(*kept.back(), kGreen));

    for (const Size big : {Size(side, 10), Size(40, tall + 1)}) {
        Ref<PlacedPicture> alone = sheets.place(filled(big.width, big.height, kRed));
        EXPECT_EQ(alone->texture()->pixelSize(), big);
        EXPECT_EQ(alone->uv(), (std::array<Vec2, 4>{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}));
        EXPECT_EQ(alone->texture()->pixel(0, 0), kRed);
    }
    EXPECT_EQ(sheets.sheets(), 2u);
    EXPECT_EQ(sheets.place(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
