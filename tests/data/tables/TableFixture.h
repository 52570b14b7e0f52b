// Databases made for one test, read by the tables as the game reads the shipped one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <SQLiteCpp/Database.h>

#include "data/tables/Database.h"
#include "data/tables/Schema.h"
#include "tests/support/Support.h"

extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace test {

inline constexpr const char* kTableKey = "9586";

/// A keyed database in the scratch folder, made from `sql`, which the tables then read.
inline std::filesystem::path useDatabase(const std::string& sql) {
    const std::filesystem::path path = scratchDir() / "fixture.data";
    {
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_key(db.getHandle(), kTableKey, 4);
        db.exec(sql);
    }
    tables::SDb::configure(path, kTableKey);
    return path;
}

/// "CREATE TABLE <table> (<its columns>);", from the schema the records declare.
inline std::string createTable(std::string_view table) {
    std::string columns;
    for (const auto& known : tables::schema())
        if (known.name == table)
            for (const auto& column : known.columns) columns += (columns.empty() ? "" : ", ") + column.name;
    return fmt::format("CREATE TABLE {} ({});", table, columns);
}

}  // namespace test
