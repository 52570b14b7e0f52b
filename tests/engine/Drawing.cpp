/*
 * Runs the headless game that drawing tests work in, writes pictures for it to load and compares
 * the colours it shows. The constructor builds a scene over a backdrop, a test adds nodes to
 * mScene, picture() draws a frame and reads it back, and near() judges its pixels.
 */
#include "tests/engine/Drawing.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/support/Support.h"

namespace test {

std::filesystem::path writePicture(const std::filesystem::path& name, int width, int height,
                                   const std::function<engine::Color(int x, int y)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        // Rows lie `pitch` bytes apart, which may be more than 4 * width, so the start of each row
        // is worked out from the pitch.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const engine::Color color = paint(x, y);
            row[4 * x] = color.r, row[4 * x + 1] = color.g, row[4 * x + 2] = color.b, row[4 * x + 3] = color.a;
        }
    }
    const std::filesystem::path path = scratchDir() / name;
    std::filesystem::create_directories(path.parent_path());
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

Drawing::Drawing() {
    engine::fileUtils().setResourceRoot(scratchDir().string());
    mApp = std::make_unique<engine::Headless>();
    auto scene = engine::make<engine::Scene>();
    // The low order keeps the backdrop behind the nodes that a test adds above -100.
    scene->addChild(engine::make<engine::LayerColor>(kBackdrop), -100);
    mScene = scene;
    engine::director().pushScene(scene);
    mApp->step();
}

Drawing::~Drawing() {
    mApp.reset();
}

engine::Picture Drawing::picture() {
    // A frame runs first so that changes made since the last one are in the picture; each call
    // thus moves the game on by a step.
    mApp->step();
    return mApp->picture();
}

testing::AssertionResult near(engine::Color actual, engine::Color expected, int tolerance) {
    // Alpha takes no part. With a tolerance of 6, a channel of 40 matches 46 but not 47.
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "colour (" << +actual.r << ", " << +actual.g << ", " << +actual.b
                                       << ") where (" << +expected.r << ", " << +expected.g << ", " << +expected.b
                                       << ") was expected";
}

}  // namespace test
