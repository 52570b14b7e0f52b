/*
 * Runs the SQLite queries behind the table templates and turns rows, keys and faults into values
 * and messages. A query holds the table lock until its last row, while the row callback reads
 * columns by position through the small readers below. A database exception or a too narrow table
 * ends as a complaint and a false result; a missing row goes to the handler or the alert box.
 */
#include "data/tables/Table.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <json/reader.h>

#include "engine/alert/Alert.h"
#include "engine/base/Log.h"

namespace tables {
namespace {

MissingRowHandler& missingRowHandler() {
    static MissingRowHandler handler;
    return handler;
}

/// A fault is told once per table and kind, so that a missing table is one complaint however often it is asked.
void complainOnce(std::string_view table, const std::string& fault) {
    static std::set<std::string> told;
    std::string line = fmt::format("table {}: {}", table, fault);
    if (told.insert(line).second) engine::complain("{}", line);
}

}  // namespace

void setMissingRowHandler(MissingRowHandler handler) {
    std::lock_guard hold(tableLock());
    missingRowHandler() = std::move(handler);
}

void reportMissingRow(const std::string& text) {
    MissingRowHandler handler;
    {
        // Copied so that a handler set meanwhile can't replace the one being called. This hold
        // ends before the call, but Table::lookup reports while keeping its own, so the handler
        // then runs under the table lock.
        std::lock_guard hold(tableLock());
        handler = missingRowHandler();
    }
    if (handler) return handler("base config", text);
    // The engine's own box, which any thread may ask for; the log keeps the fault of the data as well.
    engine::complain("base config: {}", text);
    engine::alert(text, "base config");
}

std::string whereKey(std::string_view column, int64_t key) {
    // The cast matches how keys are read back: a uint32_t key of 4294967295 prints as -1, and
    // readKey turns a stored -1 into 4294967295 again.
    return fmt::format(" WHERE {}={}", column, static_cast<int32_t>(key));
}

std::string missText(std::string_view text, int64_t key) {
    return fmt::format("{}{}", text, static_cast<int32_t>(key));
}

std::string snakeCase(std::string_view field) {
    std::string name;
    for (const char c : field) {
        if (c >= 'A' && c <= 'Z') {
            // Each capital but a leading one gets an underscore, so "allianceId" gives
            // "alliance_id" and "vipHP" gives "vip_h_p".
            if (!name.empty()) name += '_';
            name += char(c - 'A' + 'a');
        } else {
            name += c;
        }
    }
    return name;
}

namespace detail {

bool selectRows(std::string_view table, std::string_view where, std::string_view order, int columnCount,
                const std::function<void(SQLite::Statement&)>& onRow, const std::string* bound) {
    // Table::select already holds this lock when it gets here, so the same thread must be able to
    // take it again.
    std::lock_guard hold(tableLock());
    try {
        SQLite::Statement query(SDb::sharedDbHandle(), fmt::format("SELECT * FROM {}{}{}", table, where, order));
        if (bound) query.bind(1, *bound);
        // Fields are read by position, so a narrower table is refused before its first row; extra
        // columns pass.
        if (query.getColumnCount() < columnCount) {
            complainOnce(table, fmt::format("has {} columns, its record {}", query.getColumnCount(), columnCount));
            return false;
        }
        while (query.executeStep()) onRow(query);
        return true;
    } catch (const std::exception& fault) {
        complainOnce(table, fault.what());
        return false;
    }
}

int64_t readInteger(SQLite::Statement& row, int position) {
    return row.getColumn(position).getInt();
}

double readReal(SQLite::Statement& row, int position) {
    return row.getColumn(position).getDouble();
}

std::string readText(SQLite::Statement& row, int position) {
    return row.getColumn(position).getString();
}

Json::Value readJson(SQLite::Statement& row, int position, std::string_view table) {
    return parseJsonColumn(readText(row, position), table, row.getColumnName(position));
}

Json::Value parseJsonColumn(std::string_view text, std::string_view table, std::string_view column) {
    Json::Value value;
    // The parser would take empty text for a fault and cause a complaint.
    if (text.empty()) return value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string fault;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &fault))
        complainOnce(table, fmt::format("column {} is not JSON: {}", column, fault));
    return value;
}

}  // namespace detail
}  // namespace tables
