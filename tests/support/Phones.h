// The phone sizes that tests of a screen's layout run at, as parameters of a test suite.
#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace test {

/// A window's width and height in points.
using Phone = std::pair<int, int>;

/// The smallest phone, a tablet and the tallest phone: the sizes the screens' pictures are looked at.
inline auto threePhones() {
    return testing::Values(Phone{320, 480}, Phone{768, 1024}, Phone{720, 1600});
}

/// Names a case by its phone, "320x480".
inline std::string phoneName(const testing::TestParamInfo<Phone>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

}  // namespace test
