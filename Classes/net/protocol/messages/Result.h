// The shape of most replies: a result code and a text to show.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Command.h"

template <int16_t N>
struct Result : Message<N> {
    int8_t code{};
    std::string msg;
    WIRE_FIELDS(code, msg)
};
