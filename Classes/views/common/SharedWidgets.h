#pragma once

class ScreenRegistry;

/// The icons, badges, guide, popups and small widgets that screens of every feature share.
void registerSharedWidgets(ScreenRegistry& registry);
