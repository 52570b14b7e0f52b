// The money tree feature: its scene.
#pragma once

class ScreenRegistry;

void registerYaoQianShu(ScreenRegistry& registry);
