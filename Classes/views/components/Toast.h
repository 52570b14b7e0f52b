// A one-line text that floats over the running scene for a moment.
#pragma once

#include <string_view>

#include "engine/base/Geometry.h"

/// What the player sees when a screen that is not there yet is asked for.
inline constexpr char kNotOpenYet[] = "暂未开放";

namespace dv {

/// Shows `text` centred on `point` of the running scene for three seconds. Several toasts stack, the latest on top.
void showTip(std::string_view text, engine::Vec2 point);
/// At (160, 240).
void showTip(std::string_view text);

}  // namespace dv
