#pragma once

class ScreenRegistry;

/// The chat: the buffer starts collecting lines here, at start-up, before any chat screen is opened.
void registerChat(ScreenRegistry& registry);
