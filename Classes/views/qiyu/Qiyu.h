#pragma once

class ScreenRegistry;

/// The trade run: scenes 50 and 51 with the trade and ruby-guess panels.
void registerQiyu(ScreenRegistry& registry);
