// Beauty relations, catchable beauties and the beauty-work protection.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/BeautyRelation.h"

/// Beauty relations (request 510).
struct SCmd510 : Message<510> {
    std::vector<playerBeautyRelation> playerBeautyRelationRow;
    WIRE_FIELDS(playerBeautyRelationRow)
};

struct SCmd511 : Result<511> {};  ///< releasing a beauty
struct SCmd512 : Result<512> {};  ///< buying a beauty back

/// The beauties that can be caught (request 513).
struct SCmd513 : Message<513> {
    std::vector<playerBeautyInfo> playerBeautyInfoRow;
    WIRE_FIELDS(playerBeautyInfoRow)
};

struct SCmd514 : Result<514> {};  ///< confirming the work protection

/// The beauty-work protection state and its time.
struct SCmd515 : Message<515> {
    int8_t protectState{};
    uint32_t protectTime{};
    WIRE_FIELDS(protectState, protectTime)
};

struct SCmd516 : Result<516> {};  ///< the request sent from message box code 21

/// Beauties the player no longer has.
struct SCmd517 : Message<517> {
    std::vector<uint64_t> playerBeautyIdRow;
    WIRE_FIELDS(playerBeautyIdRow)
};

struct SCmd518 : Result<518> {};  ///< asking for a new set of catchable beauties
