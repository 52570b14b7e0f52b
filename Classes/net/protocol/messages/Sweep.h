// Map sweeps.
#pragma once

#include "net/protocol/messages/Result.h"

struct SCmd371 : Result<371> {};  ///< sweeping a map (request 371)
