// What the four workshops share: their tab bar and the register function of the equipment feature.
#pragma once

#include <optional>

#include "engine/controls/Menu.h"

class ScreenRegistry;

namespace workshop {

/// Puts the blue light on the workshop's own tab.
void highlightTab(engine::Menu* tabs, int tab);
/// Hides each tab whose function is locked, the compose tab first; with an item on show, the star tab is enabled
/// exactly when the item takes stars.
void initBottomMenu(engine::Menu* tabs, std::optional<int> maxStarOfItem);
/// A tap on another workshop's tab: its scene, with a transition.
void openTab(int tab);

}  // namespace workshop

void registerEquipment(ScreenRegistry& registry);
