// What the stand-in's shop sells and at what price, and the exchange recipes, as the sample pack's tables hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace devserver {

/// A prop's list prices, as its table row holds them; 0 where it has none.
struct ListPrice {
    uint32_t propId = 0;
    uint32_t silver = 0;
    uint32_t gold = 0;
};
std::span<const ListPrice> wares();

/// What one of a prop costs in the store: a prop with a gold price is sold for gold, whatever its silver price.
struct WarePrice {
    uint32_t amount = 0;
    bool gold = false;
};
std::optional<WarePrice> warePrice(uint32_t propId);

/// A recipe: `amount` of the material `from` (and silver or gold) for one of `to`.
struct Recipe {
    uint16_t id = 0;
    uint32_t to = 0;
    uint32_t from = 0;
    uint32_t amount = 0;
    uint32_t silver = 0;
    uint32_t gold = 0;
};
std::span<const Recipe> recipes();

/// The gold of the next shake of the money tree after `used` shakes today, and the silver a shake brings at `level`;
/// the sample pack's formulas.
uint32_t shakeGold(uint32_t used);
uint32_t shakeSilver(uint32_t level);
/// The gold of `count` units of energy.
uint32_t energyGold(uint32_t count);

/// Counters of the shop: 10 shakes of the money tree, 11 energy purchases.
inline constexpr uint8_t kShakeCounter = 10;
inline constexpr uint8_t kEnergyCounter = 11;

}  // namespace devserver
