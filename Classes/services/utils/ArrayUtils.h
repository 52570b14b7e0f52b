// Small tests over plain lists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class ArrayUtils {
public:
    /// Whether `value` occurs in `list`; never in an empty one.
    static bool inArray(uint32_t value, const std::vector<uint32_t>& list) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
};
