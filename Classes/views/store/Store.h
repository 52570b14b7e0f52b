// The store feature: the buy dialog, the shortage box and the prop exchange, which every feature opens.
#pragma once

class ScreenRegistry;

void registerStore(ScreenRegistry& registry);
