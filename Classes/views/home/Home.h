// The home screens' registration: the home scene and its layer.
#pragma once

class ScreenRegistry;

void registerHome(ScreenRegistry& registry);
