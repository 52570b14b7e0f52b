// Beauty works in progress.
#pragma once

#include <cstdint>

#include "net/protocol/Wire.h"

/// One beauty work; the model keeps it under `workId`, a row of the work table.
struct playerWork {
    uint16_t workId{};
    uint16_t propNum{};   ///< props put in
    uint32_t timeRest{};  ///< seconds until done, as of the message's arrival
    uint32_t workValue{};
    uint32_t startTime{};  ///< the model replaces it with the device time of arrival
    WIRE_FIELDS(workId, propNum, timeRest, workValue, startTime)
};
