// The buff panel, the prize popups of the home ring, the role panel and the seven-day prize.
#pragma once

class ScreenRegistry;

void registerPrizes(ScreenRegistry& registry);
