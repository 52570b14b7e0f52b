// The one connection to the static-data database, and its installation into the writable directory.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace SQLite {
class Database;
}

namespace tables {

/// Every table operation runs under this one lock, so that the connection opens once and no cache is read while
/// another thread fills it. Records stay where they are, so references outlive the lock.
std::recursive_mutex& tableLock();

/// The static-data database. Opened read-write on the first query and keyed right after; never closed while the
/// game runs. Until start-up configures it, the file is the configuration's database name (`GameConfig::getDbName`)
/// in the working folder and the key is the one of the settings of the build (`BuildSettings::databaseKey`).
class SDb {
public:
    SDb();
    virtual ~SDb();
    /// Runs once the object is made; there is nothing to set up.
    virtual bool init() { return true; }

    /// Where the file is and the key it is encrypted with. Takes effect at the next open; start-up sets it before
    /// any table is used.
    static void configure(std::filesystem::path path, std::string key);

    /// The open connection, opened on first use. Throws `SQLite::Exception` when the file can't be opened.
    static SQLite::Database& sharedDbHandle();
    static SDb& sharedSDb();
    /// Closes the connection; the next query opens it again.
    static void purge();

private:
    std::filesystem::path mPath;
    std::string mKey;
    std::unique_ptr<SQLite::Database> mDb;
};

/// Copies the packaged database to `target` unless a non-empty copy is already there. The copy is written under a
/// temporary name and renamed, so an interrupted copy never passes for a whole one. Returns false, with a complaint,
/// when the packaged file can't be copied.
bool installDatabase(const std::filesystem::path& packaged, const std::filesystem::path& target);

}  // namespace tables
