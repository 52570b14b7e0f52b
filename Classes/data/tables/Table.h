// The mechanism that every static table follows: a process-wide cache per table that loads rows on demand, keyed by
// the table's key column, and hands out references to records that never move.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/tables/Columns.h"
#include "data/tables/Database.h"
#include "engine/base/Shared.h"

namespace SQLite {
class Statement;
}

namespace tables {

/// Shows a row that the game asked for and the database lacks: the engine's message box titled "base config" (and a
/// complaint in the log), unless a handler is set, which then takes the title and text instead.
using MissingRowHandler = std::function<void(const std::string& title, const std::string& text)>;
void setMissingRowHandler(MissingRowHandler handler);
void reportMissingRow(const std::string& text);

namespace detail {

/// Runs "SELECT * FROM <table><where><order>" and hands each row to `onRow`. A database fault ends the load: the
/// rows handed over so far stay, and the fault is one complaint per table and kind. Returns false after a fault.
/// `bound`, when given, is bound to the one parameter of the where text.
bool selectRows(std::string_view table, std::string_view where, std::string_view order, int columnCount,
                const std::function<void(SQLite::Statement&)>& onRow, const std::string* bound = nullptr);

int64_t readInteger(SQLite::Statement& row, int position);
double readReal(SQLite::Statement& row, int position);
std::string readText(SQLite::Statement& row, int position);
/// Parses a JSON column. An empty text is null; a text that isn't JSON keeps what parsed and is one complaint.
Json::Value readJson(SQLite::Statement& row, int position, std::string_view table);
/// The same for a column's text.
Json::Value parseJsonColumn(std::string_view text, std::string_view table, std::string_view column);

template <class T>
void readField(SQLite::Statement& row, int& position, T& field, std::string_view table) {
    if constexpr (std::is_integral_v<T>)
        field = static_cast<T>(static_cast<int32_t>(readInteger(row, position++)));
    else if constexpr (std::is_floating_point_v<T>)
        field = static_cast<T>(readReal(row, position++));
    else if constexpr (std::is_same_v<T, std::string>)
        field = readText(row, position++);
    else if constexpr (std::is_same_v<T, Json::Value>)
        field = readJson(row, position++, table);
    else
        for (auto& element : field) readField(row, position, element, table);
}

}  // namespace detail

template <class Record>
constexpr auto kColumns = columnsOf(static_cast<const Record*>(nullptr));

/// Reads one row into a fresh record, in column order.
template <class Record>
Record readRecord(SQLite::Statement& row) {
    Record record;
    int position = 0;
    std::apply(
        [&](const auto&... column) {
            (detail::readField(row, position, record.*column.member, kColumns<Record>.table), ...);
        },
        kColumns<Record>.columns);
    return record;
}

/// Whether every column that the record names apart is one of its fields.
template <class Record>
constexpr bool namedColumnsExist() {
    for (const NamedColumn& named : columnNamesOf(static_cast<const Record*>(nullptr)))
        if (!std::apply([&](const auto&... column) { return ((column.field == named.field) || ...); },
                        kColumns<Record>.columns))
            return false;
    return true;
}

/// The schema of a record's table, for the build that makes the database.
template <class Record>
std::vector<ColumnInfo> schemaOf() {
    static_assert(namedColumnsExist<Record>(), "a named column is none of the record's fields");
    std::vector<ColumnInfo> list;
    int position = 0;
    auto add = [&]<class R, class T>(const Column<R, T>& column) {
        for (int n = 0; n < FieldSpan<T>::value; ++n) {
            std::string name = position == kColumns<Record>.keyPosition
                                   ? std::string(kColumns<Record>.keyColumn)
                                   : columnName(columnNamesOf(static_cast<const Record*>(nullptr)), column.field);
            if (FieldSpan<T>::value > 1) name += "_" + std::to_string(n);
            list.push_back({name, position++, kindOf<T>(), widthOf<T>()});
        }
    };
    std::apply([&](const auto&... column) { (add(column), ...); }, kColumns<Record>.columns);
    return list;
}

/// The key of a row as the cache holds it: the key column read again, narrowed to the cache's key type.
template <class Key>
Key readKey(SQLite::Statement& row, int position) {
    if constexpr (std::is_same_v<Key, std::string>)
        return detail::readText(row, position);
    else
        return static_cast<Key>(detail::readInteger(row, position));
}

/// Runs a select over the record's table and hands each record, with its key, to `store`. Returns false after a fault.
template <class Record, class Key, class Store>
bool loadRows(std::string_view where, std::string_view order, Store&& store) {
    return detail::selectRows(kColumns<Record>.table, where, order, kColumns<Record>.kCount,
                              [&](SQLite::Statement& row) {
                                  Record record = readRecord<Record>(row);
                                  store(readKey<Key>(row, kColumns<Record>.keyPosition), std::move(record));
                              });
}

/// " WHERE <key column>=<key>", the key printed as the database's signed 32-bit integer.
std::string whereKey(std::string_view column, int64_t key);

/// A miss text and the key as the database prints it.
std::string missText(std::string_view text, int64_t key);

/// How a lookup meets a key that the table lacks.
enum class Miss { Report, Silent };

/// The common table: an ordered cache from key to record. `Self` names the table's class, which is the process-wide
/// object; a derived class may widen `store` (derived indexes) or `order` (a fixed ordering of every query).
template <class Self, class R, class K = uint32_t>
class Table {
public:
    using Record = R;
    using Key = K;
    using Map = std::map<Key, Record>;

