// ratio: cached row lookup = BM_CachedLookup / BM_MapFind <= 3
// (That a cached row costs no allocation is shown by the table tests.)
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

#include "data/tables/Tables.h"
#include "services/core/BuildSettings.h"

extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace {

void BM_MapFind(benchmark::State& state) {
    std::map<uint32_t, tables::baseFame> rows;
    for (uint32_t id = 1; id <= 200; ++id) rows[id].fameId = uint8_t(id);
    uint32_t id = 0;
    for (auto _ : state) {
        id = id % 200 + 1;
        benchmark::DoNotOptimize(rows.find(id));
    }
}
BENCHMARK(BM_MapFind);

/// A row of a table read whole, asked for as the screens do: through the shared table.
void BM_CachedLookup(benchmark::State& state) {
    const std::string key = buildSettings().databaseKey;
    const auto path = std::filesystem::temp_directory_path() / "yav-bench-tables.data";
    std::filesystem::remove(path);
    {
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_key(db.getHandle(), key.data(), int(key.size()));
        db.exec("CREATE TABLE base_fame (fame_id INTEGER, text1 TEXT)");
        for (int id = 1; id <= 200; ++id) db.exec(fmt::format("INSERT INTO base_fame VALUES ({}, '名')", id));
    }
    tables::SDb::configure(path, key);
    tables::BaseFame::sharedBaseFame().getBaseFame();
    uint32_t id = 0;
    for (auto _ : state) {
        id = id % 200 + 1;
        benchmark::DoNotOptimize(&tables::BaseFame::sharedBaseFame().getBaseFameById(id));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_CachedLookup);

}  // namespace
