// The VIP feature: the screen of the VIP levels, which the home screen opens.
#pragma once

class ScreenRegistry;

void registerVip(ScreenRegistry& registry);
