// The figures that walk on the tile maps: the own one and the other players'. A figure stands or runs; its picture
// comes from the figure number of its NPC row.
#pragma once

#include <cstdint>

#include "engine/nodes/Sprite.h"

namespace mapfigure {

/// A standing figure of the NPC `npcId`, its feet at its anchor.
engine::Ref<engine::Sprite> create(uint16_t npcId);
void run(engine::Sprite& figure);
void idle(engine::Sprite& figure);
bool isRunning(const engine::Sprite& figure);

}  // namespace mapfigure
