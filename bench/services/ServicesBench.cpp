// The costs that screens pay on every frame: a formula shown in a list, a text looked up for each label. A lookup
// takes a few tens of nanoseconds and waits for nothing, so it is weighed by the time its thread ran: its wall time
// swings by half with the machine's load, as the thread is put off its core, however large the catalogue.
//
// ratio: a formula against a bare protected call of the same function = Formula / BareCall <= 2
// ratio: a repeated text lookup, 10,000 entries against 100 = Lookup/10000:cpu_time / Lookup/100:cpu_time <= 1.5

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "engine/base/Shared.h"
#include "engine/script/LuaHost.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRule = "function maxEnergy(vip) return 100 + 10 * vip end";

void Formula(benchmark::State& state) {
    engine::luaHost().runString(kRule, "bench");
    uint32_t vip = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FormulaUtils::maxEnergy(vip++ & 15));
    engine::destroyShared();
}
BENCHMARK(Formula);

void BareCall(benchmark::State& state) {
    engine::luaHost().runString(kRule, "bench");
    lua_State* lua = engine::luaHost().state();
    uint32_t vip = 0;
    for (auto _ : state) {
        lua_getglobal(lua, "maxEnergy");
        lua_pushnumber(lua, vip++ & 15);
        lua_pcall(lua, 1, 1, 0);
        benchmark::DoNotOptimize(static_cast<int32_t>(lua_tonumber(lua, -1)));
        lua_pop(lua, 1);
    }
    engine::destroyShared();
}
BENCHMARK(BareCall);

/// A catalogue of `entries` texts compiled by msgfmt into a fresh folder, which it returns.
fs::path catalogue(int entries) {
    const fs::path folder = fs::temp_directory_path() / ("yav-bench-" + std::to_string(entries));
    fs::create_directories(folder / "zh_CN");
    {
        std::ofstream po(folder / "Yav.po");
        po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
        for (int i = 0; i < entries; ++i) po << "msgid \"key " << i << "\"\nmsgstr \"文本 " << i << "\"\n";
    }
    const std::string command =
        "msgfmt -o '" + (folder / "zh_CN/Yav.mo").string() + "' '" + (folder / "Yav.po").string() + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return folder;
}

void Lookup(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const fs::path folder = catalogue(entries);
    VuoGettext& texts = VuoGettext::instance();
    texts.setLocale("zh_CN");
    texts.setCatalogueName("Yav");
    texts.setCatalogueLocation(folder.string());
    const std::string key = "key " + std::to_string(entries / 2);
    if (_(key) == key) state.SkipWithError("the catalogue did not load");
    for ([[maybe_unused]] auto round : state) benchmark::DoNotOptimize(_(key));
    engine::destroyShared();
    fs::remove_all(folder);
}
BENCHMARK(Lookup)->Arg(100)->Arg(10000);

}  // namespace
