// The travel board as the stand-in server plays it: the track of the sample pack, the throw, the events and boxes.
#pragma once

#include <cstdint>

#include "devserver/state/Account.h"

namespace devserver {

/// The sample pack's travel track: the country and the event type of each position (1 to `kTravelStops`). The board
/// draws 22 cells, so a track of a whole number of rounds of them lets the token come round onto the cells it drew.
inline constexpr int kTravelStops = 88;
int travelCountry(int position);
int travelEventType(int position);

/// Whether a campaign fight on `mapId` is the fight of the role's open travel event: it gives no stars, no first
/// clear and no section prize; its follow-up finishes the event.
bool isTravelFight(const Role& role, uint32_t mapId);

}  // namespace devserver
