// The work hall and its panels: the beauty hub's third tab, its start panel, the release, protection and own-beauty
// panels and the catch choice.
#pragma once

class ScreenRegistry;

void registerWork(ScreenRegistry& registry);
