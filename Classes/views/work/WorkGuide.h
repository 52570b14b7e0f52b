// The work hall's steps of the tutorial.
#pragma once

namespace work {

/// Moves the running scene's guide tip to step `step` of the work hall's guide and sets its text; only while the
/// player follows the work hall's main mission and the scene has a guide tip.
void placeGuide(const char* step);

}  // namespace work
