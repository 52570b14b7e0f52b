// The package feature: the bag's scene.
#pragma once

class ScreenRegistry;

void registerPackage(ScreenRegistry& registry);
