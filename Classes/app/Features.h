#pragma once

/// Registers the layout classes, scenes and openers of every feature: the one list of the game's features.
void registerFeatures();
