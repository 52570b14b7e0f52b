#pragma once

class ScreenRegistry;

/// The settings popup.
void registerSetting(ScreenRegistry& registry);
