// What a frame of the town costs with 200 other players walking in it, against the same quads handed straight to SDL.
//
// ratio: a town frame with 200 players against its quads straight to SDL = TownFrame / TownRawQuads <= 1.5
// ratio: the alliance base scrolling against its bare quads = AllianceBaseFrame / AllianceBaseRawQuads <= 1.2
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/Features.h"
#include "data/model/Player.h"
#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileMap.h"
#include "engine/view/App.h"
#include "net/protocol/messages/Town.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceScene.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/TiledLayer.h"

namespace {

const bool kOffscreen = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;
constexpr int kPlayers = 200;
constexpr uint32_t kFirstPlayer = 50000;

std::filesystem::path packDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
}

/// The town of the home screen, with `kPlayers` others on it, headless.
struct Town {
    engine::Headless app;
    engine::Ref<BaseScene> scene = engine::make<BaseScene>();
    engine::Ref<TiledLayer> map;

    Town() {
        engine::fileUtils().setResourceRoot(packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphone"});
        const auto scratch = std::filesystem::temp_directory_path() / "yav-town-bench";
        std::filesystem::create_directories(scratch);
        engine::fileUtils().setWritablePath(scratch.string() + "/");
        for (const auto& sheet : std::filesystem::directory_iterator(packDir() / "resources-iphone")) {
            if (sheet.path().extension() == ".plist") {
                engine::spriteFrameCache().addSpriteFramesWithFile(sheet.path().filename().string());
            }
        }
        const std::string name = GameConfig::sharedGameConfig().getDbName();
        tables::installDatabase(packDir() / name, scratch / name);
        tables::SDb::configure(scratch / name, buildSettings().databaseKey);

        if (!screens().hasOpener("newMapOpen")) registerFeatures(screens());
        Player& player = *Player::sharedPlayer();
        player.getPlayerRole().playerId = 1;
        player.getPlayerRole().npcId = 1;
        for (uint32_t n = 0; n < kPlayers; ++n) {
            player.getOnlinePlayerMap()[kFirstPlayer + n] = {.playerId = kFirstPlayer + n,
                                                             .roleName = "行人" + std::to_string(n),
                                                             .mapId = 1,
                                                             .x = static_cast<uint16_t>(2 + n % 28),
                                                             .y = static_cast<uint16_t>(5 + n / 28 * 4),
                                                             .npcId = static_cast<uint16_t>(1 + n % 3),
                                                             .roleLevel = 10};
        }
        scene->init();
        scene->setSceneID(10);
        map = TiledLayer::create();
        map->init("tmx/main.tmx", "scene/main.jpg", true, 1.0f);
        scene->addChild(map);
        engine::director().replaceScene(scene);
        app.step();
        app.step();
    }
    ~Town() { engine::director().shutDown(); }

    /// Every other player is sent one tile along, so that all of them walk.
    void walk(int frame) {
        for (const auto& [playerId, info] : Player::sharedPlayer()->getOnlinePlayerMap()) {
            SCmd996 moved;
            moved.roleShortInfoData = info;
            moved.roleShortInfoData.x = static_cast<uint16_t>(info.x + (frame / 20 % 2));
            map->onRefreshPlayerPosition(moved);
        }
    }
};

void finish(SDL_Renderer* renderer) {
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    SDL_RenderPresent(renderer);
}

void TownFrame(benchmark::State& state) {
    Town town;
    engine::Renderer& renderer = town.app.view().renderer();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) town.walk(frame);
        ++frame;
        engine::director().step(0.05f);
        renderer.beginFrame(engine::kBlack);
        engine::director().draw(renderer);
        renderer.flush();
        finish(renderer.sdl());
    }
    state.counters["calls"] = renderer.drawCalls();
}
BENCHMARK(TownFrame)->Unit(benchmark::kMicrosecond);

/// The quads of one frame of the town, collected in drawing order, grouped by picture as SDL takes them.
struct Batch {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> corners;
    std::vector<int> indices;
};

