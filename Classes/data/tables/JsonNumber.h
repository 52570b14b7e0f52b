// The whole numbers that the tables' JSON columns hold: prop ids, amounts, weights.
#pragma once

#include <cstdint>
#include <string_view>

#include <json/value.h>

namespace tables {

/// A whole number that a JSON column gives (an id, an amount): 0 where there is none or it is no number, a fraction
/// cut to its whole part. One below 0 or past 32 bits is 0 and one complaint naming `where` (the table and column), so
/// that a bad row shows as that row's fault and the rest of the table reads on.
uint32_t jsonUInt(const Json::Value& value, std::string_view where);

}  // namespace tables
