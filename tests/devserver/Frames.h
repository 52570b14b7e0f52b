// The frames a raw client reads back, and the helpers that pick them apart.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "net/protocol/Wire.h"

namespace test {

using Frames = std::vector<std::pair<int16_t, std::string>>;
using Numbers = std::vector<int16_t>;

/// The first message `T` among the frames, decoded; a failure when there is none.
template <class T>
T only(const Frames& frames) {
    for (const auto& frame : frames) {
        if (frame.first == -T::kNumber) return wire::unpack<T>(frame.second);
    }
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

/// The frames' numbers, in order.
inline Numbers numbers(const Frames& frames) {
    Numbers out;
    for (const auto& frame : frames) out.push_back(frame.first);
    return out;
}

/// A request filled in by `fill`.
template <class R>
R with(std::function<void(R&)> fill) {
    R request;
    fill(request);
    return request;
}

}  // namespace test