    /// The process-wide table. Made under the table lock, so that no thread sees it before its preload is done; a table
    /// read whole is handed out without the lock.
    static Self& instance() {
        if (Self* ready = engine::sharedIfCreated<Self>(); ready && ready->loadedWhole()) return *ready;
        std::lock_guard hold(tableLock());
        return engine::shared<Self>();
    }

    /// The cache, without a query.
    const Map& cache() const { return mMap; }
    /// Whether the database holds a row under `key`, loading it on a miss, and never reporting one: for the rules that
    /// probe a row that may not exist before they look it up. A later lookup of an absent key still reports it.
    bool hasRow(const Key& key) {
        std::lock_guard hold(tableLock());
        if (mMap.contains(key)) return true;
        if (loadedWhole() || mAbsent.contains(key)) return false;
        if constexpr (std::is_integral_v<Key>) {
            select(whereKey(kColumns<Record>.keyColumn, static_cast<int64_t>(key)));
        } else {
            select("");
        }
        if (mMap.contains(key)) return true;
        mAbsent.insert(key);
        return false;
    }
    /// Whether the whole table has been read without a fault since the object was made. From then on the cache never
    /// changes: a query could only bring rows it holds, so none runs, and a cached row can be read without the lock.
    bool loadedWhole() const { return mLoadedWhole.load(std::memory_order_acquire); }

protected:
    /// Adds every row of the query that isn't cached yet (the first row of a key wins) and returns the cache.
    const Map& select(std::string_view where) {
        std::lock_guard hold(tableLock());
        if (loadedWhole()) return mMap;
        Self& self = static_cast<Self&>(*this);
        bool whole = loadRows<Record, Key>(
            where, self.order(), [&](Key key, Record&& record) { self.store(std::move(key), std::move(record)); });
        if (where.empty() && whole) mLoadedWhole.store(true, std::memory_order_release);
        return mMap;
    }

    const Map& selectAll() { return select(""); }

    /// Puts a copy of `map` in place of the cache. The table then counts as not read whole, so that the next whole
    /// read adds the rows the copy lacks; references to the records it replaced no longer hold.
    void replaceCache(const Map& map) {
        std::lock_guard hold(tableLock());
        mLoadedWhole.store(false, std::memory_order_release);
        mMap = map;
    }

    /// The cached record of `key`, loading its row on a miss. A key that stays missing is reported once and reads as
    /// the default record from then on, kept apart from the cache so that it never passes for a row.
    const Record& lookup(const Key& key, std::string_view where, std::string_view missText, Miss miss) {
        std::lock_guard hold(tableLock());
        if (const Record* found = find(key)) return *found;
        select(where);
        if (auto found = mMap.find(key); found != mMap.end()) return found->second;
        if (miss == Miss::Report) reportMissingRow(std::string(missText));
        return mMissed[key];
    }

    /// The record of a key asked for before, or null; costs no allocation, and no lock once the table is whole.
    const Record* cached(const Key& key) const {
        if (loadedWhole())
            if (auto found = mMap.find(key); found != mMap.end()) return &found->second;
        std::lock_guard hold(tableLock());
        return find(key);
    }

    const Record* find(const Key& key) const {
        if (auto found = mMap.find(key); found != mMap.end()) return &found->second;
        if (auto missed = mMissed.find(key); missed != mMissed.end()) return &missed->second;
        return nullptr;
    }

    // The defaults that a table may widen.
    std::string_view order() const { return ""; }
    void store(Key key, Record&& record) { mMap.try_emplace(std::move(key), std::move(record)); }

    Map mMap;
    /// Keys asked for and absent from the database, with the record they read as.
    Map mMissed;
    /// Keys that `hasRow` found absent, so that a second probe runs no query.
    std::set<Key> mAbsent;
    std::atomic<bool> mLoadedWhole = false;
};

/// Runs a select over `Row`'s table and hands each record to `onRow`, for the tables with grouped caches. Returns false
/// after a fault.
template <class Row, class OnRow>
bool loadEach(std::string_view where, OnRow&& onRow) {
    return detail::selectRows(kColumns<Row>.table, where, "", kColumns<Row>.kCount,
                              [&](SQLite::Statement& row) { onRow(readRecord<Row>(row)); });
}

/// The grouped table: rows grouped by one field and keyed within their group by another, a later row replacing what
/// its group and key held. `Self` names the table's class, which is the process-wide object.
template <class Self, class Row, class GroupKey, auto GroupField, class RowKey, auto RowField>
class GroupedTable {
public:
    using Record = Row;
    using Inner = std::map<RowKey, Row>;
    using Map = std::map<GroupKey, Inner>;

