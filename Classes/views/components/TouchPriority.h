// A touch priority that a screen holds while it is on the stage: a menu or button that must hear its touches before
// the screen's own sheet, or before another screen's.
#pragma once

#include <optional>

#include "engine/scene/Layer.h"
#include "views/components/Stage.h"

/// Gives `node` (when there is one) `priority` while the screen that owns `stage` is on the stage, and its earlier one
/// back when it leaves, or `resting` when given: `holdPriority(stage(), mMenu.get(), kMenuPriority)`.
void holdPriority(StageScope& stage, engine::TouchNode* node, int priority, std::optional<int> resting = {});
