#pragma once

class ScreenRegistry;

/// The passport's own account forms.
void registerPassport(ScreenRegistry& registry);
