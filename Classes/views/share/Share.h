#pragma once

class ScreenRegistry;

/// The share invitation.
void registerShare(ScreenRegistry& registry);
