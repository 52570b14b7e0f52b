// What the stand-in's flow tests share: the frames a request brings back, their numbers and the one of a type.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/Handlers.h"
#include "net/protocol/Wire.h"

namespace devserver::flow {

using Frames = std::vector<std::pair<int16_t, std::string>>;
using Numbers = std::vector<int16_t>;

/// The first message of type `T` among the frames.
template <class T>
T only(const Frames& frames) {
    for (const auto& frame : frames) {
        if (frame.first == -T::kNumber) return wire::unpack<T>(frame.second);
    }
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

inline Numbers numbers(const Frames& frames) {
    Numbers out;
    for (const auto& frame : frames) out.push_back(frame.first);
    return out;
}

inline Exchange::Emit collect(Frames& frames) {
    return [&frames](int16_t number, std::string body) { frames.emplace_back(number, std::move(body)); };
}

}  // namespace devserver::flow
