#include "data/tables/Database.h"

#include <SQLiteCpp/Database.h>

// The key call of the encryption codec that is linked; its header declares it only for a codec build.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"

namespace fs = std::filesystem;

namespace tables {
std::recursive_mutex& tableLock() {
    static std::recursive_mutex lock;
    return lock;
}

SDb::SDb() : mPath(GameConfig::sharedGameConfig().getDbName()), mKey(buildSettings().databaseKey) {}
SDb::~SDb() = default;

SDb& SDb::sharedSDb() {
    std::lock_guard hold(tableLock());
    return engine::shared<SDb>();
}

void SDb::configure(fs::path path, std::string key) {
    std::lock_guard hold(tableLock());
    SDb& db = sharedSDb();
    db.mPath = std::move(path);
    db.mKey = std::move(key);
    db.mDb.reset();
}

SQLite::Database& SDb::sharedDbHandle() {
    std::lock_guard hold(tableLock());
    SDb& db = sharedSDb();
    if (!db.mDb) {
        // Opened with create, as the game always has: a missing file becomes an empty database, whose every query
        // then fails and is told as a missing table.
        db.mDb = std::make_unique<SQLite::Database>(db.mPath.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        if (sqlite3_key(db.mDb->getHandle(), db.mKey.data(), int(db.mKey.size())) != 0)
            engine::complain("the static-data database {} refuses its key", db.mPath.string());
    }
    return *db.mDb;
}

void SDb::purge() {
    std::lock_guard hold(tableLock());
    if (SDb* db = engine::sharedIfCreated<SDb>()) db->mDb.reset();
}

bool installDatabase(const fs::path& packaged, const fs::path& target) {
    std::error_code error;
    if (fs::is_regular_file(target, error) && fs::file_size(target, error) > 0 && !error) return true;
    const fs::path part = target.string() + ".part";
    fs::create_directories(target.parent_path(), error);
    fs::copy_file(packaged, part, fs::copy_options::overwrite_existing, error);
    if (!error && fs::file_size(part, error) == 0 && !error) error = std::make_error_code(std::errc::io_error);
    if (!error) fs::rename(part, target, error);
    if (error) {
        const std::string fault = error.message();
        fs::remove(part, error);
        engine::complain("cannot install the static-data database from {}: {}", packaged.string(), fault);
        return false;
    }
    return true;
}

}  // namespace tables
