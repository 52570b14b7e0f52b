// The tips that screens open by id: rows of the static tip table.
#pragma once

#include <cstdint>

namespace Tip {

inline constexpr uint32_t kDeleteFriend = 1;  ///< "确定要删除好友 %s (%d级) 吗?"
inline constexpr uint32_t kNoSilver = 2;
inline constexpr uint32_t kNoEnergy = 3;
inline constexpr uint32_t kNewVersion = 19;
inline constexpr uint32_t kEnergyOverflow = 54;

}  // namespace Tip
