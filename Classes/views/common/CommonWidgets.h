#pragma once

class ScreenRegistry;

/// The shared widgets that layouts may name.
void registerCommonWidgets(ScreenRegistry& registry);
