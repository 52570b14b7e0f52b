// The tech totems feature: its scene, its pages and their tips.
#pragma once

class ScreenRegistry;

void registerTech(ScreenRegistry& registry);
