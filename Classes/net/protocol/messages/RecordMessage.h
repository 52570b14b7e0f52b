// A message whose fields are exactly those of a record, as the model keeps it.
#pragma once

#include <cstdint>

#include "net/protocol/Command.h"

/// The record's fields follow the number on the wire, one by one, not as one nested array.
template <int16_t N, class Record>
struct RecordMessage : Message<N>, Record {
    using Record::wireFields;
};
