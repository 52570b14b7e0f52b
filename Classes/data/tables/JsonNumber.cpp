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

}  // namespace tables
