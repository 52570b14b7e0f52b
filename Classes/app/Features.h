#pragma once

class ScreenRegistry;

/// Registers the layout classes, scenes and openers of every feature, once, at start-up.
void registerFeatures(ScreenRegistry& registry);
