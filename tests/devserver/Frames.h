// The frames a raw client reads back, and the helpers that pick them apart.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/Handlers.h"
#include "engine/base/Payload.h"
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

/// What the stand-in's handler of request `R` sends back for `account`, in order; a failure when none answers it.
template <class R>
Frames answer(const devserver::Handlers& handlers, devserver::World& world, devserver::ServerClock& clock,
              devserver::Account& account, const R& request) {
    Frames frames;
    devserver::Exchange exchange(world, clock, &account, [&frames](int16_t number, std::string body) {
        frames.emplace_back(number, std::move(body));
    });
    const devserver::Handler* handler = handlers.find(R::kNumber);
    if (!handler) ADD_FAILURE() << "no handler of " << R::kNumber;
    if (handler) (*handler)(exchange, engine::Payload(request));
    return frames;
}

}  // namespace test
