// Fight reports. The server fights every battle itself and sends its whole course; the client plays it back.
#pragma once

#include <string>

#include "net/protocol/Command.h"
#include "net/protocol/messages/RecordMessage.h"
#include "net/protocol/records/Fight.h"

/// A whole fight report, in answer to starting a fight (request 500) or fetching a stored one (request 501). The
/// player model keeps it, with its fighters by id and by group, before any screen hears of it.
struct SCmd500 : RecordMessage<500, fightReportInfo> {};

/// The id of a fight report to look at.
struct SCmd502 : Message<502> {
    std::string fightReportId;
    WIRE_FIELDS(fightReportId)
};
