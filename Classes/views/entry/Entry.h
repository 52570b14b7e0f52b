#pragma once

class ScreenRegistry;

/// The entry screens: the launcher, the login and server choice, the passport forms, role creation and the opening.
void registerEntry(ScreenRegistry& registry);