void addQuad(std::vector<Batch>& batches, SDL_Texture* texture, const engine::Affine& view,
             const std::array<engine::Vertex, 4>& quad) {
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture});
    Batch& batch = batches.back();
    const int first = static_cast<int>(batch.corners.size());
    for (const engine::Vertex& corner : quad) {
        const engine::Vec2 pixel = view.apply(corner.position);
        batch.corners.push_back({{pixel.x, pixel.y}, {255, 255, 255, 255}, {corner.uv.x, corner.uv.y}});
    }
    batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void collect(engine::Node& node, SDL_Renderer* sdl, const engine::Affine& view, std::vector<Batch>& batches,
             std::vector<SDL_Texture*>& made) {
    if (!node.isVisible()) return;
    std::vector<engine::Node*> children;
    for (const auto& child : node.children()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](engine::Node* a, engine::Node* b) { return a->zOrder() < b->zOrder(); });
    for (engine::Node* child : children) {
        if (child->zOrder() < 0) collect(*child, sdl, view, batches, made);
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && sprite->drawnTexture()) {
        const engine::Affine world = sprite->toWorld();
        std::array<engine::Vertex, 4> quad;
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            quad[i] = sprite->pointAt(uv[i][0], uv[i][1]);
            quad[i].position = world.apply(quad[i].position);
        }
        addQuad(batches, sprite->drawnTexture()->handle(sdl), view, quad);
    } else if (auto* label = dynamic_cast<engine::Label*>(&node)) {
        // A picture of the label's size, as its own text would be.
        const engine::Rect box = label->worldBox();
        SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 std::max(1, static_cast<int>(box.size.width * 2)),
                                                 std::max(1, static_cast<int>(box.size.height * 2)));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        made.push_back(texture);
        addQuad(
            batches, texture, view,
            {engine::Vertex{{box.minX(), box.minY()}, {}, {0, 1}}, engine::Vertex{{box.maxX(), box.minY()}, {}, {1, 1}},
             engine::Vertex{{box.maxX(), box.maxY()}, {}, {1, 0}},
             engine::Vertex{{box.minX(), box.maxY()}, {}, {0, 0}}});
    } else if (auto* layer = dynamic_cast<engine::TileLayer*>(&node)) {
        const engine::Affine world = layer->toWorld();
        auto* map = dynamic_cast<engine::TileMap*>(layer->parent());
        for (size_t at = 0; at < layer->tiles().size(); ++at) {
            const uint32_t tile = layer->tiles()[at] & ~engine::kTileFlags;
            const engine::Tileset* set = tile && map ? map->tilesetFor(tile) : nullptr;
            if (!set || !set->texture) continue;
            const engine::Rect source = set->tileRect(tile - set->firstNumber);
            const engine::Vec2 origin = layer->positionAt(
                {static_cast<double>(at % layer->columns()), static_cast<double>(at / layer->columns())});
            const float u0 = source.minX() / set->imageSize.width, u1 = source.maxX() / set->imageSize.width;
            const float v0 = source.minY() / set->imageSize.height, v1 = source.maxY() / set->imageSize.height;
            const engine::Size size = set->tileSize;
            addQuad(batches, set->texture->handle(sdl), view,
                    {engine::Vertex{world.apply(origin), {}, {u0, v1}},
                     engine::Vertex{world.apply(origin + engine::Vec2(size.width, 0)), {}, {u1, v1}},
                     engine::Vertex{world.apply(origin + engine::Vec2(size.width, size.height)), {}, {u1, v0}},
                     engine::Vertex{world.apply(origin + engine::Vec2(0, size.height)), {}, {u0, v0}}});
        }
    }
    for (engine::Node* child : children) {
        if (child->zOrder() >= 0) collect(*child, sdl, view, batches, made);
    }
}

/// The quads of one frame of `scene`, handed straight to SDL frame after frame, shifted a little each time.
void rawQuads(benchmark::State& state, engine::Node& scene, engine::Renderer& renderer) {
    SDL_Renderer* sdl = renderer.sdl();
    std::vector<Batch> batches;
    std::vector<SDL_Texture*> made;
    collect(scene, sdl, renderer.viewTransform(), batches, made);
    std::vector<Batch> moved = batches;
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 10 ? 0 : shift + 1;
        for (size_t b = 0; b < batches.size(); ++b) {
            for (size_t i = 0; i < batches[b].corners.size(); ++i) {
                moved[b].corners[i] = batches[b].corners[i];
                moved[b].corners[i].position.x += shift;
            }
        }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Batch& batch : moved) {
            SDL_RenderGeometry(sdl, batch.texture, batch.corners.data(), static_cast<int>(batch.corners.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
        finish(sdl);
    }
    state.counters["calls"] = static_cast<double>(batches.size());
    for (SDL_Texture* texture : made) SDL_DestroyTexture(texture);
}

void TownRawQuads(benchmark::State& state) {
    Town town;
    rawQuads(state, *town.scene, town.app.view().renderer());
}
BENCHMARK(TownRawQuads)->Unit(benchmark::kMicrosecond);

// ---- alliance ----
/// The alliance's base in place of the town: every hall on its map, the panel and the badges.
struct AllianceBase {
    Town town;
    engine::Ref<AllianceTiledLayer> base;

    AllianceBase() {
        Player::sharedPlayer()->getOnlinePlayerMap().clear();
        town.map->removeFromParent();
        alliance::sampleAlliance();
        base = AllianceTiledLayer::createSelf(town.scene, true);
        base->initAllianceInfo();
        town.app.step();
        town.app.step();
    }
    /// The camera's point for frame `frame`: up and down the base's road.
    engine::Vec2 viewpoint(int frame) const {
        const int step = frame % 80;
        return {192, static_cast<float>(300 + (step < 40 ? step : 80 - step) * 15)};
    }
};

void AllianceBaseFrame(benchmark::State& state) {
    AllianceBase scene;
    engine::Renderer& renderer = scene.town.app.view().renderer();
    int frame = 0;
    for (auto _ : state) {
        scene.base->tiledLayer()->setViewpointCenter(scene.viewpoint(frame++));
        engine::director().step(0.05f);
        renderer.beginFrame(engine::kBlack);
        engine::director().draw(renderer);
        renderer.flush();
        finish(renderer.sdl());
    }
    state.counters["calls"] = renderer.drawCalls();
}
BENCHMARK(AllianceBaseFrame)->Unit(benchmark::kMicrosecond);

void AllianceBaseRawQuads(benchmark::State& state) {
    AllianceBase scene;
    rawQuads(state, *scene.town.scene, scene.town.app.view().renderer());
}
BENCHMARK(AllianceBaseRawQuads)->Unit(benchmark::kMicrosecond);
// ---- end alliance ----

}  // namespace
