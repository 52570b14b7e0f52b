// Unlocked game functions.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/Command.h"

/// The ids of the unlocked functions; a list of exactly one id is a function opened just now.
struct SCmd390 : Message<390> {
    std::vector<uint16_t> funIds;
    WIRE_FIELDS(funIds)
};
