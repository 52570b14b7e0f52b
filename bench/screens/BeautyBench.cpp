// What the beauty screens cost: paging the hall must not grow with the number of beauties, each screen must be on
// stage within one frame, and opening and closing each again and again must leave nothing behind.
//
// ratio: paging a hall of 100 beauties against one of 5 = HallPaging:beauties100 / HallPaging:beauties5 <= 1.2
// ratio: the slowest beauty screen built and shown against a frame = BeautyScreens:slowest / BeautyScreens:frame <= 1
// ratio: nodes left after 200 openings and closings of each = BeautyScreens:nodesLeft / BeautyScreens:rounds <= 0
// ratio: observers left after them = BeautyScreens:observersLeft / BeautyScreens:rounds <= 0
// ratio: timers left after them = BeautyScreens:timersLeft / BeautyScreens:rounds <= 0
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Interleaved.h"
#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "services/config/GameConfig.h"
#include "views/beauty/Beauty.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/BaseScene.h"

namespace {

constexpr uint32_t kPlayer = 10001;
constexpr int kRounds = 200;

/// A player who owns `count` beauties, all of the chain's first kind, one of them fighting.
void owning(int count) {
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerRole().playerId = kPlayer;
    player.getPlayerRole().roleLevel = 30;
    for (int i = 0; i < count; ++i) {
        const auto beautyId = static_cast<uint8_t>(11 + i % 5);
        // Distinct ids: a made-up owner id for each copy past the first five.
        const uint64_t id = beauty::composeId(beautyId, kPlayer) * 1000 + static_cast<uint64_t>(i);
        player.getPlayerBeautyMap()[id] = {id, kPlayer, beautyId, 90, 3, 0};
        player.getPlayerBeautyRow().push_back(id);
    }
    player.getPlayerBeautyFight() = {player.getPlayerBeautyRow().front()};
}

/// Halls of 100 and of 5 beauties paged in turns, one page on a unit, the whole way round the first five, as a finger
/// turns them.
void HallPaging(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    engine::Ref<BeautyLayer> hall;
    int page = 1;
    std::vector<bench::Side> sides;
    for (const int beauties : {100, 5}) {
        sides.push_back({.name = "beauties" + std::to_string(beauties),
                         .enter =
                             [&, beauties] {
                                 owning(beauties);
                                 hall = BeautyLayer::createSelf(scene, true);
                                 stage.app.step();
                             },
                         .act =
                             [&] {
                                 page = page % 5 + 1;
                                 hall->list()->moveTo(page, 0);
                                 stage.app.step();
                             },
                         .leave =
                             [&] {
                                 hall->removeFromParent();
                                 hall = nullptr;
                                 stage.app.step();
                             }});
    }
    bench::interleave(state, sides, {.rounds = 30, .batch = 10});
}
BENCHMARK(HallPaging)->Iterations(1)->Unit(benchmark::kMillisecond);

void BeautyScreens(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    std::vector<const LayoutClass*> beauty;
    for (const char* name :
         {"BeautyLayer", "BeautyTableViewCell", "BeautyMood", "BeautyChangeLayer", "BeatyDanceLayer",
          "BeatyDanceInfoNode", "BeatyDanceFunLayer", "BeatyCatchLayer", "BeatyCatchNode", "BeautySaveLayer"})
        if (const LayoutClass* entry = screens().findLayout(name)) beauty.push_back(entry);
    // The constants the dance hall and the catch dialog read, as the game loads them at start.
    GameConfig::sharedGameConfig().load();
    beauty::sampleBeauties();
    stage.openAndClose(state, *scene, beauty, kRounds, "beauty");
}
BENCHMARK(BeautyScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
