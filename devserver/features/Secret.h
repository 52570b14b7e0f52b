// The secret shop's costs, and the currency its offers are paid in.
#pragma once

#include <cstdint>

namespace devserver {

/// What a new selection costs.
inline constexpr uint64_t kSilverRefresh = 1000;
inline constexpr uint64_t kGoldRefresh = 20;

/// Whether an offer of the prop is paid in silver: a prop with a silver list price is, any other in gold.
bool paidInSilver(uint32_t propId);

}  // namespace devserver
