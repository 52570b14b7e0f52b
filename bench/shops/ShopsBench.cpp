// What the shops, the bag and the rob screens cost: paging and scrolling the bag must not grow with the props held,
// each screen must be on stage within one frame, and opening and closing each again and again must leave nothing
// behind.
//
// ratio: paging and scrolling a bag of 1000 props against one of 10 = BagPaging:props1000 / BagPaging:props10 <= 1.2
// ratio: the same against a bag of 100 = BagPaging:props1000 / BagPaging:props100 <= 1.2
// ratio: the slowest shop screen built and shown against a frame = ShopScreens:slowest / ShopScreens:frame <= 1
// ratio: nodes left after 200 openings and closings of each = ShopScreens:nodesLeft / ShopScreens:rounds <= 0
// ratio: observers left after them = ShopScreens:observersLeft / ShopScreens:rounds <= 0
// ratio: timers left after them = ShopScreens:timersLeft / ShopScreens:rounds <= 0
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Interleaved.h"
#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "services/config/GameConfig.h"
#include "views/components/BaseScene.h"
#include "views/package/PackageLayer.h"

namespace {

constexpr uint32_t kPlayer = 10001;
constexpr int kRounds = 200;
/// Frames for a page dragged a little to glide back to its place.
constexpr int kGlideFrames = 4;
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

/// One unit of what a player does in the bag, the same whatever it holds: a tap on a page's dot turns to one of the
/// pages after the first (a bag of one page stays on it), what shows is refilled as a prop used or sold there does,
/// a dot turns back to the first page, and a finger drags it a little towards the side where no page lies and lets it
/// glide back. So every bag shows one page at a time, and only what grows with the props held tells them apart.
void useTheBag(bench::Stage& stage, PackageTableViewDelegate& list, int unit) {
    CallbackList& table = *list.getTableView();
    const int pages = std::max(1, package::pageCount(list.stacks().size()));
    table.moveToPage(static_cast<uint16_t>(std::min(pages, 2 + unit % 4)), table.viewSize(), 0);
    stage.app.step();
    list.initTableViewData();
    table.reload();
    stage.app.step();
    table.moveToPage(1, table.viewSize(), 0);
    stage.app.step();
    const engine::Vec2 middle{engine::winSize().width * 0.5f, engine::winSize().height * 0.5f};
    stage.app.drag(middle, middle + engine::Vec2(30, 0), 3);
    stage.app.step(kGlideFrames);
}

/// A bag of 1000, one of 100 and one of 10 props, used in turns: whatever grows with the props held shows in the
/// ratios, since all three do the same and draw one page at a time.
void BagPaging(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    engine::Ref<PackageLayer> bag;
    int unit = 0;
    std::vector<bench::Side> sides;
    for (const int props : {1000, 100, 10}) {
        sides.push_back({.name = "props" + std::to_string(props),
                         .enter =
                             [&stage, &scene, &bag, props] {
                                 holding(props);
                                 bag = PackageLayer::createSelf(scene, true);
                                 stage.app.step(2);
                             },
                         .act = [&stage, &bag, &unit] { useTheBag(stage, *bag->list(), unit++); },
                         .leave =
                             [&stage, &bag] {
                                 bag->removeFromParent();
                                 bag = nullptr;
                                 stage.app.step();
                             }});
    }
    // The dots must turn the pages of a bag that has them, and the drag must bring its first page back.
    sides.front().enter();
    useTheBag(stage, *bag->list(), 0);
    const bool back =
        bag->list()->getTableView()->getPageIndex() == 1 && bag->list()->getTableView()->contentOffset().x == 0;
    sides.front().leave();
    if (!back) return state.SkipWithError("the bag did not come back to its first page");
    bench::interleave(state, sides, {.rounds = 30, .batch = 4});
}
BENCHMARK(BagPaging)->Iterations(1)->Unit(benchmark::kMillisecond);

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
