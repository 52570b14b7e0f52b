#pragma once

class ScreenRegistry;

/// The shared screens, dialogs and widgets.
void registerComponents(ScreenRegistry& registry);
