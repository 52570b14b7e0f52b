// What a stand-in handler sent back, frame by frame, and the two questions the flow tests ask of it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "net/protocol/Wire.h"

namespace devserver {

using Frames = std::vector<std::pair<int16_t, std::string>>;
using Numbers = std::vector<int16_t>;

/// The first message `T` among the frames; a failure and an empty message when there is none.
template <class T>
T only(const Frames& frames) {
    for (const auto& frame : frames) {
        if (frame.first == -T::kNumber) return wire::unpack<T>(frame.second);
    }
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

/// The frames' numbers in the order they were sent.
inline Numbers numbers(const Frames& frames) {
    Numbers out;
    for (const auto& frame : frames) out.push_back(frame.first);
    return out;
}

}  // namespace devserver
