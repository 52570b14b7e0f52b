// The shop's rules on plain data: what a prop costs and in which currency, and how many the buy dialog lets one take.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tables/Records.h"

namespace store {

/// The most that one purchase takes.
inline constexpr uint32_t kMostAtOnce = 999;

/// What one of a prop costs. A prop with a gold price is sold for gold, whatever its silver price; the store, the buy
/// dialog and the server all charge so.
struct UnitPrice {
    uint32_t amount = 0;
    bool gold = false;
};
UnitPrice unitPrice(const tables::baseProp& prop);

/// The total of a count at a unit price; up to 999 of a price always fits.
inline uint64_t totalPrice(uint32_t unit, uint32_t count) {
    return uint64_t{unit} * count;
}

/// The uses left of a counter as a dialog shows them: -1 is "no counter, no limit"; any other value below 0 is none.
int usesLeft(int remaining);

/// The uses left of a counter as the buy dialog takes them: none left still lets one try once (the server answers),
/// and no counter (-1) sets no bound.
uint32_t countBound(int remaining);

/// How many of a prop the dialog offers: as many as `held` of its currency pays for (999 for a free one), at most 999
/// and at most `countBound(remaining)`.
uint32_t propMaximum(uint64_t held, uint32_t unit, int remaining);

/// The counters of resources bought with gold: 11 energy, 10 silver (a shake of the money tree); 0 for other letters.
inline constexpr uint8_t kEnergyCounter = 11;
inline constexpr uint8_t kSilverCounter = 10;
uint8_t resourceCounter(const std::string& letter);

/// The exchange recipes for a target prop that the player can serve: each recipe's first material (the first member of
/// its "p" object, in the reader's order) with the amount it takes.
struct Material {
    uint16_t propId = 0;
    uint32_t amount = 0;
};
Material firstMaterial(const Json::Value& exchange);

}  // namespace store
