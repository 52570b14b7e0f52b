// The tech pages while a finger swipes between two of them: the pages on show stay, the backdrop follows, and a frame
// that makes no new page allocates nothing.
//
// ratio: heap allocations in a swipe frame that shows no new page = TechSwipe:allocations / TechSwipe:frames <= 0
#include <benchmark/benchmark.h>

#include "bench/CountedAllocations.h"
#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "services/animation/AnimationManager.h"
#include "views/tech/TechLayer.h"
#include "views/tech/TechPages.h"

namespace {

void TechSwipe(benchmark::State& state) {
    bench::Stage stage;
    // The nodes' own animations play, as in the game.
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
    Player::sharedPlayer()->getPlayerTech() = {5, 3};
    auto scene = TechScene::create();
    engine::director().replaceScene(scene);
    stage.app.step(3);
    CallbackList* list = scene->layer()->pages()->list();
    const float width = engine::winSize().width;
    // Between the fourth and the fifth page: both stay on show all the way.
    const float from = -3 * width - width * 0.1f;
    const float to = -4 * width + width * 0.1f;
    auto at = [&](int frame) {
        const int step = frame % 40;
        const float share = static_cast<float>(step < 20 ? step : 40 - step) / 20.f;
        list->setContentOffset({from + (to - from) * share, 0});
        stage.app.step();
    };
    bench::countFrameAllocations(state, at);
}
BENCHMARK(TechSwipe)->Unit(benchmark::kMicrosecond);

}  // namespace
