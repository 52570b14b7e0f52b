// The fight: the request and its report cache, the loading and fight scenes, the playback and the story talk.
#pragma once

class ScreenRegistry;

void registerFight(ScreenRegistry& registry);
