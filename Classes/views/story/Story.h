#pragma once

class ScreenRegistry;

/// The story dialogue.
void registerStory(ScreenRegistry& registry);
