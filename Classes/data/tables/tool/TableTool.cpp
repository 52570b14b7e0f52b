// The static-data tool of the sample pack's build:
//     table_tool schema             prints the schema of every table
//     table_tool file               prints the database's file name and its key, as the client reads them
//     table_tool build FILE KEY     runs the SQL on standard input into a new database FILE, encrypted with KEY
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "data/tables/Database.h"
#include "data/tables/Schema.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "schema" && argc == 2) {
        std::cout << tables::schemaText();
        return 0;
    }
    if (mode == "file" && argc == 2) {
        std::cout << GameConfig::sharedGameConfig().getDbName() << "\t" << buildSettings().databaseKey << "\n";
        return 0;
    }
    if (mode != "build" || argc != 4) {
        std::cerr << "usage: table_tool schema | table_tool file | table_tool build FILE KEY < SQL\n";
        return 2;
    }
    const std::string path = argv[2], key = argv[3];
    const std::string sql{std::istreambuf_iterator<char>(std::cin), {}};
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    int status = sqlite3_open(path.c_str(), &db);
    if (status == SQLITE_OK) status = sqlite3_key(db, key.data(), int(key.size()));
    char* fault = nullptr;
    if (status == SQLITE_OK) status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fault);
    if (status != SQLITE_OK) std::cerr << "table_tool: " << (fault ? fault : sqlite3_errmsg(db)) << "\n";
    sqlite3_free(fault);
    sqlite3_close(db);
    if (status != SQLITE_OK) std::filesystem::remove(path);
    return status == SQLITE_OK ? 0 : 1;
}
