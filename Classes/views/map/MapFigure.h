// The figures that walk on the tile maps: the own one, the other players' and the townsfolk. Each is the walking
// figure of its NPC row, which stands or runs.
#pragma once

#include <cstdint>

#include "engine/nodes/Sprite.h"

namespace mapfigure {

/// A standing figure of the NPC `npcId`, its feet at its anchor.
engine::Ref<engine::Sprite> create(uint16_t npcId);
void run(engine::Sprite& figure);
void idle(engine::Sprite& figure);

}  // namespace mapfigure
