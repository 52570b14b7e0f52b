// Bytes written by hand, and their hex for readable failures.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace wire::test {

inline std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values) text.push_back(static_cast<char>(value));
    return text;
}

inline std::string hex(std::string_view text) {
    std::string out;
    for (const unsigned char byte : text) out += fmt::format("{:02x} ", byte);
    return out;
}

}  // namespace wire::test
