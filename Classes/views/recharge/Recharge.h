// The recharge feature: the panel of gold packages, its rows, and the opener every screen uses.
#pragma once

class ScreenRegistry;

void registerRecharge(ScreenRegistry& registry);
