// What the code that serves both a request (an `Exchange`) and the clock (a `Tick`) reads of either.
#pragma once

#include <cstdint>
#include <type_traits>

#include "devserver/Handlers.h"

namespace devserver {

/// The server's time, as a request or a timed event sees it.
template <class Audience>
int64_t nowOf(Audience& audience) {
    if constexpr (std::is_same_v<Audience, Exchange>) {
        return audience.clock().now();
    } else {
        return audience.now();
    }
}

}  // namespace devserver
