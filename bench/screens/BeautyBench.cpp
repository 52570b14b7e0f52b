// What the beauty screens cost: paging the hall must not grow with the number of beauties, each screen must be on
// stage within one frame, and opening and closing each again and again must leave nothing behind.
//
// ratio: paging a hall of 100 beauties against one of 5 = HallPaging/100 / HallPaging/5 <= 1.2
// ratio: the slowest beauty screen built and shown against a frame = BeautyScreens:slowest / BeautyScreens:frame <= 1
// ratio: nodes left after 200 openings and closings of each = BeautyScreens:nodesLeft / BeautyScreens:rounds <= 0
// ratio: observers left after them = BeautyScreens:observersLeft / BeautyScreens:rounds <= 0
// ratio: timers left after them = BeautyScreens:timersLeft / BeautyScreens:rounds <= 0
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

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

void HallPaging(benchmark::State& state) {
    bench::Stage stage;
    owning(static_cast<int>(state.range(0)));
    auto scene = engine::make<BaseScene>();
    scene->init();
    engine::director().replaceScene(scene);
    stage.app.step();
    engine::Ref<BeautyLayer> hall = BeautyLayer::createSelf(scene, true);
    stage.app.step();
    BeautyTableViewDelegate* list = hall->list();
    int page = 1;
    for (auto _ : state) {
        // One page on, the whole way round the first five, as a finger turns them.
        page = page % 5 + 1;
        list->moveTo(page, 0);
        stage.app.step();
    }
    hall->removeFromParent();
    stage.app.step();
}
BENCHMARK(HallPaging)->Arg(5)->Arg(100)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BeautyScreens(benchmark::State& state) {
    bench::Stage stage;
    auto scene = engine::make<BaseScene>();
    scene->init();
    engine::director().replaceScene(scene);
    stage.app.step();
    std::vector<const LayoutClass*> beauty;
    for (const char* name :
         {"BeautyLayer", "BeautyTableViewCell", "BeautyMood", "BeautyChangeLayer", "BeatyDanceLayer",
          "BeatyDanceInfoNode", "BeatyDanceFunLayer", "BeatyCatchLayer", "BeatyCatchNode", "BeautySaveLayer"})
        if (const LayoutClass* entry = screens().findLayout(name)) beauty.push_back(entry);
    // The constants the dance hall and the catch dialog read, as the game loads them at start.
    GameConfig::sharedGameConfig().load();
    beauty::sampleBeauties();
    for (const LayoutClass* entry : beauty) stage.show(*scene, *entry);  // the first opening loads what all share
    const size_t nodes = engine::Node::total();
    const size_t observers = engine::Observers::total();
    const size_t timers = engine::Timers::total();
    double slowest = 0;
    std::string slowestName;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (const LayoutClass* entry : beauty) {
                const double took = stage.show(*scene, *entry);
                if (took > slowest) slowest = took, slowestName = entry->name;
            }
        }
    }
    state.counters["slowest"] = slowest;
    state.counters["frame"] = engine::director().frameInterval();
    state.counters["rounds"] = kRounds;
    state.counters["nodesLeft"] = static_cast<double>(engine::Node::total() - std::min(engine::Node::total(), nodes));
    state.counters["observersLeft"] =
        static_cast<double>(engine::Observers::total() - std::min(engine::Observers::total(), observers));
    state.counters["timersLeft"] =
        static_cast<double>(engine::Timers::total() - std::min(engine::Timers::total(), timers));
    std::fprintf(stderr, "slowest beauty screen: %s, %.4f s\n", slowestName.c_str(), slowest);
}
BENCHMARK(BeautyScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
