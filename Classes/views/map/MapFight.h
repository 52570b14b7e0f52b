// The steps that the section buttons, the section popup and the section panel share.
#pragma once

#include "engine/scene/Node.h"

namespace mapfight {

/// Starts the fight of the selected section; the fight takes the section's first monster.
void startSection(engine::Node* parent);
/// Moves the tutorial's bubble, when one shows, to step `step` of the sweep's guide.
void moveGuide(int step);

}  // namespace mapfight
