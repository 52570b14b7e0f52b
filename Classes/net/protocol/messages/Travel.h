// The travel dice board.
#pragma once

#include <cstdint>

#include "net/protocol/messages/RecordMessage.h"
#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Travel.h"

/// The state of the travel board and its travel mission.
struct SCmd470 : RecordMessage<470, playerYouli> {};

struct SCmd471 : Result<471> {};  ///< a travel step
struct SCmd472 : Result<472> {};  ///< cancelling the travel mission
struct SCmd473 : Result<473> {};  ///< claiming the travel mission's prize
