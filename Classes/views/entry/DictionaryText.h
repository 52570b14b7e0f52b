#pragma once

#include <string>

#include "engine/files/Value.h"

/// The text of `key` in a platform or passport dictionary; empty when it has none.
inline std::string dictionaryText(const engine::Value::Dictionary& dictionary, const std::string& key) {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second.asString();
}
