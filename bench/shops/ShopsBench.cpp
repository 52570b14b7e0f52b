// What the shops, the bag and the rob screens cost: each screen must be on stage within one frame, and opening and
// closing each again and again must leave nothing behind. Paging the bag is measured with the other long lists.
//
// ratio: the slowest shop screen built and shown against a frame = ShopScreens:slowest / ShopScreens:frame <= 1
// ratio: nodes left after 200 openings and closings of each = ShopScreens:nodesLeft / ShopScreens:rounds <= 0
// ratio: observers left after them = ShopScreens:observersLeft / ShopScreens:rounds <= 0
// ratio: timers left after them = ShopScreens:timersLeft / ShopScreens:rounds <= 0
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "services/config/GameConfig.h"
#include "views/components/BaseScene.h"
#include "views/package/PackageLayer.h"

namespace {

constexpr int kRounds = 200;

void ShopScreens(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    GameConfig::sharedGameConfig().load();
    std::vector<const LayoutClass*> shops;
    for (const char* name : {"GoldBuyLayer", "NotEnoughMessageBoxLayer", "PropExchangeLayer", "StoreLayer",
                             "BottomTableViewCell", "AssistantTopCell", "PackageLayer", "PackageTableViewCell",
                             "RobMaterialListLayer", "RobMaterialListCell", "PlayerListLayer", "RobMaterialLayer",
                             "RobMaterialCell", "SecretLayer", "SecretTableViewCell", "YaoQianShuLayer"})
        if (const LayoutClass* entry = screens().findLayout(name)) shops.push_back(entry);
    stage.openAndClose(state, *scene, shops, kRounds, "shop");
}
BENCHMARK(ShopScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
