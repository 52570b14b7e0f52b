// A prize the player has received.
#pragma once

#include <cstdint>

#include "net/protocol/Command.h"
#include "net/protocol/records/Prize.h"

/// A prize to be shown; `type` 1 shows nothing, 9 and 10 a message box, any other value the prize animation.
struct SCmd600 : Message<600> {
    prizeInfo prizeRow;
    uint8_t type{};
    WIRE_FIELDS(prizeRow, type)
};
