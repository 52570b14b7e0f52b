// The activity feature: the hall (scene 150) and its panels.
#pragma once

class ScreenRegistry;

void registerActivity(ScreenRegistry& registry);
