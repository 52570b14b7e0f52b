/*
 * Converts a Value to the type the caller asks for and walks into arrays and dictionaries. Each
 * accessor probes the variant for the kinds it can convert and otherwise falls back to an empty
 * result. The container accessors return references, to the value's own contents or to the shared
 * constants below, so a chain of lookups runs through missing steps without a check.
 */
#include "engine/files/Value.h"

#include <charconv>
#include <cstdlib>

#include <fmt/core.h>

namespace engine {
namespace {

// These live as long as the program because callers receive references to them; a local would
// dangle.
const Value kNull;
const Value::Array kNoArray;
const Value::Dictionary kNoDictionary;

}  // namespace

bool Value::asBool() const {
    if (const auto* flag = std::get_if<bool>(&mData)) return *flag;
    // "YES" and "7" are true, "no" is false because it reads as 0.
    if (const auto* text = std::get_if<std::string>(&mData)) return *text == "true" || *text == "YES" || asInt() != 0;
    return asReal() != 0;
}

int64_t Value::asInt() const {
    if (const auto* number = std::get_if<int64_t>(&mData)) return *number;
    // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* real = std::get_if<double>(&mData)) return static_cast<int64_t>(*real);
    if (const auto* flag = std::get_if<bool>(&mData)) return *flag;
    if (const auto* text = std::get_if<std::string>(&mData)) return std::strtoll(text->c_str(), nullptr, 10);
    return 0;
}

double Value::asReal() const {
    if (const auto* real = std::get_if<double>(&mData)) return *real;
    if (const auto* number = std::get_if<int64_t>(&mData)) return static_cast<double>(*number);
    if (const auto* flag = std::get_if<bool>(&mData)) return *flag;
    if (const auto* text = std::get_if<std::string>(&mData)) return std::strtod(text->c_str(), nullptr);
    return 0;
}

std::string Value::asString() const {
    if (const auto* text = std::get_if<std::string>(&mData)) return *text;
    if (const auto* number = std::get_if<int64_t>(&mData)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&mData)) return fmt::format("{}", *real);
    if (const auto* flag = std::get_if<bool>(&mData)) return *flag ? "true" : "false";
    return {};
}

const Value::Array& Value::asArray() const {
    const auto* array = std::get_if<std::shared_ptr<Array>>(&mData);
    return array ? **array : kNoArray;
}

const Value::Dictionary& Value::asDictionary() const {
    const auto* dictionary = std::get_if<std::shared_ptr<Dictionary>>(&mData);
    return dictionary ? **dictionary : kNoDictionary;
}

const Value& Value::operator[](std::string_view key) const {
    const auto& members = asDictionary();
    // The map's transparent comparison finds a string_view without building a string.
    const auto found = members.find(key);
    return found == members.end() ? kNull : found->second;
}

const Value& Value::operator[](size_t index) const {
    const auto& elements = asArray();
    return index < elements.size() ? elements[index] : kNull;
}

size_t Value::size() const {
    return isArray() ? asArray().size() : asDictionary().size();
}

bool Value::operator==(const Value& other) const {
    // Kinds must match before contents are compared, so the integer 1 differs from the real 1.0.
    if (mData.index() != other.mData.index()) return false;
    // Comparing the variants would compare the shared pointers, and two equal arrays held apart
    // would differ.
    if (isArray()) return asArray() == other.asArray();
    if (isDictionary()) return asDictionary() == other.asDictionary();
    return mData == other.mData;
}

}  // namespace engine
