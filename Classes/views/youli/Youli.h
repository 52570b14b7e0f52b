#pragma once

class ScreenRegistry;

/// The travel board: scene 30 and its event popup.
void registerYouli(ScreenRegistry& registry);
