// The maps: the town and world tile maps, their bubbles, the chapter map with its sections, the section panel and
// the sweep, and the main-mission tracker.
#pragma once

class ScreenRegistry;

void registerMaps(ScreenRegistry& registry);
