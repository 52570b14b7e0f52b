// The tips that screens open by id: rows of the static tip table.
#pragma once

#include <cstdint>

namespace Tip {

inline constexpr uint32_t kDeleteFriend = 1;  ///< asks, with the friend's name and level
inline constexpr uint32_t kRobFailed = 2;     ///< a toast
inline constexpr uint32_t kNewVersion = 19;
inline constexpr uint32_t kGemAtTop = 26;   ///< a toast
inline constexpr uint32_t kSpendGold = 30;  ///< asks, with the price
inline constexpr uint32_t kEnergyOverflow = 54;

}  // namespace Tip
