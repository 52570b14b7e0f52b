// Measuring a text in the game's face without making a label of it.
#pragma once

#include <string_view>

namespace engine {

/// The width that a `Label` of this text would have with no box: its widest line, in points.
float textWidth(std::string_view text, std::string_view font, float size);

}  // namespace engine
