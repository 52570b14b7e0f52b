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

/// The member `name` of a JSON column that holds an object; null where the column holds no object (an empty column
/// reads "[]") or lacks the member.
const Json::Value& jsonMember(const Json::Value& column, const char* name);

/// A whole member of an object column (`jsonMember`): 0 where it is missing, no number or past 64 bits, a fraction
/// cut to its whole part.
int64_t jsonWholeMember(const Json::Value& column, const char* name);

}  // namespace tables
