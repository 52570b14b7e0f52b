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
#include "bench/RawQuads.h"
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

/// The town of the home screen, with `kPlayers` others on it, headless.
struct Town {
    engine::Headless app;
    engine::Ref<BaseScene> scene = engine::make<BaseScene>();
    engine::Ref<TiledLayer> map;

    Town() {
        bench::usePack("yav-town-bench");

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

void TownFrame(benchmark::State& state) {
    Town town;
    engine::Renderer& renderer = town.app.view().renderer();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) town.walk(frame);
        ++frame;
        bench::engineFrame(renderer);
    }
    state.counters["calls"] = renderer.drawCalls();
}
BENCHMARK(TownFrame)->Unit(benchmark::kMicrosecond);

/// The quads of one frame of `scene`, handed straight to SDL frame after frame, shifted a little each time.
void rawQuads(benchmark::State& state, engine::Node& scene, engine::Renderer& renderer) {
    bench::RawQuads quads(scene, renderer);
    for (auto _ : state) quads.frame();
    state.counters["calls"] = static_cast<double>(quads.calls());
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
        bench::engineFrame(renderer);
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
