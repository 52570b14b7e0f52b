// What a frame of a fight costs: the fight scene in the middle of a round against the same quads handed straight
// to SDL; and what a hundred fights in a row leave behind.
//
// ratio: a fight frame against its sprites' quads straight to SDL = FightFrame / RawFightQuads <= 1.5
// ratio: nodes after 100 fights against after the first = Fights:nodesAfter / Fights:nodesAfterFirst <= 1
// ratio: textures after 100 fights against after the first = Fights:texturesAfter / Fights:texturesAfterFirst <= 1
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "data/model/Player.h"
#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/view/App.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/fight/FightLayer.h"
#include "views/fight/Samples.h"

namespace {

const bool kOffscreen = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;

std::filesystem::path packDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
}

/// The fight scene of a campaign report, some way into its first round, over the sample pack; or only the stage for
/// one.
struct Fight {
    engine::Headless app;

    explicit Fight(bool started = true) {
        engine::fileUtils().setResourceRoot(packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphone"});
        const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "yav-fight-bench";
        std::filesystem::create_directories(scratch);
        engine::fileUtils().setWritablePath(scratch.string() + "/");
        const std::string name = GameConfig::sharedGameConfig().getDbName();
        tables::installDatabase(packDir() / name, scratch / name);
        tables::SDb::configure(scratch / name, buildSettings().databaseKey);
        AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
        registerFeatures(screens());
        engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/fight.plist");
        if (!started) return;
        fight::samples::use(fight::samples::campaign(9000));
        engine::director().pushScene(FightScene::create(2));
        app.step(30);
    }
    ~Fight() { engine::director().shutDown(); }
};

void finish(SDL_Renderer* renderer) {
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    SDL_RenderPresent(renderer);
}

void FightFrame(benchmark::State& state) {
    Fight fight;
    engine::Renderer& renderer = fight.app.view().renderer();
    for (auto _ : state) {
        renderer.beginFrame(engine::kBlack);
        engine::director().draw(renderer);
        renderer.flush();
        finish(renderer.sdl());
    }
    state.counters["calls"] = renderer.drawCalls();
}
BENCHMARK(FightFrame)->Unit(benchmark::kMicrosecond);

/// The quads of the shown sprites in drawing order: children behind their parent first, then the parent, then the
/// rest, each run of one texture in one call.
struct Batch {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> corners;
    std::vector<int> indices;
};

void collect(engine::Node& node, const engine::Affine& view, SDL_Renderer* sdl, std::vector<Batch>& batches) {
    if (!node.isVisible()) return;
    std::vector<engine::Node*> children;
    for (const auto& child : node.children()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->zOrder() < b->zOrder(); });
    auto own = [&] {
        auto* sprite = dynamic_cast<engine::Sprite*>(&node);
        if (!sprite || !sprite->texture()) return;
        SDL_Texture* texture = sprite->drawnTexture()->handle(sdl);
        if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, {}, {}});
        Batch& batch = batches.back();
        const int first = static_cast<int>(batch.corners.size());
        const engine::Affine world = node.toWorld();
        const engine::Color color = sprite->drawnColor(1);
        for (auto [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}}) {
            const engine::Vertex corner = sprite->pointAt(u, v);
            const engine::Vec2 pixel = view.apply(world.apply(corner.position));
            batch.corners.push_back(
                {{pixel.x, pixel.y}, {color.r, color.g, color.b, color.a}, {corner.uv.x, corner.uv.y}});
        }
        batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    bool drawn = false;
    for (engine::Node* child : children) {
        if (!drawn && child->zOrder() >= 0) {
            own();
            drawn = true;
        }
        collect(*child, view, sdl, batches);
    }
    if (!drawn) own();
}

void RawFightQuads(benchmark::State& state) {
    Fight fight;
    engine::Renderer& renderer = fight.app.view().renderer();
    SDL_Renderer* sdl = renderer.sdl();
    std::vector<Batch> batches;
    collect(*engine::director().runningScene(), renderer.viewTransform(), sdl, batches);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Batch& batch : batches) {
            SDL_RenderGeometry(sdl, batch.texture, batch.corners.data(), static_cast<int>(batch.corners.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
        finish(sdl);
    }
    state.counters["calls"] = static_cast<double>(batches.size());
}
BENCHMARK(RawFightQuads)->Unit(benchmark::kMicrosecond);

/// The shown label with that text, or null.
engine::Label* shownLabel(engine::Node& node, std::string_view text) {
    if (!node.isVisible()) return nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(&node); label && label->string() == text) return label;
    for (const auto& child : node.children()) {
        if (engine::Label* found = shownLabel(*child, text)) return found;
    }
    return nullptr;
}

/// A hundred fights over one scene, each skipped to its end and its result closed as a player does.
void Fights(benchmark::State& state) {
    constexpr int kFights = 100;
    constexpr int kPlaying = 80;  // frames, some way into the first round
    Fight fight(false);
    auto base = engine::make<BaseScene>();
    base->init();
    engine::director().replaceScene(base);
    fight.app.step();
    fightReportInfo report = fight::samples::campaign(9000);
    report.passBlockPrize = {};
    size_t nodes = 0, textures = 0;
    int closed = 0;
    for (auto _ : state) {
        for (int round = 0; round < kFights; ++round) {
            fight::samples::use(report);
            engine::director().pushScene(FightScene::create(2));
            fight.app.step(kPlaying);
            if (auto* playback = engine::director().runningScene()->childByTag<FightPlayback>(fight::kPlaybackTag))
                playback->back(nullptr);
            fight.app.step(2);
            if (engine::Label* close = shownLabel(*engine::director().runningScene(), "确定")) {
                const engine::Size size = close->contentSize();
                fight.app.tap(close->convertToWorldSpace({size.width / 2, size.height / 2}));
                ++closed;
            }
            fight.app.step(3);
            if (round == 0) {
                nodes = engine::Node::total();
                textures = engine::textureCache().count();
            }
        }
    }
    if (closed != kFights) state.SkipWithError("a fight's result could not be closed");
    state.counters["nodesAfterFirst"] = static_cast<double>(nodes);
    state.counters["nodesAfter"] = static_cast<double>(engine::Node::total());
    state.counters["texturesAfterFirst"] = static_cast<double>(textures);
    state.counters["texturesAfter"] = static_cast<double>(engine::textureCache().count());
}
BENCHMARK(Fights)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
