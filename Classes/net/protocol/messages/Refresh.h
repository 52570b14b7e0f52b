// Pushes that ask the client to send requests again, or carry nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/Command.h"

/// A push that carries nothing but its number.
struct SCmd900 : Message<900> {};

/// Numbers of the requests the client is to send again.
struct SCmd997 : Message<997> {
    std::vector<uint16_t> cmdIdRefresh;
    WIRE_FIELDS(cmdIdRefresh)
};
