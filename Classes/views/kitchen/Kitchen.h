// The kitchen feature: its scene and the opener that other screens use to reach one of its pages.
#pragma once

class ScreenRegistry;

void registerKitchen(ScreenRegistry& registry);
