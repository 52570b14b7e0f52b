#pragma once

class ScreenRegistry;

/// The caravan escort: scene 52 with its start dialog, the road and its rob confirmation, and the guard list.
void registerEscort(ScreenRegistry& registry);
