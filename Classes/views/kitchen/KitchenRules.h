// The kitchen's rules that don't depend on nodes: the feast's countdown text, how much energy may be bought, what
// enjoying the feast asks first, and the energy line of the massage page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <json/value.h>

namespace kitchen {

/// The counter of the day's energy purchases.
inline constexpr uint8_t kEnergyCounter = 11;

/// "hh : mm : ss" of the seconds until the feast opens.
std::string feastClock(int64_t seconds);

/// The most energy that may be bought now: the room left below the maximum, and no more than the purchases left
/// today. A rest of -1 (no counter yet) sets no limit; a lower rest, like an energy above the maximum, leaves none.
uint32_t purchasable(int64_t energy, int64_t maximum, int rest);

/// What enjoying the feast does: the energy is exactly full (nothing is sent), the feast's energy fits, or it would
/// pass the maximum (as it does from above it) and the player is asked first.
enum class Feast { Full, Enjoy, AskFirst };
Feast enjoyFeast(int64_t energy, int64_t maximum, int64_t feastEnergy);

/// The energy a feast gives: "prize" → "j" of the feast's id in the activity's configuration.
uint32_t feastEnergy(const Json::Value& params, uint8_t feastId);

/// The massage page's energy line for an energy of `after` once bought from `energy`, with `rest` purchases left.
std::string energyLine(int64_t energy, int64_t after, int64_t maximum, int rest);

}  // namespace kitchen
