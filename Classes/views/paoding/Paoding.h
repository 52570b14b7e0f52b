// Robbing materials: the list of materials to rob and the players to rob of one.
#pragma once

class ScreenRegistry;

void registerPaoding(ScreenRegistry& registry);
