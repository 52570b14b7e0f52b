#include "data/tables/JsonNumber.h"

#include <limits>
#include <mutex>
#include <set>
#include <string>

#include "data/tables/Database.h"
#include "engine/base/Log.h"

namespace tables {

uint32_t jsonUInt(const Json::Value& value, std::string_view where) {
    if (!value.isNumeric()) return 0;
    if (value.isUInt()) return value.asUInt();
    const double number = value.asDouble();
    constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
    if (number >= 0 && number <= kLargest) return static_cast<uint32_t>(number);
    // Told once for each place and number, since a list asks again each time it fills a row.
    static std::set<std::string> told;
    std::string line = fmt::format("table {}: {} is no id or amount (0 to {})", where, number, kLargest);
    std::lock_guard hold(tableLock());
    if (told.insert(line).second) engine::complain("{}", line);
    return 0;
}

const Json::Value& jsonMember(const Json::Value& column, const char* name) {
    return column.isObject() ? column[name] : Json::Value::nullSingleton();
}

int64_t jsonWholeMember(const Json::Value& column, const char* name) {
    const Json::Value& value = jsonMember(column, name);
    if (!value.isNumeric()) return 0;
    if (value.isInt64()) return value.asInt64();
    // 2^63 is a double exactly, so the bounds hold every number whose whole part fits.
    constexpr double kBound = 9223372036854775808.0;
    const double number = value.asDouble();
    return number > -kBound && number < kBound ? static_cast<int64_t>(number) : 0;
}

}  // namespace tables
