// Beauty works.
#pragma once

#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Work.h"

/// The beauty works in progress (request 490).
struct SCmd490 : Message<490> {
    std::vector<playerWork> playerWorkRow;
    WIRE_FIELDS(playerWorkRow)
};

struct SCmd491 : Result<491> {};  ///< starting a work
struct SCmd492 : Result<492> {};  ///< collecting a finished work
struct SCmd493 : Result<493> {};  ///< cancelling a work
