// Secret shop, escort and NPC fight messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Escort.h"

/// The goods of the secret shop.
struct SCmd310 : Message<310> {
    std::vector<playerSecret> playerSecretRow;
    WIRE_FIELDS(playerSecretRow)
};

struct SCmd311 : Result<311> {};  // refreshing the shop with silver
struct SCmd312 : Result<312> {};  // buying an offer
struct SCmd313 : Result<313> {};  // refreshing the shop with gold

/// Escorts to add, update or (arriveTime 0) remove.
struct SCmd330 : Message<330> {
    std::vector<playerBiaoQueue> playerBiaoQueueRow;
    WIRE_FIELDS(playerBiaoQueueRow)
};

struct SCmd331 : Result<331> {};  // starting an escort
struct SCmd332 : Result<332> {};  // encouraging an escort
struct SCmd333 : Result<333> {};  // the escort request confirmed in a message box

/// Players who can be hired as guard.
struct SCmd336 : Message<336> {
    std::vector<inviteGuard> inviteGuardRow;
    WIRE_FIELDS(inviteGuardRow)
};

/// NPC fight counts; never decoded by number.
struct SCmd370 : Message<370> {
    std::vector<npcVsNum> npcVsNumRow;
    WIRE_FIELDS(npcVsNumRow)
};

using EscortMessages = wire::Types<SCmd310, SCmd311, SCmd312, SCmd313, SCmd330, SCmd331, SCmd332, SCmd333, SCmd336>;
