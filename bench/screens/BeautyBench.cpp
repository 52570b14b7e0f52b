// What the beauty screens cost: each screen must be on stage within one frame, and opening and closing each again
// and again must leave nothing behind. Paging the hall is measured with the other long lists.
//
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

constexpr int kRounds = 200;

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
