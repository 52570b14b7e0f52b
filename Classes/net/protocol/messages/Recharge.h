// Recharge orders.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/messages/Result.h"

struct SCmd630 : Result<630> {};  ///< handing in a payment order serial

/// The order created for a recharge (request 631), to pass on to the payment platform.
struct SCmd631 : Message<631> {
    std::string playerOrderId;
    int8_t goodsId{};
    int8_t goodsCount{};
    std::string paramExtBack;  ///< handed back to the payment platform as it came
    WIRE_FIELDS(playerOrderId, goodsId, goodsCount, paramExtBack)
};
