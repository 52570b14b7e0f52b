// The role feature: the role screen and its slots, the other player's card, the new-equipment popup, the skill box,
// and the item detail with its scene.
#pragma once

class ScreenRegistry;

void registerRole(ScreenRegistry& registry);