    static Self& instance() {
        std::lock_guard hold(tableLock());
        return engine::shared<Self>();
    }

    /// The cache, without a query.
    const Map& cache() const { return mMap; }
    /// Whether the database holds any row of the group, never reporting a miss: the table is read whole once for it.
    bool hasGroup(const GroupKey& key) {
        std::lock_guard hold(tableLock());
        if (mMap.contains(key)) return true;
        if (!mReadWhole) {
            selectAll();
            mReadWhole = true;
        }
        return mMap.contains(key);
    }

protected:
    const Map& select(std::string_view where) {
        std::lock_guard hold(tableLock());
        loadEach<Row>(where, [&](Row&& row) {
            const auto group = GroupKey(row.*GroupField);
            const auto key = RowKey(row.*RowField);
            mMap[group].insert_or_assign(key, std::move(row));
        });
        return mMap;
    }

    const Map& selectAll() { return select(""); }

    /// Puts a copy of `map` in place of the cache; a later probe of a group reads the table whole again.
    void replaceCache(const Map& map) {
        std::lock_guard hold(tableLock());
        mMap = map;
        mReadWhole = false;
    }

    /// The group of `key`, loading the rows whose `column` holds it on a miss. A group that stays missing is reported
    /// once (`missText` followed by the key) and reads as empty from then on, kept apart from the cache.
    const Inner& lookupGroup(GroupKey key, std::string_view column, std::string_view missPrefix, Miss miss) {
        std::lock_guard hold(tableLock());
        if (auto found = mMap.find(key); found != mMap.end()) return found->second;
        if (auto missed = mMissed.find(key); missed != mMissed.end()) return missed->second;
        select(whereKey(column, key));
        if (auto found = mMap.find(key); found != mMap.end()) return found->second;
        if (miss == Miss::Report) reportMissingRow(missText(missPrefix, key));
        return mMissed[key];
    }

    Map mMap;
    Map mMissed;
    bool mReadWhole = false;
};

/// Puts a copy of `value` in place of a table's derived container, under the table lock.
template <class T>
void assign(T& container, const T& value) {
    std::lock_guard hold(tableLock());
    container = value;
}

/// The usual operations of a table, under the names the game uses: `sharedBaseFame`, `_selectBaseFame` (adds the rows
/// of a where text, empty or starting with a blank, and returns the cache), `getBaseFame` (loads the whole table),
/// `getBaseFameMap` (the cache), `setBaseFameMap` (replaces the cache by a copy) and `getBaseFameById`. The
/// class declares them with these two; its source file defines them with the two `_DEFINE` forms below, so that the
/// loaders are compiled once and not in every includer.
#define YAV_TABLE_ACCESS(Class) YAV_TABLE_ACCESS_AS(Class, Class##Map)

/// The same, for a table whose cache getter and setter bear a name of their own: `YAV_TABLE_ACCESS_AS(BaseConfig,
/// BaseConfigKeyMap)` gives `getBaseConfigKeyMap` and `setBaseConfigKeyMap`.
#define YAV_TABLE_ACCESS_AS(Class, CacheName)      \
    static Class& shared##Class();                 \
    const Map& _select##Class(std::string where) { \
        return select(where);                      \
    }                                              \
    const Map& get##Class();                       \
    const Map& get##CacheName() const {            \
        return cache();                            \
    }                                              \
    void set##CacheName(const Map& map) {          \
        replaceCache(map);                         \
    }

/// `get<Class>ById`, whose miss text is the class's `kMissText` followed by the id.
#define YAV_TABLE_LOOKUP(Class, KeyType, miss) \
    static constexpr Miss kMiss = miss;        \
    using LookupKey = KeyType;                 \
    const Record& get##Class##ById(KeyType id);

#define YAV_TABLE_ACCESS_DEFINE(Class)      \
    Class& Class::shared##Class() {         \
        return instance();                  \
    }                                       \
    const Class::Map& Class::get##Class() { \
        return selectAll();                 \
    }

#define YAV_TABLE_LOOKUP_DEFINE(Class)                                                                    \
    const Class::Record& Class::get##Class##ById(LookupKey id) {                                          \
        if (const Record* found = cached(Key(id))) return *found;                                         \
        return lookup(Key(id), whereKey(kColumns<Record>.keyColumn, id), missText(kMissText, id), kMiss); \
    }

}  // namespace tables
