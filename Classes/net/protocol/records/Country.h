// The countries' buildings.
#pragma once

#include <cstdint>

#include "net/protocol/Wire.h"

/// The building of one country; the model keys it by `countryId`.
struct countryBuild {
    uint8_t countryId{};
    uint8_t buildLevel{};
    uint32_t buildExp{};  ///< donations towards the next level
    WIRE_FIELDS(countryId, buildLevel, buildExp)
};
