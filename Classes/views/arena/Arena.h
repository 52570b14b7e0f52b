// The arena feature: its scene, popups and cells, and the official-rank popup that other screens open.
#pragma once

class ScreenRegistry;

void registerArena(ScreenRegistry& registry);
