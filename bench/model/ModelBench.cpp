// ratio: a push and its badges, 100 times the items (n log n) = BM_PushAndBadges/10000 / BM_PushAndBadges/100 <= 260
#include <filesystem>

#include <benchmark/benchmark.h>

#include "data/model/Player.h"
#include "data/tables/Database.h"
#include "engine/files/FileUtils.h"
#include "engine/script/LuaHost.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"

namespace {

namespace fs = std::filesystem;

/// The game's start-up as far as the model needs it: the sample pack's files, database, scripts and configuration.
void startGame() {
    // The library calls a benchmark function several times, for each argument and while it settles
    // the iteration count, so this flag keeps the process-wide set-up to one run.
    static bool started = false;
    if (started) return;
    started = true;
    // The pack is found from the running binary, not the working directory: /b/bin/bench gives
    // /b/pack.
    const fs::path pack = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
    engine::fileUtils().setResourceRoot(pack.string());
    engine::fileUtils().setSearchPaths({"resources-iphonehd"});
    const fs::path database = fs::temp_directory_path() / "yav-bench-model.data";
    fs::remove(database);
    tables::installDatabase(pack / GameConfig::sharedGameConfig().getDbName(), database);
    tables::SDb::configure(database, buildSettings().databaseKey);
    engine::luaHost().runFile("script/src/main.lua");
    // Every static row reads as an empty JSON object here, so no row source is needed; this is set
    // before load() runs.
    GameConfig::sharedGameConfig().setStaticRows(
        {[](const std::string&) { return Json::Value(Json::objectValue); }, [] {}});
    GameConfig::sharedGameConfig().load();
}

/// n items and n prop stacks that no badge picks, so that every walk goes through all of them.
void fill(Player& player, uint32_t n) {
    SCmd110 role;
    role.playerId = 1;
    role.roleLevel = 30;
    engine::post(SCmd110::kNotification, role);
    SCmd390 funcs;
    funcs.funIds = {81, 82, 83};
    engine::post(SCmd390::kNotification, funcs);
    const uint16_t itemIds[] = {101, 102, 103};
    const uint32_t propIds[] = {1200, 1300, 2001, 2002, 3001};
    SCmd170 items;
    SCmd260 props;
    // Ids run from 1 to n without gaps, which the timed loop relies on. At i = 7 the item is
    // number 8 of kind 102, and the stack is number 8 of kind 2001.
    for (uint32_t i = 0; i < n; ++i) {
        playerItem item;
        item.playerItemId = i + 1;
        item.itemId = itemIds[i % 3];
        item.strengthenLevel = 40;
        item.starLevel = 5;
        item.boreTypes = {1};
        item.diamondIds = {7};
        items.playerItemRow.push_back(item);
        props.playerPropRow.push_back({i + 1, propIds[i % 5], 3});
    }
    engine::post(SCmd170::kNotification, items);
    engine::post(SCmd260::kNotification, props);
    player.initPlayerNotifyData();
}

void BM_PushAndBadges(benchmark::State& state) {
    startGame();
    Player& player = *Player::sharedPlayer();
    // The player is shared by all runs, so what an earlier size left is cleared before filling.
    player.resetPlayer();
    const auto n = static_cast<uint32_t>(state.range(0));
    fill(player, n);
    uint32_t round = 0;
    for (auto _ : state) {
        SCmd260 push;
        // The push names a stack id that fill() already used, so the ids stay within 1 to n
        // however long the loop runs. With n = 100, round 250 sends stack 51 with a count of 6;
        // the count stays between 1 and 7, never zero.
        push.playerPropRow = {{round % n + 1, 1300, round % 7 + 1}};
        engine::post(SCmd260::kNotification, push);
        player.initPlayerNotifyData();
        ++round;
    }
    state.SetComplexityN(n);
}
// From 100 to 10000 items, n log n predicts 100 * 2 = 200 times the cost, so a limit of 260 leaves
// some room for noise.
BENCHMARK(BM_PushAndBadges)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oNLogN);

}  // namespace
