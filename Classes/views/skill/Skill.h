// The skill feature: scene 136 with its tree and attribute panels.
#pragma once

class ScreenRegistry;

void registerSkill(ScreenRegistry& registry);
