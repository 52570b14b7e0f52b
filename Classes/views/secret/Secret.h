// The secret shop feature: its scene, the shop and the catalogue.
#pragma once

class ScreenRegistry;

void registerSecret(ScreenRegistry& registry);
