// The requests of the beauty screens, each sent with its fields in one call.
#pragma once

#include <cstdint>

#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"

namespace beauty {

/// Places a beauty in battle (state 1) or takes her out (0), replacing another one or none (0).
inline void sendLineUp(uint64_t playerBeautyId, uint8_t state, uint64_t replaced) {
    CCmd141 request;
    request.playerBeautyId = playerBeautyId;
    request.beautyState = state;
    request.playerBeautyIdReplace = replaced;
    request.execute();
}

/// Sends a request whose one field is a player beauty id: intimacy (142), a touch (143), a release (511), a
/// buy-back (512).
template <class Request>
void sendForBeauty(uint64_t playerBeautyId) {
    Request request;
    request.playerBeautyId = playerBeautyId;
    request.execute();
}

/// Sends a request whose one field is a beauty id: an unlock (144), the candid beauty (147).
template <class Request>
void sendForBeautyKind(uint8_t beautyId) {
    Request request;
    request.beautyId = beautyId;
    request.execute();
}

/// A dance of one type with a held beauty, never paid with gold.
inline void sendDance(uint64_t playerBeautyId, uint8_t type) {
    CCmd146 request;
    request.playerBeautyId = playerBeautyId;
    request.type = type;
    request.goldFlag = 0;
    request.execute();
}

}  // namespace beauty
