// What the shops, the bag and the rob screens cost: paging and scrolling the bag must not grow with the props held,
// each screen must be on stage within one frame, and opening and closing each again and again must leave nothing
// behind.
//
// ratio: paging and scrolling a bag of 1000 props against one of 10 = BagPaging/1000 / BagPaging/10 <= 1.2
// ratio: the same against a bag of 100, which has pages to turn too = BagPaging/1000 / BagPaging/100 <= 1.2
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

constexpr uint32_t kPlayer = 10001;
constexpr int kRounds = 200;
/// Props of the sample pack, given in turn.
constexpr uint32_t kKinds[] = {1200, 1300, 1301, 2001, 3001, 4001, 4002, 4003, 5001, 5002};

/// A player holding `count` stacks of props.
void holding(int count) {
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerRole().playerId = kPlayer;
    player.getPlayerRole().roleLevel = 30;
    auto& props = player.getPlayerPropMap();
    for (int i = 0; i < count; ++i) {
        const uint64_t key = player.composeIdWithPlayerId(kKinds[i % std::size(kKinds)]) * 10000 + i;
        props[key] = {key, kKinds[i % std::size(kKinds)], static_cast<uint32_t>(1 + i % 9)};
    }
}

/// Each iteration turns the bag one page on (round the first five, or as many as it has) and refills what shows, as
/// a prop used or sold there does, then drags it a little and back; a frame after each. Both bags fill and draw one
/// page at a time, so what differs is what grows with the props held.
void BagPaging(benchmark::State& state) {
    bench::Stage stage;
    holding(static_cast<int>(state.range(0)));
    const engine::Ref<BaseScene> scene = stage.runScene();
    engine::Ref<PackageLayer> bag = PackageLayer::createSelf(scene, true);
    stage.app.step();
    PackageTableViewDelegate* list = bag->list();
    list->initTableViewData();
    list->initTableView();
    CallbackList* table = list->getTableView();
    const int pages = std::min(5, std::max(1, package::pageCount(Player::sharedPlayer()->getPlayerPropMap().size())));
    int page = 1;
    for (auto _ : state) {
        page = page % pages + 1;
        table->moveToPage(static_cast<uint16_t>(page), table->viewSize(), 0);
        list->initTableViewData();
        table->reload();
        stage.app.step();
        const engine::Vec2 at = table->contentOffset();
        table->setContentOffset({at.x + 30, at.y});
        stage.app.step();
        table->setContentOffset(at);
        stage.app.step();
    }
    bag->removeFromParent();
    stage.app.step();
}
BENCHMARK(BagPaging)->Arg(10)->Arg(100)->Arg(1000)->Iterations(500)->Unit(benchmark::kMicrosecond);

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
