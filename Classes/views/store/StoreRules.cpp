/*
 * Turns plain table values and counters into prices, buy limits and exchange materials, with no
 * state kept between calls.
 */
#include "views/store/StoreRules.h"

#include <algorithm>
#include <cstdlib>

#include "data/tables/JsonNumber.h"

namespace store {

UnitPrice unitPrice(const tables::baseProp& prop) {
    if (prop.goldPrice != 0) return {static_cast<uint32_t>(prop.goldPrice), true};
    return {static_cast<uint32_t>(std::max(prop.moneyPrice, 0)), false};
}

int usesLeft(int remaining) {
    return remaining < -1 ? 0 : remaining;
}

// A remaining of -5 becomes 0 and then 1, while -1 passes through and wraps to 4294967295, too
// large ever to be the smallest limit in propMaximum.
uint32_t countBound(int remaining) {
    remaining = usesLeft(remaining);
    if (remaining == 0) return 1;
    return static_cast<uint32_t>(remaining);
}

// With 250 held, a unit price of 100 and no counter, the limits are 2, 999 and 4294967295, so 2 is
// offered. The zero test also keeps a free prop from dividing by zero.
uint32_t propMaximum(uint64_t held, uint32_t unit, int remaining) {
    const uint64_t affordable = unit == 0 ? kMostAtOnce : held / unit;
    return static_cast<uint32_t>(std::min<uint64_t>({affordable, kMostAtOnce, countBound(remaining)}));
}

uint8_t resourceCounter(const std::string& letter) {
    if (letter == "j") return kEnergyCounter;
    if (letter == "m") return kSilverCounter;
    return 0;
}

Material firstMaterial(const Json::Value& exchange) {
    if (!exchange.isObject()) return {};
    const Json::Value& materials = exchange["p"];
    // An empty object has no first member, so it must leave before begin() is read.
    if (!materials.isObject() || materials.empty()) return {};
    const auto first = materials.begin();
    Material material;
    material.propId = static_cast<uint16_t>(std::strtoul(first.name().c_str(), nullptr, 10));
    material.amount = tables::jsonUInt(*first, "base_prop_exchange exchange");
    return material;
}

}  // namespace store
