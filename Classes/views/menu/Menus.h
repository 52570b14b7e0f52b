// The home menus' registration: the menu strip, the function ring and its icons and bubble, and the banner of a newly
// opened function.
#pragma once

class ScreenRegistry;

void registerMenus(ScreenRegistry& registry);
