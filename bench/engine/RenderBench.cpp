// What a frame costs: sprites against bare SDL, growth with their number, and what a quiet frame allocates.
//
// ratio: 2,000 sheet sprites against their quads straight to SDL = SpritesFrame/2000 / RawQuads/2000 <= 1.3
// ratio: 10,000 moving sprites against 2,000 = SpritesFrame/10000 / SpritesFrame/2000 <= 6
// ratio: heap allocations in a frame that creates nothing = QuietFrame:allocations / QuietFrame:frames <= 0
// ratio: labels made again while their text is unchanged = QuietFrame:rasterised / QuietFrame:frames <= 0
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/CountedAllocations.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/view/App.h"

namespace {

using bench::gAllocations;

// The benchmarks draw with no display, as the tests do, unless told otherwise.
const bool kOffscreen = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;

}  // namespace

namespace engine {
namespace {

constexpr int kFrames = 16;  // sprite frames on the sheet
constexpr int kCell = 16;

/// A headless game showing `count` sprites from one generated sheet of 16 frames.
struct Stage {
    Headless app;
    Ref<Scene> scene = make<Scene>();
    std::vector<Ref<Sprite>> sprites;
    std::vector<Vec2> places;

    explicit Stage(int count) {
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kFrames * kCell, kCell, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 200, 160, 60, 255));
        const auto texture = make<Texture>(sheet);
        for (int i = 0; i < kFrames; ++i) {
            spriteFrameCache().addSpriteFrame(fmt::format("cell{}.png", i),
                                              make<SpriteFrame>(texture, Rect{Vec2(i * kCell, 0), Size(kCell, kCell)}));
        }
        for (int i = 0; i < count; ++i) {
            auto sprite = Sprite::createWithSpriteFrameName(fmt::format("cell{}.png", i % kFrames));
            places.emplace_back((i * 37) % 320, (i * 53) % 480);
            sprite->setPosition(places.back());
            sprite->setRotation(static_cast<float>(i % 90));
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        director().pushScene(scene);
        app.step();
    }

    ~Stage() { director().shutDown(); }
};

/// Draws and waits for the drawing to be done, so that what the driver queues is paid for in the frame.
void finish(SDL_Renderer* renderer) {
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    SDL_RenderPresent(renderer);
}

void SpritesFrame(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    View& view = stage.app.view();
    Renderer& renderer = view.renderer();
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 10 ? 0 : shift + 1;
        for (size_t i = 0; i < stage.sprites.size(); ++i)
            stage.sprites[i]->setPosition(stage.places[i] + Vec2{shift, shift});
        renderer.beginFrame(kBlack);
        director().draw(renderer);
        renderer.flush();
        finish(renderer.sdl());
    }
    state.counters["calls"] = renderer.drawCalls();
}
BENCHMARK(SpritesFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The same quads as `SpritesFrame`, worked out once, moved and handed to SDL in one call.
void RawQuads(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    Renderer& renderer = stage.app.view().renderer();
    SDL_Renderer* sdl = renderer.sdl();
    const Affine view = renderer.viewTransform();
    std::vector<SDL_Vertex> corners;
    for (const auto& sprite : stage.sprites) {
        const Affine world = sprite->toWorld();
        const auto uv = sprite->spriteFrame()->uvOf({{}, {kCell, kCell}});
        const Vec2 local[] = {{0, 0}, {kCell, 0}, {kCell, kCell}, {0, kCell}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 pixel = view.apply(world.apply(local[i]));
            corners.push_back({{pixel.x, pixel.y}, {255, 255, 255, 255}, {uv[i].x, uv[i].y}});
        }
    }
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(stage.sprites.size()); ++i)
        indices.insert(indices.end(), {4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 0, 4 * i + 2, 4 * i + 3});
    std::vector<SDL_Vertex> moved = corners;
    SDL_Texture* texture = stage.sprites.front()->texture()->handle(sdl);
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 10 ? 0 : shift + 1;
        for (size_t i = 0; i < corners.size(); ++i) {
            moved[i] = corners[i];
            moved[i].position.x += shift * view.a;
            moved[i].position.y += shift * view.d;
        }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, texture, moved.data(), static_cast<int>(moved.size()), indices.data(),
                           static_cast<int>(indices.size()));
        finish(sdl);
    }
}
BENCHMARK(RawQuads)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// Whole frames of a screen that stands still: sprites, labels and shapes, with nothing made or changed.
void QuietFrame(benchmark::State& state) {
    Stage stage(2000);
    for (int i = 0; i < 20; ++i) {
        auto label =
            Label::create(fmt::format("第{}章 铜钱 {}", i, i * 100), i % 2 ? "Helvetica-Bold" : "Helvetica", 14);
        label->setPosition(160, 20 + i * 22);
        stage.scene->addChild(label);
    }
    auto shapes = make<DrawNode>();
    shapes->drawDot({50, 50}, 10, {255, 0, 0});
    stage.scene->addChild(shapes);
    stage.app.step(3);  // buffers grown, labels made

    const size_t allocations = gAllocations, rasterised = Label::rasterCount();
    size_t frames = 0;
    for (auto _ : state) {
        stage.app.step();
        ++frames;
    }
    state.counters["allocations"] = static_cast<double>(gAllocations - allocations);
    state.counters["rasterised"] = static_cast<double>(Label::rasterCount() - rasterised);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(QuietFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
